import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { describe, expect, it } from "vitest";
import type { IkiliHucre } from "./bicim";
import { csvYaz, type CsvAyari } from "./csv";
import { dosyayaAktar } from "./calistir";
import { ikilileriCoz } from "./ikili";
import { insertYaz } from "./insert";
import { jsonYaz } from "./json";
import { onerilenAd, sayfaAdi, temelAd } from "./ad";
import type { AktarimVerisi } from "./ortak";
import { xlsxYaz, xmlKacis } from "./xlsx";
import { crc32, dosZamani } from "./zip";

// vitest runs in ui/.
const KOK = path.join(process.cwd(), "..");
const ALTIN = path.join(KOK, "tests/veri/izgara_aktar");
// The golden files are written afresh with TALBR_ALTIN_YAZ=1 (then read them before committing).
function altin(ad: string, metin: string) {
  const dosya = path.join(ALTIN, ad);
  if (process.env.TALBR_ALTIN_YAZ === "1" || !existsSync(dosya)) writeFileSync(dosya, metin);
  expect(metin).toBe(readFileSync(dosya, "utf8"));
}

const veri = (kolonlar: string[], tipler: (string | undefined)[], satirlar: Record<string, unknown>[]): AktarimVerisi => ({
  kolonlar,
  tipler,
  satirlar,
  ikiliHex: new Map(),
});

const hex = (n: number, bas = 0) => Array.from({ length: n }, (_, i) => ((i + bas) % 256).toString(16).toUpperCase().padStart(2, "0")).join("");
const blob = (n: number): IkiliHucre => ({ __ikili: true, boyut: n, hex: hex(n) });

// One fixture for the text formats: separators, quotes, a line feed, null, numbers, dates, binary.
const KARISIK = veri(
  ["ID", "AD", "NOT", "TUTAR", "TARIH", "RESIM"],
  ["NUMBER", "VARCHAR2", "VARCHAR2", "NUMBER", "DATE", "BLOB"],
  [
    { ID: 1, AD: "Ayşe, Fatma", NOT: 'dedi ki "merhaba"', TUTAR: ".5", TARIH: "2024-01-02 03:04:05", RESIM: blob(4) },
    { ID: 2, AD: "satır\nsonu", NOT: "a;b", TUTAR: "-.25", TARIH: null, RESIM: null },
    { ID: 3, AD: "O'Brien", NOT: "", TUTAR: "123", TARIH: "2024-03-05 10:00:00", RESIM: { __ikili: true, boyut: 0, hex: "" } },
  ],
);
const CSV_VARSAYILAN: CsvAyari = { aktarAyrac: "otomatik", aktarSarmalayici: '"', aktarSatirSonu: "lf", aktarBaslikSatiri: true, dil: "en" };

describe("CSV", () => {
  it.each([
    ["karisik_en.csv", {}],
    ["karisik_tr.csv", { dil: "tr" as const }],
    ["karisik_tab_crlf.csv", { aktarAyrac: "tab", aktarSatirSonu: "crlf" }],
    ["karisik_yok.csv", { aktarSarmalayici: "yok", aktarBaslikSatiri: false }],
    ["karisik_apostrof.csv", { aktarSarmalayici: "'", aktarAyrac: "|" }],
  ])("%s", (ad, ayar) => {
    const m = csvYaz(KARISIK, { ...CSV_VARSAYILAN, ...ayar });
    altin(ad, m);
    expect(m.endsWith("\n")).toBe(false);
  });

  it("quotes a value with a line feed even without a separator, and with the qualifier \"yok\" quotes nothing", () => {
    const v = veri(["A"], [undefined], [{ A: "x\ny" }, { A: "p,q" }]);
    expect(csvYaz(v, CSV_VARSAYILAN)).toBe('A\n"x\ny"\n"p,q"');
    expect(csvYaz(v, { ...CSV_VARSAYILAN, aktarSarmalayici: "yok" })).toBe("A\nx\ny\np,q");
  });
});

describe("JSON", () => {
  it("writes objects in column order with the number repair only in numeric columns", () => {
    altin("karisik.json", jsonYaz(KARISIK));
    const v = veri(["N", "S", "T"], ["NUMBER", "VARCHAR2", undefined], [{ N: ".5", S: "123", T: 7 }]);
    expect(JSON.parse(jsonYaz(v))).toEqual([{ N: 0.5, S: "123", T: 7 }]);
    expect(jsonYaz(veri(["A"], [], []))).toBe("[]");
  });
});

describe("INSERT script", () => {
  const AYAR = { tarihFormati: "YYYY-MM-DD HH24:MI:SS", zamanDamgasiFormati: "YYYY-MM-DD HH24:MI:SS.FF3" };

  it("writes each type its way: a golden script with a 3,000-byte BLOB, a 1,500-character CLOB, NVARCHAR2 and TIMESTAMP WITH TIME ZONE", () => {
    const v = veri(
      ["ID", "AD", "ULKE", "ZAMAN", "ZAMAN_TZ", "METIN", "VERI", "HAM", "SURE"],
      ["NUMBER", "VARCHAR2", "NVARCHAR2", "TIMESTAMP", "TIMESTAMP WITH TIME ZONE", "CLOB", "BLOB", "RAW", "INTERVAL DAY TO SECOND"],
      [
        {
          ID: 1,
          AD: "O'Brien",
          ULKE: "Türkiye",
          ZAMAN: "2024-01-02 03:04:05.123",
          ZAMAN_TZ: "2024-01-02 03:04:05.123456 +03:00",
          METIN: "x".repeat(1500),
          VERI: blob(3000),
          HAM: blob(3),
          SURE: "+01 02:03:04.000000",
        },
        { ID: 2, AD: null, ULKE: "", ZAMAN: "2024-01-02 03:04:05", ZAMAN_TZ: "2024-01-02 03:04:05 +00:00", METIN: "kısa", VERI: blob(10), HAM: null, SURE: null },
      ],
    );
    const s = insertYaz(v, " HR.T ", AYAR).metin;
    altin("karisik.sql", s);
    // 3,000 bytes are 6,000 hex characters: pieces of 4,000 and 2,000.
    expect(s.match(/WRITEAPPEND\(l1, (\d+),/g)).toEqual(["WRITEAPPEND(l1, 2000,", "WRITEAPPEND(l1, 1000,"]);
    expect(s.match(/TO_CLOB\(/g)).toHaveLength(2);
  });

  it.each([
    ["DATE", "2024-01-02 03:04:05", AYAR, "TO_DATE('2024-01-02 03:04:05', 'YYYY-MM-DD HH24:MI:SS')"],
    ["DATE", "05.03.2024", { ...AYAR, tarihFormati: "DD.MM.YYYY" }, "TO_DATE('05.03.2024', 'DD.MM.YYYY')"],
    ["TIMESTAMP(6)", "2024-01-02 03:04:05", AYAR, "TO_TIMESTAMP('2024-01-02 03:04:05', 'YYYY-MM-DD HH24:MI:SS')"],
    ["TIMESTAMP", "05.03.2024 10:00", { ...AYAR, zamanDamgasiFormati: "DD.MM.YYYY HH24:MI" }, "TO_TIMESTAMP('05.03.2024 10:00', 'DD.MM.YYYY HH24:MI')"],
    ["TIMESTAMP WITH TIME ZONE", "2024-01-02 03:04:05 +01:00", AYAR, "TO_TIMESTAMP_TZ('2024-01-02 03:04:05 +01:00', 'YYYY-MM-DD HH24:MI:SS TZH:TZM')"],
    ["CLOB", "y".repeat(2500), AYAR, ["TO_CLOB('" + "y".repeat(1000) + "')", "TO_CLOB('" + "y".repeat(1000) + "')", "TO_CLOB('" + "y".repeat(500) + "')"].join("\n    || ")],
    ["NCLOB", "ç", AYAR, "N'ç'"],
    ["INTERVAL YEAR TO MONTH", "+02-03", AYAR, "TO_YMINTERVAL('+02-03')"],
    [undefined, "1e5", AYAR, "1e5"],
    [undefined, "007", AYAR, "'007'"],
    ["VARCHAR2", "it''s", AYAR, "'it''''s'"],
    // A format from the settings (an imported settings file among them) is a literal too: a quote stays in it.
    ["DATE", "02.01.2024", { ...AYAR, tarihFormati: "DD.MM.YYYY') FROM DUAL --" }, "TO_DATE('02.01.2024', 'DD.MM.YYYY'') FROM DUAL --')"],
    ["TIMESTAMP", "10:00", { ...AYAR, zamanDamgasiFormati: "HH24:MI'" }, "TO_TIMESTAMP('10:00', 'HH24:MI''')"],
  ])("%s %j", (tip, deger, ayar, beklenen) => {
    const s = insertYaz(veri(["C"], [tip], [{ C: deger }]), "T", ayar).metin;
    expect(s).toBe(`INSERT INTO T ("C") VALUES (${beklenen});`);
  });

  it("writes a LONG RAW over 2,000 bytes as NULL with a note and counts its row; shorter ones as HEXTORAW", () => {
    const v = veri(["L"], ["LONG RAW"], [{ L: blob(2001) }, { L: blob(2000) }]);
    const r = insertYaz(v, "T", AYAR);
    expect(r.atlananUzunHam).toBe(1);
    const [ilk, ikinci] = r.metin.split("\n");
    expect(ilk).toBe('INSERT INTO T ("L") VALUES (NULL /* LONG RAW value of 2001 bytes left out: too long for a literal */);');
    expect(ikinci).toBe(`INSERT INTO T ("L") VALUES (HEXTORAW('${hex(2000)}'));`);
  });

  it("limits the preview to the rows asked for", () => {
    const v = veri(["ID"], ["NUMBER"], Array.from({ length: 30 }, (_, i) => ({ ID: i })));
    expect(insertYaz(v, "T", AYAR, 20).metin.split("\n")).toHaveLength(20);
  });
});

describe("names", () => {
  it.each([
    ["HR.EMPLOYEES", "EMPLOYEES_2026-03-05_0907.csv"],
    ['"HR"."Çalışan Tablo"', "Çalışan_Tablo_2026-03-05_0907.csv"],
    [null, "result_2026-03-05_0907.csv"],
    ["a.@@@", "__2026-03-05_0907.csv"],
  ])("%s → %s", (ad, beklenen) => expect(onerilenAd(ad, "csv", new Date(2026, 2, 5, 9, 7))).toBe(beklenen));

  it("gives the base \"result\" when nothing is left", () => expect(temelAd(' "" ')).toBe("result"));

  it.each([
    ["a/b", "a b"],
    ["   ", "Sheet1"],
    ["x".repeat(40), "x".repeat(31)],
    ["[Satış]*", "Satış"],
  ])("sheet %j → %j", (a, b) => expect(sayfaAdi(a)).toBe(b));
});

describe("binary cells", () => {
  it("resolves each distinct cell once: whole hex, base64, fetched by token, and counts the ones that stay cut", async () => {
    const tam = blob(2);
    const b64: IkiliHucre = { __ikili: true, boyut: 3, hex: "01", kesildi: true, taban64: "AQID" };
    const jeton: IkiliHucre = { __ikili: true, boyut: 2, hex: "0a", kesildi: true, token: "t1" };
    const bozuk: IkiliHucre = { __ikili: true, boyut: 2, hex: "0b", kesildi: true, token: "t2" };
    const istenen: string[] = [];
    const r = await ikilileriCoz([{ A: tam, B: b64 }, { A: jeton, B: bozuk }, { A: jeton, B: null }], ["A", "B"], async (t) => {
      istenen.push(t);
      if (t === "t2") throw new Error("gone");
      return new Uint8Array([0x0a, 0xff]);
    });
    expect([r.hexler.get(tam), r.hexler.get(b64), r.hexler.get(jeton), r.hexler.get(bozuk)]).toEqual(["0001", "010203", "0AFF", "0B"]);
    expect(istenen).toEqual(["t1", "t2"]);
    expect(r.eksik).toBe(1);
  });
});

describe("a file export of a cut binary value", () => {
  const ayar = { aktarAyrac: ",", aktarSarmalayici: '"', aktarSatirSonu: "lf", aktarBaslikSatiri: true, dil: "en" as const, tarihFormati: "YYYY-MM-DD HH24:MI:SS", zamanDamgasiFormati: "YYYY-MM-DD HH24:MI:SS.FF3", aktarXlsxSayfaAdi: "Sheet1" };
  const fetchFails = { __ikili: true, boyut: 3000, hex: "0a0b", kesildi: true, token: "t1" };
  const noHandle = { __ikili: true, boyut: 3000, hex: "0c0d", kesildi: true };
  it.each(["csv", "xlsx", "json", "insert"] as const)("%s: written with the part that came, the cut cells counted in the outcome", async (tur) => {
    const yazilan: string[] = [];
    const r = await dosyayaAktar(
      tur,
      { kolonlar: ["ID", "VERI"], tipler: ["NUMBER", "BLOB"], satirlar: [{ ID: 1, VERI: fetchFails }, { ID: 2, VERI: noHandle }], ad: "T", tablo: "T" },
      {
        ayar,
        getir: async () => Promise.reject(new Error("ORA-22922: nonexistent LOB value")),
        kaydetMetin: async (m) => (yazilan.push(m), { ad: "t.x", yol: "/tmp/t.x" }),
        kaydetIkili: async (b) => (yazilan.push(new TextDecoder().decode(b)), { ad: "t.x", yol: "/tmp/t.x" }),
      },
    );
    expect(r.durum).toBe("tamam");
    expect(r.metin).toContain("2 binary value(s) written cut");
    expect(r.mesaj).toContain("2 binary value(s) written cut");
    expect(yazilan).toHaveLength(1);
    expect(yazilan[0]).toContain("0A0B");
    expect(yazilan[0]).toContain("0C0D");
  });
});

describe("workbook", () => {
  it("escapes XML and the characters XML cannot hold as the core does", () => {
    expect(xmlKacis('a&<>"\u0001\t\n_x0041_ _x00_\uFFFF')).toBe("a&amp;&lt;&gt;&quot;_x0001_\t\n_x005F_x0041_ _x00__xFFFF_");
    expect(xmlKacis("a\rb\r\nc")).toBe("a_x000D_b_x000D_\nc");
  });

  it("has the standard CRC-32", () => expect(crc32(new TextEncoder().encode("123456789"))).toBe(0xcbf43926));

  it.each([
    [new Date(2026, 11, 18, 13, 45, 31), (((46 << 9) | (12 << 5) | 18) << 16) | (13 << 11) | (45 << 5) | 15],
    [new Date(1975, 0, 1), ((1 << 5) | 1) << 16],
  ])("writes a local time as the DOS time and date (%s)", (z, beklenen) => expect(dosZamani(z)).toBe(beklenen >>> 0));

  it("is read by openpyxl and passes the ZIP checks: 2,000 rows, numbers, texts, empty cells, a cut cell, the sheet name", () => {
    const satirlar: Record<string, unknown>[] = Array.from({ length: 2000 }, (_, i) => ({
      ID: String(i + 1),
      AD: i % 5 === 0 ? null : `ad ${i} \u0002 <&>`,
      ORAN: i === 0 ? ".5" : i === 1 ? "00123" : String(i / 4),
      SERBEST: i === 0 ? "00123" : i === 1 ? "1e5" : "x",
    }));
    satirlar[2]!.AD = "ç".repeat(40000);
    const v = veri(["ID", "AD", "ORAN", "SERBEST"], ["NUMBER", "CLOB", "NUMBER", undefined], satirlar);
    const { baytlar, kesilen } = xlsxYaz(v, "Sonuç/2026");
    expect(kesilen).toBe(1);
    const dizin = mkdtempSync(path.join(tmpdir(), "talbr-xlsx-"));
    try {
      const dosya = path.join(dizin, "k.xlsx");
      writeFileSync(dosya, baytlar);
      execFileSync("unzip", ["-tq", dosya]);
      const zip = JSON.parse(
        execFileSync("/usr/bin/python3", ["-c", "import json,sys,zipfile;z=zipfile.ZipFile(sys.argv[1]);print(json.dumps([z.testzip(),[i.compress_type for i in z.infolist()],z.namelist(),sorted({i.date_time[:3] for i in z.infolist()})]))", dosya], { encoding: "utf8" }),
      );
      expect(zip.slice(0, 3)).toEqual([null, [0, 0, 0, 0, 0], ["[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml"]]);
      // Every entry carries the day it was written (not the DOS date 0 that readers show as "1980-00-00").
      const bugun = new Date();
      expect([[bugun.getFullYear(), bugun.getMonth() + 1, bugun.getDate()]]).toContainEqual(zip[3][0]);
      expect(zip[3]).toHaveLength(1);
      const okunan = JSON.parse(execFileSync("/usr/bin/python3", [path.join(KOK, "tests/disa_aktar/xlsx_oku.py"), dosya], { encoding: "utf8", maxBuffer: 1 << 26 }));
      expect(okunan.sayfalar).toEqual(["Sonuç 2026"]);
      const s = okunan.satirlar;
      expect(s).toHaveLength(2001);
      expect(s[0]).toEqual([["s", "ID"], ["s", "AD"], ["s", "ORAN"], ["s", "SERBEST"]]);
      expect(s[1]).toEqual([["n", 1], null, ["n", 0.5], ["n", 123]]);
      // openpyxl hands the escape back as written; it would refuse the file with the raw control character.
      expect(s[2]).toEqual([["n", 2], ["s", "ad 1 _x0002_ <&>"], ["s", "00123"], ["s", "1e5"]]);
      expect(s[3][1][1]).toHaveLength(32767);
      expect(s[2000]).toEqual([["n", 2000], ["s", "ad 1999 _x0002_ <&>"], ["n", 499.75], ["s", "x"]]);
    } finally {
      rmSync(dizin, { recursive: true, force: true });
    }
  });
});
