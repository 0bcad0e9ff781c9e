import { describe, expect, it } from "vitest";
import { duzenlemeDegeri, kilitSorgusu, satirDuzenlemeIfadeleri, yapistirilanSatirlar, YENI_ONEKI } from "./duzenleme";

const AYAR = { tarihFormati: "YYYY-MM-DD HH24:MI:SS", zamanDamgasiFormati: "YYYY-MM-DD HH24:MI:SS.FF3" };

describe("edit statements", () => {
  it.each([
    ["", "VARCHAR2", "NULL"],
    ["", undefined, "NULL"],
    ["12.5", "NUMBER", "12.5"],
    ["O'Brien", "VARCHAR2", "'O''Brien'"],
    ["Ç", "NVARCHAR2", "N'Ç'"],
    ["2024-01-02 03:04:05", "DATE", "TO_DATE('2024-01-02 03:04:05', 'YYYY-MM-DD HH24:MI:SS')"],
    ["-12.5e3", undefined, "-12.5e3"],
    ["007", undefined, "'007'"],
    ["2024-01-02 03:04:05", undefined, "TO_DATE('2024-01-02 03:04:05', 'YYYY-MM-DD HH24:MI:SS')"],
    ["2024-01-02 03:04:05.123456", undefined, "TO_TIMESTAMP('2024-01-02 03:04:05.123456', 'YYYY-MM-DD HH24:MI:SS.FF9')"],
  ])("%j in %s → %s", (m, tip, beklenen) => expect(duzenlemeDegeri(m, tip, AYAR)).toBe(beklenen));

  it("gives UPDATE, INSERT and DELETE by row id; a deleted row's changes and a blank new row give nothing", () => {
    const ifadeler = satirDuzenlemeIfadeleri({
      tablo: "HR.EMP",
      kolonlar: ["ID", "AD", "MAAS", "TALBR$ROWID"],
      tipler: ["NUMBER", "VARCHAR2", "NUMBER", "ROWID"],
      degisenler: new Map<string, Record<string, string>>([
        ["AAAx1", { AD: "Ada", MAAS: "" }],
        ["AAAx2", { AD: "gone" }],
        [`${YENI_ONEKI}1`, { ID: "9", AD: "Yeni" }],
        [`${YENI_ONEKI}2`, { AD: "" }],
      ]),
      silinenler: ["AAAx2"],
      ayar: AYAR,
    });
    expect(ifadeler).toEqual([
      `UPDATE HR.EMP SET\n    "AD" = 'Ada',\n    "MAAS" = NULL\nWHERE ROWID = 'AAAx1'`,
      `INSERT INTO HR.EMP ("ID", "AD")\nVALUES (9, 'Yeni')`,
      `DELETE FROM HR.EMP\nWHERE ROWID = 'AAAx2'`,
    ]);
  });
});

describe("pasted rows", () => {
  it("three lines headed by the column names add two rows, empty fields and the row id left out", () => {
    const r = yapistirilanSatirlar("ID\tAD\tMAAS\n1\tAda\t\n2\t\t300\n", ["ID", "AD", "MAAS", "TALBR$ROWID"], null);
    expect(r).toEqual([{ ID: "1", AD: "Ada" }, { ID: "2", MAAS: "300" }]);
  });

  it("starts at the selection's column unless a line fills every column", () => {
    expect(yapistirilanSatirlar("x\ty", ["A", "B", "C"], 1)).toEqual([{ B: "x", C: "y" }]);
    expect(yapistirilanSatirlar("x\ty\tz", ["A", "B", "C"], 2)).toEqual([{ A: "x", B: "y", C: "z" }]);
  });
});

describe("the lock query", () => {
  it.each([
    ["select * from emp", "EMP", 'SELECT ROWID AS "TALBR$ROWID", EMP.* from emp\nFOR UPDATE'],
    ["SELECT e.*, rowid FROM hr.emp e WHERE sal > 0 ORDER BY 1;", "e", 'SELECT ROWID AS "TALBR$ROWID", e.* FROM hr.emp e WHERE sal > 0 ORDER BY 1\nFOR UPDATE'],
    ['SELECT * FROM "HR"."EMP" FOR UPDATE', '"EMP"', 'SELECT ROWID AS "TALBR$ROWID", "EMP".* FROM "HR"."EMP" FOR UPDATE'],
    // A comment naming FOR UPDATE is no FOR UPDATE clause.
    ["select * from emp -- for update later", "EMP", 'SELECT ROWID AS "TALBR$ROWID", EMP.* from emp -- for update later\nFOR UPDATE'],
  ])("%s", (sql, sonEk, beklenen) => expect(kilitSorgusu(sql, sonEk)).toBe(beklenen));

  it("leaves a statement of another form alone", () => {
    expect(kilitSorgusu("select ename from emp", "EMP")).toBeNull();
    expect(kilitSorgusu("/* select * */ with x as (select 1 from dual) select * from x", "X")).toBeNull();
  });
});
