// Source tabs in Chromium against the real core and the fake sidecar: packages whose text the connection's index
// already holds open from the tree, are checked against the database's text, keep their edits across a reload,
// compile with errors and then cleanly, meet a newer database text, give a test block; the DBA tab's invalid
// objects compile in a batch for one schema.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFile, mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, okunurDugme, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");

// The cached texts, and what the dictionary answers later.
const PAKET_ONBELLEK = "CREATE OR REPLACE PACKAGE TB_PAKET AS\n  PROCEDURE yukle(p_id IN NUMBER, p_ad OUT VARCHAR2);\nEND TB_PAKET;";
const PAKET_DB = "PACKAGE TB_PAKET AS\n  PROCEDURE yukle(p_id IN NUMBER, p_ad OUT VARCHAR2);\n  FUNCTION say RETURN NUMBER;\nEND TB_PAKET;";
const PAKET_GOVDE =
  "PACKAGE BODY TB_PAKET AS\n  FUNCTION say RETURN NUMBER IS BEGIN RETURN 1; END say;\n" +
  "  PROCEDURE yukle(p_id IN NUMBER, p_ad OUT VARCHAR2) IS\n  BEGIN\n    p_ad := 'x';\n  END yukle;\nEND TB_PAKET;";
const BICIM_DB = "PACKAGE TB_BICIM AS procedure a; function b(x number) return number; END TB_BICIM;";
const CAKISMA_ONBELLEK = "CREATE OR REPLACE PACKAGE TB_CAKISMA AS\n  PROCEDURE a;\nEND TB_CAKISMA;";
const CAKISMA_DB1 = "PACKAGE TB_CAKISMA AS\n  PROCEDURE a;\n  PROCEDURE b;\nEND TB_CAKISMA;";
const CAKISMA_DB2 = "PACKAGE TB_CAKISMA AS\n  PROCEDURE a;\n  PROCEDURE b;\n  PROCEDURE c; -- from elsewhere\nEND TB_CAKISMA;";

const cevap = (satirlar) => ({
  kolonlar: Object.keys(satirlar[0] ?? { X: 1 }),
  tipler: Object.keys(satirlar[0] ?? { X: 1 }).map(() => "VARCHAR2"),
  satirlar,
  bitti: true,
  sonucVarMi: true,
  sureMs: 1,
});
const kaynakSatirlari = (metin) => cevap(metin.split(/(?<=\n)/).map((TEXT) => ({ TEXT })));
const n = (ad) => ({ "degiskenler.n": `^${ad}$` });

const INVALID = [
  { OWNER: "APP", OBJECT_NAME: "APP_PK", OBJECT_TYPE: "PACKAGE BODY", SON_DDL: "2026-12-01 09:00" },
  { OWNER: "HR", OBJECT_NAME: "HR_P1", OBJECT_TYPE: "PROCEDURE", SON_DDL: "2026-12-02 10:00" },
  { OWNER: "HR", OBJECT_NAME: "HR_V", OBJECT_TYPE: "VIEW", SON_DDL: "2026-12-03 11:00" },
];

const SENARYO = {
  kurallar: [
    { metod: "sorgula", eslesme: { sql: "all_source", ...n("TB_BICIM") }, sonuc: kaynakSatirlari(BICIM_DB) },
    // The body of TB_PAKET, which only the dictionary holds.
    { metod: "sorgula", eslesme: { sql: "all_source", ...n("TB_PAKET"), "degiskenler.t": "^PACKAGE BODY$" }, sonuc: kaynakSatirlari(PAKET_GOVDE) },
    // The dictionary's text of TB_PAKET: the newer one for the check after opening and the first compile's conflict
    // check (the reloaded page has no open connection, so it checks nothing), then what the first compile stored.
    { metod: "sorgula", eslesme: { sql: "all_source", ...n("TB_PAKET") }, kez: 2, sonuc: kaynakSatirlari(PAKET_DB) },
    { metod: "sorgula", eslesme: { sql: "all_source", ...n("TB_PAKET") }, sonuc: kaynakSatirlari(`${PAKET_DB}\n-- taslak`) },
    { metod: "sorgula", eslesme: { sql: "all_source", ...n("TB_CAKISMA") }, kez: 1, sonuc: kaynakSatirlari(CAKISMA_DB1) },
    { metod: "sorgula", eslesme: { sql: "all_source", ...n("TB_CAKISMA") }, sonuc: kaynakSatirlari(CAKISMA_DB2) },
    // The first compile of TB_PAKET leaves it with errors.
    { metod: "sorgula", eslesme: { ad: "::derle$", sql: "^CREATE OR REPLACE PACKAGE TB_PAKET" }, kez: 1, hata: "ORA-24344: success with compilation error" },
    {
      metod: "sorgula",
      eslesme: { sql: "all_errors", ...n("TB_PAKET") },
      kez: 1,
      sonuc: cevap([
        { LINE: 2, POSITION: 3, ATTRIBUTE: "ERROR", TEXT: "PLS-00103: Encountered the symbol \"PROZEDUR\"\n" },
        { LINE: null, POSITION: null, ATTRIBUTE: "ERROR", TEXT: "PLS-00000: no line given" },
        { LINE: 3, POSITION: 12, ATTRIBUTE: "WARNING", TEXT: "PLW-05018: unit has no AUTHID" },
      ]),
    },
    { metod: "sorgula", eslesme: { sql: "^SELECT status FROM all_objects", ...n("TB_PAKET") }, kez: 1, sonuc: cevap([{ STATUS: "INVALID" }]) },
    { metod: "sorgula", eslesme: { sql: "^SELECT status FROM all_objects" }, sonuc: cevap([{ STATUS: "VALID" }]) },
    { metod: "sorgula", eslesme: { sql: "last_ddl_time" }, sonuc: cevap(INVALID) },
    { metod: "sorgula", eslesme: { sql: "dbms_metadata.get_ddl" }, hata: "ORA-31603: object \"TB_PAKET\" of type PACKAGE not found in schema \"HR\"" },
  ],
};

let host;
let tarayici;
let page;
const hatalar = [];

const sidecarCagrilari = () => host.sidecarCagrilari();

async function ekran(ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}

// The bottom panel's message list, opened when it is not shown.
async function mesajlar() {
  if ((await page.locator(".alt-mesaj-liste").count()) === 0) await page.locator(".altpanel-bar [data-bolum=mesajlar]").click();
  return page.locator(".alt-mesaj-metin").allInnerTexts();
}
async function mesajBekle(desen, neden) {
  try {
    await bekle(async () => (await mesajlar()).some((m) => desen.test(m)), { sure: 10000, neden });
  } catch (e) {
    await ekran(`kaynak-hata-${neden.replace(/\W+/g, "-")}.png`);
    throw new Error(`${e.message}; messages: ${JSON.stringify(await mesajlar())}`);
  }
}
const editorMetni = () => page.evaluate(() => window.__aktifEditor?.getValue() ?? null);
const sekme = (baslik) => page.locator(".sekme-listesi [role=tab]", { hasText: baslik });
const gorunum = (tip, ad) => page.locator(`.kaynak-gorunumu[data-kaynak="HR.${tip}.${ad}"]`);

// The tree's filter finds the object; a double click opens it.
async function agactanAc(ad) {
  const agac = page.locator(".nesne-agaci");
  await agac.locator(".agac-filtre").fill(ad);
  const hit = agac.locator(".agac-hit", { hasText: ad }).first();
  await hit.waitFor({ timeout: 10000 });
  await hit.dblclick();
  return hit;
}

async function sonaYaz(metin) {
  await page.evaluate(() => {
    const e = window.__aktifEditor;
    const m = e.getModel();
    e.setPosition(m.getPositionAt(m.getValueLength()));
    e.focus();
  });
  await page.keyboard.type(metin);
}

before(async () => {
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await page.evaluate(() => localStorage.setItem("ayarlar", JSON.stringify({ otomatikSenkron: false })));
  const uret = await sayfadanCagir(page, "indeks_olustur", { seed: 11, obje: 200, kaynakliPaket: 0 });
  assert.equal(uret.ok, true, uret.p);
  // The connection's index holds the two packages with their source.
  const db = path.join(host.veriDizini, "indeks-HR.db");
  await copyFile(path.join(host.veriDizini, "indeks.db"), db);
  const q = (s) => `'${s.replace(/'/g, "''")}'`;
  execFileSync("sqlite3", [
    db,
    [
      "INSERT INTO objects (owner, name, type, status, last_ddl_time) VALUES ('HR','TB_PAKET','PACKAGE','VALID','2026-12-01 08:00:00');",
      `INSERT INTO kaynaklar (obj_id, icerik) VALUES (last_insert_rowid(), ${q(PAKET_ONBELLEK)});`,
      "INSERT INTO objects (owner, name, type, status, last_ddl_time) VALUES ('HR','TB_CAKISMA','PACKAGE','VALID','2026-12-01 08:00:00');",
      `INSERT INTO kaynaklar (obj_id, icerik) VALUES (last_insert_rowid(), ${q(CAKISMA_ONBELLEK)});`,
      "INSERT INTO objects (owner, name, type, status, last_ddl_time) VALUES ('HR','TB_BICIM','PACKAGE','VALID','2026-12-01 08:00:00');",
      `INSERT INTO kaynaklar (obj_id, icerik) VALUES (last_insert_rowid(), ${q(`CREATE OR REPLACE ${BICIM_DB}`)});`,
      "INSERT INTO ad_fts(ad_fts) VALUES('rebuild'); INSERT INTO kaynak_fts(kaynak_fts) VALUES('rebuild');",
    ].join("\n"),
  ]);
  const kayit = await sayfadanCagir(page, "baglanti_kaydet", { tanim: HR, sifre: "gizli", eskiAd: null });
  assert.equal(kayit.ok, true, kayit.p);
  await page.reload();
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await page.locator(".ustbar .baglanti-secici-dugme").click();
  await page.locator('.baglanti-secici-liste [data-ad="HR"]').click();
  await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
  await page.locator(".nesne-agaci .agac-owner").first().waitFor({ timeout: 15000 });
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

describe("source tabs", () => {
  test("opened from the tree: the cached text, then the database's newer one with a notice", async () => {
    await agactanAc("TB_PAKET");
    const g = gorunum("PACKAGE", "TB_PAKET");
    await g.locator(".monaco-editor").waitFor({ timeout: 15000 });
    await mesajBekle(/HR\.TB_PAKET was changed in the database — tab refreshed/, "the refresh notice");
    await bekle(async () => (await editorMetni()) === `CREATE OR REPLACE ${PAKET_DB}`, { neden: "the database text" });
    assert.match(await g.locator(".kaynak-baslik").innerText(), /HR\.TB_PAKET · PACKAGE/);
    assert.equal(await sekme("TB_PAKET (spec)").count(), 1);
    const cagri = (await sidecarCagrilari()).filter((c) => c.metod === "sorgula" && /all_source/.test(c.params.sql));
    assert.deepEqual(cagri[0].params.degiskenler, { o: "HR", n: "TB_PAKET", t: "PACKAGE" });
    await ekran("kaynak-acildi.png");
    assert.deepEqual(hatalar, []);
  });

  test("an edit survives a reload as a draft, and the tab is dirty at once", async () => {
    const g = gorunum("PACKAGE", "TB_PAKET");
    await g.locator(".kaynak-duzenle").click();
    await sonaYaz("\n-- taslak");
    await sekme("TB_PAKET").locator(".sekme-kirli").waitFor({ timeout: 5000 });
    await bekle(async () => (await page.evaluate(() => localStorage.getItem("kaynak-taslaklar") ?? "")).includes("-- taslak"), {
      neden: "the draft written",
    });
    await page.reload();
    await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
    await sekme("TB_PAKET").click();
    await g.locator(".monaco-editor").waitFor({ timeout: 15000 });
    await bekle(async () => (await editorMetni())?.endsWith("-- taslak"), { neden: "the draft shown" });
    assert.equal(await sekme("TB_PAKET").locator(".sekme-kirli").count(), 1);
    assert.deepEqual(hatalar, []);
  });

  test("compile with errors: INVALID badge, panel rows and markers; after a fix it compiles VALID", async () => {
    const g = gorunum("PACKAGE", "TB_PAKET");
    // The reloaded page starts without open connections.
    if ((await page.locator(".ustbar .baglanti-nokta.bagli").count()) === 0) {
      await page.locator(".ustbar .baglanti-secici-dugme").click();
      await page.locator('.baglanti-secici-liste [data-ad="HR"]').click();
      await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
    }
    await g.locator(".kaynak-duzenle").click();
    await g.getByTestId("kaynak-derle").click();
    await g.getByTestId("derleme-durum").waitFor({ timeout: 10000 });
    assert.equal(await g.getByTestId("derleme-durum").innerText(), "INVALID");
    assert.match(await g.getByTestId("derleme-durum").getAttribute("class"), /rozet-invalid/);
    const satirlar = g.locator(".derleme-paneli .derleme-satir");
    assert.equal(await satirlar.count(), 3);
    assert.deepEqual(await g.locator(".derleme-satir.hata").count(), 2);
    assert.deepEqual(await g.locator(".derleme-satir.uyari").count(), 1);
    assert.match(await satirlar.first().innerText(), /line 2:3 PLS-00103/);
    await mesajBekle(/HR\.TB_PAKET compiled: INVALID — 2 errors — 1 warnings/, "the compile message");
    const isaretler = await page.evaluate(() =>
      window.__aktifEditor
        ? window.monaco?.editor.getModelMarkers({ resource: window.__aktifEditor.getModel().uri }).map((m) => [m.startLineNumber, m.severity])
        : null,
    );
    if (isaretler) assert.deepEqual(isaretler.map((m) => m[0]).sort(), [1, 2, 3]);
    await bekle(async () => (await g.locator(".squiggly-error, .squiggly-warning").count()) > 0, { neden: "markers drawn" });
    // The compiled text is the loaded one now: the draft is gone and the tab is clean.
    assert.equal(await sekme("TB_PAKET").locator(".sekme-kirli").count(), 0);
    assert.equal((await page.evaluate(() => localStorage.getItem("kaynak-taslaklar") ?? "")).includes("-- taslak"), false);
    const derleme = (await sidecarCagrilari()).find((c) => c.metod === "sorgula" && /^CREATE OR REPLACE PACKAGE TB_PAKET/.test(c.params.sql));
    assert.equal(derleme.params.ad, "HR::derle");
    assert.match(derleme.params.sql, /-- taslak$/);
    await ekran("kaynak-derleme-hata.png");

    await sonaYaz("\n-- duzeltildi");
    await g.getByTestId("kaynak-derle").click();
    await bekle(async () => (await g.getByTestId("derleme-durum").innerText()) === "VALID", { neden: "the VALID badge" });
    assert.match(await g.getByTestId("derleme-durum").getAttribute("class"), /rozet-valid/);
    assert.equal(await g.locator(".derleme-paneli").count(), 0);
    await mesajBekle(/HR\.TB_PAKET compiled: VALID$/, "the clean compile message");
    await ekran("kaynak-derleme-tamam.png");
    assert.deepEqual(hatalar, []);
  });

  test("▶ on a member opens a worksheet with its test block", async () => {
    const g = gorunum("PACKAGE", "TB_PAKET");
    await g.locator(".kaynak-icerik-dugme").click();
    const uye = g.locator(".kaynak-uye", { hasText: "yukle" });
    await uye.waitFor({ timeout: 5000 });
    assert.deepEqual(await g.locator(".kaynak-uye .kaynak-uye-ad").allInnerTexts(), ["yukle", "say"]);
    await ekran("kaynak-uyeler.png");
    await uye.locator(".kaynak-uye-test").click();
    await sekme("test · yukle").waitFor({ timeout: 5000 });
    await page.locator(".worksheet .monaco-editor").last().waitFor({ timeout: 15000 });
    await bekle(async () => (await editorMetni())?.includes("HR.TB_PAKET.yukle("), { neden: "the test block" });
    const blok = await editorMetni();
    assert.match(blok, /^-- HR\.TB_PAKET\.yukle test block/);
    assert.match(blok, /p_ad_cikti VARCHAR2\(4000\);  -- OUT/);
    assert.match(blok, /p_id => :p_id,\n      p_ad => p_ad_cikti\);/);
    await ekran("kaynak-test-blogu.png");
    assert.deepEqual(hatalar, []);
  });

  test("a newer database text at compile time opens the conflict dialog; compiling anyway goes on", async () => {
    await agactanAc("TB_CAKISMA");
    const g = gorunum("PACKAGE", "TB_CAKISMA");
    await g.locator(".monaco-editor").waitFor({ timeout: 15000 });
    await mesajBekle(/HR\.TB_CAKISMA was changed in the database — tab refreshed/, "the refresh notice");
    await g.locator(".kaynak-duzenle").click();
    await sonaYaz("\n-- benim");
    await g.getByTestId("kaynak-derle").click();
    const diyalog = page.getByRole("dialog");
    await diyalog.waitFor({ timeout: 5000 });
    assert.match(await diyalog.innerText(), /Newer code in the database/);
    assert.match(await diyalog.innerText(), /HR\.TB_CAKISMA was compiled from somewhere else/);
    await ekran("kaynak-cakisma.png");
    const once = (await sidecarCagrilari()).filter((c) => /^CREATE OR REPLACE PACKAGE TB_CAKISMA/.test(c.params?.sql ?? "")).length;
    assert.equal(once, 0);
    await (await okunurDugme(diyalog.getByRole("button", { name: "Compile anyway (overwrite)" }))).click();
    await bekle(async () => (await g.getByTestId("derleme-durum").count()) === 1, { neden: "the compile" });
    const derleme = (await sidecarCagrilari()).filter((c) => /^CREATE OR REPLACE PACKAGE TB_CAKISMA/.test(c.params?.sql ?? ""));
    assert.equal(derleme.length, 1);
    assert.match(derleme[0].params.sql, /-- benim$/);
    assert.deepEqual(hatalar, []);
  });

  test("the tree compiles one object; its DDL tab shows why the DDL could not be had", async () => {
    const agac = page.locator(".nesne-agaci");
    const hit = agac.locator(".agac-hit", { hasText: "TB_CAKISMA" }).first();
    await hit.click({ button: "right" });
    // The tree's menu alone: the panel around it keeps its own menu to itself.
    assert.equal(await page.locator('[role="menu"]').count(), 1);
    await ekran("kaynak-agac-menu.png");
    await page.getByTestId("menu-derle").click();
    await mesajBekle(/^HR\.TB_CAKISMA compiled$/, "the tree's compile message");
    const alter = (await sidecarCagrilari()).filter((c) => /^ALTER PACKAGE "HR"\."TB_CAKISMA" COMPILE$/.test(c.params?.sql ?? ""));
    assert.equal(alter.length, 1);
    // Opening it again (its tab came back from the reload) shows the same tab.
    await agactanAc("TB_PAKET");
    await bekle(async () => (await sekme("TB_PAKET (spec)").getAttribute("aria-selected")) === "true", { neden: "the existing tab" });
    assert.equal(await sekme("TB_PAKET (spec)").count(), 1);
    const hit2 = agac.locator(".agac-hit", { hasText: "TB_PAKET" }).first();
    await hit2.click({ button: "right" });
    await page.getByRole("menuitem", { name: "Open DDL" }).click();
    const g = page.locator('.kaynak-gorunumu[data-kaynak="HR.PACKAGE.TB_PAKET"]').filter({ hasText: "DDL" });
    await g.locator(".kaynak-hata").waitFor({ timeout: 10000 });
    assert.match(await g.locator(".kaynak-hata").innerText(), /ORA-31603/);
    await ekran("kaynak-ddl-hata.png");
    assert.deepEqual(hatalar, []);
  });

  test("the DBA tab lists invalid objects; filtered to one schema, the batch compiles only its rows", async () => {
    await page.locator(".ustbar").getByRole("button", { name: "DBA", exact: true }).click();
    await page.locator('[data-dba-bolum="invalid"]').click();
    const p = page.getByTestId("dba-invalid-panel");
    await p.locator("tbody tr").first().waitFor({ timeout: 10000 });
    assert.equal(await p.locator("tbody tr.bloklu").count(), 3);
    await p.getByTestId("invalid-sema").selectOption("HR");
    assert.equal(await p.locator("tbody tr").count(), 2);
    await ekran("dba-invalid.png");
    await p.getByTestId("toplu-derle").click();
    const diyalog = page.getByRole("dialog");
    await diyalog.waitFor({ timeout: 5000 });
    assert.match(await diyalog.innerText(), /2 object\(s\) will be compiled in: HR\./);
    const once = (await sidecarCagrilari()).length;
    await diyalog.getByRole("button", { name: "Confirm" }).click();
    await mesajBekle(/^Bulk compile: 2\/2 succeeded 🎉$/, "the batch result");
    const alterler = (await sidecarCagrilari())
      .slice(once)
      .map((c) => c.params?.sql ?? "")
      .filter((s) => /^ALTER /.test(s) && !/^ALTER SESSION/.test(s));
    assert.deepEqual(alterler, ['ALTER PROCEDURE "HR"."HR_P1" COMPILE', 'ALTER VIEW "HR"."HR_V" COMPILE']);
    await ekran("dba-invalid-derlendi.png");
    assert.deepEqual(hatalar, []);
  });

  test("in a worksheet, a call's signature help marks the argument being typed, from the package's cached source", async () => {
    await page.getByRole("button", { name: "New worksheet" }).first().click();
    await page.locator(".worksheet .monaco-editor").last().waitFor({ timeout: 15000 });
    await page.evaluate(() => {
      const e = window.__aktifEditor;
      e.setValue("begin\n  tb_paket.yukle(1, ");
      e.setPosition({ lineNumber: 2, column: 21 });
      e.focus();
      e.trigger("test", "editor.action.triggerParameterHints", {});
    });
    const ipucu = page.locator(".parameter-hints-widget.visible");
    await ipucu.waitFor({ timeout: 10000 });
    assert.match(await ipucu.locator(".signature").innerText(), /yukle\(p_id IN NUMBER, p_ad OUT VARCHAR2\)/);
    assert.equal((await ipucu.locator(".parameter.active").innerText()).trim(), "p_ad OUT VARCHAR2");
    await ekran("imza-yardimi.png");
    assert.deepEqual(hatalar, []);
  });

  test("Ctrl-click on a package call in a worksheet opens the package body at the member", async () => {
    await page.getByRole("button", { name: "New worksheet" }).first().click();
    await page.locator(".worksheet .monaco-editor").last().waitFor({ timeout: 15000 });
    // Where "yukle" stands on the screen, once the editor has laid the text out.
    const yer = await page.evaluate(() => {
      const e = window.__aktifEditor;
      e.setValue("begin\n  tb_paket.yukle(1, :ad);\nend;");
      e.revealLine(2);
      const p = e.getScrolledVisiblePosition({ lineNumber: 2, column: 14 });
      const r = e.getDomNode().getBoundingClientRect();
      return { x: r.left + p.left + 2, y: r.top + p.top + p.height / 2 };
    });
    await page.keyboard.down("Control");
    await page.mouse.click(yer.x, yer.y);
    await page.keyboard.up("Control");
    const g = gorunum("PACKAGE BODY", "TB_PAKET");
    await g.waitFor({ timeout: 15000 });
    await bekle(async () => /PROCEDURE yukle/.test((await editorMetni()) ?? ""), { sure: 10000, neden: "the body's text" });
    // The cursor stands on the member's line, not at the top.
    await bekle(async () => (await page.evaluate(() => window.__aktifEditor.getPosition().lineNumber)) === 3, {
      sure: 10000,
      neden: "the member's line",
    });
    assert.equal(await sekme("TB_PAKET (body)").count(), 1);
    const cagri = (await sidecarCagrilari()).filter((c) => c.metod === "sorgula" && c.params?.degiskenler?.t === "PACKAGE BODY");
    assert.equal(cagri.length >= 1, true);
    await ekran("tanima-git-govde.png");
    assert.deepEqual(hatalar, []);
  });

  test("Format from a source tab's context menu lays the package out again, as an edit of the tab", async () => {
    await agactanAc("TB_BICIM");
    const g = gorunum("PACKAGE", "TB_BICIM");
    await g.locator(".monaco-editor").waitFor({ timeout: 15000 });
    await g.locator(".kaynak-duzenle").click();
    const once = await editorMetni();
    assert.equal(once.split("\n").length, 1);
    await g.locator(".monaco-editor .view-lines").click({ button: "right" });
    await page.locator(".editor-menu [role=menuitem]", { hasText: "Format" }).click();
    await bekle(async () => ((await editorMetni()) ?? "").split("\n").length > 2, { neden: "the formatted text" });
    const sonra = await editorMetni();
    // One statement per line, keywords in upper case.
    assert.match(sonra, /^CREATE OR REPLACE PACKAGE TB_BICIM AS PROCEDURE a;$/m);
    assert.match(sonra, /^FUNCTION b\(x NUMBER\) RETURN NUMBER;$/m);
    assert.match(sonra, /^END TB_BICIM;$/m);
    await sekme("TB_BICIM").locator(".sekme-kirli").waitFor({ timeout: 5000 });
    await ekran("kaynak-bicimli.png");
    assert.deepEqual(hatalar, []);
  });
});
