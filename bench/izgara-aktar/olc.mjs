#!/usr/bin/env node
// The result grid's exports of its loaded rows in Debian's Chromium: CSV and XLSX of 100,000 rows × 20 columns,
// beside the core's CSV formatting of the export benchmark's rows (bench/export_bicim_bench, 10 of these columns)
// in the same run, when that benchmark is built.
// Usage: node bench/izgara-aktar/olc.mjs [rows, default 100000]
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const KOK = path.resolve(BURASI, "../..");
const SATIR = Math.max(100, Number(process.argv[2] ?? 100000) || 100000);
const hiz = (hucre, ms) => `${((hucre / ms) * 1000 / 1e6).toFixed(2)} M cells/s`;

await sayfadaOlc({ kok: BURASI, hazir: "__olc" }, async (sayfa, hatalar) => {
  const r = await sayfa.evaluate((n) => window.__olc(n), SATIR);
  console.log(`izgara_aktar_csv  ${SATIR} rows × 20 columns: ${r.csvMs.toFixed(0)} ms, ${r.csvMB.toFixed(1)} MB, ${hiz(r.hucre, r.csvMs)}`);
  console.log(`izgara_aktar_xlsx ${SATIR} rows × 20 columns: ${r.xlsxMs.toFixed(0)} ms, ${r.xlsxMB.toFixed(1)} MB, ${hiz(r.hucre, r.xlsxMs)}`);
  if (hatalar.length) {
    console.error("page errors:", hatalar.join("\n"));
    process.exitCode = 1;
  }
});

const cekirdek = path.join(KOK, "build/bench/export_bicim_bench");
if (existsSync(cekirdek)) {
  const c = spawnSync(cekirdek, ["--benchmark_filter=^Bicimleme/csv/", "--benchmark_format=json"], {
    env: { ...process.env, TALBR_BENCH_SATIR: String(SATIR) },
    encoding: "utf8",
    maxBuffer: 1 << 24,
  });
  const b = c.status === 0 ? JSON.parse(c.stdout).benchmarks?.[0] : null;
  if (b) {
    const ms = b.real_time;
    console.log(`export_bicim csv  ${SATIR} rows × 10 columns (core): ${ms.toFixed(0)} ms, ${Number(b.MB).toFixed(1)} MB, ${hiz(SATIR * 10, ms)}`);
  } else {
    console.error(`export_bicim_bench failed: ${c.stderr || c.error}`);
    process.exitCode = 1;
  }
} else {
  console.log("export_bicim csv: build/bench/export_bicim_bench is not built (ninja -C build export_bicim_bench)");
}
