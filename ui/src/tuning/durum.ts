// A worksheet's tuning state: the advisor's capability on its connection, whether the statement at the cursor is a
// query, the pending run and its result. The worksheet view owns one and draws the button and the panel from it.
import { ayarlar } from "../ayarlar/depo";
import { bildirimGoster, type BildirimIstegi } from "../bildirim";
import { ekPencereAc } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { sorguMu, tuningIfadesi, yorumSonrasi, type TuningSonucu, type TuningYetenek } from "./kurallar";

export interface TuningCagrilari {
  tuningYetenek(baglanti: string): Promise<unknown>;
  tuningKos(baglanti: string, sql: string): Promise<unknown>;
  // Where the licensed-layer setting opens and the card naming it shows; the app's own unless given.
  ayarAc?(): Promise<unknown>;
  bildir?(istek: BildirimIstegi): void;
}

export interface TuningBaglami {
  baglanti: string | null;
  // The selection, else the statement at the cursor.
  ifade(): string;
  kosuyor: boolean;
  mesaj(metin: string, tur: "hata" | "uyari" | "bilgi"): void;
}

export interface TuningDurumu {
  yetenek: TuningYetenek | null;
  sorgu: boolean;
  kosuyor: boolean;
  sonuc: TuningSonucu | null;
  ham: boolean;
}

// Query detection runs this long after a change of a long text, and on the next turn below it.
export const UZUN_METIN = 200_000;
export const GECIKME_MS = 150;

export class TuningDenetcisi extends DurumKaynagi<TuningDurumu> {
  private yetenekNo = 0;
  private zaman: ReturnType<typeof setTimeout> | undefined;

  constructor(
    private readonly b: () => TuningBaglami,
    private readonly cagri: TuningCagrilari,
  ) {
    super({ yetenek: null, sorgu: false, kosuyor: false, sonuc: null, ham: false });
  }

  // The advisor is usable: a capability is held and it misses nothing.
  get kullanilir(): boolean {
    return this.g.yetenek !== null && this.g.yetenek.eksikler.length === 0;
  }

  async yetenekYukle(baglanti: string | null): Promise<void> {
    const no = ++this.yetenekNo;
    this.guncelle({ yetenek: null });
    if (!baglanti) return;
    try {
      const y = (await this.cagri.tuningYetenek(baglanti)) as TuningYetenek;
      if (no === this.yetenekNo) this.guncelle({ yetenek: y && Array.isArray(y.eksikler) ? y : null });
    } catch {
      // no capability: the button stays off, the menu path reports the core's error when it runs
    }
  }

  // The editor's text changed: the query flag follows, later for a long text.
  metinDegisti(uzunluk: number): void {
    clearTimeout(this.zaman);
    this.zaman = setTimeout(() => this.sorguDenetle(), uzunluk > UZUN_METIN ? GECIKME_MS : 0);
  }

  sorguDenetle(): void {
    const s = sorguMu(this.b().ifade());
    if (s !== this.g.sorgu) this.guncelle({ sorgu: s });
  }

  birak(): void {
    clearTimeout(this.zaman);
  }

  // The button's tooltip and accessible label.
  ipucu(): string {
    const y = this.g.yetenek;
    if (y && y.eksikler.length > 0) return arayuzMetin("tuning.yetenek-yok", y.eksikler.join(", "));
    return arayuzMetin(this.g.sorgu ? "ws.tuning" : "tuning.yalniz-select");
  }

  dugmeEtkin(): boolean {
    const b = this.b();
    return !!b.baglanti && !b.kosuyor && !this.g.kosuyor && this.kullanilir && this.g.sorgu;
  }

  // The menu's or the automatic action.
  eylem(): void {
    const b = this.b();
    if (!b.baglanti) {
      b.mesaj(arayuzMetin("ws.baglanti-yok-metin", arayuzMetin("ws.eylem-sorgu")), "uyari");
      return;
    }
    const y = this.g.yetenek;
    if (y && y.eksikler.length > 0) {
      const metin = arayuzMetin("tuning.yetenek-yok", y.eksikler.join(", "));
      b.mesaj(metin, "uyari");
      // The advisor waits on the licensed layer: the card carries the way to that setting.
      if (!ayarlar().izlemeLisansliKatman) {
        const ayarAc = this.cagri.ayarAc ?? (() => ekPencereAc("ayarlar", { kategori: "izleme" }));
        (this.cagri.bildir ?? bildirimGoster)({
          seviye: "uyari",
          metin,
          eylem: {
            etiket: arayuzMetin("dba.awr-lisans-ac"),
            yap: () => void ayarAc().catch((e: unknown) => b.mesaj(hataMetni(e), "hata")),
          },
        });
      }
      return;
    }
    if (!sorguMu(b.ifade())) {
      b.mesaj(arayuzMetin("tuning.yalniz-select"), "uyari");
      return;
    }
    if (!b.kosuyor && !this.g.kosuyor) void this.kos();
  }

  async kos(): Promise<void> {
    const b = this.b();
    const sql = tuningIfadesi(b.ifade());
    if (!b.baglanti || !sorguMu(sql)) return;
    this.guncelle({ kosuyor: true, ham: false, sonuc: null });
    try {
      const r = (await this.cagri.tuningKos(b.baglanti, sql)) as TuningSonucu;
      this.guncelle({ sonuc: r && Array.isArray(r.oneriler) ? r : { rapor: "", bulgular: null, eylemler: null, oneriler: [], korunanGorev: null, sureMs: 0 } });
    } catch (e) {
      b.mesaj(hataMetni(e), "hata");
    } finally {
      this.guncelle({ kosuyor: false });
    }
  }

  // The automatic action of a worksheet opened for tuning, once it has its connection: 300 ms later the cursor goes
  // below the leading comment lines and the action runs. Answers the cancel.
  otomatik(metin: () => string, imlecKoy: (ofset: number) => void): () => void {
    const z = setTimeout(() => {
      imlecKoy(yorumSonrasi(metin()));
      this.eylem();
    }, 300);
    return () => clearTimeout(z);
  }

  hamDegistir(): void {
    this.guncelle({ ham: !this.g.ham });
  }

  // The panel closes; a pending run's answer opens it again.
  kapat(): void {
    this.guncelle({ sonuc: null, kosuyor: false });
  }
}
