// Window shells against the real core through the browser host: auxiliary windows opened on main's request, and
// events between windows that main accepts only from the window whose family they belong to.
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, tarayiciAc } from "./ortam.mjs";
import { SURUCU } from "./surucu-hatalari.mjs";

let host;
let tarayici;
let ana;

before(async () => {
  host = await hostBaslat();
  tarayici = await tarayiciAc();
  ana = await tarayici.baglam.newPage();
  await ana.goto(host.pencereler.get("main"));
  await ana.locator("main[data-hazir]").waitFor({ timeout: 15000 });
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

// One call over the host's channel as the window `etiket` (the browser host takes a caller's label from the
// address it calls, as the GTK back end takes it from the webview). Resolves with {ok, p}.
async function kanaldan(page, etiket, cmd, args) {
  return page.evaluate(
    async ({ etiket, cmd, args }) => {
      const taban = window.__TALBR_KABUK__.taban.replace(/[^/]+\/_kabuk\/$/, `${etiket}/_kabuk/`);
      const istemci = "e2e" + Math.random().toString(16).slice(2);
      const akis = new EventSource(`${taban}olaylar?istemci=${istemci}`);
      try {
        await new Promise((coz) => akis.addEventListener("hazir", coz, { once: true }));
        const yanit = new Promise((coz) => akis.addEventListener("yanit", (e) => coz(JSON.parse(e.data)), { once: true }));
        const r = await fetch(`${taban}cagri?istemci=${istemci}`, {
          method: "POST",
          body: JSON.stringify({ id: 1, cmd, args }),
        });
        if (r.status !== 204) return { ok: false, p: `HTTP ${r.status}: ${await r.text()}` };
        const { ok, p } = await yanit;
        return { ok, p };
      } finally {
        akis.close();
      }
    },
    { etiket, cmd, args },
  );
}

const pencereler = async (etiket) => (await host.durum()).pencereler.filter((p) => p.etiket === etiket);

describe("auxiliary windows", () => {
  test("main opens the settings window once; a second request raises it and rebuilds its view", async () => {
    assert.deepEqual(await kanaldan(ana, "main", "ek_pencere_ac", { etiket: "ayarlar", istek: {} }), {
      ok: true,
      p: "null",
    });
    const p = await bekle(async () => (await pencereler("ayarlar"))[0], { neden: "the settings window" });
    assert.equal(p.baslik, "Tallowbracken — Settings");
    assert.deepEqual([p.genislik, p.yukseklik], [960, 680]);
    assert.deepEqual(p.en_kucuk, [720, 480]);
    assert.equal(p.sayfa, "index.html?pencere=ayarlar");

    const ayar = await tarayici.baglam.newPage();
    const hatalar = [];
    ayar.on("pageerror", (e) => hatalar.push(String(e)));
    const cagrilar = [];
    ayar.on("request", (r) => {
      if (r.method() === "POST" && r.url().includes("/_kabuk/cagri")) cagrilar.push(JSON.parse(r.postData()).cmd);
    });
    await ayar.goto(await bekle(() => host.pencereler.get("ayarlar"), { neden: "the settings window's address" }));
    await ayar.locator('[data-gorunum="ayarlar"] h1', { hasText: "Settings" }).waitFor({ timeout: 15000 });
    // The page shows its window itself, long before the core's fall-back would.
    await bekle(() => cagrilar.includes("plugin:window|set_focus"), { neden: "the settings window to show itself" });
    assert.ok(cagrilar.includes("ek_pencere_baslangic"));
    assert.ok(cagrilar.indexOf("plugin:window|show") < cagrilar.indexOf("plugin:window|set_focus"));
    const gosterilen = await bekle(async () => {
      const [q] = await pencereler("ayarlar");
      return q?.gorunur && q.odakli && q;
    }, { neden: "the settings window shown and focused" });
    assert.equal(gosterilen.sayfalar, 1);
    await ayar.locator('.ayar-kategori[data-kategori="gorunum"]').waitFor({ timeout: 5000 });

    assert.equal((await kanaldan(ana, "main", "ek_pencere_ac", { etiket: "ayarlar", istek: { kategori: "veri" } })).ok, true);
    // The view is built anew at the requested category.
    await ayar.locator('.ayar-kategori[data-kategori="veri"]').waitFor({ timeout: 5000 });
    const sonra = await pencereler("ayarlar");
    assert.equal(sonra.length, 1);
    assert.equal(sonra[0].sayfalar, 1);
    assert.equal(cagrilar.filter((c) => c === "plugin:window|show").length, 1, "a later request does not show it again");
    assert.deepEqual(hatalar, []);
    await ayar.close();
  });

  test("an auxiliary window its page closes goes without an error in its console", async () => {
    assert.equal((await kanaldan(ana, "main", "ek_pencere_ac", { etiket: "ayarlar", istek: {} })).ok, true);
    const adres = await bekle(() => host.pencereler.get("ayarlar"), { neden: "the settings window's address" });
    const ayar = await tarayici.baglam.newPage();
    await ayar.addInitScript(() => {
      window.__konsolHatalari = [];
      const asil = console.error.bind(console);
      console.error = (...a) => {
        window.__konsolHatalari.push(a.map(String).join(" "));
        asil(...a);
      };
      // The page closes its event stream once it has heard that its window is gone.
      const kapat = EventSource.prototype.close;
      EventSource.prototype.close = function () {
        window.__akisKapandi = true;
        return kapat.call(this);
      };
    });
    await ayar.goto(adres);
    await ayar.locator('.ayar-kategori[data-kategori="gorunum"]').waitFor({ timeout: 15000 });
    await ayar.keyboard.press("Escape");
    await bekle(async () => (await pencereler("ayarlar")).length === 0, { neden: "the settings window to go" });
    await ayar.waitForFunction(() => window.__akisKapandi === true, null, { timeout: 5000 });
    assert.deepEqual(await ayar.evaluate(() => window.__konsolHatalari), []);
    await ayar.close();
  });

  test("Report a bug opens its form with the parts its own page gathered; the top bar opens the Plug-ins page", async () => {
    await mkdir(ARTEFAKT, { recursive: true });
    assert.equal((await kanaldan(ana, "main", "ek_pencere_ac", { etiket: "hata-bildir", istek: {} })).ok, true);
    const rapor = await tarayici.baglam.newPage();
    await rapor.goto(await bekle(() => host.pencereler.get("hata-bildir"), { neden: "the error-report window's address" }));
    const cerceve = rapor.locator('[data-gorunum="hata-bildir"]');
    await cerceve.locator("h1", { hasText: "Report a bug" }).waitFor({ timeout: 15000 });
    await cerceve.locator('.hata-rapor-liste li[data-kimlik="sistem"]').waitFor({ timeout: 15000 });
    assert.equal(await cerceve.locator(".pencere-bos-not").count(), 0);
    await rapor.screenshot({ path: path.join(ARTEFAKT, "hata-bildir-bos-istek.png") });
    await rapor.close();

    // The top bar's Plugins button opens the plug-ins page (empty here: no plugin is installed).
    await ana.locator('.ustbar button[title="Plugins"]').click();
    await ana.locator('[role="tabpanel"]:not([hidden]) .eklentiler-sayfa').waitFor({ timeout: 15000 });
    assert.equal(await ana.locator('[role="tabpanel"]:not([hidden]) .sekme-govde-bos').count(), 0);
    await ana.screenshot({ path: path.join(ARTEFAKT, "eklentiler-sayfa.png") });
  });

  test("a worksheet window for worksheet 0 is refused", async () => {
    assert.deepEqual(await kanaldan(ana, "main", "ws_pencere_ac", { wsId: 0, baslik: "Worksheet 0", istek: {} }), {
      ok: false,
      p: "geçersiz worksheet: 0",
    });
    assert.deepEqual(await pencereler("ws-0"), []);
  });
});

describe("events between windows", () => {
  const yay = (etiket, event, payload) => kanaldan(ana, etiket, "plugin:event|emit", { event, payload });
  const kartlar = () => ana.locator(".bildirim-kart").allInnerTexts();

  test("main lists a connection manager's message only when the connection manager sent it", async () => {
    for (const [etiket, metin] of [
      ["ayarlar", "ORA-01017: forged by settings"],
      ["export", "ORA-01017: forged by the export window"],
      ["baglantilar", `from the manager: ${SURUCU.reddedildi}`],
    ]) {
      assert.deepEqual(await yay(etiket, "by-mesaj", metin), { ok: true, p: "null" }, etiket);
    }
    await ana.locator(".bildirim-kart", { hasText: "from the manager: NJS-503" }).waitFor({ timeout: 5000 });
    const metinler = (await kartlar()).join("\n");
    assert.doesNotMatch(metinler, /forged/);
  });

  test("main reloads on the settings window's request only", async () => {
    await ana.evaluate(() => (window.__e2eIsaret = 1));
    for (const etiket of ["export", "baglantilar", "main", "ws-1"]) {
      assert.deepEqual(await yay(etiket, "ay-yeniden-yukle", null), { ok: true, p: "null" }, etiket);
    }
    await new Promise((c) => setTimeout(c, 1000));
    assert.equal(await ana.evaluate(() => window.__e2eIsaret), 1);
    const yuklendi = ana.waitForEvent("load", { timeout: 10000 });
    await yay("ayarlar", "ay-yeniden-yukle", null);
    await yuklendi;
    await ana.locator("main[data-hazir]").waitFor({ timeout: 15000 });
    assert.equal(await ana.evaluate(() => window.__e2eIsaret), undefined);
  });
});
