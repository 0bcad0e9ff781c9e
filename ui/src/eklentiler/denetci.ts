// The plug-ins tab's state: the installed list refreshed every 4 s, the selected plugin's model status and its
// download (progress by events, a 3 s status poll that catches a missed end), removal, and the store's catalog,
// download, verdict and install. The view only draws; every failure the view does not show in place is handed to
// `bildir`.
import type { OlayBitir } from "../cagri/olaylar";
import { DurumKaynagi } from "../ortak/durum-kaynagi";

export interface LlmSunucu {
  model_dosyasi: string;
  model_url?: string | null;
  model_url_basliklar?: unknown;
}

export interface KuruluEklenti {
  id: string;
  ad: string;
  surum: string;
  calisiyor: boolean;
  baslatiliyor?: boolean;
  // False where the sandbox cannot run here: the plugin then starts only once the user accepted full rights.
  korumali?: boolean;
  tam_yetki_onayli?: boolean;
  llm_sunucu: LlmSunucu | null;
  model_hazir?: boolean;
  model_indiriliyor?: boolean;
  model_duraklatilmis?: boolean;
  sekme?: { form_alanlari?: string[] } | null;
}

export interface ModelDurumu {
  var: boolean;
  boyut: number | null;
  indiriliyor?: boolean;
  duraklatilmis?: boolean;
}

export interface KatalogGirdisi {
  id: string;
  ad: string;
  surum: string;
  aciklama?: string;
  aciklama_tr?: string;
  boyut_mb?: number | null;
  yayinci?: string;
}

export interface Ilerleme {
  alinan: number;
  toplam: number;
}

export interface Karar {
  dogrulandi: boolean;
  sha256: string;
  imza: string;
}

export interface EklentilerCagrilari {
  listele(): Promise<unknown>;
  modelDurumu(id: string, dosyaAdi: string): Promise<unknown>;
  modelIndir(id: string, url: string, dosyaAdi: string, basliklar: unknown): Promise<unknown>;
  modelDuraklat(id: string, dosyaAdi: string): Promise<unknown>;
  kaldir(id: string): Promise<unknown>;
  tamYetkiOnayla(id: string): Promise<unknown>;
  katalog(): Promise<unknown>;
  magazaIndir(id: string): Promise<unknown>;
  kur(id: string): Promise<unknown>;
  klasordeGoster(id: string): Promise<unknown>;
  eklentiOlay(id: string, f: (y: unknown) => void): OlayBitir;
  magazaOlay(id: string, f: (y: unknown) => void): OlayBitir;
  hataMetni(e: unknown): string;
  bildir(metin: string): void;
  // Already filled in: "eklentiler.indirme-hata" / "eklentiler.magaza-indirme-hata" with the error.
  metin(anahtar: string, ...a: unknown[]): string;
}

export interface EklentilerDurumu {
  gorunum: "kurulu" | "magaza";
  eklentiler: KuruluEklenti[];
  secili: string | null;
  modelDurumu: ModelDurumu | null;
  modelIndirme: { id: string; dosya: string } | null;
  modelIlerleme: Ilerleme | null;
  // The last failed model download's text, shown on that plugin's row.
  modelHata: { id: string; metin: string } | null;
  duraklatiliyor: boolean;
  katalog: KatalogGirdisi[] | null;
  katalogHata: string | null;
  katalogYukleniyor: boolean;
  seciliGirdi: string | null;
  magazaIlerleme: Ilerleme | null;
  indiriliyor: boolean;
  paketDosyasi: string | null;
  karar: Karar | null;
  kurulum: { tamam: true } | { hata: string } | null;
  kurDiyalogu: boolean;
  kaldirilacak: string | null;
  kaldiriliyor: boolean;
}

const sayi = (v: unknown) => (typeof v === "number" && Number.isFinite(v) ? v : 0);
const metinAl = (v: unknown) => (typeof v === "string" ? v : "");
const nesne = (v: unknown): Record<string, unknown> => (v && typeof v === "object" ? (v as Record<string, unknown>) : {});

export function modelDurumuOku(v: unknown): ModelDurumu {
  const o = nesne(v);
  return {
    var: o.var === true,
    boyut: typeof o.boyut === "number" ? o.boyut : null,
    indiriliyor: o.indiriliyor === true,
    duraklatilmis: o.duraklatilmis === true,
  };
}

// Megabytes of this view are 1,048,576 bytes, shown to the nearest whole number.
export const mb = (bayt: number) => Math.round(bayt / 1048576);

export function ilerlemeYuzdesi(i: Ilerleme | null): number | null {
  if (!i || !(i.toplam > 0)) return null;
  return Math.min(100, (i.alinan / i.toplam) * 100);
}

// The description in the UI language: the Turkish one when there is one and the UI is Turkish.
export function aciklamaSec(g: KatalogGirdisi, turkce: boolean): string {
  if (turkce && g.aciklama_tr) return g.aciklama_tr;
  return g.aciklama ?? "";
}

const BASLANGIC: EklentilerDurumu = {
  gorunum: "kurulu",
  eklentiler: [],
  secili: null,
  modelDurumu: null,
  modelIndirme: null,
  modelIlerleme: null,
  modelHata: null,
  duraklatiliyor: false,
  katalog: null,
  katalogHata: null,
  katalogYukleniyor: false,
  seciliGirdi: null,
  magazaIlerleme: null,
  indiriliyor: false,
  paketDosyasi: null,
  karar: null,
  kurulum: null,
  kurDiyalogu: false,
  kaldirilacak: null,
  kaldiriliyor: false,
};

export class EklentilerDenetcisi extends DurumKaynagi<EklentilerDurumu> {
  private listeZamanlayici: ReturnType<typeof setInterval> | undefined;
  private yoklamaZamanlayici: ReturnType<typeof setInterval> | undefined;
  private modelOlayBitir: OlayBitir | null = null;
  private magazaOlayBitir: OlayBitir | null = null;
  private durumNo = 0;
  private kapali = false;

  constructor(private c: EklentilerCagrilari) {
    super(BASLANGIC);
  }

  // A closed page's late answers change nothing.
  private degistir(p: Partial<EklentilerDurumu>) {
    if (this.kapali) return;
    this.guncelle(p);
  }

  ac(): void {
    this.kapali = false;
    void this.listele();
    clearInterval(this.listeZamanlayici);
    this.listeZamanlayici = setInterval(() => void this.listele(), 4000);
  }

  kapat(): void {
    clearInterval(this.listeZamanlayici);
    clearInterval(this.yoklamaZamanlayici);
    this.modelOlayBitir?.();
    this.magazaOlayBitir?.();
    this.modelOlayBitir = this.magazaOlayBitir = null;
    this.kapali = true;
  }

  seciliEklenti(): KuruluEklenti | null {
    return this.g.eklentiler.find((e) => e.id === this.g.secili) ?? null;
  }

  async listele(): Promise<void> {
    try {
      const y = await this.c.listele();
      this.degistir({ eklentiler: Array.isArray(y) ? (y as KuruluEklenti[]) : [] });
    } catch (e) {
      this.c.bildir(this.c.hataMetni(e));
    }
  }

  // The user accepts that the selected plugin runs with full rights (where no sandbox can run it).
  async tamYetkiOnayla(id: string): Promise<void> {
    try {
      await this.c.tamYetkiOnayla(id);
    } catch (e) {
      this.c.bildir(this.c.hataMetni(e));
    }
    await this.listele();
  }

  gorunumSec(g: "kurulu" | "magaza"): void {
    this.degistir({ gorunum: g });
    if (g === "magaza" && !this.g.katalog && !this.g.katalogYukleniyor) void this.katalogYukle();
  }

  private async katalogYukle(): Promise<void> {
    this.degistir({ katalogYukleniyor: true, katalogHata: null });
    try {
      const y = await this.c.katalog();
      const liste = Array.isArray(y) ? y : Array.isArray(nesne(y).eklentiler) ? (nesne(y).eklentiler as unknown[]) : [];
      this.degistir({ katalog: liste as KatalogGirdisi[] });
    } catch (e) {
      this.degistir({ katalogHata: this.c.hataMetni(e) });
    } finally {
      this.degistir({ katalogYukleniyor: false });
    }
  }

  // ---- installed ----

  sec(id: string | null): void {
    if (id === this.g.secili) return;
    const no = ++this.durumNo;
    this.degistir({ secili: id, modelDurumu: null, modelIlerleme: this.g.modelIndirme?.id === id ? this.g.modelIlerleme : null });
    const e = this.seciliEklenti();
    if (!e?.llm_sunucu) return;
    this.c.modelDurumu(e.id, e.llm_sunucu.model_dosyasi).then(
      (y) => no === this.durumNo && this.degistir({ modelDurumu: modelDurumuOku(y) }),
      () => no === this.durumNo && this.degistir({ modelDurumu: { var: false, boyut: null } }),
    );
  }

  private durumYenile(id: string, dosya: string): void {
    const no = ++this.durumNo;
    this.c.modelDurumu(id, dosya).then(
      (y) => no === this.durumNo && this.g.secili === id && this.degistir({ modelDurumu: modelDurumuOku(y) }),
      () => {},
    );
  }

  async modelIndir(): Promise<void> {
    const e = this.seciliEklenti();
    const l = e?.llm_sunucu;
    if (!e || !l || !l.model_url || this.g.modelIndirme) return;
    const dosya = l.model_dosyasi;
    this.indirmeBaslat(e.id, dosya);
    try {
      await this.c.modelIndir(e.id, l.model_url, dosya, l.model_url_basliklar ?? null);
    } catch (err) {
      this.c.bildir(this.c.hataMetni(err));
      if (this.durum.modelIndirme?.id === e.id) this.indirmeBitir();
    }
  }

  private indirmeBaslat(id: string, dosya: string) {
    this.modelOlayBitir?.();
    this.degistir({ modelIndirme: { id, dosya }, modelIlerleme: { alinan: 0, toplam: 0 }, modelHata: null });
    this.modelOlayBitir = this.c.eklentiOlay(id, (y) => this.modelOlayi(id, dosya, y));
    clearInterval(this.yoklamaZamanlayici);
    this.yoklamaZamanlayici = setInterval(() => {
      this.c.modelDurumu(id, dosya).then(
        (y) => {
          const m = modelDurumuOku(y);
          if (m.indiriliyor || this.g.modelIndirme?.id !== id) return;
          this.indirmeBitir();
          if (this.g.secili === id) this.degistir({ modelDurumu: m });
        },
        () => {},
      );
    }, 3000);
  }

  private indirmeBitir() {
    this.modelOlayBitir?.();
    this.modelOlayBitir = null;
    clearInterval(this.yoklamaZamanlayici);
    this.yoklamaZamanlayici = undefined;
    this.degistir({ modelIndirme: null, modelIlerleme: null, duraklatiliyor: false });
  }

  private modelOlayi(id: string, dosya: string, y: unknown) {
    if (this.g.modelIndirme?.id !== id) return;
    const o = nesne(y);
    switch (o.ev) {
      case "indirme-ilerleme":
        this.degistir({ modelIlerleme: { alinan: sayi(o.alinan), toplam: sayi(o.toplam) } });
        break;
      case "indirme-tamam":
      case "indirme-duraklatildi":
        this.indirmeBitir();
        this.durumYenile(id, dosya);
        break;
      case "indirme-hata":
        this.indirmeBitir();
        this.degistir({ modelHata: { id, metin: this.c.metin("eklentiler.indirme-hata", metinAl(o.error)) } });
        this.c.bildir(this.c.metin("eklentiler.indirme-hata", metinAl(o.error)));
        // Nothing is marked ready after a failed download: the status is asked again.
        this.durumYenile(id, dosya);
        break;
    }
  }

  async duraklat(): Promise<void> {
    const m = this.g.modelIndirme;
    if (!m) return;
    // Acknowledged at once, and it stays so: the download stops only when its next chunk arrives, and its end
    // clears the mark.
    this.degistir({ duraklatiliyor: true });
    try {
      await this.c.modelDuraklat(m.id, m.dosya);
    } catch (e) {
      this.c.bildir(this.c.hataMetni(e));
      this.degistir({ duraklatiliyor: false });
    }
  }

  kaldirSor(id: string | null): void {
    if (this.g.kaldiriliyor) return;
    this.degistir({ kaldirilacak: id });
  }

  async kaldir(): Promise<void> {
    const id = this.g.kaldirilacak;
    if (!id || this.g.kaldiriliyor) return;
    this.degistir({ kaldiriliyor: true });
    try {
      await this.c.kaldir(id);
      this.degistir({ kaldirilacak: null, kaldiriliyor: false });
      if (this.g.secili === id) this.sec(null);
      await this.listele();
    } catch (e) {
      this.c.bildir(this.c.hataMetni(e));
    } finally {
      this.degistir({ kaldiriliyor: false });
    }
  }

  // ---- store ----

  girdiSec(id: string | null): void {
    if (id === this.g.seciliGirdi) return;
    this.magazaOlayBitir?.();
    this.magazaOlayBitir = null;
    this.degistir({ seciliGirdi: id, magazaIlerleme: null, paketDosyasi: null, indiriliyor: false, kurulum: null, karar: null, kurDiyalogu: false });
    if (id) this.magazaOlayBitir = this.c.magazaOlay(id, (y) => this.magazaOlayi(id, y));
  }

  private magazaOlayi(id: string, y: unknown) {
    if (this.g.seciliGirdi !== id) return;
    const o = nesne(y);
    switch (o.ev) {
      case "indirme-ilerleme":
        this.degistir({ magazaIlerleme: { alinan: sayi(o.alinan), toplam: sayi(o.toplam) } });
        break;
      case "indirme-dogrulandi":
      case "indirme-dogrulanamadi":
        this.degistir({
          indiriliyor: false,
          magazaIlerleme: null,
          paketDosyasi: metinAl(o.dosya),
          karar: { dogrulandi: o.ev === "indirme-dogrulandi", sha256: metinAl(o.sha256), imza: metinAl(o.imza) },
        });
        break;
      case "indirme-hata":
        this.degistir({ indiriliyor: false });
        this.c.bildir(this.c.metin("eklentiler.magaza-indirme-hata", metinAl(o.error)));
        break;
    }
  }

  async magazaIndir(): Promise<void> {
    const id = this.g.seciliGirdi;
    if (!id || this.g.indiriliyor) return;
    this.degistir({ indiriliyor: true, paketDosyasi: null, kurulum: null, karar: null, magazaIlerleme: { alinan: 0, toplam: 0 } });
    try {
      await this.c.magazaIndir(id);
    } catch (e) {
      this.c.bildir(this.c.hataMetni(e));
      if (this.g.seciliGirdi === id) this.degistir({ indiriliyor: false });
    }
  }

  kurDiyaloguAc(acik: boolean): void {
    this.degistir({ kurDiyalogu: acik && this.g.karar?.dogrulandi === true });
  }

  async kur(): Promise<void> {
    const id = this.g.seciliGirdi;
    if (!id || this.g.karar?.dogrulandi !== true) return;
    this.degistir({ kurDiyalogu: false });
    try {
      await this.c.kur(id);
      if (this.g.seciliGirdi === id) this.degistir({ kurulum: { tamam: true } });
    } catch (e) {
      if (this.g.seciliGirdi === id) this.degistir({ kurulum: { hata: this.c.hataMetni(e) } });
    }
  }

  async klasordeGoster(): Promise<void> {
    const id = this.g.seciliGirdi;
    if (!id) return;
    try {
      await this.c.klasordeGoster(id);
    } catch (e) {
      this.c.bildir(this.c.hataMetni(e));
    }
  }
}
