#!/usr/bin/env node
// Time to open the code editor on 1,000, 20,000 and 100,000-line texts, in Debian's Chromium: the component's
// own "editor_acilis" timing line (model, editor and options) and the wall time to its first paint.
// Usage: node bench/editor/acilis.mjs [runs per size, default 5]
import http from "node:http";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const BURASI = path.dirname(fileURLToPath(import.meta.url));
const KOK = path.resolve(BURASI, "../..");
const TEKRAR = Math.max(1, Number(process.argv[2] ?? 5) || 5);
const BOYLAR = [1000, 20000, 100000];

const { build } = await import(pathToFileURL(path.join(KOK, "ui/node_modules/vite/dist/node/index.js")).href);
const { chromium } = createRequire(path.join(KOK, "tests/e2e/package.json"))("playwright-core");

const cikti = await mkdtemp(path.join(tmpdir(), "talbr-editor-bench-"));
try {
  await build({
    root: BURASI,
    configFile: false,
    logLevel: "error",
    base: "./",
    worker: { format: "es" },
    build: { outDir: cikti, emptyOutDir: true, target: "es2022", chunkSizeWarningLimit: 100000 },
  });

  const TURLER = { ".js": "text/javascript", ".css": "text/css", ".html": "text/html", ".ttf": "font/ttf" };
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
    const sayfa = await tarayici.newPage({ viewport: { width: 1200, height: 800 } });
    const hatalar = [];
    sayfa.on("pageerror", (e) => hatalar.push(String(e)));
    await sayfa.goto(`http://127.0.0.1:${sunucu.address().port}/index.html`);
    await sayfa.waitForFunction(() => typeof window.__editorAc === "function");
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
  } finally {
    await tarayici.close();
    sunucu.close();
  }
} finally {
  await rm(cikti, { recursive: true, force: true });
}
