// The real front end in Chromium against the real core, through the browser host.
import assert from "node:assert/strict";
import { mkdir, readFile, stat } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, ilkPiksel, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

let host;
let tarayici;

before(async () => {
  host = await hostBaslat();
  tarayici = await tarayiciAc();
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

describe("the main window", () => {
  test("is declared hidden with its minimum size, and the front end shows it once rendered", async () => {
    const once = await host.pencere("main");
    // As declared, not as it is now: on a busy machine the core's fall-back may show the window before Chromium
    // is up. That the page shows it itself is seen in its calls below.
    assert.equal(once.bildirilen_gorunur, false);
    assert.deepEqual(once.en_kucuk, [1200, 800]);
    assert.deepEqual([once.genislik, once.yukseklik], [1440, 900]);

    const page = await tarayici.baglam.newPage();
    const hatalar = [];
    page.on("pageerror", (e) => hatalar.push(String(e)));
    // Every command has a body: an error on the console is a fault of the page or the core.
    page.on("console", (m) => m.type() === "error" && hatalar.push(m.text()));
    const isciler = [];
    page.on("worker", (w) => isciler.push(w.url()));
    // The focus call goes out only after the answer to the show call came back: a full round trip.
    const cagrilar = [];
    page.on("request", (r) => {
      if (r.method() === "POST" && r.url().includes("/_kabuk/cagri")) cagrilar.push(JSON.parse(r.postData()).cmd);
    });

    await page.goto(host.pencereler.get("main"));
    assert.equal(await page.evaluate(() => window.__TALBR_KABUK__.tur), "http");
    // The window opens on the welcome tab; a new worksheet brings the editor.
    await page.locator("main[data-hazir] .ustbar .yeni-worksheet").click({ timeout: 15000 });
    await page.locator("main[data-hazir] .monaco-editor").waitFor({ timeout: 15000 });
    await bekle(() => cagrilar.includes("plugin:window|set_focus"), { neden: "the focus call" });
    // Start-up sends its own calls first (language, subscriptions, settings); of the window's operations the title
    // comes first, then show, then focus.
    assert.deepEqual(cagrilar.filter((c) => c.startsWith("plugin:window|")).slice(0, 3), [
      "plugin:window|set_title",
      "plugin:window|show",
      "plugin:window|set_focus",
    ]);
    const sonra = await bekle(async () => {
      const p = await host.pencere("main");
      return p.gorunur && p.odakli && p;
    }, { neden: "the main window to be shown" });
    assert.equal(sonra.sayfalar, 1);

    // The editor starts its worker (at the latest once text is typed), served like every other file.
    await page.locator(".monaco-editor .view-lines").click();
    await page.keyboard.type("select 1 from dual");
    // The editor draws blanks as no-break spaces.
    const yazilan = async () => (await page.locator(".monaco-editor .view-lines").innerText()).replace(/\u00a0/g, " ");
    await bekle(async () => (await yazilan()).toLowerCase().includes("select 1 from dual"), {
      neden: "the typed text in the editor",
    });
    await bekle(() => isciler.length > 0, { sure: 10000, neden: "the editor worker" });
    assert.match(isciler[0], /\/main\/assets\/editor\.worker-[^/]+\.js$/);

    await mkdir(ARTEFAKT, { recursive: true });
    const dosya = path.join(ARTEFAKT, "ana-pencere.png");
    await page.screenshot({ path: dosya });
    assert.ok((await stat(dosya)).size > 1000);
    assert.deepEqual(hatalar, []);
    await page.close();
  });

  test("answers a command with the core's result, and an unknown one with the router's text", async () => {
    const page = await tarayici.baglam.newPage();
    await page.goto(host.pencereler.get("main"));
    assert.deepEqual(await sayfadanCagir(page, "plugin:app|version", {}), { id: 1, ok: true, p: '"0.18.8"' });
    assert.deepEqual(await sayfadanCagir(page, "yok_boyle", {}), {
      id: 1,
      ok: false,
      p: "Command yok_boyle not found",
    });
    await page.close();
  });
});

describe("the browser host", () => {
  test("refuses every request without the run's token", async () => {
    const { port, taban } = host;
    const belirtec = new URL(taban).pathname.split("/")[1];
    const yanlis = belirtec.replace(/.$/, (c) => (c === "0" ? "1" : "0"));
    const durumlar = [
      [`http://127.0.0.1:${port}/`, 403],
      [`http://127.0.0.1:${port}/main/index.html`, 403],
      [`http://127.0.0.1:${port}/${yanlis}/main/index.html`, 403],
      [`http://127.0.0.1:${port}/${belirtec.slice(0, -1)}/main/index.html`, 403],
      [`http://127.0.0.1:${port}/${belirtec}main/index.html`, 403],
      [`http://127.0.0.1:${port}/x/${belirtec}/main/index.html`, 403],
      [`http://127.0.0.1:${port}/main/_kabuk/durum`, 403],
      [`${taban}main/index.html`, 200],
    ];
    for (const [adres, beklenen] of durumlar) {
      const r = await fetch(adres, { redirect: "manual" });
      assert.equal(r.status, beklenen, adres);
    }
    const cagri = await fetch(`http://127.0.0.1:${port}/main/_kabuk/cagri?istemci=x`, {
      method: "POST",
      body: JSON.stringify({ id: 1, cmd: "plugin:process|exit", args: { code: 3 } }),
    });
    assert.equal(cagri.status, 403);
  });

  test("keeps a page's stream across a dropped connection and writes again what the page missed", async () => {
    const taban = `${host.taban}main/_kabuk/`;
    const istemci = "e2e" + Math.random().toString(16).slice(2);
    // One connection of the stream: its messages as {id, olay, veri}, read as they come.
    const ac = async (sonId) => {
      const kes = new AbortController();
      const r = await fetch(`${taban}olaylar?istemci=${istemci}`, {
        signal: kes.signal,
        headers: sonId === undefined ? {} : { "Last-Event-ID": String(sonId) },
      });
      assert.equal(r.status, 200);
      const okuyucu = r.body.getReader();
      const cozucu = new TextDecoder();
      let tampon = "";
      const sonraki = async () => {
        for (;;) {
          const k = tampon.indexOf("\n\n");
          if (k >= 0) {
            const blok = tampon.slice(0, k);
            tampon = tampon.slice(k + 2);
            const m = {};
            for (const satir of blok.split("\n")) {
              const [alan, ...geri] = satir.split(": ");
              if (alan === "id") m.id = Number(geri.join(": "));
              else if (alan === "event") m.olay = geri.join(": ");
              else if (alan === "data") m.veri = JSON.parse(geri.join(": "));
            }
            if (m.olay) return m;
            continue;
          }
          const { value, done } = await okuyucu.read();
          if (done) throw new Error("the stream ended");
          tampon += cozucu.decode(value, { stream: true });
        }
      };
      return { sonraki, kapat: () => kes.abort() };
    };
    const cagir = async (id) => {
      const r = await fetch(`${taban}cagri?istemci=${istemci}`, {
        method: "POST",
        body: JSON.stringify({ id, cmd: "plugin:app|version", args: {} }),
      });
      return r.status;
    };

    const ilk = await ac();
    assert.deepEqual((await ilk.sonraki()).veri, { devam: false, tam: true });
    assert.equal(await cagir(1), 204);
    const y1 = await ilk.sonraki();
    assert.deepEqual([y1.olay, y1.veri.id, y1.veri.ok], ["yanit", 1, true]);
    ilk.kapat();

    // A call made while the page is away is answered on the stream that waits for it.
    assert.equal(await cagir(2), 204);
    const ikinci = await ac(y1.id);
    assert.deepEqual((await ikinci.sonraki()).veri, { devam: true, tam: true });
    const y2 = await ikinci.sonraki();
    assert.deepEqual([y2.olay, y2.veri.id, y2.id], ["yanit", 2, y1.id + 1]);
    ikinci.kapat();

    // A page that names an older id gets what was written after it once more, in order.
    const ucuncu = await ac(y1.id - 1);
    assert.deepEqual((await ucuncu.sonraki()).veri, { devam: true, tam: true });
    assert.deepEqual([(await ucuncu.sonraki()).veri.id, (await ucuncu.sonraki()).veri.id], [1, 2]);
    ucuncu.kapat();
  });

  test("listens on the loopback address only", async () => {
    // /proc/net/tcp lists listening sockets with their local address in hex (127.0.0.1 = 0100007F).
    const satirlar = (await readFile("/proc/net/tcp", "utf8")).split("\n").slice(1);
    const port = host.port.toString(16).toUpperCase().padStart(4, "0");
    const dinleyen = satirlar
      .map((s) => s.trim().split(/\s+/))
      .filter((a) => a[1]?.endsWith(":" + port) && a[3] === "0A")
      .map((a) => a[1]);
    assert.deepEqual(dinleyen, ["0100007F:" + port]);
    const v6 = (await readFile("/proc/net/tcp6", "utf8").catch(() => "")).split("\n").slice(1);
    assert.ok(!v6.some((s) => s.trim().split(/\s+/)[1]?.endsWith(":" + port)));
  });
});

describe("the entry page's theme", () => {
  // The application script is held back, so what is seen is the inline script's work alone.
  const durumlar = [
    { ad: "koyu", tema: "koyu", beklenen: "#171a20", tur: "koyu" },
    { ad: "koyu with malformed ayarlar", tema: "koyu", ayarlar: "{not json", beklenen: "#171a20", tur: "koyu" },
    { ad: "acik", tema: "acik", beklenen: "#f5f6f8", tur: null },
    { ad: "no choice, dark system", renk: "dark", beklenen: "#171a20", tur: "koyu" },
    { ad: "unknown value, light system", tema: "mor", renk: "light", beklenen: "#f5f6f8", tur: null },
    {
      ad: "koyu with a style and an accent",
      tema: "koyu",
      ayarlar: JSON.stringify({ koyuStil: "gece", vurguRengi: "mavi" }),
      beklenen: "#171a20",
      tur: "koyu",
      stil: "gece",
      vurgu: "mavi",
    },
    {
      ad: "default style and accent leave no attribute",
      tema: "koyu",
      ayarlar: JSON.stringify({ koyuStil: "tallowbracken", vurguRengi: "amber" }),
      beklenen: "#171a20",
      tur: "koyu",
    },
  ];
  for (const d of durumlar) {
    test(`paints before the application script runs: ${d.ad}`, async () => {
      const page = await tarayici.baglam.newPage();
      await page.emulateMedia({ colorScheme: d.renk ?? "light" });
      await page.addInitScript(
        ({ tema, ayarlar }) => {
          if (tema === undefined) localStorage.removeItem("tema");
          else localStorage.setItem("tema", tema);
          if (ayarlar === undefined) localStorage.removeItem("ayarlar");
          else localStorage.setItem("ayarlar", ayarlar);
        },
        { tema: d.tema, ayarlar: d.ayarlar },
      );
      let tutulan;
      const istendi = new Promise((coz) =>
        page.route(/\/assets\/index-[^/]+\.js$/, (r) => {
          tutulan = r;
          coz();
        }),
      );
      await page.goto(host.pencereler.get("main"), { waitUntil: "commit" });
      await istendi;
      await page.waitForFunction(() => document.readyState !== "loading" || document.body !== null);
      const durum = await page.evaluate(() => ({
        tur: document.documentElement.getAttribute("data-tema"),
        stil: document.documentElement.getAttribute("data-koyu-stil"),
        vurgu: document.documentElement.getAttribute("data-vurgu"),
        bosKok: document.getElementById("root")?.childElementCount === 0,
        zemin: getComputedStyle(document.documentElement).backgroundColor,
      }));
      assert.equal(durum.bosKok, true, "the application must not have run yet");
      assert.equal(durum.tur, d.tur);
      assert.equal(durum.stil, d.stil ?? null);
      assert.equal(durum.vurgu, d.vurgu ?? null);
      assert.equal(ilkPiksel(await page.screenshot({ clip: { x: 0, y: 0, width: 1, height: 1 } })), d.beklenen);
      await tutulan.continue();
      await page.locator("main[data-hazir]").waitFor({ timeout: 15000 });
      await page.close();
    });
  }
});
