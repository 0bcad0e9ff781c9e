// The Long operations panel's state, kept by the main window's frame while the window lives: the last job list,
// the running set and just-finished marks, the job whose result window is open; the refresh while the panel is
// open, and the row actions.
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { etiketMetni, islerCoz, IsTakibi, YENILEME_MS, type IsKaydi } from "./uzun-isler";

export interface IsCagrilari {
  uzunIsler(): Promise<unknown>;
  uzunIsIptal(id: number): Promise<unknown>;
  uzunIsSil(id: number): Promise<unknown>;
  uzunIsDenetle(id: number): Promise<unknown>;
}

export interface IslerOrtami {
  cagri: IsCagrilari;
  mesaj(metin: string, tur?: "hata" | "uyari" | "bilgi"): void;
  simdi?: () => number;
  zamanla?: (f: () => void, ms: number) => () => void;
}

export interface IslerDurumu {
  liste: IsKaydi[];
  // Bumped when a just-finished mark runs out, so that the remove buttons are drawn again.
  surum: number;
  sonucIsi: IsKaydi | null;
}

const varsayilanZamanla = (f: () => void, ms: number) => {
  const t = setTimeout(f, ms);
  return () => clearTimeout(t);
};

export class IslerDenetcisi extends DurumKaynagi<IslerDurumu> {
  readonly takip = new IsTakibi();
  private izleyen = 0;
  private durdur: (() => void) | null = null;
  private isaretBitir: (() => void) | null = null;

  constructor(private readonly o: IslerOrtami) {
    super({ liste: [], surum: 0, sonucIsi: null });
  }

  private simdi(): number {
    return (this.o.simdi ?? (() => performance.now()))();
  }
  private zamanla(f: () => void, ms: number): () => void {
    return (this.o.zamanla ?? varsayilanZamanla)(f, ms);
  }

  // The refresh runs while the panel is shown: at once, then every 1500 ms; the returned function stops it.
  izle(): () => void {
    this.izleyen++;
    if (this.izleyen === 1) {
      const dongu = () => {
        void this.yenile().finally(() => {
          if (this.izleyen > 0) this.durdur = this.zamanla(dongu, YENILEME_MS);
        });
      };
      dongu();
    }
    return () => {
      this.izleyen = Math.max(0, this.izleyen - 1);
      if (this.izleyen === 0) {
        this.durdur?.();
        this.durdur = null;
      }
    };
  }

  async yenile(): Promise<void> {
    let liste: IsKaydi[];
    try {
      liste = islerCoz(await this.o.cagri.uzunIsler());
    } catch {
      liste = [];
    }
    const simdi = this.simdi();
    this.takip.gor(liste, simdi);
    this.guncelle({ liste });
    this.isaretleriZamanla(simdi);
  }

  // Redraws once the nearest just-finished mark has run out.
  private isaretleriZamanla(simdi: number): void {
    this.isaretBitir?.();
    this.isaretBitir = null;
    let en: number | null = null;
    for (const t of this.takip.bitisler.values()) {
      const kalan = t + 1500 - simdi;
      if (kalan > 0 && (en === null || kalan < en)) en = kalan;
    }
    if (en !== null) this.isaretBitir = this.zamanla(() => this.guncelle({ surum: this.g.surum + 1 }), en);
  }

  silinebilir(id: number): boolean {
    return !this.takip.yeniBitti(id, this.simdi());
  }

  temizlenecekler(): number[] {
    return this.takip.temizlenecekler(this.g.liste, this.simdi());
  }

  iptal(id: number): void {
    this.o.cagri.uzunIsIptal(id).catch(() => {});
  }

  sil(id: number): void {
    this.o.cagri.uzunIsSil(id).then(
      () => void this.yenile(),
      () => {},
    );
  }

  async bitenleriTemizle(): Promise<void> {
    const idler = this.temizlenecekler();
    if (idler.length === 0) return;
    const kume = new Set(idler);
    this.guncelle({ liste: this.g.liste.filter((i) => !kume.has(i.id)) });
    await Promise.all(idler.map((id) => this.o.cagri.uzunIsSil(id).catch(() => {})));
    this.takip.unut(idler);
    await this.yenile();
  }

  async denetle(i: IsKaydi): Promise<void> {
    let cevap: string;
    try {
      const c = await this.o.cagri.uzunIsDenetle(i.id);
      cevap = typeof c === "string" ? c : String(c);
    } catch (e) {
      cevap = hataMetni(e);
    }
    this.o.mesaj(arayuzMetin("solpanel.is-denetim-mesaj", etiketMetni(i.sql), cevap), "bilgi");
    await this.yenile();
  }

  hataGoster(i: IsKaydi): void {
    this.o.mesaj(arayuzMetin("solpanel.is-hata-mesaj", etiketMetni(i.sql), hataMetni(i.hata ?? "")), "hata");
  }

  sonucAc(i: IsKaydi): void {
    this.guncelle({ sonucIsi: i });
  }
  sonucKapat(): void {
    this.guncelle({ sonucIsi: null });
  }
}
