#!/usr/bin/env node
// Frame times while scrolling a result grid of 100,000 rows × 20 columns in Debian's Chromium, beside an empty
// block of the same height scrolled the same way (what the browser alone costs). 60 fps is 16.7 ms a frame.
// Usage: node bench/izgara/kaydirma.mjs [frames, default 600] [rows, default 100000]
import http from "node:http";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const KOK = path.resolve(BURASI, "../..");
const KARE = Math.max(10, Number(process.argv[2] ?? 600) || 600);
const SATIR = Math.max(100, Number(process.argv[3] ?? 100000) || 100000);
// Rows per frame: a fast flick through the result.
const ADIM = 24 * 7;

const { build } = await import(pathToFileURL(path.join(KOK, "ui/node_modules/vite/dist/node/index.js")).href);
const { chromium } = createRequire(path.join(KOK, "tests/e2e/package.json"))("playwright-core");

const cikti = await mkdtemp(path.join(tmpdir(), "talbr-izgara-bench-"));
try {
  await build({
    root: BURASI,
    configFile: false,
    logLevel: "error",
    base: "./",
    build: { outDir: cikti, emptyOutDir: true, target: "es2022", chunkSizeWarningLimit: 100000 },
  });
  const TURLER = { ".js": "text/javascript", ".css": "text/css", ".html": "text/html" };
  const sunucu = http.createServer(async (istek, yanit) => {
    let dosya = path.join(cikti, decodeURIComponent(new URL(istek.url, "http://x").pathname));
    if (dosya.endsWith(path.sep)) dosya += "index.html";
    try {
      const icerik = await readFile(dosya);
      yanit.writeHead(200, { "content-type": TURLER[path.extname(dosya)] ?? "application/octet-stream" });
      yanit.end(icerik);
    } catch {
      yanit.writeHead(404);
      yanit.end();
    }
  });
  await new Promise((coz) => sunucu.listen(0, "127.0.0.1", coz));
  const tarayici = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"],
  });
  try {
    const sayfa = await tarayici.newPage({ viewport: { width: 1280, height: 800 } });
    const hatalar = [];
    sayfa.on("pageerror", (e) => hatalar.push(String(e)));
    await sayfa.goto(`http://127.0.0.1:${sunucu.address().port}/index.html`);
    await sayfa.waitForFunction(() => typeof window.__kaydir === "function");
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
  } finally {
    await tarayici.close();
    sunucu.close();
  }
} finally {
  await rm(cikti, { recursive: true, force: true });
}
