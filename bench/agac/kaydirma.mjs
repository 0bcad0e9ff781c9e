#!/usr/bin/env node
// Frame times while scrolling an object tree whose TABLE type holds 50,000 objects in Debian's Chromium, beside an
// empty block of the same height scrolled the same way (what the browser alone costs). The pages of 200 come from
// a scripted shell, so the figures are the tree's own. 60 fps is 16.7 ms a frame.
// Usage: node bench/agac/kaydirma.mjs [frames, default 600] [objects, default 50000]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const KARE = Math.max(10, Number(process.argv[2] ?? 600) || 600);
const OBJE = Math.max(1000, Number(process.argv[3] ?? 50000) || 50000);
// Rows per frame: a fast flick down the list (about two pages of 200 a second at 60 fps).
const ADIM = 22 * 7;

await sayfadaOlc({ kok: BURASI, hazir: "__kaydir" }, async (sayfa, hatalar) => {
  const yuzde = (d, p) => d[Math.min(d.length - 1, Math.floor((d.length * p) / 100))];
  for (const tur of ["bos", "agac"]) {
    const d = (await sayfa.evaluate(({ tur, o, k, a }) => window.__kaydir(tur, o, k, a), { tur, o: OBJE, k: KARE, a: ADIM })).sort(
      (x, y) => x - y,
    );
    const uzun = d.filter((x) => x > 1000 / 60 + 1).length;
    console.log(
      `agac_kaydirma ${tur === "bos" ? "empty block" : "tree"} ${OBJE} objects, ${d.length} frames: ` +
        `median ${yuzde(d, 50).toFixed(1)} ms, p95 ${yuzde(d, 95).toFixed(1)} ms, max ${d.at(-1).toFixed(1)} ms, ` +
        `${uzun} frames over 16.7 ms`,
    );
  }
  if (hatalar.length) {
    console.error("page errors:", hatalar.join("\n"));
    process.exitCode = 1;
  }
});
