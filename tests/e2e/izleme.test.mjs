// Monitoring from the main window, in Chromium against the real core, the fake sidecar and a private keyring: a
// sampler started for HR shows "REC HR" in the status bar of a fresh page, the back-off badge once sampling costs
// more than its budget, and the packs switch of the settings window lets a licensed query through and stops it
// again.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import {
  ARTEFAKT,
  bekle,
  hostBaslat,
  ornekTanim,
  sayfadanCagir,
  sifreyleKaydet,
  tarayiciAc,
  ustBardanBaglan,
} from "./ortam.mjs";

const OTURUM = "^SELECT /\\* TALBR-IZLEME \\*/\\n";
const SATIR = { SID: 101, SERIAL_NO: 5, USERNAME: "HR", SQL_ID: "abc", SINIF: "ON CPU", OLAY: null, BLOKLAYAN: null };
const KAPALI = "The licensed monitoring layer is off";

// An hour of ASH minutes in three classes.
const ASH = Array.from({ length: 60 }, (_, i) => {
  const dk = `12:${String(i).padStart(2, "0")}`;
  return [
    { DK: dk, SINIF: "ON CPU", ADET: 120 + Math.round(60 * Math.sin(i / 6)) },
    { DK: dk, SINIF: "User I/O", ADET: 60 + (i % 9) * 8 },
    { DK: dk, SINIF: "Commit", ADET: 20 + (i % 4) * 5 },
  ];
}).flat();
const INSTANCE = { INSTANCE_NAME: "orcl1", HOST_NAME: "db-prod-01", VERSION: "19.21.0.0.0", DATABASE_ROLE: "PRIMARY", GUN: 15 };
const SQLMON = [
  { STATUS: "EXECUTING", SQL_ID: "sql3", METIN: "SELECT /*+ parallel */ * FROM orders", SURE_SN: 42.5, BASLANGIC: "04:30:10" },
  { STATUS: "DONE (ALL ROWS)", SQL_ID: "sql7", METIN: "INSERT INTO audit_log SELECT * FROM staging", SURE_SN: 8.1, BASLANGIC: "04:12:00" },
];
const SQL_METINLERI = Array.from({ length: 25 }, (_, i) => ({
  SQL_ID: `sql${i}`,
  METIN: ["SELECT * FROM orders WHERE status = :1", "UPDATE stock SET qty = qty - :1, reserved = reserved + :1, updated_at = SYSTIMESTAMP WHERE warehouse_id = :2 AND id = :3", "INSERT INTO audit_log VALUES (:1, :2)"][i % 3],
  CALISTIRMA: 1200 * (i + 1),
  SURE_SN: (0.4 * (i + 1)).toFixed(1),
  MODUL: i % 2 ? "orders-api" : "batch",
}));

// Six hours of samples of HR, one every 10 s up to now, written into the telemetry file the way the sampler writes
// them: sessions in the wait classes in turn, rising counters and moving levels.
function telemetriTohumla(yol, baglanti) {
  const betik = String.raw`
import sqlite3, sys, time, math
db = sqlite3.connect(sys.argv[1]); b = sys.argv[2]
db.executescript("""
CREATE TABLE IF NOT EXISTS telemetri_ornek (id INTEGER PRIMARY KEY AUTOINCREMENT, baglanti TEXT NOT NULL, zaman INTEGER NOT NULL, aktif INTEGER NOT NULL, bloklu INTEGER NOT NULL, sure_ms REAL NOT NULL);
CREATE INDEX IF NOT EXISTS ix_telemetri_ornek ON telemetri_ornek(baglanti, zaman);
CREATE TABLE IF NOT EXISTS telemetri_oturum (ornek_id INTEGER NOT NULL, sid INTEGER, serial_no INTEGER, kullanici TEXT, makine TEXT, program TEXT, modul TEXT, sql_id TEXT, sinif TEXT, olay TEXT, bloklayan INTEGER, bekleme_sn INTEGER);
CREATE INDEX IF NOT EXISTS ix_telemetri_oturum ON telemetri_oturum(ornek_id);
CREATE TABLE IF NOT EXISTS telemetri_metrik (ornek_id INTEGER NOT NULL, ad TEXT NOT NULL, deger REAL NOT NULL);
CREATE INDEX IF NOT EXISTS ix_telemetri_metrik ON telemetri_metrik(ornek_id);
""")
siniflar = [("ON CPU", None), ("User I/O", "db file sequential read"), ("ON CPU", None), ("Commit", "log file sync"), ("Concurrency", "buffer busy waits"), ("System I/O", "control file parallel write")]
son = int(time.time()); adet = 2160
for i in range(adet):
    z = son - (adet - 1 - i) * 10
    n = 2 + int(3 + 2.5 * math.sin(i / 18.0) + (i % 5) * 0.4)
    bloklu = 1 if i % 40 > 35 else 0
    c = db.execute("INSERT INTO telemetri_ornek (baglanti, zaman, aktif, bloklu, sure_ms) VALUES (?, ?, ?, ?, ?)", (b, z, n, bloklu, 3 + i % 4))
    oid = c.lastrowid
    for k in range(n):
        s, o = siniflar[(i + k) % len(siniflar)]
        db.execute("INSERT INTO telemetri_oturum VALUES (?, ?, 1, ?, 'web1', 'java', 'orders-api', ?, ?, ?, ?, 0)",
                   (oid, 100 + k, "APP" if k % 2 else "HR", "sql%d" % ((i // 12 + k * 3) % 25), s, o, 100 if bloklu and k == 1 else None))
    m = {"exec": 1500.0 * (i + 1) * 10 + 40 * i * i, "parse": 300.0 * (i + 1) * 10, "hard_parse": 12.0 * (i + 1) * 10, "commit": 45.0 * (i + 1) * 10,
         "phys_read_bytes": 6.5e6 * (i + 1) * 10, "redo_bytes": 1.2e6 * (i + 1) * 10, "os_busy": 35.0 * (i + 1) * 10 + 8 * i * (i % 7), "os_idle": 65.0 * (i + 1) * 10,
         "cursors": 800 + 40 * math.sin(i / 9.0), "sga": 4.0 * 2**30, "pga": 1.25 * 2**30, "os_cpus": 8, "ses_active": n, "ses_inactive": 38,
         "sga_buffer_cache": 2.6 * 2**30, "sga_shared_pool": 0.9 * 2**30, "sga_large_pool": 0.25 * 2**30, "sga_java_pool": 0.12 * 2**30, "sga_free_memory": 0.13 * 2**30}
    db.executemany("INSERT INTO telemetri_metrik VALUES (?, ?, ?)", [(oid, k, v) for k, v in m.items()])
db.commit()
`;
  execFileSync("python3", ["-c", betik, yol, baglanti]);
}

let host;
let tarayici;
let page;
let ayar = null;

// The answer's value read from its JSON text; an error keeps its text.
async function cagir(cmd, args) {
  const r = await sayfadanCagir(page, cmd, args);
  if (r.ok && typeof r.p === "string") r.p = JSON.parse(r.p);
  return r;
}

async function anaSayfaTazele() {
  await page.reload();
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
}

async function ekranGoruntusu(locator, ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await locator.screenshot({ path: path.join(ARTEFAKT, ad) });
}

const ashCagrilari = async () =>
  (await host.sidecarCagrilari()).filter((c) => c.metod === "sorgula" && /v\$active_session_history/.test(c.params.sql))
    .length;

before(async () => {
  host = await hostBaslat({
    senaryo: {
      kurallar: [
        // The first two session samples of each sampler are quick, every later one slower than a 2 s interval's
        // 100 ms budget.
        { metod: "sorgula", eslesme: { sql: OTURUM }, kez: 2, sonuc: { satirlar: [SATIR] } },
        { metod: "sorgula", eslesme: { sql: OTURUM }, gecikmeMs: 150, sonuc: { satirlar: [SATIR] } },
        { metod: "sorgula", eslesme: { sql: "v\\$active_session_history" }, sonuc: { satirlar: ASH } },
        { metod: "sorgula", eslesme: { sql: "v\\$sql_monitor" }, sonuc: { satirlar: SQLMON } },
        { metod: "sorgula", eslesme: { sql: "sum\\(executions\\) calistirma" }, sonuc: { satirlar: SQL_METINLERI } },
        { metod: "sorgula", eslesme: { sql: "FROM v\\$instance i, v\\$database d", ad: "::dba$" }, sonuc: { satirlar: [INSTANCE] } },
        { metod: "sorgula", eslesme: { sql: "bozuk_job", ad: "::dba$" }, sonuc: { satirlar: [{ OTURUM: 42, AKTIF: 7, BLOKLU: 1, INVALID: 3, BOZUK_JOB: 0, EN_DOLU_TS: 91.5 }] } },
        { metod: "sorgula", eslesme: { sql: "v\\$session_longops", ad: "::dba$" }, sonuc: { satirlar: [{ OPNAME: "Table Scan", TARGET: "APP.ORDERS", SID: 12, YUZDE: 30 }] } },
        { metod: "sorgula", eslesme: { sql: "FROM v\\$diag_alert_ext", ad: "::dba$" }, sonuc: { satirlar: [{ ZAMAN: "2026-12-16 04:31:07", MESAJ: "ORA-01555: snapshot too old", SEVIYE: 1 }] } },
      ],
    },
    anahtarlik: true,
  });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await sifreyleKaydet(page, ornekTanim("HR", "dev"));
  await ustBardanBaglan(page, "HR");
});

after(async () => {
  await ayar?.close();
  await tarayici?.kapat();
  await host?.kapat();
});

describe("monitoring in the main window", () => {
  test("a sampler started for HR reads REC HR in the status bar of a fresh page", async () => {
    const r = await cagir("izleme_baslat", { baglanti: "HR", aralikSn: 3600, saklamaGun: 7 });
    assert.ok(r.ok, JSON.stringify(r));
    assert.equal(r.p.kaydediyor, true);
    // The start answers before its first sample, which the sampler's thread takes.
    await bekle(async () => (await cagir("izleme_durum", { baglanti: "HR" })).p?.aktifler?.[0]?.ornek === 1, { sure: 10000, neden: "the first sample" });
    assert.equal((await cagir("izleme_durum", { baglanti: "HR" })).p.aktifler[0].backoff, false);
    await anaSayfaTazele();
    const kayit = page.locator(".durumcubugu .durum-kayit");
    await kayit.waitFor({ timeout: 10000 });
    assert.equal(await kayit.innerText(), "REC HR");
    assert.equal(await page.locator(".durumcubugu .durum-backoff").count(), 0);
    await ekranGoruntusu(page.locator(".durumcubugu"), "izleme-durum-kayit.png");
  });

  test("a sampler slower than its budget shows the back-off badge", async () => {
    assert.ok((await cagir("izleme_durdur", { baglanti: "HR" })).ok);
    const r = await cagir("izleme_baslat", { baglanti: "HR", aralikSn: 2 });
    assert.ok(r.ok, JSON.stringify(r));
    await bekle(
      async () => {
        const d = await cagir("izleme_durum", { baglanti: "HR" });
        return d.ok && d.p.aktifler[0]?.backoff === true;
      },
      { sure: 20000, aralik: 200, neden: "the sampler to back off" },
    );
    await anaSayfaTazele();
    const rozet = page.locator(".durumcubugu .durum-kayit .durum-backoff");
    await rozet.waitFor({ timeout: 10000 });
    assert.equal(await rozet.innerText(), "backed off");
    assert.match(await page.locator(".durumcubugu .durum-kayit").innerText(), /^REC HR/);
    await ekranGoruntusu(page.locator(".durumcubugu"), "izleme-durum-backoff.png");
  });

  test("the packs switch lets a licensed query through and unticking it stops it again", async () => {
    const once = await cagir("izleme_lisansli_sorgu", { baglanti: "HR", tur: "ash_ozet" });
    assert.equal(once.ok, false);
    assert.match(String(once.p), new RegExp(KAPALI));
    assert.equal(await ashCagrilari(), 0);

    await page.locator(".ustbar button[title^='Settings']").click();
    const adres = await bekle(() => host.pencereler.get("ayarlar"), { sure: 10000, neden: "the settings window" });
    ayar = await tarayici.baglam.newPage();
    await ayar.setViewportSize({ width: 960, height: 680 });
    await ayar.goto(adres);
    await ayar.locator('[data-gorunum="ayarlar"] .ayar-kategoriler').waitFor({ timeout: 15000 });
    await ayar.locator('.ayar-kategori-dugme[data-kategori="izleme"]').click();
    const anahtar = ayar.locator('input[data-anahtar="izlemeLisansliKatman"]');
    await anahtar.check();
    await mkdir(ARTEFAKT, { recursive: true });
    await ayar.screenshot({ path: path.join(ARTEFAKT, "izleme-paket-anahtari.png") });

    const acik = await bekle(
      async () => {
        const r = await cagir("izleme_lisansli_sorgu", { baglanti: "HR", tur: "ash_ozet" });
        return r.ok ? r : null;
      },
      { sure: 10000, aralik: 100, neden: "the licensed query to pass" },
    );
    assert.deepEqual(acik.p, ASH);
    const gonderilen = await ashCagrilari();
    assert.ok(gonderilen >= 1);
    // The sampler started above keeps sending its session samples on the same session, so the call to read is the
    // last ASH query, not the last query of all.
    const son = (await host.sidecarCagrilari())
      .filter((c) => c.metod === "sorgula" && /v\$active_session_history/.test(c.params.sql))
      .at(-1);
    assert.equal(son.params.ad, "HR::izle");
    assert.equal(son.params.maxSatir, 1000);
    assert.equal(son.params.tampon, 500);

    await anahtar.uncheck();
    await bekle(
      async () => {
        const r = await cagir("izleme_lisansli_sorgu", { baglanti: "HR", tur: "ash_ozet" });
        return !r.ok && new RegExp(KAPALI).test(String(r.p));
      },
      { sure: 10000, aralik: 100, neden: "the licensed query to be refused again" },
    );
    const sonra = await ashCagrilari();
    const r = await cagir("izleme_lisansli_sorgu", { baglanti: "HR", tur: "ash_ozet" });
    assert.equal(r.ok, false);
    assert.equal(await ashCagrilari(), sonra);
    assert.ok((await cagir("izleme_durdur", { baglanti: "HR" })).ok);
  });
});

describe("the Instance Viewer on the DBA page", () => {
  const iv = () => page.locator('[data-testid="instance-viewer"]');
  // The status cards' lines whose text runs past their box.
  const kesikler = () =>
    iv().locator(".iv-durum-satiri").evaluate((k) =>
      [...k.querySelectorAll(".iv-buyuk, .iv-alt")].filter((e) => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1).map((e) => e.textContent),
    );
  // Top SQL within its card: no sideways scroll, no heading cut; a statement longer than its cell ends in an
  // ellipsis with the whole text in the row's title.
  const topSqlKusurlari = () =>
    iv().locator('[data-testid="iv-top-sql"]').evaluate((k) => {
      const kap = k.querySelector(".iv-tablo-kap");
      const r = [];
      if (kap.scrollWidth > kap.clientWidth + 1) r.push(`scrolls sideways: ${kap.scrollWidth} > ${kap.clientWidth}`);
      for (const th of k.querySelectorAll("th")) if (th.scrollWidth > th.clientWidth + 1) r.push(`heading cut: ${th.textContent}`);
      const tr = [...k.querySelectorAll("tbody tr")].find((t) => t.querySelector(".iv-sql").scrollWidth > t.querySelector(".iv-sql").clientWidth + 1);
      if (!tr) r.push("no statement long enough to be cut");
      else {
        if (getComputedStyle(tr.querySelector(".iv-sql")).textOverflow !== "ellipsis") r.push("a cut statement without an ellipsis");
        if (!tr.title.includes(tr.querySelector(".iv-sql-metin").textContent)) r.push("a cut statement without its whole text in the title");
      }
      return r;
    });
  const aktifler = async () => {
    const d = await cagir("izleme_durum", { baglanti: null });
    return d.ok ? d.p.aktifler.map((a) => a.baglanti) : null;
  };

  test("opening it starts sampling and draws an hour of seeded samples; light and dark", async () => {
    assert.deepEqual(await aktifler(), []);
    telemetriTohumla(path.join(host.veriDizini, "telemetri.db"), "HR");
    // Sampling every 2 s from the settings: the fake's slow session samples then cost more than the budget.
    await ayar.locator('.ayar-kategori-dugme[data-kategori="izleme"]').click();
    const aralik = ayar.locator('input[data-anahtar="izlemeAralikSn"]');
    await aralik.fill("2");
    await aralik.press("Tab");
    // The earlier cases reloaded the page, so HR is connected again.
    await anaSayfaTazele();
    await ustBardanBaglan(page, "HR");
    await page.locator(".ustbar").getByRole("button", { name: "DBA", exact: true }).click();
    const dba = page.locator('[data-sekme-govde="dba"]');
    await dba.locator('[data-dba-bolum="izleme"]').click();
    await iv().waitFor({ timeout: 15000 });
    await bekle(async () => JSON.stringify(await aktifler()) === '["HR"]', { sure: 10000, neden: "the viewer's sampler" });
    const kayit = page.locator(".durumcubugu .durum-kayit");
    await kayit.waitFor({ timeout: 10000 });
    assert.match(await kayit.innerText(), /^REC HR/);

    await iv().locator('[data-testid="iv-aktivite-grafik"] canvas').waitFor({ timeout: 15000 });
    await iv().locator('[data-testid="iv-top-sql"] tbody tr').first().waitFor({ timeout: 10000 });
    // The SQL texts arrive once and fill the rows.
    await iv().locator('[data-testid="iv-top-sql"] .iv-sql-metin', { hasText: "FROM orders" }).first().waitFor({ timeout: 10000 });
    await iv().locator('[data-testid="iv-instance"]', { hasText: "orcl1" }).waitFor({ timeout: 10000 });
    await iv().locator('[data-testid="iv-dikkat"] li', { hasText: "ORA-01555" }).waitFor({ timeout: 10000 });
    assert.match(await iv().locator('[data-testid="iv-cpu"]').innerText(), /\d+%/);
    assert.match(await iv().locator('[data-testid="iv-kova"]').innerText(), /buckets · 12 s/);
    // The sampler's figures come with the first refresh after its start.
    const olcum = iv().locator('[data-testid="iv-olcum"]');
    await bekle(async () => /^tick \d+ ms · draw \d+\.\d ms · sampling [\d.]+ s$/.test(await olcum.innerText()), { sure: 10000, neden: "the bottom bar's figures" });
    assert.equal(await iv().locator('[data-testid="iv-ash"]').count(), 0);
    assert.doesNotMatch(await iv().innerText(), /NaN/);
    // One refresh control: the viewer's own; the page's Refresh and auto-refresh stay away while it shows.
    assert.equal(await dba.locator(".dba-baslik button", { hasText: "Refresh" }).count(), 0);
    assert.equal(await dba.locator(".dba-baslik select").count(), 0);
    assert.equal(await iv().locator("[data-yenile]").count(), 3);
    for (const [en, boy] of [[1440, 900], [1200, 800]]) {
      await page.setViewportSize({ width: en, height: boy });
      await bekle(async () => (await kesikler()).length === 0, { sure: 5000, neden: `no card text cut at ${en}×${boy}: ${JSON.stringify(await kesikler())}` });
      await bekle(async () => (await topSqlKusurlari()).length === 0, { sure: 5000, neden: `Top SQL fits at ${en}×${boy}: ${JSON.stringify(await topSqlKusurlari())}` });
      await ekranGoruntusu(page.locator('[data-sekme-govde="dba"]'), `iv-acik-${en}.png`);
      await ekranGoruntusu(iv().locator('[data-testid="iv-top-sql"]'), `iv-top-sql-${en}.png`);
    }
    await page.setViewportSize({ width: 1440, height: 900 });
    await ekranGoruntusu(page.locator('[data-sekme-govde="dba"]'), "iv-acik.png");
    const tema = page.locator(".ustbar .ustbar-dugme", { hasText: "◐" });
    await tema.click();
    await ekranGoruntusu(page.locator('[data-sekme-govde="dba"]'), "iv-koyu.png");
    await tema.click();
  });

  test("six hours at a one-second refresh read 300 or 301 buckets of 72 s", async () => {
    await iv().locator('[data-aralik="360"]').click();
    await iv().locator('[data-yenile="1"]').click();
    const kova = iv().locator('[data-testid="iv-kova"]');
    await bekle(async () => /^30[01] buckets · 72 s$/.test(await kova.innerText()), { sure: 10000, neden: "the six-hour buckets" });
    assert.match(await iv().locator('[data-testid="iv-top-sql"] .iv-kart-sag').innerText(), /^last 6 h/);
    const olcum = iv().locator('[data-testid="iv-olcum"]');
    const ilk = await olcum.innerText();
    await bekle(async () => (await olcum.innerText()) !== ilk, { sure: 10000, neden: "a later refresh" });
    console.log(`# six hours, 1 s refresh: ${await olcum.innerText()} · ${await kova.innerText()}`);
    await iv().locator('[data-aralik="60"]').click();
    await iv().locator('[data-yenile="2"]').click();
    await bekle(async () => /buckets · 12 s$/.test(await kova.innerText()), { sure: 10000, neden: "back to one hour" });
  });

  test("a drag on the activity chart picks a slice for the Top SQL; a click clears it", async () => {
    const ortu = iv().locator('[data-testid="iv-aktivite-grafik"] .u-over');
    const k = await ortu.boundingBox();
    const baslik = iv().locator('[data-testid="iv-top-sql"] .iv-kart-sag');
    assert.match(await baslik.innerText(), /^last 1 h/);
    await page.mouse.move(k.x + k.width * 0.3, k.y + k.height / 2);
    await page.mouse.down();
    for (const f of [0.4, 0.5, 0.6]) await page.mouse.move(k.x + k.width * f, k.y + k.height / 2);
    await page.mouse.up();
    await bekle(async () => /^slice −\d+ min – −\d+ min · \d+ samples$/.test(await baslik.innerText()), { sure: 10000, neden: "the slice title" });
    await ekranGoruntusu(page.locator('[data-sekme-govde="dba"]'), "iv-dilim.png");
    await page.mouse.click(k.x + k.width * 0.5, k.y + k.height / 2);
    await bekle(async () => /^last 1 h/.test(await baslik.innerText()), { sure: 10000, neden: "the slice to clear" });
  });

  test("the menu shows the sessions of the last sample and opens a Top SQL row in a new worksheet", async () => {
    await iv().locator('[data-testid="iv-aktivite"]').click({ button: "right", position: { x: 40, y: 12 } });
    await page.getByRole("menuitem", { name: "Show details…" }).click();
    const diyalog = page.getByRole("dialog");
    await diyalog.getByText("Sessions — last sample").waitFor({ timeout: 5000 });
    assert.match(await diyalog.innerText(), /Blocker/);
    await ekranGoruntusu(page.locator('[data-sekme-govde="dba"]'), "iv-ayrinti.png");
    await page.keyboard.press("Escape");
    await diyalog.waitFor({ state: "detached", timeout: 5000 });

    const satir = iv().locator('[data-testid="iv-top-sql"] tbody tr').first();
    const id = await satir.getAttribute("data-sql-id");
    await satir.click({ button: "right" });
    await page.getByRole("menuitem", { name: "Open in worksheet" }).click();
    await page.locator(".view-lines", { hasText: `-- SQL_ID: ${id}` }).first().waitFor({ timeout: 15000 });
    await page.locator(".ustbar").getByRole("button", { name: "DBA", exact: true }).click();
    await iv().waitFor({ timeout: 10000 });
  });

  test("with the packs allowed the ASH and SQL Monitor cards appear", async () => {
    assert.ok((await cagir("izleme_lisans", { acik: true })).ok);
    await iv().locator('[data-testid="iv-sqlmon"] td', { hasText: "EXECUTING" }).waitFor({ timeout: 15000 });
    await iv().locator('[data-testid="iv-ash-grafik"] canvas').waitFor({ timeout: 10000 });
    assert.match(await iv().locator('[data-testid="iv-sqlmon"]').innerText(), /DONE\s/);
    assert.match(await iv().locator('[data-testid="iv-lisans"]').innerText(), /Licensed layer: on/);
    // The start time of each run shows whole in the narrow card.
    const baslangiclar = await iv().locator('[data-testid="iv-sqlmon"] tbody td:nth-child(4)').evaluateAll((l) => l.map((e) => [e.textContent, e.scrollWidth <= e.clientWidth]));
    assert.deepEqual(baslangiclar, [["04:30:10", true], ["04:12:00", true]]);
    const basliklar = await iv().locator('[data-testid="iv-sqlmon"] thead th').evaluateAll((l) => l.filter((e) => e.scrollWidth > e.clientWidth).map((e) => e.textContent));
    assert.deepEqual(basliklar, []);
    await iv().locator('[data-testid="iv-ash"]').scrollIntoViewIfNeeded();
    await ekranGoruntusu(page.locator('[data-sekme-govde="dba"]'), "iv-paketler.png");
    assert.ok((await cagir("izleme_lisans", { acik: false })).ok);
    await bekle(async () => (await iv().locator('[data-testid="iv-ash"]').count()) === 0, { sure: 10000, neden: "the pack cards to go" });
  });

  test("sampling slower than its budget shows REC with the back-off badge", async () => {
    assert.match(await iv().locator(".iv-not").innerText(), /^Sampling every 2 s/);
    const rozet = page.locator(".durumcubugu .durum-kayit .durum-backoff");
    await rozet.waitFor({ timeout: 20000 });
    assert.equal(await rozet.innerText(), "backed off");
    assert.match(await page.locator(".durumcubugu .durum-kayit").innerText(), /^REC HR/);
    await ekranGoruntusu(page.locator(".durumcubugu"), "iv-durum-backoff.png");
  });

  test("leaving the section stops the sampler it started and the status bar drops it", async () => {
    await page.locator('[data-sekme-govde="dba"] [data-dba-bolum="ozet"]').click();
    await bekle(async () => JSON.stringify(await aktifler()) === "[]", { sure: 10000, neden: "the sampler to stop" });
    await bekle(async () => (await page.locator(".durumcubugu .durum-kayit").count()) === 0, { sure: 10000, neden: "REC to go" });
  });

  test("in Turkish: the cards, the charts and Top SQL fit at 1440×900 and 1200×800", async () => {
    await page.evaluate(() => {
      const a = JSON.parse(localStorage.getItem("ayarlar") ?? "{}");
      localStorage.setItem("ayarlar", JSON.stringify({ ...a, dil: "tr" }));
    });
    try {
      await anaSayfaTazele();
      await ustBardanBaglan(page, "HR");
      await page.locator(".ustbar").getByRole("button", { name: "DBA", exact: true }).click();
      await page.locator('[data-sekme-govde="dba"] [data-dba-bolum="izleme"]').click();
      await iv().locator('[data-testid="iv-top-sql"] .iv-sql-metin', { hasText: "FROM orders" }).first().waitFor({ timeout: 15000 });
      await iv().locator('[data-testid="iv-instance"]', { hasText: "orcl1" }).waitFor({ timeout: 10000 });
      await iv().getByText("Aktif oturum").first().waitFor({ timeout: 10000 });
      for (const [en, boy] of [[1440, 900], [1200, 800]]) {
        await page.setViewportSize({ width: en, height: boy });
        await bekle(async () => (await kesikler()).length === 0, { sure: 5000, neden: `no card text cut at ${en}×${boy}: ${JSON.stringify(await kesikler())}` });
        await bekle(async () => (await topSqlKusurlari()).length === 0, { sure: 5000, neden: `Top SQL fits at ${en}×${boy}: ${JSON.stringify(await topSqlKusurlari())}` });
        await iv().locator(".iv-arac").scrollIntoViewIfNeeded();
        await ekranGoruntusu(page.locator('[data-sekme-govde="dba"]'), `iv-tr-${en}.png`);
        await ekranGoruntusu(iv().locator('[data-testid="iv-top-sql"]'), `iv-top-sql-tr-${en}.png`);
      }
      await page.locator('[data-sekme-govde="dba"] [data-dba-bolum="ozet"]').click();
      await bekle(async () => JSON.stringify(await aktifler()) === "[]", { sure: 10000, neden: "the sampler to stop" });
    } finally {
      await page.setViewportSize({ width: 1440, height: 900 });
      await page.evaluate(() => {
        const a = JSON.parse(localStorage.getItem("ayarlar") ?? "{}");
        localStorage.setItem("ayarlar", JSON.stringify({ ...a, dil: "en" }));
      });
    }
  });
});
