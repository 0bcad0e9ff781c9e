// How result rows travel to the core: each row as an array of its cells, the column names once per reply.
// `satirKolonlari` comes first in the object and `satirDizileri` after it; the core reads the pair back into the
// `satirlar` of row objects keyed by those names, so the repeated names never cross the pipe.

/** The two members that carry `diziler` (arrays of cells, in the order of `kolonlar`). */
export function satirAlani(kolonlar, diziler) {
  return { satirKolonlari: kolonlar, satirDizileri: diziler };
}

/** Rows given as objects, in the carried form, when they all have the same keys in the same order; else null. */
export function nesnelerdenSatirAlani(satirlar) {
  if (!Array.isArray(satirlar) || satirlar.length === 0) return null;
  const duz = (s) => s !== null && typeof s === 'object' && !Array.isArray(s);
  if (!duz(satirlar[0])) return null;
  const kolonlar = Object.keys(satirlar[0]);
  const diziler = [];
  for (const s of satirlar) {
    if (!duz(s)) return null;
    const anahtarlar = Object.keys(s);
    if (anahtarlar.length !== kolonlar.length || anahtarlar.some((a, i) => a !== kolonlar[i])) return null;
    diziler.push(kolonlar.map((k) => s[k]));
  }
  return satirAlani(kolonlar, diziler);
}

/** The reverse, as the core does it, at every depth of `deger` (for tests that look at rows as objects). */
export function satirlariCoz(deger) {
  if (Array.isArray(deger)) return deger.map(satirlariCoz);
  if (deger === null || typeof deger !== 'object') return deger;
  const r = {};
  for (const [a, v] of Object.entries(deger)) {
    if (a === 'satirKolonlari') continue;
    if (a === 'satirDizileri') {
      const k = deger.satirKolonlari;
      r.satirlar = v.map((d) => Object.fromEntries(k.map((ad, i) => [ad, satirlariCoz(d[i])])));
    } else {
      r[a] = satirlariCoz(v);
    }
  }
  return r;
}
