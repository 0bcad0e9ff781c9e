// Events pushed by the core or sent by other windows, and events this window sends to all of them.
import { useEffect, useRef } from "react";
import { dinle, yay, type DinlemeBitir, type OlayIsleyici } from "../kabuk";

export type OlayBitir = () => void;

const BIRAKMA_DENEMESI = 10;
const BIRAKMA_ARALIGI_MS = 50;

// The shell may refuse a release for a moment (its window is busy); a few tries at short intervals, then silence.
async function guvenliBirak(birak: DinlemeBitir): Promise<void> {
  for (let deneme = 1; deneme <= BIRAKMA_DENEMESI; deneme++) {
    try {
      await birak();
      return;
    } catch {
      if (deneme < BIRAKMA_DENEMESI) await new Promise((c) => setTimeout(c, BIRAKMA_ARALIGI_MS));
    }
  }
}

// Subscribes at once and returns the end function at once; ending before the shell has admitted the
// subscription releases it as soon as it is admitted, and no handler call happens after the end. An event that a
// window sent also brings that window's label (the core's own events bring none).
export function olayDinle<T = unknown>(ad: string, isleyici: OlayIsleyici<T>): OlayBitir {
  let bitti = false;
  let birak: DinlemeBitir | null = null;
  dinle<T>(ad, (...a) => {
    if (!bitti) isleyici(...a);
  }).then(
    (b) => {
      if (bitti) void guvenliBirak(b);
      else birak = b;
    },
    (e: unknown) => {
      console.error(`the subscription to ${ad} was refused:`, e);
    },
  );
  return () => {
    if (bitti) return;
    bitti = true;
    if (birak) void guvenliBirak(birak);
  };
}

// The same for a view's lifetime: subscribed while the view is shown and `etkin` holds, again when `ad` changes;
// the newest handler the view passed is the one called.
export function olayKancasi<T = unknown>(ad: string, isleyici: OlayIsleyici<T>, etkin = true): void {
  const son = useRef(isleyici);
  son.current = isleyici;
  useEffect(() => {
    if (!etkin) return;
    return olayDinle<T>(ad, (...a) => son.current(...a));
  }, [ad, etkin]);
}

// Sends to every window, this one included.
export function olayYay(ad: string, yuk: unknown = null): Promise<void> {
  return yay(ad, yuk ?? null);
}

export function bekleyenDosyaDinle(isleyici: () => void): OlayBitir {
  return olayDinle("bekleyen-dosyalar", () => isleyici());
}

export function gitDegisiklikDinle<T = unknown>(isleyici: (yuk: T) => void): OlayBitir {
  return olayDinle<T>("git-degisiklik", isleyici);
}

export function eklentiOlayDinle<T = unknown>(id: string, isleyici: (yuk: T) => void): OlayBitir {
  return olayDinle<T>(`eklenti://${id}/ilerleme`, isleyici);
}

export function magazaOlayDinle<T = unknown>(id: string, isleyici: (yuk: T) => void): OlayBitir {
  return olayDinle<T>(`magaza://${id}/ilerleme`, isleyici);
}
