// The main window's first view on a first start (no settings, nothing kept), drawn at build time: the application's
// own start (src/main.tsx) runs over a page like the one the desktop shell loads, in the same document stand-in the
// tests use, with a shell that answers nothing (a first start shows its frame before the core's first answers), and
// the root's HTML is taken at the moment the page would tell the shell its first view is drawn.
// It also gives the font lists such a first view is drawn with before the page has measured this system's fonts: the
// theme's lists as the build's style sheets write them (TALBR_FONT_LISTELERI, a JSON object by variable) with only
// the engine's own names left.
// Usage: node scripts/ilk-gorunum.mjs <tr|en> <acik|koyu>   (prints {"html", "fontlar"} as JSON on stdout)
import path from "node:path";
import { fileURLToPath } from "node:url";
import { createServer, createServerModuleRunner } from "vite";
import { builtinEnvironments } from "vitest/runtime";

const UI = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const [dil, tema] = process.argv.slice(2);
if (!["tr", "en"].includes(dil) || !["acik", "koyu"].includes(tema)) {
  console.error("usage: node scripts/ilk-gorunum.mjs <tr|en> <acik|koyu>");
  process.exit(2);
}

const html =
  `<!doctype html><html lang="en"${tema === "koyu" ? ' data-tema="koyu"' : ""}><head>` +
  `<meta name="talbr-dil" content="${dil}"></head><body><div id="root"></div></body></html>`;
await builtinEnvironments.jsdom.setup(globalThis, { jsdom: { html, url: "http://localhost/index.html" } });
// What the desktop shell gives a page on this system: its platform, its colour scheme, its message handlers.
Object.defineProperty(navigator, "platform", { get: () => "Linux x86_64", configurable: true });
// (The theme follows the system's through `matches` and a change listener, nothing else of the query.)
window.matchMedia = (sorgu) => ({
  matches: sorgu.includes("prefers-color-scheme: dark") && tema === "koyu",
  media: sorgu,
  addEventListener() {},
  removeEventListener() {},
});
window.__TALBR_KABUK__ = { tur: "webkit", pencere: "main", anahtar: "" };
window.webkit = { messageHandlers: { ipc: { postMessage() {} }, ilkBoya: { postMessage() {} } } };

let gorunum = null;
window.__talbrIlkBoya = () => {
  gorunum ??= document.getElementById("root").innerHTML;
};

const sunucu = await createServer({
  root: UI,
  configFile: path.join(UI, "vite.config.ts"),
  logLevel: "error",
  appType: "custom",
  server: { middlewareMode: true, hmr: false, ws: false, watch: null },
});
try {
  const yurutucu = createServerModuleRunner(sunucu.environments.ssr, { hmr: false });
  await yurutucu.import("/src/main.tsx");
  if (!gorunum) throw new Error("the application did not draw its first view");
  const { daraltilmis, FONT_DEGISKENLERI } = await yurutucu.import("/src/tema/fontlar.ts");
  const listeler = JSON.parse(process.env.TALBR_FONT_LISTELERI || "{}");
  const fontlar = {};
  for (const d of FONT_DEGISKENLERI) {
    const genel = typeof listeler[d] === "string" ? daraltilmis(listeler[d], () => false) : null;
    if (genel) fontlar[d] = genel;
  }
  process.stdout.write(JSON.stringify({ html: gorunum, fontlar }));
} finally {
  await sunucu.close();
}
process.exit(0);
