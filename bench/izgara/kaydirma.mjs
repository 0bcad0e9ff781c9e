#!/usr/bin/env node
// Frame times while scrolling a result grid of 100,000 rows × 20 columns in Debian's Chromium, beside an empty
// block of the same height scrolled the same way (what the browser alone costs). 60 fps is 16.7 ms a frame.
// Usage: node bench/izgara/kaydirma.mjs [frames, default 600] [rows, default 100000]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const KARE = Math.max(10, Number(process.argv[2] ?? 600) || 600);
const SATIR = Math.max(100, Number(process.argv[3] ?? 100000) || 100000);
// Rows per frame: a fast flick through the result.
const ADIM = 24 * 7;

await sayfadaOlc({ kok: BURASI, hazir: "__kaydir" }, async (sayfa, hatalar) => {
  const yuzde = (d, p) => d[Math.min(d.length - 1, Math.floor((d.length * p) / 100))];
  for (const tur of ["bos", "izgara"]) {
    const d = (await sayfa.evaluate(({ tur, s, k, a }) => window.__kaydir(tur, s, k, a), { tur, s: SATIR, k: KARE, a: ADIM })).sort((x, y) => x - y);
    const uzun = d.filter((x) => x > 1000 / 60 + 1).length;
    console.log(
      `izgara_kaydirma ${tur === "bos" ? "empty block" : "grid"} ${SATIR} rows × 20 columns, ${d.length} frames: ` +
        `median ${yuzde(d, 50).toFixed(1)} ms, p95 ${yuzde(d, 95).toFixed(1)} ms, max ${d.at(-1).toFixed(1)} ms, ` +
        `${uzun} frames over 16.7 ms`,
    );
  }
  if (hatalar.length) {
    console.error("page errors:", hatalar.join("\n"));
    process.exitCode = 1;
  }
});
