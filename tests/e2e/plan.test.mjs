// The plan pane in Chromium against the real core and the fake sidecar: Run › Explain Plan on a query opens a
// "plan · …" tab with the estimated tree (badges, cost bars), the actual plan from v$sql_plan and the runtime plan
// of the worksheet's own session; on a production connection the delete confirmation shows the optimizer's row
// estimate through the plan session.
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bagliWorksheet, bekle, cagrilariTopla, hostBaslat, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const PROD = ornekTanim("PROD", "prod");

const adim = (ID, PARENT_ID, DEPTH, OPERATION, OPTIONS, OBJECT_NAME, CARDINALITY, COST) => ({
  ID,
  PARENT_ID,
  DEPTH,
  OPERATION: " ".repeat(DEPTH) + OPERATION,
  OPTIONS,
  OBJECT_OWNER: OBJECT_NAME ? "HR" : null,
  OBJECT_NAME,
  CARDINALITY: String(CARDINALITY),
  BYTES: null,
  COST: String(COST),
  ACCESS_PREDICATES: null,
  FILTER_PREDICATES: null,
});
const TAHMINI = [
  adim(0, null, 0, "SELECT STATEMENT", null, null, 14, 120),
  adim(1, 0, 1, "SORT", "GROUP BY", null, 14, 120),
  adim(2, 1, 2, "MERGE JOIN", "CARTESIAN", null, 1400, 90),
  adim(3, 2, 3, "TABLE ACCESS", "STORAGE FULL", "EMP", 14, 30),
  adim(4, 2, 3, "BUFFER", "SORT", null, 100, 60),
  adim(5, 4, 4, "INDEX", "FAST FULL SCAN", "DEPT_PK", 100, 12),
];
const gercekAdim = (ID, DEPTH, OPERATION, OPTIONS, OBJECT_NAME, CARDINALITY, COST, GERCEK_SATIR, GERCEK_MS) => ({
  ID,
  PARENT_ID: ID === 0 ? null : ID - 1,
  DEPTH,
  OPERATION,
  OPTIONS,
  OBJECT_NAME,
  CARDINALITY: CARDINALITY === null ? null : String(CARDINALITY),
  COST: String(COST),
  GERCEK_SATIR: String(GERCEK_SATIR),
  GERCEK_MS: String(GERCEK_MS),
  SQL_ID: "7h35uxf5uhmm1",
});
const GERCEK = [
  gercekAdim(0, 0, "SELECT STATEMENT", null, null, null, 5, 5000, 41),
  gercekAdim(1, 1, "HASH", "GROUP BY", null, 14, 5, 5000, 40),
  gercekAdim(2, 2, "TABLE ACCESS", "FULL", "EMP", 100, 4, 5000, 31),
];
const XPLAN = [
  "SQL_ID  7h35uxf5uhmm1, child number 0",
  "-------------------------------------",
  "select deptno, count(*) from emp group by deptno",
  "",
  "Plan hash value: 4067220884",
  "",
  "-----------------------------------------------------------------------",
  "| Id  | Operation          | Name | Starts | E-Rows | A-Rows | A-Time   |",
  "-----------------------------------------------------------------------",
  "|   0 | SELECT STATEMENT   |      |      1 |        |      3 |00:00:00.01|",
  "|   1 |  HASH GROUP BY     |      |      1 |      3 |      3 |00:00:00.01|",
  "|   2 |   TABLE ACCESS FULL| EMP  |      1 |     14 |     14 |00:00:00.01|",
  "-----------------------------------------------------------------------",
];

const SENARYO = {
  kurallar: [
    { metod: "sorgula", eslesme: { sql: "FROM plan_table WHERE statement_id = :e ORDER BY id" }, sonuc: { satirlar: TAHMINI, bitti: true, sonucVarMi: true } },
    { metod: "sorgula", eslesme: { sql: "v\\$sql_plan_statistics_all", ad: "^HR::plan$" }, sonuc: { satirlar: GERCEK, bitti: true, sonucVarMi: true } },
    { metod: "sorgula", eslesme: { sql: "DBMS_XPLAN", ad: "^HR::ws1$" }, sonuc: { satirlar: XPLAN.map((PLAN_TABLE_OUTPUT) => ({ PLAN_TABLE_OUTPUT })), bitti: true, sonucVarMi: true } },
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
// Light, then dark: the pane's colours come from the theme's variables.
async function ikiTemada(ad) {
  await ekranGoruntusu(`${ad}-acik.png`);
  await page.evaluate(() => document.documentElement.setAttribute("data-tema", "koyu"));
  await ekranGoruntusu(`${ad}-koyu.png`);
  await page.evaluate(() => document.documentElement.removeAttribute("data-tema"));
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
const panel = () => page.locator(".worksheet [data-testid=plan-paneli]");
const menuSec = (id) => fetch(`${host.taban}_kabuk/menu-sec?id=${id}`, { method: "POST" });

before(async () => {
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR, PROD] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  cagrilariTopla(page, komutlar);
  await bagliWorksheet(page, host, HR);
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

describe("the plan pane", () => {
  const SORGU = "select deptno, count(*)\n  from emp, dept\n group by deptno";

  test("Run › Explain Plan (F10) on a query opens its plan tab: the tree, badges and cost bars", async () => {
    await metinYaz(`-- departments\n${SORGU};\n\nselect 1 from dual;`, 20);
    await menuSec("plan");
    const sekme = page.locator(".ws-sonuc-sekme.secili");
    await sekme.filter({ hasText: "plan · select deptno" }).waitFor({ timeout: 10000 });
    assert.match(await sekme.innerText(), /^plan · select deptno, count\(\*\) from emp, …/);
    await panel().locator(".plan-satir[data-id='5']").waitFor({ timeout: 10000 });
    const satirlar = panel().locator(".plan-satir:not(.baslik)");
    assert.equal(await satirlar.count(), 6);
    assert.deepEqual(await panel().locator(".plan-rozet").allInnerTexts(), ["SORT", "CARTESIAN", "FULL SCAN", "INDEX FULL"]);
    assert.equal(await panel().locator(".plan-rozet", { hasText: "CARTESIAN" }).getAttribute("title"), "Cartesian product — a join condition may be missing");
    assert.match(await panel().locator(".plan-toplam").innerText(), /total cost 120/);
    // Bars against the largest cost: 90 of 120 warns, 30 of 120 does not.
    const cubuk = (id) => panel().locator(`.plan-satir[data-id='${id}'] .plan-cubuk > span`);
    assert.equal(await cubuk(2).getAttribute("class"), "uyari");
    assert.match(await cubuk(3).getAttribute("style"), /width: 25%/);
    assert.equal(await cubuk(3).getAttribute("class"), null);
    // Indented by depth.
    const sol = async (id) => panel().locator(`.plan-satir[data-id='${id}'] .plan-op`).evaluate((e) => getComputedStyle(e).paddingLeft);
    assert.equal(await sol(0), "8px");
    assert.equal(await sol(5), "64px");

    const cagri = komutlar.filter((k) => k.cmd === "plan_al").at(-1);
    assert.deepEqual(cagri.args, { baglanti: "HR", sql: SORGU });
    const sidecar = await host.sidecarCagrilari();
    const explain = sidecar.find((c) => c.metod === "sorgula" && /^EXPLAIN PLAN SET STATEMENT_ID = 'talbr_\d+' FOR select deptno/.test(c.params.sql));
    assert.equal(explain?.params.ad, "HR::plan");
    assert.ok(sidecar.some((c) => c.metod === "tamamla" && c.params.ad === "HR::plan"));
    await ikiTemada("plan-tahmini");
  });

  test("the actual plan shows actual rows, times and misestimates; the runtime plan shows DBMS_XPLAN's text", async () => {
    await panel().getByRole("button", { name: "Actual plan (v$sql_plan)" }).click();
    await panel().getByText("Estimated / Actual").waitFor({ timeout: 10000 });
    assert.equal(await panel().locator(".plan-satir:not(.baslik)").count(), 3);
    assert.deepEqual(await panel().locator(".plan-yanlis").allInnerTexts(), ["5,000", "5,000"]);
    assert.match(await panel().locator(".plan-satir[data-id='2'] .plan-sayi").innerText(), /^100 \/ 5,000 · 31 ms$/);
    assert.equal(await panel().getByRole("button", { name: "Actual plan (v$sql_plan)" }).getAttribute("aria-pressed"), "true");
    assert.deepEqual(komutlar.filter((k) => k.cmd === "gercek_plan").at(-1).args, { baglanti: "HR", sqlParcasi: SORGU });
    await ikiTemada("plan-gercek");

    await panel().getByRole("button", { name: "Runtime plan (DBMS_XPLAN)" }).click();
    const metin = panel().getByTestId("plan-calisma");
    await metin.waitFor({ timeout: 10000 });
    assert.equal(await metin.innerText(), XPLAN.join("\n"));
    assert.deepEqual(komutlar.filter((k) => k.cmd === "ws_calisma_plani").at(-1).args, { baglanti: "HR", ws: 1, sql: SORGU });
    const sidecar = await host.sidecarCagrilari();
    // Nothing ran in this worksheet yet: the runtime plan read its session and never opened it.
    assert.equal(sidecar.filter((c) => c.params?.ad === "HR::ws1" && c.metod !== "sorgula").length, 0);
    assert.equal(sidecar.filter((c) => c.metod === "sorgula" && /DBMS_XPLAN/.test(c.params.sql)).at(-1).params.ad, "HR::ws1");
    await ikiTemada("plan-calisma");

    // Back to the estimate.
    await panel().getByRole("button", { name: "Estimated plan" }).click();
    await panel().locator(".plan-rozet", { hasText: "CARTESIAN" }).waitFor({ timeout: 10000 });
  });

  test("the plan tab stays when the next run resets the result tabs; the toolbar's Plan adds another", async () => {
    await metinYaz("select 1 from dual");
    await page.locator(".worksheet .ws-arac").getByRole("button", { name: "⚡ Run", exact: true }).click();
    await page.locator(".worksheet .ws-kosuyor").waitFor({ state: "detached", timeout: 10000 });
    const etiketler = () => page.locator(".ws-sonuc-sekme").allInnerTexts();
    await bekle(async () => (await etiketler()).length === 2, { neden: "the run's tab beside the plan" });
    assert.match((await etiketler())[0], /^plan · select deptno/);
    await page.locator(".worksheet .ws-arac").getByRole("button", { name: "Plan", exact: true }).click();
    await bekle(async () => (await etiketler()).some((e) => e.startsWith("plan · select 1 from dual")), { neden: "a second plan tab" });
    await panel().locator(".plan-satir[data-id='0']").waitFor({ timeout: 10000 });
  });

  test("a production delete's confirmation lists the optimizer's estimate from the plan session", async () => {
    const kayit = await sayfadanCagir(page, "baglanti_kaydet", { tanim: PROD, sifre: "gizli", eskiAd: null });
    assert.ok(kayit.ok, JSON.stringify(kayit));
    await page.locator(".ustbar .baglanti-secici-dugme").click();
    await page.locator('.baglanti-secici-liste [data-ad="PROD"]').click();
    // A production connection asks first.
    await page.getByRole("dialog").getByRole("button", { name: "Connect" }).click({ timeout: 10000 });
    await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
    // The worksheet moves to PROD.
    await bekle(async () => (await page.locator(".worksheet select.ws-baglanti option[value='PROD']").count()) === 1, { neden: "PROD offered" });
    await page.locator(".worksheet select.ws-baglanti").selectOption("PROD");
    await metinYaz("delete from emp where deptno = 10");
    const once = komutlar.length;
    await page.locator(".worksheet .ws-arac").getByRole("button", { name: "⚡ Run", exact: true }).click();
    const diyalog = page.locator(".tehlike-onayi");
    await diyalog.getByText("≈ 14 rows (optimizer estimate)").waitFor({ timeout: 10000 });
    assert.deepEqual(komutlar.slice(once).filter((k) => k.cmd === "plan_al").map((k) => k.args), [{ baglanti: "PROD", sql: "delete from emp where deptno = 10" }]);
    const sidecar = await host.sidecarCagrilari();
    assert.ok(sidecar.some((c) => c.metod === "sorgula" && c.params.ad === "PROD::plan" && /^EXPLAIN PLAN .* FOR delete from emp where deptno = 10$/.test(c.params.sql)));
    await ekranGoruntusu("plan-prod-onay.png");
    await diyalog.getByRole("button", { name: "Cancel" }).click();
    await diyalog.waitFor({ state: "detached" });
  });
});
