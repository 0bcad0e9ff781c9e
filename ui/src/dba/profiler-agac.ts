// The profiler's call tree, without a DOM: the rows of a profiled run mapped to numbers, the tree built from their
// callers' ids, the display list in depth-first order, the totals and the time format.

export interface ProfilSatiri {
  id: number;
  ust: number;
  ad: string;
  tip: string;
  sema: string;
  altCagri: number;
  selfUs: number;
  totalUs: number;
}

export interface AgacSatiri {
  s: ProfilSatiri;
  derinlik: number;
  // The subprogram's id and its caller's: a subprogram listed under two callers keeps two keys.
  anahtar: string;
}

const sayi = (v: unknown): number => {
  const n = typeof v === "number" ? v : typeof v === "string" && v.trim() !== "" ? Number(v) : NaN;
  return Number.isFinite(n) ? n : 0;
};
const metin = (v: unknown): string => (typeof v === "string" ? v : v === null || v === undefined ? "" : String(v));

export function satirEsle(r: Record<string, unknown>): ProfilSatiri {
  return {
    id: sayi(r.ID),
    ust: sayi(r.UST),
    ad: metin(r.AD),
    tip: metin(r.TIP),
    sema: metin(r.SEMA),
    altCagri: sayi(r.ALT_CAGRI),
    selfUs: sayi(r.SELF_US),
    totalUs: sayi(r.TOTAL_US),
  };
}

interface Dugum {
  s: ProfilSatiri;
  cocuklar: Dugum[];
}

// One node per id (its last row gives the fields), each row hung under its caller's node, or a root when the caller
// is missing or itself. The walk keeps the ids on its path: a child already on it (mutual recursion) is listed
// once as a leaf, so the walk ends.
export function agacKur(satirlar: readonly ProfilSatiri[]): { liste: AgacSatiri[]; kokler: ProfilSatiri[] } {
  const dugumler = new Map<number, Dugum>();
  for (const s of satirlar) {
    const d = dugumler.get(s.id);
    if (d) d.s = s;
    else dugumler.set(s.id, { s, cocuklar: [] });
  }
  const kokler: Dugum[] = [];
  for (const s of satirlar) {
    const d = dugumler.get(s.id)!;
    const ust = dugumler.get(s.ust);
    if (!ust || ust === d) kokler.push(d);
    else ust.cocuklar.push(d);
  }
  const liste: AgacSatiri[] = [];
  const kullanilan = new Map<string, number>();
  const yol = new Set<number>();
  const yuru = (d: Dugum, derinlik: number, arayan: string) => {
    const taban = `${d.s.id}@${arayan}`;
    const n = kullanilan.get(taban) ?? 0;
    kullanilan.set(taban, n + 1);
    liste.push({ s: d.s, derinlik, anahtar: n ? `${taban}#${n}` : taban });
    if (yol.has(d.s.id)) return;
    yol.add(d.s.id);
    for (const c of d.cocuklar) yuru(c, derinlik + 1, String(d.s.id));
    yol.delete(d.s.id);
  };
  for (const k of kokler) yuru(k, 0, "kok");
  return { liste, kokler: kokler.map((k) => k.s) };
}

export interface Ozet {
  toplamUs: number;
  enSicak: ProfilSatiri | null;
  pay(us: number): number;
}

export function ozetle(satirlar: readonly ProfilSatiri[], kokler: readonly ProfilSatiri[]): Ozet {
  const toplamUs = kokler.reduce((t, k) => t + k.totalUs, 0);
  let enSicak: ProfilSatiri | null = null;
  for (const s of satirlar) if (!enSicak || s.selfUs > enSicak.selfUs) enSicak = s;
  return { toplamUs, enSicak, pay: (us) => (toplamUs === 0 ? 0 : Math.round((us / toplamUs) * 100)) };
}

// Microseconds: below 1,000 as µs, below 1,000,000 as ms with one decimal, else s with two.
export function usYazisi(us: number): string {
  if (us < 1000) return `${Math.round(us)} µs`;
  if (us < 1_000_000) return `${(us / 1000).toFixed(1)} ms`;
  return `${(us / 1_000_000).toFixed(2)} s`;
}
