// The data tab's state apart from its view: the rows on the tab's own worksheet session, the more-rows fetch, the
// session let go on another active connection unless it holds a transaction, commit and rollback, and the editing
// (the lock with row ids, the pending edits, the confirmed statement list). The calls come in; the view subscribes,
// draws, and tells it when it is shown, when the connection changes and when a reload is asked.
import { ayarlar } from "../ayarlar/depo";
import { kilitSorgusu, YENI_ONEKI, type DuzenlemeAdimi } from "../aktar/duzenleme";
import type { MesajTuru } from "../bildirim/depo";
import { wsCalistir, wsCommit, wsDevam, wsKapat, wsRollback } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { BOS_DUZEN, duzenPlani, duzenVarMi, hucreDegisimi, planCalistir, satirlarEkle, silmeyeIsaretle, uygulananlariIsle, type Duzen } from "../izgara/duzen";
import type { Satir } from "../izgara/model";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { nitelikli, tekIfade } from "../sihirbaz/uretec";
import { tirnakliAd } from "../sql/tirnak";

export interface VeriSonucu {
  kolonlar: string[];
  tipler: string[];
  satirlar: Satir[];
  sureMs: number | undefined;
  bitti: boolean;
}

export const sonucOku = (x: unknown): VeriSonucu => {
  const y = (typeof x === "object" && x !== null ? x : {}) as Record<string, unknown>;
  return {
    kolonlar: Array.isArray(y.kolonlar) ? (y.kolonlar as string[]) : [],
    tipler: Array.isArray(y.tipler) ? (y.tipler as string[]) : [],
    satirlar: Array.isArray(y.satirlar) ? (y.satirlar as Satir[]) : [],
    sureMs: typeof y.sureMs === "number" ? y.sureMs : undefined,
    bitti: y.bitti !== false,
  };
};

export const DEVAM_ADEDI = 500;

export interface VeriCagrilari {
  wsCalistir(baglanti: string, ws: number, sql: string, baglar: Record<string, unknown>, duzenleme?: boolean): Promise<unknown>;
  wsDevam(baglanti: string, ws: number, adet: number): Promise<unknown>;
  wsCommit(baglanti: string, ws: number): Promise<unknown>;
  wsRollback(baglanti: string, ws: number): Promise<unknown>;
  wsKapat(baglanti: string, ws: number): Promise<unknown>;
}

export const VERI_CAGRILARI: VeriCagrilari = { wsCalistir, wsDevam, wsCommit, wsRollback, wsKapat };

// What the tab's owner gives it, read afresh at every use.
export interface VeriOrtami {
  owner: string;
  ad: string;
  baglanti: string | null;
  wsId: number | null;
  onMesaj(metin: string, tur?: MesajTuru): void;
  // The connection whose session this tab holds, or null once it is closed.
  onOturum(baglanti: string | null): void;
}

export interface Bekleyen {
  plan: DuzenlemeAdimi[];
  uygulanan: number;
  sonraKapat: boolean;
}

export interface VeriDurumu {
  sonuc: VeriSonucu | null;
  sonucBaglanti: string | null;
  hata: string | null;
  yukleniyor: boolean;
  islemAcik: boolean;
  iceAktar: boolean;
  // Editing: on after the lock; the pending edits; the statements awaiting confirmation.
  kilitAcik: boolean;
  duzen: Duzen;
  bekleyen: Bekleyen | null;
}

export class VeriDenetcisi extends DurumKaynagi<VeriDurumu> {
  private yukleniyorMu = false;

  constructor(
    private readonly c: VeriCagrilari,
    private readonly o: () => VeriOrtami,
  ) {
    super({
      sonuc: null,
      sonucBaglanti: null,
      hata: null,
      yukleniyor: false,
      islemAcik: false,
      iceAktar: false,
      kilitAcik: false,
      duzen: BOS_DUZEN,
      bekleyen: null,
    });
  }

  get sql(): string {
    const { owner, ad } = this.o();
    return tekIfade.tabloVerisi(owner, ad);
  }

  async yukle(hedef: string | null = this.o().baglanti): Promise<void> {
    const { wsId } = this.o();
    if (!hedef || wsId === null || this.yukleniyorMu) return;
    this.yukleniyorMu = true;
    this.guncelle({ yukleniyor: true, hata: null });
    try {
      const r = sonucOku(await this.c.wsCalistir(hedef, wsId, this.sql, {}));
      this.guncelle({ sonuc: r, sonucBaglanti: hedef });
      this.o().onOturum(hedef);
    } catch (e) {
      this.guncelle({ hata: hataMetni(e) });
      // The call may have opened the session all the same.
      this.o().onOturum(hedef);
      this.guncelle({ sonucBaglanti: hedef });
    } finally {
      this.yukleniyorMu = false;
      this.guncelle({ yukleniyor: false });
    }
  }

  // The first showing of the tab loads.
  gosterildi(): void {
    if (this.g.sonuc === null && this.g.hata === null) void this.yukle();
  }

  // After an action or an import: reload when a result is shown and no transaction is open.
  yenile(): void {
    if (this.g.sonuc !== null && !this.g.islemAcik) void this.yukle(this.g.sonucBaglanti);
  }

  // Another active connection: the old session goes with its rows, unless it holds a transaction.
  birak(): void {
    const { wsId } = this.o();
    if (this.g.sonucBaglanti !== null && wsId !== null) void this.c.wsKapat(this.g.sonucBaglanti, wsId).catch(() => {});
    this.guncelle({ sonuc: null, hata: null, sonucBaglanti: null });
    this.o().onOturum(null);
  }
  baglantiDegisti(): void {
    const { sonucBaglanti, islemAcik } = this.g;
    if (sonucBaglanti !== null && sonucBaglanti !== this.o().baglanti && !islemAcik) this.birak();
  }

  dahaFazla = async (): Promise<void> => {
    const { sonuc, sonucBaglanti } = this.g;
    const { wsId } = this.o();
    if (!sonuc || sonuc.bitti || !sonucBaglanti || wsId === null) return;
    try {
      const r = sonucOku(await this.c.wsDevam(sonucBaglanti, wsId, DEVAM_ADEDI));
      const s = this.g.sonuc;
      this.guncelle({ sonuc: s ? { ...s, satirlar: [...s.satirlar, ...r.satirlar], bitti: r.bitti } : s });
    } catch (e) {
      this.o().onMesaj(arayuzMetin("desc.veri-hata", hataMetni(e)), "hata");
    }
  };

  async bitir(tur: "commit" | "rollback"): Promise<void> {
    const { sonucBaglanti } = this.g;
    const { wsId, owner, ad } = this.o();
    if (!sonucBaglanti || wsId === null) return;
    try {
      await (tur === "commit" ? this.c.wsCommit(sonucBaglanti, wsId) : this.c.wsRollback(sonucBaglanti, wsId));
    } catch (e) {
      this.o().onMesaj(arayuzMetin(tur === "commit" ? "ws.commit-hatasi" : "ws.rollback-hatasi", hataMetni(e)), "hata");
      return;
    }
    this.guncelle({ islemAcik: false, kilitAcik: false, duzen: BOS_DUZEN });
    this.o().onMesaj(`${owner}.${ad}: ${tur.toUpperCase()}`);
    if (sonucBaglanti !== this.o().baglanti) this.birak();
    else void this.yukle(sonucBaglanti);
  }

  iceAktarSec(v: boolean): void {
    this.guncelle({ iceAktar: v });
  }

  // ---- editing ----
  // The rows again with their row ids, locked until commit or rollback.
  private async kilitSorgula(): Promise<boolean> {
    const { baglanti, wsId, ad } = this.o();
    const b = this.g.sonucBaglanti ?? baglanti;
    const kilitSql = kilitSorgusu(this.sql, tirnakliAd(ad));
    if (!b || wsId === null || !kilitSql) return false;
    try {
      const r = sonucOku(await this.c.wsCalistir(b, wsId, kilitSql, {}, true));
      this.guncelle({ sonuc: r, sonucBaglanti: b });
      this.o().onOturum(b);
      this.guncelle({ islemAcik: true });
      return true;
    } catch (e) {
      this.guncelle({ hata: hataMetni(e) });
      return false;
    }
  }
  kilitle = async (): Promise<void> => {
    if (await this.kilitSorgula()) this.guncelle({ duzen: BOS_DUZEN, kilitAcik: true });
  };
  private planOlustur(d: Duzen): DuzenlemeAdimi[] {
    const a = ayarlar();
    const r = this.g.sonuc;
    const { owner, ad } = this.o();
    return duzenPlani(d, {
      tablo: nitelikli(owner, ad),
      kolonlar: r?.kolonlar ?? [],
      tipler: r?.tipler,
      satirlar: r?.satirlar ?? [],
      ayar: { tarihFormati: a.tarihFormati, zamanDamgasiFormati: a.zamanDamgasiFormati },
    });
  }
  uygula = (sonraKapat: boolean): void => {
    const plan = this.planOlustur(this.g.duzen);
    if (plan.length > 0) this.guncelle({ bekleyen: { plan, uygulanan: 0, sonraKapat } });
    else if (sonraKapat) this.guncelle({ kilitAcik: false });
  };
  kilitKapat = (): void => {
    if (duzenVarMi(this.g.duzen)) this.uygula(true);
    else this.guncelle({ kilitAcik: false });
  };
  // Deleting asks at once: new rows simply go, the others become one DELETE each.
  sil = (idler: string[]): void => {
    this.guncelle({ duzen: silmeyeIsaretle(this.g.duzen, idler.filter((id) => id.startsWith(YENI_ONEKI))) });
    const plan = this.planOlustur({ degisenler: new Map(), silinenler: idler.filter((id) => !id.startsWith(YENI_ONEKI)) });
    if (plan.length > 0) this.guncelle({ bekleyen: { plan, uygulanan: 0, sonraKapat: false } });
  };
  hucreDegistir = (id: string, k: string, m: string): void => {
    this.guncelle({ duzen: hucreDegisimi(this.g.duzen, this.g.sonuc?.satirlar ?? [], id, k, m) });
  };
  satirEkle = (l: Parameters<typeof satirlarEkle>[1]): void => {
    this.guncelle({ duzen: satirlarEkle(this.g.duzen, l).duzen });
  };
  vazgec = (): void => {
    this.guncelle({ duzen: BOS_DUZEN });
  };
  bekleyenKapat = (): void => {
    this.guncelle({ bekleyen: null });
  };
  // What went in leaves the pending edits at once, also when a later statement fails.
  calistir = async (): Promise<string> => {
    const bk = this.g.bekleyen;
    const b = this.g.sonucBaglanti;
    const { wsId } = this.o();
    if (!bk || !b || wsId === null) return "";
    const { uygulanan, hata: h } = await planCalistir(bk.plan, bk.uygulanan, (x) => this.c.wsCalistir(b, wsId, x, {}, true));
    const giren = bk.plan.slice(bk.uygulanan, uygulanan);
    if (giren.length > 0) {
      this.guncelle({ islemAcik: true });
      const u = uygulananlariIsle(this.g.sonuc?.satirlar ?? [], this.g.duzen, giren);
      const s = this.g.sonuc;
      this.guncelle({ sonuc: s ? { ...s, satirlar: u.satirlar } : s, duzen: u.duzen });
      if (u.silinen > 0) this.o().onMesaj(arayuzMetin("ws.silindi", u.silinen));
      if (u.guncellenen + u.eklenen > 0) this.o().onMesaj(arayuzMetin("ws.guncellendi"));
      // Inserted rows come back with their row ids.
      if (u.eklenen > 0) await this.kilitSorgula();
    }
    if (h !== null) {
      this.guncelle({ bekleyen: { ...bk, uygulanan } });
      throw h;
    }
    if (bk.sonraKapat) this.guncelle({ kilitAcik: false });
    return "";
  };
}
