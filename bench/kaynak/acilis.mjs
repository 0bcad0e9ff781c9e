#!/usr/bin/env node
// Opening a 10,000- and a 100,000-line package in a source tab from the cache to its painted text, beside the
// code editor's own opening time for the same texts, in one Chromium run.
// Usage: node bench/kaynak/acilis.mjs [runs per size, default 5] [sizes, default 10000,100000]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const TEKRAR = Math.max(1, Number(process.argv[2] ?? 5) || 5);
const BOYLAR = (process.argv[3] ?? "10000,100000").split(",").map(Number).filter((n) => n > 0);

await sayfadaOlc({ kok: BURASI, hazir: "__kaynakAc", genislik: 1200, worker: true }, async (sayfa, hatalar) => {
  // Warm-up: the first editor of a page also sets up the language and the theme.
  await sayfa.evaluate(() => window.__kaynakAc(10, false));
  const orta = (d) => [...d].sort((a, b) => a - b)[Math.floor(d.length / 2)];
  for (const satir of BOYLAR) {
    for (const salt of [true, false]) {
      const duvar = [];
      for (let i = 0; i < TEKRAR; i++) duvar.push((await sayfa.evaluate(([n, s]) => window.__kaynakAc(n, s), [satir, salt])).duvar);
      console.log(`${salt ? "editor_acilis" : "kaynak_ui"} satir=${satir}: to painted text median ${orta(duvar)} ms (min ${Math.min(...duvar)}, max ${Math.max(...duvar)})`);
    }
  }
  if (hatalar.length) console.error("page errors:", hatalar.join("\n"));
});
