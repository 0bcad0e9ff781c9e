import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import * as os from "node:os";

// The cores this process may run on (the type declarations at hand do not list the call).
const cekirdekler = (os as unknown as { availableParallelism(): number }).availableParallelism();

export default defineConfig({
  plugins: [react()],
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
