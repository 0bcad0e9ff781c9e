// The main window's first view, kept for the next start: the page's body script (index.html) puts it back before
// the first paint, so the window opens with its frame drawn while the application's script loads, and this start's
// first render replaces it. What is kept is the view as the first render drew it (the frame, the tab titles, "loading"
// lines), never a later one: the data a view shows arrives after it. A first start, with nothing kept, opens on the
// view the build drew the same way (vite.config.ts, scripts/ilk-gorunum.mjs).

import { FONT_DEGISKENLERI } from "../tema/fontlar";

declare global {
  interface Window {
    // Set by the body script: the key this page's view is kept under (null where none is kept: another window, the
    // browser host, a page without the script), whether the kept view is on the screen, the stored text as read,
    // and `birak`, which hands the root over to the application (the picture's fall-backs end).
    // `fontlar`: the font variables it set on the document element from the kept record; `varsayilan`: the picture
    // is the one the build drew for a first start, not a kept one.
    __talbrIlkGorunum?: {
      anahtar: string | null;
      gosterildi: boolean;
      varsayilan?: boolean;
      ham?: string | null;
      fontlar?: string[];
      birak(): void;
    };
  }
}

export const ILK_GORUNUM_DEPOSU = "ilk-gorunum";
// A larger first view is not kept (the store is small and shared): the next start opens on its background.
export const ILK_GORUNUM_SINIRI = 512 * 1024;

const ilkGorunum = () => (typeof window === "undefined" ? undefined : window.__talbrIlkGorunum);

// Hands the root over to the application, before it narrows the theme's font lists itself (it reads them from the
// style sheet) and draws its first view, in the same task, so no frame shows the root empty: the kept view, its
// inert mark and fall-backs, and the font lists it was drawn with go.
export function ilkGorunumuBirak(kok: HTMLElement): void {
  const ilk = ilkGorunum();
  if (!ilk) return;
  for (const d of ilk.fontlar ?? []) kok.ownerDocument.documentElement.style.removeProperty(d);
  ilk.fontlar = [];
  if (!ilk.gosterildi) return;
  ilk.birak();
  kok.replaceChildren();
}

// Keeps the root's view as it is now (right after the first render), written once the first frame is out.
export function ilkGorunumuSakla(kok: HTMLElement, sonra: (yaz: () => void) => void = ilkKareSonrasi): void {
  const ilk = ilkGorunum();
  const anahtar = ilk?.anahtar;
  if (!ilk || !anahtar) return;
  const kopya = kok.cloneNode(true) as HTMLElement;
  const stil = kok.ownerDocument.documentElement.style;
  const fontlar = Object.fromEntries(
    FONT_DEGISKENLERI.map((d) => [d, stil.getPropertyValue(d)] as const).filter(([, v]) => v !== ""),
  );
  sonra(() => {
    try {
      const html = kopya.innerHTML;
      if (html.length > ILK_GORUNUM_SINIRI) {
        localStorage.removeItem(ILK_GORUNUM_DEPOSU);
        return;
      }
      const metin = JSON.stringify({ anahtar, html, fontlar });
      const onceki = ilk.ham;
      // The stored text was kept only for this comparison.
      ilk.ham = null;
      if (metin !== onceki) localStorage.setItem(ILK_GORUNUM_DEPOSU, metin);
    } catch {
      // Storage refused or full: the next start opens on its background, as without a kept view.
    }
  });
}

function ilkKareSonrasi(yaz: () => void): void {
  requestAnimationFrame(() => setTimeout(yaz, 0));
}
