// The object wizards, the approved-statement dialog and the query history in Chromium against the real core and
// the fake sidecar: a development connection HR and a production connection PRD, a generated object index for
// the tree. Statements are checked in the fake sidecar's call log, the index refresh in the page's calls.
import assert from "node:assert/strict";
import { copyFile, mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const PRD = ornekTanim("PRD", "prod");

const SENARYO = {
  kurallar: [
    // Every object the existence check asks about exists.
    { metod: "sorgula", eslesme: { sql: "all_objects WHERE owner" }, sonuc: { kolonlar: ["X"], tipler: ["NUMBER"], satirlar: [{ X: 1 }], bitti: true } },
    { metod: "sorgula", eslesme: { sql: '"HR"\\."BOZUK"' }, hata: "ORA-00955: name is already used by an existing object" },
    { metod: "sorgula", eslesme: { sql: '^GRANT .* TO "YARIM"$' }, hata: "ORA-01031: insufficient privileges" },
    // A long CREATE: held until the walk sends its release query; meanwhile the DDL session is found as SID 77 (sent
    // as a JSON number) and its long operations answer two rows for a few polls, then none.
    { metod: "sorgula", eslesme: { sql: '^CREATE TABLE "HR"\\."UZUN"', ad: "::ddl$" }, bekle: { metod: "sorgula", eslesme: { sql: "'birak'" } } },
    {
      metod: "sorgula",
      eslesme: { sql: "client_identifier = :ad", "degiskenler.ad": "^HR::ddl$", ad: "^HR::dba$" },
      sonuc: { kolonlar: ["SID"], tipler: ["NUMBER"], satirlar: [{ SID: 77 }], bitti: true },
    },
    {
      metod: "sorgula",
      eslesme: { sql: "v\\$session_longops", "degiskenler.sid": "^77$", ad: "^HR::dba$" },
      kez: 5,
      sonuc: {
        kolonlar: ["SID", "OPNAME", "TARGET", "SOFAR", "TOTALWORK", "YUZDE", "TIME_REMAINING"],
        tipler: [],
        satirlar: [
          { SID: 77, OPNAME: "Table Scan", TARGET: "HR.BUYUK", SOFAR: 455, TOTALWORK: 1000, YUZDE: 45.5, TIME_REMAINING: 12 },
          { SID: 77, OPNAME: "Sort Output", TARGET: "HR.BUYUK", SOFAR: 10, TOTALWORK: 400, YUZDE: 2.5, TIME_REMAINING: 80 },
        ],
        bitti: true,
      },
    },
    // Oracle places this error at the table's name.
    { eslesme: { sql: "^select \\* from nope$" }, hata: "ORA-00942: table or view does not exist", ofset: 14 },
  ],
};

let host;
let tarayici;
let page;
const hatalar = [];
const komutlar = [];
const cagir = (cmd, args) => sayfadanCagir(page, cmd, args);

const ddlCagrilari = async () =>
  (await host.sidecarCagrilari()).filter((c) => c.metod === "sorgula" && c.params?.ad?.endsWith("::ddl")).map((c) => c.params.sql);

async function ekranGoruntusu(ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}

async function baglan(ad) {
  await page.locator(".ustbar .baglanti-secici-dugme").click();
  await page.locator(`.baglanti-secici-liste [data-ad="${ad}"]`).click();
  // A production connection asks first (once, while it is not open).
  const soru = page.getByRole("dialog").getByRole("button", { name: "Connect" });
  await soru.waitFor({ timeout: 1500 }).then(() => soru.click(), () => {});
  await bekle(async () => (await page.locator(".ustbar .baglanti-secici-dugme").innerText()).includes(ad), { sure: 15000, neden: `${ad} active` });
  await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
}

async function yeniMenusu(tur) {
  await page.locator(".ustbar .yeni-obje > button").click();
  await page.locator(".yeni-obje-menu").getByRole("menuitem", { name: tur, exact: true }).click();
}

const diyalog = () => page.locator('[role="dialog"].sema-diyalogu');
const onizleme = () => diyalog().locator(".onizleme-metin").innerText();

before(async () => {
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR, PRD] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  await tarayici.baglam.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(host.taban).origin });
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  page.on("request", (r) => {
    if (r.method() === "POST" && r.url().includes("/_kabuk/cagri")) {
      try {
        komutlar.push({ ...JSON.parse(r.postData()), t: Date.now() });
      } catch {
        // not a call
      }
    }
  });
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await page.evaluate(() => localStorage.setItem("ayarlar", JSON.stringify({ otomatikSenkron: false })));
  // A generated index stands in for the synchronisation the fake sidecar cannot feed.
  await cagir("indeks_olustur", { seed: 11, obje: 400, kaynakliPaket: 1 });
  await copyFile(path.join(host.veriDizini, "indeks.db"), path.join(host.veriDizini, "indeks-HR.db"));
  for (const t of [HR, PRD]) assert.equal((await cagir("baglanti_kaydet", { tanim: t, sifre: "gizli", eskiAd: null })).ok, true);
  await page.reload();
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await baglan("HR");
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

describe("the object wizards", () => {
  test("+ ▾ › Table builds CREATE TABLE HR.T, runs it through ddl_calistir and refreshes (HR, T)", async () => {
    await yeniMenusu("Table");
    await diyalog().locator('input[name="ad"]').fill("t");
    const satir = diyalog().locator(".tablo-kolonu").first();
    await satir.locator('input[name="kolon-ad"]').fill("id");
    await satir.locator('select[name="kolon-tip"]').selectOption("NUMBER");
    await satir.getByLabel("PK").check();
    await diyalog().getByRole("button", { name: "+ Column" }).click();
    await diyalog().locator('.tablo-kolonu input[name="kolon-ad"]').nth(1).fill("müşteri no");
    await diyalog().locator('.tablo-kolonu input[name="kolon-uzunluk"]').nth(1).fill("40");
    const beklenen = 'CREATE TABLE "HR"."T" (\n    "ID" NUMBER NOT NULL,\n    "M__TERI_NO" VARCHAR2(40 CHAR),\n    CONSTRAINT "T_PK" PRIMARY KEY ("ID")\n)';
    assert.equal(await onizleme(), beklenen);
    await ekranGoruntusu("sihirbaz-tablo.png");
    const once = komutlar.length;
    await diyalog().getByRole("button", { name: "Create table" }).click();
    await diyalog().waitFor({ state: "detached", timeout: 10000 });
    assert.ok((await ddlCagrilari()).includes(beklenen), "the statement reached the DDL session");
    const ddl = komutlar.slice(once).find((k) => k.cmd === "ddl_calistir");
    assert.deepEqual(ddl.args, { baglanti: "HR", sql: beklenen });
    await bekle(async () => komutlar.slice(once).some((k) => k.cmd === "indeks_obje_tazele" && k.args.owner === "HR" && k.args.ad === "T"), {
      neden: "the index refresh of HR.T",
    });
    const tazele = komutlar.slice(once).find((k) => k.cmd === "indeks_obje_tazele");
    assert.ok(tazele.t >= ddl.t);
  });

  test("a long CREATE shows its long operations in the bar: found by SID, kept at 100 % when they end, gone with the statement", async () => {
    await yeniMenusu("Table");
    await diyalog().locator('input[name="ad"]').fill("uzun");
    const satir = diyalog().locator(".tablo-kolonu").first();
    await satir.locator('input[name="kolon-ad"]').fill("id");
    await satir.locator('select[name="kolon-tip"]').selectOption("NUMBER");
    const once = komutlar.length;
    await diyalog().getByRole("button", { name: "Create table" }).click();
    const cubuk = diyalog().locator(".uzun-islem");
    await cubuk.locator(".uzun-islem-satir").nth(1).waitFor({ timeout: 10000 });
    const satirlar = cubuk.locator(".uzun-islem-satir");
    assert.equal(await satirlar.nth(0).locator("div").first().innerText(), "Table Scan — HR.BUYUK");
    assert.equal(await satirlar.nth(0).locator(".uzun-islem-kalan").innerText(), "%45.5 · 12 s left");
    assert.equal(await satirlar.nth(1).locator(".uzun-islem-kalan").innerText(), "%2.5 · 80 s left");
    assert.equal(await satirlar.nth(0).locator(".uzun-islem-cubuk > div").evaluate((e) => e.style.width), "45.5%");
    await ekranGoruntusu("sihirbaz-uzun-islem.png");
    const sidBul = komutlar.slice(once).find((k) => k.cmd === "oturum_sid_bul");
    assert.deepEqual(sidBul.args, { baglanti: "HR", oturum: "HR::ddl" });
    assert.ok(komutlar.slice(once).some((k) => k.cmd === "dba_longops" && k.args.sid === 77));

    // The rows run out while the statement still runs: the bar stays, finished.
    await bekle(async () => (await satirlar.nth(0).locator(".uzun-islem-kalan").innerText()) === "%100 · 0 s left", {
      sure: 15000,
      neden: "the finished rows",
    });
    assert.equal(await satirlar.count(), 2);
    await ekranGoruntusu("sihirbaz-uzun-islem-bitti.png");

    // The statement ends: the dialog closes and takes the bar with it.
    await cagir("dba_rapor_calistir", { baglanti: "HR", sql: "select 'birak' from dual" });
    await diyalog().waitFor({ state: "detached", timeout: 10000 });
    assert.equal(await page.locator(".uzun-islem").count(), 0);
    assert.ok((await ddlCagrilari()).some((q) => q.startsWith('CREATE TABLE "HR"."UZUN"')));
    const dbaCagrilari = (await host.sidecarCagrilari()).filter((c) => c.metod === "sorgula" && c.params?.ad === "HR::dba");
    assert.ok(dbaCagrilari.every((c) => c.params.maxSatir === 2000));
  });

  test("a failing statement shows the error card and keeps the dialog open with its inputs", async () => {
    await yeniMenusu("Sequence");
    await diyalog().locator('input[name="ad"]').fill("bozuk");
    await diyalog().getByRole("button", { name: "Create sequence" }).click();
    await diyalog().locator(".hata-karti").waitFor({ timeout: 10000 });
    assert.match(await diyalog().locator(".hata-karti").innerText(), /ORA-00955|already used/);
    assert.equal(await diyalog().locator('input[name="ad"]').inputValue(), "BOZUK");
    assert.equal(await diyalog().getByRole("button", { name: "Create sequence" }).isEnabled(), true);
    await ekranGoruntusu("sihirbaz-hata.png");
    await diyalog().getByRole("button", { name: "Cancel" }).click();
    await diyalog().waitFor({ state: "detached" });
  });

  test("a new view whose name exists turns the button into Replace with the warning; a new name clears it", async () => {
    await yeniMenusu("View");
    await diyalog().locator('textarea[name="sorgu"]').fill("select 1 x from dual;;");
    await diyalog().locator('input[name="ad"]').fill("v1");
    await diyalog().getByRole("button", { name: "Replace" }).waitFor({ timeout: 5000 });
    assert.match(await diyalog().locator(".sema-uyari").innerText(), /HR\.V1 already exists/);
    const istek = (await host.sidecarCagrilari()).filter((c) => c.metod === "sorgula" && /all_objects/.test(c.params.sql)).at(-1);
    assert.deepEqual(istek.params.degiskenler, { o: "HR", a: "V1", t: "VIEW" });
    assert.equal(await onizleme(), 'CREATE OR REPLACE VIEW "HR"."V1" AS\nselect 1 x from dual');
    await diyalog().locator('input[name="ad"]').fill("v2");
    assert.equal(await diyalog().locator(".sema-uyari").count(), 0);
    await diyalog().getByRole("button", { name: "Replace" }).waitFor({ timeout: 5000 });
    await diyalog().locator(".kapat").click();
    await diyalog().waitFor({ state: "detached" });
  });

  test("a user's password is masked in the preview and its copy, and sent whole", async () => {
    await yeniMenusu("User");
    await diyalog().locator('input[name="ad"]').fill("app_user");
    await diyalog().locator('input[name="sifre"]').fill("Gizli#42");
    await diyalog().locator('input[name="ad"]').press("Tab");
    const metin = await onizleme();
    assert.equal(metin, 'CREATE USER "APP_USER" IDENTIFIED BY "********"');
    await diyalog().locator(".onizleme-baslik button").click();
    await diyalog().locator(".onizleme-baslik button", { hasText: "Copied" }).waitFor({ timeout: 3000 });
    const pano = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(pano, metin);
    await ekranGoruntusu("sihirbaz-kullanici.png");
    await diyalog().getByRole("button", { name: "Create", exact: true }).click();
    await diyalog().waitFor({ state: "detached", timeout: 10000 }).catch(async (e) => {
      await ekranGoruntusu("sihirbaz-kullanici-hata.png");
      throw e;
    });
    const ddl = await ddlCagrilari();
    assert.ok(ddl.includes('CREATE USER "APP_USER" IDENTIFIED BY "Gizli#42"'), "the password went whole");
    await page.locator("main .altpanel-bolum", { hasText: "Messages" }).click();
    await page.locator(".alt-mesaj", { hasText: "User created: APP_USER" }).first().waitFor({ timeout: 5000 });
  });

  test("a user's system privilege is granted through the approved channel; a GRANT that fails leaves a report of what ran", async () => {
    await yeniMenusu("User");
    await diyalog().locator('input[name="ad"]').fill("app_user2");
    await diyalog().locator('input[name="sifre"]').fill("Gizli#43");
    await diyalog().getByLabel("CREATE SESSION", { exact: true }).check();
    await diyalog().getByRole("button", { name: "Create", exact: true }).click();
    await diyalog().waitFor({ state: "detached", timeout: 10000 });
    const ddl = await ddlCagrilari();
    assert.ok(ddl.includes('GRANT CREATE SESSION TO "APP_USER2"'), "the GRANT was sent after CREATE USER");

    await yeniMenusu("User");
    await diyalog().locator('input[name="ad"]').fill("yarim");
    await diyalog().locator('input[name="sifre"]').fill("Gizli#44");
    await diyalog().getByLabel("CREATE SESSION", { exact: true }).check();
    await diyalog().getByRole("button", { name: "Create", exact: true }).click();
    const rapor = diyalog().locator(".sema-yarim");
    await rapor.waitFor({ timeout: 10000 });
    assert.equal(await rapor.locator("p").innerText(), "1 of 2 statements ran before one failed; what they changed stays changed:");
    assert.deepEqual(await rapor.locator("li").allInnerTexts(), ['Ran CREATE USER "YARIM" IDENTIFIED BY \'***\'', 'Failed GRANT CREATE SESSION TO "YARIM"']);
    assert.match(await diyalog().locator(".hata-karti").innerText(), /ORA-01031/);
    await ekranGoruntusu("sihirbaz-kullanici-yarim.png");
    await diyalog().locator(".kapat").click();
    await diyalog().waitFor({ state: "detached" });
  });

  test("the tree's owner menu creates in that owner; a table's Drop runs in the approved-statement dialog", async () => {
    const agac = page.locator(".nesne-agaci");
    const owner = agac.locator(".agac-owner").first();
    await owner.waitFor({ timeout: 15000 });
    const ad = (await owner.locator(".agac-ad").innerText()).trim();
    await owner.click({ button: "right" });
    await page.locator(".agac-menu .agac-menu-baslik", { hasText: `New in ${ad}` }).waitFor();
    await ekranGoruntusu("agac-yeni-menu.png");
    await page.locator(".agac-menu").getByRole("menuitem", { name: "Create Procedure…" }).click();
    await diyalog().locator('input[name="ad"]').fill("p1");
    assert.equal(await onizleme(), `CREATE OR REPLACE PROCEDURE "${ad}"."P1" AS\nBEGIN\n   NULL;\nEND;\n/`);
    assert.equal(await diyalog().locator('select[name="owner"]').inputValue(), ad);
    await diyalog().locator(".kapat").click();

    // A table of the tree.
    const tablolar = agac.locator(".agac-tip", { hasText: "Table" }).first();
    for (let i = 0; i < 20 && (await tablolar.count()) === 0; i++) {
      await agac.locator(".agac-owner").nth(i).click();
      await new Promise((c) => setTimeout(c, 150));
    }
    await tablolar.waitFor({ timeout: 10000 });
    const tOwner = (await tablolar.evaluate((e) => {
      let p = e.previousElementSibling;
      while (p && !p.classList.contains("agac-owner")) p = p.previousElementSibling;
      return p?.querySelector(".agac-ad")?.textContent ?? "";
    })).trim();
    await tablolar.click();
    const tablo = agac.locator(".agac-obje .agac-ad").first();
    await tablo.waitFor({ timeout: 10000 });
    const tAd = (await tablo.innerText()).trim();
    await tablo.click({ button: "right" });
    await page.locator(".agac-menu").getByRole("menuitem", { name: "Add column…" }).click();
    await diyalog().locator('input[name="ad"]').fill("son tarih");
    await diyalog().locator('select[name="tip"]').selectOption("DATE");
    const kolon = `ALTER TABLE "${tOwner}"."${tAd}"\n    ADD ("SON_TARIH" DATE)`;
    assert.equal(await onizleme(), kolon);
    // Run is covered above; a run here would refresh the table out of the generated index.
    assert.equal(await diyalog().getByRole("button", { name: "Add column" }).isEnabled(), true);
    await diyalog().getByRole("button", { name: "Cancel" }).click();
    await diyalog().waitFor({ state: "detached" });
    await tablo.click({ button: "right" });
    await page.locator(".agac-menu").getByRole("menuitem", { name: "Drop table…" }).click();
    const d = page.locator('[role="dialog"].onayli-ifade');
    await d.waitFor();
    assert.equal(await d.locator(".onizleme-metin").innerText(), `DROP TABLE "${tOwner}"."${tAd}"`);
    await d.getByLabel(/PURGE/).check();
    assert.equal(await d.locator(".onizleme-metin").innerText(), `DROP TABLE "${tOwner}"."${tAd}" PURGE`);
    assert.ok(await d.getByRole("button", { name: "Run" }).evaluate((b) => b.classList.contains("tehlike")));
    await ekranGoruntusu("onayli-ifade.png");
    await d.getByRole("button", { name: "Run" }).click();
    await d.waitFor({ state: "detached", timeout: 10000 });
    assert.ok((await ddlCagrilari()).includes(`DROP TABLE "${tOwner}"."${tAd}" PURGE`));
  });

  test("on a PROD connection Run stays off until the acceptance box is ticked (File › New › Sequence)", async () => {
    await baglan("PRD");
    const r = await fetch(`${host.taban}_kabuk/menu-sec?id=yeni-sequence`, { method: "POST" });
    assert.equal(r.status, 204);
    await diyalog().waitFor({ timeout: 5000 });
    await diyalog().locator('input[name="ad"]').fill("s1");
    const dugme = diyalog().getByRole("button", { name: "Create sequence" });
    assert.equal(await dugme.isEnabled(), false);
    await diyalog().getByLabel("I understand this changes the schema of a PRODUCTION database").check();
    assert.equal(await dugme.isEnabled(), true);
    await ekranGoruntusu("sihirbaz-prod.png");
    await page.keyboard.press("Escape");
    await diyalog().waitFor({ state: "detached" });
    await baglan("HR");
  });
});

describe("the query history", () => {
  test("one search 150 ms after the last key; a double-click appends with ; and two line breaks", async () => {
    await page.getByRole("button", { name: "New worksheet" }).first().click();
    await page.locator(".worksheet .monaco-editor").waitFor({ timeout: 15000 });
    const yaz = (m) =>
      page.evaluate((m) => {
        const e = window.__aktifEditor;
        e.setValue(m);
        e.focus();
      }, m);
    await yaz("select 42 from dual");
    await page.locator(".worksheet .ws-arac").getByRole("button", { name: "⚡ Run", exact: true }).click();
    await page.locator(".worksheet .ws-kosuyor").waitFor({ state: "detached", timeout: 10000 });
    await yaz("select 1 from dual");

    await page.locator(".worksheet .ws-gecmis").click();
    const d = page.locator('[role="dialog"].gecmis-diyalogu');
    await d.locator(".gecmis-satir").first().waitFor({ timeout: 5000 });
    assert.match(await d.locator("h2").innerText(), /Query history · HR/);
    const once = komutlar.length;
    await d.locator(".gecmis-ara").pressSequentially("sel", { delay: 40 });
    await bekle(async () => komutlar.slice(once).some((k) => k.cmd === "gecmis_listesi"), { neden: "the search" });
    await new Promise((c) => setTimeout(c, 400));
    const aramalar = komutlar.slice(once).filter((k) => k.cmd === "gecmis_listesi");
    assert.deepEqual(
      aramalar.map((k) => k.args),
      [{ baglanti: "HR", aranan: "sel" }],
    );
    await d.locator(".gecmis-satir", { hasText: "select 42 from dual" }).first().waitFor();
    await ekranGoruntusu("gecmis.png");
    await d.locator(".gecmis-satir", { hasText: "select 42 from dual" }).first().dblclick();
    await d.waitFor({ state: "detached" });
    assert.equal(await page.evaluate(() => window.__aktifEditor.getValue()), "select 1 from dual;\n\nselect 42 from dual");
  });

  test("a failed statement's row shows its error without the position marker; a double-click puts the cursor on it", async () => {
    await page.evaluate(() => {
      const e = window.__aktifEditor;
      e.setValue("select * from nope");
      e.focus();
    });
    await page.locator(".worksheet .ws-arac").getByRole("button", { name: "⚡ Run", exact: true }).click();
    await page.locator(".worksheet .ws-kosuyor").waitFor({ state: "detached", timeout: 10000 });
    await page.evaluate(() => window.__aktifEditor.setValue(""));
    await page.locator(".worksheet .ws-gecmis").click();
    const d = page.locator('[role="dialog"].gecmis-diyalogu');
    const satir = d.locator(".gecmis-satir", { hasText: "select * from nope" }).first();
    await satir.waitFor({ timeout: 5000 });
    const bilgi = await satir.locator(".gecmis-bilgi").innerText();
    assert.ok(bilgi.endsWith("· ORA-00942: table or view does not exist"), bilgi);
    await satir.dblclick();
    await d.waitFor({ state: "detached" });
    const [metin, imlec] = await page.evaluate(() => {
      const e = window.__aktifEditor;
      return [e.getValue(), e.getModel().getOffsetAt(e.getSelection().getStartPosition())];
    });
    assert.deepEqual([metin, imlec], ["select * from nope", 14]);
  });

  test("the Worksheet menu's History opens the dialog; Clear empties it", async () => {
    const r = await fetch(`${host.taban}_kabuk/menu-sec?id=gecmis`, { method: "POST" });
    assert.equal(r.status, 204);
    const d = page.locator('[role="dialog"].gecmis-diyalogu');
    await d.locator(".gecmis-satir").first().waitFor({ timeout: 5000 });
    await d.getByRole("button", { name: "Clear" }).click();
    await d.locator(".gecmis-bos").waitFor();
    await page.keyboard.press("Escape");
    await d.waitFor({ state: "detached" });
    const l = await cagir("gecmis_listesi", { baglanti: "HR", aranan: null });
    assert.deepEqual(typeof l.p === "string" ? JSON.parse(l.p) : l.p, []);
    assert.deepEqual(hatalar, []);
  });
});
