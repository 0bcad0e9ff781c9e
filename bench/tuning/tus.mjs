#!/usr/bin/env node
// Editor responsiveness on a long script with the worksheet's tuning action listening (its query detection runs
// 150 ms after a change of a text above 200,000 characters, on the next turn below it), beside the same editor
// without it, in Debian's Chromium: each keystroke's time to the frame that shows it.
// Usage: node bench/tuning/tus.mjs [keys, default 100] [script bytes, default 1048576] [ms between keys, default 60]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const TUS = Math.max(5, Number(process.argv[2] ?? 100) || 100);
const BAYT = Math.max(1000, Number(process.argv[3] ?? 1048576) || 1048576);
const ARALIK = Math.max(0, Number(process.argv[4] ?? 60) || 60);

await sayfadaOlc({ kok: BURASI, hazir: "__tus", genislik: 1200, worker: true }, async (sayfa, hatalar) => {
  const yuzde = (d, p) => d[Math.min(d.length - 1, Math.floor((d.length * p) / 100))];
  // A warm-up: the first editor of a page also sets up the language and the theme.
  await sayfa.evaluate(() => window.__tus(false, 1000, 3, 0));
  for (const tuning of [false, true]) {
    const d = (await sayfa.evaluate(({ t, b, n, a }) => window.__tus(t, b, n, a), { t: tuning, b: BAYT, n: TUS, a: ARALIK })).sort((x, y) => x - y);
    console.log(
      `tuning_tus ${tuning ? "with the tuning action" : "editor alone"} ${Math.round(BAYT / 1024)} KiB, ${d.length} keys ${ARALIK} ms apart: ` +
        `median ${yuzde(d, 50).toFixed(1)} ms, p95 ${yuzde(d, 95).toFixed(1)} ms, max ${d.at(-1).toFixed(1)} ms`,
    );
  }
  if (hatalar.length) {
    console.error("page errors:", hatalar.join("\n"));
    process.exitCode = 1;
  }
});
