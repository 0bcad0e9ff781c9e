// The result grid's file exports in Chromium against the real core and the fake sidecar: a query's grid, the
// "⤓ Export" menu, the save dialog answered by the runner, and the files on disk (CSV bytes, the workbook read by
// openpyxl, the INSERT script through its dialog, JSON); a cut BLOB fetched whole by its token.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdir, mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { crc32, deflateSync } from "node:zlib";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";
import { ARTEFAKT, bagliWorksheet, bekle, hostBaslat, ornekTanim, tarayiciAc } from "./ortam.mjs";

const KOK = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const HR = ornekTanim("HR", "dev");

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
// A 96×48 PNG (a colour ramp), whole in the row, and the same picture cut to its first 16 bytes with a token for
// the rest.
function png(en, boy) {
  const parca = (tur, veri) => {
    const b = Buffer.alloc(12 + veri.length);
    b.writeUInt32BE(veri.length, 0);
    b.write(tur, 4, "latin1");
    veri.copy(b, 8);
    b.writeUInt32BE(crc32(Buffer.concat([Buffer.from(tur, "latin1"), veri])), 8 + veri.length);
    return b;
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(en, 0);
  ihdr.writeUInt32BE(boy, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  const ham = Buffer.alloc(boy * (1 + en * 3));
  for (let y = 0; y < boy; y++)
    for (let x = 0; x < en; x++) ham.set([Math.round((255 * x) / en), 90, Math.round((255 * y) / boy)], y * (1 + en * 3) + 1 + x * 3);
  return Buffer.concat([Buffer.from("89504e470d0a1a0a", "hex"), parca("IHDR", ihdr), parca("IDAT", deflateSync(ham)), parca("IEND", Buffer.alloc(0))]);
}
const PNG = png(96, 48);
const RESIMLER = {
  kolonlar: ["AD", "RESIM"],
  tipler: ["VARCHAR2", "BLOB"],
  satirlar: [
    { AD: "tam", RESIM: { __ikili: true, boyut: PNG.length, hex: PNG.toString("hex"), taban64: PNG.toString("base64") } },
    { AD: "kesik", RESIM: { __ikili: true, boyut: PNG.length, hex: PNG.subarray(0, 16).toString("hex"), kesildi: true, token: "tk-png" } },
  ],
  bitti: true,
  sonucVarMi: true,
  sureMs: 1,
};
const BUYUK = { kolonlar: ["ID", "AD", "BOS"], tipler: ["NUMBER", "VARCHAR2", "VARCHAR2"], sablon: { ID: "{i}", AD: "row {i}", BOS: null } };
const SENARYO = {
  kurallar: [
    { metod: "sorgulaAkisli", eslesme: { sql: "(?i)from\\s+emp_buyuk" }, uret: { satirSayisi: 12001, ...BUYUK } },
    // Slow pages, so the dialog can be seen and cancelled while it writes.
    { metod: "sorgulaAkisli", eslesme: { sql: "(?i)from\\s+emp_yavas" }, uret: { satirSayisi: 30000, ...BUYUK, sayfaGecikmeMs: 1500 } },
    { metod: "sorgulaAkisli", eslesme: { sql: "(?i)from\\s+resimler" }, sonuc: RESIMLER },
    { metod: "ikiliTamOku", eslesme: { token: "^tk-png$" }, sonuc: { taban64: PNG.toString("base64") } },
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
const cagrilar = () => host.sidecarCagrilari();
const yokMu = (dosya) => readFile(dosya).then(() => false, () => true);

async function sorgula(sql) {
  await page.evaluate((sql) => {
    const e = window.__aktifEditor;
    e.setValue(sql);
    e.focus();
  }, sql);
  await page.locator(".worksheet .ws-arac").getByRole("button", { name: "⚡ Run", exact: true }).click();
  await page.locator(".worksheet .ws-kosuyor").waitFor({ state: "detached", timeout: 10000 });
  await izgara().locator(".izgara-satir").first().waitFor({ timeout: 10000 });
}

before(async () => {
  dizin = await mkdtemp(path.join(tmpdir(), "talbr-e2e-aktar-"));
  host = await hostBaslat({ senaryo: SENARYO, veri: { "baglantilar.json": [HR] }, anahtarlik: true });
  tarayici = await tarayiciAc();
  page = await tarayici.baglam.newPage();
  page.on("pageerror", (e) => hatalar.push(String(e)));
  await bagliWorksheet(page, host, HR);
  await sorgula("select * from emp");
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
    assert.match(diyaloglar.at(-1).onerilen_ad, /^emp_\d{4}-\d\d-\d\d_\d{4}\.csv$/);
    assert.deepEqual((await cagrilar()).filter((c) => c.metod === "ikiliTamOku").map((c) => c.params), [{ token: "tk-uzun" }]);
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

  test("the native menu's CSV item saves the active worksheet's grid", async () => {
    const dosya = path.join(dizin, "menu.csv");
    await diyalogaCevap({ sec: dosya });
    const r = await fetch(host.taban + "_kabuk/menu-sec?id=aktar-csv", { method: "POST" });
    assert.equal(r.status < 300, true, await r.text());
    await bekle(async () => !(await yokMu(dosya)), { sure: 10000, neden: "the menu's CSV file" });
    assert.match(await readFile(dosya, "utf8"), /^ID,AD,NOTLAR,TARIH,VERI\n1,"Ada, Lovelace"/);
  });
});

describe("the cell viewer", () => {
  test("a whole PNG shows its picture; a cut one is saved whole, fetched by its token", async () => {
    await sorgula("select * from resimler");
    const hucre = (r) => izgara().locator(".izgara-satir").nth(r).locator(".izgara-h").nth(1);
    await hucre(0).dblclick();
    const gorunum = page.getByTestId("hucre-gorunumu");
    await gorunum.getByTestId("hucre-resim").waitFor();
    assert.equal(await gorunum.getByTestId("hucre-resim").evaluate((i) => i.naturalWidth), 96);
    await ekranGoruntusu("izgara-hucre-resim.png");
    await page.keyboard.press("Escape");
    await gorunum.waitFor({ state: "detached" });

    await hucre(1).dblclick();
    assert.equal(await gorunum.getByTestId("hucre-resim").count(), 0);
    assert.match(await gorunum.innerText(), /Only part of the value arrived/);
    const dosya = path.join(dizin, "RESIM.png");
    await diyalogaCevap({ sec: dosya });
    await gorunum.getByTestId("hucre-ikili-kaydet").click();
    await bekle(async () => /Saved/.test(await gorunum.getByTestId("hucre-durum").innerText().catch(() => "")), { sure: 10000, neden: "the saved value" });
    assert.deepEqual(await readFile(dosya), PNG);
    assert.equal((await host.durum()).diyaloglar.at(-1).onerilen_ad, "RESIM.png");
    assert.deepEqual((await cagrilar()).filter((c) => c.metod === "ikiliTamOku").map((c) => c.params.token).at(-1), "tk-png");
    await page.keyboard.press("Escape");
  });
});

describe("export all", () => {
  test("12,001 rows streamed into the chosen file in the worksheet's own session; openpyxl reads 12,002 rows", async () => {
    await sorgula("select * from emp_buyuk");
    const dosya = path.join(dizin, "tumu.xlsx");
    await diyalogaCevap({ sec: dosya });
    await izgara().getByTestId("grid-aktar").click();
    await page.getByTestId("grid-aktar-menu").getByTestId("grid-aktar-tumu").click();
    const modal = page.getByTestId("disa-aktar-tumu-modal");
    await page.getByTestId("disa-aktar-tumu-bitti").waitFor({ timeout: 30000 });
    assert.match(await page.getByTestId("disa-aktar-tumu-bitti").innerText(), /^12,001 rows exported to .*tumu\.xlsx$/);
    assert.match(await page.getByTestId("disa-aktar-tumu-oturum").innerText(), /^Run in this worksheet's session/);
    await ekranGoruntusu("izgara-aktar-tumu-bitti.png");
    const okunan = JSON.parse(execFileSync("/usr/bin/python3", [path.join(KOK, "tests/disa_aktar/xlsx_oku.py"), dosya], { encoding: "utf8", maxBuffer: 1 << 28 }));
    assert.equal(okunan.satirlar.length, 12002);
    assert.deepEqual(okunan.satirlar[12001], [["n", 12001], ["s", "row 12001"], null]);
    const c = await cagrilar();
    const disa = c.filter((x) => x.params?.akis === "disaAktar");
    assert.deepEqual(disa.map((x) => x.metod), ["sorgulaAkisli", "devamOku", "devamOku", "akisKapat"]);
    assert.equal(disa[0].params.ad, "HR::ws1");
    await page.getByTestId("disa-aktar-tumu-kapat").click();
    await modal.waitFor({ state: "detached" });
  });

  test("cancel after two chunks leaves no file and closes the export's cursor", async () => {
    await sorgula("select * from emp_yavas");
    const dosya = path.join(dizin, "iptal.xlsx");
    await diyalogaCevap({ sec: dosya });
    await izgara().getByTestId("grid-aktar").click();
    await page.getByTestId("grid-aktar-menu").getByTestId("grid-aktar-tumu").click();
    const ilerleme = page.getByTestId("disa-aktar-tumu-ilerleme");
    await bekle(async () => /^5,000 rows written/.test(await ilerleme.innerText().catch(() => "")), { sure: 15000, neden: "the first chunk" });
    await ekranGoruntusu("izgara-aktar-tumu-suruyor.png");
    // Escape does not close a running export.
    await page.keyboard.press("Escape");
    await page.getByTestId("disa-aktar-tumu-iptal").click();
    await page.getByTestId("disa-aktar-tumu-iptal-edildi").waitFor({ timeout: 15000 });
    assert.equal(await yokMu(dosya), true);
    // The export's calls since its cursor was opened, as the fake sidecar received them.
    const buAktarim = (c) => {
      const disa = c.filter((x) => x.params?.akis === "disaAktar");
      return disa.slice(disa.findLastIndex((x) => x.metod === "sorgulaAkisli"));
    };
    // What was read by the time the dialog answered the cancel: every read is answered before the next chunk is
    // written, so each one is in the log by then.
    const iptalde = buAktarim(await cagrilar());
    // The cursor is closed after the answer; wait for its close.
    const son = await bekle(
      async () => {
        const c = buAktarim(await cagrilar());
        return c.some((x) => x.metod === "akisKapat") && c;
      },
      { sure: 15000, neden: "the export's cursor closed" },
    );
    // Opened, read chunk by chunk until the cancel was seen (one read at least: the cancel came after the first
    // chunk was written; how many more depends on when it came), then closed once, and nothing after.
    const okumalar = son.slice(1, -1);
    assert.equal(son[0].metod, "sorgulaAkisli");
    assert.ok(okumalar.length >= 1 && okumalar.every((x) => x.metod === "devamOku"), JSON.stringify(son.map((x) => x.metod)));
    assert.equal(son.at(-1).metod, "akisKapat");
    // No read after the cancel's answer.
    assert.deepEqual(okumalar, iptalde.slice(1).filter((x) => x.metod === "devamOku"));
    await page.getByTestId("disa-aktar-tumu-kapat").click();
    assert.deepEqual(hatalar, []);
  });
});
