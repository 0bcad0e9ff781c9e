// The result grid's file exports in Chromium against the real core and the fake sidecar: a query's grid, the
// "⤓ Export" menu, the save dialog answered by the runner, and the files on disk (CSV bytes, the workbook read by
// openpyxl, the INSERT script through its dialog, JSON); a cut BLOB fetched whole by its token.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdir, mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bekle, hostBaslat, sayfadanCagir, tarayiciAc } from "./ortam.mjs";

const KOK = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const HR = {
  ad: "HR",
  host: "127.0.0.1",
  port: 1521,
  servis: "ORCL",
  kullanici: "hr",
  tip: "dev",
  rol: "normal",
  baglanti_turu: "servis",
  tns_yol: null,
  grup: null,
};

// 3,000 bytes of which only the first 16 came with the row: the export fetches the rest by the token.
const UZUN = Buffer.from(Array.from({ length: 3000 }, (_, i) => i % 251));
const SONUC = {
  kolonlar: ["ID", "AD", "NOTLAR", "TARIH", "VERI"],
  tipler: ["NUMBER", "VARCHAR2", "VARCHAR2", "DATE", "BLOB"],
  satirlar: [
    { ID: 1, AD: "Ada, Lovelace", NOTLAR: 'says "hi"', TARIH: "2024-01-02 03:04:05", VERI: { __ikili: true, boyut: 3, hex: "0a0b0c" } },
    { ID: 2, AD: "Çağrı", NOTLAR: null, TARIH: null, VERI: null },
    { ID: 3, AD: "O'Brien", NOTLAR: "two\nlines", TARIH: "2024-03-05 10:00:00", VERI: { __ikili: true, boyut: 3000, hex: UZUN.subarray(0, 16).toString("hex"), kesildi: true, token: "tk-uzun" } },
  ],
  bitti: true,
  sonucVarMi: true,
  sureMs: 3,
};
const SENARYO = {
  kurallar: [
    { metod: "sorgulaAkisli", eslesme: { sql: "(?i)from\\s+emp" }, sonuc: SONUC },
    { metod: "ikiliTamOku", eslesme: { token: "^tk-uzun$" }, sonuc: { taban64: UZUN.toString("base64") } },
  ],
};

let host;
let tarayici;
let page;
let dizin;
const hatalar = [];

async function ekranGoruntusu(ad) {
  await mkdir(ARTEFAKT, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFAKT, ad) });
}
const diyalogaCevap = (cevap) => fetch(host.taban + "_kabuk/diyalog", { method: "POST", body: JSON.stringify(cevap) });
const izgara = () => page.locator(".worksheet .izgara");

async function aktar(oge, dosya) {
  await diyalogaCevap(dosya ? { sec: dosya } : { iptal: true });
  await izgara().getByTestId("grid-aktar").click();
  await page.getByTestId("grid-aktar-menu").getByTestId(oge).click();
}
const sonucMetni = () => izgara().getByTestId("grid-aktar-sonuc").innerText();

before(async () => {
  dizin = await mkdtemp(path.join(tmpdir(), "talbr-e2e-aktar-"));
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  await page.goto(host.pencereler.get("main"));
  await page.locator("main[data-hazir] .ustbar").waitFor({ timeout: 15000 });
  const kayit = await sayfadanCagir(page, "baglanti_kaydet", { tanim: HR, sifre: "gizli", eskiAd: null });
  assert.equal(kayit.ok, true, kayit.p);
  await page.locator(".ustbar .baglanti-secici-dugme").click();
  await page.locator('.baglanti-secici-liste [data-ad="HR"]').click();
  await page.locator(".ustbar .baglanti-nokta.bagli").waitFor({ timeout: 10000 });
  await page.getByRole("button", { name: "New worksheet" }).first().click();
  await page.locator(".worksheet .monaco-editor").waitFor({ timeout: 15000 });
  await page.evaluate(() => {
    const e = window.__aktifEditor;
    e.setValue("select * from emp");
    e.focus();
  });
  await page.locator(".worksheet .ws-arac").getByRole("button", { name: "⚡ Run", exact: true }).click();
  await izgara().locator(".izgara-satir").first().waitFor({ timeout: 10000 });
});

after(async () => {
  await tarayici?.kapat();
  await host?.kapat();
  await rm(dizin, { recursive: true, force: true });
});

describe("the result grid's file exports", () => {
  test("CSV: the bytes on disk, the suggested name, the cut BLOB fetched whole by its token", async () => {
    const dosya = path.join(dizin, "emp.csv");
    await aktar("grid-aktar-csv", dosya);
    await bekle(async () => /Saved: /.test(await sonucMetni().catch(() => "")), { sure: 10000, neden: "the saved note" });
    const beklenen =
      "ID,AD,NOTLAR,TARIH,VERI\n" +
      '1,"Ada, Lovelace","says ""hi""",2024-01-02 03:04:05,0A0B0C\n' +
      "2,Çağrı,,,\n" +
      `3,O'Brien,"two\nlines",2024-03-05 10:00:00,${UZUN.toString("hex").toUpperCase()}`;
    assert.equal(await readFile(dosya, "utf8"), beklenen);
    const { diyaloglar } = await host.durum();
    assert.equal(diyaloglar.at(-1).tur, "kaydet");
    assert.match(diyaloglar.at(-1).onerilen_ad, /^result_\d{4}-\d\d-\d\d_\d{4}\.csv$/);
    const cagrilar = (await readFile(host.kayitDosyasi, "utf8")).split("\n").filter(Boolean).map((s) => JSON.parse(s));
    assert.deepEqual(cagrilar.filter((c) => c.metod === "ikiliTamOku").map((c) => c.params), [{ token: "tk-uzun" }]);
    await ekranGoruntusu("izgara-aktar-csv.png");
  });

  test("Excel: openpyxl reads the saved workbook with its numbers, texts and empty cells", async () => {
    const dosya = path.join(dizin, "emp.xlsx");
    await aktar("grid-aktar-xlsx", dosya);
    await bekle(async () => /emp\.xlsx/.test(await sonucMetni().catch(() => "")), { sure: 10000, neden: "the saved note" });
    execFileSync("unzip", ["-tq", dosya]);
    const okunan = JSON.parse(execFileSync("/usr/bin/python3", [path.join(KOK, "tests/disa_aktar/xlsx_oku.py"), dosya], { encoding: "utf8" }));
    assert.deepEqual(okunan.sayfalar, ["Sonuc"]);
    assert.deepEqual(okunan.satirlar[1].slice(0, 4), [["n", 1], ["s", "Ada, Lovelace"], ["s", 'says "hi"'], ["s", "2024-01-02 03:04:05"]]);
    assert.deepEqual(okunan.satirlar[2].slice(0, 3), [["n", 2], ["s", "Çağrı"], null]);
  });

  test("INSERT script through its dialog, and a cancelled save writes nothing", async () => {
    await izgara().getByTestId("grid-aktar").click();
    await page.getByTestId("grid-aktar-menu").getByTestId("grid-aktar-insert").click();
    const modal = page.getByTestId("insert-modal");
    await modal.waitFor();
    assert.equal(await page.getByTestId("insert-kaydet").isDisabled(), true);
    await page.getByTestId("insert-tablo").fill("HR.EMP_KOPYA");
    assert.match(await modal.locator("pre").innerText(), /^INSERT INTO HR\.EMP_KOPYA \("ID", "AD", "NOTLAR", "TARIH", "VERI"\) VALUES \(1, 'Ada, Lovelace'/);
    await ekranGoruntusu("izgara-aktar-insert.png");
    const dosya = path.join(dizin, "emp.sql");
    await diyalogaCevap({ sec: dosya });
    await page.getByTestId("insert-kaydet").click();
    await bekle(async () => /emp\.sql/.test(await sonucMetni().catch(() => "")), { sure: 10000, neden: "the saved note" });
    const sql = await readFile(dosya, "utf8");
    assert.match(sql, /TO_DATE\('2024-01-02 03:04:05', 'YYYY-MM-DD HH24:MI:SS'\)/);
    assert.match(sql, /'O''Brien'/);
    assert.match(sql, /DBMS_LOB\.WRITEAPPEND\(l1, 2000, HEXTORAW\('/);

    await aktar("grid-aktar-json", null);
    await bekle(async () => /Save cancelled/.test(await sonucMetni().catch(() => "")), { neden: "the cancelled note" });
    assert.deepEqual(hatalar, []);
  });
});
