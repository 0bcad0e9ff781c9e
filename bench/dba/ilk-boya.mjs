#!/usr/bin/env node
// First paint of the DBA page's sessions section with 500 rows, of a report result with 2,000 rows (the frame's
// cap), of the scheduler jobs section with 2,000 rows and of the tablespaces section with 200, each beside a plain
// React table of the same rows, in one Chromium run.
// Usage: node bench/dba/ilk-boya.mjs [runs, default 5] [sessions, default 500] [report rows, default 2000]
//        [jobs, default 2000] [tablespaces, default 200]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const TEKRAR = Math.max(1, Number(process.argv[2] ?? 5) || 5);
const OTURUM = Math.max(1, Number(process.argv[3] ?? 500) || 500);
const RAPOR = Math.max(1, Number(process.argv[4] ?? 2000) || 2000);
const JOB = Math.max(1, Number(process.argv[5] ?? 2000) || 2000);
const TS = Math.max(1, Number(process.argv[6] ?? 200) || 200);

await sayfadaOlc({ kok: BURASI, hazir: "__dbaAc", genislik: 1280 }, async (sayfa, hatalar) => {
  await sayfa.evaluate(() => window.__dbaAc("oturumlar", 5));
  const orta = (d) => [...d].sort((a, b) => a - b)[Math.floor(d.length / 2)];
  const turler = [
    ["oturumlar", OTURUM], ["duz-oturum", OTURUM], ["rapor", RAPOR], ["duz-rapor", RAPOR],
    ["joblar", JOB], ["duz-joblar", JOB], ["tablespace", TS], ["duz-tablespace", TS],
  ];
  for (const [tur, n] of turler) {
    const ms = [];
    for (let i = 0; i < TEKRAR; i++) ms.push(await sayfa.evaluate(([t, k]) => window.__dbaAc(t, k), [tur, n]));
    console.log(`dba_${tur} satir=${n}: to painted rows median ${orta(ms)} ms (min ${Math.min(...ms)}, max ${Math.max(...ms)})`);
  }
  if (hatalar.length) console.error("page errors:", hatalar.join("\n"));
});
