// @vitest-environment node
import { describe, expect, it } from "vitest";
import elleDeflated from "../../../tests/veri/iceaktar/elle-deflated.xlsx?inline";
import elleBzip2 from "../../../tests/veri/iceaktar/elle-bzip2.xlsx?inline";
import elleStored from "../../../tests/veri/iceaktar/elle-stored.xlsx?inline";
import openpyxl from "../../../tests/veri/iceaktar/openpyxl.xlsx?inline";
import { ayracBul, csvCoz } from "./csv";
import { denetle, eslenenler, gonderilecekler, hedefKolonlari, insertIfadesi, kaynakAdlari, ondalikBul, otomatikEsleme, sayiNormalle, sayisalMi } from "./donusum";
import { xlsxYaz } from "../aktar/xlsx";
import { tarihBicimiMi, tarihMetni, xlsxOku, xmlCoz } from "./xlsx";

// The fixtures come inlined as data addresses.
const DOSYALAR: Record<string, string> = {
  "openpyxl.xlsx": openpyxl,
  "elle-stored.xlsx": elleStored,
  "elle-deflated.xlsx": elleDeflated,
  "elle-bzip2.xlsx": elleBzip2,
};
const dosya = (ad: string): Uint8Array => {
  const b64 = DOSYALAR[ad]!.slice(DOSYALAR[ad]!.indexOf(",") + 1);
  return Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
};

describe("CSV", () => {
  it.each([
    ['a;b;c\n"1,5";"x, y";3\n', ";"],
    ["abc\n1;2\n", ","],
    ["a\tb\n1\t2\n", "\t"],
    ["a,b,c\n1,2\n", ","],
    ["", ","],
  ])("delimiter of %j is %j", (m, a) => expect(ayracBul(m)).toBe(a));

  it("drops the byte order mark, keeps quoted line breaks and doubled quotes, leaves trailing empty rows out", () => {
    const r = csvCoz('\uFEFFID;NAME\r\n1;"two\nlines"\r\n2;"say ""hi"""\n\n3;  "x"y\n\n\n\n', ";");
    expect(r).toEqual([["ID", "NAME"], ["1", "two\nlines"], ["2", 'say "hi"'], [""], ["3", "  xy"]]);
    expect(csvCoz("a,b\n1,")).toEqual([["a", "b"], ["1", ""]]);
  });
});

describe("XLSX", () => {
  it("reads openpyxl's workbook: inline strings, numbers, booleans, date cells and skipped columns", async () => {
    const r = await xlsxOku(dosya("openpyxl.xlsx"));
    expect(r).toEqual([
      ["EMPNO", "ENAME", "HIREDATE", "SAL", "ACTIVE"],
      ["7369", "SMITH & <CO>", "2023-03-15 00:00:00", "800.5", "1"],
      ["7499", "ALLEN", "2023-03-15 12:30:00", "", "0", "", "far"],
    ]);
  });

  it.each(["elle-stored.xlsx", "elle-deflated.xlsx"])("%s is read through the workbook's relationships", async (ad) => {
    expect(await xlsxOku(dosya(ad))).toEqual([["A", "", "B &amp; <b>"], ["1", 'x "y"', "2023-03-15 00:00:00", "rich", "", "3"], []]);
  });

  it("ZIP faults come with their texts", async () => {
    await expect(xlsxOku(dosya("elle-bzip2.xlsx"))).rejects.toThrow("zip: unsupported compression method (12)");
    await expect(xlsxOku(new TextEncoder().encode("ID;NAME\n1;x\n".repeat(10)))).rejects.toThrow("zip: end of central directory not found");
    const b = dosya("elle-stored.xlsx");
    const bozuk = b.slice();
    // The first central directory record's signature.
    const i = bozuk.findIndex((x, j) => x === 0x50 && bozuk[j + 1] === 0x4b && bozuk[j + 2] === 0x01 && bozuk[j + 3] === 0x02);
    bozuk[i] = 0;
    await expect(xlsxOku(bozuk)).rejects.toThrow("zip: bad central directory record");
  });

  it("reads back the grid export's texts as written: CR, CR LF, controls and a literal _xHHHH_", async () => {
    const metinler = ["a\rb", "c\r\nd", "e\u0001f", "_x0041_ and _x005F_", "t\tn\n"];
    const satirlar = metinler.map((m, i) => ({ ID: String(i), T: m }));
    const { baytlar } = xlsxYaz({ kolonlar: ["ID", "T"], tipler: ["NUMBER", "VARCHAR2"], satirlar, ikiliHex: new Map() }, "S");
    const r = await xlsxOku(baytlar);
    expect(r.slice(1).map((s) => s[1])).toEqual(metinler);
  });

  it("date formats, date text and XML escapes", () => {
    expect([tarihBicimiMi("yyyy-mm-dd h:mm:ss"), tarihBicimiMi("[$-409]d/m/yy;@"), tarihBicimiMi('#,##0.00 "days"'), tarihBicimiMi("0.00")]).toEqual([true, true, false, false]);
    expect(tarihMetni(45000)).toBe("2023-03-15 00:00:00");
    expect(xmlCoz("&amp;lt; &#65;&#x42; &quot;&apos;")).toBe("&lt; AB \"'");
  });
});

const KOLONLAR = hedefKolonlari([
  { COLUMN_NAME: "ID", DATA_TYPE: "NUMBER", NULLABLE: "N", DATA_DEFAULT: null, DATA_LENGTH: 22, CHAR_LENGTH: 0 },
  { COLUMN_NAME: "AD_SOYAD", DATA_TYPE: "VARCHAR2", NULLABLE: "Y", DATA_LENGTH: 20, CHAR_LENGTH: 5 },
  { COLUMN_NAME: "TUTAR", DATA_TYPE: "NUMBER(10,2)", NULLABLE: "Y", DATA_LENGTH: 22, CHAR_LENGTH: 0 },
  { COLUMN_NAME: "DURUM", DATA_TYPE: "CHAR", NULLABLE: "N", DATA_DEFAULT: "'A' ", DATA_LENGTH: 1, CHAR_LENGTH: 1 },
]);

describe("mapping, decimals and checks", () => {
  it("target columns: required only without a default, the length of a character column", () => {
    expect(KOLONLAR.map((k) => [k.ad, k.zorunlu, k.uzunluk])).toEqual([
      ["ID", true, 22],
      ["AD_SOYAD", false, 5],
      ["TUTAR", false, 22],
      ["DURUM", false, 1],
    ]);
    expect(["NUMBER(10,2)", " float", "DOUBLE PRECISION", "INTERVAL", "NUMBERX"].map(sayisalMi)).toEqual([true, true, true, false, false]);
  });

  it("maps by the reduced name, the last of equal names winning; without a header the names are numbered", () => {
    const satirlar = [["id", "Ad Soyad", "ad-soyad", " "]];
    const adlar = kaynakAdlari(satirlar, true, (n) => `Column ${n}`);
    expect(adlar).toEqual(["id", "Ad Soyad", "ad-soyad", "Column 4"]);
    expect(otomatikEsleme(KOLONLAR, adlar)).toEqual({ ID: 0, AD_SOYAD: 2, TUTAR: -1, DURUM: -1 });
    expect(kaynakAdlari(satirlar, false, (n) => `Column ${n}`)).toEqual(["Column 1", "Column 2", "Column 3", "Column 4"]);
  });

  it.each([
    [["1.234", "2.345"], "en", "."],
    [["1.234", "2.345"], "tr", ","],
    [["1,5", "2,75"], "en", ","],
    [["1.234,50", "7"], "en", ","],
    [["1,234.50", "x"], "tr", "."],
    [["1.2.3", "1'000.5"], "tr", "."],
  ])("%j in %s detects %j", (d, dil, a) => expect(ondalikBul(d, dil as "tr" | "en")).toBe(a));

  it.each([
    ["1.234,50", ",", "1234.50"],
    ["1,2,3", ",", null],
    [" -1 234,5 ", ",", "-1234.5"],
    ["1,234.50", ".", "1234.50"],
    [".5e-3", ".", ".5e-3"],
    ["", ".", ""],
    ["12abc", ".", null],
  ])("%j with %j normalises to %j", (h, a, b) => expect(sayiNormalle(h, a as "," | ".")).toBe(b));

  it("checks every mapped cell; the statement and the rows follow the target order", () => {
    const esleme = { ID: 1, AD_SOYAD: 0, TUTAR: 2, DURUM: -1 };
    const e = eslenenler(KOLONLAR, esleme);
    const veri = [
      ["Ali", "1", "1.234,50"],
      ["Ayşegül", "", "x"],
      ["Can", "3"],
    ];
    const s = denetle(veri, e, ",");
    expect(s.map((x) => [x.satir, x.hedef, x.anahtar, x.deger])).toEqual([
      [1, "ID", "import.sorun-bos", undefined],
      [1, "AD_SOYAD", "import.sorun-uzun", 5],
      [1, "TUTAR", "import.sorun-sayi", undefined],
    ]);
    expect(insertIfadesi("HR", 'MY"T ', e)).toBe('INSERT INTO "HR"."MYT " ("ID", "AD_SOYAD", "TUTAR") VALUES (:1, :2, :3)');
    expect(gonderilecekler(veri, e, ",", new Set([1]))).toEqual([
      ["1", "Ali", "1234.50"],
      ["3", "Can", null],
    ]);
  });
});
