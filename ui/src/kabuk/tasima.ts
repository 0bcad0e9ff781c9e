// What a back end's page channel offers: one command out, one answer back; events pushed to this window.

export type Argumanlar = Record<string, unknown>;

// What the host put on the page before any of its scripts ran. The page side adds its receivers to it.
export interface KabukIsareti {
  tur: string;
  pencere: string;
  taban?: string; // the browser host: address prefix of its channel
  anahtar?: string; // the GTK back end: the window's key, which every message must carry
  yanit?: (id: number | string, ok: boolean, deger: unknown) => void;
  olay?: (ad: string, yuk: unknown, gonderen?: string) => void;
  kapatma_istegi?: () => boolean;
  duzenle?: (komut: string) => boolean;
}

declare global {
  interface Window {
    __TALBR_KABUK__?: KabukIsareti;
  }
}

export interface Alicilar {
  // `gonderen`: the label of the window that sent the event, stamped by the core; empty for the core's own.
  olay(ad: string, yuk: unknown, gonderen: string): void;
  // The window was asked to close; true when the page takes the close over.
  kapatmaIstegi(): boolean;
  // Edit › Undo or Redo of the native menu ("undo", "redo"); true when the page did it, else the webview's own.
  duzenle?(komut: string): boolean;
}

export interface Tasima {
  readonly tur: string;
  readonly pencere: string;
  // Resolves with the parsed result; rejects with the core's error text as it came.
  gonder(id: number, komut: string, argumanlar: Argumanlar | null): Promise<unknown>;
}

// Answers waiting for their id; shared by the transports.
export class Bekleyenler {
  private bekleyen = new Map<string, { coz: (d: unknown) => void; reddet: (e: unknown) => void }>();

  bekle(id: number | string): Promise<unknown> {
    return new Promise((coz, reddet) => {
      this.bekleyen.set(String(id), { coz, reddet });
    });
  }

  yanit(id: number | string, ok: boolean, deger: unknown): void {
    const b = this.bekleyen.get(String(id));
    if (!b) return;
    this.bekleyen.delete(String(id));
    if (ok) b.coz(deger);
    else b.reddet(deger);
  }

  hepsiniReddet(neden: string): void {
    const hepsi = [...this.bekleyen.values()];
    this.bekleyen.clear();
    for (const b of hepsi) b.reddet(neden);
  }

  get sayi(): number {
    return this.bekleyen.size;
  }
}
