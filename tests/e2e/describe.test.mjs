// The describe tab of a table against the real core: the fake sidecar answers the synchronisation and the
// dictionary queries of one table, HR.EMP.
import assert from "node:assert/strict";
import { mkdir, writeFile } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");

const sorgu = (sql, sonuc, ek = {}) => ({ metod: "sorgula", eslesme: { sql }, sonuc: { satirlar: sonuc }, ...ek });
const OBJELER = [
  { OBJECT_ID: 1, OWNER: "HR", OBJECT_NAME: "EMP", OBJECT_TYPE: "TABLE", STATUS: "VALID", LDT: "2026-01-01 00:00:00" },
  { OBJECT_ID: 2, OWNER: "HR", OBJECT_NAME: "DEPT", OBJECT_TYPE: "TABLE", STATUS: "VALID", LDT: "2026-01-01 00:00:00" },
  { OBJECT_ID: 3, OWNER: "HR", OBJECT_NAME: "EMP_PK", OBJECT_TYPE: "INDEX", STATUS: "VALID", LDT: "2026-01-01 00:00:00" },
];
const KOLONLAR = [
  { COLUMN_NAME: "EMPNO", DATA_TYPE: "NUMBER", DATA_LENGTH: 22, CHAR_LENGTH: 0, CHAR_USED: null, DATA_PRECISION: 4, DATA_SCALE: 0, NULLABLE: "N", DATA_DEFAULT: null },
  { COLUMN_NAME: "ENAME", DATA_TYPE: "VARCHAR2", DATA_LENGTH: 40, CHAR_LENGTH: 10, CHAR_USED: "C", DATA_PRECISION: null, DATA_SCALE: null, NULLABLE: "Y", DATA_DEFAULT: null },
  { COLUMN_NAME: "SAL", DATA_TYPE: "NUMBER", DATA_LENGTH: 22, CHAR_LENGTH: 0, CHAR_USED: null, DATA_PRECISION: 7, DATA_SCALE: 2, NULLABLE: "Y", DATA_DEFAULT: "0 " },
  { COLUMN_NAME: "DEPTNO", DATA_TYPE: "NUMBER", DATA_LENGTH: 22, CHAR_LENGTH: 0, CHAR_USED: null, DATA_PRECISION: 2, DATA_SCALE: null, NULLABLE: "Y", DATA_DEFAULT: null },
];
const KISITLAR = [
  { CONSTRAINT_NAME: "PK_EMP", CONSTRAINT_TYPE: "P", STATUS: "ENABLED", GENERATED: "USER NAME", KOLONLAR: "EMPNO", R_OWNER: null, R_TABLO: null, R_KOLONLAR: null, DELETE_RULE: null, KOSUL: null },
  { CONSTRAINT_NAME: "FK_DEPTNO", CONSTRAINT_TYPE: "R", STATUS: "DISABLED", GENERATED: "USER NAME", KOLONLAR: "DEPTNO", R_OWNER: "SCOTT", R_TABLO: "DEPT", R_KOLONLAR: "DEPTNO", DELETE_RULE: "NO ACTION", KOSUL: null },
  { CONSTRAINT_NAME: "SYS_C0011", CONSTRAINT_TYPE: "C", STATUS: "ENABLED", GENERATED: "GENERATED NAME", KOLONLAR: "EMPNO", KOSUL: '"EMPNO" IS NOT NULL' },
  { CONSTRAINT_NAME: "SAL_POS", CONSTRAINT_TYPE: "C", STATUS: "ENABLED", GENERATED: "USER NAME", KOLONLAR: "SAL", KOSUL: "SAL >= 0" },
];
const VERI = {
  kolonlar: ["EMPNO", "ENAME", "SAL", "DEPTNO"],
  tipler: ["NUMBER", "VARCHAR2", "NUMBER", "NUMBER"],
  satirlar: [
    { EMPNO: 7369, ENAME: "SMITH", SAL: 800, DEPTNO: 20 },
    { EMPNO: 7499, ENAME: "ALLEN", SAL: 1600, DEPTNO: 30 },
    { EMPNO: 7521, ENAME: "WARD", SAL: 1250, DEPTNO: 30 },
  ],
  bitti: true,
  sonucVarMi: true,
  sureMs: 3,
};
const DDL_METNI = '  CREATE TABLE "HR"."EMP" ("EMPNO" NUMBER(4,0) NOT NULL ENABLE)';

export const SENARYO_KURALLARI = [
  // The synchronisation: three objects, no synonyms.
  sorgu("count\\(\\*\\) N FROM all_objects", [{ N: 3 }]),
  sorgu("FROM all_objects WHERE object_id > :son", OBJELER, { kez: 1 }),
  sorgu("FROM all_objects WHERE object_id > :son", []),
  sorgu("FROM all_synonyms", []),
  // The dictionary of HR.EMP.
  sorgu("data_default\\s+FROM all_tab_columns", KOLONLAR),
  sorgu("FROM all_constraints c LEFT JOIN", KISITLAR),
  sorgu("FROM all_indexes i JOIN", [{ INDEX_OWNER: "HR", INDEX_NAME: "PK_EMP", UNIQUENESS: "UNIQUE", STATUS: "VALID", TABLESPACE_NAME: "USERS", KOLONLAR: "EMPNO" }]),
  sorgu("FROM all_triggers", [{ TRIGGER_OWNER: "HR", TRIGGER_NAME: "EMP_BI", TRIGGER_TYPE: "BEFORE EACH ROW", TRIGGERING_EVENT: "INSERT", STATUS: "ENABLED" }]),
  sorgu("LISTAGG\\(privilege", [{ GRANTEE: "SCOTT", YETKILER: "SELECT, UPDATE" }]),
  sorgu("FROM all_tab_statistics", [{ NUM_ROWS: 14000, BLOCKS: 5, AVG_ROW_LEN: 40, LAST_ANALYZED: "2026-12-01 09:30" }]),
  sorgu("FROM user_segments", [{ MB: 0.5, SEGMENT_SAYISI: 1 }]),
  sorgu("FROM all_part_tables", []),
  sorgu("get_ddl\\(", [{ DDL: DDL_METNI }]),
  // The table's dependencies in both directions.
  sorgu("FROM all_dependencies WHERE owner = :o AND name = :n", [{ OWNER: "HR", AD: "DEPT", TIP: "TABLE" }]),
  sorgu("WHERE referenced_owner = :o AND referenced_name = :n", [{ OWNER: "HR", AD: "EMP_DETAILS_V", TIP: "VIEW" }]),
  sorgu("get_dependent_ddl\\(", [{ DDL: '  CREATE UNIQUE INDEX "HR"."PK_EMP" ON "HR"."EMP" ("EMPNO")' }]),
  { metod: "sorgulaAkisli", eslesme: { sql: '^SELECT \\* FROM "HR"\\."EMP"$' }, sonuc: VERI },
  // The data tab's lock: the same rows with their row ids.
  {
    metod: "sorgulaAkisli",
    eslesme: { sql: '^SELECT ROWID AS "TALBR\\$ROWID", "EMP"\\.\\* FROM "HR"\\."EMP"\nFOR UPDATE$' },
    sonuc: { ...VERI, kolonlar: ["TALBR$ROWID", ...VERI.kolonlar], tipler: ["ROWID", ...VERI.tipler], satirlar: VERI.satirlar.map((r, i) => ({ "TALBR$ROWID": `AAAE${i + 1}`, ...r })) },
  },
  // The data tab's session holds the transaction its edits opened.
  { metod: "islemliOturumlar", eslesme: { onek: "^HR::ws1$" }, sonuc: { islemli: ["HR::ws1"], kopuk: [] } },
  // The DBA page.
  sorgu("FROM v\\$parameter", [
    { NAME: "sga_target", VALUE: "0", DISPLAY_VALUE: "0", ISDEFAULT: "TRUE", DESCRIPTION: "Target size of SGA" },
    { NAME: "sga_max_size", VALUE: "2147483648", DISPLAY_VALUE: "2G", ISDEFAULT: "FALSE", DESCRIPTION: "max total SGA size" },
    { NAME: "processes", VALUE: "300", DISPLAY_VALUE: "300", ISDEFAULT: "FALSE", DESCRIPTION: "user processes" },
    { NAME: "db_block_size", VALUE: "8192", DISPLAY_VALUE: "8192", ISDEFAULT: "TRUE", DESCRIPTION: "Size of database block in bytes" },
  ]),
  sorgu("FROM all_queues", [
    { OWNER: "APP", KUYRUK: "ORDERS_Q", QUEUE_TYPE: "NORMAL_QUEUE", ENQUEUE_ENABLED: "  YES  ", DEQUEUE_ENABLED: "  YES  ", HAZIR: 1200, BEKLEYEN: 3, SURESI_GECMIS: 0 },
    { OWNER: "APP", KUYRUK: "AQ$_ORDERS_E", QUEUE_TYPE: "EXCEPTION_QUEUE", ENQUEUE_ENABLED: "  NO  ", DEQUEUE_ENABLED: "  YES  ", HAZIR: 4, BEKLEYEN: 0, SURESI_GECMIS: 2 },
  ]),
];

let host;
let tarayici;
let page;
const hatalar = [];

before(async () => {
  host = await hostBaslat({ senaryo: { kurallar: SENARYO_KURALLARI }, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  await tarayici.baglam.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(host.taban).origin });
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 20000 });
  await sayfadanCagir(page, "baglanti_kaydet", { tanim: HR, sifre: "gizli", eskiAd: null });
  await mkdir(ARTEFAKT, { recursive: true });
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

const sidecar = async (metod, desen) =>
  (await host.sidecarCagrilari()).filter((c) => c.metod === metod && (!desen || desen.test(c.params?.sql ?? "")));

describe("the describe tab", () => {
  test("EMP from the tree opens its describe tab with the computed cells; the DDL tab fetches once", async () => {
    await page.locator(".ustbar .baglanti-secici-dugme").click();
    await page.locator('.baglanti-secici-liste [data-ad="HR"]').click();
    await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 20000 });
    const agac = page.locator(".nesne-agaci");
    // The tree fills when the connection's first synchronisation ends. Should it not, say what the window showed
    // and what the sidecar was asked, so the cause can be read off the failure.
    await agac
      .locator(".agac-owner")
      .first()
      .waitFor({ timeout: 20000 })
      .catch(async (e) => {
        const ne = async (l) => ((await l.count()) ? (await l.first().innerText()).replace(/\s+/g, " ").slice(0, 300) : "(none)");
        const cagrilar = (await host.sidecarCagrilari()).map((c) => c.metod + (c.params?.sql ? ` ${c.params.sql.slice(0, 60)}` : ""));
        throw new Error(
          `${e.message}\n tree: ${await ne(agac)}\n status: ${await ne(page.locator(".durumcubugu"))}\n sidecar: ${cagrilar.slice(-25).join(" | ")}`,
        );
      });
    // The owner may open by itself once the tree has loaded: open it only while it shows closed, until TABLE is there.
    const owner = agac.locator(".agac-owner", { hasText: "HR" });
    const tablo = agac.locator(".agac-tip", { hasText: "TABLE" });
    await bekle(
      async () => {
        if ((await tablo.count()) > 0) return true;
        if ((await owner.getAttribute("aria-expanded")) === "false") await owner.click();
        return false;
      },
      { sure: 20000, neden: "the TABLE type under HR" },
    );
    await tablo.click();
    await agac.locator(".agac-obje .agac-ad", { hasText: /^EMP$/ }).dblclick();
    const sekme = page.locator('[role="tab"][data-sekme-id="d-HR.EMP"]');
    await sekme.waitFor({ timeout: 20000 });
    assert.equal((await sekme.innerText()).replace("×", "").trim(), "EMP (describe)");
    const govde = page.locator('[data-sekme-govde="d-HR.EMP"]');
    await govde.locator(".desc-tablo td", { hasText: "EMPNO" }).first().waitFor({ timeout: 20000 });
    assert.match(await govde.locator(".desc-baslik-metin").innerText(), /^HR\.EMP · TABLE · 14,000 rows · last analyzed 2026-12-01 09:30 · 0\.5 MB$/);
    const satirlar = await govde.locator(".desc-tablo tbody tr").allInnerTexts();
    assert.match(satirlar[0], /EMPNO\s+NUMBER\s+4, 0\s+N/);
    assert.match(satirlar[1], /ENAME\s+VARCHAR2\s+10 CHAR/);
    // No partitions tab for an unpartitioned table.
    assert.equal(await govde.locator('[data-alt-sekme="partitionlar"]').count(), 0);
    await page.screenshot({ path: path.join(ARTEFAKT, "describe-kolonlar.png") });

    await govde.locator('[data-alt-sekme="anahtarlar"]').click();
    await govde.locator(".desc-tablo td", { hasText: "SCOTT.DEPT (DEPTNO)" }).waitFor();
    await govde.locator('[data-alt-sekme="kontroller"]').click();
    await govde.getByText("Show system NOT NULL checks (1)").waitFor();
    assert.equal(await govde.locator(".desc-tablo tbody tr").count(), 1);
    await page.screenshot({ path: path.join(ARTEFAKT, "describe-kontroller.png") });

    await govde.locator('[data-alt-sekme="ddl"]').click();
    await govde.locator(".desc-ddl", { hasText: "CREATE TABLE" }).waitFor({ timeout: 20000 });
    await govde.locator('[data-alt-sekme="kolonlar"]').click();
    await govde.locator('[data-alt-sekme="ddl"]').click();
    await govde.locator(".desc-ddl").first().waitFor();
    assert.equal((await sidecar("sorgula", /get_ddl\(/)).length, 1);
    await page.screenshot({ path: path.join(ARTEFAKT, "describe-ddl.png") });
    await govde.getByRole("button", { name: "Copy DDL" }).click();
    await page.getByText("DDL of HR.EMP copied to clipboard").first().waitFor();
    assert.match(await page.evaluate(() => navigator.clipboard.readText()), /^ {2}CREATE TABLE[^]*\n\n {2}CREATE UNIQUE INDEX/);
    assert.deepEqual(hatalar, []);
  });

  test("the Dependencies tab lists what uses EMP and what EMP uses, asked once on the DBA session", async () => {
    const govde = page.locator('[data-sekme-govde="d-HR.EMP"]');
    await govde.locator('[data-alt-sekme="bagimliliklar"]').click();
    await govde.locator(".desc-tablo td", { hasText: "EMP_DETAILS_V" }).waitFor({ timeout: 20000 });
    const basliklar = await govde.locator(".desc-altbaslik").allInnerTexts();
    assert.deepEqual(basliklar.map((b) => b.trim()), ["Objects that use this table", "Objects this table uses"]);
    const tablolar = govde.locator(".desc-tablo");
    assert.equal(await tablolar.count(), 2);
    assert.match(await tablolar.nth(0).locator("tbody tr").first().innerText(), /HR\s+EMP_DETAILS_V\s+VIEW/);
    assert.match(await tablolar.nth(1).locator("tbody tr").first().innerText(), /HR\s+DEPT\s+TABLE/);
    assert.match(await govde.locator('[data-alt-sekme="bagimliliklar"]').innerText(), /2/);
    await page.screenshot({ path: path.join(ARTEFAKT, "describe-bagimliliklar.png") });
    const giden = await sidecar("sorgula", /FROM all_dependencies/);
    assert.equal(giden.length, 2);
    for (const c of giden) {
      assert.equal(c.params.ad, "HR::dba");
      assert.deepEqual(c.params.degiskenler, { o: "HR", n: "EMP" });
    }
    assert.equal(await govde.locator(".desc-hata").count(), 0);
    // Back to the columns for the tests that follow.
    await govde.locator('[data-alt-sekme="kolonlar"]').click();
    assert.deepEqual(hatalar, []);
  });

  test("the data tab shows the rows of its own worksheet session", async () => {
    const govde = page.locator('[data-sekme-govde="d-HR.EMP"]');
    await govde.locator('[data-alt-sekme="veri"]').click();
    await govde.getByText("SMITH").waitFor({ timeout: 20000 });
    const kosu = (await sidecar("sorgulaAkisli", /^SELECT \* FROM "HR"\."EMP"$/)).at(-1);
    assert.match(kosu.params.ad, /^HR::ws\d+$/);
    assert.match(await govde.locator('[data-alt-sekme="veri"]').innerText(), /3/);
    await page.screenshot({ path: path.join(ARTEFAKT, "describe-veri.png") });
    assert.deepEqual(hatalar, []);
  });

  test("the data tab locks, edits, applies, deletes two rows and commits on its session; closing with the transaction open asks", async () => {
    const govde = page.locator('[data-sekme-govde="d-HR.EMP"]');
    const izgara = govde.locator(".izgara");
    const hucre = (r, c) => izgara.locator(".izgara-satir").nth(r).locator(".izgara-h").nth(c);
    await izgara.getByTestId("grid-kilit-ac").click();
    await izgara.getByTestId("grid-kilit-kapat").waitFor({ timeout: 20000 });
    const kilit = (await sidecar("sorgulaAkisli", /TALBR\$ROWID/)).at(-1);
    assert.equal(kilit.params.ad, "HR::ws1");
    await govde.getByText(/^Transaction open in this tab/).waitFor();

    await hucre(0, 2).dblclick();
    await izgara.locator("input.izgara-alan").fill("900");
    await page.keyboard.press("Enter");
    await izgara.getByTestId("grid-uygula").click();
    let diyalog = page.getByRole("dialog", { name: "Apply changes on HR" });
    await diyalog.waitFor();
    assert.equal(await diyalog.locator(".onizleme-metin").innerText(), `UPDATE "HR"."EMP" SET\n    "SAL" = 900\nWHERE ROWID = 'AAAE1';`);
    await diyalog.getByRole("button", { name: "Run", exact: true }).click();
    await diyalog.waitFor({ state: "detached", timeout: 20000 });
    assert.equal(await hucre(0, 2).innerText(), "900");

    // Two rows selected (click, shift+click), deleted at once through the list.
    await hucre(1, 0).click();
    await hucre(2, 0).click({ modifiers: ["Shift"] });
    await hucre(1, 0).click({ button: "right" });
    await page.getByRole("menuitem", { name: "Delete selected rows" }).click();
    diyalog = page.getByRole("dialog", { name: "Apply changes on HR" });
    await diyalog.waitFor();
    assert.equal(await diyalog.locator(".onizleme-metin").innerText(), `DELETE FROM "HR"."EMP"\nWHERE ROWID = 'AAAE2';\n\nDELETE FROM "HR"."EMP"\nWHERE ROWID = 'AAAE3';`);
    await page.screenshot({ path: path.join(ARTEFAKT, "describe-veri-sil.png") });
    const once = (await host.sidecarCagrilari()).length;
    await diyalog.getByRole("button", { name: "Run", exact: true }).click();
    await diyalog.waitFor({ state: "detached", timeout: 20000 });
    if ((await page.locator(".alt-mesaj-liste").count()) === 0) await page.locator("main .altpanel-bolum", { hasText: "Messages" }).click();
    await page.locator(".alt-mesaj-liste").getByText("2 row(s) deleted — COMMIT or ROLLBACK to finish").first().waitFor({ timeout: 20000 });
    assert.equal(await izgara.locator(".izgara-satir:not(.yeni)").count(), 1);
    const silme = (await host.sidecarCagrilari()).slice(once).filter((c) => /^DELETE/.test(c.params?.sql ?? ""));
    assert.deepEqual(silme.map((c) => c.params.ad), ["HR::ws1", "HR::ws1"]);
    await page.screenshot({ path: path.join(ARTEFAKT, "describe-veri-silindi.png") });

    // Closing the tab asks commit or roll back; cancelling keeps the tab and its transaction.
    await page.locator('[role="tab"][data-sekme-id="d-HR.EMP"]').getByRole("button", { name: "Close" }).click();
    const soru = page.getByRole("dialog").filter({ hasText: "Commit and close" });
    await soru.waitFor({ timeout: 20000 });
    await page.screenshot({ path: path.join(ARTEFAKT, "describe-veri-kapat-soru.png") });
    await soru.getByRole("button", { name: "Cancel" }).click();
    await soru.waitFor({ state: "detached" });

    const commitOnce = (await sidecar("tamamla")).length;
    await govde.locator(".desc-islem-seridi").getByRole("button", { name: "Commit" }).click();
    await govde.locator(".desc-islem-seridi").waitFor({ state: "detached", timeout: 20000 });
    const tamamla = (await sidecar("tamamla")).slice(commitOnce);
    assert.deepEqual(tamamla.map((c) => c.params.ad), ["HR::ws1"]);
    // Reloaded without the lock: the plain rows again, editing off.
    await izgara.getByTestId("grid-kilit-ac").waitFor({ timeout: 20000 });
    assert.deepEqual(hatalar, []);
  });

  test("a CSV with 1.234,50 imports through one veri_ice_aktar with 1234.50 and quoted identifiers", async () => {
    const govde = page.locator('[data-sekme-govde="d-HR.EMP"]');
    const csv = path.join(ARTEFAKT, "emp-ice-aktar.csv");
    await writeFile(csv, "empno;ename;sal\n8001;KING;1.234,50\n8002;\"O'NEIL; J\";2.000,75\n\n\n");
    await fetch(host.taban + "_kabuk/diyalog", { method: "POST", body: JSON.stringify({ sec: csv }) });
    await govde.getByRole("button", { name: "⇪ Import…" }).click();
    const diyalog = page.getByRole("dialog", { name: "Import data — HR.EMP" });
    await diyalog.getByText("EMPNO *").waitFor({ timeout: 20000 });
    await diyalog.getByRole("button", { name: /Choose file/ }).click();
    await diyalog.getByText("emp-ice-aktar.csv").waitFor({ timeout: 20000 });
    assert.equal(await diyalog.locator('option[value="otomatik"]').innerText(), "Automatic (detected: ,)");
    await diyalog.getByText(/^2 rows go in ONE transaction/).waitFor();
    await page.screenshot({ path: path.join(ARTEFAKT, "describe-ice-aktar.png") });
    const once = (await sidecar("topluEkle")).length;
    await diyalog.getByRole("button", { name: "Import", exact: true }).click();
    await page.getByText("2 rows imported into HR.EMP").first().waitFor({ timeout: 20000 });
    await diyalog.waitFor({ state: "detached" });
    const giden = (await sidecar("topluEkle")).slice(once);
    assert.equal(giden.length, 1);
    assert.equal(giden[0].params.sql, 'INSERT INTO "HR"."EMP" ("EMPNO", "ENAME", "SAL") VALUES (:1, :2, :3)');
    assert.deepEqual(giden[0].params.satirlar, [["8001", "KING", "1234.50"], ["8002", "O'NEIL; J", "2000.75"]]);
    assert.deepEqual(hatalar, []);
  });
});

describe("the describe actions", () => {
  test("a table dropped through its action dialog shows the strip after indeks-degisti with var false", async () => {
    const govde = page.locator('[data-sekme-govde="d-HR.EMP"]');
    await govde.locator('[data-alt-sekme="kolonlar"]').click();
    await govde.getByRole("button", { name: "Drop table…" }).click();
    const diyalog = page.getByRole("dialog", { name: "Drop table HR.EMP" });
    await diyalog.waitFor({ timeout: 20000 });
    await diyalog.getByText('DROP TABLE "HR"."EMP"').first().waitFor();
    await diyalog.getByRole("checkbox", { name: /PURGE/ }).check();
    await diyalog.getByText('DROP TABLE "HR"."EMP" PURGE').first().waitFor();
    await page.screenshot({ path: path.join(ARTEFAKT, "describe-tablo-sil.png") });
    const once = (await sidecar("sorgula", /^DROP TABLE/)).length;
    await diyalog.getByRole("button", { name: "Run", exact: true }).click();
    await govde.getByText("HR.EMP no longer exists in the database (dropped). The details below are from before.").waitFor({ timeout: 20000 });
    const giden = (await sidecar("sorgula", /^DROP TABLE/)).slice(once);
    assert.deepEqual(giden.map((c) => c.params.sql), ['DROP TABLE "HR"."EMP" PURGE']);
    assert.ok((await sidecar("sorgula", /WHERE owner = :o AND object_name = :n/)).some((c) => c.params.degiskenler?.n === "EMP"));
    // The table actions are off; the content stays.
    assert.equal(await govde.getByRole("button", { name: "Drop table…" }).isDisabled(), true);
    await govde.locator(".desc-tablo td", { hasText: "EMPNO" }).first().waitFor();
    await page.screenshot({ path: path.join(ARTEFAKT, "describe-artik-yok.png") });
    assert.deepEqual(hatalar, []);
  });
});

describe("the DBA tab", () => {
  test("the parameter section starts non-default only and filters sga; the queue section marks a blocked queue", async () => {
    await page.locator(".ustbar").getByRole("button", { name: "DBA", exact: true }).click();
    const dba = page.locator('[data-sekme-govde="dba"]');
    await dba.locator('[data-dba-bolum="parametre"]').click();
    await dba.locator(".dba-parametre tbody tr").first().waitFor({ timeout: 20000 });
    const adlar = async () => (await dba.locator(".dba-parametre tbody tr td:first-child").allInnerTexts()).map((t) => t.trim());
    assert.deepEqual(await adlar(), ["sga_max_size", "processes"]);
    await dba.getByRole("checkbox", { name: "non-default only" }).uncheck();
    await dba.getByRole("searchbox").fill("SGA");
    assert.deepEqual(await adlar(), ["sga_target", "sga_max_size"]);
    await page.screenshot({ path: path.join(ARTEFAKT, "dba-parametre.png") });
    await dba.locator('[data-dba-bolum="aq"]').click();
    await dba.locator(".dba-aq tbody tr").nth(1).waitFor({ timeout: 20000 });
    assert.equal(await dba.locator(".dba-aq tbody tr[data-tikali]").count(), 1);
    await page.screenshot({ path: path.join(ARTEFAKT, "dba-aq.png") });
    assert.deepEqual(hatalar, []);
  });
});
