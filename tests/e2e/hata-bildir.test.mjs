// The error report from the main window: Help › Report a Bug… opens the report window with its collected parts and
// their masked previews, the unmasked screenshot unticked until the user ticks it and sees it; a failed send says
// so above the buttons and offers the ZIP, which holds only the parts left ticked; a send to the vendor
// service (a local server here) shows the report number; a failing worksheet's error card reports its error.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdir, stat } from "node:fs/promises";
import http from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bagliWorksheet, bekle, hostBaslat, ornekTanim, tarayiciAc } from "./ortam.mjs";

const HR = ornekTanim("HR", "dev");
const SENARYO = {
  kurallar: [
    { metod: "sorgulaAkisli", eslesme: { sql: "(?i)yok_tablo" }, hata: "ORA-00942: table or view does not exist", ofset: 14 },
  ],
};

let sunucu;
let sunucuKodu = 502;
const gelenler = [];
let host;
let tarayici;
let page;
let rapor = null;

async function ekranGoruntusu(ad, p) {
  await mkdir(ARTEFAKT, { recursive: true });
  await p.screenshot({ path: path.join(ARTEFAKT, ad) });
}

const diyalogaCevap = (cevap) => fetch(host.taban + "_kabuk/diyalog", { method: "POST", body: JSON.stringify(cevap) });

// The report window's page once the core has made it, with its parts collected.
async function raporPenceresi() {
  // The main window draws its own screenshot first, which the product gives 10 s at most.
  const adres = await bekle(() => host.pencereler.get("hata-bildir"), { sure: 40000, neden: "the report window" });
  rapor = await tarayici.baglam.newPage();
  await rapor.setViewportSize({ width: 760, height: 720 });
  await rapor.goto(adres);
  await rapor.locator('[data-gorunum="hata-bildir"] .hata-rapor-liste').waitFor({ timeout: 15000 });
  await bekle(async () => (await host.pencere("hata-bildir"))?.gorunur === true, { neden: "the report window shown" });
  return rapor;
}

async function raporuKapat() {
  await rapor.getByRole("button", { name: /^(Close|Cancel)$/ }).first().click();
  await bekle(async () => (await host.pencere("hata-bildir")) === undefined, { neden: "the report window to go" });
  await rapor.close();
  rapor = null;
  host.pencereler.delete("hata-bildir");
}

const parca = (kimlik) => rapor.locator(`.hata-rapor-liste li[data-kimlik="${kimlik}"]`);
const kimlikler = () => rapor.locator(".hata-rapor-liste li").evaluateAll((l) => l.map((e) => e.dataset.kimlik));

before(async () => {
  sunucu = http.createServer((req, res) => {
    let govde = "";
    req.on("data", (b) => (govde += b));
    req.on("end", () => {
      gelenler.push({ yol: req.url, yontem: req.method, basliklar: req.headers, govde });
      res.writeHead(sunucuKodu, { "Content-Type": sunucuKodu === 200 ? "application/json" : "text/html" });
      res.end(sunucuKodu === 200 ? JSON.stringify({ id: 4242 }) : "<html><body>Bad Gateway</body></html>");
    });
  });
  await new Promise((coz) => sunucu.listen(0, "127.0.0.1", coz));
  host = await hostBaslat({
    senaryo: SENARYO,
    veri: {
      "baglantilar.json": [HR],
      "satici.json": { taban_adres: `http://127.0.0.1:${sunucu.address().port}` },
    },
    anahtarlik: true,
  });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  await bagliWorksheet(page, host, HR);
});

after(async () => {
  await rapor?.close();
  await tarayici?.kapat();
  await host?.kapat();
  await new Promise((coz) => sunucu?.close(coz) ?? coz());
});

describe("the error report", () => {
  test("Help › Report a Bug… shows the parts with the worksheet's password masked", async () => {
    await page.evaluate(() => {
      const e = window.__aktifEditor;
      e.setValue("ALTER USER hr IDENTIFIED BY secret;\nSELECT 1 FROM dual;");
      e.focus();
    });
    const r = await fetch(`${host.taban}_kabuk/menu-sec?id=hata-bildir`, { method: "POST" });
    assert.equal(r.status, 204);
    await raporPenceresi();

    const liste = await kimlikler();
    for (const k of ["sistem", "baglanti", "ws-1", "arayuz"]) assert.ok(liste.includes(k), `${k} in ${liste}`);
    assert.equal(liste[0], "sistem");
    // Without a context there is no context part, and the title starts empty.
    assert.ok(!liste.includes("baglam"));
    assert.equal(await rapor.getByLabel(/^Title/).inputValue(), "");
    // The screenshot, when the renderer managed one, is not masked: it starts unticked.
    const secili = liste.length - (liste.includes("ekran") ? 1 : 0);
    assert.match(await rapor.locator(".hata-rapor-toplam").innerText(), new RegExp(`^${secili} of ${liste.length} selected · `));
    assert.match(await rapor.locator(".hata-rapor-bilgi").innerText(), /masked in the text parts\.$/);
    assert.equal(await parca("ws-1").locator(".hata-rapor-etiket").innerText(), "Worksheet SQL");

    await parca("ws-1").getByRole("button", { name: "Preview" }).click();
    const onizleme = rapor.locator('pre.hata-rapor-onizleme[data-kimlik="ws-1"]');
    await onizleme.waitFor();
    const metin = await onizleme.innerText();
    assert.match(metin, /IDENTIFIED BY \*\*\*;/);
    assert.ok(!metin.includes("secret"), metin);
    assert.match(metin, /^-- Worksheet 1 · HR\n/);
    await ekranGoruntusu("hata-bildir-pencere.png", rapor);
    await rapor.locator(".hata-rapor-govde").evaluate((e) => (e.scrollTop = e.scrollHeight));
    await ekranGoruntusu("hata-bildir-onizleme.png", rapor);
    await parca("ws-1").getByRole("button", { name: "Hide" }).click();
    await onizleme.waitFor({ state: "detached" });

    // The screenshot the main window took of itself: unticked, no picture shown; ticking it shows the picture
    // itself with the line that says it is not masked.
    assert.ok(liste.includes("ekran"), `the main window's screenshot in ${liste}`);
    const kutu = parca("ekran").getByRole("checkbox");
    assert.equal(await kutu.isChecked(), false);
    assert.equal(await rapor.locator("img.hata-rapor-onizleme").count(), 0);
    await ekranGoruntusu("hata-bildir-resimsiz.png", rapor);
    await kutu.check();
    const img = rapor.locator("figure.hata-rapor-resim img.hata-rapor-onizleme");
    await img.waitFor();
    assert.ok((await img.evaluate((e) => e.naturalWidth)) > 0);
    assert.match(await rapor.locator(".hata-rapor-maskesiz").innerText(), /^The screenshot is not masked: /);
    assert.match(await rapor.locator(".hata-rapor-toplam").innerText(), new RegExp(`^${liste.length} of ${liste.length} selected · `));
    await img.scrollIntoViewIfNeeded();
    await ekranGoruntusu("hata-bildir-ekran.png", rapor);
    await kutu.uncheck();
    await parca("ekran").getByRole("button", { name: "Hide" }).click();
    await img.waitFor({ state: "detached" });
  });

  test("a failed send offers the ZIP, which leaves out the removed part; then the send gives a report number", async () => {
    const gonder = rapor.getByRole("button", { name: "Send report" });
    assert.equal(await gonder.isDisabled(), true, "no title, no send");
    await rapor.getByLabel(/^Title/).fill("Report from the walk password=hunter2");
    await rapor.getByLabel("Severity").selectOption("yuksek");

    sunucuKodu = 502;
    // The form scrolled to its top, as it is when the user has just filled the title.
    await rapor.locator(".hata-rapor-govde").evaluate((e) => (e.scrollTop = 0));
    await gonder.click();
    await rapor.locator(".hata-rapor-hata").waitFor();
    assert.equal(await rapor.locator(".hata-rapor-hata").innerText(), "Could not reach the report server.");
    assert.equal(gelenler.length, 1);
    // The outcome shows where the user is looking, above the Send button, with nothing scrolled.
    const kutuHata = await rapor.locator(".hata-rapor-hata").boundingBox();
    const kutuGonder = await gonder.boundingBox();
    assert.ok(kutuHata.y >= 0 && kutuHata.y + kutuHata.height <= kutuGonder.y, JSON.stringify({ kutuHata, kutuGonder }));
    assert.equal(await rapor.locator(".hata-rapor-govde").evaluate((e) => e.scrollTop), 0);
    await ekranGoruntusu("hata-bildir-gonderilemedi.png", rapor);

    // Unticking a part keeps it listed, marked removed, and takes it out of the count (the screenshot is out too).
    await parca("arayuz").getByRole("checkbox").uncheck();
    assert.match(await parca("arayuz").getAttribute("class"), /cikarildi/);
    const n = (await kimlikler()).length;
    assert.match(await rapor.locator(".hata-rapor-toplam").innerText(), new RegExp(`^${n - 2} of ${n} selected`));

    const dosya = path.join(host.ev, "rapor.zip");
    await diyalogaCevap({ sec: dosya });
    await rapor.getByRole("button", { name: "Save as ZIP" }).click();
    await rapor.locator(".hata-rapor-kaydedildi").waitFor();
    assert.match(await rapor.locator(".hata-rapor-kaydedildi").innerText(), new RegExp(`^Saved: ${dosya.replace(/[.]/g, "\\.")}\\.`));
    const { diyaloglar } = await host.durum();
    assert.match(diyaloglar.at(-1).onerilen_ad, /^tallowbracken-hata-\d{8}-\d{4}\.zip$/);
    assert.ok((await stat(dosya)).size > 0);
    const l = execFileSync("unzip", ["-Z1", dosya], { encoding: "utf8" }).trim().split("\n");
    assert.equal(l[0], "rapor.json");
    assert.ok(l.includes("sistem.json") && l.includes("baglanti.json"), l.join());
    assert.ok(l.some((a) => /^worksheetler\/01-Worksheet_1\.sql$/.test(a)), l.join());
    assert.ok(!l.includes("arayuz.json"), l.join());
    assert.ok(!l.includes("ekran.png"), "the unticked screenshot stays out");
    // The send's failure stays on the screen beside the saved file's place.
    assert.equal(await rapor.locator(".hata-rapor-hata").innerText(), "Could not reach the report server.");
    execFileSync("unzip", ["-tqq", dosya]);
    const dizin = JSON.parse(execFileSync("unzip", ["-p", dosya, "rapor.json"], { encoding: "utf8" }));
    assert.equal(dizin.baslik, "Report from the walk password=***");
    assert.equal(dizin.onem, "yuksek");
    await rapor.locator(".hata-rapor-govde").evaluate((e) => (e.scrollTop = e.scrollHeight));
    await ekranGoruntusu("hata-bildir-cevrimdisi.png", rapor);

    sunucuKodu = 200;
    await gonder.click();
    await rapor.locator(".hata-rapor-numara").waitFor();
    assert.equal(await rapor.locator(".hata-rapor-numara").innerText(), "Report sent. Report number: #4242");
    const son = gelenler.at(-1);
    assert.equal(son.yol, "/api/hata/gonder");
    assert.equal(son.yontem, "POST");
    assert.match(son.basliklar["user-agent"], /^Tallowbracken\//);
    const istek = JSON.parse(son.govde);
    assert.equal(istek.baslik, "Report from the walk password=***");
    assert.equal(istek.onem, "yuksek");
    assert.equal(istek.platform, "linux");
    const zip = Buffer.from(istek.zip, "base64");
    assert.equal(zip.readUInt32LE(0), 0x04034b50);
    assert.ok(!zip.includes(Buffer.from("arayuz.json")), "the removed part stays out of the upload");
    await ekranGoruntusu("hata-bildir-gonderildi.png", rapor);
    await raporuKapat();
  });

  test("a failing worksheet's error card reports its error", async () => {
    await page.evaluate(() => {
      const e = window.__aktifEditor;
      e.setValue("SELECT * FROM yok_tablo");
      e.focus();
    });
    await page.locator(".worksheet .ws-arac").getByRole("button", { name: "⚡ Run", exact: true }).click();
    const kart = page.locator(".worksheet .ws-hata");
    await kart.waitFor({ timeout: 10000 });
    const dugme = kart.getByRole("button", { name: "Report", exact: true });
    assert.equal(await dugme.getAttribute("title"), "Report this error to Brunvale");
    await dugme.click();
    await raporPenceresi();
    assert.equal(await rapor.getByLabel(/^Title/).inputValue(), "ORA-00942: table or view does not exist");
    assert.match(await rapor.getByLabel("Actual").inputValue(), /--- SQL ---\nSELECT \* FROM yok_tablo/);
    assert.equal(await parca("baglam").locator(".hata-rapor-etiket").innerText(), "The reported error");
    await parca("baglam").getByRole("button", { name: "Preview" }).click();
    assert.match(await rapor.locator('pre.hata-rapor-onizleme[data-kimlik="baglam"]').innerText(), /^ORA-00942/);
    await ekranGoruntusu("hata-bildir-baglam.png", rapor);
    // Escape closes the window.
    await rapor.keyboard.press("Escape");
    await bekle(async () => (await host.pencere("hata-bildir")) === undefined, { neden: "the report window to go" });
    await rapor.close();
    rapor = null;
    host.pencereler.delete("hata-bildir");
  });
  test("a detached worksheet's Report button reaches the main window, which opens the report", async () => {
    const r = await fetch(`${host.taban}_kabuk/menu-sec?id=ws-ayir`, { method: "POST" });
    assert.equal(r.status, 204);
    const adres = await bekle(() => host.pencereler.get("ws-1"), { sure: 15000, neden: "the detached worksheet's window" });
    const ayrik = await tarayici.baglam.newPage();
    await ayrik.goto(adres);
    await ayrik.locator(".worksheet .monaco-editor").waitFor({ timeout: 15000 });
    await ayrik.evaluate(() => {
      const e = window.__aktifEditor;
      e.setValue("SELECT 2 FROM yok_tablo");
      e.focus();
    });
    await ayrik.locator(".worksheet .ws-arac").getByRole("button", { name: "⚡ Run", exact: true }).click();
    // The window came with the main window's failed run on screen: its own run is the one to report.
    await bekle(async () => (await host.sidecarCagrilari()).some((c) => c.metod === "sorgulaAkisli" && /SELECT 2/.test(c.params?.sql ?? "")), {
      neden: "the detached worksheet's run",
    });
    await ayrik.locator(".worksheet .ws-kosuyor").waitFor({ state: "detached", timeout: 10000 });
    const kart = ayrik.locator(".worksheet .ws-hata");
    await kart.waitFor({ timeout: 10000 });
    await kart.getByRole("button", { name: "Report", exact: true }).click();
    await raporPenceresi();
    assert.equal(await rapor.getByLabel(/^Title/).inputValue(), "ORA-00942: table or view does not exist");
    assert.match(await rapor.getByLabel("Actual").inputValue(), /SELECT 2 FROM yok_tablo/);
    await raporuKapat();
    await ayrik.close();
  });
});
