// The worksheet's SQL Tuning Advisor in Chromium against the real core and the fake sidecar: the capability on the
// connection, the toolbar button on a query opening the panel with the scripted report's recommendation cards,
// "Open in worksheet" opening a recommended statement, and the button off for a statement that is not a query.
// The advisor runs only with the packs declared; a build without the packs switch has only the refusal to show.
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bagliWorksheet, bekle, cagrilariTopla, hostBaslat, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");

const RAPOR = [
  "GENERAL INFORMATION SECTION",
  "-------------------------------------------------------------------------------",
  "Tuning Task Owner  : HR",
  "",
  "FINDINGS SECTION (2 findings)",
  "-------------------------------------------------------------------------------",
  "",
  "1- Statistics Finding",
  "---------------------",
  "  Table \"HR\".\"EMP\" was not analyzed.",
  "",
  "  Recommendation",
  "  --------------",
  "  - Consider collecting optimizer statistics for this table.",
  "    execute dbms_stats.gather_table_stats(ownname => 'HR', tabname =>",
  "            'EMP', estimate_percent => DBMS_STATS.AUTO_SAMPLE_SIZE);",
  "",
  "2- Index Finding (see explain plans section below)",
  "--------------------------------------------------",
  "  The execution plan of this statement can be improved by creating one or more",
  "  indices.",
  "",
  "  Recommendation (estimated benefit: 97.5%)",
  "  -----------------------------------------",
  "    create index HR.IDX$$_00010001 on HR.EMP(\"DEPTNO\");",
  "",
  "-------------------------------------------------------------------------------",
  "EXPLAIN PLANS SECTION",
].join("\n");

// A later run's report recommends a SQL profile: accepting it needs the task, so the task is kept and named. The
// fake writes the task name the core chose into the report ({param:girdiler.a}).
const PROFIL_RAPORU = [
  "GENERAL INFORMATION SECTION",
  "-------------------------------------------------------------------------------",
  "Tuning Task Name   : {param:girdiler.a}",
  "",
  "FINDINGS SECTION (1 finding)",
  "-------------------------------------------------------------------------------",
  "",
  "1- SQL Profile Finding (see explain plans section below)",
  "--------------------------------------------------------",
  "  A potentially better execution plan was found for this statement.",
  "",
  "  Recommendation (estimated benefit: 60.1%)",
  "  ------------------------------------------",
  "  - Consider accepting the recommended SQL profile.",
  "    execute dbms_sqltune.accept_sql_profile(task_name => '{param:girdiler.a}',",
  "            task_owner => 'HR', replace => TRUE);",
  "",
  "-------------------------------------------------------------------------------",
].join("\n");

const SENARYO = {
  kurallar: [
    {
      metod: "sorgula",
      eslesme: { sql: "DBMS_SQLTUNE", ad: "::tuning$" },
      sonuc: { satirlar: [{ PAKET: 1, ADVISOR: 1, PAKET_ERISIM: "DIAGNOSTIC+TUNING" }], bitti: true, sonucVarMi: true },
    },
    { metod: "plsql", eslesme: { sql: "REPORT_TUNING_TASK" }, kez: 1, sonuc: { ciktilar: { r: RAPOR } } },
    {
      metod: "plsql",
      eslesme: { sql: "REPORT_TUNING_TASK" },
      hamYanit: `{"id":{id},"sonuc":{"ciktilar":{"r":${JSON.stringify(PROFIL_RAPORU)}}}}`,
    },
    { metod: "sorgula", eslesme: { sql: "user_advisor_findings" }, sonuc: { satirlar: [{ ID: 1, TIP: "STATISTICS", MESAJ: "stale" }] } },
  ],
};

let host;
let tarayici;
let page;
let paketSecenegi = false;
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
const dugme = () => page.getByTestId("ws-tuning");
const panel = () => page.getByTestId("tuning-paneli");

before(async () => {
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  cagrilariTopla(page, komutlar);
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  // The packs declared in the settings: the window tells the core at its start.
  await page.evaluate(() => localStorage.setItem("ayarlar", JSON.stringify({ izlemeLisansliKatman: true, otomatikSenkron: false })));
  paketSecenegi = (await sayfadanCagir(page, "izleme_lisans", { acik: true })).ok === true;
  await bagliWorksheet(page, host, HR);
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

describe("the tuning advisor", () => {
  test("the button follows the statement at the cursor: a query enables it, INSERT does not", async () => {
    await metinYaz("insert into t select * from emp");
    await bekle(async () => komutlar.some((k) => k.cmd === "tuning_yetenek" && k.args.baglanti === "HR"), { neden: "the capability" });
    await bekle(async () => (await dugme().getAttribute("title")) !== null, { neden: "the tooltip" });
    if (!paketSecenegi) {
      // Without the packs declared the capability names the setting, and the button stays off.
      await bekle(async () => /Licensed layer/.test(await dugme().getAttribute("title")), { neden: "the packs setting named" });
      assert.equal(await dugme().isDisabled(), true);
      return;
    }
    await bekle(async () => (await dugme().getAttribute("title")) === "Only SELECT statements can be tuned", {
      neden: "not a query",
    }).catch(async (e) => {
      throw new Error(`${e.message}: ${await dugme().getAttribute("title")}`);
    });
    assert.equal(await dugme().isDisabled(), true);
    await metinYaz("-- the slow one\nselect * from emp where deptno = 10;   ", 20);
    await bekle(async () => !(await dugme().isDisabled()), { neden: "a query" });
    assert.equal(await dugme().getAttribute("title"), "Tuning Advisor");
  });

  test("the toolbar button on a query opens the panel with the report's cards; Open in worksheet opens a statement", async (t) => {
    if (!paketSecenegi) {
      t.skip("this build has no packs switch yet");
      return;
    }
    const once = komutlar.length;
    await dugme().click();
    await panel().getByTestId("tuning-kart").nth(1).waitFor({ timeout: 10000 });
    assert.deepEqual(komutlar.slice(once).filter((k) => k.cmd === "tuning_kos").map((k) => ({ b: k.args.baglanti, s: k.args.sql })), [
      { b: "HR", s: "select * from emp where deptno = 10" },
    ]);
    assert.equal(await panel().getByTestId("tuning-kart").count(), 2);
    await panel().getByText("Statistics: optimizer statistics are stale or missing — gather them first.").waitFor();
    await panel().getByText("97.5% benefit").waitFor();
    const sidecar = await host.sidecarCagrilari();
    const olustur = sidecar.find((c) => c.metod === "plsql" && /CREATE_TUNING_TASK/.test(c.params.sql));
    assert.equal(olustur.params.ad, "HR::tuning");
    assert.equal(olustur.params.girdiler.l, 60);
    assert.match(olustur.params.girdiler.a, /^TALBR_TUNE_\d{1,6}$/);
    // No recommendation names the task: it was dropped.
    assert.ok(sidecar.some((c) => c.metod === "plsql" && /DROP_TUNING_TASK/.test(c.params.sql) && c.params.girdiler.a === olustur.params.girdiler.a));
    await ekranGoruntusu("tuning-panel-acik.png");
    await page.evaluate(() => document.documentElement.setAttribute("data-tema", "koyu"));
    await ekranGoruntusu("tuning-panel-koyu.png");
    await page.evaluate(() => document.documentElement.removeAttribute("data-tema"));

    await panel().getByRole("button", { name: "Show raw report" }).click();
    await panel().getByText("GENERAL INFORMATION SECTION", { exact: false }).waitFor();
    const sekmeler = await page.locator(".sekme-alani [role=tab], .sekme").count();
    await panel().getByRole("button", { name: "Open in worksheet" }).first().click();
    await panel().waitFor({ state: "detached", timeout: 5000 });
    await bekle(async () => (await page.locator(".sekme-alani [role=tab], .sekme").count()) > sekmeler, { neden: "a new worksheet" });
    await bekle(
      async () =>
        (await page.evaluate(() => window.__aktifEditor?.getValue())) ===
        "execute dbms_stats.gather_table_stats(ownname => 'HR', tabname => 'EMP', estimate_percent => DBMS_STATS.AUTO_SAMPLE_SIZE);",
      { neden: "the statement in the new worksheet" },
    );
    await page.getByText("Tuning suggestion").first().waitFor();
  });
  test("a recommended SQL profile keeps its task, and the panel names it with the statement that drops it", async (t) => {
    if (!paketSecenegi) {
      t.skip("this build has no packs switch yet");
      return;
    }
    const editorler = await page.locator(".worksheet .monaco-editor").count();
    await page.getByRole("button", { name: "New worksheet" }).first().click();
    await bekle(async () => (await page.locator(".worksheet .monaco-editor").count()) > editorler, { neden: "a new worksheet" });
    await metinYaz("select * from emp where ename = 'KING'");
    // Tabs behind the active one keep their toolbars in the page.
    const gorunen = () => page.locator('[data-testid="ws-tuning"]:visible');
    await bekle(async () => !(await gorunen().isDisabled()), { neden: "a query" });
    const once = (await host.sidecarCagrilari()).length;
    await gorunen().click();
    const not = panel().locator(".tuning-not");
    await not.waitFor({ timeout: 10000 });
    const metin = await not.innerText();
    const gorev = /Advisor task (TALBR_TUNE_\d{1,6}) was kept/.exec(metin)?.[1];
    assert.ok(gorev, metin);
    assert.ok(metin.includes(`DBMS_SQLTUNE.DROP_TUNING_TASK('${gorev}')`), metin);
    assert.equal(await panel().getByTestId("tuning-kart").count(), 1);
    const sonra = (await host.sidecarCagrilari()).slice(once);
    assert.ok(sonra.some((c) => c.metod === "plsql" && /CREATE_TUNING_TASK/.test(c.params.sql) && c.params.girdiler.a === gorev));
    assert.equal(sonra.filter((c) => c.metod === "plsql" && /DROP_TUNING_TASK/.test(c.params.sql)).length, 0, "the kept task is not dropped");
    await ekranGoruntusu("tuning-gorev-korundu.png");
    await page.evaluate(() => document.documentElement.setAttribute("data-tema", "koyu"));
    await ekranGoruntusu("tuning-gorev-korundu-koyu.png");
    await page.evaluate(() => document.documentElement.removeAttribute("data-tema"));
  });
});
