// The source tab's state apart from its view: the load (again when the connection opens), the text the editor is
// made with and the one it holds, the draft kept across restarts, the quiet check against the database's text,
// editing, the members' panel, and the compile with its conflict check. The calls and the tab's hand-outs come in;
// the view subscribes, draws, and tells it of the object, the open connections and the tab being shown.
import { yerelDepo } from "../ayarlar/yerel-depo";
import { ddlAl, kaynakDerle, kaynakGetir, kaynakGetirTaze } from "../cagri/sarmalayicilar";
import type { KaynakHedefi } from "../depolar/sekmeler";
import { TASLAK_GECIKMESI_MS, taslakAnahtari, taslakIptal, taslakKaydet, taslakOku, taslakPlanla, taslakSil } from "../depolar/taslak";
import { arayuzMetin } from "../dil/metin";
import type { EditorKontrolu } from "../editor/KodEditoru";
import { hataMetni } from "../hata/aciklama";
import { calistirmaTusu } from "../kisayol";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import type { ObjeAcma } from "../sekme/obje";
import {
  ddlMetni,
  derlemeMesaji,
  derlemeSonucu,
  ilkSatir,
  paketMi,
  testBloguAdaylari,
  UYE_SIRA_ANAHTARI,
  uyeSatiri,
  uyeSirasi,
  type DerlemeSonucu,
  type UyeSirasi,
} from "./model";

export type KaynakMesaji = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export interface KaynakCagrilari {
  kaynakGetir(baglanti: string | null, owner: string, tip: string, ad: string): Promise<unknown>;
  kaynakGetirTaze(baglanti: string | null, owner: string, tip: string, ad: string): Promise<unknown>;
  ddlAl(baglanti: string, owner: string, tip: string, ad: string): Promise<unknown>;
  kaynakDerle(baglanti: string, owner: string, tip: string, ad: string, metin: string): Promise<unknown>;
  simdi(): number;
}

export const KAYNAK_CAGRILARI: KaynakCagrilari = {
  kaynakGetir,
  kaynakGetirTaze,
  ddlAl,
  kaynakDerle,
  simdi: () => performance.now(),
};

// What the tab's owner gives it, read afresh at every use.
export interface KaynakOrtami {
  kaynak: KaynakHedefi;
  baglanti: string | null;
  acikBaglantilar: readonly string[];
  onMesaj: KaynakMesaji;
  onKirli(kirli: boolean): void;
  onOlcum(etiket: string, ms: number, ayrinti: string): void;
  onObjeAc(a: ObjeAcma): void;
  onTanimGit(kelime: string, niteleyici: string | null): void;
  onWorksheetAc(sql: string, baslik: string): void;
}

export type YuklemeDurumu = { tur: "yukleniyor" } | { tur: "bekliyor" } | { tur: "hata"; metin: string } | { tur: "yuklendi" };

export interface KaynakDurumu {
  durum: YuklemeDurumu;
  // The editor is made anew with this text whenever `surum` moves.
  editor: { surum: number; metin: string; ilk: number };
  // The text the members are read from: it follows the editor's a moment after typing stops.
  gorunenMetin: string;
  // The database's newer text while the edited one is kept.
  yeniDb: string | null;
  duzenleme: boolean;
  panel: boolean;
  arama: string;
  sira: UyeSirasi;
  imlec: number;
  derleme: DerlemeSonucu | null;
  derleniyor: boolean;
  // The database's text that differs from both the loaded and the edited one, found before a compile.
  cakisma: string | null;
}

interface Sonuc {
  icerik: string;
  nereden: string;
  sure_ms: number;
}

const sonucu = (y: unknown): Sonuc => {
  const o = (y ?? {}) as Partial<Sonuc>;
  return {
    icerik: typeof o.icerik === "string" ? o.icerik : "",
    nereden: typeof o.nereden === "string" ? o.nereden : "db",
    sure_ms: typeof o.sure_ms === "number" ? o.sure_ms : 0,
  };
};

function siraOku(): UyeSirasi {
  try {
    return uyeSirasi(yerelDepo()?.getItem(UYE_SIRA_ANAHTARI));
  } catch {
    return "kaynak";
  }
}

export class KaynakDenetcisi extends DurumKaynagi<KaynakDurumu> {
  // The editor's find and go-to, once it is made.
  kontrol: EditorKontrolu | null = null;
  private yuklenen = "";
  private metin = "";
  private kirli = false;
  private yuklemeNo = 0;
  private oncekiAktif: boolean;
  private uyeZamani: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly c: KaynakCagrilari,
    private readonly o: () => KaynakOrtami,
    aktif: boolean,
  ) {
    super({
      durum: { tur: "yukleniyor" },
      editor: { surum: 0, metin: "", ilk: 1 },
      gorunenMetin: "",
      yeniDb: null,
      duzenleme: false,
      panel: false,
      arama: "",
      sira: siraOku(),
      imlec: 1,
      derleme: null,
      derleniyor: false,
      cakisma: null,
    });
    this.oncekiAktif = aktif;
  }

  private get k(): KaynakHedefi {
    return this.o().kaynak;
  }

  private get anahtar(): string {
    return taslakAnahtari(this.o().baglanti, this.k);
  }

  private get tamAd(): string {
    return `${this.k.owner}.${this.k.obje}`;
  }

  private acikMi(): boolean {
    const { baglanti, acikBaglantilar } = this.o();
    return baglanti !== null && acikBaglantilar.includes(baglanti);
  }

  // The text the editor holds now.
  get guncelMetin(): string {
    return this.metin;
  }

  private kirliAyarla(v: boolean): void {
    if (this.kirli === v) return;
    this.kirli = v;
    this.o().onKirli(v);
  }

  private yeniEditor(t: string): void {
    this.metin = t;
    const e = this.g.editor;
    this.guncelle({ gorunenMetin: t, editor: { surum: e.surum + 1, metin: t, ilk: ilkSatir(t, this.k) } });
  }

  // The database's text becomes the loaded and shown one; the draft and the banners go.
  dbSurumu(t: string): void {
    this.yuklenen = t;
    taslakIptal(this.anahtar);
    taslakSil(this.anahtar);
    this.kirliAyarla(false);
    this.yeniEditor(t);
    this.guncelle({ yeniDb: null, cakisma: null });
  }

  yeniDbKapat(): void {
    this.guncelle({ yeniDb: null });
  }

  // The database's text now: an untouched tab takes it, an edited one shows the banner.
  async tazelik(): Promise<void> {
    const k = this.k;
    if (k.ddl || k.uye || !this.acikMi()) return;
    let taze: string;
    try {
      taze = sonucu(await this.c.kaynakGetirTaze(this.o().baglanti, k.owner, k.tip, k.obje)).icerik;
    } catch {
      return;
    }
    if (taze === this.yuklenen) return;
    if (this.metin === this.yuklenen) {
      this.dbSurumu(taze);
      this.o().onMesaj(arayuzMetin("kaynak.tazelendi", this.tamAd), "bilgi");
    } else if (taze !== this.metin) {
      this.guncelle({ yeniDb: taze });
    }
  }

  // Loading, again when the object changes or its connection opens; a late answer of an earlier load is dropped.
  yukle(): void {
    const no = ++this.yuklemeNo;
    const acikti = this.acikMi();
    const { baglanti } = this.o();
    const k = this.k;
    const anahtar = this.anahtar;
    const tamAd = this.tamAd;
    this.guncelle({ durum: { tur: "yukleniyor" } });
    const bas = this.c.simdi();
    const getir = async (): Promise<Sonuc | { hata: string; kesin?: boolean }> => {
      if (!k.ddl) return sonucu(await this.c.kaynakGetir(baglanti, k.owner, k.tip, k.obje));
      // No connection to wait for: the DDL tab says what it needs.
      if (!baglanti) return { hata: arayuzMetin("kaynak.ddl-baglanti"), kesin: true };
      const d = ddlMetni(await this.c.ddlAl(baglanti, k.owner, k.tip, k.obje), k);
      return "hata" in d ? d : { icerik: d.metin, nereden: "db", sure_ms: Math.round(this.c.simdi() - bas) };
    };
    const basarisiz = (m: string, kesin = false) => {
      if (!acikti && !kesin) {
        this.guncelle({ durum: { tur: "bekliyor" } });
        if (this.acikMi()) this.yukle();
        return;
      }
      this.guncelle({ durum: { tur: "hata", metin: m } });
      this.o().onMesaj(arayuzMetin("kaynak.acilamadi", tamAd, m), "hata");
    };
    getir().then(
      (r) => {
        if (no !== this.yuklemeNo) return;
        if ("hata" in r) return basarisiz(r.hata, r.kesin);
        this.yuklenen = r.icerik;
        this.kirliAyarla(false);
        let goster = r.icerik;
        if (!k.ddl) {
          const t = taslakOku(anahtar);
          if (t && t.metin !== r.icerik) {
            goster = t.metin;
            if (!k.uye) this.kirliAyarla(true);
          }
        }
        this.yeniEditor(goster);
        this.guncelle({ durum: { tur: "yuklendi" } });
        this.o().onOlcum("kaynak_ui", r.sure_ms, `${tamAd} ${r.nereden}`);
        if (r.nereden === "cache") void this.tazelik();
      },
      (e: unknown) => {
        if (no === this.yuklemeNo) basarisiz(hataMetni(e));
      },
    );
  }

  // A waiting tab, or one showing an error, loads again once its connection is open.
  baglantilarDegisti(): void {
    const t = this.g.durum.tur;
    if ((t === "bekliyor" || t === "hata") && this.acikMi()) this.yukle();
  }

  // Coming back to the tab checks the database again.
  aktifDegisti(aktif: boolean): void {
    if (aktif && !this.oncekiAktif && this.g.durum.tur === "yuklendi") void this.tazelik();
    this.oncekiAktif = aktif;
  }

  // A new request for the same tab may ask for another member or line.
  hedefDegisti(): void {
    this.kontrol?.satiraGit(ilkSatir(this.metin, this.k));
  }

  // The members follow the text a moment after typing stops: a long package is not split on every key.
  degisti(t: string): void {
    if (t === this.metin) return;
    this.metin = t;
    if (this.uyeZamani !== null) clearTimeout(this.uyeZamani);
    this.uyeZamani = setTimeout(() => {
      this.uyeZamani = null;
      this.guncelle({ gorunenMetin: this.metin });
    }, TASLAK_GECIKMESI_MS);
    const k = this.k;
    if (k.ddl || k.uye) return;
    const d = t !== this.yuklenen;
    this.kirliAyarla(d);
    const anahtar = this.anahtar;
    taslakPlanla(anahtar, () => (d ? taslakKaydet(anahtar, t) : taslakSil(anahtar)));
  }

  kapat(): void {
    if (this.uyeZamani !== null) clearTimeout(this.uyeZamani);
    this.uyeZamani = null;
  }

  // ---- the toolbar and the members' panel ----
  duzenlemeDegistir(): void {
    this.guncelle({ duzenleme: !this.g.duzenleme });
  }

  panelDegistir(): void {
    this.guncelle({ panel: !this.g.panel });
  }

  aramaYaz(arama: string): void {
    this.guncelle({ arama });
  }

  siraSec(sira: UyeSirasi): void {
    this.guncelle({ sira });
    try {
      yerelDepo()?.setItem(UYE_SIRA_ANAHTARI, sira);
    } catch {
      // not kept; the choice still holds in this tab
    }
  }

  imlecYaz(imlec: number): void {
    this.guncelle({ imlec });
  }

  // ---- compile ----
  async derleSimdi(): Promise<void> {
    const { baglanti: b, onMesaj } = this.o();
    if (!b) return;
    const { owner, tip, obje } = this.k;
    const anahtar = this.anahtar;
    this.guncelle({ cakisma: null, derleniyor: true });
    const gonderilen = this.metin;
    try {
      const s = derlemeSonucu(await this.c.kaynakDerle(b, owner, tip, obje, gonderilen));
      this.guncelle({ derleme: s });
      this.yuklenen = gonderilen;
      taslakIptal(anahtar);
      taslakSil(anahtar);
      this.kirliAyarla(this.metin !== gonderilen);
      onMesaj(derlemeMesaji(owner, obje, s), s.durum === "VALID" ? "bilgi" : "uyari");
    } catch (e) {
      onMesaj(arayuzMetin("kaynak.derleme-hatasi", hataMetni(e)), "hata");
    } finally {
      this.guncelle({ derleniyor: false });
    }
  }

  // The database's text is read first: one changed there since the load asks before it is overwritten.
  async derle(): Promise<void> {
    const { baglanti, onMesaj } = this.o();
    if (!baglanti) {
      onMesaj(arayuzMetin("kaynak.derleme-baglanti"), "uyari");
      return;
    }
    const { owner, tip, obje } = this.k;
    try {
      const t = sonucu(await this.c.kaynakGetirTaze(baglanti, owner, tip, obje)).icerik;
      if (t !== this.yuklenen && t !== this.metin) {
        this.guncelle({ cakisma: t });
        return;
      }
    } catch {
      // without the database's text there is nothing to compare: the compile goes on
    }
    await this.derleSimdi();
  }

  cakismaKapat(): void {
    this.guncelle({ cakisma: null });
  }

  // ---- test blocks and go to definition ----
  testEt(ad: string | null, satir: number | null): void {
    const o = this.o();
    const r = testBloguAdaylari(this.metin, this.k, ad, satir, calistirmaTusu());
    if ("yok" in r) o.onMesaj(r.yok, "uyari");
    else o.onWorksheetAc(r.blok, arayuzMetin("kaynak.test-baslik", r.uye));
  }

  // A member of this package opens in its body; anything else goes to the window's lookup.
  tanimGit(kelime: string, niteleyici: string | null): void {
    const o = this.o();
    const { owner, tip, obje, ddl } = this.k;
    const icinde = !niteleyici || niteleyici.toUpperCase() === obje.toUpperCase();
    if (paketMi(tip) && !ddl && icinde && uyeSatiri(this.metin, kelime) !== null) {
      o.onObjeAc({ owner, tip: "PACKAGE BODY", obje, uye: kelime });
      return;
    }
    o.onTanimGit(kelime, niteleyici);
  }
}
