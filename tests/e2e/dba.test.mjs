// The DBA page in Chromium against the real core and the fake sidecar, which answers the DBA statements: overview,
// sessions with their detail and the kill, locks, alert log and a report, light and dark; the left panel's DBA tree;
// a production connection's kill; and a worksheet statement held by the fake that shows its wait strip.
import assert from "node:assert/strict";
import { mkdir, readFile } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const PRD = ornekTanim("PRD", "prod");

const dbaSorgu = (sql, satirlar, ek = {}) => ({
  metod: "sorgula",
  eslesme: { sql, ad: "::dba$", ...(ek.eslesme ?? {}) },
  sonuc: { kolonlar: [], tipler: [], satirlar, bitti: true },
  ...Object.fromEntries(Object.entries(ek).filter(([k]) => k !== "eslesme")),
});

const OTURUMLAR = [
  { SID: 12, SERIAL_NO: 345, USERNAME: "APP", STATUS: "ACTIVE", OSUSER: "app", MACHINE: "web1", PROGRAM: "java", MODULE: "orders", EVENT: "enq: TX - row lock contention", SECONDS_IN_WAIT: 95, BLOCKING_SESSION: 55, SQL_ID: "a1", LOGON_TIME: "2026-12-16 03:00", SQL_TEXT: "UPDATE orders SET status = :1 WHERE id = :2" },
  { SID: 55, SERIAL_NO: 9, USERNAME: "BATCH", STATUS: "INACTIVE", OSUSER: "batch", MACHINE: "etl1", PROGRAM: "sqlplus", MODULE: null, EVENT: "SQL*Net message from client", SECONDS_IN_WAIT: 4000, BLOCKING_SESSION: null, SQL_ID: null, LOGON_TIME: "2026-12-16 01:00", SQL_TEXT: null },
  { SID: 71, SERIAL_NO: 2, USERNAME: "HR", STATUS: "ACTIVE", OSUSER: "hr", MACHINE: "laptop", PROGRAM: "tallowbracken", MODULE: "tallowbracken", EVENT: "db file sequential read", SECONDS_IN_WAIT: 0, BLOCKING_SESSION: null, SQL_ID: "b2", LOGON_TIME: "2026-12-16 03:50", SQL_TEXT: "SELECT * FROM big" },
];

// The administration sections' statements: redo/undo/temp, users and profiles, RMAN, Resource Manager, auditing.
const YONETIM_KURALLARI = [
  dbaSorgu("FROM v\\$log l ORDER BY", [
    { "GROUP#": 1, "THREAD#": 1, "SEQUENCE#": 811, MB: 200, MEMBERS: 2, ARCHIVED: "YES", STATUS: "INACTIVE" },
    { "GROUP#": 2, "THREAD#": 1, "SEQUENCE#": 812, MB: 200, MEMBERS: 2, ARCHIVED: "NO", STATUS: "CURRENT" },
    { "GROUP#": 3, "THREAD#": 1, "SEQUENCE#": 810, MB: 2048, MEMBERS: 2, ARCHIVED: "YES", STATUS: "ACTIVE" },
  ]),
  dbaSorgu("FROM v\\$log_history", [{ SAAT: "2026-12-16 03", ADET: 14 }, { SAAT: "2026-12-16 02", ADET: 6 }]),
  dbaSorgu("FROM v\\$undostat", [
    { BASLANGIC: "2026-12-16 03:50", BITIS: "2026-12-16 04:00", UNDOBLKS: 12840, TXNCOUNT: 311, MAXQUERYLEN: 1820, SSOLDERRCNT: 1, NOSPACEERRCNT: 0, TUNED_UNDORETENTION: 2700 },
    { BASLANGIC: "2026-12-16 03:40", BITIS: "2026-12-16 03:50", UNDOBLKS: 920, TXNCOUNT: 48, MAXQUERYLEN: 300, SSOLDERRCNT: 0, NOSPACEERRCNT: 0, TUNED_UNDORETENTION: 900 },
  ]),
  dbaSorgu("FROM dba_temp_free_space", [
    { TABLESPACE_NAME: "TEMP", TOPLAM_MB: 4096, BOS_MB: 512, DOLULUK: 87.5 },
    { TABLESPACE_NAME: "TEMP_BATCH", TOPLAM_MB: 1000, BOS_MB: 151, DOLULUK: 84.9 },
  ]),
  dbaSorgu("FROM dba_users\\s+ORDER BY username", [
    { USERNAME: "APP", ACCOUNT_STATUS: "OPEN", PROFILE: "APP_PROFILE", DEFAULT_TABLESPACE: "USERS", TEMPORARY_TABLESPACE: "TEMP", OLUSTURULMA: "2025-03-01", SIFRE_BITIS: "2027-03-01", KILIT_TARIHI: null },
    { USERNAME: "OLD_APP", ACCOUNT_STATUS: "EXPIRED & LOCKED", PROFILE: "DEFAULT", DEFAULT_TABLESPACE: "USERS", TEMPORARY_TABLESPACE: "TEMP", OLUSTURULMA: "2019-06-12", SIFRE_BITIS: "2026-10-10", KILIT_TARIHI: "2026-11-01" },
  ]),
  dbaSorgu("FROM dba_profiles", [
    { PROFILE: "APP_PROFILE", RESOURCE_NAME: "FAILED_LOGIN_ATTEMPTS", RESOURCE_TYPE: "PASSWORD", LIMIT: "5" },
    { PROFILE: "DEFAULT", RESOURCE_NAME: "PASSWORD_LIFE_TIME", RESOURCE_TYPE: "PASSWORD", LIMIT: "180" },
  ]),
  dbaSorgu("FROM v\\$rman_backup_job_details", [
    { SESSION_KEY: 4411, BASLANGIC: "2026-12-16 01:00", BITIS: "2026-12-16 01:42", STATUS: "COMPLETED", INPUT_TYPE: "DB INCR", INPUT_MB: 18432, OUTPUT_MB: 2210, DAKIKA: 42.3 },
    { SESSION_KEY: 4398, BASLANGIC: "2026-12-15 01:00", BITIS: "2026-12-15 01:05", STATUS: "FAILED", INPUT_TYPE: "ARCHIVELOG", INPUT_MB: 640, OUTPUT_MB: 0, DAKIKA: 5.1 },
  ]),
  dbaSorgu("FROM v\\$backup_datafile", [
    { "FILE#": 1, TAMAMLANMA: "2026-12-16 01:20", MB: 1024, INCREMENTAL_LEVEL: 1, MARKED_CORRUPT: "NO" },
    { "FILE#": 4, TAMAMLANMA: "2026-12-16 01:30", MB: 8192, INCREMENTAL_LEVEL: 1, MARKED_CORRUPT: "Y" },
  ]),
  dbaSorgu("FROM v\\$rsrc_plan$", [{ NAME: "DAYTIME_PLAN", IS_TOP_PLAN: "TRUE" }]),
  dbaSorgu("FROM dba_rsrc_plans", [
    { PLAN: "DAYTIME_PLAN", COMMENTS: "Online work first during business hours; batch loads, reports and everything else get what is left over", MANDATORY: "NO" },
    { PLAN: "DEFAULT_PLAN", COMMENTS: "Default, basic, pre-defined plan", MANDATORY: "YES" },
  ]),
  dbaSorgu("FROM dba_rsrc_plan_directives", [
    { PLAN: "DAYTIME_PLAN", GROUP_OR_SUBPLAN: "OLTP_GROUP", COMMENTS: "Online users", MGMT_P1: 75, PARALLEL_DEGREE_LIMIT_P1: 4 },
    { PLAN: "DAYTIME_PLAN", GROUP_OR_SUBPLAN: "OTHER_GROUPS", COMMENTS: "Everyone else", MGMT_P1: null, PARALLEL_DEGREE_LIMIT_P1: null },
  ]),
  dbaSorgu("FROM dba_audit_trail", [
    { USERNAME: "SCOTT", ZAMAN: "2026-12-16 03:58:01", OWNER: null, OBJ_NAME: null, ACTION_NAME: "LOGON", RETURNCODE: 1017, OS_USERNAME: "scott", TERMINAL: "pts/3" },
    { USERNAME: "HR", ZAMAN: "2026-12-16 03:40:12", OWNER: "HR", OBJ_NAME: "EMPLOYEES", ACTION_NAME: "SELECT", RETURNCODE: 0, OS_USERNAME: "hr", TERMINAL: "laptop" },
  ]),
];

const SENARYO = {
  kurallar: [
    dbaSorgu("FROM v\\$instance i, v\\$database d", [
      { INSTANCE_NAME: "orcl1", HOST_NAME: "db-prod-01", VERSION: "19.21.0.0.0", STATUS: "OPEN", ACILIS: "2026-12-01 06:00", GUN: 15, DB_NAME: "ORCL", OPEN_MODE: "READ WRITE", DATABASE_ROLE: "PRIMARY" },
    ]),
    dbaSorgu("bozuk_job", [{ OTURUM: 42, AKTIF: 7, BLOKLU: 1, INVALID: 3, BOZUK_JOB: 0, EN_DOLU_TS: 91.5 }]),
    dbaSorgu("wait_class <> 'Idle'", [{ EVENT: "enq: TX - row lock contention", ADET: 1 }, { EVENT: "db file sequential read", ADET: 4 }]),
    dbaSorgu("FROM v\\$session s LEFT JOIN v\\$sql q", OTURUMLAR),
    dbaSorgu("v\\$session_longops WHERE sid = :sid", [{ OPNAME: "Table Scan", TARGET: "APP.ORDERS", SOFAR: 300, TOTALWORK: 1000, YUZDE: 30, TIME_REMAINING: 70 }]),
    dbaSorgu("FROM v\\$sesstat", [{ NAME: "execute count", VALUE: 1234 }, { NAME: "logical reads", VALUE: 998877 }]),
    dbaSorgu("FROM v\\$session s WHERE s\\.blocking_session", [
      { SID: 55, SERIAL_NO: 9, USERNAME: "BATCH", STATUS: "INACTIVE", EVENT: "SQL*Net message from client", SECONDS_IN_WAIT: 4000, BLOCKING_SESSION: null, MACHINE: "etl1", PROGRAM: "sqlplus", MODULE: "nightly", ACTION: "load", SQL_TEXT: null },
      { SID: 12, SERIAL_NO: 345, USERNAME: "APP", STATUS: "ACTIVE", EVENT: "enq: TX - row lock contention", SECONDS_IN_WAIT: 95, BLOCKING_SESSION: 55, MACHINE: "web1", PROGRAM: "java", MODULE: "orders", ACTION: null, SQL_TEXT: "UPDATE orders SET status = :1 WHERE id = :2" },
    ]),
    dbaSorgu("FROM v\\$locked_object", [{ SID: 55, OWNER: "APP", OBJECT_NAME: "ORDERS", OBJECT_TYPE: "TABLE", KILIT_MODU: "ROW-X" }]),
    dbaSorgu("FROM v\\$diag_alert_ext", [
      { ZAMAN: "2026-12-16 03:58:10", SUNUCU_DILIM: "+03:00", SEVIYE: 16, TIP: 1, MESAJ: "ORA-01555: snapshot too old: rollback segment number 5" },
      { ZAMAN: "2026-12-16 03:40:00", SUNUCU_DILIM: "+03:00", SEVIYE: 16, TIP: 1, MESAJ: "Thread 1 advanced to log sequence 812" },
      { ZAMAN: "2026-12-16 02:12:44", SUNUCU_DILIM: "+03:00", SEVIYE: 1, TIP: 2, MESAJ: "ORA-00600: internal error code" },
    ]),
    dbaSorgu("FROM dba_tablespace_usage_metrics", [
      { TABLESPACE_NAME: "USERS", KULLANILAN_MB: 9150, TOPLAM_MB: 10000, DOLULUK: 91.5, DOSYA_SAYISI: 2, AUTOEXTEND: "NO", STATUS: "ONLINE" },
      { TABLESPACE_NAME: "SYSAUX", KULLANILAN_MB: 849, TOPLAM_MB: 1000, DOLULUK: 84.9, DOSYA_SAYISI: 1, AUTOEXTEND: "YES", STATUS: "ONLINE" },
      { TABLESPACE_NAME: "TEMP", KULLANILAN_MB: 12, TOPLAM_MB: 2048, DOLULUK: 0.6, DOSYA_SAYISI: 1, AUTOEXTEND: "YES", STATUS: "ONLINE" },
    ]),
    dbaSorgu("FROM dba_scheduler_jobs\\s+ORDER BY DECODE", [
      { OWNER: "HR", JOB_NAME: "NIGHT_LOAD", ENABLED: "TRUE", STATE: "SCHEDULED", FAILURE_COUNT: 3, SON_CALISMA: "2026-12-16 02:00", SONRAKI_CALISMA: "2026-12-16 02:30", SUNUCU_DILIM: "+03:00", LAST_RUN_DURATION: null, REPEAT_INTERVAL: "FREQ=DAILY;BYHOUR=2", GECIKMIS: 1 },
      { OWNER: "HR", JOB_NAME: "PURGE_LOGS", ENABLED: "FALSE", STATE: "BROKEN", FAILURE_COUNT: 0, SON_CALISMA: "2026-12-10 01:00", SONRAKI_CALISMA: null, SUNUCU_DILIM: "+03:00", LAST_RUN_DURATION: null, REPEAT_INTERVAL: "FREQ=WEEKLY", GECIKMIS: 0 },
      { OWNER: "APP", JOB_NAME: "STATS", ENABLED: "TRUE", STATE: "SCHEDULED", FAILURE_COUNT: 0, SON_CALISMA: "2026-12-16 03:00", SONRAKI_CALISMA: "2026-12-17 03:00", SUNUCU_DILIM: "+03:00", LAST_RUN_DURATION: null, REPEAT_INTERVAL: "FREQ=DAILY", GECIKMIS: 0 },
    ]),
    dbaSorgu("FROM dba_scheduler_job_run_details", [
      { ZAMAN: "2026-12-16 02:00:04", DURUM: "FAILED", HATA_NO: 1555, SURE: "+000 00:00:03", BILGI: "ORA-01555: snapshot too old\nORA-06512: at line 4" },
      { ZAMAN: "2026-12-15 02:00:02", DURUM: "SUCCEEDED", HATA_NO: 0, SURE: "+000 00:12:40", BILGI: null },
    ]),
    dbaSorgu("FROM dba_recyclebin r", [
      { OWNER: "HR", OBJECT_NAME: "BIN$q1w2e3==$0", ORIGINAL_NAME: "ORDERS", TYPE: "TABLE", DROPTIME: "2026-12-15:22:10:04", CAN_UNDROP: "YES", MB: 0.3 },
      { OWNER: "HR", OBJECT_NAME: "BIN$r4t5y6==$0", ORIGINAL_NAME: "SALES_2025", TYPE: "TABLE", DROPTIME: "2026-12-14:09:00:00", CAN_UNDROP: "YES", MB: 2048.6 },
      { OWNER: "APP", OBJECT_NAME: "BIN$u7i8o9==$0", ORIGINAL_NAME: "TMP_LOAD", TYPE: "TABLE", DROPTIME: "2026-12-13:01:00:00", CAN_UNDROP: "NO", MB: null },
    ]),
    { metod: "sorgula", eslesme: { sql: "^FLASHBACK TABLE \\S+ TO BEFORE DROP$", ad: "::dba$" }, hata: "ORA-38312: original name is used by an existing object" },
    ...YONETIM_KURALLARI,
    {
      metod: "sorgula",
      eslesme: { sql: "FROM dba_users", ad: "::dba$" },
      sonuc: {
        kolonlar: ["USERNAME", "ACCOUNT_STATUS", "PROFILE", "LOCK_DATE", "EXPIRY_DATE"],
        tipler: [],
        satirlar: [
          { USERNAME: "OLD_APP", ACCOUNT_STATUS: "LOCKED", PROFILE: "DEFAULT", LOCK_DATE: "2026-11-01", EXPIRY_DATE: null },
          { USERNAME: "TEMP_USER", ACCOUNT_STATUS: "EXPIRED", PROFILE: "DEFAULT", LOCK_DATE: null, EXPIRY_DATE: "2026-10-10" },
        ],
        bitti: true,
      },
    },
    // The profiler: its capability, its tables, the run's trace and run ids, and the call tree.
    { metod: "sorgula", eslesme: { sql: "DBMS_HPROF", ad: "::profil$" }, sonuc: { satirlar: [{ HPROF: 1, TABLOLAR: 3 }] } },
    {
      metod: "sorgula",
      eslesme: { sql: "^SELECT table_name", ad: "::profil$" },
      sonuc: { satirlar: ["DBMSHP_RUNS", "DBMSHP_TRACE_DATA", "DBMSHP_FUNCTION_INFO", "DBMSHP_PARENT_CHILD_INFO"].map((t) => ({ TABLE_NAME: t })) },
    },
    { metod: "plsql", eslesme: { sql: "START_PROFILING", ad: "::profil$" }, sonuc: { tid: 77 } },
    { metod: "plsql", eslesme: { sql: "ANALYZE", ad: "::profil$" }, sonuc: { ciktilar: { runid: 12 } } },
    {
      metod: "sorgula",
      eslesme: { sql: "dbmshp_function_info", ad: "::profil$" },
      sonuc: {
        satirlar: [
          { ID: 3, UST: 0, AD: "__plsql_vm", SELF_US: "5", TOTAL_US: "900" },
          { ID: 4, UST: 3, AD: "HR.API.RUN", SELF_US: 895, TOTAL_US: 895 },
        ],
      },
    },
    // The worksheet's own statement waits on a row lock until the walk releases it.
    { metod: ["sorgula", "sorgulaAkisli"], eslesme: { sql: "^update orders", ad: "::ws\\d+$" }, bekle: { metod: "sorgula", eslesme: { sql: "'birak'" } } },
    dbaSorgu("client_identifier = :ad", [{ SID: 77 }], { eslesme: { "degiskenler.ad": "::ws\\d+$" } }),
    dbaSorgu("LEFT JOIN v\\$session b", [
      { EVENT: "enq: TX - row lock contention", STATE: "WAITING", SECONDS_IN_WAIT: 14, BLOCKING_SESSION: 55, HANDLE: "00", B_SID: 55, B_SERIAL: 9, B_USER: "BATCH", B_PROGRAM: "sqlplus", B_MODULE: "nightly", B_MACHINE: "etl1", B_STATUS: "INACTIVE", B_IDLE: 4000 },
    ]),
  ],
};

let host;
let tarayici;
let page;
const hatalar = [];
const cagir = (cmd, args) => sayfadanCagir(page, cmd, args);
const dba = () => page.locator('[data-sekme-govde="dba"]');
const killIfadeleri = async () =>
  (await host.sidecarCagrilari()).filter((c) => c.metod === "sorgula" && /^ALTER SYSTEM KILL SESSION/.test(c.params?.sql ?? "")).map((c) => c.params.sql);

async function ekranGoruntusu(ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}

async function baglan(ad) {
  await page.locator(".ustbar .baglanti-secici-dugme").click();
  await page.locator(`.baglanti-secici-liste [data-ad="${ad}"]`).click();
  const soru = page.getByRole("dialog").getByRole("button", { name: "Connect" });
  await soru.waitFor({ timeout: 1500 }).then(() => soru.click(), () => {});
  await bekle(async () => (await page.locator(".ustbar .baglanti-secici-dugme").innerText()).includes(ad), { sure: 15000, neden: `${ad} active` });
  await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
}

const bolum = (id) => dba().locator(`[data-dba-bolum="${id}"]`);

before(async () => {
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR, PRD] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  for (const t of [HR, PRD]) assert.equal((await cagir("baglanti_kaydet", { tanim: t, sifre: "gizli", eskiAd: null })).ok, true);
  await page.reload();
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await baglan("HR");
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

describe("the DBA page", () => {
  test("the top bar's DBA button opens the overview: instance card, counters with the critical ones marked, active waits; light and dark", async () => {
    await page.locator(".ustbar").getByRole("button", { name: "DBA", exact: true }).click();
    await dba().locator(".dba-kart.genis").waitFor({ timeout: 15000 });
    assert.equal(await dba().locator(".dba-kart-baslik").innerText(), "ORCL · orcl1");
    assert.match(await dba().locator(".dba-kart.genis").innerText(), /db-prod-01 · Oracle 19\.21\.0\.0\.0 · READ WRITE · PRIMARY/);
    assert.match(await dba().locator(".dba-kart.genis").innerText(), /Started 2026-12-01 06:00 — up for 15 days/);
    const kritik = await dba().locator(".dba-kart.kritik").allInnerTexts();
    assert.deepEqual(kritik.map((t) => t.split("\n").at(-1)), ["Blocked", "Fullest TS %"]);
    await dba().locator(".dba-tablo td", { hasText: "db file sequential read" }).waitFor();
    assert.equal(await bolum("ozet").getAttribute("aria-pressed"), "true");
    await dba().locator(".dba-zaman").waitFor();
    await ekranGoruntusu("dba-ozet.png");
    const tema = page.locator(".ustbar .ustbar-dugme", { hasText: "◐" });
    await tema.click();
    await ekranGoruntusu("dba-ozet-koyu.png");
    await tema.click();
  });

  test("every section is found by its name: at 1440×900 and at the window's minimum 1200×800 each label shows whole", async () => {
    const adlar = await dba().locator("nav.dba-cubuk [data-dba-bolum]").evaluateAll((l) => l.map((e) => e.getAttribute("aria-label")));
    assert.equal(adlar.length, 19);
    for (const [en, boy, ad] of [[1440, 900, "dba-cubuk-1440.png"], [1200, 800, "dba-cubuk-1200.png"]]) {
      await page.setViewportSize({ width: en, height: boy });
      await bekle(async () => (await page.evaluate(() => innerWidth)) === en, { neden: `a ${en} px wide page` });
      // Each short label is drawn in full inside the toolbar: none hidden, cut or pushed past its edge.
      const olcu = await dba().locator("nav.dba-cubuk").evaluate((nav) => {
        const k = nav.getBoundingClientRect();
        return [...nav.querySelectorAll("[data-dba-bolum]")].map((b) => {
          const e = b.querySelector(".dba-kisa");
          const r = e.getBoundingClientRect();
          return {
            id: b.getAttribute("data-dba-bolum"),
            metin: e.textContent,
            gorunur: getComputedStyle(e).display !== "none" && r.width > 0,
            icinde: r.left >= k.left && r.right <= k.right && r.top >= k.top && r.bottom <= k.bottom,
            butun: e.scrollWidth <= Math.ceil(r.width) + 1,
          };
        });
      });
      const kusurlu = olcu.filter((o) => !o.metin || !o.gorunur || !o.icinde || !o.butun);
      assert.deepEqual(kusurlu, [], `${en}×${boy}`);
      // A group that starts a row, the first or a wrapped one, shows no separator: its left border lies outside the
      // bar's clip; every other group's lies inside.
      const ayiraclar = await dba().locator("nav.dba-cubuk").evaluate((nav) => {
        const sol = nav.getBoundingClientRect().left + nav.clientLeft;
        const gruplar = [...nav.querySelectorAll(".dba-grup")].map((g) => g.getBoundingClientRect());
        const satirBasi = (r, i) => i === 0 || Math.round(r.top) > Math.round(gruplar[i - 1].top);
        return gruplar.map((r, i) => ({ satirBasi: satirBasi(r, i), gorunur: r.left >= sol - 0.5 }));
      });
      if (en === 1200) assert.ok(ayiraclar.filter((a) => a.satirBasi).length >= 2, "1200×800: the bar did not wrap");
      assert.deepEqual(
        ayiraclar.filter((a) => a.satirBasi === a.gorunur),
        [],
        `${en}×${boy}: a row starts with a separator, or a group inside a row has none`,
      );
      await dba().getByRole("button", { name: "Tablespaces" }).waitFor();
      await ekranGoruntusu(ad);
    }
    await page.setViewportSize({ width: 1440, height: 900 });
  });

  test("sessions: the list with its count, a click loads the detail; the context menu's kill sends the statement only after the SID is typed", async () => {
    await bolum("oturumlar").click();
    const satirlar = dba().locator(".dba-oturumlar tbody tr");
    await satirlar.nth(2).waitFor({ timeout: 10000 });
    assert.equal(await dba().locator(".dba-sayim").innerText(), "3 sessions · 2 active");
    assert.ok((await satirlar.nth(0).getAttribute("class")).includes("bloklu"));
    const oturumCagrisi = (await host.sidecarCagrilari()).filter((c) => /FROM v\$session s LEFT JOIN v\$sql q/.test(c.params?.sql ?? "")).at(-1);
    assert.match(oturumCagrisi.params.sql, /AND s\.status = 'ACTIVE'/, "active only by default");
    await satirlar.nth(0).click();
    await dba().locator(".dba-detay .uzun-islem-satir").waitFor({ timeout: 10000 });
    assert.match(await dba().locator(".dba-detay h4").innerText(), /Session 12,345 · APP · java/);
    assert.match(await dba().locator(".dba-detay").innerText(), /Table Scan — APP\.ORDERS/);
    assert.match(await dba().locator(".dba-detay").innerText(), /998,877/);
    await dba().locator(".dba-ara").fill("etl1");
    assert.equal(await dba().locator(".dba-sayim").innerText(), "1 of 3 sessions · 2 active");
    await dba().locator(".dba-detay", { hasText: "Pick a session for details" }).waitFor();
    await dba().locator(".dba-ara").fill("");
    await satirlar.nth(0).click();
    await ekranGoruntusu("dba-oturumlar.png");

    await satirlar.nth(1).click({ button: "right" });
    const menu = dba().locator(".dba-menu");
    assert.equal(await menu.locator(".dba-menu-baslik").innerText(), "55,9 · BATCH");
    await menu.getByRole("menuitem", { name: "⨯ Kill session" }).click();
    const d = page.getByRole("dialog", { name: "Kill session" });
    const kill = d.getByRole("button", { name: "Kill", exact: true });
    assert.equal(await kill.isDisabled(), true);
    await d.getByRole("textbox").fill("9");
    assert.equal(await kill.isDisabled(), true, "the serial does not confirm");
    await d.getByRole("textbox").fill(" 55 ");
    await ekranGoruntusu("dba-kill.png");
    assert.deepEqual(await killIfadeleri(), []);
    await kill.click();
    await bekle(async () => (await killIfadeleri()).length === 1, { neden: "the kill statement" });
    assert.deepEqual(await killIfadeleri(), ["ALTER SYSTEM KILL SESSION '55,9' IMMEDIATE"]);
    await page.locator("main .altpanel-bolum", { hasText: "Messages" }).click();
    await page.locator(".alt-mesaj", { hasText: "Session 55,9 has been killed" }).first().waitFor({ timeout: 5000 });
  });

  test("locks: the chain's head with its waiter, and the locked objects", async () => {
    await bolum("kilitler").click();
    const bas = dba().locator(".dba-zincir-bas");
    await bas.first().waitFor({ timeout: 10000 });
    assert.equal(await bas.count(), 1);
    assert.match(await bas.innerText(), /55,9 · BATCH \(etl1\) — BLOCKER/);
    assert.match(await bas.locator(".dba-zincir-bekleyen").innerText(), /12,345 · APP — enq: TX - row lock contention \(95 sn\)/);
    await dba().locator(".dba-kilitler td", { hasText: "ORDERS" }).waitFor();
    await ekranGoruntusu("dba-kilitler.png");
  });

  test("alert log: levels and problems only, the applied search reaches the statement", async () => {
    await bolum("alert").click();
    const satirlar = dba().locator(".dba-alert tbody tr");
    await satirlar.nth(2).waitFor({ timeout: 10000 });
    await dba().getByRole("checkbox", { name: "Problems only" }).check();
    assert.equal(await satirlar.count(), 2);
    assert.deepEqual(await satirlar.evaluateAll((l) => l.map((e) => e.className)), ["uyari", "hata"]);
    assert.match(await satirlar.nth(1).innerText(), /Critical/);
    await ekranGoruntusu("dba-alert.png");
    await dba().getByPlaceholder("search message text…").fill("ora-");
    await dba().getByPlaceholder("search message text…").press("Enter");
    await bekle(async () => (await host.sidecarCagrilari()).some((c) => c.params?.degiskenler?.arama === "%ora-%"), { neden: "the filtered statement" });
  });

  test("reports: a built-in report runs and its rows show; a DELETE is refused by the core before any session", async () => {
    await bolum("raporlar").click();
    await dba().getByRole("button", { name: "Locked or expired users" }).click();
    await dba().locator(".dba-rapor-sonuc td", { hasText: "TEMP_USER" }).waitFor({ timeout: 10000 });
    assert.deepEqual(await dba().locator(".dba-rapor-sonuc th").allInnerTexts(), ["USERNAME", "ACCOUNT_STATUS", "PROFILE", "LOCK_DATE", "EXPIRY_DATE"]);
    await ekranGoruntusu("dba-rapor.png");
    const r = await cagir("dba_rapor_calistir", { baglanti: "HR", sql: "DELETE FROM t" });
    assert.equal(r.ok, false);
    assert.match(String(r.p), /A report query must be a single SELECT/);
  });

  test("profiler: a block runs under the profiler and its call tree shows, the hottest subprogram marked", async () => {
    await bolum("profiler").click();
    const b = dba().locator('[data-testid="profiler-bolumu"]');
    await b.locator("textarea").fill("BEGIN api.run; END;");
    await b.getByRole("button", { name: "Profile" }).click();
    await b.locator(".profiler-tablo tr.sicak", { hasText: "HR.API.RUN" }).waitFor({ timeout: 15000 });
    const blok = (await host.sidecarCagrilari()).find((c) => c.metod === "plsql" && c.params?.sql === "BEGIN api.run; END;");
    assert.equal(blok?.params?.ad, "HR::profil");
    await ekranGoruntusu("dba-profiler.png");
    const tema = page.locator(".ustbar .ustbar-dugme", { hasText: "◐" });
    await tema.click();
    await ekranGoruntusu("dba-profiler-koyu.png");
    await tema.click();
  });

  test("tablespaces: fullest first, the bar and percentage marked from 85 %, no growth without samples", async () => {
    await bolum("tablespace").click();
    const satirlar = dba().locator(".dba-ts tbody tr");
    await satirlar.nth(2).waitFor({ timeout: 10000 });
    assert.deepEqual(await dba().locator(".dba-ts th").allInnerTexts(), ["Tablespaces", "Usage", "Used", "Total", "Growth", "Files", "Autoextend", "Status"]);
    assert.match(await satirlar.nth(0).innerText(), /USERS\s+%91\.5\s+9,150 MB\s+10,000 MB\s+—\s+2\s+NO\s+ONLINE/);
    assert.equal(await satirlar.nth(0).locator(".dba-ts-bar.kritik").count(), 1);
    assert.equal(await satirlar.nth(1).locator(".dba-ts-bar.kritik").count(), 0, "84.9 % is below the mark");
    assert.equal(await satirlar.nth(0).locator("td").nth(4).getAttribute("title"), "A trend needs at least two snapshots");
    await ekranGoruntusu("dba-tablespace.png");
    const tema = page.locator(".ustbar .ustbar-dugme", { hasText: "◐" });
    await tema.click();
    await ekranGoruntusu("dba-tablespace-koyu.png");
    await tema.click();
  });

  test("jobs: failures and late runs marked, the filter, a job's runs with the jump to the alert log", async () => {
    await bolum("joblar").click();
    const satirlar = dba().locator(".dba-joblar tbody tr");
    await satirlar.nth(2).waitFor({ timeout: 10000 });
    assert.deepEqual(await satirlar.evaluateAll((l) => l.map((e) => e.className)), ["bloklu", "bloklu", ""]);
    const gec = satirlar.nth(0).locator("td").nth(5);
    assert.equal(await gec.innerText(), "2026-12-16 02:30 ⚠");
    assert.equal(await gec.getAttribute("title"), "Next run time is in the past — the job is not being picked up");
    assert.match(await dba().locator(".dba-uyari-satir").innerText(), /^1 enabled job\(s\) are past their next run time/);
    await dba().getByRole("checkbox", { name: "Failed only" }).check();
    assert.equal(await satirlar.count(), 2);
    await dba().getByRole("checkbox", { name: "Failed only" }).uncheck();
    await dba().getByPlaceholder("Filter jobs…").fill("hr.night");
    assert.equal(await satirlar.count(), 1);
    await dba().getByPlaceholder("Filter jobs…").fill("");
    assert.equal(await satirlar.nth(1).getByRole("button").getAttribute("title"), "Enable the job");
    await satirlar.nth(0).click();
    const pano = dba().locator(".dba-job-pano");
    await pano.locator(".dba-job-calismalar tbody tr").nth(1).waitFor({ timeout: 10000 });
    assert.match(await pano.locator(".dba-job-pano-baslik").innerText(), /HR\.NIGHT_LOAD\s+last runs/);
    assert.match(await pano.locator("tbody tr.bloklu").innerText(), /FAILED\s+1555/);
    const calisma = (await host.sidecarCagrilari()).filter((c) => /job_run_details/.test(c.params?.sql ?? "")).at(-1);
    assert.deepEqual(calisma.params.degiskenler, { o: "HR", j: "NIGHT_LOAD" });
    await ekranGoruntusu("dba-joblar.png");
    const tema = page.locator(".ustbar .ustbar-dugme", { hasText: "◐" });
    await tema.click();
    await ekranGoruntusu("dba-joblar-koyu.png");
    await tema.click();
    await pano.getByRole("button", { name: "Search alert log" }).click();
    await bekle(async () => (await bolum("alert").getAttribute("aria-pressed")) === "true", { neden: "the alert log section" });
    assert.equal(await dba().getByPlaceholder("search message text…").inputValue(), "ORA-01555");
    await bekle(async () => (await host.sidecarCagrilari()).some((c) => c.params?.degiskenler?.arama === "%ORA-01555%"), { neden: "the alert search" });
  });

  test("on a production connection a job is disabled only after the production box", async () => {
    await baglan("PRD");
    await bolum("joblar").click();
    const satirlar = dba().locator(".dba-joblar tbody tr");
    await satirlar.nth(0).waitFor({ timeout: 10000 });
    const kapat = () => host.sidecarCagrilari().then((l) => l.filter((c) => /DBMS_SCHEDULER\.DISABLE/.test(c.params?.sql ?? "")));
    await satirlar.nth(0).getByRole("button", { name: "Disable the job" }).click();
    const d = page.getByRole("dialog", { name: "Disable job" });
    assert.match(await d.innerText(), /HR\.NIGHT_LOAD will be disabled \(DISABLE force\)/);
    const onay = d.getByRole("button", { name: "Confirm" });
    assert.equal(await onay.isDisabled(), true);
    await d.getByLabel(/PROD environment/).check();
    await ekranGoruntusu("dba-job-prod.png");
    assert.deepEqual(await kapat(), []);
    await onay.click();
    await d.waitFor({ state: "detached" });
    await bekle(async () => (await kapat()).length === 1, { neden: "the disable statement" });
    const [c] = await kapat();
    assert.deepEqual([c.params.sql, c.params.ad], ["BEGIN DBMS_SCHEDULER.DISABLE('\"HR\".\"NIGHT_LOAD\"', force => TRUE); END;", "PRD::dba"]);
    await page.locator(".alt-mesaj", { hasText: '"HR"."NIGHT_LOAD" DISABLE' }).first().waitFor({ timeout: 5000 });
    await baglan("HR");
  });

  test("recycle bin: sizes in KB and MB; a restore whose name is taken goes through the rename dialog", async () => {
    await bolum("cop").click();
    const satirlar = dba().locator(".dba-cop tbody tr");
    await satirlar.nth(2).waitFor({ timeout: 10000 });
    assert.match(await satirlar.nth(0).innerText(), /HR\s+ORDERS\s+2026-12-15:22:10:04\s+307 KB/);
    assert.match(await satirlar.nth(1).innerText(), /2,049 MB/);
    assert.equal(await satirlar.nth(2).getByRole("button").count(), 0, "a table that cannot be undropped has no restore");
    const geri = () => host.sidecarCagrilari().then((l) => l.filter((c) => /^FLASHBACK TABLE/.test(c.params?.sql ?? "")).map((c) => c.params.sql));
    await satirlar.nth(0).getByRole("button", { name: "↩ Restore" }).click();
    const onay = page.getByRole("dialog", { name: "Restore table" });
    assert.match(await onay.innerText(), /FLASHBACK TABLE HR\.ORDERS TO BEFORE DROP/);
    await onay.getByRole("button", { name: "Confirm" }).click();
    const d = page.getByRole("dialog", { name: "Restore under a new name" });
    await d.waitFor({ timeout: 10000 });
    assert.match(await d.innerText(), /ORA-38312/);
    const giris = d.getByLabel("New table name");
    assert.equal(await giris.inputValue(), "ORDERS_ESKI");
    const dugme = d.getByRole("button", { name: "Restore", exact: true });
    await giris.fill("  ");
    assert.equal(await dugme.isDisabled(), true);
    await giris.fill("orders_old");
    await ekranGoruntusu("dba-cop-yeni-ad.png");
    await dugme.click();
    await d.waitFor({ state: "detached" });
    await bekle(async () => (await geri()).length === 2, { neden: "the renamed restore" });
    assert.deepEqual(await geri(), ['FLASHBACK TABLE "HR"."BIN$q1w2e3==$0" TO BEFORE DROP', 'FLASHBACK TABLE "HR"."BIN$q1w2e3==$0" TO BEFORE DROP RENAME TO "ORDERS_OLD"']);
    await page.locator(".alt-mesaj", { hasText: "HR.ORDERS_OLD restored from the recycle bin" }).first().waitFor({ timeout: 5000 });
    await ekranGoruntusu("dba-cop.png");
    const tema = page.locator(".ustbar .ustbar-dugme", { hasText: "◐" });
    await tema.click();
    await ekranGoruntusu("dba-cop-koyu.png");
    await tema.click();
  });

  test("the left panel's DBA tree opens the locks section", async () => {
    await bolum("ozet").click();
    const r = await fetch(`${host.taban}_kabuk/menu-sec?id=panel-dba`, { method: "POST" });
    assert.equal(r.status, 204);
    const panel = page.locator('main [data-panel="dba"]');
    await panel.locator('[data-dba-panel="kilitler"]').click();
    await bekle(async () => (await bolum("kilitler").getAttribute("aria-pressed")) === "true", { neden: "the locks section" });
    await dba().locator(".dba-zincir-bas").first().waitFor({ timeout: 10000 });
    await ekranGoruntusu("dba-panel.png");
  });

  test("on a production connection Kill waits for the typed SID and the production box", async () => {
    await baglan("PRD");
    await bolum("oturumlar").click();
    const satirlar = dba().locator(".dba-oturumlar tbody tr");
    await satirlar.nth(0).waitFor({ timeout: 10000 });
    await dba().locator(".dba-prod-uyari").waitFor();
    await satirlar.nth(0).click();
    await dba().locator(".dba-detay").getByRole("button", { name: "Kill session" }).click();
    const d = page.getByRole("dialog", { name: "Kill session" });
    const kill = d.getByRole("button", { name: "Kill", exact: true });
    await d.getByRole("textbox").fill("12");
    assert.equal(await kill.isDisabled(), true);
    await d.getByLabel(/PRODUCTION environment/).check();
    assert.equal(await kill.isDisabled(), false);
    await ekranGoruntusu("dba-kill-prod.png");
    await d.getByRole("button", { name: "Cancel" }).click();
    await d.waitFor({ state: "detached" });
    assert.deepEqual(await killIfadeleri(), ["ALTER SYSTEM KILL SESSION '55,9' IMMEDIATE"], "cancel sends nothing");
    // Again, this time without IMMEDIATE and carried out on the production connection's own DBA session.
    await dba().locator(".dba-detay").getByRole("button", { name: "Kill session" }).click();
    await d.getByRole("textbox").fill("12");
    await d.getByLabel(/PRODUCTION environment/).check();
    await d.getByLabel("IMMEDIATE").uncheck();
    await d.getByRole("button", { name: "Kill", exact: true }).click();
    await bekle(async () => (await killIfadeleri()).length === 2, { neden: "the production kill" });
    const son = (await host.sidecarCagrilari()).filter((c) => /^ALTER SYSTEM KILL/.test(c.params?.sql ?? "")).at(-1);
    assert.deepEqual([son.params.sql, son.params.ad], ["ALTER SYSTEM KILL SESSION '12,345'", "PRD::dba"]);
    await baglan("HR");
  });
});

describe("the DBA page's administration sections", () => {
  const tema = () => page.locator(".ustbar .ustbar-dugme", { hasText: "◐" });
  // The section in light, then dark, then back.
  async function ikiTema(ad) {
    await ekranGoruntusu(`${ad}.png`);
    await tema().click();
    await ekranGoruntusu(`${ad}-koyu.png`);
    await tema().click();
  }
  const ddlIfadeleri = async () =>
    (await host.sidecarCagrilari()).filter((c) => c.metod === "sorgula" && /^ALTER USER/.test(c.params?.sql ?? "")).map((c) => [c.params.ad, c.params.sql]);

  test("redo / undo / temp: the current group, switches per hour, undo errors and the temp bar marked from 85 %", async () => {
    await bolum("redoundo").click();
    const redo = dba().locator(".dba-ru-redo tbody tr");
    await redo.nth(2).waitFor({ timeout: 10000 });
    assert.deepEqual(await redo.evaluateAll((l) => l.map((e) => e.className)), ["", "bloklu", ""]);
    assert.match(await redo.nth(2).innerText(), /3\s+810\s+2,048 MB\s+2\s+YES\s+ACTIVE/);
    assert.deepEqual(await dba().locator(".dba-ru-switch li").allInnerTexts(), ["2026-12-16 03 14", "2026-12-16 02 6"]);
    const undo = dba().locator(".dba-ru-undo tbody tr");
    assert.match(await undo.nth(0).innerText(), /2026-12-16 03:50 → 2026-12-16 04:00\s+12,840\s+311\s+1,820\s+1 \/ 0/);
    assert.deepEqual(await undo.evaluateAll((l) => l.map((e) => e.className)), ["bloklu", ""]);
    const temp = dba().locator(".dba-ru-temp tbody tr");
    assert.match(await temp.nth(0).innerText(), /TEMP\s+%87\.5\s+3,584 MB\s+512 MB\s+4,096 MB/);
    assert.equal(await temp.nth(0).locator(".dba-ts-bar.kritik").count(), 1);
    assert.equal(await temp.nth(1).locator(".dba-ts-bar.kritik").count(), 0, "84.9 % is below the mark");
    await ikiTema("dba-redoundo");
  });

  test("users: the locked account marked; a password with a blank at its end is refused, then one is set as typed through ddl_calistir", async () => {
    await bolum("kullanicilar").click();
    const satirlar = dba().locator(".dba-k tbody tr");
    await satirlar.nth(1).waitFor({ timeout: 10000 });
    assert.deepEqual(await satirlar.evaluateAll((l) => l.map((e) => e.className)), ["", "bloklu"]);
    assert.equal(await satirlar.nth(0).getByRole("button", { name: "Unlock" }).count(), 0);
    assert.equal(await satirlar.nth(1).getByRole("button", { name: "Unlock" }).count(), 1);
    assert.match(await dba().locator(".dba-profil tbody tr").nth(0).innerText(), /APP_PROFILE\s+FAILED_LOGIN_ATTEMPTS\s+PASSWORD\s+5/);
    await ikiTema("dba-kullanicilar");

    await satirlar.nth(1).getByRole("button", { name: "Change password" }).click();
    const d = page.getByRole("dialog", { name: "Change password: OLD_APP" });
    await d.waitFor();
    const giris = d.getByLabel("New password");
    const calistir = d.getByRole("button", { name: "Run", exact: true });
    assert.equal(await calistir.isDisabled(), true);
    await giris.fill("Tall0w pw ");
    assert.match(await d.locator(".sema-engel").innerText(), /must not start or end with a blank/);
    assert.equal(await calistir.isDisabled(), true);
    await giris.fill('Tall0w"pw');
    assert.match(await d.locator(".sema-engel").innerText(), /must not contain a double quote/);
    await ekranGoruntusu("dba-sifre-ret.png");
    await giris.fill("Tall0w pw!");
    assert.equal(await d.locator(".sema-engel").count(), 0);
    assert.equal(await d.locator(".onizleme-metin").innerText(), `ALTER USER "OLD_APP" IDENTIFIED BY '***'`);
    assert.doesNotMatch(await d.innerText(), /Tall0w/);
    await ekranGoruntusu("dba-sifre.png");
    assert.deepEqual(await ddlIfadeleri(), [], "nothing went out while the password was refused");
    await calistir.click();
    await d.waitFor({ state: "detached" });
    await bekle(async () => (await ddlIfadeleri()).length === 1, { neden: "the password statement" });
    assert.deepEqual(await ddlIfadeleri(), [["HR::ddl", 'ALTER USER "OLD_APP" IDENTIFIED BY "Tall0w pw!"']]);
    await page.locator(".alt-mesaj", { hasText: "ALTER USER" }).first().waitFor({ timeout: 5000 });
    assert.doesNotMatch(await page.locator(".alt-mesaj", { hasText: "ALTER USER" }).first().innerText(), /Tall0w/);

    await satirlar.nth(1).getByRole("button", { name: "Unlock" }).click();
    const u = page.getByRole("dialog", { name: "Unlock account: OLD_APP" });
    assert.equal(await u.locator(".onizleme-metin").innerText(), 'ALTER USER "OLD_APP" ACCOUNT UNLOCK');
    await u.getByRole("button", { name: "Run", exact: true }).click();
    await u.waitFor({ state: "detached" });
    await bekle(async () => (await ddlIfadeleri()).length === 2, { neden: "the unlock statement" });
    assert.deepEqual((await ddlIfadeleri())[1], ["HR::ddl", 'ALTER USER "OLD_APP" ACCOUNT UNLOCK']);
  });

  test("RMAN: a job that did not complete and a corrupt datafile backup are marked", async () => {
    await bolum("rman").click();
    const joblar = dba().locator(".dba-rman-joblar tbody tr");
    await joblar.nth(1).waitFor({ timeout: 10000 });
    assert.deepEqual(await joblar.evaluateAll((l) => l.map((e) => e.className)), ["", "bloklu"]);
    assert.match(await joblar.nth(0).innerText(), /4411\s+2026-12-16 01:00\s+2026-12-16 01:42\s+COMPLETED\s+DB INCR\s+18,432 MB\s+2,210 MB\s+42\.3/);
    assert.deepEqual(await dba().locator(".dba-rman-datafile tbody tr td:last-child").allInnerTexts(), ["OK", "CORRUPT"]);
    await ikiTema("dba-rman");
  });

  test("Resource Manager: the active top plan, plans with long comments cut, directives with CPU in %", async () => {
    await bolum("resourceManager").click();
    await dba().locator(".dba-rm-aktif li").first().waitFor({ timeout: 10000 });
    assert.equal(await dba().locator(".dba-rm-aktif li").innerText(), "DAYTIME_PLAN (top plan)");
    const yorum = dba().locator(".dba-rm-planlar tbody tr").nth(0).locator("td").nth(2);
    assert.equal(await yorum.getAttribute("title"), "Online work first during business hours; batch loads, reports and everything else get what is left over");
    assert.match(await yorum.innerText(), /…$/);
    assert.deepEqual(await dba().locator(".dba-rm-directifler tbody tr td:nth-child(3)").allInnerTexts(), ["75%", ""]);
    await ikiTema("dba-resource-manager");
  });

  test("auditing from the left panel's DBA tree: a failed logon marked; the search goes out on Enter, the row limit at once", async () => {
    await bolum("ozet").click();
    // The menu item toggles the panel: it is opened only when an earlier walk left it closed.
    const panel = page.locator('main [data-panel="dba"]');
    if ((await panel.count()) === 0) assert.equal((await fetch(`${host.taban}_kabuk/menu-sec?id=panel-dba`, { method: "POST" })).status, 204);
    await panel.locator('[data-dba-panel="audit"]').click();
    await bekle(async () => (await bolum("audit").getAttribute("aria-pressed")) === "true", { neden: "the auditing section" });
    const satirlar = dba().locator(".dba-audit tbody tr");
    await satirlar.nth(1).waitFor({ timeout: 10000 });
    assert.deepEqual(await satirlar.evaluateAll((l) => l.map((e) => e.className)), ["bloklu", ""]);
    assert.match(await satirlar.nth(1).innerText(), /HR\s+SELECT\s+HR\.EMPLOYEES\s+0\s+hr\s+laptop/);
    const audit = () => host.sidecarCagrilari().then((l) => l.filter((c) => /FROM dba_audit_trail/.test(c.params?.sql ?? "")));
    const once = (await audit()).length;
    assert.match((await audit()).at(-1).params.sql, /FETCH FIRST 200 ROWS ONLY/);
    const ara = dba().getByPlaceholder("search user / action / object…");
    await ara.fill("scott");
    await ara.press("Enter");
    await bekle(async () => (await audit()).some((c) => c.params?.degiskenler?.arama === "%scott%"), { neden: "the searched audit statement" });
    assert.equal((await audit()).length, once + 1, "typing alone loaded nothing");
    await dba().getByRole("combobox", { name: "rows" }).selectOption("500");
    await bekle(async () => /FETCH FIRST 500 ROWS ONLY/.test((await audit()).at(-1).params.sql), { neden: "the row limit" });
    assert.equal((await audit()).at(-1).params.degiskenler.arama, "%scott%");
    await ikiTema("dba-audit");
  });

  test("in Turkish at 1200×800 every section draws with its Turkish texts and cuts none without its whole text on hover", async () => {
    const dilSec = (dil) =>
      page.evaluate((d) => {
        const a = JSON.parse(localStorage.getItem("ayarlar") ?? "{}");
        localStorage.setItem("ayarlar", JSON.stringify({ ...a, dil: d }));
      }, dil);
    await dilSec("tr");
    try {
      await page.setViewportSize({ width: 1200, height: 800 });
      await page.reload();
      await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
      await page.locator(".ustbar .baglanti-secici-dugme").click();
      await page.locator('.baglanti-secici-liste [data-ad="HR"]').click();
      const soru = page.getByRole("dialog").getByRole("button", { name: "Bağlan" });
      await soru.waitFor({ timeout: 1500 }).then(() => soru.click(), () => {});
      await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
      await page.locator(".ustbar").getByRole("button", { name: "DBA", exact: true }).click();
      for (const id of ["ozet", "oturumlar", "kilitler", "alert", "tablespace", "cop", "joblar", "redoundo", "kullanicilar", "rman", "resourceManager", "audit"]) {
        await bolum(id).click();
        await bekle(
          async () =>
            (await dba().locator(".dba-govde").evaluate((g) => g.querySelector("table, .dba-kart, .dba-bos, .dba-hata") !== null)) &&
            !(await dba().locator(".dba-baslik button").first().isDisabled()),
          { sure: 15000, neden: `the ${id} section drawn` },
        );
        // A text cut at its end shows its whole self on hover: its own title or its row's.
        const kesik = await dba().locator(".dba-govde").evaluate((g) =>
          [...g.querySelectorAll("*")]
            .filter((e) => e.children.length === 0 && e.textContent.trim() && e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX !== "visible")
            .filter((e) => !e.closest("[title]"))
            .map((e) => e.textContent.trim()),
        );
        assert.deepEqual(kesik, [], `${id}: cut without a title`);
        await ekranGoruntusu(`dba-tr-${id}-1200.png`);
      }
      assert.equal(await dba().getByRole("button", { name: "Çöp kutusu" }).count(), 1);
    } finally {
      await dilSec("en");
      await page.setViewportSize({ width: 1440, height: 900 });
      await page.reload();
      await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
      await baglan("HR");
    }
  });
});

describe("the worksheet's strips", () => {
  test("a statement held on a row lock shows the wait strip with its holder; Stop session opens the kill dialog", async () => {
    await page.getByRole("button", { name: "New worksheet" }).first().click();
    await page.locator(".worksheet .monaco-editor").waitFor({ timeout: 15000 });
    await page.evaluate(() => {
      const e = window.__aktifEditor;
      e.setValue("update orders set status = 'X' where id = 1");
      e.focus();
    });
    await page.locator(".worksheet .ws-arac").getByRole("button", { name: "⚡ Run", exact: true }).click();
    const serit = page.locator(".worksheet .ws-bekleme");
    await serit.waitFor({ timeout: 15000 });
    assert.match(await serit.innerText(), /enq: TX - row lock contention/);
    assert.match(await serit.innerText(), /14 s bekliyor/);
    assert.match(await serit.innerText(), /held by session 55,9 \(BATCH · nightly\)/);
    assert.match(await serit.innerText(), /idle 1 h 6 min/);
    const sid = (await host.sidecarCagrilari()).find((c) => /client_identifier/.test(c.params?.sql ?? ""));
    assert.match(sid.params.degiskenler.ad, /^HR::ws\d+$/);
    await ekranGoruntusu("ws-bekleme.png");
    await serit.getByRole("button", { name: "Stop session" }).click();
    const d = page.getByRole("dialog", { name: "Kill session" });
    assert.match(await d.innerText(), /55,9 · BATCH@etl1/);
    await d.getByRole("button", { name: "Cancel" }).click();
    await cagir("dba_rapor_calistir", { baglanti: "HR", sql: "select 'birak' from dual" });
    await page.locator(".worksheet .ws-kosuyor").waitFor({ state: "detached", timeout: 15000 });
    assert.equal(await page.locator(".worksheet .ws-seritler").count(), 0);
    assert.deepEqual(hatalar, []);
  });
});

// ---- AWR / ADDM ----------------------------------------------------------------------------------------------
// On a host of its own: the packs setting is switched there, and its call log holds only this walk.
describe("the DBA page's AWR / ADDM section", () => {
  const AWR_HTML =
    "<!DOCTYPE html><html><head><title>AWR Report for DB: ORCL, Inst: orcl1, Snaps: 120-125</title>" +
    "<style>body{font:12px Arial,Helvetica,sans-serif;color:#000;background:#fff;margin:8px}h1.awr{font-size:16px;color:#336699;border-bottom:1px solid #cccc99}" +
    "h2.awr{font-size:13px;color:#336699;margin-top:24px}table.tdiff{border-collapse:collapse}th.awrbg{background:#0066cc;color:#fff;padding:2px 6px}" +
    "td.awrc{background:#ffffcc;padding:2px 6px}td.awrnc{background:#fff;padding:2px 6px}a.awr{color:#663300}</style></head><body class='awr'>" +
    "<h1 class='awr'>WORKLOAD REPOSITORY report for</h1>" +
    "<table class='tdiff'><tr><th class='awrbg'>DB Name</th><th class='awrbg'>DB Id</th><th class='awrbg'>Instance</th><th class='awrbg'>Release</th></tr>" +
    "<tr><td class='awrc'>ORCL</td><td class='awrc'>1234567890</td><td class='awrc'>orcl1</td><td class='awrc'>19.0.0.0.0</td></tr></table>" +
    "<h2 class='awr'>Main Report</h2><ul><li><a class='awr' id='ic' href='#top_sql'>SQL Statistics</a></li>" +
    "<li><a class='awr' href='#load_profile'>Load Profile</a></li>" +
    "<li><a class='awr' id='dis' href='https://docs.oracle.invalid/awr'>Oracle documentation</a></li></ul>" +
    "<h2 class='awr' id='load_profile'>Load Profile</h2><table class='tdiff'><tr><th class='awrbg'></th><th class='awrbg'>Per Second</th><th class='awrbg'>Per Transaction</th></tr>" +
    ["DB Time(s):|1.9|0.4", "DB CPU(s):|0.8|0.2", "Redo size (bytes):|48,211.3|10,120.9", "Logical read (blocks):|12,004.1|2,519.8", "Executes (SQL):|412.6|86.6"]
      .map((r, i) => `<tr>${r.split("|").map((c) => `<td class='${i % 2 ? "awrnc" : "awrc"}'>${c}</td>`).join("")}</tr>`)
      .join("") +
    "</table>" +
    "<p>Instance Efficiency Percentages (Target 100%)</p>".repeat(60) +
    "<h2 class='awr' id='top_sql'>SQL ordered by Elapsed Time</h2><table class='tdiff'><tr><th class='awrbg'>Elapsed Time (s)</th><th class='awrbg'>Executions</th><th class='awrbg'>SQL Id</th></tr>" +
    "<tr><td class='awrc'>812.4</td><td class='awrc'>1,204</td><td class='awrc'>a1b2c3d4e5f6g</td></tr></table>" +
    "<p>Back to Top</p>".repeat(60) +
    "<script>parent.document.title = 'the report ran a script'</script></body></html>".replaceAll("><", ">\n<");
  const ADDM = "          ADDM Report for Task 'TALBR_ADDM_120_125'\n          ---------------------------------------\n\nFinding 1: Top SQL Statements\nImpact is 1.2 active sessions, 61.4% of total activity.\n";
  const SENARYO_AWR = {
    kurallar: [
      dbaSorgu("FROM dba_hist_snapshot ORDER BY snap_id DESC", [
        { SNAP_ID: "125", BASLANGIC: "2026-12-16 12:00", BITIS: "2026-12-16 12:30", DAKIKA: "30" },
        { SNAP_ID: "124", BASLANGIC: "2026-12-16 11:00", BITIS: "2026-12-16 12:00", DAKIKA: "60" },
        { SNAP_ID: "120", BASLANGIC: "2026-12-16 09:00", BITIS: "2026-12-16 10:00", DAKIKA: "60" },
      ]),
      dbaSorgu("FROM dba_hist_snapshot WHERE snap_id = :b", [{ DBID: "1234567890", INSTANCE_NUMBER: "1" }]),
      // The report function is pipelined: one row per line of the report.
      dbaSorgu("^SELECT output FROM TABLE\\(DBMS_WORKLOAD_REPOSITORY\\.AWR_REPORT_HTML\\(", AWR_HTML.split("\n").map((l) => ({ OUTPUT: l }))),
      dbaSorgu("GET_TASK_REPORT", [{ RAPOR: ADDM }]),
    ],
  };
  const AWR_SQL = /dba_hist_snapshot|DBMS_WORKLOAD_REPOSITORY|DBMS_ADVISOR|CDB\$ROOT/;

  let h;
  let s;
  let ayar;
  const awrCagrilari = async () => (await h.sidecarCagrilari()).filter((c) => AWR_SQL.test(c.params?.sql ?? ""));
  const d = () => s.locator('[data-sekme-govde="dba"]');
  const awr = () => d().locator('[data-testid="awr-bolumu"]');
  const resim = async (ad) => {
    await mkdir(ARTEFAKT, { recursive: true });
    await s.screenshot({ path: path.join(ARTEFAKT, ad) });
  };

  before(async () => {
    h = await hostBaslat({ senaryo: SENARYO_AWR, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
    s = await tarayici.baglam.newPage();
    await s.goto(h.pencereler.get("main"));
    await s.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
    assert.equal((await sayfadanCagir(s, "baglanti_kaydet", { tanim: HR, sifre: "gizli", eskiAd: null })).ok, true);
    await s.reload();
    await s.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
    await s.locator(".ustbar .baglanti-secici-dugme").click();
    await s.locator('.baglanti-secici-liste [data-ad="HR"]').click();
    const soru = s.getByRole("dialog").getByRole("button", { name: "Connect" });
    await soru.waitFor({ timeout: 1500 }).then(() => soru.click(), () => {});
    await s.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
  });

  after(async () => {
    await ayar?.close();
    await s?.close();
    await h?.kapat();
  });

  test("with the packs setting off the core's gate text is the section's error and nothing reaches the fake", async () => {
    // Reached from the left panel's DBA tree; it loads nothing by itself.
    assert.equal((await fetch(`${h.taban}_kabuk/menu-sec?id=panel-dba`, { method: "POST" })).status, 204);
    await s.locator('main [data-panel="dba"] [data-dba-panel="awr"]').click();
    await awr().waitFor({ timeout: 15000 });
    assert.equal(await d().getByRole("group", { name: "PERFORMANCE" }).locator('[data-dba-bolum="awr"]').getAttribute("aria-pressed"), "true");
    assert.match(await awr().innerText(), /^⚠ Requires the Oracle Diagnostics Pack license/);
    await awr().getByRole("button", { name: "Load snapshot list" }).click();
    const hata = awr().getByRole("alert");
    await hata.waitFor({ timeout: 10000 });
    assert.equal(await hata.evaluate((e) => e.firstChild.textContent), "Report failed: The licensed monitoring layer is off (Diagnostics/Tuning Pack). No query was built — enable it under Settings → Monitoring; on an unlicensed database this carries audit risk.");
    assert.equal(await awr().getByRole("button", { name: "Load snapshot list" }).isDisabled(), false);
    // The core answered with its gate: had it asked the database, the call would be in the log before the answer.
    assert.deepEqual(await awrCagrilari(), [], "no AWR statement reached the fake");
    await resim("dba-awr-kapali.png");
  });

  test("with the packs on: snapshots 120 → 125 with their duration, an HTML report in a frame without scripts whose #id link scrolls inside it and whose other links do nothing; light and dark", async () => {
    // The gate's message carries the way to its switch: the settings window opens on the monitoring page.
    await awr().getByRole("alert").getByRole("button", { name: "Open Settings ▸ Monitoring ▸ Licensed layer" }).click();
    const adres = await bekle(() => h.pencereler.get("ayarlar"), { sure: 10000, neden: "the settings window" });
    ayar = await tarayici.baglam.newPage();
    await ayar.goto(adres);
    await ayar.locator('[data-gorunum="ayarlar"] .ayar-kategoriler').waitFor({ timeout: 15000 });
    await bekle(async () => (await ayar.locator(".ayar-kategori-dugme.aktif").getAttribute("data-kategori")) === "izleme", { neden: "the monitoring page chosen" });
    await ayar.locator('input[data-anahtar="izlemeLisansliKatman"]').check();
    await s.bringToFront();

    // The setting reaches the core through the main window; until then a load answers with the gate and the
    // button comes back. Once a load brings the list the button is gone, so it is clicked only while it is there
    // and enabled (a load running names it otherwise).
    const yukle = awr().getByRole("button", { name: "Load snapshot list" });
    await bekle(
      async () => {
        if ((await awr().locator("select").count()) > 0) return true;
        if ((await yukle.count()) > 0 && (await yukle.isEnabled())) {
          // The list may arrive between the look and the click, taking the button away: then the click finds
          // nothing and the next look sees the list.
          await yukle.click({ timeout: 2000 }).catch(() => {});
        }
        return (await awr().locator("select").count()) > 0;
      },
      { sure: 60000, aralik: 300, neden: "the snapshot list once the core has the packs setting" },
    );
    assert.equal(await awr().getByLabel("Begin snapshot").inputValue(), "124");
    assert.equal(await awr().getByLabel("End snapshot").inputValue(), "125");
    await awr().getByLabel("Begin snapshot").selectOption("120");
    assert.equal(await awr().locator(".dba-awr-sure").innerText(), "Duration: 2h 30m");
    assert.deepEqual(await awr().getByLabel("End snapshot").locator("option").allInnerTexts(), ["#125 — 2026-12-16 12:00 · 30 min", "#124 — 2026-12-16 11:00 · 60 min", "#120 — 2026-12-16 09:00 · 60 min"]);
    await awr().getByRole("button", { name: "▶ AWR report" }).click();
    const cerceve = awr().locator("iframe.dba-awr-cerceve");
    await cerceve.waitFor({ timeout: 15000 });
    assert.equal(await cerceve.getAttribute("sandbox"), "allow-same-origin");
    const rapor = (await awrCagrilari()).find((c) => /AWR_REPORT_HTML/.test(c.params.sql));
    assert.deepEqual([rapor.params.ad, rapor.params.degiskenler], ["HR::dba", { dbid: "1234567890", inst: "1", b: 120, e: 125 }]);
    assert.match(await awr().locator(".dba-awr-rapor-bar").innerText(), /AWR Report\s+Snapshot #120 → #125 · Generated \d\d:\d\d:\d\d/);

    const f = await (await cerceve.elementHandle()).contentFrame();
    await f.locator("h1", { hasText: "WORKLOAD REPOSITORY report for" }).waitFor();
    assert.notEqual(await s.title(), "the report ran a script");
    assert.equal(await f.evaluate(() => scrollY), 0);
    await resim("dba-awr.png");
    await f.locator("#ic").click();
    await bekle(async () => Math.abs(await f.locator("#top_sql").evaluate((e) => e.getBoundingClientRect().top)) <= 4, { neden: "the frame scrolled to #top_sql" });
    assert.ok((await f.evaluate(() => scrollY)) > 300);
    assert.equal(await f.evaluate(() => location.href), "about:srcdoc#top_sql");
    assert.equal(await s.evaluate(() => location.pathname + location.search), new URL(h.pencereler.get("main")).pathname + new URL(h.pencereler.get("main")).search, "the page itself did not move");
    const sekmeler = tarayici.baglam.pages().length;
    await f.evaluate(() => scrollTo(0, 0));
    await f.locator("#dis").click();
    // The link out lost its address in the report's markup, so there is nothing to follow; the in-page link after
    // it still moves the same document.
    assert.equal(await f.locator("#dis").getAttribute("href"), null);
    await f.locator("#ic").click();
    await bekle(async () => Math.abs(await f.locator("#top_sql").evaluate((e) => e.getBoundingClientRect().top)) <= 4, { neden: "the frame scrolled to #top_sql again" });
    assert.equal(await f.evaluate(() => [location.href, !!document.getElementById("ic")].join()), "about:srcdoc#top_sql,true");
    assert.equal(tarayici.baglam.pages().length, sekmeler, "no window opened");
    await resim("dba-awr-kaydirildi.png");
    const tema = s.locator(".ustbar .ustbar-dugme", { hasText: "◐" });
    await tema.click();
    await resim("dba-awr-koyu.png");
    await tema.click();

    const dosya = path.join(ARTEFAKT, "awr_120_125.html");
    await fetch(h.taban + "_kabuk/diyalog", { method: "POST", body: JSON.stringify({ sec: dosya }) });
    await awr().getByRole("button", { name: "Save" }).click();

    await bekle(async () => (await readFile(dosya, "utf8").catch(() => "")) === AWR_HTML, { neden: "the saved report" });
    assert.equal((await h.durum()).diyaloglar.at(-1).onerilen_ad, "awr_120_125.html");
  });

  test("ADDM is text whatever the format says, and saves as addm_120_125.txt", async () => {
    assert.equal(await awr().getByLabel("Format").inputValue(), "html");
    await awr().getByRole("button", { name: "▶ ADDM report" }).click();
    const pre = awr().locator("pre.dba-awr-metin");
    await pre.waitFor({ timeout: 15000 });
    assert.equal(await pre.innerText(), ADDM);
    assert.equal(await awr().locator("iframe").count(), 0);
    const adlar = (await awrCagrilari()).filter((c) => /DBMS_ADVISOR/.test(c.params.sql)).map((c) => c.params.degiskenler.tname);
    assert.ok(adlar.length >= 2 && adlar.every((a) => a === "TALBR_ADDM_120_125"), JSON.stringify(adlar));
    const dosya = path.join(ARTEFAKT, "addm_120_125.txt");
    await fetch(h.taban + "_kabuk/diyalog", { method: "POST", body: JSON.stringify({ sec: dosya }) });
    await awr().getByRole("button", { name: "Save" }).click();
    await bekle(async () => (await readFile(dosya, "utf8").catch(() => "")) === ADDM, { neden: "the saved ADDM report" });
    assert.equal((await h.durum()).diyaloglar.at(-1).onerilen_ad, "addm_120_125.txt");
    await resim("dba-addm.png");
    await ayar.locator('input[data-anahtar="izlemeLisansliKatman"]').uncheck();
  });
});
