import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import type { Plugin } from "vite";
import { execFile } from "node:child_process";
import * as os from "node:os";

// The cores this process may run on (the type declarations at hand do not list the call).
const cekirdekler = (os as unknown as { availableParallelism(): number }).availableParallelism();

// The page starts the application's script itself (index.html's body script: after the first frame when that frame
// shows the last start's first view, else at once), so the build's entry tag becomes a preload of the same address:
// fetched from the start as before, run when the page says.
function girisiOnYukle(): Plugin {
  return {
    name: "talbr-giris-on-yukleme",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(html, baglam) {
        const giris = /<script type="module" crossorigin src="([^"]+)"><\/script>/g;
        const bulunan = [...html.matchAll(giris)];
        const [etiket, adres] = bulunan[0] ?? [];
        if (bulunan.length !== 1 || !etiket || !adres)
          throw new Error(`index.html: expected one entry script, found ${bulunan.length}`);
        html = html.replace(etiket, `<link rel="preload" as="script" crossorigin href="${adres}" id="talbr-giris">`);
        // The entry's style sheet goes into the page itself: the first paint need not wait for a request of its
        // own (its address stays on the element, for the kept first view's key). It has no relative addresses.
        return html.replace(/<link rel="stylesheet" crossorigin href="\.\/([^"]+\.css)">/g, (tumu, dosya: string) => {
          const varlik = baglam.bundle?.[dosya];
          if (!varlik || varlik.type !== "asset") return tumu;
          const metin = String(varlik.source);
          if (/url\(|@import|<\/style/i.test(metin)) return tumu;
          return `<style data-kaynak="./${dosya}">${metin}</style>`;
        });
      },
    },
  };
}

// The main window's first view on a first start, drawn at build time for each language and theme
// (scripts/ilk-gorunum.mjs) and written into the page for its body script: a first start, with nothing kept yet,
// opens on it as a later start opens on the view it kept. Its addresses are the build's, and its font lists the
// engine's own names from the theme's lists (which names this system has is not known before the page measures).
export const ILK_GORUNUM_DILLERI = ["en", "tr"] as const;
export const ILK_GORUNUM_TEMALARI = ["acik", "koyu"] as const;

interface Cizim {
  html: string;
  fontlar: Record<string, string>;
}

function ciz(kok: string, dil: string, tema: string, fontListeleri: Record<string, string>): Promise<Cizim> {
  return new Promise((coz, reddet) => {
    execFile(
      process.execPath,
      ["scripts/ilk-gorunum.mjs", dil, tema],
      {
        cwd: kok,
        env: { ...process.env, TALBR_FONT_LISTELERI: JSON.stringify(fontListeleri) },
        maxBuffer: 64 * 1024 * 1024,
      },
      (hata: Error | null, cikti: string, hatalar: string) => {
        if (hata) reddet(new Error(`the first view (${dil}/${tema}) could not be drawn: ${hata.message}\n${hatalar}`));
        else coz(JSON.parse(cikti) as Cizim);
      },
    );
  });
}

const ozellikMetni = (s: string) => s.replace(/&/g, "&amp;").replace(/"/g, "&quot;");

function ilkGorunumuCiz(): Plugin {
  let kok = "";
  return {
    name: "talbr-ilk-gorunum",
    apply: "build",
    configResolved(c) {
      kok = c.root;
    },
    transformIndexHtml: {
      order: "post",
      async handler(html, baglam) {
        const varliklar = new Map<string, string>();
        let sayfaStili = "";
        for (const v of Object.values(baglam.bundle ?? {})) {
          if (v.type !== "asset") continue;
          for (const ad of v.originalFileNames ?? []) varliklar.set("/" + ad.replace(/^\.?\//, ""), "./" + v.fileName);
          if (v.fileName.endsWith(".css")) sayfaStili += String(v.source);
        }
        // The font variables as the sheets write them (the drawing takes the theme's lists from these); one the
        // sheets write with two values is left out.
        const degerler = new Map<string, Set<string>>();
        for (const [, d, v] of sayfaStili.matchAll(/(--font-[a-z]+):([^;}]+)/g))
          degerler.set(d!, (degerler.get(d!) ?? new Set()).add(v!.trim()));
        const fontListeleri = Object.fromEntries([...degerler].filter(([, v]) => v.size === 1).map(([d, v]) => [d, [...v][0]!]));
        const cizimler = ILK_GORUNUM_DILLERI.flatMap((dil) => ILK_GORUNUM_TEMALARI.map((tema) => `${dil}/${tema}`));
        const cizilen = await Promise.all(
          cizimler.map(async (anahtar) => {
            const [dil, tema] = anahtar.split("/") as [string, string];
            const c = await ciz(kok, dil, tema, fontListeleri);
            if (!c.html.includes("<") || /<\/?template/i.test(c.html))
              throw new Error(`the first view (${anahtar}) is empty or cannot be kept in a template`);
            // The development server's addresses become the build's files; anything else it named is not in the
            // build, and a picture that shows it would not match the page.
            c.html = c.html.replace(/(src|href)="(\/[^"]*)"/g, (_, ad: string, yol: string) => {
              const dosya = varliklar.get(yol.split("?")[0]!);
              if (!dosya) throw new Error(`the first view (${anahtar}) names ${yol}, which the build does not have`);
              return `${ad}="${dosya}"`;
            });
            return [anahtar, c] as const;
          }),
        );
        // One template for the views that came out the same (the themes differ in their style sheets only; the
        // font lists come from the sheets, the same for every drawing).
        const sablonlar = new Map<string, { anahtarlar: string[]; fontlar: string }>();
        for (const [anahtar, c] of cizilen) {
          const s = sablonlar.get(c.html) ?? { anahtarlar: [], fontlar: JSON.stringify(c.fontlar) };
          s.anahtarlar.push(anahtar);
          sablonlar.set(c.html, s);
        }
        const yazi = [...sablonlar].map(
          ([html, s]) =>
            `<template class="talbr-ilk-gorunum" data-anahtar="${s.anahtarlar.join(" ")}" ` +
            `data-fontlar="${ozellikMetni(s.fontlar)}">${html}</template>`,
        );
        const yer = '<div id="root"></div>';
        if (!html.includes(yer)) throw new Error("index.html: no root element for the first view");
        return html.replace(yer, `${yer}\n    ${yazi.join("\n    ")}`);
      },
    },
  };
}

export default defineConfig({
  plugins: [react(), girisiOnYukle(), ilkGorunumuCiz()],
  // Relative addresses: the same bundle is served from the page scheme's root and from the browser host's
  // per-window prefix.
  base: "./",
  server: { port: 1420, strictPort: true },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    target: "es2022",
    chunkSizeWarningLimit: 8000,
    // The editor's languages make the build slow by nature; the timing report would only repeat that.
    rolldownOptions: { checks: { bundlerTimings: false } },
  },
  worker: { format: "es" },
  // Workbook fixtures of the import tests come in as data addresses.
  assetsInclude: ["**/*.xlsx"],
  test: {
    environment: "jsdom",
    include: ["src/**/*.test.{ts,tsx}"],
    setupFiles: ["./test-kurulum.ts"],
    // The tests wait on events, not on time; the limit only has to outlast a busy two-core machine.
    testTimeout: 20000,
    // A file's set-up may load lazily loaded views ahead of its tests (their modules are transformed then): a
    // limit for a hang, not a measure.
    hookTimeout: 60000,
    // One worker fewer than the cores leaves a two-core machine with one worker, while the main process is idle
    // most of the time: two workers there take a third off the run.
    maxWorkers: Math.max(2, cekirdekler - 1),
  },
});
