import { describe, expect, it } from "vitest";
import { aramaHatasi, dbHatasi, dbHitleriniEkle, istegiCoz } from "./model";

describe("what a palette text asks for", () => {
  it.each([
    ["t:emp", { kip: "obje", aranan: "emp", tip: "TABLE" }],
    ["T:emp", { kip: "obje", aranan: "emp", tip: "TABLE" }],
    ["p:pkg", { kip: "obje", aranan: "pkg", tip: "PACKAGE" }],
    ["V:x", { kip: "obje", aranan: "x", tip: "VIEW" }],
    ["f:x", { kip: "obje", aranan: "x", tip: "FUNCTION" }],
    ["s:x", { kip: "obje", aranan: "x", tip: "SYNONYM" }],
    ["emp", { kip: "obje", aranan: "emp", tip: null }],
    ["K:emp", { kip: "obje", aranan: "K:emp", tip: null }],
    ["k:ab", { kip: "kaynak", aranan: "ab", db: false }],
    ["k:abc", { kip: "kaynak", aranan: "abc", db: true }],
    ["k: abc ", { kip: "kaynak", aranan: "abc", db: true }],
    ["k:", { kip: "kaynak", aranan: "", db: false }],
  ])("%s", (metin, beklenen) => expect(istegiCoz(metin)).toEqual(beklenen));
});

describe("palette failures", () => {
  it.each([
    ["indeks-yok", true, "palet.indeks-yok"],
    ["indeks-yok", false, "palet.baglanti-yok"],
    ["kaynak-ara-bos", true, "palet.arama-hatasi"],
  ])("%s (active open %s) → %s", (h, acik, k) => expect(aramaHatasi(h, acik)).toBe(k));

  it("a database time-out gives its seconds, other errors pass as they are", () => {
    expect(dbHatasi("kaynak-ara-zaman-asimi:30")).toEqual({ anahtar: "palet.db-zaman-asimi", saniye: 30 });
    expect(dbHatasi("ORA-01031: insufficient privileges")).toEqual({
      anahtar: "palet.db-hata",
      metin: "ORA-01031: insufficient privileges",
    });
  });

  it("database hits of objects the index found are not added twice", () => {
    const index = [{ owner: "HR", tip: "PACKAGE BODY", ad: "P1" }];
    const db = [
      { owner: "HR", tip: "PACKAGE BODY", ad: "P1" },
      { owner: "HR", tip: "PACKAGE BODY", ad: "P2" },
    ];
    expect(dbHitleriniEkle(index, db).map((h) => h.ad)).toEqual(["P1", "P2"]);
    // Nothing new: the same list, so the view keeps its rows.
    expect(dbHitleriniEkle(index, db.slice(0, 1))).toBe(index);
  });
});
