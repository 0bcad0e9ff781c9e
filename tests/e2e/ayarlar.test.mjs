// The settings window, in Chromium against the real core through the browser host: opened from the top bar, a
// font size typed there reaching the main window's editor, the shortcuts category asked for by the menu, an
// invalid import that changes nothing, and Escape closing the window.
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, tarayiciAc } from "./ortam.mjs";

let host;
let tarayici;
let ana;
let ayar = null;
const hatalar = [];

async function ekranGoruntusu(page, ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}

async function menuSec(id) {
  const r = await fetch(`${host.taban}_kabuk/menu-sec?id=${encodeURIComponent(id)}`, { method: "POST" });
  assert.equal(r.status, 204, `${id}: ${await r.text()}`);
}

const gorunur = async (etiket) => (await host.pencere(etiket))?.gorunur === true;

// The settings window's page once the core has made the window.
async function ayarSayfasi() {
  const adres = await bekle(() => host.pencereler.get("ayarlar"), { sure: 10000, neden: "the settings window" });
  const page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(`settings: ${e}`));
  await page.setViewportSize({ width: 960, height: 680 });
  await page.goto(adres);
  await page.locator('[data-gorunum="ayarlar"] .ayar-kategoriler').waitFor({ timeout: 15000 });
  return page;
}

const editorFontu = () =>
  ana.evaluate(() => getComputedStyle(document.querySelector(".worksheet .monaco-editor .view-lines")).fontSize);

before(async () => {
  host = await hostBaslat();
  tarayici = await tarayiciAc();
  ana = await tarayici.baglam.newPage();
  ana.on("pageerror", (e) => hatalar.push(`main: ${e}`));
  await ana.goto(host.pencereler.get("main"));
  await ana.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  // The top bar's button, not the menu: a menu event that comes before the page listens for it is not seen.
  await ana.locator("main[data-hazir] .ustbar .yeni-worksheet").click({ timeout: 15000 });
  // The editor loads its worker first: slow on a busy machine.
  await ana.locator(".worksheet .monaco-editor .view-lines").waitFor({ timeout: 60000 });
});

after(async () => {
  await ayar?.close();
  await tarayici?.kapat();
  await host?.kapat();
});

describe("the settings window", () => {
  test("opens from the top bar and a font size typed there reaches the main window's editor", async () => {
    await ana.locator(".ustbar button[title^='Settings']").click();
    ayar = await ayarSayfasi();
    await bekle(() => gorunur("ayarlar"), { neden: "the settings window shown" });
    assert.equal(await ayar.locator(".ayar-kategori-dugme.aktif").getAttribute("data-kategori"), "gorunum");
    assert.equal(await editorFontu(), "12.5px");

    const alan = ayar.locator('input[data-anahtar="editorFontBoyu"]');
    await alan.fill("25");
    await alan.press("Enter");
    await ayar.locator(".ayar-sayi-uyari", { hasText: "Allowed range 10–18; set to 18" }).waitFor({ timeout: 5000 });
    await bekle(async () => (await editorFontu()) === "18px", { neden: "the main window's editor at 18 px" });
    await ayar.locator('.ayar-kategori-dugme[data-kategori="gorunum"] .ayar-sayac', { hasText: "1" }).waitFor();
    await ekranGoruntusu(ayar, "ayarlar-gorunum.png");

    await alan.fill("16");
    await alan.press("Tab");
    await bekle(async () => (await editorFontu()) === "16px", { neden: "the main window's editor at 16 px" });
  });

  test("the menu's Keyboard Shortcuts item opens the shortcuts category in the open window", async () => {
    await menuSec("kisayollar");
    await ayar.locator('.ayar-kategori[data-kategori="kisayollar"]').waitFor({ timeout: 10000 });
    assert.equal(await ayar.locator(".ayar-kategori-dugme.aktif").getAttribute("data-kategori"), "kisayollar");
    // The run key of the profile in force, in display form.
    assert.equal(await ayar.locator('button[data-eylem="statement"]').innerText(), "F8");
    await ayar.locator('button[data-eylem="kaydet"]').click();
    await ayar.keyboard.press("Control+t");
    const hata = ayar.locator(".ayar-kisayol-hata", { hasText: 'Ctrl+T is already used for "New worksheet"' });
    await hata.waitFor();
    await hata.scrollIntoViewIfNeeded();
    await ekranGoruntusu(ayar, "ayarlar-kisayollar.png");
  });

  test("a search for timeout shows the one row under its category and group", async () => {
    await ayar.keyboard.press("Control+f");
    await ayar.keyboard.type("timeout");
    await ayar.locator('.ayar-satir[data-satir="sorguZamanAsimiSn"]').waitFor();
    assert.equal(await ayar.locator(".ayar-satir").count(), 1);
    assert.equal(await ayar.locator(".ayar-grup-baslik").innerText(), "Behavior › Transactions and sessions");
    await ekranGoruntusu(ayar, "ayarlar-arama.png");
    await ayar.keyboard.press("Escape");
    await ayar.locator('.ayar-kategori[data-kategori="kisayollar"]').waitFor();
  });

  test("the two caps are found by search: background jobs at once, and the monitoring size with the space in use", async () => {
    const isler = ayar.locator('.ayar-satir[data-satir="arkaPlanIsSiniri"]');
    const boyut = ayar.locator('.ayar-satir[data-satir="izlemeBoyutMb"]');
    await ayar.keyboard.press("Control+f");
    await ayar.keyboard.type("background jobs at once");
    await isler.waitFor();
    assert.equal(await isler.locator('input[data-anahtar="arkaPlanIsSiniri"]').inputValue(), "4");
    await ayar.keyboard.press("Escape");
    await ayar.keyboard.press("Control+f");
    await ayar.keyboard.type("size per connection");
    await boyut.waitFor();
    assert.equal(await boyut.locator('input[data-anahtar="izlemeBoyutMb"]').inputValue(), "16");
    await bekle(async () => (await boyut.locator(".ayar-ipucu").innerText()).includes("in use now: 0.0 MB in the telemetry file"), {
      neden: "the space in use",
    });
    await ekranGoruntusu(ayar, "ayarlar-sinirlar.png");
    await ayar.keyboard.press("Escape");
  });

  test("an import with a text for a number changes nothing and says so", async () => {
    const once = await ayar.evaluate(() => localStorage.getItem("ayarlar"));
    await ayar.locator(".ayar-alt").getByRole("button", { name: "Import" }).click();
    await ayar.locator(".ayar-ice textarea").fill('{"editorFontBoyu":"14"}');
    await ayar.getByRole("button", { name: "Apply" }).click();
    await ayar.locator(".ayar-ice-sonuc.hata", { hasText: "This is not a valid settings JSON — nothing was changed" }).waitFor();
    assert.equal(await ayar.evaluate(() => localStorage.getItem("ayarlar")), once);
    assert.equal(await editorFontu(), "16px");
    await ekranGoruntusu(ayar, "ayarlar-ice-aktarma.png");
    await ayar.locator(".ayar-ice").getByRole("button", { name: "Cancel" }).click();
  });

  test("Escape with nothing open closes the window", async () => {
    await ayar.locator(".ayar-baslik").click();
    await ayar.keyboard.press("Escape");
    await bekle(async () => (await host.pencere("ayarlar")) === undefined, { neden: "the settings window to go" });
    assert.deepEqual(hatalar, []);
  });
});
