// The DBA page's state and its one refresh routine: a refresh loads the current section for the connection shown
// when it started and is applied only while that connection is still shown; requests that come while one runs
// collapse into a single follow-up. Auto-refresh, the return to the tab, the selected session and the kill live
// here too; the view only draws.
import { bayatMi, KENDI_YUKLER } from "./bolumler";
import type { Satir } from "../cagri/yanit-satirlari";
import { oturumAnahtari } from "./gorunum";
import { DurumKaynagi } from "../ortak/durum-kaynagi";

export interface DbaCagrilari {
  ozet(b: string): Promise<unknown>;
  oturumlar(b: string, yalnizAktif: boolean): Promise<unknown>;
  kilitler(b: string): Promise<unknown>;
  alert(b: string, arama: string, satir: number): Promise<unknown>;
  detay(b: string, sid: number): Promise<unknown>;
  kill(b: string, sid: number, serial: number, hemen: boolean): Promise<unknown>;
  tablespace(b: string): Promise<unknown>;
  joblar(b: string): Promise<unknown>;
  cop(b: string): Promise<unknown>;
  redoundo(b: string): Promise<unknown>;
  kullanicilar(b: string): Promise<unknown>;
  rman(b: string): Promise<unknown>;
  resourceManager(b: string): Promise<unknown>;
  audit(b: string, arama: string, satir: number): Promise<unknown>;
  olcum(etiket: string, ms: number, detay: string): void;
  hataMetni(e: unknown): string;
  simdi(): number;
}

export interface DbaDurumu {
  baglanti: string | null;
  bolum: string;
  veriler: Readonly<Record<string, unknown>>;
  hata: string | null;
  sonYenileme: number | null;
  yukleniyor: boolean;
  oto: number;
  yalnizAktif: boolean;
  alertArama: string;
  alertSatir: number;
  auditArama: string;
  auditSatir: number;
  secili: Satir | null;
  detay: unknown;
  // Bumped by every refresh of a section that loads itself.
  kendiSayac: number;
}

export const OTO_SECENEKLERI = [0, 5, 15, 60] as const;

const ilkDurum = (): DbaDurumu => ({
  baglanti: null,
  bolum: "ozet",
  veriler: {},
  hata: null,
  sonYenileme: null,
  yukleniyor: false,
  oto: 0,
  yalnizAktif: true,
  alertArama: "",
  alertSatir: 200,
  auditArama: "",
  auditSatir: 200,
  secili: null,
  detay: null,
  kendiSayac: 0,
});

export class DbaDenetcisi extends DurumKaynagi<DbaDurumu> {
  private calisiyor = false;
  private yeniden = false;
  private zamanlayici: ReturnType<typeof setInterval> | undefined;
  private detayNo = 0;
  private sonIstek: number | null = null;

  constructor(private c: DbaCagrilari) {
    super(ilkDurum());
  }

  baglantiAyarla(b: string | null): void {
    if (b === this.g.baglanti) return;
    this.detayNo++;
    this.guncelle({ baglanti: b, veriler: {}, hata: null, sonYenileme: null, secili: null, detay: null });
    void this.yenile();
  }

  bolumSec(id: string): void {
    if (id === this.g.bolum) {
      void this.yenile();
      return;
    }
    this.guncelle({ bolum: id, sonYenileme: null, hata: null });
    void this.yenile();
  }

  // A section asked for from elsewhere (menu, left panel): a new counter brings it forward or refreshes it.
  istek(g: string, n: number): void {
    if (n === this.sonIstek) return;
    this.sonIstek = n;
    this.bolumSec(g);
  }

  gorunurOldu(): void {
    if (bayatMi(this.g.bolum, this.g.sonYenileme, this.c.simdi())) void this.yenile();
  }

  otoAyarla(sn: number): void {
    clearInterval(this.zamanlayici);
    this.zamanlayici = undefined;
    this.guncelle({ oto: sn });
    if (sn > 0) this.zamanlayici = setInterval(() => void this.yenile(), sn * 1000);
  }

  yalnizAktifAyarla(v: boolean): void {
    if (v === this.g.yalnizAktif) return;
    this.guncelle({ yalnizAktif: v });
    void this.yenile();
  }

  alertAyarla(arama: string, satir: number): void {
    if (arama === this.g.alertArama && satir === this.g.alertSatir) return;
    this.guncelle({ alertArama: arama, alertSatir: satir });
    void this.yenile();
  }

  // The audit trail's applied search and row limit; a change loads the section again.
  auditAyarla(arama: string, satir: number): void {
    if (arama === this.g.auditArama && satir === this.g.auditSatir) return;
    this.guncelle({ auditArama: arama, auditSatir: satir });
    void this.yenile();
  }

  // The alert log opened with a search (a job's error code or name): typed and applied at once.
  alertAc(arama: string): void {
    this.guncelle({ alertArama: arama });
    this.bolumSec("alert");
  }

  // The page goes: its auto-refresh stops (listeners leave through their own unsubscribe).
  kapat(): void {
    clearInterval(this.zamanlayici);
    this.zamanlayici = undefined;
  }

  async yenile(): Promise<void> {
    const b = this.g.baglanti;
    if (!b) return;
    if (this.calisiyor) {
      this.yeniden = true;
      return;
    }
    const bolum = this.g.bolum;
    if (KENDI_YUKLER.has(bolum)) {
      this.guncelle({ hata: null, kendiSayac: this.g.kendiSayac + 1 });
      return;
    }
    this.calisiyor = true;
    const bas = this.c.simdi();
    this.guncelle({ yukleniyor: true });
    try {
      const y = await this.yukle(bolum, b);
      if (this.g.baglanti === b && this.g.bolum === bolum) {
        this.c.olcum(`dba_${bolum}_ui`, this.c.simdi() - bas, "");
        this.guncelle({ veriler: { ...this.g.veriler, [bolum]: y }, sonYenileme: this.c.simdi(), hata: null });
        if (bolum === "oturumlar") this.seciliDenetle();
      }
    } catch (e) {
      if (this.g.baglanti === b && this.g.bolum === bolum) {
        const veriler = { ...this.g.veriler };
        delete veriler[bolum];
        this.guncelle({ veriler, hata: this.c.hataMetni(e) });
      }
    } finally {
      this.calisiyor = false;
      this.guncelle({ yukleniyor: false });
      if (this.yeniden) {
        this.yeniden = false;
        void this.yenile();
      }
    }
  }

  private yukle(bolum: string, b: string): Promise<unknown> {
    switch (bolum) {
      case "ozet":
        return this.c.ozet(b);
      case "oturumlar":
        return this.c.oturumlar(b, this.g.yalnizAktif);
      case "kilitler":
        return this.c.kilitler(b);
      case "alert":
        return this.c.alert(b, this.g.alertArama, this.g.alertSatir);
      case "tablespace":
        return this.c.tablespace(b);
      case "joblar":
        return this.c.joblar(b);
      case "cop":
        return this.c.cop(b);
      case "redoundo":
        return this.c.redoundo(b);
      case "kullanicilar":
        return this.c.kullanicilar(b);
      case "rman":
        return this.c.rman(b);
      case "resourceManager":
        return this.c.resourceManager(b);
      case "audit":
        return this.c.audit(b, this.g.auditArama, this.g.auditSatir);
      default:
        return Promise.resolve(null);
    }
  }

  // ---- the selected session ----

  oturumSec(s: Satir | null): void {
    const no = ++this.detayNo;
    this.guncelle({ secili: s, detay: null });
    const b = this.g.baglanti;
    const sid = s ? Number(s.SID) : NaN;
    if (!s || !b || !Number.isSafeInteger(sid)) return;
    this.c.detay(b, sid).then(
      (y) => no === this.detayNo && this.guncelle({ detay: y }),
      () => no === this.detayNo && this.guncelle({ detay: null }),
    );
  }

  // The selection goes when its session is no longer among the rows shown (`gorunenler`, or the loaded list).
  seciliDenetle(gorunenler?: readonly Satir[]): void {
    const s = this.g.secili;
    if (!s) return;
    const liste = gorunenler ?? (Array.isArray(this.g.veriler.oturumlar) ? (this.g.veriler.oturumlar as Satir[]) : []);
    if (!liste.some((r) => oturumAnahtari(r) === oturumAnahtari(s))) {
      this.detayNo++;
      this.guncelle({ secili: null, detay: null });
    }
  }

  async kill(sid: number, serial: number, hemen: boolean): Promise<{ tamam: boolean; metin: string }> {
    const b = this.g.baglanti;
    if (!b) return { tamam: false, metin: "" };
    try {
      const y = await this.c.kill(b, sid, serial, hemen);
      this.detayNo++;
      this.guncelle({ secili: null, detay: null });
      void this.yenile();
      return { tamam: true, metin: typeof y === "string" ? y : String(y ?? "") };
    } catch (e) {
      return { tamam: false, metin: this.c.hataMetni(e) };
    }
  }
}
