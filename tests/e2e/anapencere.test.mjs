// The main window's frame in Chromium against the real core, the fake sidecar and a private keyring: the top
// bar, the welcome tab's connections from the data folder's list, the status bar, and connecting and closing
// through the top bar's selector.
import assert from "node:assert/strict";
import { mkdir, stat } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, ornekTanim, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const tanim = ornekTanim;

// Eight saved connections; the last one is the one used last.
const BAGLANTILAR = [
  tanim("gelistirme", "dev"),
  tanim("test-a", "test"),
  tanim("canli", "prod"),
  tanim("rapor", "dev"),
  tanim("test-b", "test"),
  tanim("yedek", "dev"),
  tanim("deneme", "dev"),
  tanim("arsiv", "dev"),
];

let host;
let tarayici;
let page;
const hatalar = [];

const cagir = (cmd, args) => sayfadanCagir(page, cmd, args);

const sidecarCagrilari = () => host.sidecarCagrilari();

async function secicidenSec(ad) {
  await page.locator(".ustbar .baglanti-secici-dugme").click();
  await page.locator(`.baglanti-secici-liste [data-ad="${ad}"]`).click();
}

before(async () => {
  host = await hostBaslat({ senaryo: {}, veri: { "baglantilar.json": BAGLANTILAR }, anahtarlik: true });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  // The last used connection, then a fresh page that reads it.
  await page.evaluate(() => localStorage.setItem("son-baglanti", "arsiv"));
  await page.reload();
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
});

describe("the main window's frame", () => {
  test("shows the top bar, the welcome tab's six ranked connections and the status bar with the version", async () => {
    const ustbar = page.locator(".ustbar");
    assert.equal(await ustbar.locator(".logo").innerText(), "Tallowbracken");
    assert.equal(await ustbar.locator(".logo-vurgu").innerText(), "bracken");
    assert.equal((await ustbar.locator(".baglanti-secici-dugme").innerText()).trim().replace(/\s*▾$/, ""), "no connection");

    const baglan = page.locator(".hosgeldin .hosgeldin-bolum").nth(1);
    await bekle(async () => (await baglan.locator(".hosgeldin-eylem").count()) === 6, { sure: 10000, neden: "six connections" });
    const adlar = await baglan.locator(".hosgeldin-eylem").allInnerTexts();
    // The last used first, then the rest in list order, six at the most.
    assert.deepEqual(
      adlar.map((m) => m.split("\n")[0].trim().split(/\s+/)[0]),
      ["arsiv", "gelistirme", "test-a", "canli", "rapor", "test-b"],
    );
    assert.equal(await baglan.locator(".baglanti-nokta").count(), 6);

    const durum = page.locator(".durumcubugu");
    assert.match(await durum.innerText(), /v0\.18\.8/);
    assert.match(await durum.innerText(), /no connection/);

    await mkdir(ARTEFAKT, { recursive: true });
    const dosya = path.join(ARTEFAKT, "ana-pencere-cerceve.png");
    await page.screenshot({ path: dosya });
    assert.ok((await stat(dosya)).size > 1000);
    assert.deepEqual(hatalar, []);
  });

  test("connects and closes through the selector against the fake sidecar", async () => {
    // The password goes into the private keyring with the definition.
    const kayit = await cagir("baglanti_kaydet", { tanim: BAGLANTILAR[0], sifre: "gizli", eskiAd: null });
    assert.equal(kayit.ok, true, kayit.p);

    await secicidenSec("gelistirme");
    await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 10000 });
    assert.match(await page.locator(".ustbar .baglanti-secici-dugme").innerText(), /gelistirme/);
    assert.match(await page.locator(".durumcubugu").innerText(), /HR@SAHTE/);
    assert.ok((await sidecarCagrilari()).some((c) => c.metod === "baglan" && c.params?.ad === "gelistirme"));

    await page.getByRole("button", { name: "Close gelistirme" }).click();
    await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ state: "detached", timeout: 10000 });
    assert.match(await page.locator(".ustbar .baglanti-secici-dugme").innerText(), /no connection/);
    await bekle(async () => (await sidecarCagrilari()).some((c) => c.metod === "kapatAile" && c.params?.ad === "gelistirme"), {
      neden: "the sessions of the connection to close",
    });
    assert.deepEqual(hatalar, []);
  });

  test("a production connection asks first, and cancelling does not connect", async () => {
    const kayit = await cagir("baglanti_kaydet", { tanim: BAGLANTILAR[2], sifre: "gizli", eskiAd: null });
    assert.equal(kayit.ok, true, kayit.p);
    const once = (await sidecarCagrilari()).length;

    await secicidenSec("canli");
    const diyalog = page.getByRole("dialog");
    await diyalog.waitFor({ timeout: 5000 });
    assert.match(await diyalog.innerText(), /Connect to canli\?/);
    assert.match(await diyalog.innerText(), /This is a PRODUCTION connection\./);
    await diyalog.getByRole("button", { name: "Cancel" }).click();
    await diyalog.waitFor({ state: "detached", timeout: 5000 });
    // Give a connect that should not happen the time to show up.
    await new Promise((c) => setTimeout(c, 500));
    assert.equal((await sidecarCagrilari()).slice(once).some((c) => c.metod === "baglan"), false);
    assert.equal(await page.locator(".ustbar .baglanti-nokta.bagli").count(), 0);

    // Confirmed, it connects, and the prod strip shows.
    await secicidenSec("canli");
    await diyalog.getByRole("button", { name: "Connect" }).click();
    await page.locator(".ustbar .baglanti-nokta.bagli.tip-prod").waitFor({ timeout: 10000 });
    assert.match(await page.locator(".prod-serit").innerText(), /PRODUCTION ENVIRONMENT/);
    assert.deepEqual(hatalar, []);
  });
});
