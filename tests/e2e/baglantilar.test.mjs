// The connection manager window and the connect flow, in Chromium against the real core, the fake sidecar and a
// private keyring: creating, testing, saving, renaming and connecting from the manager; an expired password; a
// definition deleted while connected; a group with a production member; the unsaved-changes question on close;
// an import with encrypted passwords and the export.
import assert from "node:assert/strict";
import { mkdir, readFile, writeFile } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, okunurDugme, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";
import { SURUCU } from "./surucu-hatalari.mjs";

const tanim = ornekTanim;

const BAGLANTILAR = [
  tanim("HR", "test"),
  tanim("SURESI", "test"),
  tanim("PROD-A", "prod", "Ekip"),
  tanim("TEST-A", "test", "Ekip"),
  tanim("RAPOR", "dev", "Raporlar"),
  tanim("KAPALI", "test"),
];

const SENARYO = {
  kurallar: [
    { metod: "baglan", eslesme: { ad: "^SURESI$" }, kez: 1, hata: SURUCU.sifreDoldu },
    // Whatever listens at KAPALI's port accepts the connection and closes it.
    { metod: "baglan", eslesme: { ad: "^KAPALI(::test)?$" }, hata: SURUCU.kapandi },
  ],
};

let host;
let tarayici;
let ana;
const hatalar = [];

const sidecarCagrilari = () => host.sidecarCagrilari();

// The core commands a page sent, with their arguments.
function cagriKaydi(page) {
  const l = [];
  page.on("request", (r) => {
    if (r.method() === "POST" && r.url().includes("/_kabuk/cagri")) l.push(JSON.parse(r.postData()));
  });
  return l;
}

const yoneticiVar = async () => (await host.pencere("baglantilar")) !== undefined;

// The manager window once the core has made it: its page in the browser, with its calls recorded.
async function yoneticiyiAc() {
  const p = await bekle(() => host.pencere("baglantilar"), { sure: 10000, neden: "the manager window" });
  const page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(`manager: ${e}`));
  const cagrilar = cagriKaydi(page);
  await page.goto(p.adres);
  await page.locator('[data-gorunum="baglantilar"] .by-liste').waitFor({ timeout: 15000 });
  await page.locator(".by-satir-oge").first().waitFor({ timeout: 10000 });
  return { page, cagrilar };
}

// The close button of the window's frame.
const pencereyiKapat = () => sayfadanCagir(ana, "plugin:window|close", { label: "baglantilar" });

async function secicidenSec(metin) {
  await ana.locator(".ustbar .baglanti-secici-dugme").click();
  await ana.locator(".baglanti-secici-liste li", { hasText: metin }).first().click();
}

// A text in the main window's message list (the bottom panel's Messages).
async function mesajVar(metin) {
  await ana.locator('.altpanel-bolum[data-bolum="mesajlar"]').click();
  await ana.locator(".alt-mesaj", { hasText: metin }).first().waitFor({ timeout: 10000 });
}

async function ekranGoruntusu(page, ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}

async function sifrele(parola, sifre) {
  const ham = await crypto.subtle.importKey("raw", new TextEncoder().encode(parola), "PBKDF2", false, ["deriveKey"]);
  const anahtar = await crypto.subtle.deriveKey(
    { name: "PBKDF2", hash: "SHA-256", salt: new Uint8Array([8, 227, 95, 14, 173, 42, 236, 19]), iterations: 5000 },
    ham,
    { name: "AES-GCM", length: 256 },
    false,
    ["encrypt"],
  );
  const iv = crypto.getRandomValues(new Uint8Array(12));
  const ek = { name: "AES-GCM", iv, additionalData: new TextEncoder().encode("password") };
  const c = await crypto.subtle.encrypt(ek, anahtar, new TextEncoder().encode(sifre));
  return Buffer.concat([iv, Buffer.from(c)]).toString("base64");
}

before(async () => {
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": BAGLANTILAR }, anahtarlik: true });
  tarayici = await tarayiciAc();
  ana = await tarayici.baglam.newPage();
  ana.on("pageerror", (e) => hatalar.push(`main: ${e}`));
  await ana.goto(host.pencereler.get("main"));
  await ana.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  // Every saved connection has its password in the keyring.
  for (const t of BAGLANTILAR) {
    const r = await sayfadanCagir(ana, "baglanti_kaydet", { tanim: t, sifre: "gizli", eskiAd: null });
    assert.equal(r.ok, true, r.p);
  }
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

describe("the connect flow in the main window", () => {
  test("a group of a PROD and a TEST connection connects only the TEST one and names the PROD one", async () => {
    const grup = ana.locator('.baglanti-grup-baslik[data-grup="Ekip"]');
    await grup.waitFor({ timeout: 10000 });
    await grup.getByRole("button", { name: "Connect to all" }).click();
    await mesajVar("PROD connections were skipped (PROD-A)");
    await bekle(async () => (await sidecarCagrilari()).some((c) => c.metod === "baglan" && c.params?.ad === "TEST-A"), {
      neden: "TEST-A to connect",
    });
    await ana.locator('.baglanti-kap[data-ad="TEST-A"] .baglanti-nokta.bagli').waitFor({ timeout: 10000 });
    assert.equal((await sidecarCagrilari()).some((c) => c.metod === "baglan" && c.params?.ad === "PROD-A"), false);
    assert.deepEqual(hatalar, []);
  });

  test("a listener that accepts and closes reads as could not connect, on the row, in the messages and in the manager's test", async () => {
    const kapanmadi = /— Could not connect: the server at this host and port accepted the connection and closed it at once/;
    const kap = ana.locator('.baglanti-kap[data-ad="KAPALI"]');
    await kap.locator(".baglanti-satiri").dblclick();
    const hata = kap.locator(".baglanti-hata");
    await hata.waitFor({ timeout: 10000 });
    const satir = await hata.innerText();
    assert.match(satir, /^Could not connect: NJS-500: connection to Oracle Database was closed or broken /);
    assert.match(satir, kapanmadi);
    assert.match(satir, /closed it\)\.\sNJS-521: connection to host 127\.0\.0\.1 port 1521 received end-of-file/);
    assert.doesNotMatch(satir, /was lost/);
    await mesajVar("Connection error (KAPALI): NJS-500");
    const mesaj = await ana.locator(".alt-mesaj", { hasText: "Connection error (KAPALI)" }).first().innerText();
    assert.match(mesaj, kapanmadi);
    assert.doesNotMatch(mesaj, /was lost/);
    await ekranGoruntusu(ana, "baglanti-kabul-edip-kapatti.png");

    // The row's "Edit connection" opens the manager with the error; its test of the connection says the same.
    await hata.getByRole("button", { name: "Edit connection" }).click();
    const { page } = await yoneticiyiAc();
    await page.locator('.by-satir-oge.secili[data-ad="KAPALI"]').waitFor();
    await page.locator(".by-not-satir.hata", { hasText: "NJS-521" }).waitFor();
    await page.getByRole("button", { name: "Test", exact: true }).click();
    await bekle(async () => (await sidecarCagrilari()).some((c) => c.metod === "baglan" && c.params?.ad === "KAPALI::test"), {
      neden: "the manager's test",
    });
    const not = page.locator(".by-not-satir.hata");
    await bekle(async () => kapanmadi.test(await not.innerText()), { neden: "the test's explanation" });
    assert.doesNotMatch(await not.innerText(), /was lost/);
    await ekranGoruntusu(page, "baglanti-yoneticisi-kabul-edip-kapatti.png");
    await pencereyiKapat();
    await bekle(async () => !(await yoneticiVar()), { sure: 10000, neden: "the manager to close" });
    await page.close();
    assert.deepEqual(hatalar, []);
  });
});

describe("the connection manager", () => {
  test("creates a connection, tests and saves it, renames it, and connects: the manager goes and the selector shows it open", async () => {
    await secicidenSec("Manage connections…");
    const { page, cagrilar } = await yoneticiyiAc();
    // Opened without a choice: a new definition as the provisional row.
    await page.locator(".by-satir-oge.taslak").waitFor();
    await ekranGoruntusu(page, "baglanti-yoneticisi-liste.png");

    await page.locator("#by-ad").fill("yeni-hr");
    await page.locator("#by-host").fill("127.0.0.1");
    await page.locator("#by-port").fill("");
    await page.locator("#by-servis").fill("ORCLPDB");
    await page.locator("#by-sifre").fill("s3cret");
    assert.match(await page.locator(".by-ozet").innerText(), /^not saved · ZEDEZU · 127\.0\.0\.1:1521\/ORCLPDB$/);

    await page.getByRole("button", { name: "Test", exact: true }).click();
    await page.locator(".by-not-satir.basari", { hasText: "Connection successful — SAHTE" }).waitFor({ timeout: 10000 });
    // The account used is on screen before the call goes.
    assert.equal(await page.locator("#by-kullanici").inputValue(), "ZEDEZU");
    const testCagrisi = cagrilar.find((c) => c.cmd === "baglanti_test_et");
    assert.equal(testCagrisi.args.tanim.kullanici, "ZEDEZU");
    assert.equal(testCagrisi.args.tanim.port, 1521);

    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.locator('.by-satir-oge.secili[data-ad="yeni-hr"]').waitFor({ timeout: 10000 });
    const kayit1 = cagrilar.filter((c) => c.cmd === "baglanti_kaydet");
    assert.equal(kayit1.length, 1);
    assert.equal(kayit1[0].args.eskiAd, null);
    assert.equal(kayit1[0].args.sifre, "s3cret");
    assert.equal(await page.locator("#by-sifre").inputValue(), "");
    await ekranGoruntusu(page, "baglanti-yoneticisi-form.png");

    await page.locator("#by-ad").fill("yeni-hr2");
    assert.match(await page.locator(".by-ozet").innerText(), /unsaved changes/);
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.locator('.by-satir-oge.secili[data-ad="yeni-hr2"]').waitFor({ timeout: 10000 });
    const kayit2 = cagrilar.filter((c) => c.cmd === "baglanti_kaydet");
    assert.equal(kayit2.length, 2);
    assert.equal(kayit2[1].args.eskiAd, "yeni-hr");
    assert.equal(kayit2[1].args.sifre, null);
    assert.equal(await page.locator('.by-satir-oge[data-ad="yeni-hr"]').count(), 0);

    await page.getByRole("button", { name: "Connect", exact: true }).click();
    await bekle(async () => !(await yoneticiVar()), { sure: 10000, neden: "the manager to close" });
    await page.close();
    await ana.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 10000 });
    assert.match(await ana.locator(".ustbar .baglanti-secici-dugme").innerText(), /yeni-hr2/);
    // The renamed connection's password went with it.
    const baglan = (await sidecarCagrilari()).find((c) => c.metod === "baglan" && c.params?.ad === "yeni-hr2");
    assert.equal(baglan.params.sifre, "s3cret");
    assert.deepEqual(hatalar, []);
  });

  test("an expired password opens the manager on that connection; the new password connects and is stored", async () => {
    const anaCagrilar = cagriKaydi(ana);
    await secicidenSec("SURESI");
    await mesajVar("ORA-28001");
    const { page } = await yoneticiyiAc();
    await page.locator('.by-satir-oge.secili[data-ad="SURESI"]').waitFor();
    await page.locator(".by-not-satir.hata", { hasText: "ORA-28001" }).waitFor();
    const blok = page.locator(".by-yeni-sifre");
    await blok.locator("#by-yeni-sifre").fill("yeni-sifre-1");
    await blok.locator("#by-yeni-sifre-tekrar").fill("yanlis");
    await blok.getByRole("button", { name: "Connect with the new password" }).click();
    await blok.getByText("The new passwords do not match").waitFor();
    await blok.locator("#by-yeni-sifre-tekrar").fill("yeni-sifre-1");
    await blok.getByRole("button", { name: "Connect with the new password" }).click();

    await bekle(async () => !(await yoneticiVar()), { sure: 10000, neden: "the manager to close" });
    await page.close();
    const ac = anaCagrilar.find((c) => c.cmd === "baglanti_ac" && c.args.yeniSifre === "yeni-sifre-1");
    assert.equal(ac.args.ad, "SURESI");
    const kayit = await bekle(() => anaCagrilar.find((c) => c.cmd === "baglanti_kaydet" && c.args.tanim?.ad === "SURESI"), {
      neden: "the new password to be stored",
    });
    assert.equal(kayit.args.sifre, "yeni-sifre-1");
    const baglanlar = (await sidecarCagrilari()).filter((c) => c.metod === "baglan" && c.params?.ad === "SURESI");
    assert.equal(baglanlar.length, 2);
    assert.equal(baglanlar[1].params.yeniSifre, "yeni-sifre-1");
    // Stored: a later test of the definition uses it.
    const r = await sayfadanCagir(ana, "baglanti_test_et", { tanim: BAGLANTILAR[1], sifre: null });
    assert.equal(r.ok, true, r.p);
    const son = (await sidecarCagrilari()).filter((c) => c.metod === "baglan").at(-1);
    assert.equal(son.params.sifre, "yeni-sifre-1");
    assert.deepEqual(hatalar, []);
  });

  test("deleting an open connection in the manager closes it in the main window", async () => {
    await ana.locator('.baglanti-kap[data-ad="TEST-A"] .baglanti-nokta.bagli').waitFor({ timeout: 10000 });
    await ana.locator('.baglanti-kap[data-ad="TEST-A"] .baglanti-satiri').click({ button: "right" });
    await ana.getByRole("menuitem", { name: "Edit…" }).click();
    const { page } = await yoneticiyiAc();
    await page.locator('.by-satir-oge.secili[data-ad="TEST-A"]').waitFor();
    assert.match(await page.locator(".by-ozet").innerText(), /^connected · /);
    await (await okunurDugme(page.getByRole("button", { name: "Delete", exact: true }))).click();
    await (await okunurDugme(page.locator(".by-sil-onay").getByRole("button", { name: "Delete" }))).click();
    await page.locator('.by-satir-oge[data-ad="TEST-A"]').waitFor({ state: "detached", timeout: 10000 });

    await mesajVar('"TEST-A" was renamed or deleted while connected');
    await bekle(async () => (await sidecarCagrilari()).some((c) => c.metod === "kapatAile" && c.params?.ad === "TEST-A"), {
      neden: "TEST-A's sessions to close",
    });
    await ana.locator('.baglanti-kap[data-ad="TEST-A"]').waitFor({ state: "detached", timeout: 5000 });
    await pencereyiKapat();
    await bekle(async () => !(await yoneticiVar()), { neden: "the manager to close" });
    await page.close();
    assert.deepEqual(hatalar, []);
  });

  test("after Test, Save, Test and Connect stay on screen at the window's default and minimum size", async () => {
    await ana.locator(".hosgeldin-eylem", { hasText: "Manage connections" }).click();
    const { page } = await yoneticiyiAc();
    // Each button wholly inside the window and the topmost element at its centre.
    const gorunur = async (ad) => {
      const d = page.locator(".by-eylemler").getByRole("button", { name: ad, exact: true });
      const k = await d.boundingBox();
      const { width, height } = page.viewportSize();
      assert.ok(k && k.y >= 0 && k.y + k.height <= height && k.x + k.width <= width, `${ad} outside the window: ${JSON.stringify(k)}`);
      assert.ok(
        await d.evaluate((el, [x, y]) => el.contains(document.elementFromPoint(x, y)), [k.x + k.width / 2, k.y + k.height / 2]),
        `${ad} is covered`,
      );
    };
    await page.setViewportSize({ width: 980, height: 700 });
    await page.locator('.by-satir-oge[data-ad="RAPOR"]').click();
    await page.locator(".by-eylemler").getByRole("button", { name: "Test", exact: true }).click();
    const not = page.locator(".by-form > .by-not-satir");
    await not.waitFor({ timeout: 10000 });
    await not.evaluate(() => new Promise((c) => requestAnimationFrame(() => c())));
    for (const b of ["Save", "Test", "Connect"]) await gorunur(b);
    const nk = await not.boundingBox();
    assert.ok(nk.y >= 0 && nk.y + nk.height <= 700, `the test's outcome outside the window: ${JSON.stringify(nk)}`);
    await ekranGoruntusu(page, "baglanti-yoneticisi-test-varsayilan.png");
    await page.setViewportSize({ width: 760, height: 520 });
    for (const b of ["Save", "Test", "Connect"]) await gorunur(b);
    await ekranGoruntusu(page, "baglanti-yoneticisi-test-en-kucuk.png");
    await pencereyiKapat();
    await bekle(async () => !(await yoneticiVar()), { neden: "the manager to close" });
    await page.close();
    assert.deepEqual(hatalar, []);
  });

  test("closing the manager with unsaved changes asks first: Cancel keeps it, Escape asks again, Discard closes", async () => {
    await ana.locator(".hosgeldin-eylem", { hasText: "Manage connections" }).click();
    const { page } = await yoneticiyiAc();
    await page.locator('.by-satir-oge[data-ad="RAPOR"]').click();
    await page.locator("#by-host").fill("baska-sunucu");

    assert.equal((await pencereyiKapat()).ok, true);
    const soru = page.getByRole("dialog", { name: "Discard unsaved changes?" });
    await soru.waitFor({ timeout: 5000 });
    await soru.getByRole("button", { name: "Cancel" }).click();
    await soru.waitFor({ state: "detached" });
    assert.equal(await yoneticiVar(), true);
    assert.equal(await page.locator("#by-host").inputValue(), "baska-sunucu");

    await page.locator(".by-liste").focus();
    await page.keyboard.press("Escape");
    await soru.waitFor({ timeout: 5000 });
    await (await okunurDugme(soru.getByRole("button", { name: "Discard" }))).click();
    await bekle(async () => !(await yoneticiVar()), { neden: "the manager to close" });
    await page.close();
    const liste = JSON.parse(await readFile(path.join(host.veriDizini, "baglantilar.json"), "utf8"));
    assert.equal(liste.find((t) => t.ad === "RAPOR").host, "127.0.0.1");
    assert.deepEqual(hatalar, []);
  });

  test("imports a file with encrypted passwords, and exports the list without passwords", async () => {
    const girdi = (name, info) => ({ name, type: "jdbc", info: { SavePassword: "true", ExportPasswordMode: "key", ...info } });
    const dosya = path.join(host.veriDizini, "..", "disari.json");
    await writeFile(
      dosya,
      JSON.stringify({
        connections: [
          girdi("ithal-1", { hostname: "db01", port: "1522", serviceName: "SATIS", user: "satis", password: await sifrele("gizli-ifade", "p1") }),
          girdi("ithal-sys", { hostname: "db02", sid: "ORCL", user: "SYS", password: await sifrele("gizli-ifade", "p2") }),
          girdi("HR", { hostname: "x", sid: "X", user: "x" }),
          { name: "yarim", info: { hostname: "db03" } },
        ],
      }),
    );

    await secicidenSec("Manage connections…");
    const { page, cagrilar } = await yoneticiyiAc();
    await fetch(host.taban + "_kabuk/diyalog", { method: "POST", body: JSON.stringify({ sec: dosya }) });
    await page.getByRole("button", { name: "Import", exact: true }).click();
    const parola = page.locator(".by-parola");
    await parola.getByPlaceholder("Export passphrase").fill("gizli-ifade");
    await parola.getByRole("button", { name: "Import with passwords" }).click();
    await page.locator(".by-liste-not", { hasText: "2 imported, 2 skipped, 2 with password" }).waitFor({ timeout: 15000 });
    await page.locator('.by-satir-oge[data-ad="ithal-sys"]').waitFor();
    await ekranGoruntusu(page, "baglanti-yoneticisi-ice-aktarma.png");
    const kayitlar = cagrilar.filter((c) => c.cmd === "baglanti_kaydet").map((c) => c.args);
    assert.deepEqual(
      kayitlar.map((a) => [a.tanim.ad, a.tanim.rol, a.tanim.tip, a.tanim.port, a.sifre]),
      [
        ["ithal-1", "normal", "dev", 1522, "p1"],
        ["ithal-sys", "sysdba", "dev", 1521, "p2"],
      ],
    );
    // The main window took the new list.
    await ana.locator('.baglanti-kap[data-ad="ithal-sys"]').waitFor({ timeout: 10000 });

    const cikti = path.join(host.veriDizini, "..", "cikti.json");
    await fetch(host.taban + "_kabuk/diyalog", { method: "POST", body: JSON.stringify({ sec: cikti }) });
    await page.getByRole("button", { name: "Export all" }).click();
    await page.locator(".by-liste-not", { hasText: `connection(s) exported to ${cikti}` }).waitFor({ timeout: 10000 });
    const yazilan = JSON.parse(await readFile(cikti, "utf8"));
    assert.ok(yazilan.connections.some((c) => c.name === "ithal-sys" && c.info.sid === "ORCL" && c.info.role === "SYSDBA"));
    assert.doesNotMatch(JSON.stringify(yazilan), /"password"|"p1"|"p2"/);
    const { diyaloglar } = await host.durum();
    assert.deepEqual(diyaloglar.at(-1), { tur: "kaydet", onerilen_ad: "tallowbracken-connections.json" });
    await pencereyiKapat();
    await bekle(async () => !(await yoneticiVar()), { neden: "the manager to close" });
    await page.close();
    assert.deepEqual(hatalar, []);
  });
});
