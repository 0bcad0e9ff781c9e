// What the browser benchmarks stand on: a bench page folder built with the front end's Vite, served on loopback,
// opened in Debian's Chromium through playwright-core.
import http from "node:http";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const KOK = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const TURLER = { ".js": "text/javascript", ".css": "text/css", ".html": "text/html", ".ttf": "font/ttf" };

// Builds `kok` (a folder with index.html), opens it and waits until `hazir` (a global function name) exists.
// Runs `is(sayfa, hatalar)` and cleans up whatever happens; `hatalar` collects the page's uncaught errors.
export async function sayfadaOlc({ kok, hazir, genislik = 1280, worker = false }, is) {
  const { build } = await import(pathToFileURL(path.join(KOK, "ui/node_modules/vite/dist/node/index.js")).href);
  const { chromium } = createRequire(path.join(KOK, "tests/e2e/package.json"))("playwright-core");
  const cikti = await mkdtemp(path.join(tmpdir(), "talbr-sayfa-bench-"));
  try {
    await build({
      root: kok,
      configFile: false,
      logLevel: "error",
      base: "./",
      ...(worker ? { worker: { format: "es" } } : {}),
      // TALBR_SAYFA_KUCULT=0 leaves the code unminified, so that a profile names the functions.
      build: { outDir: cikti, emptyOutDir: true, target: "es2022", chunkSizeWarningLimit: 100000, minify: process.env.TALBR_SAYFA_KUCULT !== "0" },
    });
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
      const sayfa = await tarayici.newPage({ viewport: { width: genislik, height: 800 } });
      const hatalar = [];
      sayfa.on("pageerror", (e) => hatalar.push(String(e)));
      // Bounds for a hang only: on a loaded two-core machine the built page can take longer than the default 30 s.
      sayfa.setDefaultTimeout(180000);
      sayfa.setDefaultNavigationTimeout(180000);
      await sayfa.goto(`http://127.0.0.1:${sunucu.address().port}/index.html`);
      await sayfa.waitForFunction((ad) => typeof window[ad] === "function", hazir);
      await is(sayfa, hatalar);
    } finally {
      await tarayici.close();
      sunucu.close();
    }
  } finally {
    await rm(cikti, { recursive: true, force: true });
  }
}
