#!/usr/bin/env node
// A palette keystroke end to end: the real core (the browser host) over a generated index of 200,000 objects, the
// page in Debian's Chromium; each keystroke's time from the input event to the first frame after its hits were
// set, beside the core's warm `palet_ara` over an index of the same size (bench/indeks_bench) in the same run.
// With "k" after the size: source search through "k:" over 20,000 package bodies (a tenth of the objects), the
// words typed key by key, each keystroke until the first frame after its hits, 360 keystrokes in all (the words
// again from the first when they run out; goal: p95 < 50 ms), and where the keystrokes' time went: until the page
// had its hits (the call's round trip through the host, with the core's search), from there to the frame (the
// hits drawn), and the core's search alone (its timing-log lines).
// Usage: node bench/palet/tus.mjs [objects, default 200000] [k [keystrokes, default 360]]
import { spawnSync } from "node:child_process";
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

const ortam = await import(pathToFileURL(path.join(KOK, "tests/e2e/ortam.mjs")).href);
const HR = ortam.ornekTanim("HR", "dev");

const yuzde = (d, p) => d[Math.min(d.length - 1, Math.floor((d.length * p) / 100))];
const ozet = (d) => {
  d.sort((x, y) => x - y);
  return `median ${yuzde(d, 50).toFixed(1)} ms, p95 ${yuzde(d, 95).toFixed(1)} ms, max ${d.at(-1).toFixed(1)} ms`;
};

const host = await ortam.hostBaslat({ senaryo: {}, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
const tarayici = await ortam.tarayiciAc();
try {
  const page = await tarayici.baglam.newPage();
  // Tells the page when a palette answer came: the palette logs its timing line as it sets the hits.
  await page.addInitScript((OLAY) => {
    const asil = window.fetch.bind(window);
    window.__paletCevap = null;
    window.fetch = (url, secenek) => {
      try {
        const g = secenek && typeof secenek.body === "string" ? JSON.parse(secenek.body) : null;
        if (g?.cmd === "olcum_kaydet" && g.args?.olay === OLAY && window.__paletCevap) window.__paletCevap(g.args.detay);
      } catch {
        // not a call of ours
      }
      return asil(url, secenek);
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

  // One keystroke: the new text into the input, then the first frame after the answer for exactly that text;
  // the time to the frame and to the hits being set.
  const tus = (aranan) =>
    page.evaluate(
      ([metin, onek]) =>
        new Promise((coz, reddet) => {
          const giris = document.querySelector(".palet-giris");
          const bas = performance.now();
          const t = setTimeout(() => reddet(new Error(`no answer for '${metin}'`)), 10000);
          window.__paletCevap = (detay) => {
            if (!detay.startsWith(`aranan=${metin.trim()} `)) return;
            window.__paletCevap = null;
            const cevap = performance.now() - bas;
            requestAnimationFrame(() =>
              setTimeout(() => {
                clearTimeout(t);
                coz([performance.now() - bas, cevap]);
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

  const hepsi = [];
  const cevaplar = [];
  const cizimler = [];
  const kelimeler = new Map();
  const sinir = KAYNAK ? KAYNAK_TUS : Infinity;
  for (let n = 0; n < (KAYNAK ? Infinity : ARANANLAR.length) && hepsi.length < sinir; n++) {
    const aranan = ARANANLAR[n % ARANANLAR.length];
    const d = kelimeler.get(aranan) ?? [];
    kelimeler.set(aranan, d);
    for (let tur = 0; tur < TUR && hepsi.length < sinir; tur++) {
      await temizle();
      for (let i = 1; i <= aranan.length && hepsi.length < sinir; i++) {
        if (aranan[i - 1] === " ") continue;
        const [ms, cevap] = await tus(aranan.slice(0, i));
        cevaplar.push(cevap);
        cizimler.push(ms - cevap);
        d.push(ms);
        hepsi.push(ms);
      }
    }
  }
  for (const [aranan, d] of kelimeler) console.log(`palet_tus '${aranan}' typed key by key, ${d.length} keystrokes: ${ozet(d)}`);
  const yedek = [...hepsi];
  console.log(`palet_tus all ${hepsi.length} keystrokes over ${OBJE} objects: ${ozet(hepsi)}${KAYNAK ? " (goal: p95 < 50 ms)" : ""}`);
  if (KAYNAK) {
    yedek.sort((x, y) => x - y);
    console.log(`palet_tus source search p99 ${yuzde(yedek, 99).toFixed(1)} ms`);
    // The core's own lines ("baglanti=HR satir=N"), beside the page's ("aranan=..."), in the host's timing log.
    const log = await readFile(path.join(host.veriDizini, "logs", "olcum.log"), "utf8").catch(() => "");
    const cekirdek = log
      .split("\n")
      .map((s) => s.split(" | "))
      .filter((p) => p[1] === "kaynak_ara" && p[3]?.startsWith("baglanti="))
      .map((p) => Number(p[2]));
    console.log(`palet_tus where the time went: keystroke to hits set ${ozet(cevaplar)}; hits set to frame ${ozet(cizimler)}`);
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
