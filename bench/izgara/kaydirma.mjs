#!/usr/bin/env node
// Frame times while scrolling a result grid of 100,000 rows × 20 columns in Debian's Chromium, beside an empty
// block of the same height scrolled the same way (what the browser alone costs). 60 fps is 16.7 ms a frame; a frame
// that came more than half a frame late (over 25 ms after the last) missed a vsync. Goal: under 1 % of the grid's
// frames missed, also with every cell of the result selected (its Σ line sums them all) and with the grid focused from
// the keyboard (its focus ring shows, as for a user paging through the result). The rows are made and the page's heap
// collected before the scroll starts: otherwise the frames pay for collecting the two million values the page has
// just made (as a grid's rows, which come page by page long before a flick through 100,000 of them, do not).
// Usage: node bench/izgara/kaydirma.mjs [frames, default 600] [rows, default 100000]
// TALBR_BENCH_IZ=<file.json> records a Chromium trace of each run (<file>-bos.json, <file>-izgara.json) and prints
// the events that took the most time, by thread; TALBR_SAYFA_KUCULT=0 keeps the function names readable.
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { sayfadaOlc } from "../sayfa.mjs";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const KARE = Math.max(10, Number(process.argv[2] ?? 600) || 600);
const SATIR = Math.max(100, Number(process.argv[3] ?? 100000) || 100000);
// Rows per frame: a fast flick through the result.
const ADIM = 24 * 7;

const IZ = process.env.TALBR_BENCH_IZ || "";
const AD = { bos: "empty block", izgara: "grid", secili: "grid, all selected", odakli: "grid, keyboard focus" };

// The trace's complete events summed by thread and name, the largest first.
function izOzeti(dosya) {
  const olaylar = JSON.parse(readFileSync(dosya, "utf8")).traceEvents;
  const adlar = new Map();
  for (const e of olaylar) if (e.ph === "M" && e.name === "thread_name") adlar.set(`${e.pid}:${e.tid}`, e.args.name);
  const top = new Map();
  for (const e of olaylar) {
    if (e.ph !== "X" || !e.dur) continue;
    const k = `${String(adlar.get(`${e.pid}:${e.tid}`) ?? e.tid).padEnd(28)} ${e.name}`;
    const o = top.get(k) ?? [0, 0];
    o[0] += e.dur;
    o[1]++;
    top.set(k, o);
  }
  for (const [k, [t, n]] of [...top].sort((a, b) => b[1][0] - a[1][0]).slice(0, 25))
    console.log(`  ${(t / 1000).toFixed(0).padStart(7)} ms ${String(n).padStart(6)}x ${k}`);
}

await sayfadaOlc({ kok: BURASI, hazir: "__kaydir" }, async (sayfa, hatalar) => {
  const cdp = await sayfa.context().newCDPSession(sayfa);
  const yuzde = (d, p) => d[Math.min(d.length - 1, Math.floor((d.length * p) / 100))];
  for (const tur of ["bos", "izgara", "secili", "odakli"]) {
    const izDosyasi = IZ && IZ.replace(/(\.json)?$/, `-${tur}.json`);
    if (izDosyasi) {
      await sayfa.context().browser().startTracing(sayfa, {
        path: izDosyasi,
        categories: ["devtools.timeline", "disabled-by-default-devtools.timeline", "cc", "viz", "benchmark"],
      });
    }
    await sayfa.evaluate(({ tur, s }) => window.__hazirla(tur, s), { tur, s: SATIR });
    await cdp.send("HeapProfiler.collectGarbage");
    const d = (await sayfa.evaluate(({ k, a }) => window.__kaydir(k, a), { k: KARE, a: ADIM })).sort((x, y) => x - y);
    if (izDosyasi) await sayfa.context().browser().stopTracing();
    const uzun = d.filter((x) => x > 1000 / 60 + 1).length;
    const kacan = d.filter((x) => x > (1.5 * 1000) / 60).length;
    console.log(
      `izgara_kaydirma ${AD[tur]} ${SATIR} rows × 20 columns, ${d.length} frames: ` +
        `median ${yuzde(d, 50).toFixed(1)} ms, p95 ${yuzde(d, 95).toFixed(1)} ms, max ${d.at(-1).toFixed(1)} ms, ` +
        `${uzun} frames over 16.7 ms, ${kacan} missed a vsync (${((100 * kacan) / d.length).toFixed(1)} %` +
        `${tur === "bos" ? "" : ", goal < 1 %"})`,
    );
    if (izDosyasi) izOzeti(izDosyasi);
  }
  if (hatalar.length) {
    console.error("page errors:", hatalar.join("\n"));
    process.exitCode = 1;
  }
});
