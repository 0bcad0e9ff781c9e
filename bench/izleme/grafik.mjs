#!/usr/bin/env node
// Frame times of the Instance Viewer's activity chart (301 buckets × 10 stacked series, new data every second) in
// Debian's Chromium, at rest, while the pointer hovers and while it drags a slice, beside an empty canvas of the
// same size in the same run. 60 fps is 16.7 ms a frame.
// Usage: node bench/izleme/grafik.mjs [frames per case, default 600]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const KARE = Math.max(60, Number(process.argv[2] ?? 600) || 600);

await sayfadaOlc({ kok: BURASI, hazir: "__ciz" }, async (sayfa, hatalar) => {
  const yuzde = (d, p) => d[Math.min(d.length - 1, Math.floor((d.length * p) / 100))];
  for (const tur of ["bos", "grafik"])
    for (const isaretci of ["yok", "gezinme", "surukleme"]) {
      const d = (await sayfa.evaluate(({ tur, isaretci, k }) => window.__ciz(tur, isaretci, k), { tur, isaretci, k: KARE })).sort((x, y) => x - y);
      const uzun = d.filter((x) => x > 1000 / 60 + 1).length;
      console.log(
        `izleme_grafik ${tur === "bos" ? "empty canvas" : "activity chart 301 × 10"} pointer ${{ yok: "at rest", gezinme: "hovering", surukleme: "dragging" }[isaretci]}, ` +
          `${d.length} frames: median ${yuzde(d, 50).toFixed(1)} ms, p95 ${yuzde(d, 95).toFixed(1)} ms, max ${d.at(-1).toFixed(1)} ms, ${uzun} frames over 16.7 ms`,
      );
    }
  if (hatalar.length) {
    console.error("page errors:", hatalar.join("\n"));
    process.exitCode = 1;
  }
});
