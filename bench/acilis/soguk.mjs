#!/usr/bin/env node
// Cold start by pixels: from the launch to the first frame on the screen that shows the page's content, for the
// program and for a bare WebKitGTK window whose page shows some content (talbr_bos_pencere), in alternated pairs
// under a private Xvfb. Both sides are read the same way: talbr_ekran_ornekle reads the rectangle of the page (below
// the program's menu bar, which is GTK's and not the page's) again and again and tells when the first content
// pixels showed (anything but black, the unpainted white or window background and the page's background) and when the rectangle
// settled (no change of more than a few hundred pixels for 1.5 s: lazily loaded parts and late texts included).
// Pairs run with a home kept between runs (caches warm) and with a fresh home each time; the ratio of the medians is
// printed for each, with the goal beside it. The program's own trace gives where its time went: the window shown at
// the page's first paint (its background while the application's script loads; with a home kept between runs, the
// first view the page kept at the run before, as a picture), the page's word that its own first view is drawn (the
// window answers from then on), the front end's show-and-focus (the earlier mark of this benchmark) and the first
// content on the screen. A fresh home has nothing kept: its first paint is the first view the build drew for a first
// start, which the page's own first view replaces the same way.
// Usage: node bench/acilis/soguk.mjs [pairs, default 10]
// TALBR_BENCH_PROGRAM measures another build of the program (an earlier one, say) against the same yardstick;
// TALBR_ORNEK_DOKUM=<folder> keeps the frames that changed, one folder per launch, to look at;
// TALBR_SOGUK_AYRINTI=1 prints each launch's figures, =2 its output lines too, each with its time.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, mkdirSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const KOK = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const CIFT = Math.max(1, Number(process.argv[2] ?? 10) || 10);
const PROGRAM = process.env.TALBR_BENCH_PROGRAM || path.join(KOK, "build/tallowbracken");
// TALBR_BENCH_KARSI=<another build of the program> puts that build in the bare window's place: a before-and-after
// comparison of two builds in the same pairs (the ratio is then the program's over the other build's).
const BOS = process.env.TALBR_BENCH_KARSI || path.join(KOK, "build/bench/talbr_bos_pencere");
const BOS_AD = process.env.TALBR_BENCH_KARSI ? "other build" : "bare window";
const ORNEKLE = path.join(KOK, "build/bench/talbr_ekran_ornekle");
const DOKUM = process.env.TALBR_ORNEK_DOKUM || "";
const HEDEF = 1.2;
// Bounds for a hang only.
const SINIR_MS = 60000;
// Content: at least this many pixels of something other than the blank colours. Settled: no change of more than
// FARK pixels for SAKIN_MS.
const ILK_PIKSEL = 2000;
const FARK = 300;
const SAKIN_MS = 1500;
// Blank: the light and the dark page background of the program (its head script) and of the bare page, and the
// toolkit's window background, which shows where the web view has not drawn yet.
const ARKA = ["#f5f6f8", "#171a20", "#f6f5f4"];

for (const p of [PROGRAM, BOS, ORNEKLE]) {
  if (!existsSync(p)) {
    console.error(`missing ${p}: build first (./scripts/build tallowbracken talbr_bos_pencere talbr_ekran_ornekle)`);
    process.exit(1);
  }
}

const kok = mkdtempSync(path.join(os.tmpdir(), "talbr-soguk-"));
const surecler = new Set();

let xGunlugu = "";
let xBitti = null;
// A private X server that picks its own display number and names it once it accepts connections.
function xBaslat() {
  return new Promise((coz, reddet) => {
    const x = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"], {
      stdio: ["ignore", "ignore", "pipe", "pipe"],
    });
    surecler.add(x);
    let no = "";
    x.stderr.setEncoding("utf8").on("data", (d) => (xGunlugu = (xGunlugu + d).slice(-4000)));
    x.stdio[3].setEncoding("utf8").on("data", (d) => {
      no += d;
      if (no.includes("\n")) coz({ ekran: `:${no.trim()}`, x });
    });
    x.on("exit", (k, sn) => {
      xBitti = `Xvfb ended (${k ?? sn}):\n${xGunlugu}`;
      reddet(new Error(xBitti));
    });
    setTimeout(() => reddet(new Error("Xvfb did not start in 60 s")), SINIR_MS).unref();
  });
}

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

function ortam(ev, ekran) {
  return {
    ...process.env,
    ...ev,
    DISPLAY: ekran,
    // An address that leads nowhere: the program runs as a plain single process, as on a desktop without a bus.
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${path.join(kok, "yok-bus")}`,
    TALBR_KABUK_IZ: "1",
  };
}

function bitir(c) {
  return new Promise((coz) => {
    if (c.exitCode !== null || c.signalCode !== null) return coz();
    c.once("exit", () => coz());
    c.kill("SIGTERM");
    // A process that ignores the request is ended for good after 10 s.
    setTimeout(() => c.exitCode === null && c.signalCode === null && c.kill("SIGKILL"), 10000).unref();
  });
}

// The lines of a process's output, each with its time from `basla`.
function satirlar(c, basla, her) {
  for (const akis of [c.stdout, c.stderr]) {
    createInterface({ input: akis }).on("line", (s) => her(s, performance.now() - basla));
  }
}

const SAYFA_YERI = /page at (-?\d+),(-?\d+) (\d+)x(\d+)/;

// One launch, its page's rectangle not yet known: until the line that names it.
async function sayfaYeri(yol, ekran) {
  const c = spawn(yol, [], { cwd: kok, env: ortam(evHazirla("yer"), ekran), stdio: ["ignore", "pipe", "pipe"] });
  surecler.add(c);
  try {
    return await new Promise((coz, reddet) => {
      const t = setTimeout(() => reddet(new Error(`${path.basename(yol)}: its window was not mapped in ${SINIR_MS} ms`)), SINIR_MS);
      satirlar(c, performance.now(), (s) => {
        const m = SAYFA_YERI.exec(s);
        if (!m) return;
        clearTimeout(t);
        coz(m.slice(1).map(Number));
      });
      c.on("exit", (k, sn) => reddet(new Error(`${path.basename(yol)} ended (${k ?? sn}) before its window was mapped`)));
    });
  } finally {
    await bitir(c);
    surecler.delete(c);
  }
}

let dokumSayaci = 0;
// One launch: the screen reader is started and ready first, then the launch; times in ms from the launch.
async function kos(yol, ev, ekran, alan) {
  const dokum = DOKUM ? path.join(DOKUM, `${String(++dokumSayaci).padStart(3, "0")}-${path.basename(yol)}`) : "";
  if (dokum) mkdirSync(dokum, { recursive: true });
  const o = spawn(ORNEKLE, [...alan.map(String), String(ILK_PIKSEL), String(FARK), String(SAKIN_MS), String(SINIR_MS), ...ARKA], {
    env: { ...process.env, DISPLAY: ekran, ...(dokum ? { TALBR_ORNEK_DOKUM: dokum } : { TALBR_ORNEK_DOKUM: "" }) },
    stdio: ["pipe", "pipe", "pipe"],
  });
  surecler.add(o);
  const olcum = {};
  let hataMetni = "";
  o.stderr.setEncoding("utf8").on("data", (d) => (hataMetni += d));
  const okuyucu = createInterface({ input: o.stdout });
  const hazir = new Promise((coz, reddet) => {
    okuyucu.on("line", (s) => {
      const [ad, deger] = s.split(" ");
      if (ad === "hazir") coz();
      else if (ad === "bitti") olcum.bitti = true;
      else if (ad !== "ornek") olcum[ad] = Number(deger);
    });
    o.on("exit", (k) => reddet(new Error(`the screen reader ended (${k}) before it was ready: ${hataMetni}${xBitti ? `\n${xBitti}` : ""}`)));
  });
  await hazir;
  const bitti = new Promise((coz) => o.on("exit", (k) => coz(k)));
  o.stdin.write("basla\n");
  const basla = performance.now();
  if (process.env.TALBR_SOGUK_AYRINTI === "2") console.log(`launch at ${(performance.timeOrigin + basla).toFixed(1)}`);
  const c = spawn(yol, [], { cwd: ev.HOME, env: ortam(ev, ekran), stdio: ["ignore", "pipe", "pipe"] });
  surecler.add(c);
  const iz = {};
  let yer = null;
  let erken = null;
  satirlar(c, basla, (s, ms) => {
    const m = SAYFA_YERI.exec(s);
    if (m) yer = m.slice(1).map(Number);
    if (s.includes("window main: shown at the page's first paint")) iz.gosterildi ??= ms;
    if (s.includes("window main: first view drawn")) iz.gorunum ??= ms;
    if (s.includes("window main: focus")) iz.odak ??= ms;
    if (s === "boyandi") iz.boyandi ??= ms;
    if (process.env.TALBR_SOGUK_AYRINTI === "2") console.log(`${ms.toFixed(1).padStart(8)} ${s}`);
  });
  c.on("exit", (k, sn) => (erken ??= `${path.basename(yol)} ended (${k ?? sn}) while the screen was read`));
  const kod = await bitti;
  surecler.delete(o);
  await bitir(c);
  surecler.delete(c);
  if (kod !== 0) throw new Error(`the screen reader failed (${kod}): ${hataMetni}${xBitti ? `\n${xBitti}` : ""}`);
  if (erken && olcum.ilk === undefined) throw new Error(erken);
  if (olcum.ilk === undefined) throw new Error(`${path.basename(yol)}: no content on the screen in ${SINIR_MS} ms`);
  if (yer && yer.join() !== alan.join()) throw new Error(`${path.basename(yol)}: its page moved from ${alan} to ${yer}`);
  if (process.env.TALBR_SOGUK_AYRINTI) console.log(path.basename(yol), JSON.stringify({ ...olcum, ...iz }));
  return { ...olcum, ...iz };
}

const medyan = (d) => {
  const s = d.filter((x) => x !== undefined).sort((x, y) => x - y);
  if (!s.length) return NaN;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (x) => (Number.isFinite(x) ? `${x.toFixed(0)} ms` : "-");

async function tur(taze, ekran, alanBos, alanPrg) {
  const bos = [];
  const prg = [];
  let evBos = evHazirla("bos");
  let evPrg = evHazirla("program");
  // A first launch of each warms the system's file cache and the homes; its figures are left out of the warm series.
  if (!taze) {
    await kos(BOS, evBos, ekran, alanBos);
    await kos(PROGRAM, evPrg, ekran, alanPrg);
  }
  for (let i = 0; i < CIFT; i++) {
    if (taze) {
      evBos = evHazirla("bos");
      evPrg = evHazirla("program");
    }
    // Alternated: which side goes first swaps every pair.
    if (i % 2 === 0) {
      bos.push(await kos(BOS, evBos, ekran, alanBos));
      prg.push(await kos(PROGRAM, evPrg, ekran, alanPrg));
    } else {
      prg.push(await kos(PROGRAM, evPrg, ekran, alanPrg));
      bos.push(await kos(BOS, evBos, ekran, alanBos));
    }
  }
  const m = (d, k) => medyan(d.map((x) => x[k]));
  const ad = taze ? "fresh home" : "warm home ";
  const oran = m(prg, "ilk") / m(bos, "ilk");
  console.log(
    `cold start by pixels, ${ad}: first content: program median ${ms(m(prg, "ilk"))} (min ` +
      `${ms(Math.min(...prg.map((x) => x.ilk)))}), ${BOS_AD} median ${ms(m(bos, "ilk"))} (min ` +
      `${ms(Math.min(...bos.map((x) => x.ilk)))}), ratio ${oran.toFixed(2)}x (goal <= ${HEDEF.toFixed(1)}x) over ${CIFT} pair(s)`,
  );
  console.log(
    `cold start by pixels, ${ad}: settled: program median ${ms(m(prg, "tam"))}, ${BOS_AD} median ${ms(m(bos, "tam"))}, ` +
      `ratio ${(m(prg, "tam") / m(bos, "tam")).toFixed(2)}x; program window mapped ${ms(m(prg, "pencere"))}, shown at its ` +
      `page's first paint ${ms(m(prg, "gosterildi"))}, first view drawn ${ms(m(prg, "gorunum"))}, focus ${ms(m(prg, "odak"))} ` +
      `(medians)`,
  );
}

// Ended from outside (Ctrl+C, a closed pipe): every process started here is ended by its id on the way out.
for (const s of ["SIGINT", "SIGTERM", "SIGHUP", "SIGPIPE"]) process.on(s, () => process.exit(1));
process.on("exit", () => {
  for (const c of surecler) if (c.exitCode === null && c.signalCode === null) c.kill("SIGTERM");
});

let x = null;
try {
  const { ekran, x: sunucu } = await xBaslat();
  x = sunucu;
  const alanBos = await sayfaYeri(BOS, ekran);
  const alanPrg = await sayfaYeri(PROGRAM, ekran);
  await tur(false, ekran, alanBos, alanPrg);
  await tur(true, ekran, alanBos, alanPrg);
} finally {
  for (const c of surecler) if (c !== x) await bitir(c);
  if (x) await bitir(x);
  rmSync(kok, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
}
