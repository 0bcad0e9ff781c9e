// A part of a controller's state for a view that needs only that part: the view draws again when the part
// changes, not on every change of the whole. `esit` decides when two parts are the same (by default: the same
// values under the same keys, or the same value).
import { useRef, useSyncExternalStore } from "react";

export interface Kaynak<T> {
  dinle(f: () => void): () => void;
  anlik(): T;
}

export function sigEsit<S>(a: S, b: S): boolean {
  if (Object.is(a, b)) return true;
  if (!a || !b || typeof a !== "object" || typeof b !== "object" || Array.isArray(a) !== Array.isArray(b)) return false;
  const ka = Object.keys(a) as (keyof S)[];
  const kb = Object.keys(b);
  return ka.length === kb.length && ka.every((k) => Object.prototype.hasOwnProperty.call(b, k) && Object.is(a[k], b[k]));
}

export function useSecim<T, S>(k: Kaynak<T>, sec: (t: T) => S, esit: (a: S, b: S) => boolean = sigEsit): S {
  // The last part handed out: kept while the new one is the same, so the view sees no change.
  const son = useRef<{ t: T; sec: (t: T) => S; s: S } | null>(null);
  const al = (): S => {
    const t = k.anlik();
    const o = son.current;
    if (o && o.t === t && o.sec === sec) return o.s;
    const s = sec(t);
    const sonuc = o && esit(o.s, s) ? o.s : s;
    son.current = { t, sec, s: sonuc };
    return sonuc;
  };
  return useSyncExternalStore(k.dinle, al);
}
