#!/usr/bin/env node
// First paint and frame times while scrolling the plan pane in Debian's Chromium: a plan tree of 2,000 steps (four
// times the 500 steps the core reads back) and a runtime plan text of 2,000 lines, beside an empty block of the same
// height scrolled the same way (what the browser alone costs). 60 fps is 16.7 ms a frame.
// Usage: node bench/plan/kaydirma.mjs [frames, default 600] [steps, default 2000]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const KARE = Math.max(10, Number(process.argv[2] ?? 600) || 600);
const ADIM_SAYISI = Math.max(10, Number(process.argv[3] ?? 2000) || 2000);
// Pixels per frame: a quick flick through the plan.
const KAYMA = 22 * 5;

await sayfadaOlc({ kok: BURASI, hazir: "__plan" }, async (sayfa, hatalar) => {
  const yuzde = (d, p) => d[Math.min(d.length - 1, Math.floor((d.length * p) / 100))];
  const adlar = { bos: "empty block", agac: "plan tree", metin: "runtime text" };
  for (const tur of ["bos", "agac", "metin"]) {
    const r = await sayfa.evaluate(({ tur, n, k, a }) => window.__plan(tur, n, k, a), { tur, n: ADIM_SAYISI, k: KARE, a: KAYMA });
    const d = r.kareler.sort((x, y) => x - y);
    const uzun = d.filter((x) => x > 1000 / 60 + 1).length;
    console.log(
      `plan_kaydirma ${adlar[tur]} ${ADIM_SAYISI} ${tur === "metin" ? "lines" : "steps"}: first paint ${r.ilk.toFixed(1)} ms; ${d.length} frames: ` +
        `median ${yuzde(d, 50).toFixed(1)} ms, p95 ${yuzde(d, 95).toFixed(1)} ms, max ${d.at(-1).toFixed(1)} ms, ${uzun} frames over 16.7 ms`,
    );
  }
  if (hatalar.length) {
    console.error("page errors:", hatalar.join("\n"));
    process.exitCode = 1;
  }
});
