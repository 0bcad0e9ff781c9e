import { describe, expect, it } from "vitest";
import {
  ddlKopyasi,
  eksikSayfalar,
  gosterilecekOwnerlar,
  onerekBul,
  onerekTamponu,
  PAY_SATIR,
  SATIR_PX,
  satirlariKur,
  sayfaAnahtari,
  sayilariYenile,
  seciliMetin,
  surukleMetni,
  tipAnahtari,
  type Satir,
} from "./model";
import { gorunurAralik } from "../ortak/SanalListe";

const OWNERLAR = [
  { owner: "HR", sayi: 10 },
  { owner: "SYS", sayi: 900 },
  { owner: "SCOTT", sayi: 4 },
];

describe("which owners the tree shows", () => {
  it.each([
    ["hr", ["HR"], "HR"],
    ["HR", ["HR"], "HR"],
    ["SYS", ["HR", "SYS", "SCOTT"], null],
    ["sys", ["HR", "SYS", "SCOTT"], null],
    [null, ["HR", "SYS", "SCOTT"], null],
    ["BLAKE", ["HR", "SYS", "SCOTT"], null],
  ])("user %s sees %j, expanded %s", (kul, beklenen, genislet) => {
    const r = gosterilecekOwnerlar(OWNERLAR, kul);
    expect(r.ownerlar.map((o) => o.owner)).toEqual(beklenen);
    expect(r.genislet).toBe(genislet);
  });
  it("a lone owner is expanded, except for SYS", () => {
    expect(gosterilecekOwnerlar([{ owner: "X", sayi: 1 }], null).genislet).toBe("X");
    expect(gosterilecekOwnerlar([{ owner: "X", sayi: 1 }], "SYS").genislet).toBeNull();
  });
});

const durum = (sayfalar: Map<string, { ad: string }[]> = new Map()) => ({
  ownerlar: [{ owner: "HR", sayi: 1002 }],
  acikOwnerlar: new Set(["HR"]),
  acikTipler: new Set([tipAnahtari("HR", "TABLE")]),
  tipler: new Map([["HR", [{ tip: "TABLE", sayi: 1000 }, { tip: "VIEW", sayi: 2 }]]]),
  sayfalar,
});

describe("rows and pages", () => {
  it("flattens owners, types and one row per object, reading rows from their page", () => {
    const ilk = Array.from({ length: 200 }, (_, i) => ({ ad: `T${i}` }));
    const s = satirlariKur(durum(new Map([[sayfaAnahtari("HR", "TABLE", 0), ilk]])));
    expect(s).toHaveLength(1 + 1 + 1000 + 1);
    expect(s[2]).toMatchObject({ tur: "obje", sira: 0, obje: { ad: "T0" } });
    expect(s[201]).toMatchObject({ tur: "obje", sira: 199, obje: { ad: "T199" } });
    expect(s[202]).toMatchObject({ tur: "obje", sira: 200, obje: null });
    expect(s.at(-1)).toMatchObject({ tur: "tip", tip: "VIEW", acik: false });
  });

  it("scrolling down a type of 1,000 asks each page once, in order", () => {
    const s = satirlariKur(durum());
    const istenen = new Set<string>();
    const offsetler: number[] = [];
    for (let kaydirma = 0; kaydirma < s.length * 22; kaydirma += 300) {
      const { bas, son } = gorunurAralik(s.length, kaydirma, 400, SATIR_PX, PAY_SATIR);
      for (const e of eksikSayfalar(s, bas, son, istenen)) {
        istenen.add(e.anahtar);
        offsetler.push(e.sayfa * 200);
      }
    }
    expect(offsetler).toEqual([0, 200, 400, 600, 800]);
  });
});

describe("type-ahead", () => {
  const satir = (owner: string): Satir => ({ tur: "owner", owner, sayi: 1, acik: false });
  const s = ["ALPHA", "EMPLOYEES", "EMP", "HR", "EMPTY"].map(satir);
  it("keys within 500 ms make one text", () => {
    let t = onerekTamponu(null, "E", 0);
    t = onerekTamponu(t, "M", 200);
    t = onerekTamponu(t, "P", 450);
    expect(t.metin).toBe("EMP");
    expect(onerekTamponu(t, "H", 1000).metin).toBe("H");
  });
  it("finds the first match after the cursor, then wraps to the top", () => {
    expect(onerekBul(s, 0, "emp")).toBe(1);
    expect(onerekBul(s, 2, "EMP")).toBe(4);
    expect(onerekBul(s, 4, "EMP")).toBe(1);
    expect(onerekBul(s, 3, "ZZ")).toBeNull();
  });
  it("stays among rows of the cursor's kind", () => {
    const k: Satir[] = [
      satir("EMPX"),
      { tur: "tip", owner: "EMPX", tip: "TABLE", sayi: 2, acik: true },
      { tur: "obje", owner: "EMPX", tip: "TABLE", sira: 0, obje: { ad: "A" } },
      { tur: "obje", owner: "EMPX", tip: "TABLE", sira: 1, obje: null },
      satir("EMPY"),
    ];
    expect(onerekBul(k, 0, "E")).toBe(4);
    expect(onerekBul(k, 2, "A")).toBe(2);
  });
});

describe("texts an object row carries", () => {
  it.each([
    ["HR", "EMP", "HR.EMP"],
    ["HR", "emp", 'HR."emp"'],
    ["HR", 'a"b', 'HR."ab"'],
    ["Ali", "T$1#", '"Ali".T$1#'],
    ["HR", "1X", 'HR."1X"'],
  ])("drag %s.%s → %s", (o, a, m) => expect(surukleMetni(o, a)).toBe(m));

  it("copies the selected rows in order, leaving out objects not loaded yet", () => {
    const s: Satir[] = [
      { tur: "owner", owner: "HR", sayi: 2, acik: true },
      { tur: "tip", owner: "HR", tip: "TABLE", sayi: 2, acik: true },
      { tur: "obje", owner: "HR", tip: "TABLE", sira: 0, obje: { ad: "EMP" } },
      { tur: "obje", owner: "HR", tip: "TABLE", sira: 1, obje: null },
    ];
    expect(seciliMetin(s, [3, 2, 0, 1])).toBe("HR\nTABLE\nEMP");
  });
});

describe("Copy DDL", () => {
  it("joins the DDL and the extra statements, leaving out blank ones", () => {
    expect(ddlKopyasi({ ddl: "CREATE TABLE T (A NUMBER);", ek: "GRANT SELECT ON T TO X;" })).toEqual({
      metin: "CREATE TABLE T (A NUMBER);\n\nGRANT SELECT ON T TO X;",
    });
    expect(ddlKopyasi({ ddl: "CREATE VIEW V AS SELECT 1 FROM DUAL;", ek: "  " })).toEqual({
      metin: "CREATE VIEW V AS SELECT 1 FROM DUAL;",
    });
  });
  it("copies nothing when the DDL itself failed", () => {
    expect(ddlKopyasi({ ddl: "", ek: "", hatalar: { ddl: "ORA-31603: object not found" } })).toEqual({
      hata: "ORA-31603: object not found",
    });
  });
});

it("a refresh replaces the counts of the owners shown and adds none", () => {
  expect(sayilariYenile([{ owner: "HR", sayi: 1 }], [{ owner: "HR", sayi: 7 }, { owner: "NEW", sayi: 3 }])).toEqual([
    { owner: "HR", sayi: 7 },
  ]);
});
