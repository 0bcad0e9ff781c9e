#!/usr/bin/env node
// A palette keystroke through the desktop channel: the real program (its GTK window, the WebKitGTK page, the page
// channel and the core) under a private Xvfb, over a generated index of 200,000 objects. Keys go into its window
// through XTest, as a user's keyboard sends them, and each is timed to the screen by talbr_tus_ornekle: from the
// key's press to the last frame that changed by more than the typed character before the window settled (the
// palette's hits drawn; the first such frame is shown beside it). Each run starts the program afresh and opens the palette with Ctrl+P; its first keystroke is the figure
// (goal < 100 ms), the two after it, a typist's pause apart, are shown beside it. The page's own share comes from its
// timing log (palet_ara: from the keystroke's search to its hits read, before they are drawn). Before the palette the
// run connects to HR through the window (the fake sidecar answers), as a user would, so that the palette opens on an
// active connection's index as in the browser benchmark (bench/palet/tus.mjs). The index and the connection's
// password are made once by the browser host (its test command, its keyring) and copied into each run's home.
// Usage: node bench/palet/masaustu.mjs [objects, default 200000] [runs, default 5]
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, copyFileSync, cpSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath, pathToFileURL } from "node:url";

const KOK = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const OBJE = Math.max(1000, Number(process.argv[2] ?? 200000) || 200000);
const TUR = Math.max(1, Number(process.argv[3] ?? 5) || 5);
const PROGRAM = path.join(KOK, "build/tallowbracken");
const ORNEKLE = path.join(KOK, "build/bench/talbr_tus_ornekle");
const VERI_ALT = "com.ondrevik.tallowbracken";
const HEDEF_MS = 100;
const SINIR_MS = 30000;
// More pixels than the typed character and the caret change; a list of hits changes far more.
const FARK = 4000;
// Settled: no frame changed by more than FARK pixels for this long (longer than a frame of the slowest keystroke
// seen, shorter than the caret's blink).
const SAKIN_MS = 300;
const ARA_MS = 100;
const TUSLAR = ["c", "u", "s"];
const uyu = (ms) => new Promise((coz) => setTimeout(coz, ms));

for (const p of [PROGRAM, ORNEKLE]) {
  if (!existsSync(p)) {
    console.error(`missing ${p}: build first (./scripts/build tallowbracken talbr_tus_ornekle)`);
    process.exit(1);
  }
}

const kok = mkdtempSync(path.join(os.tmpdir(), "talbr-palet-masaustu-"));
const surecler = new Set();
for (const s of ["SIGINT", "SIGTERM", "SIGHUP", "SIGPIPE"]) process.on(s, () => process.exit(1));
process.on("exit", () => {
  for (const c of surecler) {
    try {
      c.kill("SIGKILL");
    } catch {
      // gone meanwhile
    }
    if (c.spawnargs[0] === "dbus-run-session") grubuBitir(c, "SIGKILL");
  }
  rmSync(kok, { recursive: true, force: true });
});

// The index, made by the browser host's test command in a home of its own, kept as a file to copy into each run.
const INDEKS = path.join(kok, "indeks.db");
const ANAHTARLIK = path.join(kok, "keyrings");
const ortam = await import(pathToFileURL(path.join(KOK, "tests/e2e/ortam.mjs")).href);
const HR = ortam.ornekTanim("HR", "dev");
{
  const host = await ortam.hostBaslat({ senaryo: {}, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
  const tarayici = await ortam.tarayiciAc();
  try {
    const page = await tarayici.baglam.newPage();
    await page.goto(host.pencereler.get("main"));
    await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
    const uret = Date.now();
    const r = await ortam.sayfadanCagir(page, "indeks_olustur", { seed: 7, obje: OBJE, kaynakliPaket: 2 });
    if (!r.ok) throw new Error(`indeks_olustur: ${r.p}`);
    copyFileSync(path.join(host.veriDizini, "indeks.db"), INDEKS);
    // The connection's password into the host's keyring, whose file each run's home then starts from.
    const k = await ortam.sayfadanCagir(page, "baglanti_kaydet", { tanim: HR, sifre: "gizli", eskiAd: null });
    if (!k.ok) throw new Error(`baglanti_kaydet: ${k.p}`);
    cpSync(path.join(host.ev, ".local/share/keyrings"), ANAHTARLIK, { recursive: true });
    console.log(`palette_desktop index of ${OBJE} objects generated in ${((Date.now() - uret) / 1000).toFixed(1)} s`);
  } finally {
    await tarayici.kapat();
    await host.kapat();
  }
}

// The program runs from a copy whose sidecar is the fake one: it is never asked anything here.
const kopya = path.join(kok, "program");
mkdirSync(path.join(kopya, "sidecar-paket"), { recursive: true });
copyFileSync(PROGRAM, path.join(kopya, "tallowbracken"));
symlinkSync(path.join(KOK, "tests/sahte-sidecar/index.mjs"), path.join(kopya, "sidecar-paket", "index.mjs"));

// A private X server that picks its own display number and names it once it accepts connections.
const ekran = await new Promise((coz, reddet) => {
  const x = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "pipe", "pipe"],
  });
  surecler.add(x);
  let no = "";
  x.stdio[3].setEncoding("utf8").on("data", (d) => {
    no += d;
    if (no.includes("\n")) coz(`:${no.trim()}`);
  });
  x.on("exit", (k, sn) => reddet(new Error(`Xvfb ended (${k ?? sn})`)));
  setTimeout(() => reddet(new Error("Xvfb did not start in 30 s")), SINIR_MS).unref();
});

// A process group started here (the program's session), ended as a whole.
function grubuBitir(c, sinyal) {
  try {
    process.kill(-c.pid, sinyal);
  } catch {
    // gone meanwhile
  }
}

function bitir(c) {
  return new Promise((coz) => {
    if (c.exitCode !== null || c.signalCode !== null) return coz();
    c.once("exit", () => coz());
    c.kill("SIGTERM");
    setTimeout(() => c.exitCode === null && c.signalCode === null && c.kill("SIGKILL"), 10000).unref();
  });
}

// Lines of a child's output, one promise per awaited pattern.
function satirBekleyici(akis) {
  const bekleyenler = [];
  const gelenler = [];
  createInterface({ input: akis }).on("line", (s) => {
    const i = bekleyenler.findIndex((b) => b.desen.test(s));
    if (i < 0) return void gelenler.push(s);
    bekleyenler[i].coz(s);
    bekleyenler.splice(i, 1);
  });
  return (desen, ad) =>
    new Promise((coz, reddet) => {
      const t = setTimeout(() => reddet(new Error(`no ${ad} in ${SINIR_MS} ms`)), SINIR_MS);
      const bulunan = gelenler.findIndex((s) => desen.test(s));
      if (bulunan >= 0) {
        clearTimeout(t);
        return coz(gelenler.splice(bulunan, 1)[0]);
      }
      bekleyenler.push({ desen, coz: (s) => (clearTimeout(t), coz(s)) });
    });
}

let sayac = 0;
async function kos() {
  const ev = path.join(kok, `ev-${++sayac}`);
  const env = {
    ...process.env,
    HOME: ev,
    XDG_DATA_HOME: path.join(ev, ".local/share"),
    XDG_CACHE_HOME: path.join(ev, ".cache"),
    XDG_CONFIG_HOME: path.join(ev, ".config"),
    XDG_RUNTIME_DIR: path.join(ev, "calisma"),
    DISPLAY: ekran,
    TALBR_KABUK_IZ: "1",
    TALBR_SAHTE_SENARYO_JSON: "{}",
  };
  for (const d of [env.XDG_DATA_HOME, env.XDG_CACHE_HOME, env.XDG_CONFIG_HOME, env.XDG_RUNTIME_DIR])
    mkdirSync(d, { recursive: true, mode: 0o700 });
  const veri = path.join(env.XDG_DATA_HOME, VERI_ALT);
  mkdirSync(veri, { recursive: true });
  copyFileSync(INDEKS, path.join(veri, "indeks-HR.db"));
  writeFileSync(path.join(veri, "baglantilar.json"), JSON.stringify([HR], null, 2));
  cpSync(ANAHTARLIK, path.join(env.XDG_DATA_HOME, "keyrings"), { recursive: true });

  const program = path.join(kopya, "tallowbracken");
  // In a session bus of its own with the keyring unlocked (its password is the host's), in a process group of
  // its own that goes with it.
  const c = spawn(
    "dbus-run-session",
    ["--", "sh", "-c", 'printf %s talbr-e2e | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1; exec "$0"', program],
    { cwd: ev, env, stdio: ["ignore", "pipe", "pipe"], detached: true },
  );
  surecler.add(c);
  let o = null;
  try {
    const bekle = satirBekleyici(c.stdout);
    const hataBekle = satirBekleyici(c.stderr);
    const yerSatiri = await Promise.race([
      bekle(/page at -?\d+,-?\d+ \d+x\d+/, "page position"),
      hataBekle(/page at -?\d+,-?\d+ \d+x\d+/, "page position"),
    ]);
    const [x, y, w, h] = /page at (-?\d+),(-?\d+) (\d+)x(\d+)/.exec(yerSatiri).slice(1).map(Number);
    await Promise.race([bekle(/window main: first view drawn/, "first view"), hataBekle(/window main: first view drawn/, "first view")]);
    o = spawn(ORNEKLE, [x, y, w, h, FARK, SAKIN_MS, SINIR_MS].map(String), { env: { ...process.env, DISPLAY: ekran }, stdio: ["pipe", "pipe", "inherit"] });
    surecler.add(o);
    const cevap = satirBekleyici(o.stdout);
    await cevap(/^hazir$/, "screen reader");
    const sor = async (satir, desen) => {
      o.stdin.write(`${satir}\n`);
      return cevap(desen, satir);
    };
    const sure = async (satir) => {
      const [, ilk, ms, piksel] = (await sor(satir, /^sure /)).split(" ").map(Number);
      if (ms < 0) throw new Error(`'${satir}': the page did not change in ${SINIR_MS} ms`);
      return { ilk, ms, piksel };
    };
    // The user's first look at the window.
    await uyu(1000);
    // The user's way in, at the places the window has on a 1920 x 1080 screen without a window manager: the
    // settings window (it opens at the screen's corner) turns the sync at connect off, as the browser benchmark
    // does (the fake sidecar has no dictionary: a sync would empty the index), then the top bar's connection list
    // opens HR. The page logs its connect; nothing goes on until it did.
    await sor(`tikla ${x + 1375} ${y + 20}`, /^tikladi$/);
    await uyu(2000);
    await sor("tikla 71 291", /^tikladi$/);
    await uyu(700);
    await sor("tikla 905 178", /^tikladi$/);
    await uyu(500);
    await sure("tus Escape");
    await uyu(500);
    await sor(`tikla ${x + 263} ${y + 20}`, /^tikladi$/);
    await uyu(500);
    await sor(`tikla ${x + 189} ${y + 94}`, /^tikladi$/);
    const log = path.join(veri, "logs/olcum.log");
    for (let i = 0; !/\| baglanti_ac_ui \| .* \| HR$/m.test(existsSync(log) ? readFileSync(log, "utf8") : ""); i++) {
      if (i > SINIR_MS / 50) throw new Error("the program did not connect to HR");
      await uyu(50);
    }
    await uyu(1000);
    // A click into the page (the welcome tab's blank part, off the editor): the keys go where the pointer is.
    await sor(`tikla ${x + Math.round(w * 0.6)} ${y + Math.round(h * 0.2)}`, /^tikladi$/);
    await uyu(ARA_MS);
    const acilis = await sure("tus p Control_L");
    await uyu(ARA_MS);
    const tuslar = [];
    for (const t of TUSLAR) {
      tuslar.push(await sure(`tus ${t}`));
      await uyu(ARA_MS);
    }
    if (process.env.TALBR_PALET_RESIM)
      await new Promise((coz) => spawn("import", ["-window", "root", "-crop", `${w}x${h}+${x}+${y}`, process.env.TALBR_PALET_RESIM], { env: { ...process.env, DISPLAY: ekran } }).on("exit", coz));
    // The page's own figures, written as it read each keystroke's hits.
    const sayfa = [];
    for (let i = 0; i < 100 && sayfa.length < TUSLAR.length; i++) {
      sayfa.length = 0;
      const metin = existsSync(log) ? readFileSync(log, "utf8") : "";
      for (const m of metin.matchAll(/\| palet_ara \| ([\d.]+) \| aranan=(\S*) sonuc=(\d+)/g))
        sayfa.push({ ms: Number(m[1]), aranan: m[2], sonuc: Number(m[3]) });
      if (sayfa.length < TUSLAR.length) await uyu(50);
    }
    if (sayfa.some((s) => s.sonuc === 0)) throw new Error("a keystroke found no hits: the index is not the generated one");
    return { acilis, tuslar, sayfa };
  } finally {
    if (o) {
      o.stdin.end();
      await bitir(o);
      surecler.delete(o);
    }
    await bitir(c);
    grubuBitir(c, "SIGTERM");
    surecler.delete(c);
  }
}

const medyan = (d) => {
  const s = [...d].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const kosular = [];
for (let i = 0; i < TUR; i++) {
  const k = await kos();
  kosular.push(k);
  console.log(
    `palette_desktop run ${i + 1}: palette shown ${k.acilis.ms.toFixed(1)} ms; keys ${k.tuslar.map((t, j) => `'${TUSLAR[j]}' ${t.ms.toFixed(1)} ms (first change ${t.ilk.toFixed(1)})`).join(", ")}; ` +
      `page's search to hits read ${k.sayfa.map((s) => `${s.ms} ms (${s.sonuc} hits)`).join(", ")}`,
  );
}
const ilk = kosular.map((k) => k.tuslar[0].ms);
const sonraki = kosular.flatMap((k) => k.tuslar.slice(1).map((t) => t.ms));
const sayfaIlk = kosular.map((k) => k.sayfa[0]?.ms).filter((x) => x !== undefined);
console.log(
  `palette_desktop first keystroke after a load, key to screen, ${OBJE} objects: median ${medyan(ilk).toFixed(1)} ms ` +
    `(min ${Math.min(...ilk).toFixed(1)}, max ${Math.max(...ilk).toFixed(1)}) over ${TUR} run(s) (goal < ${HEDEF_MS} ms)` +
    (sayfaIlk.length ? `; of it the page's search to hits read median ${medyan(sayfaIlk).toFixed(1)} ms` : ""),
);
console.log(
  `palette_desktop later keystrokes, key to screen: median ${medyan(sonraki).toFixed(1)} ms (max ${Math.max(...sonraki).toFixed(1)} ms)`,
);
process.exit(0);
