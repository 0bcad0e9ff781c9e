// Keyword auto-upper-casing: which word, if any, an edit should turn to capitals. The editor asks for the token
// class of the word and makes the edit; this only decides.
import { anahtarKelimeMi } from "./plsql-dil";

export interface IcerikDegisikligi {
  text: string;
  rangeLength: number;
  range: { startLineNumber: number; startColumn: number };
}

export interface DegisiklikOlayi {
  changes: readonly IcerikDegisikligi[];
  isUndoing: boolean;
  isRedoing: boolean;
}

export interface BuyutulecekKelime {
  satir: number;
  basKolon: number;
  sonKolon: number;
  yeni: string;
}

const KELIME_HARFI = /[\p{L}\p{N}_$#]/u;
const SONDAKI_KELIME = /[\p{L}\p{N}_$#]+$/u;

// A single typed character (or a line break with its indentation) right after a keyword; a paste or an
// auto-closed pair is left alone, and so is a word written in capitals already.
export function buyutulecekKelime(olay: DegisiklikOlayi, satirMetni: (satir: number) => string): BuyutulecekKelime | null {
  if (olay.isUndoing || olay.isRedoing || olay.changes.length !== 1) return null;
  const d = olay.changes[0]!;
  const eklenen = d.text.replace(/\r\n?/g, "\n");
  if (d.rangeLength !== 0 || eklenen === "") return null;
  if (KELIME_HARFI.test(eklenen[0]!)) return null;
  if (eklenen.length > 1 && eklenen[0] !== "\n") return null;
  const { startLineNumber: satir, startColumn: kolon } = d.range;
  const once = satirMetni(satir).slice(0, kolon - 1);
  const m = SONDAKI_KELIME.exec(once);
  if (!m) return null;
  const kelime = m[0];
  if (!/[a-z]/.test(kelime) || !anahtarKelimeMi(kelime)) return null;
  return { satir, basKolon: kolon - kelime.length, sonKolon: kolon, yeni: kelime.toLocaleUpperCase("en-US") };
}
