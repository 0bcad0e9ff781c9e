// Reading a request's parameters, and the time bound every wait of the sidecar goes through.

import { hata } from './hatalar.mjs';

export function nesneMi(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

export function metinParam(p, ad, { bosOlabilir = false } = {}) {
  const v = p[ad];
  if (typeof v !== 'string' || (!bosOlabilir && v === '')) throw hata(`missing or invalid parameter "${ad}" (text expected)`);
  return v;
}

export function secimliMetin(p, ad) {
  const v = p[ad];
  if (v === undefined || v === null) return undefined;
  if (typeof v !== 'string') throw hata(`invalid parameter "${ad}" (text expected)`);
  return v;
}

export function tamsayiParam(p, ad, varsayilan) {
  const v = p[ad];
  if (v === undefined || v === null) return varsayilan;
  if (!Number.isInteger(v) || v < 0) throw hata(`invalid parameter "${ad}" (non-negative whole number expected)`);
  return v;
}

export function nesneParam(p, ad) {
  const v = p[ad];
  if (v === undefined || v === null) return {};
  if (!nesneMi(v)) throw hata(`invalid parameter "${ad}" (object expected)`);
  return v;
}

/** A promise that fails with `mesaj` (a text or an error) when `p` takes longer than `ms`; `gec` gets a late result. */
export function sureli(p, ms, mesaj, gec) {
  let zamanlayici;
  const sinir = new Promise((_, reject) => {
    zamanlayici = setTimeout(() => reject(mesaj instanceof Error ? mesaj : hata(mesaj)), ms);
  });
  return Promise.race([p, sinir]).finally(() => clearTimeout(zamanlayici)).catch((e) => {
    if (gec) p.then(gec, () => {});
    throw e;
  });
}
