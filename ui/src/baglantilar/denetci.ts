// The connection manager's state apart from its view: the saved list, the form of one definition, the list's
// selection and notes, the import's password question and the questions before unsaved changes are left or many
// definitions deleted. Every change of the list goes to the main window at once; the view subscribes and draws.
import { ayarlar } from "../ayarlar/depo";
import type { AyarKaydi } from "../ayarlar/kayit";
import {
  baglantiIceAktarDosyasiAc,
  baglantiKaydet,
  baglantiListesi,
  baglantiSil,
  baglantiTestEt,
  dosyaKaydet,
} from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import type { FormNotu } from "./BaglantiFormu";
import { disaAktarmaMetni, ONERILEN_AD } from "./disa-aktar";
import { dosyaOku, iceAktar, sifreliVar, type OkumaSonucu } from "./ice-aktar";
import { kopyaAdi } from "./kopya";
import {
  degisti,
  denetle,
  hedefMetni,
  kullaniciBos,
  normallestir,
  portCoz,
  tanimOku,
  VARSAYILAN_KULLANICI,
  yeniTanim,
  type FormAlani,
  type Tanim,
} from "./tanim";
import type { ListeNotu } from "./YoneticiListesi";

export interface YoneticiCagrilari {
  baglantiListesi(): Promise<unknown>;
  baglantiKaydet(t: Tanim, sifre: string | null, eskiAd: string | null): Promise<unknown>;
  baglantiSil(ad: string): Promise<unknown>;
  baglantiTestEt(t: Tanim, sifre: string | null): Promise<unknown>;
  dosyaKaydet(metin: string, yol: null, onerilen: string): Promise<unknown>;
  iceAktarDosyasiAc(): Promise<unknown>;
  ayarlar(): AyarKaydi;
  // The main window's side: the new list, a message it shows, and a connect it makes (its error text, or null).
  listeGitti(liste: unknown[]): void;
  mesaj(metin: string): void;
  baglan(ad: string, yeniSifre: string | null): Promise<string | null>;
  kapat(): void;
}

export function varsayilanYoneticiCagrilari(
  ana: Pick<YoneticiCagrilari, "listeGitti" | "mesaj" | "baglan" | "kapat">,
): YoneticiCagrilari {
  return {
    baglantiListesi,
    baglantiKaydet,
    baglantiSil,
    baglantiTestEt,
    dosyaKaydet,
    iceAktarDosyasiAc: baglantiIceAktarDosyasiAc,
    ayarlar,
    ...ana,
  };
}

export interface FormDurumu {
  // Bumped whenever another definition is loaded: a late test result of the one before is dropped.
  nesil: number;
  // The name the definition was loaded under; null for one never saved.
  yuklenenAd: string | null;
  yuklenen: Tanim;
  alanlar: Tanim;
  portMetni: string;
  sifre: string;
  sonDeneme: Tanim | null;
  // Shown as the provisional row at the end of the list.
  taslak: boolean;
  alanHatasi: FormAlani | null;
  not: FormNotu | null;
}

const formKur = (nesil: number, t: Tanim, yuklenenAd: string | null, yuklenen: Tanim, taslak: boolean): FormDurumu => ({
  nesil,
  yuklenenAd,
  yuklenen,
  alanlar: t,
  portMetni: String(t.port),
  sifre: "",
  sonDeneme: null,
  taslak,
  alanHatasi: null,
  not: null,
});

const formTanimi = (f: FormDurumu): Tanim => ({ ...f.alanlar, port: portCoz(f.portMetni) });
export const formDegisti = (f: FormDurumu): boolean => degisti(formTanimi(f), f.yuklenen, f.sonDeneme, f.sifre);

export type Soru = { tur: "ayril"; coz(c: "kaydet" | "at" | null): void } | { tur: "toplu-sil"; adlar: string[] };

export interface Mesguller {
  kayit: boolean;
  test: boolean;
  baglanti: boolean;
  silme: boolean;
}

export interface YoneticiDurumu {
  // The list as the core sent it, and read; null until it first comes.
  liste: unknown[] | null;
  tanimlar: Tanim[];
  listeHatasi: string | null;
  form: FormDurumu;
  mesgul: Mesguller;
  aranan: string;
  coklu: boolean;
  kutular: ReadonlySet<string>;
  listeNotu: ListeNotu | null;
  listeMesgul: boolean;
  // The file read for an import while its password is asked for.
  parolaSorusu: OkumaSonucu | null;
  parola: string;
  soru: Soru | null;
}

export interface YoneticiIstegi {
  secim: string | null;
  eylem: string | null;
  hata: string | null;
}

// The groups the form offers: every one in use, trimmed, once each.
export const gruplariTopla = (tanimlar: Tanim[]): string[] =>
  [...new Set(tanimlar.map((t) => (t.grup ?? "").trim()).filter((g) => g !== ""))].sort();

// The form header's line: connected, unsaved, the account and where it goes.
export function formOzeti(f: { alanlar: Tanim; portMetni: string; yeni: boolean; degisti: boolean; acik: boolean }): string[] {
  const t = f.alanlar;
  return [
    f.acik ? arayuzMetin("by.bagli") : null,
    f.yeni ? arayuzMetin("by.kaydedilmedi") : f.degisti ? arayuzMetin("by.kaydedilmemis-degisiklik") : null,
    t.kullanici.trim() || VARSAYILAN_KULLANICI,
    // The port as it will be saved from what the field holds now, not the one the form was opened with.
    t.host.trim() !== "" || t.servis.trim() !== "" ? hedefMetni({ ...t, port: portCoz(f.portMetni) }) : null,
  ].filter((x): x is string => x !== null && x !== "");
}

// A connect refused for an expired password: the form asks for a new one.
export const sifreSuresiDoldu = (not: FormNotu | null, alanHatasi: FormAlani | null): boolean =>
  not?.tur === "hata" && alanHatasi === null && not.metin.includes("ORA-28001");

export class YoneticiDenetcisi extends DurumKaynagi<YoneticiDurumu> {
  // A dialog or a menu of the form holds Escape: the window does not close on it.
  katman = false;
  // The save under way: resolves with its error text, or null when it went through.
  private kayitSozu: Promise<string | null> | null = null;
  private istekUygulandi = false;

  constructor(
    private readonly c: YoneticiCagrilari,
    private readonly istek: YoneticiIstegi,
  ) {
    super({
      liste: null,
      tanimlar: [],
      listeHatasi: null,
      form: formKur(0, yeniTanim(), null, yeniTanim(), false),
      mesgul: { kayit: false, test: false, baglanti: false, silme: false },
      aranan: "",
      coklu: false,
      kutular: new Set(),
      listeNotu: null,
      listeMesgul: false,
      parolaSorusu: null,
      parola: "",
      soru: null,
    });
  }

  private formYaz(f: (o: FormDurumu) => FormDurumu): void {
    this.guncelle({ form: f(this.g.form) });
  }

  private mesgulYap(k: keyof Mesguller, v: boolean): void {
    this.guncelle({ mesgul: { ...this.g.mesgul, [k]: v } });
  }

  private formNotu(not: FormNotu): void {
    this.formYaz((o) => ({ ...o, not }));
  }

  // ---- loading a definition into the form ----
  private yukle(t: Tanim, not: FormNotu | null = null): void {
    this.formYaz((f) => ({ ...formKur(f.nesil + 1, t, t.ad, t, false), not }));
  }

  private yeniBaslat(taslak: boolean): void {
    this.formYaz((f) => formKur(f.nesil + 1, yeniTanim(), null, yeniTanim(), taslak));
  }

  // The copy counts as changed: against a blank definition, not against its source.
  private cogaltBaslat(kaynak: Tanim): void {
    const t = { ...kaynak, ad: kopyaAdi(kaynak.ad, this.g.tanimlar.map((x) => x.ad)) };
    this.formYaz((f) => formKur(f.nesil + 1, t, null, yeniTanim(), true));
  }

  // A new list from the core: kept, sent to main, and an unchanged form follows it (a deleted one empties).
  private listeAl(l: unknown[]): void {
    const yeni = l.map(tanimOku);
    this.guncelle({
      liste: l,
      tanimlar: yeni,
      listeHatasi: null,
      kutular: new Set([...this.g.kutular].filter((a) => yeni.some((t) => t.ad === a))),
    });
    this.c.listeGitti(l);
    const f = this.g.form;
    if (f.yuklenenAd === null || formDegisti(f)) return;
    const t = yeni.find((x) => x.ad === f.yuklenenAd);
    if (!t) this.yeniBaslat(false);
    else this.formYaz((o) => ({ ...o, yuklenen: t, alanlar: t, portMetni: String(t.port) }));
  }

  // ---- opening: the list, then what the request asks for ----
  listeyiGetir(): void {
    this.guncelle({ listeHatasi: null });
    this.c.baglantiListesi().then(
      (l) => {
        const dizi = Array.isArray(l) ? l : [];
        const liste = dizi.map(tanimOku);
        this.guncelle({ liste: dizi, tanimlar: liste });
        if (this.istekUygulandi) return;
        this.istekUygulandi = true;
        const r = this.istek;
        const t = r.secim ? liste.find((x) => x.ad === r.secim) : undefined;
        if (r.secim && !t) this.yeniBaslat(false);
        else if (!t) this.yeniBaslat(true);
        else if (r.eylem === "cogalt") this.cogaltBaslat(t);
        else this.yukle(t, r.hata ? { tur: "hata", metin: r.hata } : null);
      },
      (e: unknown) => this.guncelle({ listeHatasi: hataMetni(e) }),
    );
  }

  // ---- the form's fields ----
  alanYaz(k: Partial<Tanim>): void {
    this.formYaz((o) => ({
      ...o,
      alanlar: { ...o.alanlar, ...k },
      alanHatasi: o.alanHatasi && k[o.alanHatasi] !== undefined ? null : o.alanHatasi,
    }));
  }

  portYaz(m: string): void {
    this.formYaz((o) => ({ ...o, portMetni: m }));
  }

  sifreYaz(m: string): void {
    this.formYaz((o) => ({ ...o, sifre: m }));
  }

  // ---- saving ----
  async kaydet(): Promise<boolean> {
    const f = this.g.form;
    const ham = formTanimi(f);
    const red = denetle(ham);
    if (red) {
      this.formYaz((o) => ({ ...o, alanHatasi: red.alan, not: { tur: "hata", metin: arayuzMetin(red.anahtar) } }));
      return false;
    }
    // What is sent is on screen: a blank user shows as the account used, the group trimmed, the port filled.
    const t = normallestir(ham);
    const eskiAd = f.yuklenenAd !== null && f.yuklenenAd !== t.ad ? f.yuklenenAd : null;
    const sifre = f.sifre;
    const nesil = f.nesil;
    this.formYaz((o) => ({ ...o, alanlar: t, portMetni: String(t.port), sonDeneme: t, alanHatasi: null, not: null }));
    this.mesgulYap("kayit", true);
    const soz = (async () => {
      try {
        const l = await this.c.baglantiKaydet(t, sifre === "" ? null : sifre, eskiAd);
        const dizi = Array.isArray(l) ? l : [];
        const kayitli = dizi.map(tanimOku).find((x) => x.ad === t.ad) ?? t;
        if (this.g.form.nesil === nesil) {
          this.formYaz((o) => ({ ...o, yuklenenAd: t.ad, yuklenen: kayitli, sifre: "", taslak: false }));
        }
        this.listeAl(dizi);
        return null;
      } catch (e) {
        const h = hataMetni(e);
        if (this.g.form.nesil === nesil) this.formNotu({ tur: "hata", metin: h });
        return h;
      }
    })();
    this.kayitSozu = soz;
    const h = await soz;
    if (this.kayitSozu === soz) this.kayitSozu = null;
    this.mesgulYap("kayit", false);
    return h === null;
  }

  // ---- leaving unsaved changes ----
  async ayrilabilir(): Promise<boolean> {
    if (this.kayitSozu) return (await this.kayitSozu) === null;
    if (!formDegisti(this.g.form)) return true;
    const c = await new Promise<"kaydet" | "at" | null>((coz) => this.guncelle({ soru: { tur: "ayril", coz } }));
    this.guncelle({ soru: null });
    if (c === "kaydet") return this.kaydet();
    return c === "at";
  }

  // The window's close request: a save under way is waited for, and its failure reported to main, since this
  // window will not be there to show it.
  async kapanabilir(): Promise<boolean> {
    const s = this.kayitSozu;
    if (s) {
      const h = await s;
      if (h !== null) this.c.mesaj(arayuzMetin("by.kayit-kapanista-dustu", formTanimi(this.g.form).ad, h));
      return true;
    }
    return this.ayrilabilir();
  }

  async kapatmayaCalis(): Promise<void> {
    if (await this.ayrilabilir()) this.c.kapat();
  }

  // ---- the list's actions ----
  async sec(ad: string): Promise<boolean> {
    if (this.g.form.yuklenenAd === ad) return true;
    const t = this.g.tanimlar.find((x) => x.ad === ad);
    if (!t || !(await this.ayrilabilir())) return false;
    this.yukle(t);
    return true;
  }

  async baglanFormdan(yeniSifre: string | null): Promise<void> {
    const s = this.kayitSozu;
    if (s) {
      if ((await s) !== null) return;
    } else if (this.g.form.yuklenenAd === null || formDegisti(this.g.form)) {
      if (!(await this.kaydet())) return;
    }
    const ad = this.g.form.yuklenenAd;
    if (ad === null) return;
    this.mesgulYap("baglanti", true);
    this.formYaz((o) => ({ ...o, not: null, alanHatasi: null }));
    const h = await this.c.baglan(ad, yeniSifre);
    // Connected: the window goes.
    if (h === null) return;
    this.mesgulYap("baglanti", false);
    if (this.g.form.yuklenenAd === ad) this.formNotu({ tur: "hata", metin: h });
  }

  async satirBaglan(ad: string): Promise<void> {
    if (await this.sec(ad)) await this.baglanFormdan(null);
  }

  test(): void {
    const f = this.g.form;
    const ham = formTanimi(f);
    if (kullaniciBos(ham.kullanici))
      this.formYaz((o) => ({ ...o, alanlar: { ...o.alanlar, kullanici: VARSAYILAN_KULLANICI } }));
    const t = normallestir(ham);
    this.mesgulYap("test", true);
    this.formYaz((o) => ({ ...o, not: null, alanHatasi: null }));
    this.c.baglantiTestEt(t, f.sifre === "" ? null : f.sifre).then(
      (y) => {
        this.mesgulYap("test", false);
        if (this.g.form.nesil !== f.nesil) return;
        const db = (y as { db?: { DB?: unknown } } | null)?.db?.DB;
        const ek = db !== undefined && db !== null && db !== "" ? ` — ${String(db)}` : "";
        this.formNotu({ tur: "basari", metin: arayuzMetin("by.test-basarili", ek) });
      },
      (e: unknown) => {
        this.mesgulYap("test", false);
        if (this.g.form.nesil !== f.nesil) return;
        this.formNotu({ tur: "hata", metin: hataMetni(e, { baglanirken: true }) });
      },
    );
  }

  sil(): void {
    const ad = this.g.form.yuklenenAd;
    if (ad === null) return;
    this.mesgulYap("silme", true);
    this.c.baglantiSil(ad).then(
      (l) => {
        this.mesgulYap("silme", false);
        this.listeAl(Array.isArray(l) ? l : []);
        if (this.g.form.yuklenenAd === ad) this.yeniBaslat(false);
      },
      (e: unknown) => {
        this.mesgulYap("silme", false);
        this.formNotu({ tur: "hata", metin: hataMetni(e) });
      },
    );
  }

  async cogalt(): Promise<void> {
    if (!(await this.ayrilabilir())) return;
    const f = this.g.form;
    // After a discard the copy is of the saved definition.
    this.cogaltBaslat(formDegisti(f) ? f.yuklenen : formTanimi(f));
  }

  async yeni(): Promise<void> {
    if (await this.ayrilabilir()) this.yeniBaslat(true);
  }

  // ---- the list's selection ----
  aramaYaz(aranan: string): void {
    this.guncelle({ aranan });
  }

  kutuDegistir(ad: string): void {
    const y = new Set(this.g.kutular);
    if (y.has(ad)) y.delete(ad);
    else y.add(ad);
    this.guncelle({ kutular: y });
  }

  tumunuSec(secili: boolean, adlar: string[]): void {
    this.guncelle({ kutular: secili ? new Set(adlar) : new Set() });
  }

  cokluYap(coklu: boolean): void {
    this.guncelle(coklu ? { coklu } : { coklu, kutular: new Set() });
  }

  cokluBitti(): void {
    this.guncelle({ kutular: new Set(), coklu: false });
  }

  private isaretliler(): Tanim[] {
    return this.g.tanimlar.filter((t) => this.g.kutular.has(t.ad));
  }

  // Bulk work never stops at a failing item: it counts, then takes the list again.
  private async topluCalis(adlar: string[], is: (ad: string) => Promise<unknown>): Promise<void> {
    this.guncelle({ listeMesgul: true, listeNotu: null });
    let basarisiz = 0;
    for (const ad of adlar) {
      try {
        await is(ad);
      } catch {
        basarisiz++;
      }
    }
    try {
      const l = await this.c.baglantiListesi();
      this.listeAl(Array.isArray(l) ? l : []);
    } catch (e) {
      this.guncelle({ listeHatasi: hataMetni(e) });
    }
    this.guncelle({
      listeMesgul: false,
      listeNotu: {
        tur: basarisiz > 0 ? "hata" : "bilgi",
        metin: arayuzMetin("by.toplu-sonuc", adlar.length - basarisiz, adlar.length, basarisiz),
      },
    });
  }

  grupAta(grup: string): void {
    void this.topluCalis(
      this.isaretliler().map((t) => t.ad),
      (ad) => this.c.baglantiKaydet(normallestir({ ...this.g.tanimlar.find((x) => x.ad === ad)!, grup }), null, null),
    );
  }

  topluSilSor(): void {
    this.katman = true;
    this.guncelle({ soru: { tur: "toplu-sil", adlar: this.isaretliler().map((t) => t.ad) } });
  }

  topluSilVazgec(): void {
    this.guncelle({ soru: null });
    this.katman = false;
  }

  topluSil(adlar: string[]): void {
    this.topluSilVazgec();
    void this.topluCalis(adlar, (ad) => this.c.baglantiSil(ad));
  }

  // The checked definitions, or the whole list.
  async disaAktar(hepsi: boolean): Promise<void> {
    const secilenler = hepsi ? this.g.tanimlar : this.isaretliler();
    this.guncelle({ listeNotu: null });
    try {
      const r = (await this.c.dosyaKaydet(disaAktarmaMetni(secilenler), null, ONERILEN_AD)) as { yol?: unknown } | null;
      if (r && typeof r.yol === "string")
        this.guncelle({ listeNotu: { tur: "bilgi", metin: arayuzMetin("by.disa-aktar-ozet", secilenler.length, r.yol) } });
    } catch (e) {
      this.guncelle({ listeNotu: { tur: "hata", metin: hataMetni(e) } });
    }
  }

  // ---- import ----
  parolaYaz(parola: string): void {
    this.guncelle({ parola });
  }

  async aktar(o: OkumaSonucu, parolaMetni: string | null): Promise<void> {
    this.guncelle({ parolaSorusu: null, parola: "", listeMesgul: true });
    const s = await iceAktar(o, {
      mevcut: this.g.tanimlar.map((t) => t.ad),
      kaydet: (t, sifre) => this.c.baglantiKaydet(t, sifre, null),
      varsayilanOrtam: this.c.ayarlar().sqlDevOrtam || "dev",
      parola: parolaMetni,
    });
    if (s.liste) this.listeAl(s.liste);
    this.guncelle({
      listeMesgul: false,
      listeNotu: {
        tur: s.rapor.anahtar === "by.ice-aktar-parola-yanlis" ? "hata" : "bilgi",
        metin: arayuzMetin(s.rapor.anahtar, ...s.rapor.argumanlar),
      },
    });
  }

  async iceAktarBaslat(): Promise<void> {
    this.guncelle({ listeNotu: null });
    let r: unknown;
    try {
      r = await this.c.iceAktarDosyasiAc();
    } catch (e) {
      this.guncelle({ listeNotu: { tur: "hata", metin: hataMetni(e) } });
      return;
    }
    const icerik = (r as { icerik?: unknown } | null)?.icerik;
    if (typeof icerik !== "string") return;
    const o = dosyaOku(icerik);
    if (sifreliVar(o) && this.c.ayarlar().sqlDevParola !== "atla") this.guncelle({ parolaSorusu: o });
    else await this.aktar(o, null);
  }
}
