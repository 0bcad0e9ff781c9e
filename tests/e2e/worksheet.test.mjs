// The worksheet in Chromium against the real core and the fake sidecar: a connection HR, a new worksheet on its
// session HR::ws1, the result grid paging through a streamed result, a script with a failing statement, the
// dangerous-statement confirmation, bind values, a commit lost with its session, and the worksheet moved into a
// window of its own.
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bagliWorksheet, bekle, cagrilariTopla, hostBaslat, ornekTanim, tarayiciAc } from "./ortam.mjs";
import { SURUCU } from "./surucu-hatalari.mjs";

const HR = ornekTanim("HR", "dev");

const KOLONLAR = Array.from({ length: 20 }, (_, i) => `K${i + 1}`);
const SENARYO = {
  kurallar: [
    {
      metod: "sorgulaAkisli",
      eslesme: { sql: "(?i)from\\s+buyuk" },
      uret: {
        satirSayisi: 1000,
        kolonlar: KOLONLAR,
        tipler: KOLONLAR.map((_, i) => (i === 0 ? "NUMBER" : "VARCHAR2")),
        sablon: Object.fromEntries(KOLONLAR.map((k, i) => [k, i === 0 ? "{i}" : `r{i} c${i + 1}`])),
      },
    },
    { metod: "sorgulaAkisli", eslesme: { sql: "(?i)yok_tablo" }, hata: "ORA-00942: table or view does not exist", ofset: 14 },
    // A block that hands two cursors to DBMS_SQL.RETURN_RESULT: the sidecar closes them and counts them.
    {
      metod: "sorgulaAkisli",
      eslesme: { sql: "(?i)return_result" },
      sonuc: { kolonlar: [], tipler: [], satirlar: [], bitti: true, sonucVarMi: false, sureMs: 4, ortukSonucSayisi: 2 },
    },
    { metod: "sorgulaAkisli", eslesme: { sql: "(?i)^update" }, sonuc: { kolonlar: [], tipler: [], satirlar: [], bitti: true, sonucVarMi: false, sureMs: 2, etkilenen: 3 } },
    // Every transaction check fails: a worksheet keeps the flag its statements set.
    // The size of HR.BIG_T for the estimate, read on the DBA session.
    {
      metod: "sorgula",
      eslesme: { sql: "LEFT JOIN dba_segments", "degiskenler.tablo": "^BIG_T$" },
      sonuc: { kolonlar: ["MB", "SATIR"], tipler: ["NUMBER", "NUMBER"], satirlar: [{ MB: 3000, SATIR: 41000000 }], bitti: true },
    },
    // The second worksheet's own session meets a listener that accepts and closes, once.
    { metod: "baglan", eslesme: { ad: "^HR::ws[2-9]$" }, kez: 1, hata: SURUCU.kapandi },
    { metod: "islemliOturumlar", hata: SURUCU.koptu },
    { metod: "tamamla", hata: SURUCU.koptu },
  ],
};

let host;
let tarayici;
let page;
const hatalar = [];
const komutlar = [];

const sidecarCagrilari = () => host.sidecarCagrilari();
const sorgular = async () => (await sidecarCagrilari()).filter((c) => c.metod === "sorgulaAkisli");

async function ekranGoruntusu(ad, p = page) {
  await mkdir(ARTEFAKT, { recursive: true });
  await p.screenshot({ path: path.join(ARTEFAKT, ad) });
}

// The worksheet's text, through the editor the window knows as its active one.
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

const calistir = (tur = "Run") =>
  page.locator(".worksheet .ws-arac").getByRole("button", { name: tur === "Run" ? "⚡ Run" : "Script", exact: true }).click();
const bitene = () => page.locator(".worksheet .ws-kosuyor").waitFor({ state: "detached", timeout: 10000 });

before(async () => {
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
});

describe("the worksheet", () => {
  test("500 × 20 rows fill the grid; scrolling to the end asks for more once", async () => {
    await metinYaz("select * from buyuk");
    await calistir();
    const izgara = page.locator(".worksheet .izgara");
    await izgara.locator(".izgara-satir").first().waitFor({ timeout: 10000 });
    assert.equal(await izgara.getAttribute("data-satir"), "500");
    assert.equal(await izgara.locator('[role="columnheader"]').count(), 20);
    assert.match(await izgara.locator(".izgara-durum").innerText(), /500 rows · more available/);
    const ilk = (await sorgular()).at(-1);
    assert.equal(ilk.params.ad, "HR::ws1");
    assert.equal(ilk.params.ilk, 500);
    await ekranGoruntusu("worksheet-izgara.png");

    const devamOnce = (await sidecarCagrilari()).filter((c) => c.metod === "devamOku").length;
    await izgara.locator(".izgara-kaydirma").evaluate((el) => (el.scrollTop = el.scrollHeight));
    await bekle(async () => (await izgara.getAttribute("data-satir")) === "1000", { neden: "the second page" });
    // Give a second request the time to show up.
    await new Promise((c) => setTimeout(c, 500));
    const devam = (await sidecarCagrilari()).filter((c) => c.metod === "devamOku").slice(devamOnce);
    assert.equal(devam.length, 1);
    assert.deepEqual(devam[0].params, { ad: "HR::ws1", adet: 500 });
    assert.deepEqual(komutlar.filter((k) => k.cmd === "ws_devam").map((k) => k.args), [{ baglanti: "HR", ws: 1, adet: 500 }]);
    assert.doesNotMatch(await izgara.locator(".izgara-durum").innerText(), /more available/);
    await ekranGoruntusu("worksheet-izgara-son.png");
  });

  test("in a 900-pixel window the result area shows a screenful of rows; a filter's count reads against the loaded rows", async () => {
    assert.equal(page.viewportSize().height, 900);
    const izgara = page.locator(".worksheet .izgara");
    // Rows wholly inside the scrolled view, below the header.
    const gorunen = () =>
      izgara.locator(".izgara-kaydirma").evaluate((k) => {
        const ust = k.querySelector('[role="columnheader"]').getBoundingClientRect().bottom;
        const alt = k.getBoundingClientRect().top + k.clientHeight;
        return [...k.querySelectorAll(".izgara-satir")].filter((r) => {
          const b = r.getBoundingClientRect();
          return b.top >= ust - 1 && b.bottom <= alt + 1;
        }).length;
      });
    // Until the splitter is dragged the result area takes three fifths of the worksheet (the old fixed 240 px
    // left a third, 4-5 rows); the rows in view are what that leaves after the pane's own strips.
    const pay = await page.evaluate(
      () => document.querySelector(".ws-sonuc").getBoundingClientRect().height / document.querySelector(".worksheet").getBoundingClientRect().height,
    );
    assert.ok(pay > 0.5, `the result area has ${Math.round(pay * 100)} % of the worksheet`);
    assert.ok((await gorunen()) >= 8, `only ${await gorunen()} rows in view`);
    await izgara.getByRole("button", { name: "Filter" }).click();
    // r99 and r990–r999 of the 1000 loaded rows.
    await izgara.getByLabel("Filter K2…").fill("r99");
    await bekle(async () => /^11 of 1000 rows/.test(await izgara.locator(".izgara-durum").innerText()), { neden: "the filtered count" });
    await ekranGoruntusu("worksheet-izgara-filtre.png");
    await izgara.getByLabel("Filter K2…").fill("");
    await bekle(async () => /^1000 rows/.test(await izgara.locator(".izgara-durum").innerText()), { neden: "the whole count back" });
  });

  test("Ctrl+F in the result grid opens the grid's find only; in the editor, the editor's", async () => {
    const izgara = page.locator(".worksheet .izgara");
    const editorBul = page.locator(".worksheet .monaco-editor .find-widget.visible");
    await izgara.locator(".izgara-satir .izgara-h").first().click();
    await page.keyboard.press("Control+f");
    const gridBul = izgara.locator(".izgara-bul").getByRole("textbox", { name: "Find" });
    await gridBul.waitFor();
    assert.equal(await gridBul.evaluate((el) => el === document.activeElement), true);
    assert.equal(await editorBul.count(), 0);
    await page.keyboard.press("Escape");
    await page.locator(".worksheet .monaco-editor .view-lines").click();
    await page.keyboard.press("Control+f");
    await editorBul.waitFor();
    await page.keyboard.press("Escape");
    await editorBul.waitFor({ state: "detached" });
  });

  test("a script whose second statement fails runs the third and marks the failing line", async () => {
    await metinYaz("select 1 from dual;\n\nselect *\n  from yok_tablo;\nselect 3 from dual;");
    const once = (await sorgular()).length;
    await calistir("Script");
    await bitene();
    const giden = (await sorgular()).slice(once).map((c) => c.params.sql);
    assert.deepEqual(giden, ["select 1 from dual", "select *\n  from yok_tablo", "select 3 from dual"]);
    const sekmeler = await page.locator(".ws-sonuc-sekme").allInnerTexts();
    assert.equal(sekmeler.length, 3);
    assert.match(sekmeler[0], /^1 · select 1 from dual/);
    assert.match(sekmeler[1], /^2 · select \* from yok_tablo/);
    // The error tab: the offset 14 falls on line 4 of the text.
    await page.locator(".ws-sonuc-sekme.hata").click();
    const kutu = page.locator(".ws-hata");
    assert.match(await kutu.innerText(), /Statement failed/);
    assert.match(await kutu.innerText(), /ORA-00942/);
    assert.match(await kutu.getByRole("button", { name: /Go to line/ }).innerText(), /4$/);
    await ekranGoruntusu("worksheet-betik-hata.png");
    await page.locator(".worksheet .squiggly-error").first().waitFor({ timeout: 5000 });
  });

  test("a block that returns implicit results says how many it returned and that they are not shown", async () => {
    await metinYaz("declare\n  c sys_refcursor;\nbegin\n  open c for select * from emp;\n  dbms_sql.return_result(c);\nend;");
    await calistir();
    await bitene();
    const bilgi = page.locator(".worksheet .ws-bilgi.tamam");
    await bilgi.waitFor({ timeout: 5000 });
    assert.match(await bilgi.innerText(), /^Completed — the block returned 2 result sets \(DBMS_SQL\.RETURN_RESULT\); they are not shown \(4 ms\)$/);
    await ekranGoruntusu("worksheet-ortuk-sonuc.png");
  });

  test("delete from emp asks first: Cancel sends nothing, Run sends it confirmed", async () => {
    await metinYaz("delete from emp");
    const once = (await sorgular()).length;
    const komutOnce = komutlar.length;
    await calistir();
    const diyalog = page.getByRole("dialog");
    await diyalog.waitFor({ timeout: 5000 });
    assert.match(await diyalog.innerText(), /Confirm dangerous statement/);
    assert.match(await diyalog.innerText(), /delete from emp/);
    await ekranGoruntusu("worksheet-onay.png");
    await diyalog.getByRole("button", { name: "Cancel" }).click();
    await diyalog.waitFor({ state: "detached", timeout: 5000 });
    await new Promise((c) => setTimeout(c, 300));
    assert.equal((await sorgular()).length, once);
    assert.equal(komutlar.slice(komutOnce).some((k) => k.cmd === "ws_calistir"), false);

    await calistir();
    await diyalog.waitFor({ timeout: 5000 });
    await diyalog.getByRole("button", { name: "Run" }).click();
    await bitene();
    const ws = komutlar.slice(komutOnce).filter((k) => k.cmd === "ws_calistir");
    assert.equal(ws.length, 1);
    assert.equal(ws[0].args.onayli, true);
    assert.equal(ws[0].args.sql, "delete from emp");
    assert.equal((await sorgular()).at(-1).params.sql, "delete from emp");
  });

  test("an index built on a 3000 MB table shows the estimate first; Run sends the statement with ONLINE and PARALLEL 8", async () => {
    const sql = "create index big_t_ix on hr.big_t (created_at)";
    await metinYaz(sql);
    const once = (await sorgular()).length;
    const komutOnce = komutlar.length;
    await calistir();
    const diyalog = page.getByRole("dialog", { name: "This may take a while" });
    await diyalog.waitFor({ timeout: 10000 });
    assert.deepEqual(komutlar.slice(komutOnce).filter((k) => k.cmd === "tablo_olcu").map((k) => k.args), [{ baglanti: "HR", owner: "HR", tablo: "BIG_T" }]);
    const olcu = (await sidecarCagrilari()).filter((c) => c.metod === "sorgula" && /dba_segments/.test(c.params.sql)).at(-1);
    assert.equal(olcu.params.ad, "HR::dba");
    assert.deepEqual(olcu.params.degiskenler, { tablo: "BIG_T", owner: "HR" });
    const metin = await diyalog.innerText();
    assert.match(metin, /HR\.BIG_T · 2\.9 GB/);
    // The duration's unit word: "sn" in both languages by the estimate's rules; this build's English says "s".
    assert.match(metin, /Estimated: 67 sn?\n/);
    const online = diyalog.getByRole("checkbox", { name: /^ONLINE/ });
    const paralel = diyalog.getByRole("checkbox", { name: /^PARALLEL 8/ });
    assert.equal(await online.isChecked(), false);
    assert.equal(await paralel.isChecked(), false);
    assert.equal(await diyalog.locator(".ws-onizleme").innerText(), sql);
    await ekranGoruntusu("worksheet-kestirim.png");
    await online.check();
    await paralel.check();
    const yeni = `${sql} ONLINE PARALLEL 8`;
    assert.equal(await diyalog.locator(".ws-onizleme").innerText(), yeni);
    assert.match(await diyalog.innerText(), /Estimated: 24 sn?\n/);
    await ekranGoruntusu("worksheet-kestirim-secili.png");
    // Nothing has run yet.
    assert.equal((await sorgular()).length, once);
    await diyalog.getByRole("button", { name: "Run", exact: true }).click();
    await diyalog.waitFor({ state: "detached", timeout: 5000 });
    await bitene();
    const giden = (await sorgular()).slice(once);
    assert.deepEqual(giden.map((c) => c.params.sql), [yeni]);
    assert.equal(giden[0].params.ad, "HR::ws1");
    assert.deepEqual(hatalar, []);
  });

  test(":id is asked once and sent only with the statements that use it", async () => {
    await metinYaz("select * from t1 where id = :id;\nselect * from t2 where x = :id;\nselect 5 from dual;");
    const once = (await sorgular()).length;
    await calistir("Script");
    const diyalog = page.getByRole("dialog", { name: "Bind variables" });
    await diyalog.waitFor({ timeout: 5000 });
    assert.equal(await diyalog.locator(".ws-bind-satir").count(), 1);
    await diyalog.getByLabel(":id").fill("7");
    await ekranGoruntusu("worksheet-bind.png");
    await diyalog.getByLabel(":id").press("Enter");
    await bitene();
    const giden = (await sorgular()).slice(once).map((c) => c.params.degiskenler ?? {});
    assert.deepEqual(giden, [{ id: "7" }, { id: "7" }, {}]);
    const ws = komutlar.filter((k) => k.cmd === "ws_calistir").slice(-3);
    assert.deepEqual(ws.map((k) => k.args.degiskenler), [{ id: "7" }, { id: "7" }, {}]);
  });

  test("a commit lost with its session shows the banner and marks the change rolled back", async () => {
    // The transaction check after this run fails: the flag stays as the UPDATE set it, so Commit is offered.
    await metinYaz("update emp set sal = sal where id = 1");
    await calistir();
    await bitene();
    await page.locator(".ws-rozet.islem").waitFor({ timeout: 5000 });
    assert.match(await page.locator(".ws-rozet.islem").innerText(), /Transaction open · 3 rows/);
    await page.locator(".worksheet .ws-arac").getByRole("button", { name: "Commit", exact: true }).click();
    const banner = page.locator(".ws-kopma");
    await banner.waitFor({ timeout: 10000 });
    assert.match(await banner.innerText(), /Session lost — changes rolled back/);
    assert.match(await page.locator(".ws-rozet.geri").innerText(), /ROLLED BACK/);
    assert.equal(await page.locator(".ws-rozet.islem").count(), 0);
    assert.match(await page.locator(".ws-sonuc-govde").innerText(), /Rolled back/);
    await ekranGoruntusu("worksheet-kopma.png");
    await banner.getByRole("button", { name: "Got it" }).click();
  });

  test("F8 runs the statement under the cursor through the default key map", async () => {
    await metinYaz("select 1 from dual;\nselect 2 from dual;", 25);
    const once = (await sorgular()).length;
    await page.keyboard.press("F8");
    await bekle(async () => (await sorgular()).length > once, { neden: "the F8 run" });
    assert.equal((await sorgular()).at(-1).params.sql, "select 2 from dual");
    await bitene();
  });

  test("Maximise goes round the editor alone, the result alone and both, one key press a step", async () => {
    await metinYaz("select * from buyuk");
    await calistir();
    await page.locator(".worksheet .izgara .izgara-satir").first().waitFor({ timeout: 10000 });
    await bitene();
    const ws = page.locator(".worksheet");
    const gorunen = async () => ({
      editor: await ws.locator(".ws-editor").isVisible(),
      sonuc: await ws.locator(".ws-sonuc").isVisible(),
    });
    const durum = page.locator(".durum-metin");
    await metinYaz("select * from buyuk");
    await page.keyboard.press("Control+Shift+M");
    await durum.filter({ hasText: "Editor maximised" }).waitFor({ timeout: 5000 });
    assert.deepEqual(await gorunen(), { editor: true, sonuc: false });
    const tam = await page.evaluate(() => document.querySelector(".worksheet").getBoundingClientRect().height);
    assert.ok((await ws.locator(".ws-editor").boundingBox()).height > tam * 0.8);
    await ekranGoruntusu("worksheet-buyut-editor.png");
    await page.keyboard.press("Control+Shift+M");
    await durum.filter({ hasText: "Result maximised" }).waitFor({ timeout: 5000 });
    assert.deepEqual(await gorunen(), { editor: false, sonuc: true });
    assert.ok((await ws.locator(".ws-sonuc").boundingBox()).height > tam * 0.8);
    await ekranGoruntusu("worksheet-buyut-sonuc.png");
    await page.keyboard.press("Control+Shift+M");
    await durum.filter({ hasText: "Normal layout" }).waitFor({ timeout: 5000 });
    assert.deepEqual(await gorunen(), { editor: true, sonuc: true });

    // A run from the maximised editor comes back to the normal layout to show its result.
    await page.keyboard.press("Control+Shift+M");
    await durum.filter({ hasText: "Editor maximised" }).waitFor({ timeout: 5000 });
    await calistir();
    await durum.filter({ hasText: "back to the normal layout" }).waitFor({ timeout: 5000 });
    assert.deepEqual(await gorunen(), { editor: true, sonuc: true });
    await bitene();
  });

  test("Explain plan from the menu opens the statement's plan tab, with no error in the messages", async () => {
    await metinYaz("select 1 from dual");
    if ((await page.locator(".alt-mesaj-liste").count()) === 0) await page.locator('.altpanel-bolum[data-bolum="mesajlar"]').click();
    const once = await page.locator(".alt-mesaj-liste .alt-mesaj").count();
    await fetch(`${host.taban}_kabuk/menu-sec?id=plan`, { method: "POST" });
    await page.locator(".ws-sonuc-sekme.secili", { hasText: "plan · select 1 from dual" }).waitFor({ timeout: 5000 });
    await page.locator(".worksheet [data-testid=plan-paneli]").getByText("No plan step").waitFor({ timeout: 5000 });
    const mesajlar = (await page.locator(".alt-mesaj-liste .alt-mesaj-metin").allInnerTexts()).slice(once);
    assert.equal(mesajlar.some((m) => /not available|plan_al|\u001f/.test(m)), false, mesajlar.join("\n"));
    // A plan tab outlives the next runs; the walk goes on without it.
    await page.locator(".ws-sonuc-sekme.secili").getByRole("button", { name: "Close" }).click();
    await page.locator(".ws-sonuc-sekme", { hasText: "plan · " }).waitFor({ state: "detached", timeout: 5000 });
  });

  test("each F8 press runs the statement once and reports nothing as still running", async () => {
    await metinYaz("select 1 from dual;\nselect 2 from dual;", 25);
    const komutOnce = komutlar.length;
    const basis = 6;
    for (let i = 1; i <= basis; i++) {
      await page.keyboard.press("F8");
      await bekle(async () => komutlar.slice(komutOnce).filter((k) => k.cmd === "ws_calistir").length >= i, { neden: `run ${i}` });
      await bitene();
    }
    assert.equal(komutlar.slice(komutOnce).filter((k) => k.cmd === "ws_calistir").length, basis);
    if ((await page.locator(".alt-mesaj-liste").count()) === 0) await page.locator('.altpanel-bolum[data-bolum="mesajlar"]').click();
    const mesajlar = await page.locator(".alt-mesaj-liste .alt-mesaj-metin").allInnerTexts();
    assert.equal(mesajlar.some((m) => /still running/.test(m)), false, mesajlar.join("\n"));
  });

  test("Edit › Format SQL and the editor's own Format rewrite the worksheet's text in one undoable step", async () => {
    const ham = "select a, nvl(b, 0) from t where x in (select y from u) and z = 1;\n\n\nbegin null; end;";
    const bicimli = [
      "SELECT a,",
      "   NVL(b, 0)",
      "FROM t",
      "WHERE x IN (",
      "   SELECT y",
      "   FROM u)",
      "   AND z = 1;",
      "BEGIN",
      "   NULL;",
      "END;",
      "",
    ].join("\n");
    const metin = () => page.evaluate(() => window.__aktifEditor.getValue());
    await metinYaz(ham);
    const r = await fetch(`${host.taban}_kabuk/menu-sec?id=bicimlendir`, { method: "POST" });
    assert.equal(r.status, 204, await r.text());
    await bekle(async () => (await metin()) === bicimli, { neden: "the formatted text" });
    await page.evaluate(() => window.__aktifEditor.trigger("test", "undo", null));
    assert.equal(await metin(), ham);

    await page.locator(".worksheet .monaco-editor .view-lines").click({ button: "right" });
    await page.locator(".editor-menu [role=menuitem]", { hasText: "Format" }).click();
    await bekle(async () => (await metin()) === bicimli, { neden: "the text formatted from the context menu" });
    await ekranGoruntusu("worksheet-bicimli.png");
    assert.deepEqual(hatalar, []);
  });

  test("a script's command lines are never sent: PROMPT prints, REM does nothing, the others are skipped in Messages", async () => {
    await metinYaz(
      [
        "REM demo set-up; it's short",
        "whenever sqlerror exit sql.sqlcode",
        "prompt Step: counting the rows",
        "select count(*) from demo_t;",
        "spool off",
        "select 2 from dual;",
      ].join("\n"),
    );
    const once = (await sorgular()).length;
    const komutOnce = komutlar.length;
    await calistir("Script");
    await bitene();
    // Nothing was asked ("Step:" is no bind) and only the two queries went out.
    assert.equal(await page.getByRole("dialog").count(), 0);
    assert.deepEqual((await sorgular()).slice(once).map((c) => c.params.sql), ["select count(*) from demo_t", "select 2 from dual"]);
    assert.deepEqual(komutlar.slice(komutOnce).filter((k) => k.cmd === "ws_calistir").map((k) => k.args.sql), [
      "select count(*) from demo_t",
      "select 2 from dual",
    ]);
    assert.equal(await page.locator(".ws-sonuc-sekme").count(), 2);

    if ((await page.locator(".alt-mesaj-liste").count()) === 0) await page.locator('.altpanel-bolum[data-bolum="mesajlar"]').click();
    const liste = page.locator(".alt-mesaj-liste");
    await liste.locator(".alt-mesaj", { hasText: "SPOOL is not supported in the worksheet — skipped" }).waitFor({ timeout: 5000 });
    const mesajlar = await liste.locator(".alt-mesaj-metin").allInnerTexts();
    assert.deepEqual(mesajlar.filter((m) => /skipped/.test(m)), [
      "WHENEVER is not supported in the worksheet — skipped",
      "SPOOL is not supported in the worksheet — skipped",
    ]);
    assert.equal(mesajlar.some((m) => /REM/.test(m)), false);
    await ekranGoruntusu("worksheet-komut-satirlari.png");

    await page.locator('.altpanel-bolum[data-bolum="cikti"]').click();
    await page.locator(".alt-cikti-liste .alt-cikti-metin", { hasText: "Step: counting the rows" }).waitFor({ timeout: 5000 });
  });

  test("a worksheet moved to its own window keeps its session HR::ws1", async () => {
    await page.locator('.sekme-listesi [role="tab"][aria-selected="true"]').click({ button: "right" });
    await page.getByRole("menuitem", { name: "Move to New Window" }).click();
    const adres = await bekle(() => host.pencereler.get("ws-1"), { sure: 10000, neden: "the worksheet window" });
    const ayrik = await tarayici.baglam.newPage();
    ayrik.on("pageerror", (e) => hatalar.push(String(e)));
    await ayrik.goto(adres);
    await ayrik.locator(".ayrik-worksheet .worksheet .monaco-editor").waitFor({ timeout: 15000 });
    await bekle(async () => (await ayrik.locator(".ws-baglanti").inputValue()) === "HR", { neden: "the connection in the window" });
    await ayrik.evaluate(() => {
      const e = window.__aktifEditor;
      e.setValue("select 42 from dual");
      e.focus();
    });
    const once = (await sorgular()).length;
    await ayrik.locator(".ws-arac").getByRole("button", { name: "⚡ Run", exact: true }).click();
    await bekle(async () => (await sorgular()).length > once, { neden: "the run in the window" });
    const son = (await sorgular()).at(-1);
    assert.equal(son.params.ad, "HR::ws1");
    assert.equal(son.params.sql, "select 42 from dual");
    await ayrik.locator(".ws-sonuc-sekme").first().waitFor({ timeout: 5000 });
    await ekranGoruntusu("worksheet-ayrik.png", ayrik);
    await ayrik.close();
    assert.deepEqual(hatalar, []);
  });

  test("a worksheet whose own session cannot be opened says it could not connect, not that a session was lost", async () => {
    await page.getByRole("button", { name: "New worksheet" }).first().click();
    await bekle(async () => (await page.locator(".worksheet .ws-baglanti").inputValue()) === "HR", { neden: "the new worksheet on HR" });
    await metinYaz("select 1 from dual");
    await calistir();
    const kutu = page.locator(".ws-hata");
    await kutu.waitFor({ timeout: 10000 });
    const metin = await kutu.innerText();
    assert.match(metin, /Could not connect: the server at this host and port accepted the connection and closed it at once/);
    assert.match(metin, /Check the connection's host, port and service/);
    assert.doesNotMatch(metin, /was lost|lost session/);
    assert.ok((await sidecarCagrilari()).some((c) => c.metod === "baglan" && /^HR::ws[2-9]$/.test(c.params?.ad)));
    await ekranGoruntusu("worksheet-oturum-acilamadi.png");
    // The rule answered once: the next run opens the session and runs.
    const once = (await sorgular()).length;
    await calistir();
    await bekle(async () => (await sorgular()).length > once, { neden: "the second run" });
    await page.locator(".worksheet .ws-sonuc-sekme").first().waitFor({ timeout: 5000 });
    assert.deepEqual(hatalar, []);
  });
});
