import { describe, expect, it } from "vitest";
import {
  degisiklikSayisi,
  diffTuru,
  durumListesiOku,
  filtreUyar,
  odakKarari,
  izlenenTipSayilari,
  projeListesiOku,
  tipGruplari,
  vurguParcalari,
  yoldanObje,
  type DurumDosyasi,
} from "./model";

describe("working-tree paths", () => {
  it.each([
    ["SCOTT/PACKAGE/PKG.SQL", { owner: "SCOTT", tip: "PACKAGE", ad: "PKG" }],
    ["HR/PACKAGE BODY/EMP_API.sql", { owner: "HR", tip: "PACKAGE BODY", ad: "EMP_API" }],
    ["HR/VIEW/V1", { owner: "HR", tip: "VIEW", ad: "V1" }],
    ["a/b.sql", null],
    ["a/b/c/d.sql", null],
    ["README.md", null],
    ["HR//X.sql", null],
    ["HR/VIEW/.sql", null],
  ])("%s → %o", (yol, beklenen) => expect(yoldanObje(yol)).toEqual(beklenen));
});

describe("filter", () => {
  it("matches the trimmed filter anywhere in the path, ignoring case, and marks the first match", () => {
    expect(filtreUyar("HR/PACKAGE/EMP_API.sql", "  emp ")).toBe(true);
    expect(filtreUyar("HR/PACKAGE/EMP_API.sql", "dept")).toBe(false);
    expect(filtreUyar("x", "   ")).toBe(true);
    expect(vurguParcalari("EMP_API", "api")).toEqual(["EMP_", "API", ""]);
    expect(vurguParcalari("EMP_API", "")).toBeNull();
  });
});

describe("diff kind", () => {
  it.each([
    ["yeni", "", "x", "yeni"],
    ["degisti", "", "x", "yeni"],
    ["silindi", "x", "x", "silinen"],
    ["degisti", "x", "", "silinen"],
    ["degisti", "a", "b", "fark"],
    [null, "a", "b", "fark"],
  ] as const)("%s with HEAD %j and working %j is %s", (durum, eski, yeni, tur) => expect(diffTuru(durum, eski, yeni)).toBe(tur));
});

describe("top bar count", () => {
  const l: DurumDosyasi[] = [{ yol: "a", durum: "yeni", staged: false }];
  const ozet = { degisen_sayisi: 7, ileride: 0, geride: 0, fetch_hata: null };
  it.each([
    ["after a failed read", { hata: "x", yukleniyor: false, liste: l, ozet }, 0],
    ["while the first read runs", { hata: null, yukleniyor: true, liste: [], ozet }, 7],
    ["while a reread runs over a list", { hata: null, yukleniyor: true, liste: l, ozet }, 1],
    ["once read", { hata: null, yukleniyor: false, liste: l, ozet }, 1],
  ])("%s", (_, girdi, n) => expect(degisiklikSayisi(girdi)).toBe(n));
});

describe("records", () => {
  it("projects need a name and a folder; the remote may be null; tracked objects are read", () => {
    const l = projeListesiOku([
      { ad: "P", baglanti: "DEV", klasor_yolu: "/r", remote_url: null, tracked_objects: [{ owner: "HR", tip: "VIEW", ad: "V" }, { owner: 1 }] },
      { ad: "", klasor_yolu: "/x" },
      "bozuk",
    ]);
    expect(l).toHaveLength(1);
    expect(l[0]!.remote_url).toBeNull();
    expect(l[0]!.tracked_objects.map((t) => t.ad)).toEqual(["V"]);
  });
  it("status entries of an unknown state are left out", () => {
    expect(durumListesiOku([{ yol: "a", durum: "degisti", staged: true }, { yol: "b", durum: "yoksayilan" }])).toEqual([
      { yol: "a", durum: "degisti", staged: true },
    ]);
  });
  it("tracked objects are counted per type in first-seen order, disabled ones left out", () => {
    const t = (tip: string, etkin?: boolean) => ({ owner: "O", tip, ad: "A", etkin });
    expect(izlenenTipSayilari([t("VIEW"), t("PACKAGE"), t("VIEW"), t("TRIGGER", false)])).toEqual([
      ["VIEW", 2],
      ["PACKAGE", 1],
    ]);
  });
});

describe("add dialog groups", () => {
  it("the known types first in their order, then the rest alphabetically, hits in their order", () => {
    const h = (tip: string, ad: string) => ({ tip, ad });
    const g = tipGruplari([h("VIEW", "V1"), h("SYNONYM", "S"), h("PACKAGE BODY", "P"), h("JAVA SOURCE", "J"), h("VIEW", "V2"), h("PACKAGE", "P")]);
    expect(g.map(([t, l]) => [t, l.map((x) => x.ad)])).toEqual([
      ["PACKAGE", ["P"]],
      ["PACKAGE BODY", ["P"]],
      ["VIEW", ["V1", "V2"]],
      ["JAVA SOURCE", ["J"]],
      ["SYNONYM", ["S"]],
    ]);
  });
});

describe("focus rereads", () => {
  it("a reread at most every 3 s, the summary with its fetch at most every 30 s", () => {
    expect(odakKarari(10_000, 8_000, 0)).toEqual({ oku: false, ozet: false });
    expect(odakKarari(10_000, 7_000, 0)).toEqual({ oku: true, ozet: false });
    expect(odakKarari(40_000, 10_000, 10_000)).toEqual({ oku: true, ozet: true });
    expect(odakKarari(39_999, 10_000, 10_000)).toEqual({ oku: true, ozet: false });
  });
});
