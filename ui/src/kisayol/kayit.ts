// The window's shortcut registry (combination → handler), the overlay rule, and the guard that runs an action
// once when a key press reaches both the native menu (as its accelerator) and the page.
import { ZOOM_KOMBOLARI } from "./harita";

export type KisayolIsleyici = () => void;

export interface KisayolKaydi {
  // True when the combination was free; a binding already there is replaced, with a console warning.
  kaydet(kombo: string, isleyici: KisayolIsleyici): boolean;
  sil(kombo: string): void;
  // Removes the binding only while it is still this handler's.
  birak(kombo: string, isleyici: KisayolIsleyici): void;
  // Binds over whatever is bound; the returned undo puts the earlier handler back (or removes the binding), but
  // only while the combination still holds this handler.
  gecici(kombo: string, isleyici: KisayolIsleyici): () => void;
  // True when a handler ran: while an overlay is open only the zoom combinations run. Given the key press, a press
  // already acted on runs nothing again, however many listeners hand it in.
  calistir(kombo: string, olay?: Event): boolean;
  bagliMi(kombo: string): boolean;
  // True when a handler already ran for this key press.
  islendiMi(olay: Event): boolean;
}

// Rendered: in the document and neither it nor an ancestor hidden.
export function gorunur(e: Element): boolean {
  if (!e.isConnected) return false;
  if (typeof e.checkVisibility === "function") return e.checkVisibility();
  for (let d: Element | null = e; d; d = d.parentElement) {
    if ((d instanceof HTMLElement && d.hidden) || d.ownerDocument.defaultView?.getComputedStyle(d).display === "none")
      return false;
  }
  return true;
}

// The backdrop of the palette, the dialogs and the wizards, while one of them is rendered.
export function katmanAcikMi(belge: Document | undefined = typeof document === "undefined" ? undefined : document): boolean {
  if (!belge) return false;
  return [...belge.querySelectorAll<HTMLElement>(".palet-fon")].some(gorunur);
}

export function kisayolKaydiOlustur(katman: () => boolean = () => katmanAcikMi()): KisayolKaydi {
  const baglar = new Map<string, KisayolIsleyici>();
  const islenen = new WeakSet<Event>();
  return {
    kaydet(kombo, isleyici) {
      const bos = !baglar.has(kombo);
      if (!bos) console.warn(`[kisayol] çakışma: ${kombo} yeniden tanımlandı`);
      baglar.set(kombo, isleyici);
      return bos;
    },
    sil(kombo) {
      baglar.delete(kombo);
    },
    birak(kombo, isleyici) {
      if (baglar.get(kombo) === isleyici) baglar.delete(kombo);
    },
    gecici(kombo, isleyici) {
      const onceki = baglar.get(kombo);
      baglar.set(kombo, isleyici);
      return () => {
        if (baglar.get(kombo) !== isleyici) return;
        if (onceki) baglar.set(kombo, onceki);
        else baglar.delete(kombo);
      };
    },
    calistir(kombo, olay) {
      if (olay && islenen.has(olay)) return true;
      const isleyici = baglar.get(kombo);
      if (!isleyici) return false;
      if (katman() && !ZOOM_KOMBOLARI.includes(kombo)) return false;
      if (olay) islenen.add(olay);
      isleyici();
      return true;
    },
    bagliMi: (kombo) => baglar.has(kombo),
    islendiMi: (olay) => islenen.has(olay),
  };
}

export type EylemKaynagi = "menu" | "klavye";

export const TEKRAR_ARALIGI_MS = 300;

// Runs the handler unless the same action came from the other source less than 300 ms ago; the same source twice
// in a row runs twice.
export function eylemKoruyucuOlustur(saat: () => number = () => performance.now()) {
  const son = new Map<string, { kaynak: EylemKaynagi; zaman: number }>();
  return function eylemCalistir(kaynak: EylemKaynagi, eylem: string, isleyici: () => void): boolean {
    const simdi = saat();
    const onceki = son.get(eylem);
    son.set(eylem, { kaynak, zaman: simdi });
    if (onceki && onceki.kaynak !== kaynak && simdi - onceki.zaman < TEKRAR_ARALIGI_MS) return false;
    isleyici();
    return true;
  };
}

// The page's own registry and guard: one per window.
export const kisayolKaydi: KisayolKaydi = kisayolKaydiOlustur();
export const kisayolKaydet = (kombo: string, isleyici: KisayolIsleyici): boolean => kisayolKaydi.kaydet(kombo, isleyici);
export const kisayolSil = (kombo: string): void => kisayolKaydi.sil(kombo);
export const kisayolGecici = (kombo: string, isleyici: KisayolIsleyici): (() => void) => kisayolKaydi.gecici(kombo, isleyici);
export const kisayolCalistir = (kombo: string, olay?: Event): boolean => kisayolKaydi.calistir(kombo, olay);
export const kisayolIslendiMi = (olay: Event): boolean => kisayolKaydi.islendiMi(olay);
export const eylemCalistir = eylemKoruyucuOlustur();
