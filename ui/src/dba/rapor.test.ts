import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { describe, expect, it } from "vitest";
import {
  csvAlan,
  csvYaz,
  HAZIR_RAPORLAR,
  iceAktar,
  kategoriGruplari,
  kisalt,
  paylasimMetni,
  pdfSayfalari,
  pdfTemizle,
  pdfYaz,
  raporlariOku,
  raporlariYaz,
  RAPOR_ANAHTARI,
  yeniRapor,
  type KayitliRapor,
} from "./rapor";

let n = 0;
const saat = { simdi: () => 1_700_000_000_000 + n++, rastgele: () => 0.5 };
const girdi = (satir: number, kolon = 3) => ({
  baslik: "Rapor",
  kolonlar: Array.from({ length: kolon }, (_, i) => `K${i}`),
  satirlar: Array.from({ length: satir }, (_, r) => Array.from({ length: kolon }, (_, i) => `${r}-${i}`)),
  altBaslik: "16.12.2026 04:00",
  bosMetin: "This report returned no rows",
});
const satirSayilari = (satir: number) => pdfSayfalari(girdi(satir, 1)).map((s) => s.filter((y) => y.boy === 8).length);

describe("CSV", () => {
  it.each([
    ["plain", "plain"],
    ["a,b", '"a,b"'],
    ['say "hi"', '"say ""hi"""'],
    ["two\nlines", '"two\nlines"'],
    ["lone\rreturn", '"lone\rreturn"'],
    ["", ""],
  ])("%j → %j", (v, beklenen) => expect(csvAlan(v)).toBe(beklenen));

  it("a header of the first row's keys, null as empty, no line feed after the last line", () => {
    expect(csvYaz([{ A: 1, B: null }, { A: "x,y", B: "z" }])).toBe('A,B\n1,\n"x,y",z');
    expect(csvYaz([])).toBe("");
  });
});

describe("PDF", () => {
  it("rows per page: 100 → 51 + 49, 104 → 51 + 53, 105 → three pages", () => {
    expect(satirSayilari(100)).toEqual([51, 49]);
    expect(satirSayilari(104)).toEqual([51, 53]);
    expect(satirSayilari(105)).toEqual([51, 53, 1]);
    // Every page repeats the header row.
    expect(pdfSayfalari(girdi(105, 2)).map((s) => s.filter((y) => y.boy === 9 && y.kalin).length)).toEqual([2, 2, 2]);
  });

  it("Turkish letters folded, other characters above Latin-1 a question mark, long cells shortened", () => {
    expect(pdfTemizle("ğĞıİşŞ çÇöÖüÜ")).toBe("gGiIsS çÇöÖüÜ");
    expect(pdfTemizle("表a😀")).toBe("?a?");
    expect(kisalt("abcdefgh", 6)).toBe("abcd..");
    expect(kisalt("abc", 3)).toBe("abc");
    const s = pdfSayfalari({ ...girdi(1, 20), satirlar: [Array.from({ length: 20 }, () => "x".repeat(40))] });
    expect(s[0]!.find((y) => y.boy === 8)!.metin).toBe("xxx..");
    const bos = pdfSayfalari({ ...girdi(0, 0), bosMetin: "Bu rapor satır döndürmedi" });
    expect(bos[0]!.filter((y) => y.boy === 8).map((y) => y.metin)).toEqual(["Bu rapor satir döndürmedi"]);
  });

  it("the file is well formed: offsets in the table, escaped text, one byte per character", () => {
    const b = pdfYaz({ ...girdi(120), baslik: "Şema (a\\b) 表" });
    let metin = "";
    for (const c of b) metin += String.fromCharCode(c);
    expect(metin.startsWith("%PDF-1.4\n")).toBe(true);
    expect(metin).toContain("(Sema \\(a\\\\b\\) ?) Tj");
    const xref = Number(/startxref\n(\d+)\n%%EOF/.exec(metin)![1]);
    expect(metin.slice(xref, xref + 4)).toBe("xref");
    const kayitlar = metin.slice(xref).split("\n").slice(3).filter((l: string) => l.endsWith(" 00000 n "));
    expect(kayitlar).toHaveLength(4 + 2 * 3);
    kayitlar.forEach((k: string, i: number) => expect(metin.slice(Number(k.slice(0, 10)), Number(k.slice(0, 10)) + 8)).toBe(`${i + 1} 0 obj`.padEnd(8, "\n").slice(0, 8)));
    const uzunluk = Number(/\/Length (\d+) >>\nstream\n/.exec(metin)![1]);
    const bas = metin.indexOf("stream\n") + 7;
    expect(metin.slice(bas + uzunluk, bas + uzunluk + 10)).toBe("\nendstream");

    // The system's own PDF tools accept it and draw its first page (the picture is kept for a look).
    if (existsSync("/usr/bin/qpdf") && existsSync("/usr/bin/pdftoppm")) {
      const d = mkdtempSync(path.join(tmpdir(), "talbr-pdf-"));
      const dosya = path.join(d, "rapor.pdf");
      writeFileSync(dosya, b);
      execFileSync("qpdf", ["--check", dosya]);
      const hedef = path.join(process.cwd(), "..", "build", "e2e-artefakt");
      execFileSync("mkdir", ["-p", hedef]);
      execFileSync("pdftoppm", ["-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", dosya, path.join(hedef, "dba-rapor-pdf")]);
      expect(existsSync(path.join(hedef, "dba-rapor-pdf.png"))).toBe(true);
    }
  });
});

describe("the report library", () => {
  const depo = () => {
    const m = new Map<string, string>();
    return { getItem: (k: string) => m.get(k) ?? null, setItem: (k: string, v: string) => void m.set(k, v), m };
  };

  it("a new report is trimmed, a blank category is General; the list survives storage and a bad value reads empty", () => {
    const r = yeniRapor("  Mine ", "  ", "select 1 from dual", saat);
    expect(r).toMatchObject({ ad: "Mine", kategori: "General", sql: "select 1 from dual" });
    expect(r.id).toMatch(/^\d{13}-[0-9a-z]{6}$/);
    expect(r.eklenme).toBe(Math.floor(Number(r.id.split("-")[0]) / 1000));
    const d = depo();
    raporlariYaz(d, [r]);
    expect(raporlariOku(d)).toEqual([r]);
    d.m.set(RAPOR_ANAHTARI, "{bozuk");
    expect(raporlariOku(d)).toEqual([]);
    expect(raporlariOku(null)).toEqual([]);
  });

  it("categories: built-in and saved in code-unit order, built-ins first", () => {
    const k = yeniRapor("K", "Storage", "select 1 from dual", saat);
    const a = yeniRapor("A", "apps", "select 1 from dual", saat);
    const g = kategoriGruplari([k, a]);
    expect(g.map((x) => x.kategori)).toEqual(["Performance", "Schema", "Security", "Storage", "apps"]);
    expect(g[3]!.hazir.map((r) => r.ad)).toEqual(["Tablespace usage", "Top 20 largest tables"]);
    expect(g[3]!.kayitli).toEqual([k]);
  });

  it("a share file imported twice adds nothing the second time; a repeated name in one file adds once; a broken file adds nothing", () => {
    const mevcut: KayitliRapor[] = [yeniRapor("Old", "X", "select 1 from dual", saat)];
    const dosya = JSON.stringify({
      tur: "anything",
      raporlar: [
        { ad: "New", kategori: "Ops", sql: "select 2 from dual" },
        { ad: "New", sql: "select 3 from dual" },
        { ad: "Old", sql: "select 4 from dual" },
        { ad: "  ", sql: "select 5 from dual" },
        { ad: "NoSql", sql: " " },
        { ad: "Cat", kategori: 5, sql: "select 6 from dual" },
        "junk",
      ],
    });
    const bir = iceAktar(mevcut, dosya, saat);
    expect([bir.eklenen, bir.atlanan]).toEqual([2, 5]);
    expect(bir.liste.map((r) => [r.ad, r.kategori])).toEqual([["Old", "X"], ["New", "Ops"], ["Cat", "General"]]);
    const iki = iceAktar(bir.liste, paylasimMetni(bir.liste), saat);
    expect([iki.eklenen, iki.atlanan]).toEqual([0, 3]);
    expect(iki.liste).toEqual(bir.liste);
    expect(iceAktar(mevcut, "{not json", saat)).toEqual({ liste: mevcut, eklenen: 0, atlanan: 0 });
    expect(iceAktar(mevcut, '{"raporlar": 3}', saat).eklenen).toBe(0);
    expect(JSON.parse(paylasimMetni(mevcut))).toEqual({ tur: "tallowbracken-dba-raporlari", surum: 1, raporlar: mevcut });
    expect(paylasimMetni([])).toContain('\n  "surum": 1');
  });

  it("built-in statements put their clauses on lines of their own; tablespace sizes use each tablespace's block size", () => {
    for (const r of HAZIR_RAPORLAR) {
      for (const kelime of ["FROM", "WHERE", "ORDER BY", "FETCH FIRST"])
        if (r.sql.includes(` ${kelime} `) || r.sql.includes(`${kelime} `))
          expect(r.sql.split("\n").some((l) => l.trimStart().startsWith(kelime)), `${r.ad}: ${kelime}`).toBe(true);
    }
    const ts = HAZIR_RAPORLAR.find((r) => r.ad === "Tablespace usage")!.sql;
    expect(ts).toContain("block_size");
    expect(ts).not.toMatch(/\* 8 \//);
  });
});
