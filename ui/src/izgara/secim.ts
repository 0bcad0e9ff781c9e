// The grid's cell selection: an anchor and an end cell over the shown rows and columns, and where each key moves
// them.
import type { Dikdortgen } from "./model";

export interface Hucre {
  r: number;
  c: number;
}
export interface Secim {
  bas: Hucre;
  son: Hucre;
}

export const tekHucre = (r: number, c: number): Secim => ({ bas: { r, c }, son: { r, c } });

export function dikdortgen(s: Secim): Dikdortgen {
  return {
    r1: Math.min(s.bas.r, s.son.r),
    r2: Math.max(s.bas.r, s.son.r),
    c1: Math.min(s.bas.c, s.son.c),
    c2: Math.max(s.bas.c, s.son.c),
  };
}

export interface TusBoyutu {
  satirSayisi: number;
  kolonSayisi: number;
  // Rows per screen.
  sayfa: number;
}

export interface TusGirdisi {
  key: string;
  shiftKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
}

const sinirla = (x: number, ust: number) => Math.max(0, Math.min(ust, x));

// The selection after a key, or null when the key does not move it.
export function tusaGore(s: Secim | null, t: TusGirdisi, b: TusBoyutu): Secim | null {
  if (b.satirSayisi === 0 || b.kolonSayisi === 0) return null;
  const ctrl = t.ctrlKey || t.metaKey;
  if (ctrl && t.key.toLowerCase() === "a") return { bas: { r: 0, c: 0 }, son: { r: b.satirSayisi - 1, c: b.kolonSayisi - 1 } };
  const simdi = s?.son ?? { r: 0, c: 0 };
  const R = b.satirSayisi - 1;
  const C = b.kolonSayisi - 1;
  let { r, c } = simdi;
  switch (t.key) {
    case "ArrowUp":
      r = ctrl ? 0 : r - 1;
      break;
    case "ArrowDown":
      r = ctrl ? R : r + 1;
      break;
    case "ArrowLeft":
      c = ctrl ? 0 : c - 1;
      break;
    case "ArrowRight":
      c = ctrl ? C : c + 1;
      break;
    case "PageUp":
      r -= Math.max(1, b.sayfa - 1);
      break;
    case "PageDown":
      r += Math.max(1, b.sayfa - 1);
      break;
    case "Home":
      c = 0;
      if (ctrl) r = 0;
      break;
    case "End":
      c = C;
      if (ctrl) r = R;
      break;
    case "Tab": {
      // Cell by cell, wrapping to the next or previous row; never extends.
      const i = sinirla(r * (C + 1) + c + (t.shiftKey ? -1 : 1), (R + 1) * (C + 1) - 1);
      return tekHucre(Math.floor(i / (C + 1)), i % (C + 1));
    }
    default:
      return null;
  }
  const son = { r: sinirla(r, R), c: sinirla(c, C) };
  return t.shiftKey && s ? { bas: s.bas, son } : { bas: son, son };
}
