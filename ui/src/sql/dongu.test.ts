import { describe, expect, it } from "vitest";
import { donguKaydiAlanlari } from "./dongu";

describe("the loop record's fields", () => {
  it.each([
    ["a parenthesised SELECT of a column and an aliased expression", "for r in (select a, b + 1 x from t) loop r.", "r", { alanlar: ["A", "X"], yildiz: [] }],
    ["qualified columns, AS, quoted alias", 'FOR rec IN (SELECT e.ename, e.sal AS maas, count(*) "Say" FROM emp e GROUP BY e.ename, e.sal) LOOP', "rec", { alanlar: ["ENAME", "MAAS", "Say"], yildiz: [] }],
    ["star and alias star", "for r in (select e.*, d.dname, x.* from hr.emp e, hr.other x join dept d on d.id = e.id) loop", "r", { alanlar: ["DNAME"], yildiz: [{ owner: "HR", tablo: "EMP" }, { owner: "HR", tablo: "OTHER" }] }],
    ["a bare star takes every table once", "for r in (select * from emp e, dept) loop", "r", { alanlar: [], yildiz: [{ tablo: "EMP" }, { tablo: "DEPT" }] }],
    ["the cursor it names", "cursor c_emp is select empno, ename nm from emp where x = ';';\nbegin for r in c_emp loop r.", "r", { alanlar: ["EMPNO", "NM"], yildiz: [] }],
    ["the last loop of that record wins", "for r in (select a from t) loop null; end loop; for r in (select b from u) loop", "r", { alanlar: ["B"], yildiz: [] }],
    ["commas inside calls and literals do not split", "for r in (select nvl(a, ','), decode(b, 1, 2) d from t) loop", "r", { alanlar: ["D"], yildiz: [] }],
    ["a loop in a comment does not count", "-- for r in (select a from t) loop\nfor r in (select b from u) loop", "r", { alanlar: ["B"], yildiz: [] }],
    ["a numeric loop has no SELECT", "for i in 1 .. 10 loop i.", "i", null],
    ["no loop of that name", "for r in (select a from t) loop", "q", null],
  ])("%s", (_, metin, kayit, beklenen) => {
    expect(donguKaydiAlanlari(metin, kayit)).toEqual(beklenen);
  });
});
