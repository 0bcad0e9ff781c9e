import { beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { baglantilariIzle } from "./baglanti-izle";
import { hosgeldinSiralamasi } from "./hosgeldin-sira";
import type { Sekme } from "../depolar/sekmeler";
import { debugKaynakTipleri, debugTanimi, objeKarari, tanimKarari, yiginKarari, type Tanim } from "./obje";
import { bagimlilikSorgusu, nitelikliAd, sqlDizgisi, veriSorgusu } from "./sql";
import { GeriAcmaYigini, GezinmeGecmisi } from "./yigin";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

describe("navigation history", () => {
  it("back after three opens gives the second; a new open then drops the third", () => {
    const g = new GezinmeGecmisi<string>();
    for (const o of ["A", "B", "C"]) g.ekle(o);
    expect(g.geri()).toBe("B");
    g.ekle("D");
    expect(g.girdiler).toEqual(["A", "B", "D"]);
    expect(g.ileri()).toBeNull();
    expect(g.geri()).toBe("B");
    expect(g.geri()).toBe("A");
    expect(g.geri()).toBeNull();
    expect(g.ileri()).toBe("B");
  });
});

describe("reopen stack", () => {
  it("gives the newest first and keeps only the last fifty", () => {
    const y = new GeriAcmaYigini();
    for (let i = 1; i <= 52; i++) y.it({ baslik: `W${i}`, icerik: "x", baglanti: null, yol: null });
    expect(y.boy).toBe(50);
    expect(y.al()?.baslik).toBe("W52");
    let son = null;
    while (y.boy > 0) son = y.al();
    expect(son?.baslik).toBe("W3");
    expect(y.al()).toBeNull();
  });
});

describe("opening an object", () => {
  it.each([
    [{ owner: "HR", tip: "TABLE", obje: "EMP" }, "describe", "d-HR.EMP", "EMP (describe)"],
    [{ owner: "HR", tip: "TABLE", obje: "EMP", ddl: true }, "kaynak", "k-ddl-HR.TABLE.EMP", "EMP (DDL)"],
    [{ owner: "HR", tip: "package body", obje: "PKG" }, "kaynak", "k-HR.PACKAGE BODY.PKG", "PKG (body)"],
    [{ owner: "HR", tip: "PACKAGE BODY", obje: "PKG", uye: "RUN" }, "kaynak", "k-uye-HR.PACKAGE BODY.PKG.RUN", "PKG.RUN"],
    [{ owner: "HR", tip: "INDEX", obje: "EMP_PK" }, "kaynak", "k-HR.INDEX.EMP_PK", "EMP_PK"],
  ] as const)("%j opens %s %s", (a, tur, id, baslik) => {
    expect(objeKarari(a)).toMatchObject({ tur, id, baslik });
  });

  it.each([
    [{ owner: "HR", tip: "JOB", obje: "J" }, "HR.J · JOB"],
    // An index has a source tab but no DDL tab.
    [{ owner: "HR", tip: "INDEX", obje: "I", ddl: true }, "HR.I · INDEX"],
  ])("%j is refused", (a, parca) => {
    const k = objeKarari(a);
    expect(k.tur).toBe("desteklenmiyor");
    expect(k.tur === "desteklenmiyor" && k.metin).toContain(parca);
  });
});

describe("go to definition", () => {
  const dizin: Record<string, Tanim[]> = {
    RUN: [
      { owner: "APP", tip: "PROCEDURE", ad: "RUN" },
      { owner: "HR", tip: "PROCEDURE", ad: "RUN" },
    ],
    PKG: [{ owner: "HR", tip: "PACKAGE", ad: "PKG" }],
  };
  const bul = async (k: string) => dizin[k] ?? [];
  it.each([
    ["RUN", null, { owner: "APP", tip: "PROCEDURE", obje: "RUN" }],
    ["RUN", "hr", { owner: "HR", tip: "PROCEDURE", obje: "RUN" }],
    ["START", "PKG", { owner: "HR", tip: "PACKAGE BODY", obje: "PKG", hedef: "START" }],
  ])("%s with qualifier %s", async (kelime, nit, acma) => {
    expect(await tanimKarari(kelime, nit, bul)).toEqual({ tur: "ac", acma });
  });
  it.each([
    ["NOPE", null, "Definition not found: NOPE"],
    ["NOPE", "NADA", "Definition not found: NADA.NOPE"],
  ])("%s with qualifier %s is not found", async (kelime, nit, metin) => {
    expect(await tanimKarari(kelime, nit, bul)).toEqual({ tur: "yok", metin });
  });

  it("opens a call-stack frame in the owner's body first", () => {
    const t: Tanim[] = [
      { owner: "APP", tip: "PACKAGE", ad: "P" },
      { owner: "HR", tip: "PACKAGE", ad: "P" },
      { owner: "HR", tip: "PACKAGE BODY", ad: "P" },
    ];
    expect(yiginKarari(t, "hr", "P", 12)).toEqual({ tur: "ac", acma: { owner: "HR", tip: "PACKAGE BODY", obje: "P", satir: 12 } });
    // No definition of that owner: still a body before its declaring part.
    expect(yiginKarari(t, "SYS", "P", 3)).toMatchObject({ acma: { owner: "HR", tip: "PACKAGE BODY" } });
    expect(yiginKarari(t.slice(0, 2), "SYS", "P", 3)).toMatchObject({ acma: { owner: "APP", tip: "PACKAGE" } });
    expect(yiginKarari([], "SYS", "P", 3)).toEqual({ tur: "yok", metin: "Definition not found: SYS.P" });
  });
});

describe("the welcome tab's connections", () => {
  const liste = ["A", "B", "C", "D", "E", "F", "G", "H"].map((ad) => ({ ad }));
  it.each([
    ["two open and one last used", ["F", "C"], "H", ["C", "F", "H", "A", "B", "D"]],
    ["the last used is also open", ["F", "C"], "C", ["C", "F", "A", "B", "D", "E"]],
    ["none open, none used", [], null, ["A", "B", "C", "D", "E", "F"]],
    ["a last used that is no longer saved", [], "Z", ["A", "B", "C", "D", "E", "F"]],
  ])("%s", (_ad, acik, son, beklenen) => {
    expect(hosgeldinSiralamasi(liste, acik, son).map((b) => b.ad)).toEqual(beklenen);
  });
});

describe("SQL from dictionary names", () => {
  it.each([
    ["HR", "EMP", '"HR"."EMP"'],
    ['we"ird', 'T"1', '"weird"."T1"'],
    ["", "DUAL", '"DUAL"'],
  ])("%s.%s is quoted as %s", (o, a, b) => expect(nitelikliAd(o, a)).toBe(b));

  it("doubles single quotes in literals", () => {
    expect(sqlDizgisi("O'Brien")).toBe("'O''Brien'");
    expect(veriSorgusu("HR", 'A"B')).toBe('SELECT * FROM "HR"."AB" FETCH FIRST 100 ROWS ONLY');
    const q = bagimlilikSorgusu("H'R", "PACKAGE", "X' OR '1'='1");
    expect(q).toContain("owner = 'H''R' AND name = 'X'' OR ''1''=''1'");
    expect(q).toContain("referenced_owner = 'H''R'");
    expect(q.match(/'/g)!.length % 2).toBe(0);
  });
});

describe("tabs following the connections", () => {
  const sekme = (id: string, ek: Partial<Sekme>): Sekme => ({
    id,
    baslik: id,
    tur: "worksheet",
    icerik: "",
    baglanti: null,
    oneri: null,
    yol: null,
    sabit: false,
    kirli: false,
    ...ek,
  });
  const tanimlar = new Map([
    ["DEV", { tip: "dev" }],
    ["PROD", { tip: "prod" }],
    ["QA", { tip: "test" }],
  ]);
  it("drops a closed connection into the suggestion, and takes a suggestion that opens unless prod", () => {
    const l = [
      sekme("a", { baglanti: "DEV" }),
      sekme("b", { baglanti: "GONE" }),
      sekme("c", { oneri: "PROD" }),
      sekme("d", { oneri: "QA" }),
      sekme("e", { tur: "dba" }),
    ];
    const sonra = baglantilariIzle(l, {
      onceAcik: ["DEV", "GONE"],
      simdiAcik: ["PROD", "QA"],
      tanimlar,
      aktifBaglanti: "PROD",
      aktifSekmeId: null,
    });
    expect(sonra.map((s) => [s.baglanti, s.oneri])).toEqual([
      [null, "DEV"],
      [null, null],
      [null, "PROD"],
      ["QA", "QA"],
      [null, null],
    ]);
    expect(sonra[4]).toBe(l[4]);
  });

  it("gives the active tab the new active connection unless it suggests another, and a waiting tab its own", () => {
    const d = { onceAcik: [], simdiAcik: ["PROD"], tanimlar, aktifBaglanti: "PROD" };
    expect(baglantilariIzle([sekme("a", {})], { ...d, aktifSekmeId: "a" })[0]!.baglanti).toBe("PROD");
    expect(baglantilariIzle([sekme("a", { oneri: "QA" })], { ...d, aktifSekmeId: "a" })[0]!.baglanti).toBeNull();
    expect(baglantilariIzle([sekme("a", {})], { ...d, aktifSekmeId: "b" })[0]!.baglanti).toBeNull();
    const bekleyen = baglantilariIzle([sekme("w", { oneri: "PROD" })], { ...d, aktifSekmeId: null, bekleyenler: new Map([["w", "PROD"]]) });
    expect(bekleyen[0]!.baglanti).toBe("PROD");
  });
});

describe("the debugger's location", () => {
  const t: Tanim[] = [
    { owner: "APP", tip: "PACKAGE BODY", ad: "P" },
    { owner: "HR", tip: "PACKAGE", ad: "P" },
    { owner: "HR", tip: "TYPE BODY", ad: "P" },
  ];
  it.each([
    ["the owner's body when the body is meant", "hr", true, { owner: "HR", tip: "TYPE BODY", ad: "P" }],
    ["the owner's declaring part when that is meant", "HR", false, { owner: "HR", tip: "PACKAGE", ad: "P" }],
    ["the first when the owner has none", "SYS", false, { owner: "APP", tip: "PACKAGE BODY", ad: "P" }],
  ])("%s", (_ad, owner, govde, beklenen) => expect(debugTanimi(t, owner, govde)).toEqual(beklenen));

  it("opens a package as its body when the body is meant, and finds nothing in an empty index", () => {
    expect(debugTanimi([{ owner: "HR", tip: "PACKAGE", ad: "P" }], "HR", true)?.tip).toBe("PACKAGE BODY");
    expect(debugTanimi([], "HR", true)).toBeNull();
  });

  it.each([
    [true, true, "PACKAGE BODY,PROCEDURE,FUNCTION,TRIGGER,TYPE BODY"],
    [false, true, "PACKAGE BODY,PROCEDURE,FUNCTION,TRIGGER,TYPE BODY"],
    [true, false, "PACKAGE BODY,TYPE BODY"],
    [false, false, "PROCEDURE,FUNCTION,PACKAGE,TRIGGER,TYPE"],
  ])("body %s, line %s: the source is tried as %s", (govde, satir, tipler) => {
    expect(debugKaynakTipleri(govde, satir).join()).toBe(tipler);
  });
});
