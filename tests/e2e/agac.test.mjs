// The object tree and the palette in Chromium against the real core: a generated index stands in for the
// connection's synchronised one, the fake sidecar answers the connect.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFile, mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");

const DDL_METNI = '  CREATE TABLE "HR"."SAMPLE_TAB" ("ID" NUMBER)';

let host;
let tarayici;
// An object the tree showed, for the palette to find.
let bulunan = null;
// The owner and name of the package that has a body too.
let govdeliPaket = [];
let page;
const hatalar = [];
const cagir = (cmd, args) => sayfadanCagir(page, cmd, args);

before(async () => {
  // The first DDL fetch answers, every later one fails as a dropped object would.
  const senaryo = {
    kurallar: [
      { metod: "sorgula", eslesme: { sql: "get_ddl\\(" }, kez: 1, sonuc: { satirlar: [{ DDL: DDL_METNI }] } },
      { metod: "sorgula", eslesme: { sql: "get_ddl\\(" }, hata: "ORA-31603: object not found in schema", kod: "ORA-31603" },
      {
        metod: "sorgula",
        eslesme: { sql: "all_tab_columns" },
        sonuc: {
          satirlar: [
            { COLUMN_NAME: "ID", DATA_TYPE: "NUMBER", DATA_PRECISION: 10, DATA_SCALE: 0, NULLABLE: "N" },
            { COLUMN_NAME: "DESCRIPTION", DATA_TYPE: "VARCHAR2", CHAR_LENGTH: 200, CHAR_USED: "C", NULLABLE: "Y" },
          ],
        },
      },
    ],
  };
  host = await hostBaslat({ senaryo, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  await tarayici.baglam.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(host.taban).origin });
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  // The generated index takes the place of a synchronisation, which the fake sidecar cannot feed.
  await page.evaluate(() => localStorage.setItem("ayarlar", JSON.stringify({ otomatikSenkron: false })));
  await cagir("indeks_olustur", { seed: 7, obje: 3000, kaynakliPaket: 2 });
  await copyFile(path.join(host.veriDizini, "indeks.db"), path.join(host.veriDizini, "indeks-HR.db"));
  // The generated index has no bodies: the first package gets one, as a real schema has.
  govdeliPaket = execFileSync("sqlite3", [
    path.join(host.veriDizini, "indeks-HR.db"),
    `INSERT INTO objects (owner, name, type, status, last_ddl_time)
       SELECT owner, name, 'PACKAGE BODY', status, last_ddl_time FROM objects WHERE type = 'PACKAGE' ORDER BY name LIMIT 1;
     INSERT INTO ad_fts(ad_fts) VALUES('rebuild');
     SELECT owner || ' ' || name FROM objects WHERE type = 'PACKAGE BODY';`,
  ]).toString().trim().split(" ");
  await cagir("baglanti_kaydet", { tanim: HR, sifre: "gizli", eskiAd: null });
  await page.reload();
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await mkdir(ARTEFAKT, { recursive: true });
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

describe("the object tree and the palette", () => {
  test("an open connection's row shows its tree; a type expands into paged rows; the filter shows hits", async () => {
    await page.locator(".ustbar .baglanti-secici-dugme").click();
    await page.locator('.baglanti-secici-liste [data-ad="HR"]').click();
    await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
    const agac = page.locator(".nesne-agaci");
    await agac.locator(".agac-owner").first().waitFor({ timeout: 15000 });
    const ownerlar = await agac.locator(".agac-owner").count();
    assert.ok(ownerlar >= 1, "owner rows");
    // Expand the first owner (unless the own schema came expanded), then its first type.
    if ((await agac.locator(".agac-tip").count()) === 0) await agac.locator(".agac-owner").first().click();
    await agac.locator(".agac-tip").first().waitFor({ timeout: 10000 });
    await agac.locator(".agac-tip").first().click();
    await bekle(async () => (await agac.locator(".agac-obje .agac-ad").count()) > 5, { sure: 10000, neden: "object rows" });
    await page.screenshot({ path: path.join(ARTEFAKT, "agac.png") });
    const ilk = (await agac.locator(".agac-obje .agac-ad").first().innerText()).trim();
    const tip = (await agac.locator(".agac-tip .agac-ad").first().innerText()).trim();
    bulunan = { ad: ilk, tip, owner: (await agac.locator(".agac-owner .agac-ad").first().innerText()).trim() };
    await agac.locator(".agac-filtre").fill(ilk.slice(0, 4));
    await bekle(async () => (await agac.locator(".agac-hit").count()) > 0, { sure: 10000, neden: "filter hits" });
    assert.ok((await agac.locator(".agac-hit .agac-ad").allInnerTexts()).some((t) => t.startsWith(ilk.slice(0, 4))));
    await agac.locator(".agac-filtre").fill("");
    await agac.locator(".agac-tip").first().waitFor({ timeout: 10000 });
    assert.deepEqual(hatalar, []);
  });

  test("a package and its body are two rows told apart in the filter hits and in the palette", async () => {
    const [sahip, ad] = govdeliPaket;
    assert.ok(sahip && ad, "a package with a body");
    const agac = page.locator(".nesne-agaci");
    await agac.locator(".agac-filtre").fill(ad);
    // Rows of exactly that owner and name (longer names contain it, other schemas have one of their own).
    const tam = (metin) => ({ hasText: new RegExp(`^${metin}$`) });
    const ayni = (satir, adSinifi, sahipSinifi) =>
      page.locator(satir).filter({ has: page.locator(adSinifi, tam(ad)) }).filter({ has: page.locator(sahipSinifi, tam(sahip)) });
    const hitler = ayni(".agac-hit", ".agac-ad", ".agac-sahip");
    await bekle(async () => (await hitler.count()) === 2, { sure: 10000, neden: "the package and its body among the hits" });
    const satirlar = (await hitler.allInnerTexts()).map((t) => t.replace(/\s+/g, " ").trim());
    assert.equal(new Set(satirlar).size, 2, satirlar.join(" | "));
    assert.deepEqual(satirlar.sort(), [`▣ ${ad} ${sahip}`, `▤ ${ad} PACKAGE BODY ${sahip}`]);
    await page.screenshot({ path: path.join(ARTEFAKT, "agac-paket-govde.png") });
    await agac.locator(".agac-filtre").fill("");
    await agac.locator(".agac-tip").first().waitFor({ timeout: 10000 });

    await page.locator("body").click({ position: { x: 700, y: 400 } });
    await page.keyboard.press("Control+p");
    const giris = page.locator(".palet-giris");
    await giris.waitFor({ timeout: 5000 });
    await giris.fill(ad);
    const paletHitleri = ayni(".palet-hit", ".palet-ad", ".palet-sahip");
    await bekle(async () => (await paletHitleri.count()) === 2, { sure: 10000, neden: "the package and its body in the palette" });
    const paletSatirlari = (await paletHitleri.allInnerTexts()).map((t) => t.replace(/\s+/g, " ").trim());
    assert.deepEqual(paletSatirlari.sort(), [`▣ ${ad} ${sahip}`, `▤ ${ad} PACKAGE BODY ${sahip}`]);
    await page.screenshot({ path: path.join(ARTEFAKT, "palet-paket-govde.png") });
    await giris.press("Escape");
    await page.locator(".palet").waitFor({ state: "detached", timeout: 5000 });
  });

  test("Ctrl+P opens the palette; a type prefix searches, Enter opens the object's tab and adds it to Recent", async () => {
    const hit = bulunan;
    assert.ok(hit, "the tree showed an object");
    await page.locator("body").click({ position: { x: 700, y: 400 } });
    await page.keyboard.press("Control+p");
    const giris = page.locator(".palet-giris");
    await giris.waitFor({ timeout: 5000 });
    // A long list keeps the row under the cursor drawn as the keys walk it down past the first screen.
    await giris.fill("t:_");
    await bekle(async () => (await page.locator(".palet-hit").count()) > 10, { sure: 10000, neden: "a long list of hits" });
    for (let i = 0; i < 40; i++) await giris.press("ArrowDown");
    const secili = page.locator('.palet-hit.secili[data-sira="40"]');
    await secili.waitFor({ timeout: 5000 });
    assert.ok(await secili.isVisible());
    await page.screenshot({ path: path.join(ARTEFAKT, "palet-uzun.png") });
    const onek = { TABLE: "t:", VIEW: "v:", PACKAGE: "p:", FUNCTION: "f:", SYNONYM: "s:" }[hit.tip] ?? "";
    await giris.fill(`${onek}${hit.ad}`);
    await page.locator(".palet-hit").first().waitFor({ timeout: 10000 });
    await page.screenshot({ path: path.join(ARTEFAKT, "palet.png") });
    assert.match(await page.locator(".palet-hit").first().innerText(), new RegExp(hit.ad));
    await giris.press("Enter");
    await page.locator(".palet").waitFor({ state: "detached", timeout: 5000 });
    await bekle(async () => (await page.locator(".sekme-baslik, [role=tab]").allInnerTexts()).some((t) => t.includes(hit.ad)), {
      sure: 10000,
      neden: "the object's tab",
    });
    const son = await page.evaluate(() => JSON.parse(localStorage.getItem("son-acilanlar") ?? "[]"));
    assert.equal(son[0]?.ad, hit.ad);
    await page.screenshot({ path: path.join(ARTEFAKT, "palet-acildi.png") });
    assert.deepEqual(hatalar, []);
  });

  test("Copy DDL puts the object's DDL on the clipboard; a failed fetch copies nothing and shows the error", async () => {
    const hit = bulunan;
    assert.ok(hit, "the tree showed an object");
    const agac = page.locator(".nesne-agaci");
    const kopyala = async (sira) => {
      await agac.locator(".agac-obje .agac-ad").nth(sira).click({ button: "right" });
      assert.equal(await page.locator(".solpanel-menu").count(), 1, "one context menu");
      await page.locator(".agac-menu [role=menuitem]", { hasText: "Copy DDL" }).click();
    };
    const pano = () => page.evaluate(() => navigator.clipboard.readText());
    await page.evaluate(() => navigator.clipboard.writeText("before"));

    await kopyala(0);
    await page.getByText(/DDL of .* copied to clipboard/).first().waitFor({ timeout: 10000 });
    assert.equal(await pano(), DDL_METNI);

    await page.evaluate(() => navigator.clipboard.writeText("kept"));
    await kopyala(1);
    await page.getByText(/ORA-31603/).first().waitFor({ timeout: 10000 });
    await page.screenshot({ path: path.join(ARTEFAKT, "agac-ddl-hatasi.png") });
    assert.equal(await pano(), "kept");
    const ddlCagrilari = (await host.sidecarCagrilari()).filter((c) => c.metod === "sorgula" && /get_ddl\(/.test(c.params?.sql ?? ""));
    assert.equal(ddlCagrilari.length, 2);
    assert.deepEqual(hatalar, []);
  });

  test("in a worksheet, an alias and a dot offer its table's columns from the index's connection", async () => {
    const hit = bulunan;
    assert.ok(hit, "the tree showed an object");
    await page.getByRole("button", { name: "New worksheet" }).first().click();
    await page.locator(".worksheet .monaco-editor").waitFor({ timeout: 15000 });
    const metin = `select e. from ${hit.owner}.${hit.ad} e`;
    await page.evaluate((m) => {
      const e = window.__aktifEditor;
      e.setValue(m);
      e.setPosition({ lineNumber: 1, column: 10 });
      e.focus();
      e.trigger("test", "editor.action.triggerSuggest", {});
    }, metin);
    const satirlar = page.locator(".worksheet .suggest-widget .monaco-list-row");
    await satirlar.first().waitFor({ timeout: 10000 });
    await bekle(async () => (await satirlar.allInnerTexts()).some((t) => t.includes("DESCRIPTION")), { sure: 10000, neden: "the columns" });
    const metinler = await satirlar.allInnerTexts();
    assert.match(metinler[0], /^ID/);
    await page.screenshot({ path: path.join(ARTEFAKT, "tamamlama.png") });
    await page.keyboard.press("Enter");
    await bekle(async () => (await page.evaluate(() => window.__aktifEditor.getValue())) === metin.replace("e. ", "e.ID "), {
      neden: "the chosen column in the text",
    });
    assert.deepEqual(hatalar, []);
  });
});
