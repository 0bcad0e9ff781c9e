// Background jobs in Chromium against the real core and the fake sidecar: a query sent from the worksheet editor's
// context menu opens the Long operations panel and shows running while the fake holds it, ends done with the
// finish message, and its kept rows open in the result window over the main window. A PROD worksheet shows the
// menu item disabled with its reason.
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import {
  ARTEFAKT,
  bagliWorksheet,
  bekle,
  cagrilariTopla,
  hostBaslat,
  ornekTanim,
  sayfadanCagir,
  sifreyleKaydet,
  tarayiciAc,
} from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const PROD = ornekTanim("PROD", "prod");

const SENARYO = {
  kurallar: [
    {
      metod: "sorgula",
      eslesme: { sql: "uzun_tablo", ad: "^HR::is\\d+$" },
      // Held until the test releases it with a marked ping.
      bekle: { metod: "ping", eslesme: { isaret: "^birak$" } },
      sonuc: {
        kolonlar: ["ID", "AD"],
        tipler: ["NUMBER", "VARCHAR2"],
        satirlar: [
          { ID: 1, AD: "bir" },
          { ID: 2, AD: "iki" },
          { ID: 3, AD: "üç" },
        ],
        bitti: true,
        sonucVarMi: true,
      },
    },
  ],
};

let host;
let tarayici;
let page;
const komutlar = [];

async function ekranGoruntusu(ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}
async function metinYaz(metin, imlec = 0) {
  await page.evaluate(
    ({ metin, imlec }) => {
      const e = window.__aktifEditor;
      e.setValue(metin);
      e.setPosition(e.getModel().getPositionAt(imlec));
      e.focus();
    },
    { metin, imlec },
  );
}
async function mesajlar() {
  if ((await page.locator(".alt-mesaj-liste").count()) === 0) await page.locator('.altpanel-bolum[data-bolum="mesajlar"]').click();
  return page.locator(".alt-mesaj-liste .alt-mesaj-metin").allInnerTexts();
}
const panel = () => page.locator(".isler-paneli");

before(async () => {
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  await page.setViewportSize({ width: 1400, height: 860 });
  cagrilariTopla(page, komutlar);
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await sifreyleKaydet(page, PROD);
  await bagliWorksheet(page, host, HR);
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

describe("background jobs", () => {
  test("a query sent from the editor runs in the panel, finishes with its message and opens its rows", async () => {
    await metinYaz("select id, ad\n  from uzun_tablo;", 5);
    await page.locator(".worksheet .monaco-editor .view-lines").click({ button: "right" });
    await page.getByRole("menuitem", { name: /Run in background/ }).click();

    // The panel opens by itself and follows the job while the fake holds its statement.
    const satir = panel().locator('.is-satiri[data-is="1"]');
    await satir.waitFor({ timeout: 10000 });
    // A running job shows how long it has run, as a finished one does.
    await bekle(async () => /^running · \d+ sn$/.test(await satir.locator(".is-alt").innerText()), { neden: "running with its time so far" });
    assert.deepEqual(
      komutlar.filter((k) => k.cmd === "uzun_is_baslat").map((k) => k.args),
      [{ baglanti: "HR", sql: "select id, ad\n  from uzun_tablo", enFazla: 4 }],
    );
    await page.locator(".solpanel-baslik", { hasText: "Long operations" }).getByText("· 1 (1 running)").waitFor();
    assert.ok((await mesajlar()).includes("Sent to background — follow it under Long operations"));
    await ekranGoruntusu("isler-kosuyor.png");

    const sidecar = await host.sidecarCagrilari();
    const sorgu = sidecar.find((c) => c.metod === "sorgula" && c.params.ad === "HR::is1");
    assert.deepEqual(sorgu.params, { ad: "HR::is1", sql: "select id, ad\n  from uzun_tablo", degiskenler: {}, maxSatir: 1000 });

    // Released: done, with the finish message.
    assert.equal((await sayfadanCagir(page, "oracle_rpc", { metod: "ping", params: { isaret: "birak" } })).ok, true);
    await bekle(async () => /^done · \d+ sn · 3 rows$/.test(await satir.locator(".is-alt").innerText()), { neden: "done", sure: 10000 });
    await bekle(async () => (await mesajlar()).some((m) => /^Job #1 finished · select id, ad from uzun_tablo · 3 rows · \d+\.\d s$/.test(m)), {
      neden: "the finish message",
    });
    await page.locator(".solpanel-baslik", { hasText: "Long operations" }).getByText("· 1", { exact: true }).waitFor();
    await ekranGoruntusu("isler-bitti.png");

    // The kept result in its window over the main window.
    await satir.getByRole("button", { name: "Open result" }).click();
    const pencere = page.getByRole("dialog", { name: "Background job #1 — result" });
    await pencere.waitFor();
    await pencere.getByText("üç").waitFor();
    assert.match(await pencere.locator(".is-sonuc-ozet").innerText(), /^3 rows · select id, ad from uzun_tablo$/);
    await ekranGoruntusu("isler-sonuc.png");
    await page.keyboard.press("Escape");
    await pencere.waitFor({ state: "detached" });

    // The job's session was closed after the statement.
    const sonra = await host.sidecarCagrilari();
    assert.ok(sonra.filter((c) => c.metod === "kapat" && c.params.ad === "HR::is1").length >= 2);
    // Removed from the list once its just-finished time is over.
    await bekle(async () => !(await satir.getByRole("button", { name: "Remove from list" }).isDisabled()), { neden: "removable" });
    await satir.getByRole("button", { name: "Remove from list" }).click();
    await page.locator(".solpanel-bos", { hasText: "No background jobs" }).waitFor();
  });

  test("a job past its connection's cap waits in the panel and is cancelled while it waits", async () => {
    const baslat = (sql) => sayfadanCagir(page, "uzun_is_baslat", { baglanti: "HR", sql, enFazla: 1 });
    const bir = await baslat("select * from uzun_tablo where id = 1");
    const iki = await baslat("select * from uzun_tablo where id = 2");
    assert.equal(bir.ok, true, JSON.stringify(bir));
    assert.equal(iki.ok, true, JSON.stringify(iki));
    const kosan = panel().locator(`.is-satiri[data-is="${bir.p}"]`);
    const bekleyen = panel().locator(`.is-satiri[data-is="${iki.p}"]`);
    await bekle(async () => (await kosan.locator(".is-alt").innerText()).startsWith("running"), { neden: "running", sure: 10000 });
    await bekle(async () => (await bekleyen.locator(".is-alt").innerText()).startsWith("waiting"), { neden: "waiting", sure: 10000 });
    await ekranGoruntusu("isler-bekliyor.png");
    // The waiting job has no session yet.
    assert.equal((await host.sidecarCagrilari()).some((c) => c.params?.ad === `HR::is${iki.p}`), false);

    await bekleyen.getByRole("button", { name: "Cancel" }).click();
    await bekle(async () => (await bekleyen.locator(".is-alt").innerText()).startsWith("cancelled"), { neden: "cancelled" });
    assert.equal((await sayfadanCagir(page, "oracle_rpc", { metod: "ping", params: { isaret: "birak" } })).ok, true);
    await bekle(async () => (await kosan.locator(".is-alt").innerText()).startsWith("done"), { neden: "done", sure: 10000 });
    assert.equal((await host.sidecarCagrilari()).some((c) => c.params?.ad === `HR::is${iki.p}`), false);
    for (const r of [kosan, bekleyen]) {
      await bekle(async () => !(await r.getByRole("button", { name: "Remove from list" }).isDisabled()), { neden: "removable" });
      await r.getByRole("button", { name: "Remove from list" }).click();
    }
    await page.locator(".solpanel-bos", { hasText: "No background jobs" }).waitFor();
  });

  test("a DROP TABLE is refused in the front end and never reaches the core", async () => {
    const once = komutlar.length;
    await metinYaz("drop table emp");
    await page.locator(".worksheet .monaco-editor .view-lines").click({ button: "right" });
    await page.getByRole("menuitem", { name: /Run in background/ }).click();
    await bekle(async () => (await mesajlar()).some((m) => m.startsWith("TRUNCATE/DROP need confirmation")), { neden: "refused" });
    assert.equal(komutlar.slice(once).some((k) => k.cmd === "uzun_is_baslat"), false);
  });

  test("the editor item is disabled with its reason without a connection and on a PROD connection", async () => {
    const oge = () => page.getByRole("menuitem", { name: /Run in background/ });
    const menuyuAc = async () => {
      await page.locator(".worksheet .monaco-editor .view-lines").click({ button: "right" });
      await oge().waitFor();
    };
    await metinYaz("select 1 from dual");
    await page.locator(".ws-baglanti").selectOption("");
    await menuyuAc();
    assert.equal(await oge().isDisabled(), true);
    assert.equal(await oge().getAttribute("title"), "Select a connection first");
    await page.keyboard.press("Escape");

    // A production connection is confirmed before it opens.
    await page.locator(".ustbar .baglanti-secici-dugme").click();
    await page.locator('.baglanti-secici-liste [data-ad="PROD"]').click();
    await page.getByRole("dialog", { name: "Connect to PROD?" }).getByRole("button", { name: "Connect" }).click();
    await page.locator('.ws-baglanti option[value="PROD"]').waitFor({ state: "attached", timeout: 15000 });
    await page.locator(".ws-baglanti").selectOption("PROD");
    await menuyuAc();
    assert.equal(await oge().isDisabled(), true);
    assert.equal(await oge().getAttribute("title"), "Not available on PROD connections: background runs skip the PROD confirmation");
    await ekranGoruntusu("isler-prod-menu.png");
    await page.keyboard.press("Escape");
  });
});
