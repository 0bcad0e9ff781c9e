#!/usr/bin/env node
// Cold start: the program from its launch to its main window painted with the main frame, beside a bare WebKitGTK
// window with an empty page (talbr_bos_pencere) in the same run, under one Xvfb, in alternated pairs. Each side's
// mark is the same: the page loaded and two animation frames passed in the shown window (for the program, the
// front end's own show-and-focus once its frame is mounted). Pairs run with a home kept between runs (caches
// warm) and with a fresh home each time; the ratio of the medians is printed for each.
// Usage: node bench/acilis/soguk.mjs [pairs, default 10]   (re-runs itself under xvfb-run when there is no display)
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, mkdirSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const KOK = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const CIFT = Math.max(1, Number(process.argv[2] ?? 10) || 10);
// TALBR_BENCH_PROGRAM measures another build of the program (an earlier one, say) against the same yardstick.
const PROGRAM = process.env.TALBR_BENCH_PROGRAM || path.join(KOK, "build/tallowbracken");
const BOS = path.join(KOK, "build/bench/talbr_bos_pencere");
const SINIR_MS = 60000;

if (!process.env.DISPLAY) {
  const r = spawnSync("xvfb-run", ["-a", "-s", "-screen 0 1920x1080x24", process.execPath, ...process.argv.slice(1)], {
    stdio: "inherit",
  });
  process.exit(r.status ?? 1);
}
for (const p of [PROGRAM, BOS]) {
  if (!existsSync(p)) {
    console.error(`missing ${p}: build first (./scripts/build)`);
    process.exit(1);
  }
}

const kok = mkdtempSync(path.join(os.tmpdir(), "talbr-soguk-"));
let evSayaci = 0;
// A new folder each time: the web engine's helper processes of the last run may still be writing into the old one.
function evHazirla(ad) {
  const ev = path.join(kok, `${ad}-${++evSayaci}`);
  const d = {
    HOME: ev,
    XDG_DATA_HOME: path.join(ev, ".local/share"),
    XDG_CACHE_HOME: path.join(ev, ".cache"),
    XDG_CONFIG_HOME: path.join(ev, ".config"),
    XDG_RUNTIME_DIR: path.join(ev, "calisma"),
  };
  for (const v of Object.values(d)) mkdirSync(v, { recursive: true, mode: 0o700 });
  return d;
}

// One launch: milliseconds from spawn to the line that marks the painted window; the process is ended by its id.
function kos(yol, isaret, ev) {
  return new Promise((coz, reddet) => {
    const basla = performance.now();
    const env = {
      ...process.env,
      ...ev,
      // An address that leads nowhere: the program runs as a plain single process, as on a desktop without a bus.
      DBUS_SESSION_BUS_ADDRESS: `unix:path=${path.join(kok, "yok-bus")}`,
      TALBR_KABUK_IZ: "1",
    };
    const c = spawn(yol, [], { cwd: ev.HOME, env, stdio: ["ignore", "pipe", "pipe"] });
    let bitti = false;
    let tampon = "";
    const sure = setTimeout(() => son(new Error(`${path.basename(yol)}: no painted window in ${SINIR_MS} ms`)), SINIR_MS);
    const son = (hata, ms) => {
      if (bitti) return;
      bitti = true;
      clearTimeout(sure);
      c.once("exit", () => (hata ? reddet(hata) : coz(ms)));
      if (c.exitCode === null && c.signalCode === null) c.kill("SIGTERM");
      else hata ? reddet(hata) : coz(ms);
    };
    const oku = (parca) => {
      tampon += parca;
      if (tampon.includes(isaret)) son(null, performance.now() - basla);
      else if (tampon.length > 1 << 20) tampon = tampon.slice(-4096);
    };
    c.stdout.setEncoding("utf8").on("data", oku);
    c.stderr.setEncoding("utf8").on("data", oku);
    c.on("exit", (k, s) => son(new Error(`${path.basename(yol)} ended (${k ?? s}) before its window was painted`)));
  });
}

const BOS_ISARET = "boyandi";
// The front end's show-and-focus after its frame is mounted; the core's own early show is traced differently.
const PROGRAM_ISARET = "window main: focus";

const medyan = (d) => {
  const s = [...d].sort((x, y) => x - y);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function tur(taze) {
  const bos = [];
  const prg = [];
  let evBos = evHazirla("bos");
  let evPrg = evHazirla("program");
  // A first launch of each warms the system's file cache; its figure is left out of the warm series.
  if (!taze) {
    await kos(BOS, BOS_ISARET, evBos);
    await kos(PROGRAM, PROGRAM_ISARET, evPrg);
  }
  for (let i = 0; i < CIFT; i++) {
    if (taze) {
      evBos = evHazirla("bos");
      evPrg = evHazirla("program");
    }
    // Alternated: which side goes first swaps every pair.
    if (i % 2 === 0) {
      bos.push(await kos(BOS, BOS_ISARET, evBos));
      prg.push(await kos(PROGRAM, PROGRAM_ISARET, evPrg));
    } else {
      prg.push(await kos(PROGRAM, PROGRAM_ISARET, evPrg));
      bos.push(await kos(BOS, BOS_ISARET, evBos));
    }
  }
  const mb = medyan(bos);
  const mp = medyan(prg);
  const ad = taze ? "fresh home" : "warm home ";
  console.log(
    `cold start, ${ad}: program median ${mp.toFixed(0)} ms (min ${Math.min(...prg).toFixed(0)}), bare window median ` +
      `${mb.toFixed(0)} ms (min ${Math.min(...bos).toFixed(0)}), ratio ${(mp / mb).toFixed(2)}x over ${CIFT} pair(s)`,
  );
}

try {
  await tur(false);
  await tur(true);
} finally {
  rmSync(kok, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
}
