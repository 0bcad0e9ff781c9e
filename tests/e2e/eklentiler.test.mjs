// The plug-ins tab and the DBA page's plug-in group in Chromium against the real core, a plugins folder seeded with
// node plugins, and a local server that plays the store, the model download and the feedback endpoint: the
// Installed view with a model's download progress, the Store view with its catalog, a verified package's install
// dialog (the system opener replaced by a script that logs its argument) and an unverified one shown in its
// folder only; on the DBA page the tuning plugin starts, asks for the connection's approval, analyses a statement,
// shows the verdict tabs and the plan, and a vote reaches the feedback endpoint; the settings window lists that
// approval with its time and revokes it, and the next analysis asks again. Light and dark.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { chmod, mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { spawn } from "node:child_process";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const JETON = "0123456789abcdef0123456789abcdef";
const PAKET = Buffer.from("#!/bin/sh\necho kurulum\n");
const MODEL_BOYU = 8 * 1048576;

const plan = (ID, PARENT_ID, DEPTH, OPERATION, OPTIONS, OBJECT_NAME, CARDINALITY, COST) => ({
  ID, PARENT_ID, DEPTH, OPERATION: " ".repeat(DEPTH) + OPERATION, OPTIONS, OBJECT_OWNER: OBJECT_NAME ? "HR" : null, OBJECT_NAME,
  CARDINALITY: String(CARDINALITY), BYTES: null, COST: String(COST), ACCESS_PREDICATES: null, FILTER_PREDICATES: null,
});
const SENARYO = {
  kurallar: [
    {
      metod: "sorgula",
      eslesme: { sql: "FROM plan_table WHERE statement_id = :e ORDER BY id" },
      sonuc: { satirlar: [plan(0, null, 0, "SELECT STATEMENT", null, null, 14, 30), plan(1, 0, 1, "TABLE ACCESS", "FULL", "EMP", 14, 30)], bitti: true, sonucVarMi: true },
    },
  ],
};

// The tuning plugin: for each request a step, an analysis result with two rule findings, and done.
const AYAR_EKLENTI = `
import readline from 'node:readline';
const yaz = (o) => process.stdout.write(JSON.stringify(o) + '\\n');
readline.createInterface({ input: process.stdin }).on('line', (satir) => {
  const r = JSON.parse(satir);
  yaz({ ev: 'step', id: r.id, text: 'Reading the statement' });
  yaz({ ev: 'step', id: r.id, text: 'Rules: ' + (r.conn ? 'connection details given' : 'no connection') });
  if (r.cmd === 'analyze')
    yaz({ ev: 'result', id: r.id, kind: 'analysis', sonuc: {
      karar: { guven: 'kesin', kaynak: 'kural', not: 'Full scan of EMP with a selective filter', bulgu: { aile: 'full_scan', kesinlik: 'kesin' } },
      kural_bulgulari: [
        { aile: 'full_table_scan', kesinlik: 'kesin', nerede: 'EMP', neden: 'No index on DEPTNO', eylem: 'CREATE INDEX emp_deptno_ix ON emp (deptno);' },
        { aile: 'select_star', kesinlik: 'orta', neden: 'All columns are read', eylem: 'Name the columns you need.' },
      ] } });
  yaz({ ev: 'done', id: r.id });
});
`;

let host;
let tarayici;
let page;
let sunucu;
let taban;
let binDizini;
const geribildirimler = [];
let modelBirak;
const modelBekliyor = new Promise((r) => (modelBirak = r));

const sekme = () => page.locator('[data-sekme-govde="eklentiler"]');
const dba = () => page.locator('[data-sekme-govde="dba"]');

async function ekranGoruntusu(ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, `${ad}-acik.png`) });
  await page.evaluate(() => document.documentElement.setAttribute("data-tema", "koyu"));
  await page.screenshot({ path: path.join(ARTEFAKT, `${ad}-koyu.png`) });
  await page.evaluate(() => document.documentElement.removeAttribute("data-tema"));
}

function sunucuAc() {
  const ozet = createHash("sha256").update(PAKET).digest("hex");
  sunucu = http.createServer((q, r) => {
    if (q.url === "/api/eklentiler/katalog.json") {
      if (q.headers["x-tallowbracken-magaza"] !== JETON) return r.writeHead(401).end();
      r.writeHead(200, { "content-type": "application/json" });
      return r.end(
        JSON.stringify([
          { id: "dogru", ad: "Verified Pack", surum: "2.1", aciklama: "Checks the statements of a schema.", aciklama_tr: "Bir şemanın ifadelerini denetler.", indirme_url: `${taban}/paket/dogru.run`, dosya_adi: "dogru.run", boyut_mb: 12.6, platform: ["linux"], sha256: ozet, yayinci: "Ondrevik" },
          { id: "ozetsiz", ad: "Unverified Pack", surum: "0.3", aciklama: "", indirme_url: `${taban}/paket/ozetsiz.run`, dosya_adi: "ozetsiz.run", boyut_mb: null, platform: ["linux"] },
        ]),
      );
    }
    if (q.url?.startsWith("/paket/")) {
      r.writeHead(200, { "content-length": PAKET.length });
      return r.end(PAKET);
    }
    if (q.url === "/model/m.gguf") {
      // Half the model, then the rest once the walk has seen the progress.
      r.writeHead(200, { "content-length": MODEL_BOYU });
      // The first half comes a megabyte at a time (the core reports progress at most about once a second).
      let gonderilen = 0;
      const parca = setInterval(() => {
        r.write(Buffer.alloc(1048576));
        if (++gonderilen === 4) clearInterval(parca);
      }, 400);
      modelBekliyor.then(() => {
        clearInterval(parca);
        r.end(Buffer.alloc(MODEL_BOYU - gonderilen * 1048576));
      });
      return;
    }
    if (q.url === "/geribildirim" && q.method === "POST") {
      let govde = "";
      q.on("data", (b) => (govde += b));
      q.on("end", () => {
        geribildirimler.push(JSON.parse(govde));
        r.writeHead(200).end("{}");
      });
      return;
    }
    r.writeHead(404).end();
  });
  return new Promise((coz) => sunucu.listen(0, "127.0.0.1", () => coz(`http://127.0.0.1:${sunucu.address().port}`)));
}

async function eklentiYaz(id, manifest, dosyalar) {
  const k = path.join(host.veriDizini, "eklentiler", id);
  await mkdir(k, { recursive: true });
  for (const [ad, icerik] of Object.entries(dosyalar)) await writeFile(path.join(k, ad), icerik);
  await writeFile(path.join(k, "eklenti.json"), JSON.stringify(manifest));
}

async function jetonKaydet() {
  const adres = await readFile(path.join(host.ev, "dbus-adresi"), "utf8");
  await new Promise((coz, reddet) => {
    const p = spawn("secret-tool", ["store", "--label=store token", "xdg:schema", "com.ondrevik.tallowbracken", "service", "com.ondrevik.tallowbracken", "account", "magaza::erisim-jetonu"], {
      env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: adres },
      stdio: ["pipe", "ignore", "inherit"],
    });
    p.stdin.end(JETON);
    p.on("exit", (kod) => (kod === 0 ? coz() : reddet(new Error(`secret-tool store: ${kod}`))));
  });
}

before(async () => {
  taban = await sunucuAc();
  // The system opener: a script that writes what it was asked to open.
  binDizini = await mkdtemp(path.join(tmpdir(), "talbr-e2e-acici-"));
  await writeFile(path.join(binDizini, "xdg-open"), `#!/bin/sh\nprintf '%s\\n' "$1" >> "${binDizini}/acilanlar"\n`);
  await chmod(path.join(binDizini, "xdg-open"), 0o755);
  const eskiPath = process.env.PATH;
  process.env.PATH = `${binDizini}:${eskiPath}`;
  try {
    host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR], "satici.json": { taban_adres: taban } }, anahtarlik: true });
  } finally {
    process.env.PATH = eskiPath;
  }
  await eklentiYaz(
    "talbrtune",
    { id: "talbrtune", ad: "talbrtune", surum: "1.4.0", giris_noktasi: "/usr/bin/node", args: ["eklenti.mjs"], izinler: ["veritabani"], sekme: { form_alanlari: ["sql", "sqlid"] }, geribildirim_url: `${taban}/geribildirim` },
    { "eklenti.mjs": AYAR_EKLENTI },
  );
  await eklentiYaz(
    "modelli",
    { id: "modelli", ad: "Model Helper", surum: "0.9", giris_noktasi: "/usr/bin/node", args: ["eklenti.mjs"], llm_sunucu: { binary: "/usr/bin/node", args: ["sunucu.mjs"], port: 1, model_dosyasi: "m.gguf", model_url: `${taban}/model/m.gguf` } },
    { "eklenti.mjs": "", "sunucu.mjs": "" },
  );
  await jetonKaydet();
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  await page.evaluate(() => localStorage.setItem("ayarlar", JSON.stringify({ otomatikSenkron: false })));
  assert.equal((await sayfadanCagir(page, "baglanti_kaydet", { tanim: HR, sifre: "gizli", eskiAd: null })).ok, true);
  await page.reload();
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
});

after(async () => {
  modelBirak?.();
  await tarayici?.kapat();
  await host?.kapat();
  await new Promise((r) => sunucu?.close(r));
  if (binDizini) await rm(binDizini, { recursive: true, force: true });
});

describe("the plug-ins tab", () => {
  test("the top bar's Plugins button lists the installed plugins; a model downloads with its progress", async () => {
    await page.locator(".ustbar").getByTitle("Plugins", { exact: true }).click();
    await sekme().getByRole("row", { name: /talbrtune/ }).waitFor({ timeout: 15000 });
    await sekme().getByRole("row", { name: /Model Helper/ }).waitFor();
    assert.deepEqual((await sekme().locator("tbody tr td:first-child").allInnerTexts()).sort(), ["Model Helper", "talbrtune"]);
    await sekme().getByRole("row", { name: /talbrtune/ }).click();
    await sekme().getByText("Installed and ready.").waitFor();
    await sekme().getByRole("row", { name: /Model Helper/ }).click();
    await sekme().getByText("Model not downloaded yet.").waitFor();
    await sekme().getByRole("button", { name: "Download model" }).click();
    await sekme().getByRole("progressbar").waitFor({ timeout: 15000 }).catch(async (e) => {
      await page.getByRole("button", { name: "Messages" }).click();
      await page.screenshot({ path: path.join(ARTEFAKT, "eklenti-hata.png") });
      throw e;
    });
    // The server holds the second half back: the bar stands between nothing and half.
    await bekle(async () => Number(await sekme().getByRole("progressbar").getAttribute("aria-valuenow")) > 0, { sure: 15000, neden: "part of the model" });
    assert.ok(Number(await sekme().getByRole("progressbar").getAttribute("aria-valuenow")) <= 50);
    // The window's own tooltip keeps the title aside while it shows.
    const cubuk = sekme().getByRole("progressbar");
    const ipucu = (await cubuk.getAttribute("title")) ?? (await cubuk.getAttribute("data-ipucu-asil"));
    assert.match(String(ipucu), /^Downloading… [0-4] \/ 8 MB$/, await sekme().locator(".eklenti-detay").innerHTML());
    assert.equal(await sekme().getByRole("button", { name: "Pause" }).isEnabled(), true);
    await ekranGoruntusu("eklentiler-kurulu");
    modelBirak();
    await sekme().getByText("Model ready").waitFor({ timeout: 15000 });
  });

  test("the store lists its catalog; a verified package offers the install, an unverified one its folder only", async () => {
    await sekme().getByRole("button", { name: "Store" }).click();
    await sekme().getByRole("row", { name: /Verified Pack/ }).click({ timeout: 15000 }).catch(async (e) => {
      await page.screenshot({ path: path.join(ARTEFAKT, "eklenti-hata.png") });
      throw e;
    });
    await sekme().getByText("Checks the statements of a schema.").waitFor();
    await sekme().getByText("~13 MB").waitFor();
    await sekme().getByRole("button", { name: "Download" }).click();
    await sekme().getByText(/SHA-256 checksum matches the catalogue/).waitFor({ timeout: 15000 });
    await sekme().getByRole("button", { name: "Install…" }).click();
    const dialog = page.getByRole("dialog", { name: "Install Verified Pack?" });
    await dialog.waitFor();
    assert.match(await dialog.innerText(), /Publisher: Ondrevik · Version: 2\.1 · ~13 MB/);
    assert.match(await dialog.innerText(), new RegExp(createHash("sha256").update(PAKET).digest("hex")));
    await ekranGoruntusu("eklentiler-kur-diyalogu");
    await dialog.getByRole("button", { name: "Install…" }).click();
    await sekme().getByText(/Setup started/).waitFor({ timeout: 15000 });
    const acilanlar = (await readFile(path.join(binDizini, "acilanlar"), "utf8")).trim().split("\n");
    assert.equal(acilanlar.length, 1);
    assert.match(acilanlar[0], /dogru\.run$/);

    await sekme().getByRole("row", { name: /Unverified Pack/ }).click();
    await sekme().getByRole("button", { name: "Download" }).click();
    await sekme().getByText(/an unverified installer is not run/).waitFor({ timeout: 15000 });
    assert.equal(await sekme().getByRole("button", { name: "Install…" }).count(), 0);
    await sekme().getByRole("button", { name: "Show in folder" }).waitFor();
    await ekranGoruntusu("eklentiler-magaza");
  });
});

describe("the DBA page's plug-in group", () => {
  test("the tuning plugin starts, asks for the connection, analyses a statement, shows its verdict and plan, and a vote is sent", async () => {
    await page.locator(".ustbar .baglanti-secici-dugme").click();
    await page.locator('.baglanti-secici-liste [data-ad="HR"]').click();
    const soru = page.getByRole("dialog").getByRole("button", { name: "Connect" });
    await soru.waitFor({ timeout: 1500 }).then(() => soru.click(), () => {});
    await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
    await page.locator(".ustbar").getByRole("button", { name: "DBA", exact: true }).click();
    const grup = dba().getByRole("group", { name: "PLUGINS" });
    await grup.getByRole("button", { name: "talbrtune" }).click({ timeout: 15000 });
    await dba().getByRole("button", { name: "Start" }).click();
    await dba().getByRole("button", { name: "Stop" }).waitFor({ timeout: 15000 });
    await dba().getByRole("textbox", { name: "SQL text" }).fill("select * from emp where deptno = 10");
    await dba().getByRole("button", { name: "Analyze" }).click();
    const onay = page.getByRole("dialog", { name: "Let this plugin use the connection?" });
    await onay.waitFor({ timeout: 15000 });
    assert.match(await onay.innerText(), /"talbrtune" will receive the login of the connection "HR"/);
    await onay.getByRole("button", { name: "Approve" }).click();
    await dba().getByText("Rules: connection details given").waitFor({ timeout: 15000 }).catch(async (e) => {
      await page.screenshot({ path: path.join(ARTEFAKT, "eklenti-hata.png") });
      throw e;
    });
    await dba().getByText("Full scan of EMP with a selective filter").waitFor();
    assert.match(await dba().locator(".eklenti-kart").first().innerText(), /High/);
    await ekranGoruntusu("dba-eklenti-hukum");
    await dba().getByRole("tab", { name: /Recommendations/ }).click();
    await dba().getByText("CREATE INDEX emp_deptno_ix ON emp (deptno);").waitFor();
    await dba().getByRole("tab", { name: "Execution Plan" }).click();
    await dba().getByText("TABLE ACCESS", { exact: false }).first().waitFor({ timeout: 15000 });
    await ekranGoruntusu("dba-eklenti-plan");
    await dba().getByRole("tab", { name: "Summary" }).click();
    await dba().getByRole("button", { name: "👍" }).click();
    await bekle(async () => geribildirimler.length === 1, { sure: 15000, neden: "the vote at the feedback endpoint" });
    assert.equal(geribildirimler[0].type, "feedback");
    assert.equal(geribildirimler[0].eklenti_id, "talbrtune");
    assert.equal(geribildirimler[0].data.vote, "up");
    assert.equal(geribildirimler[0].data.karar.guven, "kesin");
    await dba().getByRole("tab", { name: "History" }).click();
    assert.equal(await dba().locator(".eklenti-sekme-govde tbody tr").count(), 1);
  });

  test("the left panel's DBA tree lists the plugins and selects one on the page", async () => {
    await dba().locator('[data-dba-bolum="ozet"]').click();
    await dba().getByRole("button", { name: "Stop" }).waitFor({ state: "detached" });
    const r = await fetch(`${host.taban}_kabuk/menu-sec?id=panel-dba`, { method: "POST" });
    assert.equal(r.status, 204);
    const panel = page.locator('main [data-panel="dba"]');
    await panel.getByRole("button", { name: /PLUGINS/ }).waitFor({ timeout: 10000 });
    await panel.locator('[data-dba-panel="eklenti:talbrtune"]').click();
    await dba().getByRole("button", { name: "Stop" }).waitFor({ timeout: 10000 });
    assert.equal(await dba().getByRole("group", { name: "PLUGINS" }).getByRole("button", { name: "talbrtune" }).getAttribute("aria-pressed"), "true");
    // Stopping it there leaves the start button.
    await dba().getByRole("button", { name: "Stop" }).click();
    await dba().getByRole("button", { name: "Start" }).waitFor({ timeout: 15000 });
  });
});

describe("the settings window's connection approvals", () => {
  let ayar;
  after(() => ayar?.close());

  const bolum = () => ayar.locator('[data-bolum="eklenti-onaylari"]');
  async function ayarGoruntusu(ad) {
    await mkdir(ARTEFAKT, { recursive: true });
    await ayar.screenshot({ path: path.join(ARTEFAKT, `${ad}-acik.png`) });
    await ayar.evaluate(() => document.documentElement.setAttribute("data-tema", "koyu"));
    await ayar.screenshot({ path: path.join(ARTEFAKT, `${ad}-koyu.png`) });
    await ayar.evaluate(() => document.documentElement.removeAttribute("data-tema"));
  }

  test("lists the approval given on the DBA page with its time; revoked there, the next analysis asks again", async () => {
    await page.locator(".ustbar button[title^='Settings']").click();
    const adres = await bekle(() => host.pencereler.get("ayarlar"), { sure: 10000, neden: "the settings window" });
    ayar = await tarayici.baglam.newPage();
    await ayar.setViewportSize({ width: 960, height: 680 });
    await ayar.goto(adres);
    await ayar.locator('.ayar-kategori-dugme[data-kategori="eklentiler"]').click({ timeout: 15000 });
    const satir = bolum().locator('tbody tr[data-eklenti="talbrtune"][data-baglanti="HR"]');
    await satir.waitFor({ timeout: 10000 });
    assert.equal(await bolum().locator("tbody tr").count(), 1);
    const hucreler = await satir.locator("td").allInnerTexts();
    assert.deepEqual(hucreler.slice(0, 2), ["talbrtune", "HR"]);
    // Given during this run: the local time of today, to the minute.
    const zaman = await satir.locator("td").nth(2).getAttribute("title");
    assert.ok(Math.abs(Date.now() - Date.parse(zaman)) < 3600 * 1000, zaman);
    assert.equal(hucreler[2], await ayar.evaluate((z) => new Date(z).toLocaleString("en-US", { dateStyle: "medium", timeStyle: "short" }), zaman));
    await ayarGoruntusu("ayarlar-eklenti-onaylari");

    await satir.getByRole("button", { name: "Revoke the approval of talbrtune for HR" }).click();
    await bolum().getByText("No plugin may use a connection's login yet.", { exact: false }).waitFor({ timeout: 10000 });
    const dosya = JSON.parse(await readFile(path.join(host.veriDizini, "eklenti-onaylari.json"), "utf8"));
    assert.deepEqual(dosya, {});
    await ayarGoruntusu("ayarlar-eklenti-onaylari-bos");

    // On the DBA page the same analysis asks for the connection again.
    await dba().getByRole("button", { name: "Start" }).click();
    await dba().getByRole("button", { name: "Stop" }).waitFor({ timeout: 15000 });
    await dba().getByRole("textbox", { name: "SQL text" }).fill("select * from emp where deptno = 20");
    await dba().getByRole("button", { name: "Analyze" }).click();
    const onay = page.getByRole("dialog", { name: "Let this plugin use the connection?" });
    await onay.waitFor({ timeout: 15000 });
    assert.match(await onay.innerText(), /"talbrtune" will receive the login of the connection "HR"/);
    await onay.getByRole("button", { name: "Approve" }).click();
    await dba().getByText("Rules: connection details given").first().waitFor({ timeout: 15000 });

    // Approved anew, it is listed again once the section is read again.
    await ayar.locator('.ayar-kategori-dugme[data-kategori="gorunum"]').click();
    await ayar.locator('.ayar-kategori-dugme[data-kategori="eklentiler"]').click();
    await satir.waitFor({ timeout: 10000 });
    assert.notEqual(await satir.locator("td").nth(2).innerText(), "Unknown");
  });
});

// Where no sandbox can run (switched off here), a plugin starts only once the user accepted full rights for it; the
// tab says what that means.
describe("a plug-in where no sandbox can run", () => {
  let host2;
  let page2;
  before(async () => {
    process.env.TALBR_KUM_HAVUZU = "kapali";
    try {
      host2 = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR] } });
    } finally {
      delete process.env.TALBR_KUM_HAVUZU;
    }
    const k = path.join(host2.veriDizini, "eklentiler", "yalin");
    await mkdir(k, { recursive: true });
    await writeFile(path.join(k, "eklenti.mjs"), "setInterval(() => {}, 1000);");
    await writeFile(path.join(k, "eklenti.json"), JSON.stringify({ id: "yalin", ad: "Plain Helper", surum: "0.1", giris_noktasi: "/usr/bin/node", args: ["eklenti.mjs"] }));
    page2 = await tarayici.baglam.newPage();
    await page2.goto(host2.pencereler.get("main"));
    await page2.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  });
  after(async () => {
    await page2?.close();
    await host2?.kapat();
  });

  test("says what full rights mean and starts the plugin only after the user accepted them", async () => {
    const baslat = await sayfadanCagir(page2, "eklenti_baslat", { id: "yalin" });
    assert.equal(baslat.ok, false);
    assert.match(String(baslat.p), /cannot run plug-in 'yalin' in a sandbox/);
    await page2.locator(".ustbar").getByTitle("Plugins", { exact: true }).click();
    const s2 = page2.locator('[data-sekme-govde="eklentiler"]');
    await s2.getByRole("row", { name: /Plain Helper/ }).click({ timeout: 15000 });
    const uyari = s2.getByRole("alert");
    await uyari.waitFor();
    assert.match(await uyari.innerText(), /full rights: it could read and change every file you can/);
    await mkdir(ARTEFAKT, { recursive: true });
    await page2.screenshot({ path: path.join(ARTEFAKT, "eklentiler-tam-yetki-acik.png") });
    await s2.getByRole("button", { name: "Accept full rights for this plug-in" }).click();
    await s2.getByText("Runs with your full rights: you accepted this, and removing the plug-in takes it back.").waitFor({ timeout: 15000 });
    await page2.screenshot({ path: path.join(ARTEFAKT, "eklentiler-tam-yetki-verildi-acik.png") });
    assert.equal((await sayfadanCagir(page2, "eklenti_baslat", { id: "yalin" })).ok, true);
    assert.equal((await sayfadanCagir(page2, "eklenti_durdur", { id: "yalin" })).ok, true);
  });
});
