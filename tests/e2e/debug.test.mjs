// The PL/SQL debugger in Chromium against the real core and the fake sidecar's DBMS_DEBUG script: a run started
// from a worksheet stops in a package body, which opens with its stopped line; a breakpoint set in the margin
// reaches the run and stops it in a loop; step over moves the line; the stack and the variables fill; a value is
// changed; the end brings the block's output; Stop ends a second run; the breakpoint list survives a reload; an
// automatic run through a conditional breakpoint fills the Stops tab and the compile-back strip recompiles; a run
// left live by a reload is stopped by the next page.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFile, mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, ornekTanim, sayfadanCagir, tarayiciAc, ustBardanBaglan } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
// The fake plays its script once per connection: each further run has a connection of its own.
const HR2 = ornekTanim("HR2", "dev");
const HR3 = ornekTanim("HR3", "dev");
const HR4 = ornekTanim("HR4", "dev");
const GOVDE = [
  "PACKAGE BODY TB_PAKET AS",
  "  PROCEDURE calis(p_id IN NUMBER) IS",
  "    v_sayac NUMBER := 0;",
  "  BEGIN",
  "    v_sayac := p_id;",
  "    FOR i IN 1 .. 3 LOOP",
  "      v_sayac := v_sayac + i;",
  "    END LOOP;",
  "    dbms_output.put_line(v_sayac);",
  "  END calis;",
  "END TB_PAKET;",
].join("\n");
const cevap = (satirlar) => ({
  kolonlar: Object.keys(satirlar[0] ?? { X: 1 }),
  tipler: Object.keys(satirlar[0] ?? { X: 1 }).map(() => "VARCHAR2"),
  satirlar,
  bitti: true,
  sonucVarMi: true,
  sureMs: 1,
});
const dur = (satir, degerler) => ({ owner: "HR", ad: "TB_PAKET", ns: 2, satir, derinlik: 2, sebep: 9, degerler, yigin: [["HR", "TB_PAKET", satir], [null, null, 4]] });
// A stop at the connection's first breakpoint (reason 3), once per turn of the loop; the delays give the Stops
// tab times that differ.
const bpDur = (degerler, gecikmeMs) => ({ ...dur(7, degerler), sebep: 3, bp: 1, gecikmeMs });

const SENARYO = {
  kurallar: [
    { metod: "sorgula", eslesme: { sql: "session_privs" }, sonuc: { satirlar: [{ DBG: 1, HPROF: 1, DCS: 1, DAP: 1, HPT: 1, SURUM: "19.21.0.0.0" }] } },
    { metod: "sorgula", eslesme: { sql: "all_source", "degiskenler.t": "^PACKAGE BODY$" }, sonuc: cevap(GOVDE.split(/(?<=\n)/).map((TEXT) => ({ TEXT }))) },
    // On HR3 the package body carries no debug information: the start asks to compile it.
    {
      metod: "sorgula",
      eslesme: { sql: "all_plsql_object_settings s", ad: "^HR3::" },
      sonuc: { satirlar: [{ OWNER: "HR", NAME: "TB_PAKET", TYPE: "PACKAGE BODY", PLSQL_DEBUG: "FALSE", OPT: 2, KUL: "HR" }] },
    },
    { metod: "sorgula", eslesme: { sql: "FROM all_objects WHERE \\(owner, object_type, object_name\\) IN" }, sonuc: cevap([{ OWNER: "HR", OBJECT_TYPE: "PACKAGE BODY", OBJECT_NAME: "TB_PAKET" }]) },
  ],
  debug: {
    duraklar: [
      { satir: 1, sebep: 2 },
      dur(5, { P_ID: "1", V_SAYAC: "0" }),
      dur(6, { P_ID: "1", V_SAYAC: "1" }),
      bpDur({ P_ID: "1", V_SAYAC: "1", I: "1" }, 40),
      bpDur({ P_ID: "1", V_SAYAC: "2", I: "2" }, 5),
      bpDur({ P_ID: "1", V_SAYAC: "4", I: "3" }, 20),
    ],
    cikti: ["sayac 7"],
  },
};

let host;
let tarayici;
let page;
const hatalar = [];

async function ekran(ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  for (const tema of ["light", "dark"]) {
    await page.emulateMedia({ colorScheme: tema });
    // The editor repaints its lines in the new theme's colours over the next frames.
    await page.evaluate(() => new Promise((coz) => requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(coz)))));
    await page.screenshot({ path: path.join(ARTEFAKT, `debug-${ad}-${tema}.png`) });
  }
  await page.emulateMedia({ colorScheme: "light" });
}
// The native menu's items that hold one of the run keys as their accelerator, as the browser host shows the menu.
const ADIM_TUSLARI = new Set(["F8", "F10", "F11", "Shift+F11", "Shift+F5"]);
async function tusTutanlar() {
  const v = {};
  const gez = (ogeler) => {
    for (const o of ogeler) {
      if (ADIM_TUSLARI.has(o.kisayol)) v[o.id] = o.kisayol;
      gez(o.ogeler ?? []);
    }
  };
  gez(await (await fetch(host.taban + "_kabuk/menu")).json());
  return JSON.stringify(v);
}
let oncekiTutanlar = null;
async function menuSec(id) {
  const r = await fetch(`${host.taban}_kabuk/menu-sec?id=${encodeURIComponent(id)}`, { method: "POST" });
  assert.equal(r.status, 204, `${id}: ${await r.text()}`);
}
// View › Breakpoints, unless the box is already open.
async function breakpointKutusu() {
  if ((await page.locator("main [data-panel=breakpoints]").count()) === 0) await menuSec("gorunum-panel-breakpoints");
  await page.locator("main [data-panel=breakpoints]").waitFor({ timeout: 10000 });
}
async function mesajlar() {
  if ((await page.locator(".alt-mesaj-liste").count()) === 0) await page.locator(".altpanel-bar [data-bolum=mesajlar]").click();
  return page.locator(".alt-mesaj-metin").allInnerTexts();
}
const sqller = async (parca) =>
  (await host.sidecarCagrilari()).filter((c) => typeof c.params?.sql === "string" && c.params.sql.includes(parca));
// The stopped line as the editor's decorations say.
const duranSatirNo = () =>
  page.evaluate(() => {
    const ed = window.__aktifEditor;
    const d = ed?.getModel()?.getAllDecorations().find((x) => x.options.className === "debug-duran-satir");
    return d ? d.range.startLineNumber : null;
  });

// The strip's stop position (unit, line, reason), or null while it shows none.
const konumMetni = async () => {
  const k = page.locator(".debug-serit .debug-konum");
  return (await k.count()) ? (await k.innerText()).replace(/\s+/g, " ") : null;
};
// The editor's glyph margin at a line of the editor in front.
const kenarYeri = (satir) =>
  page.evaluate((satir) => {
    const e = window.__aktifEditor;
    const p = e.getScrolledVisiblePosition({ lineNumber: satir, column: 1 });
    const r = e.getDomNode().getBoundingClientRect();
    const l = e.getLayoutInfo();
    return { x: r.left + l.glyphMarginLeft + 5, y: r.top + p.top + p.height / 2 };
  }, satir);

async function yeniWorksheet(baglanti) {
  await ustBardanBaglan(page, baglanti);
  const once = await page.locator(".worksheet .monaco-editor").count();
  await page.getByRole("button", { name: "New worksheet" }).first().click();
  await bekle(async () => (await page.locator(".worksheet .monaco-editor").count()) > once, { sure: 15000, neden: "the new worksheet" });
}

// The debug button of the worksheet in front (with `blok` as its text first, unless null), up to the start form.
async function worksheetBaslat(blok) {
  if (blok !== null) await page.evaluate((b) => window.__aktifEditor.setValue(b), blok);
  const dugme = page.locator(".worksheet .ws-debug").last();
  await bekle(async () => await dugme.isEnabled(), { sure: 10000, neden: "the debug button enabled" });
  await dugme.click();
  await page.locator(".debug-form textarea").waitFor({ timeout: 10000 });
}

before(async () => {
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR, HR2, HR3, HR4] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  // The key profile where F10 is the plan's when no run is live.
  await page.evaluate(() => localStorage.setItem("ayarlar", JSON.stringify({ otomatikSenkron: false, kisayolProfili: "tallowbracken" })));
  for (const tanim of [HR, HR2, HR3, HR4]) {
    const kayit = await sayfadanCagir(page, "baglanti_kaydet", { tanim, sifre: "gizli", eskiAd: null });
    assert.equal(kayit.ok, true, kayit.p);
  }
  await page.reload();
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await ustBardanBaglan(page, "HR");
  await page.getByRole("button", { name: "New worksheet" }).first().click();
  await page.locator(".worksheet .monaco-editor").waitFor({ timeout: 15000 });
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

describe("debugger", () => {
  test("a run stops in the package body, a margin breakpoint reaches it, step over, values, the end's output", async () => {
    // With no run live the native menu gives F10 to the plan, as the page's key profile says.
    await bekle(async () => (await tusTutanlar()) === JSON.stringify({ plan: "F10" }), { neden: "the plan's F10 in the native menu" });
    oncekiTutanlar = await tusTutanlar();
    await worksheetBaslat("begin tb_paket.calis(1); end;");
    await ekran("form");
    await page.locator(".onay-diyalogu .debug-baslat").click();
    try {
      await page.locator(".debug-serit .debug-konum").waitFor({ timeout: 15000 });
    } catch (e) {
      await ekran("hata-ilk");
      throw new Error(`${e.message}; messages: ${JSON.stringify(await mesajlar())}; calls: ${JSON.stringify((await host.sidecarCagrilari()).slice(-8).map((c) => [c.metod, c.params?.ad, c.params?.sql?.slice(0, 60)]))}`);
    }
    // Stopped on the block's first line: step into the package.
    if (/anonymous block/.test(await page.locator(".debug-serit .debug-konum").innerText())) await page.locator(".debug-serit .debug-gir").click();
    const g = page.locator('.kaynak-gorunumu[data-kaynak="HR.PACKAGE BODY.TB_PAKET"]');
    try {
      await g.locator(".monaco-editor").waitFor({ timeout: 15000 });
    } catch (e) {
      await ekran("hata-govde");
      throw new Error(`${e.message}; messages: ${JSON.stringify(await mesajlar())}; calls: ${JSON.stringify((await host.sidecarCagrilari()).slice(-12).map((c) => [c.metod, c.params?.sql?.slice(0, 80)]))}`);
    }
    await bekle(async () => (await duranSatirNo()) === 5, { sure: 15000, neden: "the stopped line 5 in the body" });
    await page.locator(".dbg-degiskenler tr[data-ad=V_SAYAC]").waitFor({ timeout: 10000 });
    assert.match(await page.locator(".dbg-degiskenler tr[data-ad=V_SAYAC]").innerText(), /V_SAYAC\s+0/);
    await ekran("durdu");

    // A breakpoint in the margin at line 7 goes to the live run.
    const yer = await kenarYeri(7);
    await page.mouse.click(yer.x, yer.y);
    await bekle(async () => (await sqller("SET_BREAKPOINT(")).length === 1, { sure: 10000, neden: "the breakpoint set in the run" });
    assert.deepEqual(
      await page.evaluate(() => JSON.parse(localStorage.getItem("debug-breakpoints"))),
      [{ owner: "HR", tip: "PACKAGE BODY", ad: "TB_PAKET", satir: 7, etkin: true, kosul: "", baglanti: "HR" }],
    );

    // Step over with the key (the native menu leaves F10 to the run meanwhile): the line moves and the value
    // changed is marked.
    await bekle(async () => (await tusTutanlar()) === "{}", { neden: "the run keys taken off the native menu during the run" });
    await page.keyboard.press("F10");
    await bekle(async () => (await duranSatirNo()) === 6, { sure: 15000, neden: "the stopped line 6" });
    await bekle(async () => /V_SAYAC\s+1/.test(await page.locator(".dbg-degiskenler tr[data-ad=V_SAYAC]").innerText()), { neden: "the new value" });
    assert.equal(await page.locator(".dbg-degiskenler tr[data-ad=V_SAYAC].degisti").count(), 1);

    // A value changed in place.
    await page.locator(".dbg-degiskenler tr[data-ad=V_SAYAC] .dbg-deger").dblclick();
    await page.locator(".dbg-deger-girdi").fill("41");
    await page.locator(".dbg-deger-girdi").press("Enter");
    await bekle(async () => (await sqller("SET_VALUE(")).length === 1, { sure: 10000, neden: "the assignment" });

    // A watch that is an expression is not read as one: its row says only names can be watched; its button
    // takes it away again.
    await page.locator(".dbg-izleme-girdi").fill("v_sayac + 1");
    await page.locator(".dbg-izleme-girdi").press("Enter");
    const izleme = page.locator('.dbg-degiskenler tr[data-ad="V_SAYAC + 1"]');
    await izleme.waitFor({ timeout: 10000 });
    assert.match(await izleme.innerText(), /◆\s*V_SAYAC \+ 1\s+Only a variable name can be watched \(not an expression\)/);
    await ekran("izleme");
    await izleme.getByRole("button", { name: "Delete" }).click();
    await izleme.waitFor({ state: "detached", timeout: 10000 });

    // The call stack.
    await page.locator(".altpanel-bar [data-bolum=yigin]").click();
    await page.locator(".dbg-yigin tr").first().waitFor({ timeout: 5000 });
    assert.match(await page.locator(".dbg-yigin").innerText(), /HR\.TB_PAKET/);
    await ekran("yigin");

    // The Breakpoints box lists it.
    await breakpointKutusu();
    await page.locator(".bp-kutusu .bp-satir[data-satir='7']").waitFor({ timeout: 10000 });
    await ekran("breakpoints");

    // Continue: the run stops at the margin breakpoint inside the loop, where the loop variable is read too.
    const vSayac = () => page.locator(".dbg-degiskenler tr[data-ad=V_SAYAC] .dbg-deger").innerText();
    await page.locator(".debug-serit .debug-devam").click();
    await bekle(async () => /HR\.TB_PAKET:7\s+breakpoint/.test(await konumMetni()), { sure: 15000, neden: "the stop at the breakpoint" });
    assert.equal(await duranSatirNo(), 7);
    // The call stack stays in front at a new stop when the user chose it; the Variables section is a click away.
    assert.equal(await page.locator(".dbg-yigin").count(), 1);
    await page.locator(".altpanel-bar [data-bolum=degiskenler]").click();
    await page.locator(".dbg-degiskenler tr[data-ad=I]").waitFor({ timeout: 10000 });
    assert.deepEqual(await page.locator(".dbg-degiskenler tr td.dbg-ad").allInnerTexts(), ["P_ID", "V_SAYAC", "I"]);
    await ekran("breakpoint");
    // The loop's next turns stop there again, then the run ends: the output arrives and the strip goes away.
    for (const deger of ["2", "4"]) {
      await page.locator(".debug-serit .debug-devam").click();
      await bekle(async () => (await konumMetni()) !== null && (await vSayac()) === deger, { sure: 15000, neden: `V_SAYAC ${deger} at the breakpoint` });
    }
    await page.locator(".debug-serit .debug-devam").click();
    await page.locator(".debug-serit").waitFor({ state: "detached", timeout: 15000 });
    await page.locator(".altpanel-bar [data-bolum=cikti]").click();
    await page.locator(".alt-cikti-metin", { hasText: "sayac 7" }).waitFor({ timeout: 10000 });
    assert.ok((await mesajlar()).some((m) => /^Debug: finished/.test(m)));
    await bekle(async () => (await tusTutanlar()) === oncekiTutanlar, { neden: "the menu's accelerators back after the run" });
    await ekran("bitti");
    // F10 is the plan's again: in the worksheet it explains the statement.
    await page.locator('main [role="tab"]', { hasText: "Worksheet 1" }).click();
    await page.evaluate(() => {
      window.__aktifEditor.setValue("select 1 from dual;");
      window.__aktifEditor.focus();
    });
    await page.keyboard.press("F10");
    await page.locator(".worksheet .ws-sonuc-sekme", { hasText: /^plan · select 1 from dual/ }).waitFor({ timeout: 10000 });
    // The tab shows as the plan is asked for; the statement reaches the fake after it.
    await bekle(async () => (await host.sidecarCagrilari()).some((c) => /^EXPLAIN PLAN SET STATEMENT_ID = '\w+' FOR select 1 from dual/.test(c.params?.sql ?? "")), { neden: "the plan asked for" });
    assert.deepEqual(hatalar, []);
  });

  test("Stop ends a second run; the breakpoints survive a reload", async () => {
    await yeniWorksheet("HR2");
    await worksheetBaslat("begin tb_paket.calis(2); end;");
    await page.locator(".onay-diyalogu .debug-baslat").click();
    try {
      await page.locator(".debug-serit").waitFor({ timeout: 15000 });
    } catch (e) {
      await ekran("hata-ikinci");
      throw new Error(`${e.message}; messages: ${JSON.stringify(await mesajlar())}`);
    }
    // The stop opens the unit in the body tab of HR, which is not this run's connection: the strip says where
    // the run is and leads back to its worksheet.
    const serit = page.locator(".debug-serit");
    await bekle(async () => /Debugging in Worksheet 2 \(HR2\)/.test(await serit.innerText()), { sure: 15000, neden: "the other-tab strip" });
    await ekran("baska-sekme");
    await serit.getByRole("button", { name: "Go to worksheet" }).click();
    try {
      await page.locator(".debug-serit .debug-konum").waitFor({ timeout: 10000 });
    } catch (e) {
      await ekran("hata-sahip");
      throw e;
    }
    await page.locator(".debug-serit .debug-durdur").click();
    await page.locator(".debug-serit").waitFor({ state: "detached", timeout: 15000 });
    await bekle(async () => (await mesajlar()).some((m) => /^Debug: stopped/.test(m)), { neden: "the stopped message" });

    await page.reload();
    await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
    await breakpointKutusu();
    const satir = page.locator(".bp-kutusu .bp-satir[data-satir='7']");
    await satir.waitFor({ timeout: 10000 });
    // Its menu disables it: dimmed, unticked and stored so.
    await satir.click({ button: "right" });
    await page.locator(".bp-menu").getByRole("menuitem", { name: "Disable" }).click();
    await page.locator(".bp-kutusu .bp-satir.soluk[data-satir='7']").waitFor({ timeout: 5000 });
    assert.equal(await satir.locator("input[type=checkbox]").isChecked(), false);
    assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem("debug-breakpoints")))[0].etkin, false);
    assert.deepEqual(hatalar, []);
  });

  test("approval, an automatic run through a conditional breakpoint into the Stops tab, and the compile-back strip", async () => {
    await yeniWorksheet("HR3");
    await page.evaluate(() => window.__aktifEditor.setValue("begin tb_paket.calis(3); end;"));
    const wsSekmesi = page.locator('main [role="tab"]', { hasText: "Worksheet 3" });

    // A breakpoint of HR3's own, with a condition: the body opens again from the Breakpoints box, now on HR3, its
    // margin takes the breakpoint, and the box's condition editor gives it "i > 1".
    const govdeSekmesi = page.locator('main [role="tab"]', { hasText: "TB_PAKET (body)" });
    if (await govdeSekmesi.count()) await govdeSekmesi.locator(".sekme-kapat").click();
    await govdeSekmesi.waitFor({ state: "detached", timeout: 10000 });
    await breakpointKutusu();
    await page.locator(".bp-kutusu .bp-satir[data-satir='7']").getByRole("button", { name: "Go to line 7" }).click();
    const g = page.locator('.kaynak-gorunumu[data-kaynak="HR.PACKAGE BODY.TB_PAKET"]');
    await g.locator(".monaco-editor").waitFor({ timeout: 15000 });
    await bekle(async () => (await page.evaluate(() => window.__aktifEditor?.getModel()?.getLineCount())) === 11, { sure: 10000, neden: "the body in the editor" });
    const yer = await kenarYeri(7);
    await page.mouse.click(yer.x, yer.y);
    const hr3Grubu = page.locator(".bp-kutusu .bp-grup", { hasText: "HR3" });
    await hr3Grubu.locator(".bp-satir[data-satir='7']").waitFor({ timeout: 10000 });
    await hr3Grubu.locator(".bp-satir[data-satir='7']").getByRole("button", { name: "Condition" }).click();
    await page.locator(".bp-kosul-girdi").fill("  i > 1 ");
    await ekran("kosul");
    await page.locator(".bp-kosul-girdi").press("Enter");
    await hr3Grubu.locator(".bp-satir.kosullu .bp-kosul", { hasText: "i > 1" }).waitFor({ timeout: 5000 });
    const kayitli = JSON.parse(await page.evaluate(() => localStorage.getItem("debug-breakpoints")));
    assert.deepEqual(kayitli.find((b) => b.baglanti === "HR3"), { owner: "HR", tip: "PACKAGE BODY", ad: "TB_PAKET", satir: 7, etkin: true, kosul: "i > 1", baglanti: "HR3" });

    await wsSekmesi.click();
    await worksheetBaslat(null);
    assert.match(await page.locator(".debug-form").innerText(), /1 active breakpoint\(s\)/);
    await page.locator(".debug-form input[type=checkbox]").first().check();
    await page.locator(".onay-diyalogu .debug-baslat").click();
    // The unit needs compiling: the approval lists it, ticked.
    const onay = page.locator(".onay-diyalogu", { hasText: "Compile for debugging?" });
    await onay.waitFor({ timeout: 15000 });
    assert.match(await onay.innerText(), /HR\.TB_PAKET[\s\S]*PACKAGE BODY[\s\S]*PLSQL_DEBUG=FALSE, optimize 2/);
    await ekran("onay");
    await onay.locator(".debug-derleme-tamam").click();

    // The automatic run passes its stops on its own. The core weighs the condition at each stop of the loop: the
    // first turn (i = 1) goes by, the other two are timed; the end row closes the report.
    const duraklar = page.locator(".dbg-duraklar");
    await duraklar.locator("tr.bitis").waitFor({ timeout: 15000 });
    const konumlar = async () => (await duraklar.locator("tbody tr td:nth-child(2)").allInnerTexts()).map((t) => t.trim());
    assert.deepEqual(await konumlar(), ["HR.TB_PAKET:7", "HR.TB_PAKET:7", "end of block"]);
    assert.deepEqual((await duraklar.locator("tbody tr td:nth-child(1)").allInnerTexts()).map((t) => t.trim()), ["1", "2", ""]);
    assert.match(await duraklar.locator(".dbg-ozet").innerText(), /^2 stop\(s\) · total \d+ ms$/);
    assert.ok((await duraklar.locator("tr.en-yavas").count()) >= 1, "the slowest row marked");
    const hr3Cagrilari = (await host.sidecarCagrilari()).filter((c) => String(c.params?.ad ?? "").startsWith("HR3::"));
    assert.equal(hr3Cagrilari.filter((c) => /SET_BREAKPOINT\(/.test(c.params?.sql ?? "")).length, 1, "the one breakpoint of HR3 sent");
    // The condition is the core's: the page sends it with the breakpoint and the core reads I to weigh it.
    assert.ok(hr3Cagrilari.some((c) => /GET_VALUE\('I'/.test(c.params?.sql ?? "")), "the condition's variable read by the core");
    assert.ok((await sqller(" COMPILE")).length >= 1, "the unit compiled for debugging");
    await ekran("duraklar");
    // Grouped by line: the two stops of line 7 in one row, the end in another.
    await duraklar.getByLabel("By line").check();
    const gruplar = await duraklar.locator("tbody tr").evaluateAll((tr) => tr.map((r) => [r.cells[0].innerText.trim(), r.cells[1].innerText.trim()]));
    assert.deepEqual(gruplar.sort(), [["1", "end of block"], ["2", "HR.TB_PAKET:7"]]);
    await ekran("duraklar-grup");

    // The compile-back strip.
    const serit = page.locator(".debug-serit.geri-derle");
    await serit.waitFor({ timeout: 15000 });
    assert.match(await serit.innerText(), /1 unit\(s\) were compiled for debugging/);
    await ekran("geri-derle");
    const once = (await sqller(" COMPILE")).length;
    await serit.getByRole("button", { name: "Compile back" }).click();
    await serit.waitFor({ state: "detached", timeout: 15000 });
    const derlemeler = await sqller(" COMPILE");
    // Compiled back with the settings it had before the run.
    assert.match(derlemeler.at(-1).params.sql, /ALTER PACKAGE "HR"\."TB_PAKET" COMPILE BODY PLSQL_OPTIMIZE_LEVEL=2 PLSQL_DEBUG=FALSE/);
    assert.equal(derlemeler.length, once + 1);
    await bekle(async () => (await mesajlar()).some((m) => /recompiled with their previous settings/.test(m)), { neden: "the compile-back message" });

    // The finished report is cleared from its own tab; the messages come to the front.
    await page.locator(".altpanel-bar [data-bolum=duraklar]").click();
    await duraklar.getByRole("button", { name: "Clear the stop report" }).click();
    await page.locator(".altpanel-bar [data-bolum=duraklar]").waitFor({ state: "detached", timeout: 5000 });
    await page.locator(".alt-mesaj-liste").waitFor({ timeout: 5000 });
    assert.deepEqual(hatalar, []);
  });

  test("a run still live at a reload is stopped by the page that loads next, which says so", async () => {
    await yeniWorksheet("HR4");
    await worksheetBaslat("begin tb_paket.calis(4); end;");
    // The form keeps the last start's automatic mode: this run is a manual one.
    const otomatik = page.locator(".debug-form input[type=checkbox]").first();
    assert.equal(await otomatik.isChecked(), true);
    await otomatik.uncheck();
    await page.locator(".onay-diyalogu .debug-baslat").click();
    // Stopped in the body, whose tab (opened on HR3 before) takes the front: the core holds the run.
    try {
      await bekle(async () => /Debugging in Worksheet \d+ \(HR4\)|:\d+ step/.test(await page.locator(".debug-serit").innerText().catch(() => "")), {
        sure: 15000,
        neden: "the run stopped",
      });
    } catch (e) {
      await ekran("hata-sahipsiz");
      throw new Error(`${e.message}; strip: ${await page.locator(".debug-serit").innerText().catch(() => "-")}; messages: ${JSON.stringify(await mesajlar())}`);
    }
    await page.reload();
    await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
    // HR3's run, ended before, is still in the core's registry: it does not count as left running.
    await bekle(async () => (await mesajlar()).includes("Stopped 1 leftover debug session(s) from before the reload."), {
      sure: 15000,
      neden: "the leftover run's message",
    });
    assert.equal((await mesajlar()).filter((m) => /leftover debug session/.test(m)).length, 1);
    assert.equal(await page.locator(".debug-serit").count(), 0);
    const hr4 = (await host.sidecarCagrilari()).filter((c) => String(c.params?.ad ?? "").startsWith("HR4::"));
    assert.ok(hr4.some((c) => /ABORT_EXECUTION/.test(c.params?.sql ?? "")), "the leftover run aborted");
    await ekran("sahipsiz");
    assert.deepEqual(hatalar, []);
  });
});

// From the main window as a developer goes: a procedure of two parameters opened from the tree, "Test procedure"
// from its editor's menu, Debug on the test block: the start asks for both binds with the run's own dialog and
// sends them; the first stop is drawn in the worksheet; a breakpoint whose condition the debugger cannot decide is
// marked in the list at once and says so when it is met.
describe("debugging a test block", () => {
  const PROC_DB = "PROCEDURE TB_TEST(p_id IN NUMBER, p_pct IN NUMBER) IS\n  v_yeni NUMBER;\nBEGIN\n  v_yeni := p_pct * 2;\n  dbms_output.put_line(p_id || ' ' || v_yeni);\nEND TB_TEST;";
  const BP = { owner: "HR", tip: "PROCEDURE", ad: "TB_TEST", satir: 4, etkin: true, kosul: "MOD(p_id, 2) = 0", baglanti: "HR" };
  const SENARYO2 = {
    kurallar: [
      { metod: "sorgula", eslesme: { sql: "session_privs" }, sonuc: { satirlar: [{ DBG: 1, HPROF: 1, DCS: 1, DAP: 1, HPT: 1, SURUM: "12.2.0.1.0" }] } },
      { metod: "sorgula", eslesme: { sql: "all_source", "degiskenler.n": "^TB_TEST$" }, sonuc: cevap(PROC_DB.split(/(?<=\n)/).map((TEXT) => ({ TEXT }))) },
      { metod: "sorgula", eslesme: { sql: "FROM all_objects WHERE \\(owner, object_type, object_name\\) IN" }, sonuc: cevap([{ OWNER: "HR", OBJECT_TYPE: "PROCEDURE", OBJECT_NAME: "TB_TEST" }]) },
    ],
    debug: {
      duraklar: [
        { satir: 1, sebep: 2 },
        // The block's line 5 (the call), as DBMS_DEBUG reports it three lines further on.
        { satir: 8, sebep: 9, derinlik: 2, yigin: [[null, null, 8]] },
        { owner: "HR", ad: "TB_TEST", ns: 1, satir: 4, derinlik: 3, sebep: 3, bp: 1, degerler: { P_ID: "7", P_PCT: "12.5", V_YENI: null }, yigin: [["HR", "TB_TEST", 4], [null, null, 8]] },
      ],
    },
  };
  let h2;
  let s2;
  const kenar = (satir) =>
    s2.evaluate((satir) => {
      const e = window.__aktifEditor;
      const p = e.getScrolledVisiblePosition({ lineNumber: satir, column: 25 });
      const r = e.getDomNode().getBoundingClientRect();
      const l = e.getLayoutInfo();
      return { x: r.left + l.contentLeft + p.left, y: r.top + p.top + p.height / 2 };
    }, satir);
  const mesajlar2 = async () => {
    if ((await s2.locator(".alt-mesaj-liste").count()) === 0) await s2.locator(".altpanel-bar [data-bolum=mesajlar]").click();
    return s2.locator(".alt-mesaj-metin").allInnerTexts();
  };
  const resim = async (ad) => {
    await mkdir(ARTEFAKT, { recursive: true });
    await s2.evaluate(() => new Promise((coz) => requestAnimationFrame(() => requestAnimationFrame(coz))));
    await s2.screenshot({ path: path.join(ARTEFAKT, `debug-testblok-${ad}.png`) });
  };

  before(async () => {
    h2 = await hostBaslat({ senaryo: SENARYO2, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
    s2 = await tarayici.baglam.newPage();
    s2.on("pageerror", (e) => hatalar.push(String(e)));
    await s2.goto(h2.pencereler.get("main"));
    await s2.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
    await s2.evaluate((bp) => {
      localStorage.setItem("ayarlar", JSON.stringify({ otomatikSenkron: false }));
      localStorage.setItem("debug-breakpoints", JSON.stringify([bp]));
    }, BP);
    const uret = await sayfadanCagir(s2, "indeks_olustur", { seed: 11, obje: 100, kaynakliPaket: 0 });
    assert.equal(uret.ok, true, uret.p);
    const db = path.join(h2.veriDizini, "indeks-HR.db");
    await copyFile(path.join(h2.veriDizini, "indeks.db"), db);
    const q = (s) => `'${s.replace(/'/g, "''")}'`;
    execFileSync("sqlite3", [
      db,
      [
        "INSERT INTO objects (owner, name, type, status, last_ddl_time) VALUES ('HR','TB_TEST','PROCEDURE','VALID','2026-12-01 08:00:00');",
        `INSERT INTO kaynaklar (obj_id, icerik) VALUES (last_insert_rowid(), ${q(`CREATE OR REPLACE ${PROC_DB}`)});`,
        "INSERT INTO ad_fts(ad_fts) VALUES('rebuild'); INSERT INTO kaynak_fts(kaynak_fts) VALUES('rebuild');",
      ].join("\n"),
    ]);
    const kayit = await sayfadanCagir(s2, "baglanti_kaydet", { tanim: HR, sifre: "gizli", eskiAd: null });
    assert.equal(kayit.ok, true, kayit.p);
    await s2.reload();
    await s2.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
    await ustBardanBaglan(s2, "HR");
    await s2.locator(".nesne-agaci .agac-owner").first().waitFor({ timeout: 15000 });
  });
  after(async () => {
    await s2?.close();
    await h2?.kapat();
  });

  test("Test procedure, Debug: both binds asked and sent, the stop drawn in the worksheet, the undecidable condition told", async () => {
    // The breakpoint's condition is marked at once in the list.
    if ((await s2.locator("main [data-panel=breakpoints]").count()) === 0) {
      const r = await fetch(`${h2.taban}_kabuk/menu-sec?id=gorunum-panel-breakpoints`, { method: "POST" });
      assert.equal(r.status, 204);
    }
    const bpSatiri = s2.locator(".bp-kutusu .bp-satir[data-satir='4']");
    await bpSatiri.waitFor({ timeout: 10000 });
    await s2.locator(".bp-kutusu .bp-satir.kararsiz .bp-kararsiz").waitFor({ timeout: 10000 });

    // The procedure from the tree, and "Test procedure" from its editor's menu.
    const agac = s2.locator(".nesne-agaci");
    await agac.locator(".agac-filtre").fill("TB_TEST");
    const hit = agac.locator(".agac-hit", { hasText: "TB_TEST" }).first();
    await hit.waitFor({ timeout: 10000 });
    await hit.dblclick();
    const g = s2.locator('.kaynak-gorunumu[data-kaynak="HR.PROCEDURE.TB_TEST"]');
    await g.locator(".monaco-editor").waitFor({ timeout: 15000 });
    await bekle(async () => (await s2.evaluate(() => window.__aktifEditor?.getModel()?.getLineCount())) === 6, { sure: 10000, neden: "the procedure in the editor" });
    // Its gutter shows the conditional breakpoint with the undecidable mark.
    await bekle(async () => (await g.locator(".bp-glyph.kosullu.kararsiz").count()) === 1, { sure: 10000, neden: "the undecidable glyph" });
    await resim("kaynak");
    const yer = await kenar(1);
    await s2.mouse.click(yer.x, yer.y, { button: "right" });
    await s2.locator(".editor-menu .editor-menu-oge", { hasText: "Test procedure" }).click();
    await s2.locator('main [role="tab"]', { hasText: "test · TB_TEST" }).waitFor({ timeout: 10000 });
    await bekle(async () => /HR\.TB_TEST\(/.test((await s2.evaluate(() => window.__aktifEditor?.getValue())) ?? ""), { neden: "the test block" });
    const blok = await s2.evaluate(() => window.__aktifEditor.getValue());
    // The first line names the key that runs it in the profile in use (F8 in the default one).
    assert.match(blok.split("\n")[0], /^-- HR\.TB_TEST test block — run with F8; :bind values are prompted$/);
    assert.match(blok, /p_id => :p_id,\n      p_pct => :p_pct\)/);

    // Debug: the start form, then the run's own bind dialog for both binds.
    const dugme = s2.locator(".worksheet .ws-debug").last();
    await bekle(async () => await dugme.isEnabled(), { sure: 10000, neden: "the debug button enabled" });
    await dugme.click();
    await s2.locator(".debug-form textarea").waitFor({ timeout: 10000 });
    await s2.locator(".onay-diyalogu .debug-baslat").click();
    const bind = s2.locator("form.ws-bind");
    await bind.waitFor({ timeout: 10000 });
    assert.deepEqual(await bind.locator(".ws-bind-ad").allInnerTexts(), [":p_id", ":p_pct"]);
    await bind.getByLabel(":p_id").fill("7");
    await bind.locator(".ws-bind-satir").nth(0).locator("select").selectOption("sayi");
    await bind.getByLabel(":p_pct").fill("12.5");
    await resim("bindler");
    await bind.getByRole("button", { name: "Run" }).click();

    // Stopped in the block: the worksheet draws the line and its glyph; the strip and the stack name line 5.
    try {
      await bekle(async () => (await duranSatirNo2()) === 5, { sure: 15000, neden: "the stopped line 5 in the worksheet" });
    } catch (e) {
      await resim("hata");
      throw new Error(`${e.message}; messages: ${JSON.stringify(await mesajlar2())}`);
    }
    const ws = s2.locator(".worksheet").last();
    // The editor draws the glyph in its next frame after the line is marked.
    await bekle(async () => (await ws.locator(".debug-duran-glyph").count()) === 1, { sure: 10000, neden: "the stopped line's glyph in the worksheet" });
    assert.match(await s2.locator(".debug-serit .debug-konum").innerText(), /anonymous block:5/);
    await s2.locator(".altpanel-bar [data-bolum=yigin]").click();
    assert.deepEqual(await s2.locator(".dbg-yigin tr td:last-child").allInnerTexts(), ["5"]);
    await resim("durak");
    // The call log: the block went with both values, through USING, never unbound.
    const sar = (await h2.sidecarCagrilari()).find((c) => c.metod === "plsql" && /talbr-debug/.test(c.params?.sql ?? ""));
    assert.ok(sar, "the wrapper sent");
    assert.equal(sar.params.girdiler.b1, 7);
    assert.equal(sar.params.girdiler.b2, "12.5");
    assert.match(sar.params.sql, /talbr_b1 NUMBER := :b1; talbr_b2 VARCHAR2\(32767\) := :b2;/);
    assert.match(sar.params.sql, /EXECUTE IMMEDIATE talbr_blok USING IN OUT talbr_b1, IN OUT talbr_b2;/);

    // The procedure's tab closed, so that the stop opens it at its line.
    const procSekmesi = s2.locator('main [role="tab"]', { hasText: /^TB_TEST/ });
    await procSekmesi.locator(".sekme-kapat").click();
    await procSekmesi.waitFor({ state: "detached", timeout: 10000 });
    // Continue: the conditional breakpoint stops (its condition undecidable) and the user is told so, once.
    await s2.locator(".debug-serit .debug-devam").click();
    await bekle(async () => (await mesajlar2()).some((m) => /cannot be evaluated by the debugger — it stops on every hit/.test(m)), {
      sure: 15000,
      neden: "the undecidable condition's notice",
    });
    assert.equal((await mesajlar2()).filter((m) => /MOD\(p_id, 2\) = 0/.test(m)).length, 1);
    await s2.locator('.kaynak-gorunumu[data-kaynak="HR.PROCEDURE.TB_TEST"] .monaco-editor').waitFor({ timeout: 15000 });
    await bekle(async () => (await duranSatirNo2()) === 4, { sure: 15000, neden: "the stop at the breakpoint" });
    // No error mark on the stopped line of the source tab (a tab opened at a line marks that line as an error).
    const hataSatirlari = await s2.evaluate(() =>
      window.__aktifEditor
        .getModel()
        .getAllDecorations()
        .filter((d) => /squiggly-error|yigin-hata/.test(`${d.options.className ?? ""} ${d.options.linesDecorationsClassName ?? ""}`))
        .map((d) => d.range.startLineNumber),
    );
    assert.deepEqual(hataSatirlari, []);
    await resim("kosul");
    await s2.locator(".debug-serit .debug-durdur").click();
    await s2.locator(".debug-serit .debug-konum").waitFor({ state: "detached", timeout: 15000 });
    assert.deepEqual(hatalar, []);
  });

  const duranSatirNo2 = () =>
    s2.evaluate(() => {
      const ed = window.__aktifEditor;
      const d = ed?.getModel()?.getAllDecorations().find((x) => x.options.className === "debug-duran-satir");
      return d ? d.range.startLineNumber : null;
    });
});
