import { describe, expect, it } from "vitest";
import { bagimlilikSorgusu, sonSqlBasligi, veriSorgusu } from "./agac-sorgulari";

describe("the data query of a table", () => {
  it.each([
    ["HR", "EMPLOYEES", 'SELECT * FROM "HR"."EMPLOYEES" FETCH FIRST 100 ROWS ONLY'],
    ["hr", "Mixed Case", 'SELECT * FROM "hr"."Mixed Case" FETCH FIRST 100 ROWS ONLY'],
    ['A"B', 'T"; DROP TABLE X; --', 'SELECT * FROM "AB"."T; DROP TABLE X; --" FETCH FIRST 100 ROWS ONLY'],
  ])("%s.%s", (owner, tablo, sql) => {
    expect(veriSorgusu(owner, tablo)).toBe(sql);
  });
});

describe("the dependency query", () => {
  it("filters both directions by owner and name as literals", () => {
    const sql = bagimlilikSorgusu("HR", "PACKAGE", "PKG");
    expect(sql).toContain("WHERE owner = 'HR' AND name = 'PKG'");
    expect(sql).toContain("WHERE referenced_owner = 'HR' AND referenced_name = 'PKG'");
    expect(sql).toMatch(/'KULLANDIKLARI' AS yon, referenced_owner AS owner, referenced_name AS ad, referenced_type AS tip, type AS kaynak_tip/);
    expect(sql).toMatch(/'KULLANANLAR' AS yon, owner, name AS ad, type AS tip, referenced_type AS kaynak_tip/);
    expect(sql).toMatch(/UNION ALL[\s\S]*ORDER BY 1, 2, 3$/);
  });

  it("doubles single quotes in the names", () => {
    const sql = bagimlilikSorgusu("O'NEIL", "VIEW", "X' OR '1'='1");
    expect(sql).toContain("owner = 'O''NEIL' AND name = 'X'' OR ''1''=''1'");
    // Every quote is paired: the literals close where they should.
    expect((sql.match(/'/g) ?? []).length % 2).toBe(0);
  });
});

describe("a Recent entry's title", () => {
  it.each([
    ["  select *\n\tfrom   dual  ", "select * from dual"],
    ["x".repeat(80), "x".repeat(80)],
    ["y".repeat(81), `${"y".repeat(80)}…`],
    [`${"ğ".repeat(79)}🙂🙂`, `${"ğ".repeat(79)}🙂…`],
  ])("%j", (sql, baslik) => {
    expect(sonSqlBasligi(sql)).toBe(baslik);
  });
});
