// The rows of a reply as the core passes them on: a row, a list of rows, a cell as text. Every view that reads
// rows (the DBA sections, the describe view, the data import) reads them through these, so a malformed reply gives
// empty rows instead of throwing.
export type Satir = Record<string, unknown>;

export const liste = (x: unknown): Satir[] =>
  Array.isArray(x) ? x.filter((s): s is Satir => typeof s === "object" && s !== null && !Array.isArray(s)) : [];
export const tek = (x: unknown): Satir | null => (typeof x === "object" && x !== null && !Array.isArray(x) ? (x as Satir) : null);

// A cell as text: null and absent are empty.
export function hucre(s: Satir | null | undefined, k: string): string {
  const v = s?.[k];
  if (v === null || v === undefined) return "";
  return typeof v === "object" ? JSON.stringify(v) : String(v);
}
