#!/usr/bin/env node
// Warm completion latency after "e." on a 20,000-line document in Debian's Chromium: the plsql language's
// providers (columns of the alias's table from the index) beside the editor's own word-based suggestions on the
// same text.
// Usage: node bench/tamamlama/olc.mjs [lines, default 20000] [runs, default 30]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const SATIR = Math.max(2, Number(process.argv[2] ?? 20000) || 20000);
const TEKRAR = Math.max(1, Number(process.argv[3] ?? 30) || 30);

await sayfadaOlc({ kok: BURASI, hazir: "__tamamlamaOlc", genislik: 1200, worker: true }, async (sayfa, hatalar) => {
  const r = await sayfa.evaluate(([s, t]) => window.__tamamlamaOlc(s, t), [SATIR, TEKRAR]);
  const sirali = (d) => [...d].sort((a, b) => a - b);
  const orta = (d) => sirali(d)[Math.floor(d.length / 2)];
  const p95 = (d) => sirali(d)[Math.min(d.length - 1, Math.floor(d.length * 0.95))];
  const yaz = (ad, d) => `${ad}: median ${orta(d).toFixed(1)} ms, p95 ${p95(d).toFixed(1)} ms`;
  console.log(`completion after "e." on ${SATIR} lines, ${TEKRAR} runs; first items: ${r.oneri.join(", ")}`);
  console.log(yaz("plsql providers", r.plsql));
  console.log(yaz("word-based suggestions (plain text)", r.duz));
  console.log(`ratio of the medians: ${(orta(r.plsql) / orta(r.duz)).toFixed(2)}`);
  if (hatalar.length) console.error("page errors:", hatalar.join("\n"));
});
