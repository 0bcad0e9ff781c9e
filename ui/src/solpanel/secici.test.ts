import { describe, expect, it } from "vitest";
import { seciciGirdileri, yazarakBul, YAZARAK_BUL_BASLANGIC, type SeciciGirdisi } from "./secici";

const b = (ad: string, tip = "dev", grup?: string) => ({ ad, tip, grup });

// Entries as short texts: "-" no connection, "#group" a heading, "name*" open, "name!" prod, "+" manage.
const goster = (g: SeciciGirdisi[]) =>
  g.map((x) =>
    x.tur === "yok" ? "-" : x.tur === "yonet" ? "+" : x.tur === "baslik" ? `#${x.grup}` : `${x.ad}${x.acik ? "*" : ""}${x.prod ? "!" : ""}`,
  );

describe("selector entries", () => {
  it.each([
    {
      ad: "groups in order, each sorted numeric-aware and case-blind",
      liste: [b("db10"), b("DB2"), b("canli", "prod"), b("abc"), b("Prod1", "prod")],
      acik: ["db10", "abc"],
      dil: "en" as const,
      beklenen: ["-", "#acik", "abc*", "db10*", "#prod", "canli!", "Prod1!", "#kayitli", "DB2", "+"],
    },
    {
      ad: "an open prod connection is listed with the open ones",
      liste: [b("p", "prod"), b("t", "test")],
      acik: ["p"],
      dil: "en" as const,
      beklenen: ["-", "#acik", "p*!", "#kayitli", "t", "+"],
    },
    {
      ad: "empty groups have no heading",
      liste: [],
      acik: [],
      dil: "tr" as const,
      beklenen: ["-", "+"],
    },
    {
      ad: "Turkish collation puts ç after c and ı before i",
      liste: [b("çalışma"), b("dev"), b("cari"), b("iş"), b("ılık")],
      acik: [],
      dil: "tr" as const,
      beklenen: ["-", "#kayitli", "cari", "çalışma", "dev", "ılık", "iş", "+"],
    },
  ])("$ad", ({ liste, acik, dil, beklenen }) => {
    expect(goster(seciciGirdileri(liste, acik, dil))).toEqual(beklenen);
  });
});

describe("type-ahead", () => {
  // null stands for the entries that never match.
  const adlar = [null, "Alfa", "ankara", "Beta", "ana", null];

  // Each step: key, time, and the entry expected afterwards; the list starts on `gecerli`.
  it.each([
    { ad: "one letter goes to the next name that starts with it", gecerli: 0, adimlar: [["a", 0, 1]] },
    { ad: "the same letter again steps through the names", gecerli: 0, adimlar: [["a", 0, 1], ["a", 100, 2], ["a", 200, 4], ["a", 300, 1]] },
    { ad: "a second letter in time narrows from the current entry", gecerli: 0, adimlar: [["a", 0, 1], ["n", 100, 2], ["a", 200, 4]] },
    { ad: "a pause of 800 ms starts over", gecerli: 0, adimlar: [["a", 0, 1], ["n", 799, 2], ["b", 1600, 3]] },
    { ad: "upper-case keys match as lower case", gecerli: 0, adimlar: [["B", 0, 3]] },
    { ad: "the search goes round the list", gecerli: 4, adimlar: [["b", 0, 3]] },
    { ad: "no match leaves the entry", gecerli: 1, adimlar: [["z", 0, null]] },
  ] as const)("$ad", ({ gecerli, adimlar }) => {
    let durum = YAZARAK_BUL_BASLANGIC;
    let yer: number = gecerli;
    for (const [tus, zaman, beklenen] of adimlar) {
      const r = yazarakBul(durum, tus, zaman, adlar, yer);
      durum = r.durum;
      expect(r.indeks).toBe(beklenen);
      if (r.indeks !== null) yer = r.indeks;
    }
  });

  it("lower-cases with the Turkish rules (I is ı, İ is i)", () => {
    const liste = [null, "ilk", "ılık"];
    expect(yazarakBul(YAZARAK_BUL_BASLANGIC, "I", 0, liste, 0).indeks).toBe(2);
    expect(yazarakBul(YAZARAK_BUL_BASLANGIC, "İ", 0, liste, 0).indeks).toBe(1);
  });
});
