import { describe, expect, it } from "vitest";
import tablo from "../../../tests/veri/tehlike_durumlari.json";
import { type TehlikeSinifi, duzDropTruncateMi, maskele, onayDuzeyi, tehlikeSinifi } from "./tehlike";

const kararlar = tablo.kararlar as Record<TehlikeSinifi, { prodDisi: boolean; prod: boolean }>;

describe("the guard against the core's case table", () => {
  it.each(tablo.durumlar.map((d) => [d.ad, d.sql, d.sinif] as const))("%s", (_ad, sql, sinif) => {
    expect(tehlikeSinifi(sql)).toBe(sinif);
  });

  it.each(Object.entries(kararlar))("%s: asks exactly where the core refuses an unconfirmed run", (sinif, k) => {
    expect(onayDuzeyi(sinif as TehlikeSinifi, false) === null).toBe(k.prodDisi);
    expect(onayDuzeyi(sinif as TehlikeSinifi, true) === null).toBe(k.prod);
  });

  it("confirmation levels", () => {
    expect(onayDuzeyi("dml-wheresiz", false)).toBe("yikici");
    expect(onayDuzeyi("yetki", true)).toBe("yikici");
    expect(onayDuzeyi("dml", true)).toBe("tek");
    expect(onayDuzeyi("ddl-degistir", true)).toBe("tek");
    expect(onayDuzeyi("ddl-degistir", false)).toBeNull();
    expect(onayDuzeyi("okuma", true)).toBeNull();
  });
});

describe("masking", () => {
  it("keeps the length and the line feeds, and blanks what is quoted or commented", () => {
    const sql = "select 'a\nb', q'[x]', \"N\" -- c\nfrom t /* d */";
    const m = maskele(sql);
    expect(m.length).toBe(sql.length);
    expect(m).toBe("select   \n  ,       ,         \nfrom t        ");
    expect(maskele(sql, true)).toBe("select   \n  ,       , \"N\"     \nfrom t        ");
  });
});

describe("plain DROP/TRUNCATE TABLE", () => {
  it.each<[string, boolean]>([
    ["truncate table t", true],
    ["  DROP\n TABLE hr.t purge", true],
    ["/* note */ drop table t", true],
    ["drop index i", false],
    ["drop tablespace x", false],
    ["delete from t", false],
  ])("%s", (sql, beklenen) => {
    expect(duzDropTruncateMi(sql)).toBe(beklenen);
  });
});
