#!/usr/bin/env node
// Time to open the code editor on 1,000, 20,000 and 100,000-line texts, in Debian's Chromium: the component's
// own "editor_acilis" timing line (model, editor and options) and the wall time to its first paint.
// Usage: node bench/editor/acilis.mjs [runs per size, default 5]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const TEKRAR = Math.max(1, Number(process.argv[2] ?? 5) || 5);
const BOYLAR = [1000, 20000, 100000];

await sayfadaOlc({ kok: BURASI, hazir: "__editorAc", genislik: 1200, worker: true }, async (sayfa, hatalar) => {
  // One warm-up run: the first editor of a page also sets up the language and the theme.
  await sayfa.evaluate(() => window.__editorAc(10));
  const orta = (d) => [...d].sort((a, b) => a - b)[Math.floor(d.length / 2)];
  for (const satir of BOYLAR) {
    const olcumler = [];
    for (let i = 0; i < TEKRAR; i++) olcumler.push(await sayfa.evaluate((n) => window.__editorAc(n), satir));
    const ms = olcumler.map((o) => o.ms);
    const duvar = olcumler.map((o) => o.duvar);
    console.log(
      `editor_acilis ${olcumler[0].ayrinti}: median ${orta(ms)} ms (min ${Math.min(...ms)}, max ${Math.max(...ms)}); ` +
        `to first paint median ${orta(duvar)} ms`,
    );
  }
  if (hatalar.length) console.error("page errors:", hatalar.join("\n"));
});
