// What every file export of the grid shares: the text of a cell, the numeric column types and the number forms.
import { ikiliMi, tipKoku, type Hucre, type IkiliHucre } from "./bicim";

// The rows and columns an export writes, with each binary cell's hexadecimal text already resolved.
export interface AktarimVerisi {
  kolonlar: readonly string[];
  tipler: readonly (string | undefined)[];
  satirlar: readonly Record<string, unknown>[];
  // Upper-case hex of each binary cell; a cell missing here falls back to its own (possibly cut) hex.
  ikiliHex: ReadonlyMap<IkiliHucre, string>;
}

const SAYI_TIPLERI = new Set(["NUMBER", "FLOAT", "INTEGER", "BINARY_FLOAT", "BINARY_DOUBLE"]);
export const sayiTipi = (tip: string | undefined | null): boolean => SAYI_TIPLERI.has(tipKoku(tip));

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? — the core's number pattern.
const TAM_SAYI = /^-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?$/;
export const tamSayiDeseni = (m: string): boolean => TAM_SAYI.test(m);

// ".5" → "0.5", "-.5" → "-0.5".
export function sifirOnar(m: string): string {
  if (m.startsWith(".")) return "0" + m;
  if (m.startsWith("-.")) return "-0" + m.slice(1);
  return m;
}

export const ikiliHexi = (v: AktarimVerisi, h: IkiliHucre): string => v.ikiliHex.get(h) ?? (h.hex ?? "").toUpperCase();

export const bosMu = (d: unknown): boolean => d === null || d === undefined;

// The plain text of a cell: null as empty, binary as its hex, numbers in their shortest decimal form.
export function hucreMetni(v: AktarimVerisi, d: Hucre | unknown): string {
  if (bosMu(d)) return "";
  if (ikiliMi(d)) return ikiliHexi(v, d);
  if (typeof d === "string") return d;
  return String(d);
}
