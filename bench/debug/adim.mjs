#!/usr/bin/env node
// A debugger step end to end: the real core (the browser host) over the fake sidecar's scripted DBMS_DEBUG, the
// page in Debian's Chromium, stopped in a package body. Each step is a press of F10 (step over). Its time runs
// from the key's event in the page to the moment the page holds the new stop: the stopped line in the source
// tab's editor, the strip's position and the new value in the Variables section (watched by a DOM observer and
// the editor's decoration event, so that no frame is asked for while it waits); then to the first frame after it.
// Beside it, for the same steps of the same run: the page's own `debug_adim` round trip (the call out to its
// answer on the host's stream), the core's time for that command (its timing log), and what the page adds; a
// bare call from the same page (a command that reads a state and sends nothing to the sidecar), the floor of any
// round trip; and the browser's own wait for a frame after one text change on the same page, idle and as long
// after a key's press as a stop comes, which no page can shorten. The step reads the stack and the values of its
// stop in its one sidecar call and carries them in its answer: the goal is under 10 ms.
// Usage: node bench/debug/adim.mjs [steps, default 200]
import { readFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const KOK = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const ADIM = Math.max(5, Number(process.argv[2] ?? 200) || 200);
// Steps taken before the measured ones: the first stops load the editor's decorations and the panels' chunks.
const ISINMA = 3;

const ortam = await import(pathToFileURL(path.join(KOK, "tests/e2e/ortam.mjs")).href);
const HR = ortam.ornekTanim("HR", "dev");

const GOVDE = [
  "PACKAGE BODY TB_PAKET AS",
  "  PROCEDURE calis(p_id IN NUMBER) IS",
  "    v_sayac NUMBER := 0;",
  "  BEGIN",
  "    v_sayac := p_id;",
  "    v_sayac := v_sayac + 1;",
  "  END calis;",
  "END TB_PAKET;",
].join("\n");
// Stop j (from 1) is at line 5 or 6 of the body, with V_SAYAC = j: every step moves the line and changes a value.
const durak = (j) => ({
  owner: "HR",
  ad: "TB_PAKET",
  ns: 2,
  satir: j % 2 ? 5 : 6,
  derinlik: 2,
  sebep: 9,
  degerler: { P_ID: "1", V_SAYAC: String(j) },
  yigin: [["HR", "TB_PAKET", j % 2 ? 5 : 6], [null, null, 4]],
});
const SENARYO = {
  kurallar: [
    { metod: "sorgula", eslesme: { sql: "session_privs" }, sonuc: { satirlar: [{ DBG: 1, HPROF: 1, DCS: 1, DAP: 1, HPT: 1, SURUM: "19.21.0.0.0" }] } },
    {
      metod: "sorgula",
      eslesme: { sql: "all_source", "degiskenler.t": "^PACKAGE BODY$" },
      sonuc: { kolonlar: ["TEXT"], tipler: ["VARCHAR2"], satirlar: GOVDE.split(/(?<=\n)/).map((TEXT) => ({ TEXT })), bitti: true, sonucVarMi: true, sureMs: 1 },
    },
  ],
  debug: { duraklar: [{ satir: 1, sebep: 2 }, ...Array.from({ length: ADIM + ISINMA + 2 }, (_, i) => durak(i + 1))], cikti: [] },
};

const yuzde = (d, p) => d[Math.min(d.length - 1, Math.floor((d.length * p) / 100))];
const ozet = (d) => {
  const s = [...d].sort((x, y) => x - y);
  return `median ${yuzde(s, 50).toFixed(1)} ms, p95 ${yuzde(s, 95).toFixed(1)} ms, max ${s.at(-1).toFixed(1)} ms`;
};
const sinirli = (p, ms, neden) => Promise.race([p, new Promise((_, red) => setTimeout(() => red(new Error(`${neden}: no answer in ${ms / 1000} s`)), ms).unref())]);

const host = await ortam.hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
const tarayici = await ortam.tarayiciAc();
const olculen = [];
let cekirdek = [];
let cipiplak = [];
let okumali = [];
let bosKare = [];
let tusluKare = [];
let tusluCiplak = [];
const medyan = (d) => [...d].sort((x, y) => x - y)[Math.floor(d.length / 2)];
const HEDEF_MS = 10;
// The bare call: a state read on the GUI thread; TALBR_BENCH_CIPLAK=debug_yigin gives one on the worker pool.
const CIPLAK = process.env.TALBR_BENCH_CIPLAK ?? "debug_durum";
try {
  const page = await tarayici.baglam.newPage();
  // Bounds for a hang only: on a loaded two-core machine the first page load can be slow.
  page.setDefaultTimeout(120000);
  // The page's calls as they go out (by id) and their answers on the host's stream, and the step key.
  await page.addInitScript(() => {
    const o = { cagrilar: new Map(), tus: null };
    window.__dbgOlc = o;
    const asil = window.fetch.bind(window);
    window.fetch = (url, secenek) => {
      try {
        const g = secenek && typeof secenek.body === "string" ? JSON.parse(secenek.body) : null;
        if (g && typeof g.cmd === "string") o.cagrilar.set(g.id, { cmd: g.cmd, bas: performance.now(), son: null });
      } catch {
        // not a call of the shell
      }
      return asil(url, secenek);
    };
    const AsilAkis = window.EventSource;
    window.EventSource = class extends AsilAkis {
      constructor(...a) {
        super(...a);
        // Registered before the shell's own listener, so the time is the answer's arrival.
        this.addEventListener("yanit", (e) => {
          const c = o.cagrilar.get(JSON.parse(e.data).id);
          if (c) c.son = performance.now();
        });
      }
    };
    window.addEventListener("keydown", (e) => e.key === "F10" && (o.tus = performance.now()), true);
  });
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor();
  await page.evaluate(() => localStorage.setItem("ayarlar", JSON.stringify({ otomatikSenkron: false })));
  const kayit = await ortam.sayfadanCagir(page, "baglanti_kaydet", { tanim: HR, sifre: "gizli", eskiAd: null });
  if (!kayit.ok) throw new Error(`baglanti_kaydet: ${kayit.p}`);
  await page.reload();
  await page.locator("main[data-hazir] .ustbar").waitFor();
  await ortam.ustBardanBaglan(page, "HR");
  await page.getByRole("button", { name: "New worksheet" }).first().click();
  await page.locator(".worksheet .monaco-editor").waitFor();
  await page.waitForFunction(() => window.__aktifEditor);
  await page.evaluate(() => window.__aktifEditor.setValue("begin tb_paket.calis(1); end;"));
  const dugme = page.locator(".worksheet .ws-debug").last();
  await ortam.bekle(() => dugme.isEnabled(), { sure: 60000, neden: "the debug button enabled" });
  await dugme.click();
  await page.locator(".onay-diyalogu .debug-baslat").click();
  const govde = page.locator('.kaynak-gorunumu[data-kaynak="HR.PACKAGE BODY.TB_PAKET"]');
  await govde.locator(".monaco-editor").waitFor();
  await page.locator(".debug-serit .debug-konum").waitFor();
  // The key goes to the body's editor, as after a click in it.
  await govde.locator(".monaco-editor .view-lines").click({ position: { x: 400, y: 8 } });

  // One step: watch for its stop, press F10, and take the figures of that step.
  const adim = async (j) => {
    await page.evaluate((j) => {
      const o = window.__dbgOlc;
      o.cagrilar.clear();
      o.tus = null;
      const satir = j % 2 ? 5 : 6;
      window.__dbgBekleyen = new Promise((coz, red) => {
        const sinir = setTimeout(() => red(new Error(`no stop ${j} on the page`)), 60000);
        const editor = window.__aktifEditor;
        const durdu = () => {
          const d = editor.getModel()?.getAllDecorations().find((x) => x.options.className === "debug-duran-satir");
          const konum = document.querySelector(".debug-serit .debug-konum")?.textContent ?? "";
          const deger = document.querySelector(".dbg-degiskenler tr[data-ad=V_SAYAC] .dbg-deger")?.textContent;
          return o.tus !== null && d?.range.startLineNumber === satir && konum.startsWith(`HR.TB_PAKET:${satir}`) && deger === String(j);
        };
        let gozcu, dekor, yedek;
        const bak = () => {
          if (!durdu()) return;
          const hazir = performance.now();
          gozcu.disconnect();
          dekor.dispose();
          clearInterval(yedek);
          // The frame that draws it: the first animation frame after the page holds the stop.
          requestAnimationFrame(() => {
            clearTimeout(sinir);
            coz({ hazir, kare: performance.now(), tus: o.tus, cagrilar: [...o.cagrilar.values()] });
          });
        };
        gozcu = new MutationObserver(bak);
        gozcu.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
        dekor = editor.getModel().onDidChangeDecorations(bak);
        // Only for a change neither of them reports; it asks for no frame either.
        yedek = setInterval(bak, 50);
      });
    }, j);
    // The key goes down alone and comes up once the stop is shown, as a person's key does (tens of
    // milliseconds later): its release is no extra traffic through the browser while the step is out.
    await page.keyboard.down("F10");
    const r = await sinirli(page.evaluate(() => window.__dbgBekleyen), 90000, `step ${j}`);
    await page.keyboard.up("F10");
    const a = r.cagrilar.find((c) => c.cmd === "debug_adim");
    if (!a || a.son === null) throw new Error(`step ${j}: no answered debug_adim (${JSON.stringify(r.cagrilar)})`);
    // One round trip per step: any other call the stop makes before it is shown (a read, a lookup of its unit)
    // is a fault the figure would otherwise hide.
    const digerleri = r.cagrilar.filter((c) => c !== a);
    if (digerleri.length) throw new Error(`step ${j}: calls beside debug_adim before the stop was shown: ${digerleri.map((c) => c.cmd).join(", ")}`);
    return {
      toplam: r.hazir - r.tus,
      kareyle: r.kare - r.tus,
      adim: a.son - a.bas,
      tus: a.bas - r.tus,
      sayfa: r.hazir - a.son,
      kare: r.kare - r.hazir,
    };
  };

  // The run stopped at stop 1; step k reaches stop 1 + k.
  for (let k = 1; k <= ISINMA + ADIM; k++) {
    const f = await adim(1 + k);
    if (k > ISINMA) olculen.push(f);
  }
  // Bare calls from the page, one after the other, as many as the steps.
  cipiplak = await page.evaluate(async ({ n, cmd }) => {
    const k = window.__TALBR_KABUK__;
    const istemci = "olc" + Math.random().toString(16).slice(2);
    const akis = new EventSource(`${k.taban}olaylar?istemci=${istemci}`);
    await new Promise((coz) => akis.addEventListener("hazir", coz, { once: true }));
    const sureler = [];
    try {
      for (let i = 0; i < n; i++) {
        const yanit = new Promise((coz) => akis.addEventListener("yanit", coz, { once: true }));
        const bas = performance.now();
        await fetch(`${k.taban}cagri?istemci=${istemci}`, { method: "POST", body: JSON.stringify({ id: i + 1, cmd, args: { baglanti: "HR" } }) });
        await yanit;
        sureler.push(performance.now() - bas);
      }
    } finally {
      akis.close();
    }
    return sureler;
  }, { n: Math.max(20, ADIM), cmd: CIPLAK });
  // The same bare call sent from a key's own event (Shift: no command of its own), as a step's call goes. In
  // Chromium's trace its reply reaches the page only after the frame that follows the key, however early it came.
  await page.evaluate((cmd) => {
    const k = window.__TALBR_KABUK__;
    const istemci = "olc" + Math.random().toString(16).slice(2);
    const akis = new EventSource(`${k.taban}olaylar?istemci=${istemci}`);
    let id = 0;
    window.__dbgTusluCagri = () => {
      window.__dbgTusluSure = new Promise((coz) => {
        const tus = (e) => {
          if (e.key !== "Shift") return;
          window.removeEventListener("keydown", tus, true);
          const n = ++id;
          const bas = performance.now();
          const yanit = (m) => {
            if (JSON.parse(m.data).id !== n) return;
            akis.removeEventListener("yanit", yanit);
            coz(performance.now() - bas);
          };
          akis.addEventListener("yanit", yanit);
          fetch(`${k.taban}cagri?istemci=${istemci}`, { method: "POST", body: JSON.stringify({ id: n, cmd, args: { baglanti: "HR" } }) });
        };
        window.addEventListener("keydown", tus, true);
      });
    };
    return new Promise((coz) => akis.addEventListener("hazir", coz, { once: true }));
  }, CIPLAK);
  for (let i = 0; i < Math.max(20, ADIM); i++) {
    await page.evaluate(() => window.__dbgTusluCagri());
    await page.keyboard.down("Shift");
    tusluCiplak.push(await sinirli(page.evaluate(() => window.__dbgTusluSure), 30000, "the bare call from a key"));
    await page.keyboard.up("Shift");
  }
  // The browser's wait for a frame after one change of a text on the same page: with nothing else going on, and
  // the same change made as long after a key's press as a step's stop comes (Shift: no command of its own).
  await page.evaluate(() => {
    const e = document.body.appendChild(document.createElement("div"));
    e.id = "dbg-olcum-metni";
    e.style.cssText = "position:fixed;right:0;bottom:0;font-size:10px";
    window.__dbgKare = (gecikme) =>
      new Promise((coz) =>
        setTimeout(() => {
          const bas = performance.now();
          e.textContent = String(bas);
          requestAnimationFrame(() => coz(performance.now() - bas));
        }, gecikme),
      );
  });
  const gecikme = Math.round(medyan(olculen.map((f) => f.toplam)));
  for (let i = 0; i < Math.max(20, ADIM); i++) {
    bosKare.push(await page.evaluate((g) => window.__dbgKare(g), 30 + (i % 7) * 3));
    await page.keyboard.down("Shift");
    tusluKare.push(await page.evaluate((g) => window.__dbgKare(g), gecikme));
    await page.keyboard.up("Shift");
  }
  // The core's own time of each step, from its timing log: the measured steps are its last entries.
  const log = await readFile(path.join(host.veriDizini, "logs", "olcum.log"), "utf8").catch(() => "");
  cekirdek = log
    .split("\n")
    .map((s) => /\| debug_adim \| ([\d.]+)/.exec(s)?.[1])
    .filter(Boolean)
    .map(Number)
    .slice(-ADIM);
  okumali = log
    .split("\n")
    .map((s) => /\| debug_adim_okuma \| ([\d.]+)/.exec(s)?.[1])
    .filter(Boolean)
    .map(Number)
    .slice(-ADIM);
} finally {
  await tarayici.kapat();
  await host.kapat();
}

const sutun = (k) => olculen.map((f) => f[k]);
const karsilandi = medyan(sutun("toplam")) < HEDEF_MS;
console.log(`debug_adim_bench ${ADIM} steps over (F10) in a package body, browser host and fake DBMS_DEBUG:`);
console.log(`  key -> the stop in the page (line, strip, stack and values): ${ozet(sutun("toplam"))} (goal: under ${HEDEF_MS} ms; ${karsilandi ? "met" : "NOT met"})`);
console.log(`    from the key to the call going out: ${ozet(sutun("tus"))}`);
console.log(`    debug_adim round trip from the page: ${ozet(sutun("adim"))}`);
if (cekirdek.length === ADIM) console.log(`      the step's one sidecar call in the core, its stack and values read in it (timing log): ${ozet(cekirdek)}`);
else console.log(`      debug_adim in the core: ${cekirdek.length} of ${ADIM} entries in the timing log, not shown`);
if (okumali.length === ADIM) console.log(`      the whole command in the core, its answer built: ${ozet(okumali)}`);
console.log(`      bare call from the page (${CIPLAK}), beside it: ${ozet(cipiplak)}`);
console.log(`      the same bare call sent from a key's own event, as the step's goes: ${ozet(tusluCiplak)} (the browser hands a reply to the page after its first frame past the key)`);
console.log(`    from the step's answer to the stop in the page (no call in between): ${ozet(sutun("sayfa"))}`);
console.log(`  key -> the first frame that shows it: ${ozet(sutun("kareyle"))}`);
console.log(`    of which the wait for that frame: ${ozet(sutun("kare"))}`);
console.log(`    the browser's own wait for a frame after one text change, on the idle page: ${ozet(bosKare)}`);
console.log(`      the same change ${Math.round(medyan(sutun("toplam")))} ms after a key's press (as a stop comes): ${ozet(tusluKare)} (the frame clock's own; no page can shorten it)`);
