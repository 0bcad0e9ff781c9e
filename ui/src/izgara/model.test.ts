import { describe, expect, it } from "vitest";
import { gorunenDeger, hucreGorunumu, tarihBicimle, type BicimAyari, type IkiliHucre } from "../aktar/bicim";
import {
  bul,
  genislikAnahtari,
  gorunenSiralar,
  hucreyeKaydir,
  kolonAraligi,
  kolonKenarlari,
  secimOzeti,
  secimTsv,
  satirTsv,
  siralamaDongusu,
  tumuDuzMetin,
  tumuTsv,
  type KopyaGirdisi,
  type Satir,
} from "./model";
import { tusaGore, tekHucre } from "./secim";

const AYAR: BicimAyari = {
  bosDegerGoster: true,
  sayiBicimi: "yerel",
  tarihFormati: "YYYY-MM-DD HH24:MI:SS",
  zamanDamgasiFormati: "YYYY-MM-DD HH24:MI:SS.FF3",
  dil: "en",
};

const sirali = (satirlar: Satir[], kolon: string, yon: "artan" | "azalan", tipler?: string[]) =>
  gorunenSiralar({ satirlar, kolonlar: Object.keys(satirlar[0] ?? { [kolon]: 1 }), tipler, siralama: { kolon, yon }, filtreler: {}, ayar: AYAR }).map(
    (i) => satirlar[i]![kolon],
  );

describe("sorting", () => {
  const karisik: Satir[] = [{ V: "b" }, { V: "10" }, { V: null }, { V: "9" }, { V: "A" }, { V: 2 }, { V: null }, { V: "a" }];

  it("compares numeric pairs as numbers, other pairs by text, nulls last ascending and first descending", () => {
    expect(sirali(karisik, "V", "artan")).toEqual([2, "9", "10", "a", "A", "b", null, null]);
    expect(sirali(karisik, "V", "azalan")).toEqual([null, null, "b", "A", "a", "10", "9", 2]);
  });

  it("keeps equal rows in their loaded order", () => {
    const s: Satir[] = [{ K: "x", N: 1 }, { K: "y", N: 2 }, { K: "x", N: 3 }, { K: "y", N: 4 }];
    const siralar = gorunenSiralar({ satirlar: s, kolonlar: ["K", "N"], siralama: { kolon: "K", yon: "artan" }, filtreler: {}, ayar: AYAR });
    expect(siralar.map((i) => s[i]!.N)).toEqual([1, 3, 2, 4]);
  });

  it("cycles ascending, descending, none on header clicks", () => {
    let s = siralamaDongusu(null, "A");
    expect(s).toEqual({ kolon: "A", yon: "artan" });
    s = siralamaDongusu(s, "A");
    expect(s).toEqual({ kolon: "A", yon: "azalan" });
    expect(siralamaDongusu(s, "A")).toBeNull();
    expect(siralamaDongusu(s, "B")).toEqual({ kolon: "B", yon: "artan" });
  });

  it("orders Turkish texts by the Turkish collation", () => {
    const s: Satir[] = [{ V: "Şeker" }, { V: "Sade" }, { V: "Tuz" }, { V: "Çay" }, { V: "Cam" }];
    const siralar = gorunenSiralar({ satirlar: s, kolonlar: ["V"], siralama: { kolon: "V", yon: "artan" }, filtreler: {}, ayar: { ...AYAR, dil: "tr" } });
    expect(siralar.map((i) => s[i]!.V)).toEqual(["Cam", "Çay", "Sade", "Şeker", "Tuz"]);
  });
});

describe("column filters", () => {
  const satirlar: Satir[] = [{ AD: "SMITHSON", N: 1 }, { AD: "jones", N: 2 }, { AD: null, N: 3 }, { AD: "TOM", N: 4 }];
  const filtre = (f: Record<string, string>, s = satirlar, ayar = AYAR) =>
    gorunenSiralar({ satirlar: s, kolonlar: ["AD", "N"], siralama: null, filtreler: f, ayar }).map((i) => s[i]!.N);

  it.each([
    ["two lower-case letters match upper case inside a longer text", { AD: "th" }, [1]],
    ["a null cell never matches a non-empty text, not even the null marker", { AD: "nu" }, []],
    ["empty fields do not filter", { AD: "", N: "" }, [1, 2, 3, 4]],
    ["every non-empty field must hold", { AD: "o", N: "4" }, [4]],
  ])("%s", (_, f, beklenen) => {
    expect(filtre(f)).toEqual(beklenen);
  });

  it("reads the display text, so a Turkish decimal comma matches", () => {
    const s: Satir[] = [{ AD: "x", N: "1.5" }, { AD: "y", N: "2" }];
    const siralar = gorunenSiralar({ satirlar: s, kolonlar: ["AD", "N"], tipler: ["VARCHAR2", "NUMBER"], siralama: null, filtreler: { N: "1,5" }, ayar: { ...AYAR, dil: "tr" } });
    expect(siralar).toEqual([0]);
  });

  it("lower-cases by the UI language: Turkish dotted and dotless i", () => {
    const s: Satir[] = [{ AD: "İSTANBUL", N: 1 }, { AD: "ISPARTA", N: 2 }];
    expect(filtre({ AD: "is" }, s, { ...AYAR, dil: "tr" })).toEqual([1]);
    expect(filtre({ AD: "ıs" }, s, { ...AYAR, dil: "tr" })).toEqual([2]);
  });
});

describe("find", () => {
  const satirlar: Satir[] = [{ A: "alpha", B: "beta" }, { A: "gamma", B: null }, { A: "Alpine", B: "x" }];
  const g = { satirlar, kolonlar: ["A", "B"], ayar: AYAR };
  it("finds plain text case-insensitively row by row, and regular expressions", () => {
    expect(bul("AL", false, [0, 1, 2], ["A", "B"], g).isabetler).toEqual([{ satir: 0, kolon: 0 }, { satir: 2, kolon: 0 }]);
    expect(bul("^(beta|x)$", true, [0, 1, 2], ["A", "B"], g).isabetler).toEqual([{ satir: 0, kolon: 1 }, { satir: 2, kolon: 1 }]);
  });
  it("finds nothing for an invalid pattern", () => {
    expect(bul("(", true, [0, 1, 2], ["A", "B"], g)).toEqual({ isabetler: [], fazla: false });
  });
  it("stops at 5000 hits and says there are more", () => {
    const cok = Array.from({ length: 2600 }, () => ({ A: "x", B: "x" }));
    const r = bul("x", false, cok.map((_, i) => i), ["A", "B"], { ...g, satirlar: cok });
    expect(r.isabetler).toHaveLength(5000);
    expect(r.fazla).toBe(true);
  });
});

describe("copy forms", () => {
  const ikili: IkiliHucre = { __ikili: true, boyut: 4, hex: "DEADBEEF" };
  const satirlar: Satir[] = [
    { ID: 1, AD: "Al", NOT: null, B: ikili },
    { ID: 22, AD: "Bartholomew", NOT: "x", B: null },
  ];
  const k: KopyaGirdisi = { satirlar, siralar: [0, 1], kolonlar: ["ID", "AD", "NOT", "B"], tumKolonlar: ["ID", "AD", "NOT", "B"], ayar: AYAR };

  it("copies a rectangle as TSV, with or without its column names", () => {
    expect(secimTsv(k, { r1: 0, r2: 1, c1: 1, c2: 2 })).toBe("Al\t\nBartholomew\tx");
    expect(secimTsv(k, { r1: 0, r2: 0, c1: 0, c2: 1 }, true)).toBe("ID\tAD\n1\tAl");
  });

  it("copies a row, and all rows with headers; binary cells as their display text, null as empty", () => {
    expect(satirTsv(k, 0)).toBe("1\tAl\t\t4 B · DE AD BE EF");
    expect(tumuTsv(k)).toBe("ID\tAD\tNOT\tB\n1\tAl\t\t4 B · DE AD BE EF\n22\tBartholomew\tx\t");
  });

  it("pads plain text to each column's widest value and ends lines without blanks", () => {
    const iki: KopyaGirdisi = { ...k, kolonlar: ["AD", "ID"], tumKolonlar: ["ID", "AD", "NOT", "B"] };
    expect(tumuDuzMetin(iki)).toBe(["AD           ID", "-----------  --", "Al           1", "Bartholomew  22"].join("\n"));
    const sonuBos: KopyaGirdisi = { ...k, kolonlar: ["AD", "NOT"] };
    expect(tumuDuzMetin(sonuBos).split("\n").every((s) => s === s.trimEnd())).toBe(true);
  });

  it("copies the rows in their shown order", () => {
    expect(tumuTsv({ ...k, siralar: [1, 0], kolonlar: ["ID"] })).toBe("ID\n22\n1");
  });
});

describe("the Σ line", () => {
  const k: KopyaGirdisi = {
    satirlar: [{ A: "1.005", B: "x" }, { A: 2, B: null }, { A: "3", B: "7" }],
    siralar: [0, 1, 2],
    kolonlar: ["A", "B"],
    tumKolonlar: ["A", "B"],
    ayar: AYAR,
  };
  it("sums the numeric cells of a selection of two or more cells", () => {
    expect(secimOzeti(k, { r1: 0, r2: 2, c1: 0, c2: 1 })).toEqual({ toplam: 13.01, ortalama: 3.25, adet: 4 });
    expect(secimOzeti(k, { r1: 0, r2: 0, c1: 0, c2: 0 })).toBeNull();
    expect(secimOzeti(k, { r1: 0, r2: 1, c1: 1, c2: 1 })).toBeNull();
  });
});

describe("cell display", () => {
  it.each([
    ["DD.MM.YYYY on a DATE", "DATE", "2024-03-05 10:00:00", { tarihFormati: "DD.MM.YYYY" }, "05.03.2024"],
    ["a format with an unknown letter leaves the text", "DATE", "2024-03-05 10:00:00", { tarihFormati: "DD.MM.YYYY Q" }, "2024-03-05 10:00:00"],
    ["months, 12-hour clock and quoted text", "DATE", "2024-03-05 14:07:09", { tarihFormati: 'DD MON YYYY "at" HH12:MI PM' }, "05 MAR 2024 at 02:07 PM"],
    ["MONTH and A.M.", "DATE", "2024-11-05 00:30:00", { tarihFormati: "MONTH DD, RR HH:MI A.M." }, "NOVEMBER 05, 24 12:30 A.M."],
    ["a timestamp fraction cut and padded", "TIMESTAMP(6)", "2024-03-05 10:00:00.123456", { zamanDamgasiFormati: "HH24:MI:SS.FF2|FF9|FF" }, "10:00:00.12|123456000|123456"],
    ["the default date format leaves the text", "DATE", "2024-03-05 10:00:00", {}, "2024-03-05 10:00:00"],
    ["a timestamp with time zone is never re-shown", "TIMESTAMP(6) WITH TIME ZONE", "2024-03-05 10:00:00.1 +02:00", { zamanDamgasiFormati: "DD.MM.YYYY" }, "2024-03-05 10:00:00.1 +02:00"],
    ["a leading point gets a zero", "NUMBER", ".5", {}, "0.5"],
    ["a Turkish decimal comma, no grouping", "NUMBER", "-1234.25", { dil: "tr" }, "-1234,25"],
    ["raw numbers stay as received", "NUMBER", ".5", { sayiBicimi: "ham" }, ".5"],
    ["a number in a text column stays", "VARCHAR2", ".5", {}, ".5"],
  ] as const)("%s", (_, tip, deger, ayar, beklenen) => {
    expect(gorunenDeger(deger, tip, { ...AYAR, ...ayar })).toBe(beklenen);
  });

  it("shows binary values as size, picture type and first bytes, or as a badge and text", () => {
    const png: IkiliHucre = { __ikili: true, boyut: 3000, hex: "89504E470D0A1A0A0000000D49484452AABB" };
    expect(hucreGorunumu(png, "BLOB", AYAR, "(null)").metin).toBe("2.9 KB · PNG · 89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52…");
    const metinli: IkiliHucre = { __ikili: true, boyut: 20, hex: "", metin: "a\n  b", kesildi: true };
    expect(hucreGorunumu(metinli, "BLOB", AYAR, "(null)")).toEqual({ metin: "a b…", rozet: "BLOB" });
  });

  it("marks nulls, cuts long text, shows line breaks and right-aligns numbers", () => {
    expect(hucreGorunumu(null, "VARCHAR2", AYAR, "(null)")).toEqual({ metin: "(null)", bos: true });
    expect(hucreGorunumu(null, "VARCHAR2", { ...AYAR, bosDegerGoster: false }, "(null)").metin).toBe("");
    expect(hucreGorunumu("x".repeat(1200), "CLOB", AYAR, "").metin).toHaveLength(1001);
    expect(hucreGorunumu("a\nb", "VARCHAR2", AYAR, "").metin).toBe("a⏎ b");
    expect(hucreGorunumu("12.5", "VARCHAR2", AYAR, "").sag).toBe(true);
  });

  it("formats a date text of another form as it came", () => {
    expect(tarihBicimle("05/03/2024", "DD.MM.YYYY")).toBe("05/03/2024");
  });
});

describe("column set key and keys", () => {
  it("hashes the column names without the row id", () => {
    expect(genislikAnahtari(["A", "TALBR$ROWID", "B"])).toBe(genislikAnahtari(["A", "B"]));
    expect(genislikAnahtari(["A", "B"])).not.toBe(genislikAnahtari(["B", "A"]));
    // h = 5381; h = (h*33) ^ c over "A" — the value the stored widths of earlier runs live under.
    expect(genislikAnahtari(["A"])).toBe("grid-gen:" + (((5381 * 33) ^ 65) >>> 0).toString(36));
  });

  it("moves and extends the selection with the keys", () => {
    const b = { satirSayisi: 100, kolonSayisi: 5, sayfa: 10 };
    const t = (key: string, m: Partial<{ shiftKey: boolean; ctrlKey: boolean }> = {}) => ({ key, shiftKey: false, ctrlKey: false, metaKey: false, ...m });
    expect(tusaGore(tekHucre(5, 2), t("ArrowDown", { ctrlKey: true }), b)).toEqual(tekHucre(99, 2));
    expect(tusaGore(tekHucre(5, 2), t("PageDown"), b)).toEqual(tekHucre(14, 2));
    expect(tusaGore(tekHucre(5, 2), t("End", { shiftKey: true }), b)).toEqual({ bas: { r: 5, c: 2 }, son: { r: 5, c: 4 } });
    expect(tusaGore(tekHucre(5, 4), t("Tab"), b)).toEqual(tekHucre(6, 0));
    expect(tusaGore(tekHucre(6, 0), t("Tab", { shiftKey: true }), b)).toEqual(tekHucre(5, 4));
    expect(tusaGore(tekHucre(0, 0), t("ArrowUp"), b)).toEqual(tekHucre(0, 0));
    expect(tusaGore(null, t("a", { ctrlKey: true }), b)).toEqual({ bas: { r: 0, c: 0 }, son: { r: 99, c: 4 } });
    expect(tusaGore(tekHucre(1, 1), t("x"), b)).toBeNull();
  });
});

describe("the columns and the scrolling of a view", () => {
  // Row numbers 56 wide, then columns of 100, 200, 100, 300 and 100.
  const kenar = kolonKenarlari([100, 200, 100, 300, 100], 56);

  it("lays the columns' edges after the row numbers", () => {
    expect(kenar).toEqual([56, 156, 356, 456, 756, 856]);
    expect(kolonKenarlari([], 56)).toEqual([56]);
  });

  it.each([
    // view width, scrolled block (of 320 px) → columns in the page
    [0, 0, [0, 5]],
    [300, 0, [0, 5]],
    [100, 0, [0, 4]],
    [100, 1, [0, 5]],
    [100, 2, [1, 5]],
    [100, 9, [5, 5]],
  ] as const)("a view %i px wide at block %i draws the columns %j", (genislik, yatay, beklenen) =>
    expect(kolonAraligi(kenar, genislik, yatay, 320)).toEqual(beklenen),
  );

  it.each([
    // scrolled to (top, left), cell (row, column), frozen columns → new (top, left)
    ["a cell in view", [240, 0], [12, 1], 0, [240, 0]],
    ["a row above the view", [240, 0], [3, 1], 0, [72, 0]],
    ["a row below it, under a header", [0, 0], [20, 0], 0, [20 * 24 + 24 - (264 - 24), 0]],
    ["a column right of the view", [0, 0], [3, 3], 0, [0, 756 - 500]],
    ["a column left of the view", [0, 500], [0, 1], 0, [0, 156 - 56]],
    ["a column under the frozen ones", [0, 300], [0, 2], 1, [0, 356 - 156]],
    ["a frozen column", [0, 300], [0, 0], 1, [0, 300]],
  ] as const)("%s", (_, [ust, sol], [r, c], donuk, [yUst, ySol]) =>
    expect(
      hucreyeKaydir({ ust, sol, yukseklik: 264, genislik: 500 }, r, c, { satir: 24, baslik: 24, donuk, solKenar: kenar }),
    ).toEqual({ ust: yUst, sol: ySol }),
  );
});
