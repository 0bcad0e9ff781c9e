// Editing a query's rows in the worksheet's grid, and the worksheet's own file flows, in Chromium against the real
// core and the fake sidecar: the lock re-runs the query with the row id, a changed cell, a new row and a deleted
// row become UPDATE, INSERT and DELETE in the confirmed statement list, run with `onayli` and committed; a
// Windows-1254 file opened into the worksheet from its toolbar and saved with Ctrl+S keeps its bytes; a new
// worksheet asks for a path on its first save only; two copies of one file handed over at start open once.
import assert from "node:assert/strict";
import { mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bagliWorksheet, bekle, cagrilariTopla, hostBaslat, ornekTanim, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");

const EMP = {
  kolonlar: ["EMPNO", "ENAME", "SAL"],
  tipler: ["NUMBER", "VARCHAR2", "NUMBER"],
  satirlar: [
    { EMPNO: 7369, ENAME: "SMITH", SAL: 800 },
    { EMPNO: 7499, ENAME: "ALLEN", SAL: 1600 },
    { EMPNO: 7521, ENAME: "WARD", SAL: 1250 },
  ],
  bitti: true,
  sonucVarMi: true,
  sureMs: 2,
};
const KILITLI = (satirlar) => ({
  ...EMP,
  kolonlar: ["TALBR$ROWID", ...EMP.kolonlar],
  tipler: ["ROWID", ...EMP.tipler],
  satirlar: satirlar.map((s, i) => ({ "TALBR$ROWID": `AAAR${i + 1}`, ...s })),
});
const SENARYO = {
  kurallar: [
    // The lock's query; after the insert it comes back with the new row.
    { metod: "sorgulaAkisli", eslesme: { sql: "TALBR\\$ROWID" }, sonuc: KILITLI(EMP.satirlar), kez: 1 },
    {
      metod: "sorgulaAkisli",
      eslesme: { sql: "TALBR\\$ROWID" },
      sonuc: KILITLI([{ EMPNO: 7369, ENAME: "SMYTHE", SAL: 800 }, { EMPNO: 7521, ENAME: "WARD", SAL: 1250 }, { EMPNO: 9001, ENAME: "NEW", SAL: null }]),
    },
    { metod: "sorgulaAkisli", eslesme: { sql: "(?i)^select \\* from emp$" }, sonuc: EMP },
    { metod: "sorgulaAkisli", eslesme: { sql: "^(UPDATE|INSERT|DELETE) " }, sonuc: { kolonlar: [], tipler: [], satirlar: [], bitti: true, sonucVarMi: false, sureMs: 1, etkilenen: 1 } },
  ],
};

let host;
let tarayici;
let page;
let dizin;
const hatalar = [];
const komutlar = [];

async function ekranGoruntusu(ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}
const diyalogaCevap = (cevap) => fetch(host.taban + "_kabuk/diyalog", { method: "POST", body: JSON.stringify(cevap) });
const ws = () => page.locator('.sekme-govde:not([hidden]) .worksheet');
const izgara = () => ws().locator(".izgara");
const arac = () => ws().locator(".ws-arac");
const hucre = (r, c) => izgara().locator(".izgara-satir").nth(r).locator(".izgara-h").nth(c);
const sidecar = async (metod) => (await host.sidecarCagrilari()).filter((c) => c.metod === metod);
const editorMetni = () => page.evaluate(() => window.__aktifEditor.getValue());

async function metinYaz(metin) {
  await page.evaluate((metin) => {
    const e = window.__aktifEditor;
    e.setValue(metin);
    e.focus();
  }, metin);
}

before(async () => {
  dizin = await mkdtemp(path.join(tmpdir(), "talbr-e2e-duzen-"));
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  cagrilariTopla(page, komutlar);
  await bagliWorksheet(page, host, HR);
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
  await rm(dizin, { recursive: true, force: true });
});

describe("editing a result's rows", () => {
  test("Edit re-runs with the row id; a changed cell, a new row and a deleted row run as UPDATE, INSERT and DELETE, then commit", async () => {
    await metinYaz("select * from emp");
    await arac().getByRole("button", { name: "⚡ Run", exact: true }).click();
    await hucre(0, 1).getByText("SMITH").waitFor({ timeout: 10000 });

    await izgara().getByTestId("grid-kilit-ac").click();
    await izgara().getByTestId("grid-kilit-kapat").waitFor({ timeout: 10000 });
    const kilit = (await sidecar("sorgulaAkisli")).at(-1);
    assert.equal(kilit.params.sql, 'SELECT ROWID AS "TALBR$ROWID", emp.* from emp\nFOR UPDATE');
    assert.equal(kilit.params.ad, "HR::ws1");
    // The row id column stays hidden; the blank new row ends the list.
    assert.deepEqual(await izgara().locator('[role="columnheader"]').allInnerTexts(), ["EMPNO", "ENAME", "SAL"]);
    assert.equal(await izgara().locator(".izgara-satir").count(), 4);

    await hucre(0, 1).dblclick();
    await izgara().locator("input.izgara-alan").fill("SMYTHE");
    await page.keyboard.press("Enter");
    await hucre(0, 1).and(page.locator(".degisti")).waitFor();
    // The blank row takes a value and becomes a new row; another blank one follows it.
    await hucre(3, 0).dblclick();
    await izgara().locator("input.izgara-alan").fill("9001");
    await page.keyboard.press("Tab");
    assert.equal(await izgara().locator(".izgara-satir").count(), 5);
    await hucre(3, 1).dblclick();
    await izgara().locator("input.izgara-alan").fill("NEW");
    await page.keyboard.press("Enter");
    await hucre(1, 1).click({ button: "right" });
    await page.getByRole("menuitem", { name: "Delete selected rows" }).click();
    await izgara().locator(".izgara-satir.silindi").waitFor();
    await ekranGoruntusu("izgara-duzen-bekleyen.png");

    await izgara().getByTestId("grid-uygula").click();
    const diyalog = page.getByRole("dialog", { name: "Apply changes on HR" });
    await diyalog.waitFor();
    assert.equal(
      await diyalog.locator(".onizleme-metin").innerText(),
      `UPDATE emp SET\n    "ENAME" = 'SMYTHE'\nWHERE ROWID = 'AAAR1';\n\n` +
        `INSERT INTO emp ("EMPNO", "ENAME")\nVALUES (9001, 'NEW');\n\n` +
        `DELETE FROM emp\nWHERE ROWID = 'AAAR2';`,
    );
    await ekranGoruntusu("izgara-duzen-onizleme.png");
    const once = komutlar.length;
    await diyalog.getByRole("button", { name: "Run", exact: true }).click();
    await diyalog.waitFor({ state: "detached", timeout: 10000 });
    const giden = komutlar.slice(once).filter((k) => k.cmd === "ws_calistir").map((k) => k.args);
    assert.deepEqual(
      giden.map((a) => [a.sql.split("\n")[0], a.onayli, a.ws]),
      [
        ["UPDATE emp SET", true, 1],
        ['INSERT INTO emp ("EMPNO", "ENAME")', true, 1],
        ["DELETE FROM emp", true, 1],
        ['SELECT ROWID AS "TALBR$ROWID", emp.* from emp', true, 1],
      ],
    );
    // The inserted row came back with its row id; the deleted one is gone; the badge counts the statements.
    await hucre(2, 1).getByText("NEW").waitFor({ timeout: 10000 });
    assert.deepEqual(await izgara().locator(".izgara-satir .izgara-h:nth-child(2)").allInnerTexts(), ["SMYTHE", "WARD", "NEW", ""]);
    assert.equal(await izgara().locator(".degisti").count(), 0);
    assert.match(await arac().locator(".ws-rozet.islem").innerText(), /3 rows/);
    await page.locator(".altpanel-bar [data-bolum=mesajlar]").click();
    await page.locator(".alt-mesaj-liste").getByText("1 row(s) deleted — COMMIT or ROLLBACK to finish").first().waitFor();
    await ekranGoruntusu("izgara-duzen-uygulandi.png");

    const commitOnce = (await sidecar("tamamla")).length;
    await arac().getByRole("button", { name: "Commit", exact: true }).click();
    await arac().locator(".ws-rozet.islem").waitFor({ state: "detached", timeout: 10000 });
    const tamamla = (await sidecar("tamamla")).slice(commitOnce);
    assert.equal(tamamla.length, 1);
    assert.equal(tamamla[0].params.ad, "HR::ws1");
    assert.deepEqual(hatalar, []);
  });
});

describe("the worksheet's file", () => {
  test("a Windows-1254 file opened from the toolbar keeps its bytes through Ctrl+S; a dirty worksheet asks first", async () => {
    const dosya = path.join(dizin, "tr.sql");
    // "select 'ş' from dual" with ş as the single byte 0xFE.
    await writeFile(dosya, Buffer.concat([Buffer.from("select '"), Buffer.from([0xfe]), Buffer.from("' from dual\n")]));
    await metinYaz("select 1 from dual");
    await diyalogaCevap({ sec: dosya });
    await arac().getByRole("button", { name: /^Open file \(/ }).click();
    // The text was changed: the question comes first.
    const soru = page.getByRole("dialog").filter({ hasText: "Save before opening another file?" });
    await soru.waitFor({ timeout: 10000 });
    await ekranGoruntusu("ws-dosya-kirli-soru.png");
    await soru.getByRole("button", { name: "Open without saving" }).click();
    await bekle(async () => (await editorMetni()) === "select 'ş' from dual\n", { sure: 10000, neden: "the opened text" });
    const sekme = page.locator('.sekme.aktif[role="tab"]');
    assert.match(await sekme.innerText(), /^tr\.sql/);

    await page.evaluate(() => {
      const e = window.__aktifEditor;
      e.setValue("select 'ş', 'ğ' from dual\n");
      e.focus();
    });
    await bekle(async () => /●/.test(await sekme.innerText()), { neden: "the unsaved mark" });
    const dialogOnce = (await host.durum()).diyaloglar.length;
    await page.keyboard.press("Control+s");
    await bekle(async () => (await readFile(dosya)).includes(0xf0), { sure: 10000, neden: "the saved file" });
    assert.deepEqual(await readFile(dosya), Buffer.concat([Buffer.from("select '"), Buffer.from([0xfe]), Buffer.from("', '"), Buffer.from([0xf0]), Buffer.from("' from dual\n")]));
    assert.equal((await host.durum()).diyaloglar.length, dialogOnce);
    assert.match(await ws().getByTestId("ws-mesaj-satiri").innerText(), /^Saved: .*tr\.sql$/);
    assert.doesNotMatch(await sekme.innerText(), /●/);
    await ekranGoruntusu("ws-dosya-kaydedildi.png");
    assert.deepEqual(hatalar, []);
  });

  test("a new worksheet's first Ctrl+S asks for a path, the toolbar's save then does not; the title becomes the file's name", async () => {
    await page.getByRole("button", { name: "New worksheet" }).first().click();
    await bekle(async () => (await page.locator('.sekme.aktif[role="tab"]').innerText()).startsWith("Worksheet"), { neden: "the new tab" });
    await ws().locator(".monaco-editor").waitFor({ timeout: 15000 });
    await metinYaz("select 2 from dual");
    const dosya = path.join(dizin, "yeni.sql");
    await diyalogaCevap({ sec: dosya });
    const once = (await host.durum()).diyaloglar.length;
    await bekle(async () => /●/.test(await page.locator('.sekme.aktif[role="tab"]').innerText()), { neden: "the unsaved mark" });
    await page.keyboard.press("Control+s");
    await bekle(async () => (await readFile(dosya, "utf8").catch(() => "")) === "select 2 from dual", { sure: 10000, neden: "the first save" });
    const d = (await host.durum()).diyaloglar;
    assert.equal(d.length, once + 1);
    assert.equal(d.at(-1).tur, "kaydet");
    assert.equal(d.at(-1).onerilen_ad, "sorgu.sql");
    await bekle(async () => /^yeni\.sql/.test(await page.locator('.sekme.aktif[role="tab"]').innerText()), { neden: "the file's name as title" });
    await metinYaz("select 3 from dual");
    await bekle(async () => /●/.test(await page.locator('.sekme.aktif[role="tab"]').innerText()), { neden: "the unsaved mark" });
    await arac().getByRole("button", { name: /^Save \(/ }).click();
    await bekle(async () => (await readFile(dosya, "utf8")) === "select 3 from dual", { sure: 10000, neden: "the second save" });
    assert.equal((await host.durum()).diyaloglar.length, once + 1);
    assert.deepEqual(hatalar, []);
  });
});

describe("files handed over at start", () => {
  let host2;
  let tarayici2;
  after(async () => {
    await tarayici2?.kapat();
    await host2?.kapat();
  });

  test("two copies of one path open one worksheet; the second only switches to it", async () => {
    const dosya = path.join(dizin, "ikiz.sql");
    await writeFile(dosya, "select 'twin' from dual\n");
    host2 = await hostBaslat({ senaryo: SENARYO, argumanlar: [dosya, dosya] });
    tarayici2 = await tarayiciAc();
    const p = await tarayici2.baglam.newPage();
    const h = [];
    p.on("pageerror", (e) => h.push(String(e)));
    await p.goto(host2.pencereler.get("main"));
    await p.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
    await p.locator('.sekme[role="tab"]', { hasText: "ikiz.sql" }).first().waitFor({ timeout: 15000 });
    if ((await p.locator(".alt-mesaj-liste").count()) === 0) await p.locator("main .altpanel-bolum", { hasText: "Messages" }).click();
    await p.locator(".alt-mesaj-liste").getByText("ikiz.sql is already open — switched to its tab").first().waitFor({ timeout: 10000 });
    assert.equal(await p.locator('.sekme[role="tab"]', { hasText: "ikiz.sql" }).count(), 1);
    assert.match(await p.locator('.sekme.aktif[role="tab"]').innerText(), /^ikiz\.sql/);
    await p.screenshot({ path: path.join(ARTEFAKT, "ws-dosya-ikiz.png") });
    assert.deepEqual(h, []);
  });
});
