// The schema export wizard in Chromium against the real core: reached from the main window's menu and from the
// Recent panel, with a generated index standing in for the connection's synchronised one.
import assert from "node:assert/strict";
import { copyFile, mkdir, mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, okunurDugme, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const DDL = '  CREATE TABLE "HR"."SAMPLE_TAB" ("ID" NUMBER)';

let host;
let tarayici;
let ana;
let cikti;
let exp;
const hatalar = [];

// The export window's page once the core has made the window.
async function exportSayfasi() {
  const adres = await bekle(() => host.pencereler.get("export"), { sure: 15000, neden: "the export window's address" });
  const page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(`export: ${e}`));
  await page.setViewportSize({ width: 1060, height: 760 });
  await page.goto(adres);
  return page;
}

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
    kurallar: [
      // The first DDL fetch of an export session waits for the test's ping, so the run can be watched mid-way.
      {
        metod: "sorgula",
        eslesme: { sql: "get_ddl\\(", ad: "::export" },
        kez: 1,
        bekle: { metod: "ping", eslesme: { e2e: "^devam$" } },
        sonuc: { satirlar: [{ DDL }] },
      },
      { metod: "sorgula", eslesme: { sql: "get_ddl\\(" }, sonuc: { satirlar: [{ DDL }] } },
    ],
  };
  // An automatic profile from an earlier session: its scope gives way to a prefill, its other settings stay.
  const oto = { ad: "__son@HR", baglanti: "HR", sonKullanim: "2026-12-01 10:00", ayarlar: { kapsam: { semalar: ["SALES"], tipler: ["VIEW"] }, cikti: { paralel: 2 } } };
  host = await hostBaslat({ senaryo, veri: { "baglantilar.json": [HR], "export-profilleri.json": [oto] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  ana = await tarayici.baglam.newPage();
  ana.on("pageerror", (e) => hatalar.push(`main: ${e}`));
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
    // The selected object counts whatever the index holds.
    await sihirbaz.getByRole("button", { name: "Start export (1 objects)" }).waitFor({ timeout: 15000 });
    await resim(ana, "export-diyalog.png");
    await sihirbaz.locator('.exp-adimlar [data-adim="cikti"]').click();
    assert.equal(await sihirbaz.getByLabel("Parallel sessions").inputValue(), "2");
    await ana.keyboard.press("Escape");
    await sihirbaz.waitFor({ state: "detached", timeout: 5000 });
    assert.deepEqual(hatalar, []);
  });

  test("with a connection the menu opens the export window; it counts, previews DDL and keeps a profile", async () => {
    await menuSec("disa-aktar");
    const p = await bekle(async () => await host.pencere("export"), { sure: 15000, neden: "the export window" });
    assert.equal(p.baslik, "Tallowbracken — Export");
    assert.deepEqual([p.genislik, p.yukseklik], [1060, 760]);
    assert.deepEqual(p.en_kucuk, [900, 620]);
    exp = await exportSayfasi();
    const sihirbaz = exp.locator('[data-testid="exp-sihirbaz"][data-hazir="1"]');
    await sihirbaz.waitFor({ timeout: 15000 });
    // The last settings of the connection come back (the prefilled object of the dialog); the count fills the
    // table and the start button.
    const eslesen = exp.locator('[data-testid="exp-eslesenler"] tbody tr');
    await eslesen.first().waitFor({ timeout: 15000 });
    await exp.getByRole("button", { name: "Start export (1 objects)" }).waitFor({ timeout: 10000 });
    // A scope of the index: the largest schema instead, its tables only, without data.
    await exp.getByRole("button", { name: "Delete HR.EMPLOYEES" }).click();
    await exp.getByRole("button", { name: "Delete HR", exact: true }).click();
    const ekle = exp.getByLabel("+ Add schema…");
    const ilkSema = (await ekle.locator("option").nth(1).getAttribute("value")) ?? "";
    await ekle.selectOption(ilkSema);
    await exp.locator(`.exp-cip[data-sema="${ilkSema}"]`).waitFor({ timeout: 5000 });
    await exp.getByRole("button", { name: "None", exact: true }).click();
    await exp.locator('.exp-tipler [data-tip="TABLE"] input').check();
    await exp.locator('[data-testid="exp-eslesenler"] tbody tr', { hasText: ilkSema }).first().waitFor({ timeout: 15000 });
    await bekle(async () => (await eslesen.allInnerTexts()).every((t) => t.startsWith(ilkSema) && /\tTABLE\t/.test(t)), {
      neden: "the count of the new scope",
    });
    const toplam = Number((await exp.locator(".exp-tahmin").innerText()).replace(/\D/g, ""));
    assert.ok(toplam > 0, "tables in scope");
    await resim(exp, "export-kapsam.png");

    await exp.locator('.exp-adimlar [data-adim="veri"]').click();
    await exp.getByLabel("Export table data").uncheck();
    await exp.locator('.exp-adimlar [data-adim="ddl"]').click();
    await exp.getByRole("button", { name: "Show preview" }).click();
    const onizleme = exp.locator('[data-testid="exp-ddl-onizleme"]');
    await onizleme.getByText('CREATE TABLE "HR"."SAMPLE_TAB"').first().waitFor({ timeout: 15000 });
    assert.match(await onizleme.locator("h3").innerText(), /^DDL preview · .+\..+ \(TABLE\)$/);
    await onizleme.scrollIntoViewIfNeeded();
    await resim(exp, "export-ddl.png");

    // A named profile keeps the settings; loading it brings them back after a change.
    await exp.locator('.exp-adimlar [data-adim="cikti"]').click();
    await exp.getByLabel("Output folder").fill(cikti);
    await exp.getByLabel("Run folder name").fill("e2e-kosu");
    await exp.locator('.exp-adimlar [data-adim="profil"]').click();
    await exp.getByLabel("Name").fill("  Nightly  ");
    await exp.getByLabel("Name").press("Enter");
    await exp.locator('[data-profil="Nightly"]').waitFor({ timeout: 5000 });
    await exp.locator('.exp-adimlar [data-adim="cikti"]').click();
    await exp.getByLabel("Run folder name").fill("other");
    await exp.locator('.exp-adimlar [data-adim="profil"]').click();
    await exp.locator('[data-profil="Nightly"]').getByRole("button", { name: "Load" }).click();
    await exp.locator('.exp-adimlar [data-adim="cikti"]').click();
    assert.equal(await exp.getByLabel("Run folder name").inputValue(), "e2e-kosu");
    assert.equal(await exp.getByLabel("Profile", { exact: true }).inputValue(), "Nightly");
    assert.deepEqual(hatalar, []);
  });

  test("a run starts into the folder, shows its progress, survives a reopened window and is listed under Runs", async () => {
    assert.ok(exp, "the export window is open");
    await exp.getByTestId("exp-ana-dugme").click();
    const ilerleme = exp.getByTestId("exp-ilerleme");
    await ilerleme.waitFor({ timeout: 15000 });
    await ilerleme.getByText(`Exporting HR → ${path.join(cikti, "e2e-kosu")}`).waitFor({ timeout: 10000 });
    await ilerleme.locator('tr[data-durum="kosuyor"]').first().waitFor({ timeout: 15000 });
    await resim(exp, "export-ilerleme.png");
    // The window goes and comes back: the run is still going and the progress view is the first thing it shows.
    await exp.close();
    exp = await exportSayfasi();
    await exp.getByTestId("exp-ilerleme").waitFor({ timeout: 15000 });
    assert.equal(await exp.getByTestId("exp-ilerleme").getAttribute("data-bitti"), "0");
    assert.equal(await exp.locator(".exp-adimlar").count(), 0);
    assert.equal((await sayfadanCagir(ana, "oracle_rpc", { metod: "ping", params: { e2e: "devam" } })).ok, true);
    await exp.locator('[data-testid="exp-ilerleme"][data-bitti="1"]').waitFor({ timeout: 60000 });
    await exp.getByText(`Export finished: ${path.join(cikti, "e2e-kosu")}`).waitFor({ timeout: 5000 });
    assert.equal(await exp.locator(".exp-yuzde").innerText(), "100%");
    await exp.getByRole("button", { name: "New export" }).click();
    await exp.locator('.exp-adimlar [data-adim="kosular"]').click();
    const satir = exp.locator('[data-kosu="e2e-kosu"]');
    await satir.waitFor({ timeout: 10000 });
    assert.equal(await satir.getAttribute("data-durum"), "bitti");
    await resim(exp, "export-kosular.png");
    assert.deepEqual(hatalar, []);
  });

  test("with 'Ask' and existing files the conflict dialog sends the choice while the automatic profile keeps 'Ask'", async () => {
    const baslatilar = [];
    exp.on("request", (r) => {
      const g = r.method() === "POST" && r.url().includes("/_kabuk/cagri") ? JSON.parse(r.postData()) : null;
      if (g?.cmd === "export_baslat") baslatilar.push(g.args);
    });
    await exp.getByTestId("exp-ana-dugme").click();
    const diyalog = exp.getByRole("dialog", { name: "Files already exist" });
    await diyalog.waitFor({ timeout: 15000 });
    assert.match(await diyalog.innerText(), /output file\(s\) already exist in .*e2e-kosu:/);
    assert.equal(baslatilar.length, 0);
    // The walk picks numbered copies; the danger choice beside it must still be readable.
    await okunurDugme(diyalog.getByRole("button", { name: "Overwrite" }));
    await resim(exp, "export-cakisma.png");
    await diyalog.getByRole("button", { name: "Write numbered copies" }).click();
    await exp.locator('[data-testid="exp-ilerleme"][data-bitti="1"]').waitFor({ timeout: 60000 });
    assert.equal(baslatilar.length, 1);
    assert.equal(baslatilar[0].ayarlar.cikti.mevcutDosya, "numarala");
    const profiller = JSON.parse(await readFile(path.join(host.veriDizini, "export-profilleri.json"), "utf8"));
    const oto = profiller.find((p) => p.ad === "__son@HR");
    assert.equal(oto?.ayarlar.cikti.mevcutDosya, "sor");
    assert.deepEqual(hatalar, []);
  });

  test("the tree's Export… restarts the open wizard with its object, and the Scope step reads in Turkish", async () => {
    await exp.getByRole("button", { name: "New export" }).click();
    await exp.locator('.exp-adimlar [data-adim="profil"]').click();
    await exp.getByTestId("exp-adim-profil").waitFor({ timeout: 5000 });
    const agac = ana.locator(".nesne-agaci");
    await agac.locator(".agac-owner").first().waitFor({ timeout: 15000 });
    if ((await agac.locator(".agac-tip").count()) === 0) await agac.locator(".agac-owner").first().click();
    await agac.locator(".agac-tip").first().click();
    const obje = agac.locator(".agac-obje .agac-ad").first();
    await obje.waitFor({ timeout: 10000 });
    const ad = (await obje.innerText()).trim();
    await obje.click({ button: "right" });
    await ana.locator(".agac-menu [role=menuitem]", { hasText: "Export…" }).click();
    // The open window gets the new request and starts again at the Scope step with the object picked.
    await exp.getByTestId("exp-adim-kapsam").waitFor({ timeout: 10000 });
    await exp.locator(".exp-cip", { hasText: `.${ad}` }).waitFor({ timeout: 10000 });
    assert.equal((await host.durum()).pencereler.filter((p) => p.etiket === "export").length, 1);
    await exp.evaluate(() => {
      const a = JSON.parse(localStorage.getItem("ayarlar") ?? "{}");
      localStorage.setItem("ayarlar", JSON.stringify({ ...a, dil: "tr" }));
    });
    await exp.reload();
    await exp.locator('[data-testid="exp-sihirbaz"][data-hazir="1"]').waitFor({ timeout: 15000 });
    await exp.getByText("Şema dışa aktarma").first().waitFor({ timeout: 10000 });
    await exp.locator('[data-testid="exp-eslesenler"] tbody tr').first().waitFor({ timeout: 15000 });
    await resim(exp, "export-kapsam-tr.png");
    assert.deepEqual(hatalar, []);
  });
});
