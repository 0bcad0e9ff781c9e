// The page the grid-export benchmark drives: the asked number of loaded rows of 20 columns (the export
// benchmark's 10 customer columns twice over, as the sidecar sends them), written as CSV and as an XLSX workbook
// by the grid's own builders, each timed on its own.
import { csvYaz } from "../../ui/src/aktar/csv.ts";
import { xlsxYaz } from "../../ui/src/aktar/xlsx.ts";

const TEMEL: [string, string][] = [
  ["ID", "NUMBER"],
  ["AD", "VARCHAR2"],
  ["SEHIR", "VARCHAR2"],
  ["TUTAR", "NUMBER"],
  ["ORAN", "NUMBER"],
  ["DOGUM", "DATE"],
  ["KAYIT", "TIMESTAMP(6)"],
  ["DURUM", "CHAR"],
  ["NOTLAR", "VARCHAR2"],
  ["KOD", "RAW"],
];
const KOLONLAR = [...TEMEL.map(([k]) => k), ...TEMEL.map(([k]) => `${k}_2`)];
const TIPLER = [...TEMEL.map(([, t]) => t), ...TEMEL.map(([, t]) => t)];
const SEHIRLER = ["İstanbul", "Ankara", "İzmir", "Bursa", "Eskişehir", "Muğla"];
const iki = (n: number) => String(n).padStart(2, "0");

function satir(i: number): Record<string, unknown> {
  const hex = ((BigInt(i) * 0x9e3779b97f4a7c15n) & 0xffffffffffffffffn).toString(16).toUpperCase().padStart(16, "0");
  const r: Record<string, unknown> = {
    ID: i,
    AD: `Müşteri ${i}`,
    SEHIR: SEHIRLER[i % 6],
    TUTAR: `${(i * 7919) % 1000000}.${iki(i % 100)}`,
    ORAN: (i % 1000) / 8,
    DOGUM: `19${iki(50 + (i % 50))}-${iki(1 + (i % 12))}-${iki(1 + (i % 28))} 00:00:00`,
    KAYIT: `2024-03-${iki(1 + (i % 28))} 10:20:30.${String(i % 1000000).padStart(6, "0")}`,
    DURUM: i % 3 ? "A" : "P",
    NOTLAR: i % 10 === 0 ? null : i % 7 === 0 ? `"özel", not ${i}` : `not ${i}`,
    KOD: { __ikili: true, boyut: 8, hex },
  };
  for (const [k] of TEMEL) r[`${k}_2`] = r[k];
  return r;
}

declare global {
  interface Window {
    __olc(n: number): Promise<{ csvMs: number; csvMB: number; xlsxMs: number; xlsxMB: number; hucre: number }>;
  }
}

window.__olc = async (n) => {
  const satirlar = Array.from({ length: n }, (_, i) => satir(i + 1));
  const v = { kolonlar: KOLONLAR, tipler: TIPLER, satirlar, ikiliHex: new Map() };
  const t0 = performance.now();
  const csv = csvYaz(v, { aktarAyrac: ",", aktarSarmalayici: '"', aktarSatirSonu: "lf", aktarBaslikSatiri: true, dil: "en" });
  // The text goes to the core as UTF-8 bytes: the encoding is part of the export.
  const csvBayt = new TextEncoder().encode(csv).length;
  const t1 = performance.now();
  const x = xlsxYaz(v, "Sheet1");
  const t2 = performance.now();
  return { csvMs: t1 - t0, csvMB: csvBayt / 1e6, xlsxMs: t2 - t1, xlsxMB: x.baytlar.length / 1e6, hucre: n * KOLONLAR.length };
};
