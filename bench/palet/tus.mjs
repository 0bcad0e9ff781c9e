#!/usr/bin/env node
// A palette keystroke end to end: the real core (the browser host) over a generated index of 200,000 objects, the
// page in Debian's Chromium; each keystroke's time from the input event to the first frame after its hits were
// set (goal: p99 < 16 ms at 1,000,000 objects), keys a typist's pause apart. Beside it, in the same run: `fzf
// --filter` of each keystroke's text over the same names (run after the keystroke), the frame floor (a blank page's
// keystroke answered 5 ms after its input), the first keystroke apart (it loads the connection's list), where each
// keystroke's time went (input to the call's POST, POST to its answer on the page's event stream, answer to hits
// set, hits set to the frame), and the core's warm `palet_ara` over an index of the same size (bench/indeks_bench).
// With "k" after the size: source search through "k:" over 20,000 package bodies (a tenth of the objects), the
// words typed key by key without a pause, each keystroke until the first frame after its hits, 360 keystrokes in
// all (the words again from the first when they run out; goal: p95 < 50 ms), where their time went, and the core's
// search alone (its timing-log lines).
// Usage: node bench/palet/tus.mjs [objects, default 200000] [k [keystrokes, default 360]]
import { spawnSync } from "node:child_process";
import { closeSync, openSync } from "node:fs";
import { copyFile, mkdir, readFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const KOK = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const OBJE = Math.max(1000, Number(process.argv[2] ?? 200000) || 200000);
// The core benchmark's queries, typed a key at a time.
const KAYNAK = process.argv[3] === "k";
const ARANANLAR = KAYNAK
  ? ["customer order", "order_line", "general_sys init_method", "emp salary", "invoice_total amount", "zzq nomatch",
     "procedure get_customer", "payment_status", "account balance history", "audit_log entry"]
  : ["c", "cus", "cus ord", "ord", "cuorapi"];
const TUR = KAYNAK ? 1 : 5;
const KAYNAK_TUS = Math.max(1, Number(process.argv[4] ?? 360) || 360);
const OLAY = KAYNAK ? "kaynak_ara" : "palet_ara";
// The pause between two object keystrokes, as a person types: the page is idle when the next key comes, and its
// frame clock as it then is (the text typed is drawn at once, the hits in a frame after that).
const ARA_MS = 100;
const uyu = (ms) => new Promise((coz) => setTimeout(coz, Math.max(0, ms)));

const ortam = await import(pathToFileURL(path.join(KOK, "tests/e2e/ortam.mjs")).href);
const HR = ortam.ornekTanim("HR", "dev");

const yuzde = (d, p) => d[Math.min(d.length - 1, Math.floor((d.length * p) / 100))];
const ozet = (d) => {
  d.sort((x, y) => x - y);
  return `median ${yuzde(d, 50).toFixed(1)} ms, p95 ${yuzde(d, 95).toFixed(1)} ms, max ${d.at(-1).toFixed(1)} ms`;
};

// What the frames alone allow: a blank page's keystroke whose answer comes ZEMIN_MS after the input, timed as the
// palette's is (input to the first frame after the answer was set).
const ZEMIN_MS = 5;
async function zeminOlc(baglam) {
  const sayfa = await baglam.newPage();
  await sayfa.setContent("<input><div></div>");
  const d = [];
  for (let i = 0; i < 60; i++) {
    d.push(
      await sayfa.evaluate(
        (gecikme) =>
          new Promise((coz) => {
            const giris = document.querySelector("input");
            const bas = performance.now();
            giris.value += "a";
            giris.dispatchEvent(new Event("input", { bubbles: true }));
            const bekle = () => {
              if (performance.now() - bas < gecikme) return void setTimeout(bekle, 0);
              document.querySelector("div").textContent = giris.value;
              requestAnimationFrame(() => setTimeout(() => coz(performance.now() - bas), 0));
            };
            setTimeout(bekle, 0);
          }),
        ZEMIN_MS,
      ),
    );
    await uyu(ARA_MS);
  }
  await sayfa.close();
  return d;
}

const host = await ortam.hostBaslat({ senaryo: {}, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
const tarayici = await ortam.tarayiciAc();
try {
  const page = await tarayici.baglam.newPage();
  // Tells the page when a palette call went out (its POST), when its answer came over the stream, and when its
  // hits were set: the palette logs its timing line right after it set them.
  await page.addInitScript((OLAY) => {
    const asil = window.fetch.bind(window);
    window.__paletCevap = null;
    window.__paletGiden = null;
    window.__paletYanit = null;
    window.fetch = (url, secenek) => {
      try {
        const g = secenek && typeof secenek.body === "string" ? JSON.parse(secenek.body) : null;
        if (g?.cmd === OLAY && window.__paletGiden) window.__paletGiden(g.id, g.args);
        if (g?.cmd === "olcum_kaydet" && g.args?.olay === OLAY && window.__paletCevap) window.__paletCevap(g.args.detay);
      } catch {
        // not a call of ours
      }
      return asil(url, secenek);
    };
    // Heard before the page's own listener (added later): an answer's id is the first key of its message.
    const AsilAkis = window.EventSource;
    window.EventSource = class extends AsilAkis {
      constructor(...a) {
        super(...a);
        this.addEventListener("yanit", (e) => {
          const m = window.__paletYanit && /^\{"id":(\d+)/.exec(e.data);
          if (m) window.__paletYanit(Number(m[1]));
        });
      }
    };
  }, OLAY);
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await page.evaluate(() => localStorage.setItem("ayarlar", JSON.stringify({ otomatikSenkron: false })));
  const uret = Date.now();
  const r = await ortam.sayfadanCagir(page, "indeks_olustur", { seed: 7, obje: OBJE, kaynakliPaket: KAYNAK ? Math.round(OBJE / 10) : 2 });
  if (!r.ok) throw new Error(`indeks_olustur: ${r.p}`);
  console.log(`palet_tus index of ${OBJE} objects generated in ${((Date.now() - uret) / 1000).toFixed(1)} s`);
  await copyFile(path.join(host.veriDizini, "indeks.db"), path.join(host.veriDizini, "indeks-HR.db"));
  await ortam.sayfadanCagir(page, "baglanti_kaydet", { tanim: HR, sifre: "gizli", eskiAd: null });
  await page.reload();
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await page.locator(".ustbar .baglanti-secici-dugme").click();
  await page.locator('.baglanti-secici-liste [data-ad="HR"]').click();
  await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
  await page.locator("body").click({ position: { x: 700, y: 400 } });
  await page.keyboard.press("Control+p");
  await page.locator(".palet-giris").waitFor({ timeout: 5000 });
  // The first key comes a typist's pause after the palette shows, as every later one does after the one before.
  await uyu(ARA_MS);

  // One keystroke: the new text into the input, then the first frame after the answer for exactly that text.
  // Its times from the input event: to the call's POST, to its answer on the stream, to its hits being set, and
  // to the frame.
  const tus = (aranan) =>
    page.evaluate(
      ([metin, onek]) =>
        new Promise((coz, reddet) => {
          const giris = document.querySelector(".palet-giris");
          const bas = performance.now();
          const t = setTimeout(() => reddet(new Error(`no answer for '${metin}'`)), 10000);
          let id = null;
          let giden = NaN;
          let yanit = NaN;
          window.__paletGiden = (i, a) => {
            if (a?.aranan?.trim() !== metin.trim()) return;
            id = i;
            giden = performance.now() - bas;
          };
          window.__paletYanit = (i) => {
            if (i === id) yanit = performance.now() - bas;
          };
          window.__paletCevap = (detay) => {
            if (!detay.startsWith(`aranan=${metin.trim()} `)) return;
            window.__paletCevap = window.__paletGiden = window.__paletYanit = null;
            const cevap = performance.now() - bas;
            requestAnimationFrame(() =>
              setTimeout(() => {
                clearTimeout(t);
                coz({ ms: performance.now() - bas, cevap, giden, yanit });
              }, 0),
            );
          };
          Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(giris, onek + metin);
          giris.dispatchEvent(new Event("input", { bubbles: true }));
        }),
      [aranan, KAYNAK ? "k:" : ""],
    );
  const temizle = () =>
    page.evaluate(() => {
      const giris = document.querySelector(".palet-giris");
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(giris, "");
      giris.dispatchEvent(new Event("input", { bubbles: true }));
    });

  // The anchor: `fzf --filter` of the same text over the same names (read from the index), run after each
  // keystroke, so both see the machine alike.
  const adlar = path.join(host.veriDizini, "adlar.txt");
  const fzfVar = !KAYNAK && spawnSync("fzf", ["--version"]).status === 0;
  if (fzfVar) {
    const fd = openSync(adlar, "w");
    const d = spawnSync("sqlite3", ["-readonly", path.join(host.veriDizini, "indeks-HR.db"), "SELECT name FROM objects"], { stdio: ["ignore", fd, "pipe"] });
    closeSync(fd);
    if (d.status !== 0) throw new Error(`the names for fzf: ${d.stderr || d.error}`);
  }
  const fzf = (metin) => {
    const fd = openSync(adlar, "r");
    const t0 = performance.now();
    const c = spawnSync("fzf", ["--filter", metin], { stdio: [fd, "ignore", "ignore"] });
    const ms = performance.now() - t0;
    closeSync(fd);
    if (c.status > 1) throw new Error(`fzf failed: ${c.stderr || c.error}`);
    return ms;
  };

  const hepsi = [];
  const bolumler = { giden: [], yanit: [], cevap: [], cizim: [] };
  const fzfler = [];
  const kelimeler = new Map();
  const sinir = KAYNAK ? KAYNAK_TUS : Infinity;
  let ilk = null;
  for (let n = 0; n < (KAYNAK ? Infinity : ARANANLAR.length) && hepsi.length < sinir; n++) {
    const aranan = ARANANLAR[n % ARANANLAR.length];
    const d = kelimeler.get(aranan) ?? [];
    kelimeler.set(aranan, d);
    for (let tur = 0; tur < TUR && hepsi.length < sinir; tur++) {
      await temizle();
      for (let i = 1; i <= aranan.length && hepsi.length < sinir; i++) {
        if (aranan[i - 1] === " ") continue;
        const metin = aranan.slice(0, i);
        const z = await tus(metin);
        const bitti = performance.now();
        if (fzfVar) fzfler.push(fzf(metin));
        if (!KAYNAK) await uyu(ARA_MS - (performance.now() - bitti));
        // The first keystroke loads the connection's list (a rule of its own, printed apart).
        if (ilk === null && !KAYNAK) {
          ilk = z;
          continue;
        }
        bolumler.giden.push(z.giden);
        bolumler.yanit.push(z.yanit - z.giden);
        bolumler.cevap.push(z.cevap - z.yanit);
        bolumler.cizim.push(z.ms - z.cevap);
        d.push(z.ms);
        hepsi.push(z.ms);
      }
    }
  }
  for (const [aranan, d] of kelimeler) if (d.length) console.log(`palet_tus '${aranan}' typed key by key, ${d.length} keystrokes: ${ozet(d)}`);
  const yedek = [...hepsi];
  yedek.sort((x, y) => x - y);
  if (ilk) console.log(`palet_tus the first keystroke (${ARA_MS} ms after the palette showed; the list of ${OBJE} objects loads from the palette's opening): ${ilk.ms.toFixed(1)} ms (goal: < 100 ms), its answer sent after ${ilk.giden.toFixed(1)} ms and back at ${ilk.yanit.toFixed(1)} ms`);
  console.log(
    `palet_tus all ${hepsi.length} keystrokes${KAYNAK ? "" : " after the first"} over ${OBJE} objects: ${ozet(hepsi)}, p99 ${yuzde(yedek, 99).toFixed(1)} ms` +
      (KAYNAK ? " (goal: p95 < 50 ms)" : " (goal: p99 < 16 ms end to end at 1,000,000 objects)"),
  );
  if (fzfVar) console.log(`palet_tus anchor: fzf --filter of the same ${fzfler.length} texts over the same names, alternated: ${ozet(fzfler)}`);
  if (!KAYNAK) {
    const t = await zeminOlc(tarayici.baglam);
    console.log(`palet_tus the frame floor, a blank page in the same browser whose answer is set ${ZEMIN_MS} ms after the input, ${t.length} keystrokes at the same pace: ${ozet(t)}, p99 ${yuzde(t, 99).toFixed(1)} ms`);
  }
  console.log(
    `palet_tus where the time went: input to the call's POST ${ozet(bolumler.giden)}; POST to its answer on the stream ` +
      `${ozet(bolumler.yanit)}; answer to hits set ${ozet(bolumler.cevap)}; hits set to frame ${ozet(bolumler.cizim)}`,
  );
  if (KAYNAK) {
    console.log(`palet_tus source search p99 ${yuzde(yedek, 99).toFixed(1)} ms`);
    // The core's own lines ("baglanti=HR satir=N"), beside the page's ("aranan=..."), in the host's timing log.
    const log = await readFile(path.join(host.veriDizini, "logs", "olcum.log"), "utf8").catch(() => "");
    const cekirdek = log
      .split("\n")
      .map((s) => s.split(" | "))
      .filter((p) => p[1] === "kaynak_ara" && p[3]?.startsWith("baglanti="))
      .map((p) => Number(p[2]));
    if (cekirdek.length) console.log(`palet_tus the core's search alone, ${cekirdek.length} searches: ${ozet(cekirdek)}`);
  }
} finally {
  await tarayici.kapat();
  await host.kapat();
}

// The core alone, warm, over its own index of the same size (it always builds 200,000 objects; a smoke run of a
// smaller index leaves it out).
if (OBJE === 200000 && !KAYNAK) {
  const c = spawnSync(path.join(KOK, "build/bench/indeks_bench"), ["--benchmark_filter=PaletSicak", "--benchmark_min_time=0.05", "--benchmark_color=false"], {
    encoding: "utf8",
  });
  if (c.status === 0) {
    for (const s of c.stdout.replace(/\x1b\[[0-9;]*m/g, "").split("\n").filter((s) => s.startsWith("PaletSicak"))) console.log(`palet_ara core, warm: ${s.replace(/\s+/g, " ")}`);
  } else {
    console.error(`indeks_bench failed: ${c.stderr || c.error}`);
    process.exitCode = 1;
  }
}
