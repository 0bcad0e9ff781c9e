#!/usr/bin/env node
// The import wizard's reading in Debian's Chromium: parsing and checking 100,000 CSV rows and a 100,000-row XLSX,
// beside decoding (and inflating) the same bytes alone in the same run.
// Usage: node bench/iceaktar/olc.mjs [rows, default 100000]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const SATIR = Math.max(100, Number(process.argv[2] ?? 100000) || 100000);

await sayfadaOlc({ kok: BURASI, hazir: "__olc" }, async (sayfa, hatalar) => {
  const r = await sayfa.evaluate((n) => window.__olc(n), SATIR);
  const ms = (x) => `${x.toFixed(0)} ms`;
  console.log(
    `iceaktar_csv ${r.csvSatir} rows (${r.csvMB.toFixed(1)} MB): decode alone ${ms(r.csvCoz)}, decode+parse ${ms(r.csvOku)}, ` +
      `mapping+decimal detection+checks ${ms(r.csvDenetle)} (${r.csvSorun} problems)`,
  );
  console.log(
    `iceaktar_xlsx ${r.xlsxSatir} rows (${r.xlsxMB.toFixed(1)} MB): inflate+decode alone ${ms(r.xlsxAc)}, read workbook ${ms(r.xlsxOku)}, ` +
      `mapping+decimal detection+checks ${ms(r.xlsxDenetle)} (${r.xlsxSorun} problems)`,
  );
  if (r.csvSatir !== SATIR || r.xlsxSatir !== SATIR) {
    console.error("row count differs");
    process.exitCode = 1;
  }
  if (hatalar.length) {
    console.error("page errors:", hatalar.join("\n"));
    process.exitCode = 1;
  }
});
