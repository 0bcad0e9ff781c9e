import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import type { Plugin } from "vite";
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

export default defineConfig({
  plugins: [react(), girisiOnYukle()],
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
