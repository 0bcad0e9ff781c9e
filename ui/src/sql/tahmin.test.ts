import { afterEach, describe, expect, it } from "vitest";
import { ayarlar, ayarlariGuncelle as guncelle } from "../ayarlar/depo";
import { ddlTablosu, ddlTahmini, ddlTuru, tahminSuresiMetni } from "./tahmin";

describe("DDL estimate", () => {
  it("an index on a 2000 MB table warns, suggests ONLINE and PARALLEL 8, and takes about 44 s unparallelled", () => {
    expect(ddlTahmini("CREATE INDEX ix ON emp (ename);", 2000)).toEqual({
      uyar: true,
      tahminSn: 44,
      oneriler: ["online", "paralel"],
      sqlOnerilen: "CREATE INDEX ix ON emp (ename) ONLINE PARALLEL 8",
      tur: "indeks",
    });
  });

  it("the user's choice: degree 4 halves the time; ONLINE only when ticked", () => {
    const t = ddlTahmini("create index ix on emp (ename)", 2000, { online: false, derece: 4 })!;
    expect(t.tahminSn).toBe(22);
    expect(t.sqlOnerilen).toBe("create index ix on emp (ename) PARALLEL 4");
    expect(ddlTahmini("create index ix on emp (ename)", 2000, { online: true, derece: 1 })!.sqlOnerilen).toBe(
      "create index ix on emp (ename) ONLINE",
    );
  });

  it("below 1000 MB: no warning, no suggestion, at least one second", () => {
    expect(ddlTahmini("alter table t move", 999, undefined)).toEqual({
      uyar: false,
      tahminSn: 17,
      oneriler: [],
      sqlOnerilen: "alter table t move",
      tur: "tablo",
    });
    expect(ddlTahmini("alter table t add (c number)", 0)!.tahminSn).toBe(1);
  });

  it("words already written are not suggested or added again", () => {
    const t = ddlTahmini("create index ix on t (c) online parallel 4", 5000)!;
    expect(t.oneriler).toEqual([]);
    expect(t.sqlOnerilen).toBe("create index ix on t (c) online parallel 4");
    // A word in a comment does not count.
    expect(ddlTahmini("create index ix on t (c) /* online */", 5000)!.oneriler).toEqual(["online", "paralel"]);
  });

  it.each<[string, string]>([
    ["create unique index i on t (c)", "indeks"],
    ["CREATE BITMAP INDEX i ON t (c)", "indeks"],
    ["alter table t add (c number)", "kolon"],
    ["alter table t modify c varchar2(20)", "kolon"],
    ["alter table t move tablespace u", "tablo"],
    ["alter table t shrink space", "tablo"],
    ["create table t2 as select * from t", "tablo"],
    ["create table t2 (id number)", "diger"],
    ["alter table t rename to u", "diger"],
  ])("kind of %s", (sql, tur) => {
    expect(ddlTuru(sql)).toBe(tur);
  });

  it.each<[string, ReturnType<typeof ddlTablosu>]>([
    ["create index i on hr.emp (c)", { owner: "HR", tablo: "EMP" }],
    ['create index i on "Hr"."Mixed"(c)', { owner: "Hr", tablo: "Mixed" }],
    ["alter table emp add (c number)", { owner: "", tablo: "EMP" }],
    ["create table x.t2 as select * from t", { owner: "X", tablo: "T2" }],
    ["drop table t", null],
    ["select * from t", null],
  ])("table of %s", (sql, beklenen) => {
    expect(ddlTablosu(sql)).toEqual(beklenen);
  });

  it("no table, no estimate", () => {
    expect(ddlTahmini("begin null; end;", 5000)).toBeNull();
  });
});

describe("estimate durations", () => {
  const onceki = ayarlar().dil;
  afterEach(() => guncelle({ dil: onceki }));

  it.each<[number, string]>([
    [44, "44 sn"],
    [89, "89 sn"],
    [90, "1 dk 30 sn"],
    [123, "2 dk"],
    [125, "2 dk 5 sn"],
    [605, "10 dk"],
    [3599, "59 dk"],
    [3600, "1 sa"],
    [3720, "1 sa 2 dk"],
  ])("%s s in Turkish", (sn, beklenen) => {
    guncelle({ dil: "tr" });
    expect(tahminSuresiMetni(sn)).toBe(beklenen);
  });

  it("in English", () => {
    guncelle({ dil: "en" });
    expect(tahminSuresiMetni(3720)).toBe("1 h 2 min");
  });
});
