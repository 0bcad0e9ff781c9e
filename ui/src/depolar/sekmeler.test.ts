import { beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { geriYukle, kaynakBasligi, kullanilanNumaralar, saklanacakListe, yeniNumara, type Sekme } from "./sekmeler";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

const ws = (baslik: string, wsId?: number, ek: Record<string, unknown> = {}) => ({ tur: "worksheet", baslik, icerik: "", wsId, ...ek });
const ozet = (l: Sekme[]) => l.map((s) => [s.tur, s.baslik, s.wsId]);

describe("restoring the stored tab list", () => {
  it.each([
    ["not JSON", "{oops"],
    ["not a list", '{"tur":"worksheet"}'],
    ["a number", "42"],
    ["nothing stored", null],
  ])("%s gives no tabs (the welcome tab stands alone)", (_ad, ham) => {
    expect(geriYukle(ham)).toEqual([]);
  });

  it("gives duplicated numbers fresh ones, keeping the first, and retitles duplicated titles", () => {
    const ham = JSON.stringify([
      ws("Worksheet 1", 1),
      ws("Worksheet 1", 1),
      ws("Sales", 3),
      ws("Sales", 3),
      ws("Worksheet 2", 2),
    ]);
    const l = geriYukle(ham);
    const nolar = l.map((s) => s.wsId);
    expect(new Set(nolar).size).toBe(5);
    expect(nolar[0]).toBe(1);
    expect(nolar[2]).toBe(3);
    expect(nolar[4]).toBe(2);
    // The duplicate "Worksheet 1" is named after its fresh number; a user's own title stays.
    expect(l[1]!.baslik).toBe(`Worksheet ${l[1]!.wsId}`);
    expect(l[3]!.baslik).toBe("Sales");
    const basliklar = l.filter((s) => /^Worksheet \d+$/.test(s.baslik)).map((s) => s.baslik);
    expect(new Set(basliklar).size).toBe(basliklar.length);
  });

  it("retitles a duplicated title even when the numbers differ", () => {
    const l = geriYukle(JSON.stringify([ws("Worksheet 1", 1), ws("Worksheet 1", 2)]));
    expect(ozet(l)).toEqual([
      ["worksheet", "Worksheet 1", 1],
      ["worksheet", "Worksheet 2", 2],
    ]);
  });

  it("restores a worksheet without its connection, suggesting the stored one", () => {
    const [a, b] = geriYukle(
      JSON.stringify([
        ws("A", 1, { baglanti: "PROD1", oneri: "X", yol: "/t/a.sql", sabit: true, kirli: true, icerik: "select 1" }),
        ws("B", 2, { baglanti: null, oneri: "DEV" }),
      ]),
    );
    expect(a).toMatchObject({ id: "ws-geri-0", baglanti: null, oneri: "PROD1", yol: "/t/a.sql", sabit: true, kirli: true, icerik: "select 1" });
    expect(b).toMatchObject({ id: "ws-geri-1", baglanti: null, oneri: "DEV" });
  });

  it("makes single tabs once, and source and describe tabs with their targets", () => {
    const l = geriYukle(
      JSON.stringify([
        { tur: "dba", baslik: "x" },
        { tur: "git", baslik: "y" },
        { tur: "dba", baslik: "again" },
        { tur: "kaynak", baslik: "PKG (tanım)", kaynak: { owner: "HR", tip: "PACKAGE", obje: "PKG" }, baglanti: "DEV" },
        { tur: "kaynak", baslik: "my own", kaynak: { owner: "HR", tip: "VIEW", obje: "V" } },
        { tur: "kaynak", baslik: "twice", kaynak: { owner: "HR", tip: "VIEW", obje: "V" } },
        { tur: "kaynak", baslik: "broken", kaynak: { owner: "HR" } },
        { tur: "describe", baslik: "EMP (describe)", describe: { owner: "HR", ad: "EMP", n: 2 }, wsId: 4 },
        "junk",
      ]),
    );
    expect(l.map((s) => [s.id, s.baslik])).toEqual([
      ["dba", "DBA"],
      ["git", "Git"],
      // The ids an opener computes, once each.
      ["k-HR.PACKAGE.PKG", "PKG (spec)"],
      ["k-HR.VIEW.V", "my own"],
      ["d-HR.EMP", "EMP (describe)"],
    ]);
    expect(l[2]!.baglanti).toBe("DEV");
    expect(l[4]!.wsId).toBe(4);
  });

  it("writes what it reads back, leaving out the welcome tab, with the latest text", () => {
    const l = geriYukle(JSON.stringify([ws("A", 1, { icerik: "old" }), { tur: "git", baslik: "Git" }]));
    const hos: Sekme = { id: "hosgeldin", baslik: "Welcome", tur: "hosgeldin", icerik: "", baglanti: null, oneri: null, yol: null, sabit: false, kirli: false };
    const yazilan = saklanacakListe([hos, ...l], new Map([["ws-geri-0", "new"]]));
    expect(yazilan).toEqual([
      { tur: "worksheet", baslik: "A", icerik: "new", baglanti: null, oneri: null, yol: null, sabit: false, kirli: false, wsId: 1 },
      { tur: "git", baslik: "Git" },
    ]);
    expect(ozet(geriYukle(JSON.stringify(yazilan)))).toEqual(ozet(l));
  });
});

describe("worksheet numbers", () => {
  it.each([
    [[], 1],
    [[{ wsId: 1, baslik: "x" }, { wsId: 3, baslik: "y" }], 2],
    // Titles hold numbers too, detached tabs count like any other.
    [[{ wsId: 1, baslik: "Worksheet 2" }], 3],
    [[{ baslik: "Worksheet 1" }, { baslik: "Worksheet 01x" }], 2],
  ])("after %j the next is %i", (sekmeler, beklenen) => {
    expect(yeniNumara(kullanilanNumaralar(sekmeler))).toBe(beklenen);
  });
});

describe("source tab titles", () => {
  it.each([
    [{ tip: "PACKAGE", obje: "P", ddl: false, uye: null }, "P (spec)"],
    [{ tip: "PACKAGE BODY", obje: "P", ddl: false, uye: null }, "P (body)"],
    [{ tip: "PACKAGE BODY", obje: "P", ddl: false, uye: "RUN" }, "P.RUN"],
    [{ tip: "TABLE", obje: "T", ddl: true, uye: null }, "T (DDL)"],
    [{ tip: "VIEW", obje: "V", ddl: false, uye: null }, "V"],
  ])("%j → %s", (k, b) => expect(kaynakBasligi(k)).toBe(b));

  it("follows the UI language", () => {
    ayarlariGuncelle({ dil: "tr" });
    expect(kaynakBasligi({ tip: "PACKAGE", obje: "P", ddl: false, uye: null })).toBe("P (tanım)");
  });
});
