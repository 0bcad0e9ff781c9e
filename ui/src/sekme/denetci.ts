// The tab area's state and operations, apart from its view: the tab list with the active tab and the split,
// opening, closing, reopening, reordering, detaching, saving and restoring tabs, the object history, and what the
// tab area reports to the frame. The view subscribes to it and renders what it holds.
import { ayarlar } from "../ayarlar/depo";
import { bildirimGoster } from "../bildirim/depo";
import { dosyaAc, dosyaKaydet, kaynakGetir, tanimBul } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { YENIDEN_YUKLEME_ONCESI, yuklemeArasiAl, yuklemeArasiSakla, type PanelSlotu } from "../dil/yeniden-yukleme";
import type { EditorKontrolu } from "../editor/KodEditoru";
import { yerImiDeposu } from "../editor/yer-imleri";
import { hataMetni } from "../hata/aciklama";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { kisayolGorunumu, kisayolHaritasi } from "../kisayol/harita";
import { cikisKayitRef as anaCikisKaydi } from "../pencere/cikis";
import { ayrikYoneticiKur, kosuyorMu, type AyrikKancalari, type AyrikSekme, type AyrikYonetici } from "../pencere/ayrik";
import type { AcilacakDosya, SekmeAlaniOzellikleri, SekmeIstekleri, WorksheetListeSatiri } from "./arayuz";
import { baglantilariIzle } from "./baglanti-izle";
import { birlikteKapatilacaklar, kapanisIsleri, kapatilabilirMi, type KapatmaOrtami, type Soru } from "./kapatma";
import {
  DEPO_ANAHTARI,
  geriYukle,
  hosgeldinSekmesi,
  HOSGELDIN_ID,
  kullanilanNumaralar,
  saklanacakListe,
  TEK_SEKMELER,
  tekSekme,
  worksheetSekmesi,
  yeniNumara,
  type Sekme,
  type TekSekmeTuru,
  type YeniWorksheet,
} from "../depolar/sekmeler";
import { debugKaynakTipleri, debugTanimi, objeKarari, tanimKarari, tanimListesi, yiginKarari, type ObjeAcma } from "./obje";
import { sonAcilanaEkle } from "../depolar/son-acilanlar";
import { GeriAcmaYigini, GezinmeGecmisi } from "./yigin";
import { yerelDepo } from "../ayarlar/yerel-depo";
import { bostaBildiriciAyarla } from "../depolar/bosta";
import { taslakAnahtari, taslakIptal, taslakSil } from "../depolar/taslak";

export const KAYIT_GECIKMESI_MS = 300;

// Fired in the window after a worksheet's file was written (the Git panel refreshes its working folder on it).
export const DOSYA_KAYDEDILDI_OLAYI = "talbr-dosya-kaydedildi";

// Where a file flow of one worksheet reports: its own message line, or the window's messages.
export type SatirMesaji = (metin: string, tur: "hata" | "uyari" | "bilgi") => void;
export const KALICI_BOSALT = "talbr-kalici-bosalt";

export interface AcikSoru {
  soru: Soru;
  cevapla(id: string | null): void;
}

export interface SekmeGorunumu {
  sekmeler: readonly Sekme[];
  aktif: string;
  bolme: string | null;
  bolmeOdak: boolean;
  soru: AcikSoru | null;
  ayriklar: readonly AyrikSekme[];
}

export type TopluKapatma = "digerleri" | "sagdakiler" | "tumu";

// The `paneller` carry-over slot is taken once per page: a second mount of the view must not lose it.
let panelSlotu: PanelSlotu | null | undefined;
function panelSlotunuAl(): PanelSlotu | null {
  if (panelSlotu === undefined) panelSlotu = yuklemeArasiAl("paneller");
  return panelSlotu;
}
// For tests: a fresh page.
export function sekmeSayfasiniSifirla(): void {
  panelSlotu = undefined;
}

const istekAnahtarlari = [
  "disIstek",
  "yerImiIstek",
  "sorguIstek",
  "kayitliSorguIstek",
  "dosyaIstek",
  "worksheetIstek",
  "worksheetAktifIstek",
  "worksheetKapatIstek",
  "sekmeIstek",
  "dbaIstek",
  "dbaGorunumIstek",
  "eklentilerIstek",
  "gitIstek",
  "gitHedefIstek",
  "gezinmeIstek",
] as const satisfies readonly (keyof SekmeIstekleri)[];

export class SekmeDenetcisi extends DurumKaynagi<SekmeGorunumu> {
  oz: SekmeAlaniOzellikleri;
  readonly metinler = new Map<string, string>();
  readonly kontroller = new Map<string, EditorKontrolu>();
  readonly yigin = new GeriAcmaYigini();
  readonly gecmis = new GezinmeGecmisi<ObjeAcma>();
  private ayrik: AyrikYonetici | null = null;
  private kayitZamani: ReturnType<typeof setTimeout> | null = null;
  private ornekHakki: boolean;
  private gorulenIstek = new Map<string, number>();
  private oncekiAcik: string[];
  private raporlar = new Map<string, string>();
  private birakilacak: (() => void)[] = [];

  constructor(oz: SekmeAlaniOzellikleri) {
    let geri: Sekme[] = [];
    if (ayarlar().oturumGeriYukle !== false) {
      let ham: string | null = null;
      try {
        ham = yerelDepo()?.getItem(DEPO_ANAHTARI) ?? null;
      } catch {
        ham = null;
      }
      geri = geriYukle(ham);
    }
    const slot = panelSlotunuAl();
    for (const tur of slot?.turler ?? []) {
      if (TEK_SEKMELER.includes(tur) && !geri.some((s) => s.tur === tur)) geri.push(tekSekme(tur));
    }
    const sekmeler = [hosgeldinSekmesi(), ...geri];
    const aktif = slot?.aktif && sekmeler.some((s) => s.id === slot.aktif) ? slot.aktif : HOSGELDIN_ID;
    super({ sekmeler, aktif, bolme: null, bolmeOdak: false, soru: null, ayriklar: [] });
    this.oz = oz;
    this.oncekiAcik = [...oz.acikBaglantilar];
    for (const s of geri) if (s.tur === "worksheet") this.metinler.set(s.id, s.icerik);
    this.ornekHakki = !geri.some((s) => s.tur === "worksheet");
  }

  // ---- the store ----------------------------------------------------------------------------------------------

  private degistir(f: (g: SekmeGorunumu) => Partial<SekmeGorunumu>, kaydet = true): void {
    const g = { ...this.g, ...f(this.g) };
    // The welcome tab comes back whenever the bar would be empty.
    if (g.sekmeler.length === 0) g.sekmeler = [hosgeldinSekmesi()];
    if (!g.sekmeler.some((s) => s.id === g.aktif)) g.aktif = g.sekmeler[g.sekmeler.length - 1]!.id;
    if (g.bolme !== null && (g.bolme === g.aktif || !g.sekmeler.some((s) => s.id === g.bolme))) g.bolme = null;
    if (g.bolme === null) g.bolmeOdak = false;
    if (kaydet) this.kayitPlanla();
    this.guncelle(g);
  }

  sekme(id: string): Sekme | undefined {
    return this.g.sekmeler.find((s) => s.id === id);
  }
  metin(id: string): string {
    return this.metinler.get(id) ?? this.sekme(id)?.icerik ?? "";
  }
  // The tab the active-tab actions aim at: the split pane while it has the focus.
  hedefId(): string {
    const g = this.g;
    return g.bolmeOdak && g.bolme ? g.bolme : g.aktif;
  }
  private guncelleSekme(id: string, f: (s: Sekme) => Sekme): void {
    this.degistir((g) => ({ sekmeler: g.sekmeler.map((s) => (s.id === id ? f(s) : s)) }));
  }
  private mesaj(metin: string, seviye?: Parameters<SekmeAlaniOzellikleri["cerceve"]["mesajEkle"]>[1]): void {
    this.oz.cerceve.mesajEkle(metin, seviye);
  }

  // ---- start and end ------------------------------------------------------------------------------------------

  basla(): void {
    if (this.birakilacak.length > 0) return;
    const y = ayrikYoneticiKur(this.ayrikKancalari());
    this.ayrik = y;
    const ayrikDegisti = () => this.degistir(() => ({ ayriklar: y.liste() }), false);
    bostaBildiriciAyarla((b) => this.bostaKapandi(b));
    this.birakilacak.push(() => bostaBildiriciAyarla(null));
    this.birakilacak.push(y.dinle(ayrikDegisti), () => y.birak(), () => (this.ayrik = null));
    const hemen = () => this.kaydet();
    const gizlendi = () => {
      if (document.visibilityState === "hidden") this.kaydet();
    };
    const yuklemeOncesi = () => {
      const g = this.g;
      yuklemeArasiSakla("paneller", {
        turler: g.sekmeler.map((s) => s.tur).filter((t): t is TekSekmeTuru => TEK_SEKMELER.includes(t as TekSekmeTuru)),
        aktif: g.aktif,
      });
      this.kaydet();
    };
    window.addEventListener("pagehide", hemen);
    window.addEventListener(KALICI_BOSALT, hemen);
    document.addEventListener("visibilitychange", gizlendi);
    window.addEventListener(YENIDEN_YUKLEME_ONCESI, yuklemeOncesi);
    this.birakilacak.push(() => {
      window.removeEventListener("pagehide", hemen);
      window.removeEventListener(KALICI_BOSALT, hemen);
      document.removeEventListener("visibilitychange", gizlendi);
      window.removeEventListener(YENIDEN_YUKLEME_ONCESI, yuklemeOncesi);
    });
    // Bookmark counts on the tabs follow the store.
    this.birakilacak.push(yerImiDeposu.dinle(() => this.degistir(() => ({}), false)));
    // The quit flow's view of the dirty worksheets, in both forms the main window reads.
    const kayit = {
      basliklar: () => this.kirliDosyalar().map((s) => s.baslik),
      hepsiniKaydet: () => this.sirayla(this.kirliDosyalar()),
    };
    // A frame that takes the operations through its ref bridges them itself; otherwise the quit flow reads them here.
    const ref = this.oz.cikisKayitRef;
    if (ref) ref.current = kayit;
    const ana: typeof anaCikisKaydi.current = ref ? null : {
      kirliSekmeler: () =>
        this.g.sekmeler.filter((s) => s.tur === "worksheet" && s.kirli).map((s) => ({ id: s.id, baslik: s.baslik, yol: s.yol })),
      hepsiniKaydet: (liste) => this.sirayla(liste.map((k) => this.sekme(k.id)).filter((s): s is Sekme => !!s)),
    };
    if (ana) anaCikisKaydi.current = ana;
    this.birakilacak.push(() => {
      if (ref?.current === kayit) ref.current = null;
      if (ana && anaCikisKaydi.current === ana) anaCikisKaydi.current = null;
    });
  }

  birak(): void {
    if (this.kayitZamani !== null) {
      clearTimeout(this.kayitZamani);
      this.kayitZamani = null;
      this.kaydet();
    }
    for (const b of this.birakilacak.splice(0).reverse()) b();
  }

  private kirliDosyalar(): Sekme[] {
    return this.g.sekmeler.filter((s) => s.tur === "worksheet" && s.kirli && s.yol !== null);
  }
  private async sirayla(liste: readonly Sekme[]): Promise<boolean> {
    for (const s of liste) if (!(await this.worksheetKaydet(s))) return false;
    return true;
  }

  private ayrikKancalari(): AyrikKancalari {
    return {
      acikBaglantilar: () => [...this.oz.acikBaglantilar],
      kimlikler: () => ({ ...this.oz.kimlikler }),
      tanimlar: () => this.oz.baglantilar.map((b) => ({ ad: b.ad, ...(typeof b.tip === "string" ? { tip: b.tip } : {}) })),
      debugSekmesi: () => this.oz.debugSekmesi?.() ?? null,
      sekmeMetni: (s) => this.metin(s.id),
      sekmeyiCikar: (s) =>
        this.degistir((g) => {
          const i = g.sekmeler.findIndex((x) => x.id === s.id);
          const sekmeler = g.sekmeler.filter((x) => x.id !== s.id);
          const aktif = g.aktif === s.id ? (sekmeler[Math.max(0, i - 1)]?.id ?? HOSGELDIN_ID) : g.aktif;
          return { sekmeler, aktif, bolme: g.bolme === s.id ? null : g.bolme };
        }),
      sekmeyiGeriKoy: (s, metin) => {
        const { otoKos: _k, otoEylem: _e, ...kalan } = s as AyrikSekme & Partial<Sekme>;
        const sekme: Sekme = { ...(kalan as unknown as Sekme), tur: "worksheet", icerik: metin, tasindi: true };
        this.metinler.set(sekme.id, metin);
        this.kontroller.delete(sekme.id);
        this.degistir((g) => ({ sekmeler: [...g.sekmeler, sekme], aktif: sekme.id, bolmeOdak: false }));
      },
      sekmeleriKaydet: () => this.kaydet(),
      baglan: (ad) => void this.oz.cerceve.baglantiSec(ad),
      tanimGit: (kelime, onceki) => void this.tanimGit(kelime, onceki),
      yiginAc: (owner, ad, satir) => void this.yiginAc(owner, ad, satir),
      sqlAc: (sql, baslik, baglanti) => this.yeniWorksheet({ icerik: sql, baslik, baglanti }),
      menuCalistir: (id) => this.oz.cerceve.menuCalistir?.(id),
      mesaj: (m) => this.mesaj(m),
    };
  }

  // ---- saving -------------------------------------------------------------------------------------------------

  kayitPlanla(): void {
    if (this.kayitZamani !== null) clearTimeout(this.kayitZamani);
    this.kayitZamani = setTimeout(() => {
      this.kayitZamani = null;
      this.kaydet();
    }, KAYIT_GECIKMESI_MS);
  }

  kaydet(): void {
    if (this.kayitZamani !== null) {
      clearTimeout(this.kayitZamani);
      this.kayitZamani = null;
    }
    const ayriklar = this.ayrik?.liste() ?? [];
    const metinler = new Map(this.metinler);
    for (const a of ayriklar) {
      const m = this.ayrik?.sonMetin(a.id);
      if (m !== undefined) metinler.set(a.id, m);
    }
    const liste = saklanacakListe([...this.g.sekmeler, ...(ayriklar as unknown as Sekme[])], metinler);
    try {
      yerelDepo()?.setItem(DEPO_ANAHTARI, JSON.stringify(liste));
    } catch {
      // storage full or refused: the tabs stay as they are in the page
    }
  }

  // ---- requests from the frame ---------------------------------------------------------------------------------

  istekleriIsle(ist: SekmeIstekleri): void {
    for (const ad of istekAnahtarlari) {
      const r = ist[ad];
      if (!r || this.gorulenIstek.get(ad) === r.n) continue;
      this.gorulenIstek.set(ad, r.n);
      this.istekIsle(ad, ist);
    }
  }

  private istekIsle(ad: (typeof istekAnahtarlari)[number], ist: SekmeIstekleri): void {
    switch (ad) {
      case "disIstek": {
        const r = ist.disIstek!;
        this.objeAc({ owner: r.owner, tip: r.tip, obje: r.obje, hedef: r.hedef ?? null, satir: r.satir ?? null, ddl: r.ddl === true });
        return;
      }
      case "yerImiIstek":
        this.yerImineGit(ist.yerImiIstek!.anahtar, ist.yerImiIstek!.satir);
        return;
      case "sorguIstek": {
        const r = ist.sorguIstek!;
        this.yeniWorksheet({ icerik: r.sql, baslik: r.baslik, otoKos: r.kip ?? true });
        return;
      }
      case "kayitliSorguIstek":
        this.yeniWorksheet({ icerik: ist.kayitliSorguIstek!.sql, baslik: ist.kayitliSorguIstek!.baslik });
        return;
      case "dosyaIstek":
        this.dosyalariAc(ist.dosyaIstek!.dosyalar);
        return;
      case "worksheetIstek":
        this.yeniWorksheet({ ornek: true });
        return;
      case "worksheetAktifIstek":
        this.worksheetSec(ist.worksheetAktifIstek!.id);
        return;
      case "worksheetKapatIstek": {
        const id = ist.worksheetKapatIstek!.id;
        if (this.sekme(id)) void this.kapat(id);
        else this.ayrik?.geriIste(id);
        return;
      }
      case "sekmeIstek":
        this.sekmeEylemi(ist.sekmeIstek!.eylem);
        return;
      case "dbaIstek":
      case "dbaGorunumIstek":
        this.tekSekmeAc("dba");
        return;
      case "eklentilerIstek":
        this.tekSekmeAc("eklentiler");
        return;
      case "gitIstek":
        this.tekSekmeAc("git");
        return;
      case "gitHedefIstek":
        // The page itself reads the target from the requests.
        if (!ist.gitHedefIstek!.sekmeAcma) this.tekSekmeAc("git");
        return;
      case "gezinmeIstek":
        this.gezin(ist.gezinmeIstek!.yon);
        return;
    }
  }

  sekmeEylemi(eylem: NonNullable<SekmeIstekleri["sekmeIstek"]>["eylem"]): void {
    const hedef = this.hedefId();
    switch (eylem) {
      case "kapat":
        void this.kapat(hedef);
        return;
      case "digerleri":
        void this.topluKapat("digerleri", hedef);
        return;
      case "tumu":
        void this.topluKapat("tumu", hedef);
        return;
      case "bol":
        this.bolmeDegistir();
        return;
      case "geri-ac":
        this.geriAc();
        return;
      case "ayir":
        void this.ayir(hedef);
        return;
      case "onceki":
      case "sonraki":
        this.komsuya(eylem === "onceki" ? -1 : 1);
        return;
    }
  }

  // ---- opening ------------------------------------------------------------------------------------------------

  yeniWorksheet(w: Omit<YeniWorksheet, "wsId"> & { ornek?: boolean } = {}): Sekme {
    const kullanilan = kullanilanNumaralar([...this.g.sekmeler, ...(this.ayrik?.liste() ?? [])]);
    const wsId = yeniNumara(kullanilan);
    let icerik = w.icerik ?? "";
    // The first plain new worksheet of a page that restored none gets the sample.
    if (w.ornek) {
      if (this.ornekHakki) {
        // The keys the Run menu shows, from the active shortcut profile.
        const a = ayarlar();
        const h = kisayolHaritasi(a.kisayolProfili, a.kisayolOzel);
        icerik = arayuzMetin("ornek.sql", kisayolGorunumu(h.statement), kisayolGorunumu(h.script));
      }
      this.ornekHakki = false;
    }
    const s = worksheetSekmesi({
      ...w,
      wsId,
      icerik,
      baglanti: w.baglanti !== undefined ? w.baglanti : this.oz.aktifBaglanti,
    });
    this.metinler.set(s.id, icerik);
    this.degistir((g) => ({ sekmeler: [...g.sekmeler, s], aktif: s.id, bolmeOdak: false }));
    return s;
  }

  dosyalariAc(dosyalar: readonly AcilacakDosya[]): void {
    for (const d of dosyalar) {
      const acik = d.yol ? this.g.sekmeler.find((s) => s.tur === "worksheet" && s.yol === d.yol) : undefined;
      const ayri = d.yol ? this.ayrik?.liste().find((s) => s.yol === d.yol) : undefined;
      if (acik) {
        this.etkinlestir(acik.id);
        this.mesaj(arayuzMetin("ws.dosya-zaten-acik", d.ad));
      } else if (ayri) {
        void this.ayrik?.sec(ayri.id);
        this.mesaj(arayuzMetin("ws.dosya-zaten-acik", d.ad));
      } else {
        this.yeniWorksheet({ baslik: d.ad, icerik: d.icerik, yol: d.yol });
      }
    }
  }

  // The welcome tab's and the bar's "open file": the core asks for the file; cancelling does nothing.
  async dosyaSec(): Promise<void> {
    try {
      const r = (await dosyaAc()) as { ad?: unknown; yol?: unknown; icerik?: unknown } | null;
      // A cancelled choice answers without a text.
      if (!r || typeof r !== "object" || typeof r.icerik !== "string") return;
      this.dosyalariAc([
        {
          ad: typeof r.ad === "string" ? r.ad : String(r.yol ?? ""),
          icerik: r.icerik,
          yol: typeof r.yol === "string" ? r.yol : null,
        },
      ]);
    } catch (e) {
      this.mesaj(arayuzMetin("mesaj.dosya-acma-hatasi", hataMetni(e)), "hata");
    }
  }

  objeAc(a: ObjeAcma, gecmiseEkle = true): void {
    const k = objeKarari(a);
    if (k.tur === "desteklenmiyor") {
      this.mesaj(k.metin, "uyari");
      return;
    }
    if (gecmiseEkle) this.gecmis.ekle({ ...a });
    if (a.ddl !== true) sonAcilanaEkle({ owner: a.owner, tip: a.tip.trim().toUpperCase(), ad: a.obje });
    const var_ = this.sekme(k.id);
    if (k.tur === "describe") {
      if (var_) {
        this.degistir((g) => ({
          sekmeler: g.sekmeler.map((s) =>
            s.id === k.id ? { ...s, describe: { ...k.describe, n: (s.describe?.n ?? 0) + 1 } } : s,
          ),
          aktif: k.id,
          bolmeOdak: false,
        }));
        return;
      }
      const wsId = yeniNumara(kullanilanNumaralar([...this.g.sekmeler, ...(this.ayrik?.liste() ?? [])]));
      const s: Sekme = {
        ...hosgeldinSekmesi(),
        id: k.id,
        baslik: k.baslik,
        tur: "describe",
        // Set once its data tab holds a session.
        baglanti: null,
        wsId,
        describe: { ...k.describe, n: 1 },
      };
      this.degistir((g) => ({ sekmeler: [...g.sekmeler, s], aktif: s.id, bolmeOdak: false }));
      return;
    }
    if (var_) {
      this.degistir((g) => ({
        sekmeler: g.sekmeler.map((s) => (s.id === k.id ? { ...s, kaynak: k.kaynak } : s)),
        aktif: k.id,
        bolmeOdak: false,
      }));
      if (k.kaynak.satir) this.kontroller.get(k.id)?.satiraGit(k.kaynak.satir);
      return;
    }
    const s: Sekme = { ...hosgeldinSekmesi(), id: k.id, baslik: k.baslik, tur: "kaynak", baglanti: this.oz.aktifBaglanti, kaynak: k.kaynak };
    this.degistir((g) => ({ sekmeler: [...g.sekmeler, s], aktif: s.id, bolmeOdak: false }));
  }

  tekSekmeAc(tur: TekSekmeTuru): void {
    if (this.sekme(tur)) this.etkinlestir(tur);
    else this.degistir((g) => ({ sekmeler: [...g.sekmeler, tekSekme(tur)], aktif: tur, bolmeOdak: false }));
  }

  gezin(yon: "geri" | "ileri"): void {
    const g = yon === "geri" ? this.gecmis.geri() : this.gecmis.ileri();
    if (g) this.objeAc(g, false);
  }

  async tanimGit(kelime: string, niteleyici: string | null): Promise<void> {
    const bul = async (k: string) => tanimListesi(await tanimBul(k).catch(() => []));
    const k = await tanimKarari(kelime, niteleyici, bul);
    if (k.tur === "ac") this.objeAc(k.acma);
    else this.mesaj(k.metin, "uyari");
  }

  async yiginAc(owner: string, ad: string, satir: number): Promise<void> {
    const tanimlar = tanimListesi(await tanimBul(ad).catch(() => []));
    const k = yiginKarari(tanimlar, owner, ad, satir);
    if (k.tur === "ac") this.objeAc(k.acma);
    else this.mesaj(k.metin, "uyari");
  }

  // The debugger's `konumaGit`: the unit from the index, else the first of the likely types whose source is not
  // blank. True when something opened.
  async konumaGit(owner: string, ad: string, govde: boolean, satir: number | null): Promise<boolean> {
    const satirli = satir !== null && satir > 0 ? { satir } : {};
    const t = debugTanimi(tanimListesi(await tanimBul(ad).catch(() => [])), owner, govde);
    if (t) {
      this.objeAc({ owner: t.owner, tip: t.tip, obje: t.ad, ...satirli });
      return true;
    }
    for (const tip of debugKaynakTipleri(govde, satir !== null && satir > 0)) {
      const r = (await kaynakGetir(this.oz.aktifBaglanti, owner, tip, ad).catch(() => null)) as { icerik?: unknown } | null;
      if (r && typeof r.icerik === "string" && r.icerik.trim() !== "") {
        this.objeAc({ owner, tip, obje: ad, ...satirli });
        return true;
      }
    }
    return false;
  }

  // "kaynak:OWNER.TYPE.NAME" opens that object at the line; "ws:N" goes to worksheet N.
  yerImineGit(anahtar: string, satir: number): void {
    if (anahtar.startsWith("kaynak:")) {
      const govde = anahtar.slice("kaynak:".length);
      const i = govde.indexOf(".");
      const j = govde.lastIndexOf(".");
      if (i <= 0 || j <= i) return;
      this.objeAc({ owner: govde.slice(0, i), tip: govde.slice(i + 1, j), obje: govde.slice(j + 1), satir });
      return;
    }
    if (!anahtar.startsWith("ws:")) return;
    const no = Number(anahtar.slice(3));
    const s = this.g.sekmeler.find((x) => x.tur === "worksheet" && x.wsId === no);
    if (s) {
      this.etkinlestir(s.id);
      setTimeout(() => this.kontroller.get(s.id)?.satiraGit(satir), 50);
      return;
    }
    const a = this.ayrik?.liste().find((x) => x.wsId === no);
    if (a) void this.ayrik?.sec(a.id);
  }

  // A Worksheets panel row: a tab in the bar becomes active, a detached one is brought forward.
  worksheetSec(id: string): void {
    if (this.sekme(id)) this.etkinlestir(id);
    else void this.ayrik?.sec(id);
  }

  // ---- the bar ------------------------------------------------------------------------------------------------

  etkinlestir(id: string): void {
    if (!this.sekme(id)) return;
    this.degistir(() => ({ aktif: id, bolmeOdak: false }), false);
  }

  // A click on a tab; clicking the tab shown in the split swaps the two.
  tikla(id: string): void {
    const g = this.g;
    if (id === g.bolme) this.degistir(() => ({ aktif: id, bolme: g.aktif, bolmeOdak: false }), false);
    else this.etkinlestir(id);
  }

  komsuya(adim: number): void {
    const l = this.g.sekmeler;
    const i = l.findIndex((s) => s.id === this.g.aktif);
    const s = l[(i + adim + l.length) % l.length];
    if (s) this.etkinlestir(s.id);
  }

  tasi(kaynakId: string, hedefId: string): void {
    if (kaynakId === hedefId) return;
    const l = [...this.g.sekmeler];
    const i = l.findIndex((s) => s.id === kaynakId);
    const j = l.findIndex((s) => s.id === hedefId);
    if (i < 0 || j < 0 || l[i]!.sabit) return;
    const [s] = l.splice(i, 1);
    l.splice(j, 0, s!);
    this.degistir(() => ({ sekmeler: l }));
  }

  yenidenAdlandir(id: string, baslik: string): void {
    const b = baslik.trim();
    if (!b) return;
    this.guncelleSekme(id, (s) => ({ ...s, baslik: b }));
  }

  sabitDegistir(id: string): void {
    this.guncelleSekme(id, (s) => ({ ...s, sabit: !s.sabit }));
  }

  cogalt(id: string): void {
    const s = this.sekme(id);
    if (!s || s.tur !== "worksheet") return;
    this.yeniWorksheet({ baslik: arayuzMetin("sekme.cogalt-baslik", s.baslik), icerik: this.metin(id), baglanti: s.baglanti });
  }

  metinDegisti(id: string, metin: string): void {
    this.metinler.set(id, metin);
    this.kayitPlanla();
  }

  // The connection a worksheet runs on, chosen in its toolbar; the one it leaves stays as the suggestion.
  baglantiAta(id: string, ad: string | null): void {
    this.guncelleSekme(id, (s) => ({ ...s, baglanti: ad, oneri: ad === null ? (s.baglanti ?? s.oneri) : null }));
  }

  // A source tab reports both ways: edited away from, and back to, its loaded text.
  kirliAyarla(id: string, kirli: boolean): void {
    if (this.sekme(id) && this.sekme(id)!.kirli !== kirli) this.guncelleSekme(id, (s) => ({ ...s, kirli }));
  }

  kirliYap(id: string): void {
    if (this.sekme(id)?.kirli === false) this.guncelleSekme(id, (s) => ({ ...s, kirli: true }));
  }

  bolmeDegistir(): void {
    const g = this.g;
    if (g.bolme) {
      this.degistir(() => ({ bolme: null }), false);
      return;
    }
    const diger = g.sekmeler.filter((s) => s.id !== g.aktif).at(-1);
    if (diger) this.degistir(() => ({ bolme: diger.id }), false);
  }
  bolmedeAc(id: string): void {
    if (id === this.g.aktif) return;
    this.degistir(() => ({ bolme: id }), false);
  }
  bolmeOdakla(odak: boolean): void {
    if (this.g.bolmeOdak !== odak && this.g.bolme) this.degistir(() => ({ bolmeOdak: odak }), false);
  }

  async ayir(id: string): Promise<void> {
    const s = this.sekme(id);
    if (!s || !this.ayrik) return;
    if (s.tur !== "worksheet") {
      this.mesaj(arayuzMetin("wsp.yalniz-worksheet"));
      return;
    }
    await this.ayrik.ayir({ ...s, wsId: s.wsId ?? 0 } as AyrikSekme);
  }

  // ---- closing ------------------------------------------------------------------------------------------------

  // One question at a time: a new one cancels the one still open.
  private sor = (soru: Soru): Promise<string | null> =>
    new Promise((coz) => {
      this.g.soru?.cevapla(null);
      const cevapla = (id: string | null) => {
        if (this.g.soru?.cevapla !== cevapla) return;
        this.degistir(() => ({ soru: null }), false);
        coz(id);
      };
      this.degistir(() => ({ soru: { soru, cevapla } }), false);
    });

  private kapatmaOrtami(): KapatmaOrtami {
    return {
      sor: this.sor,
      mesaj: (m, s) => this.mesaj(m, s),
      kosuyor: kosuyorMu,
      kaydet: (s) => this.worksheetKaydet(s),
      taslakSil: (s) => {
        if (!s.kaynak) return;
        const anahtar = taslakAnahtari(s.baglanti, s.kaynak);
        taslakIptal(anahtar);
        taslakSil(anahtar);
      },
    };
  }

  private yeniAcmaTusu(): string {
    const a = ayarlar();
    return kisayolGorunumu(kisayolHaritasi(a.kisayolProfili, a.kisayolOzel).sekmeGeriAc);
  }

  async kapat(id: string): Promise<boolean> {
    const s = this.sekme(id);
    if (!s) return false;
    if (!(await kapatilabilirMi(s, this.kapatmaOrtami()))) return false;
    const simdiki = this.sekme(id);
    if (!simdiki) return false;
    const yigildi = kapanisIsleri(simdiki, this.metin(id), this.yigin);
    this.metinler.delete(id);
    this.kontroller.delete(id);
    this.degistir((g) => ({
      sekmeler: g.sekmeler.filter((x) => x.id !== id),
      aktif: g.aktif === id ? (g.sekmeler.filter((x) => x.id !== id).at(-1)?.id ?? HOSGELDIN_ID) : g.aktif,
    }));
    if (yigildi) {
      bildirimGoster({
        seviye: "bilgi",
        metin: arayuzMetin("sekme.kapatildi-geri-al", simdiki.baslik, this.yeniAcmaTusu()),
        eylem: { etiket: arayuzMetin("sekme.geri-ac-dugme"), yap: () => this.geriAc() },
      });
    }
    return true;
  }

  async topluKapat(tur: TopluKapatma, menuId: string): Promise<void> {
    const l = this.g.sekmeler;
    const i = l.findIndex((s) => s.id === menuId);
    const hedefler = tur === "tumu" ? l : tur === "digerleri" ? l.filter((s) => s.id !== menuId) : i < 0 ? [] : l.slice(i + 1);
    const kapanacak = await birlikteKapatilacaklar(hedefler, this.kapatmaOrtami());
    if (!kapanacak || kapanacak.length === 0) return;
    const idler = new Set(kapanacak.map((s) => s.id));
    let yigilan = 0;
    for (const s of kapanacak) {
      const simdiki = this.sekme(s.id) ?? s;
      if (kapanisIsleri(simdiki, this.metin(s.id), this.yigin)) yigilan++;
      this.metinler.delete(s.id);
      this.kontroller.delete(s.id);
    }
    this.degistir((g) => {
      const sekmeler = g.sekmeler.filter((s) => !idler.has(s.id));
      let aktif = g.aktif;
      if (idler.has(g.aktif)) aktif = sekmeler.some((s) => s.id === menuId) ? menuId : (sekmeler.at(-1)?.id ?? HOSGELDIN_ID);
      return { sekmeler, aktif };
    });
    if (yigilan > 0) {
      bildirimGoster({
        seviye: "bilgi",
        metin: arayuzMetin("sekme.toplu-kapatildi-geri-al", yigilan, this.yeniAcmaTusu()),
        eylem: { etiket: arayuzMetin("sekme.geri-ac-dugme"), yap: () => this.geriAc() },
      });
    }
  }

  geriAc(): void {
    const k = this.yigin.al();
    if (!k) {
      this.mesaj(arayuzMetin("sekme.geri-ac-yok"), "durum");
      return;
    }
    const baslikVar = this.g.sekmeler.some((s) => s.baslik === k.baslik);
    const acik = k.baglanti !== null && this.oz.acikBaglantilar.includes(k.baglanti);
    const s = this.yeniWorksheet({
      icerik: k.icerik,
      yol: k.yol,
      baglanti: acik ? k.baglanti : null,
      oneri: acik ? null : k.baglanti,
      ...(baslikVar ? {} : { baslik: k.baslik }),
    });
    this.mesaj(arayuzMetin("sekme.geri-acildi", s.baslik), "durum");
  }

  // The worksheet's save: to its file in the file's own encoding, or asking for a path (the core suggests the
  // name). True when written; a cancelled dialog changes nothing.
  async worksheetKaydet(s: Sekme, satir?: SatirMesaji): Promise<boolean> {
    const yaz: SatirMesaji = satir ?? ((m, t) => this.mesaj(m, t));
    let r: { yol?: unknown; ad?: unknown; utf8eCevrildi?: unknown } | null;
    try {
      r = (await dosyaKaydet(this.metin(s.id), s.yol, null)) as typeof r;
    } catch (e) {
      yaz(arayuzMetin("ws.kaydetme-hatasi", hataMetni(e)), "hata");
      return false;
    }
    if (!r || typeof r !== "object") return false;
    const yol = typeof r.yol === "string" ? r.yol : s.yol;
    const ad = typeof r.ad === "string" && r.ad ? r.ad : s.baslik;
    this.dosyaBaglandi(s.id, ad, yol);
    yaz(arayuzMetin("ws.kaydedildi", yol ?? ad), "bilgi");
    // The core changed the file's encoding to keep the text whole; the user should know the bytes changed.
    if (r.utf8eCevrildi === true) {
      const m = arayuzMetin("sekme.utf8e-cevrildi", ad);
      yaz(m, "uyari");
      if (satir) this.mesaj(m, "uyari");
    }
    return true;
  }

  // After a save or an open into it: the worksheet is its file's, with no unsaved change.
  private dosyaBaglandi(id: string, baslik: string, yol: string | null): void {
    this.guncelleSekme(id, (x) => ({ ...x, yol, kirli: false, baslik }));
    this.kontroller.get(id)?.kirliSifirla();
    this.kaydet();
    window.dispatchEvent(new CustomEvent(DOSYA_KAYDEDILDI_OLAYI));
  }

  // The worksheet toolbar's open: a file replaces this worksheet's text; it keeps its number and connection.
  // Unsaved changes are asked about first, with or without a file behind them; a save that does not happen
  // leaves the worksheet as it was.
  async buradaAc(id: string, satir: SatirMesaji): Promise<void> {
    const s = this.sekme(id);
    if (!s || s.tur !== "worksheet") return;
    if (s.kirli) {
      const secim = await this.sor({
        baslik: arayuzMetin("islem.kaydedilmemis-baslik"),
        mesaj: arayuzMetin("ws.acma-kirli-mesaj"),
        dugmeler: [
          { id: "kaydet", etiket: arayuzMetin("ws.acma-kirli-kaydet-ac"), tur: "birincil" },
          { id: "at", etiket: arayuzMetin("ws.acma-kirli-ac"), tur: "tehlike" },
        ],
      });
      if (secim === null) return;
      const simdiki = this.sekme(id);
      if (!simdiki) return;
      if (secim === "kaydet" && !(await this.worksheetKaydet(simdiki, satir))) return;
    }
    let r: { ad?: unknown; yol?: unknown; icerik?: unknown } | null;
    try {
      r = (await dosyaAc()) as typeof r;
    } catch (e) {
      satir(arayuzMetin("ws.acma-hatasi", hataMetni(e)), "hata");
      return;
    }
    if (!r || typeof r !== "object" || typeof r.icerik !== "string" || !this.sekme(id)) return;
    const yol = typeof r.yol === "string" ? r.yol : null;
    this.metinler.set(id, r.icerik);
    this.kontroller.get(id)?.icerikDegistir(r.icerik);
    this.dosyaBaglandi(id, typeof r.ad === "string" && r.ad ? r.ad : (yol ?? this.sekme(id)!.baslik), yol);
  }

  // What the worksheets' idle-session closer reports: the titles of the worksheets whose sessions it closed.
  bostaKapandi(basliklar: readonly string[]): void {
    if (basliklar.length === 0) return;
    this.mesaj(
      basliklar.length === 1
        ? arayuzMetin("ws.bosta-kapandi", basliklar[0])
        : arayuzMetin("ws.bosta-kapandi-toplu", basliklar.length, basliklar.join(", ")),
      "bilgi",
    );
  }

  // ---- following the frame -------------------------------------------------------------------------------------

  baglantilarDegisti(): void {
    const simdi = [...this.oz.acikBaglantilar];
    if (simdi.join("\u0000") === this.oncekiAcik.join("\u0000")) return;
    const d = {
      onceAcik: this.oncekiAcik,
      simdiAcik: simdi,
      tanimlar: new Map(this.oz.baglantilar.map((b) => [b.ad, { tip: typeof b.tip === "string" ? b.tip : undefined }])),
      aktifBaglanti: this.oz.aktifBaglanti,
      aktifSekmeId: this.hedefId(),
    };
    this.oncekiAcik = simdi;
    const yeni = baglantilariIzle(this.g.sekmeler, d);
    if (yeni.some((s, i) => s !== this.g.sekmeler[i])) this.degistir(() => ({ sekmeler: yeni }));
    this.ayrik?.baglantilarDegisti();
  }

  // Tells the frame what changed since the last report (each report only when its content changed).
  raporla(): void {
    const g = this.g;
    const r = this.oz.raporlar;
    const hedef = this.sekme(this.hedefId());
    const etkin = {
      kendiBaglantisi: hedef?.tur === "worksheet" || hedef?.tur === "kaynak",
      baglanti: hedef && (hedef.tur === "worksheet" || hedef.tur === "kaynak") ? hedef.baglanti : null,
    };
    this.birKez("etkin", etkin, () => r.onEtkinSekme(etkin));
    const wsler = g.sekmeler.filter((s) => s.tur === "worksheet");
    const adlar = [...new Set([...wsler, ...g.ayriklar].map((s) => s.baglanti).filter((b): b is string => !!b))];
    this.birKez("baglantilar", adlar, () => r.onWorksheetBaglantilari(adlar));
    const satirlar: WorksheetListeSatiri[] = [
      ...wsler.map((s) => ({
        id: s.id,
        wsId: s.wsId ?? 0,
        baslik: s.baslik,
        aktif: s.id === g.aktif,
        kirli: s.kirli,
        sabit: s.sabit,
        yol: s.yol,
      })),
      ...g.ayriklar.map((s) => ({
        id: s.id,
        wsId: s.wsId,
        baslik: s.baslik,
        aktif: false,
        kirli: s.kirli,
        sabit: s.sabit === true,
        yol: s.yol,
        ayrik: true,
      })),
    ];
    this.birKez("liste", satirlar, () => r.onWorksheetListesi(satirlar));
  }

  private birKez(ad: string, deger: unknown, f: () => void): void {
    const m = JSON.stringify(deger);
    if (this.raporlar.get(ad) === m) return;
    this.raporlar.set(ad, m);
    f();
  }
}
