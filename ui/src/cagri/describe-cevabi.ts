// The reply of `describe_getir`: its shape, how it is read, and a cell of its rows as text. The describe view, the
// data import and the DBA sections read it.
export type Satir = Record<string, unknown>;

export interface DescribeSonucu {
  kolonlar: Satir[];
  kisitlar: Satir[];
  indeksler: Satir[];
  triggerlar: Satir[];
  grantlar: Satir[];
  partitionlar: Satir[];
  istatistik: Satir | null;
  segment: Satir | null;
  partitionOzet: Satir | null;
  // The parts that could not be read, by reply key, with their error text.
  hatalar: Record<string, string>;
}

export const liste = (x: unknown): Satir[] =>
  Array.isArray(x) ? x.filter((s): s is Satir => typeof s === "object" && s !== null && !Array.isArray(s)) : [];
export const tek = (x: unknown): Satir | null => (typeof x === "object" && x !== null && !Array.isArray(x) ? (x as Satir) : null);

export function describeOku(x: unknown): DescribeSonucu {
  const y = tek(x) ?? {};
  const hatalar: Record<string, string> = {};
  for (const [k, v] of Object.entries(tek(y.hatalar) ?? {})) if (typeof v === "string") hatalar[k] = v;
  return {
    kolonlar: liste(y.kolonlar),
    kisitlar: liste(y.kisitlar),
    indeksler: liste(y.indeksler),
    triggerlar: liste(y.triggerlar),
    grantlar: liste(y.grantlar),
    partitionlar: liste(y.partitionlar),
    istatistik: tek(y.istatistik),
    segment: tek(y.segment),
    partitionOzet: tek(y.partitionOzet),
    hatalar,
  };
}

// A cell as text: null and absent are empty.
export function hucre(s: Satir | null | undefined, k: string): string {
  const v = s?.[k];
  if (v === null || v === undefined) return "";
  return typeof v === "object" ? JSON.stringify(v) : String(v);
}
