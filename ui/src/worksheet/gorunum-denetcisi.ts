// What the worksheet's view decides apart from its runs: the maximise round, the history dialog, the message
// line of its own file, the export-all dialog, the plan and debugger requests and the window's handle (the menu
// and keys act through it). Everything it calls is handed in, so it runs without a page.
import type { DebugIstegi } from "../debug/baslat";
import { arayuzMetin } from "../dil/metin";
import type { EditorKontrolu } from "../editor/KodEditoru";
import type { IzgaraEylemleri } from "../izgara";
import type { AktifWorksheet } from "../kisayol";
import { onerilenAd } from "../aktar/ad";
import type { TumunuAktarIstegi } from "../aktar/tumunu-aktar";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import type { SonucSekmesi, WorksheetDenetcisi } from "./denetci";
import { gecmiseEkle } from "./gecmis";

export type SatirTuru = "hata" | "uyari" | "bilgi";
export type Buyutme = "normal" | "editor" | "sonuc";

export interface GorunumDurumu {
  // Maximise goes round: the editor alone, the result alone, both again.
  buyutme: Buyutme;
  gecmisAcik: boolean;
  // The message line of the worksheet's own file.
  satir: { metin: string; tur: SatirTuru } | null;
  tumunuIstek: TumunuAktarIstegi | null;
}

// The view's properties the decisions read, at the moment of the call.
export interface GorunumOzu {
  wsId: number;
  baglanti: string | null;
  acikBaglantilar: readonly string[];
  baglantilar: readonly { ad: string; tip?: string }[];
  ayriPencere?: boolean;
  tutamac?: AktifWorksheet;
  dosya?: {
    kaydet(satir: (metin: string, tur: SatirTuru) => void): Promise<unknown>;
    ac?(satir: (metin: string, tur: SatirTuru) => void): Promise<unknown>;
  };
  onMesaj(metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum"): void;
}

export interface GorunumOrtami {
  oz(): GorunumOzu;
  ws: Pick<WorksheetDenetcisi, "calistir" | "iptal" | "bitir" | "planSekmesi" | "sekmeSec" | "bindleriSor" | "durum"> & {
    o: { metin(): string; secim(): { bas: number; son: number } | null };
  };
  kontrol(): EditorKontrolu | null;
  // The text as the view last heard it, and its update when the view puts a text in.
  metin: { oku(): string; yaz(metin: string): void };
  izgara(): IzgaraEylemleri | null;
  tuning(): void;
  debugBaslat(istek: DebugIstegi): void;
  // Runs `f` after `ms`; the returned function cancels it.
  zamanla?(f: () => void, ms: number): () => void;
}

// A note on the message line goes after a while; an error stays until the next line.
export const BILGI_SATIRI_MS = 6000;

const varsayilanZamanla = (f: () => void, ms: number) => {
  const z = setTimeout(f, ms);
  return () => clearTimeout(z);
};

export class WsGorunumDenetcisi extends DurumKaynagi<GorunumDurumu> {
  private satirIptal: (() => void) | null = null;

  constructor(private readonly o: GorunumOrtami) {
    super({ buyutme: "normal", gecmisAcik: false, satir: null, tumunuIstek: null });
  }

  birak(): void {
    this.satirIptal?.();
    this.satirIptal = null;
  }

  acikMi(): boolean {
    const z = this.o.oz();
    return z.baglanti !== null && z.acikBaglantilar.includes(z.baglanti);
  }

  prodMu(): boolean {
    const z = this.o.oz();
    return z.baglantilar.find((b) => b.ad === z.baglanti)?.tip === "prod";
  }

  buyutmeDondur = (): void => {
    const b = this.durum.buyutme;
    const yeni = b === "normal" ? "editor" : b === "editor" ? "sonuc" : "normal";
    this.guncelle({ buyutme: yeni });
    this.o.oz().onMesaj(arayuzMetin(yeni === "editor" ? "buyut.durum-editor" : yeni === "sonuc" ? "buyut.durum-sonuc" : "buyut.durum-normal"), "durum");
  };

  // A run started with the editor maximised would hide its own result.
  kosuBasladi(): void {
    if (this.durum.buyutme !== "editor") return;
    this.guncelle({ buyutme: "normal" });
    this.o.oz().onMesaj(arayuzMetin("buyut.kosu-normal"), "durum");
  }

  // Without a connection there is no history to show.
  gecmisAc = (): void => {
    if (this.o.oz().baglanti) this.guncelle({ gecmisAcik: true });
    else this.o.oz().onMesaj(arayuzMetin("ws.gecmis-baglanti"), "uyari");
  };

  gecmisKapat = (): void => this.guncelle({ gecmisAcik: false });

  // A failed statement comes back with the cursor on its error, as the run's error marker puts it.
  gecmistenEkle = (sql: string, hataKonumu: number | null): void => {
    const y = gecmiseEkle(this.o.metin.oku(), sql, hataKonumu);
    this.o.metin.yaz(y.metin);
    const kontrol = this.o.kontrol();
    kontrol?.icerikDegistir(y.metin);
    if (y.isaret === null) kontrol?.araligiSec(y.bas, y.son);
    else kontrol?.araligiSec(y.isaret, y.isaret + 1, true);
  };

  satirYaz = (metin: string, tur: SatirTuru): void => {
    this.satirIptal?.();
    this.satirIptal = null;
    this.guncelle({ satir: { metin, tur } });
    if (tur === "bilgi") {
      this.satirIptal = (this.o.zamanla ?? varsayilanZamanla)(() => {
        this.satirIptal = null;
        this.guncelle({ satir: null });
      }, BILGI_SATIRI_MS);
    }
  };

  dosyaKaydet = (): void => {
    const z = this.o.oz();
    if (z.dosya) void z.dosya.kaydet(this.satirYaz);
    else z.tutamac?.kaydet?.();
  };

  dosyaAc = (): void => void this.o.oz().dosya?.ac?.(this.satirYaz);

  // Export all runs the result's statement again on the worksheet's connection, into an XLSX file.
  tumunuAktarici(t: SonucSekmesi | null): (() => void) | null {
    const z = this.o.oz();
    const b = z.baglanti;
    if (!b || !t?.sql.trim() || !t.sonuc?.kolonlar?.length) return null;
    return () => this.guncelle({ tumunuIstek: { baglanti: b, sql: t.sql, oturum: `${b}::ws${z.wsId}`, onerilenAd: onerilenAd(t.insertTablo, "xlsx") } });
  }

  tumunuKapat = (): void => this.guncelle({ tumunuIstek: null });

  // A plan tab for the statement at the cursor; its pane asks for the plan.
  planGoster = (): void => {
    const z = this.o.oz();
    if (!z.baglanti) {
      z.onMesaj(arayuzMetin("plan.baglanti"), "uyari");
      return;
    }
    if (!this.o.ws.planSekmesi()) z.onMesaj(arayuzMetin("ws.plan-statement-yok"), "uyari");
  };

  // What the debugger's start needs of this worksheet, read when asked.
  debugIstegi = (): DebugIstegi => {
    const z = this.o.oz();
    const d = this.o.ws;
    const sec = d.o.secim();
    return {
      baglanti: z.baglanti,
      acik: this.acikMi(),
      prod: this.prodMu(),
      wsId: z.wsId,
      metin: d.o.metin(),
      secim: sec,
      kosuyor: d.durum.kosuyor,
      ayriPencere: !!z.ayriPencere,
      mesaj: (m, t) => z.onMesaj(m, t === "bilgi" ? "bilgi" : t === "hata" ? "hata" : "uyari"),
      bindSor: (blok) => d.bindleriSor(blok),
    };
  };

  // Selecting a result tab highlights its statement.
  sekmeSec = (t: SonucSekmesi): void => {
    this.o.ws.sekmeSec(t.id);
    if (t.son > t.bas) this.o.kontrol()?.araligiSec(t.bas, t.son, true);
  };

  // The window's worksheet handle: the container's own actions, and the worksheet's.
  tutamac(): AktifWorksheet {
    const d = this.o.ws;
    return {
      ...this.o.oz().tutamac,
      kaydet: this.dosyaKaydet,
      statementKos: () => void d.calistir("statement"),
      scriptKos: () => void d.calistir("script"),
      planGoster: this.planGoster,
      debug: () => this.o.debugBaslat(this.debugIstegi()),
      tuning: () => this.o.tuning(),
      iptal: () => void d.iptal(),
      commit: () => void d.bitir("commit"),
      rollback: () => void d.bitir("rollback"),
      gecmis: this.gecmisAc,
      buyutmeDondur: this.buyutmeDondur,
      aktar: (tur) => {
        const izgara = this.o.izgara();
        if (izgara?.aktar(tur)) return;
        this.o.oz().onMesaj(arayuzMetin(izgara && tur === "tumu" ? "ws.aktar-tumu-yok" : "ws.aktar-sonuc-yok"), "uyari");
      },
    };
  }
}
