// The schema export wizard in Chromium against the real core: reached from the main window's menu and from the
// Recent panel, with a generated index standing in for the connection's synchronised one.
import assert from "node:assert/strict";
import { copyFile, mkdir, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const DDL = '  CREATE TABLE "HR"."SAMPLE_TAB" ("ID" NUMBER)';

let host;
let tarayici;
let ana;
let cikti;
const hatalar = [];

async function menuSec(id) {
  const r = await fetch(`${host.taban}_kabuk/menu-sec?id=${encodeURIComponent(id)}`, { method: "POST" });
  assert.equal(r.status, 204, `${id}: ${await r.text()}`);
}
const resim = (page, ad) => page.screenshot({ path: path.join(ARTEFAKT, ad) });
const hazirBekle = (page) => page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 30000 });

async function baglan() {
  await ana.locator(".ustbar .baglanti-secici-dugme").click();
  await ana.locator('.baglanti-secici-liste [data-ad="HR"]').click();
  await ana.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 15000 });
}

before(async () => {
  const senaryo = {
    kurallar: [{ metod: "sorgula", eslesme: { sql: "get_ddl\\(" }, sonuc: { satirlar: [{ DDL }] } }],
  };
  host = await hostBaslat({ senaryo, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  ana = await tarayici.baglam.newPage();
  ana.on("pageerror", (e) => !/not available in this build/.test(String(e)) && hatalar.push(`main: ${e}`));
  await ana.goto(host.pencereler.get("main"));
  await hazirBekle(ana);
  await ana.evaluate(() => localStorage.setItem("ayarlar", JSON.stringify({ otomatikSenkron: false })));
  await sayfadanCagir(ana, "indeks_olustur", { seed: 11, obje: 400, kaynakliPaket: 1 });
  await copyFile(path.join(host.veriDizini, "indeks.db"), path.join(host.veriDizini, "indeks-HR.db"));
  await sayfadanCagir(ana, "baglanti_kaydet", { tanim: HR, sifre: "gizli", eskiAd: null });
  // A recently opened table for the Recent panel's Export item.
  await ana.evaluate(() =>
    localStorage.setItem("son-acilanlar", JSON.stringify([{ owner: "HR", tip: "TABLE", ad: "EMPLOYEES" }])),
  );
  // The menu's selections reach the page once it listens to them.
  const dinliyor = ana.waitForResponse(
    (r) => r.url().includes("/_kabuk/cagri") && /"plugin:event\|listen".*"menu-secim"/.test(r.request().postData() ?? ""),
    { timeout: 30000 },
  );
  await ana.reload();
  await hazirBekle(ana);
  await dinliyor;
  await mkdir(ARTEFAKT, { recursive: true });
  cikti = await mkdtemp(path.join(tmpdir(), "talbr-e2e-export-"));
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
  if (cikti) await rm(cikti, { recursive: true, force: true });
});

describe("the export wizard", () => {
  test("without a connection the menu asks to connect; Recent's Export… waits and shows the wizard over main once connected", async () => {
    await menuSec("disa-aktar");
    await ana.locator(".altpanel-bolum", { hasText: "Messages" }).click();
    await ana.locator(".alt-mesaj-liste", { hasText: "Connect to a database first — the export wizard works on a connection" }).waitFor({ timeout: 10000 });
    await menuSec("panel-son");
    const satir = ana.locator('.son-paneli[data-tur="son"] .son-satir', { hasText: "EMPLOYEES" });
    await satir.waitFor({ timeout: 10000 });
    await satir.click({ button: "right" });
    await ana.locator(".solpanel-menu [role=menuitem]", { hasText: "Export…" }).click();
    assert.equal(await ana.locator('[data-testid="exp-sihirbaz"]').count(), 0, "no wizard before a connection");
    // The connection manager that the menu opened is left alone; the top bar connects.
    await baglan();
    const sihirbaz = ana.locator('.exp-diyalog-kutu [data-testid="exp-sihirbaz"][data-hazir="1"]');
    await sihirbaz.waitFor({ timeout: 15000 });
    // The prefill's scope: the schema and the one object, no types.
    assert.equal(await sihirbaz.locator('.exp-cip[data-sema="HR"]').count(), 1);
    await sihirbaz.locator(".exp-cip", { hasText: "HR.EMPLOYEES" }).waitFor({ timeout: 5000 });
    assert.equal(await sihirbaz.locator('.exp-tipler input[type="checkbox"]:checked').count(), 0);
    await resim(ana, "export-diyalog.png");
    await ana.keyboard.press("Escape");
    await sihirbaz.waitFor({ state: "detached", timeout: 5000 });
    assert.deepEqual(hatalar, []);
  });
});
