import { describe, expect, it } from "vitest";
import { duzenlenebilirForUpdate, duzenlenebilirSorgu, tabloReferanslari } from "./tablolar";

describe("editable query", () => {
  it.each<[string, ReturnType<typeof duzenlenebilirSorgu>]>([
    ["select * from emp e where e.id = 1", { tablo: "emp", sonEk: "e", duzenlenebilir: true }],
    ["SELECT * FROM hr . emp", { tablo: "hr.emp", sonEk: "emp", duzenlenebilir: true }],
    ['select * from "My Schema"."T x" as t order by 1;', { tablo: '"My Schema"."T x"', sonEk: "t", duzenlenebilir: true }],
    ["select e.*, rowid from emp e", { tablo: "emp", sonEk: "e", duzenlenebilir: true }],
    ["select t.*, t.rowid from t", { tablo: "t", sonEk: "t", duzenlenebilir: true }],
    ["select * from emp where name = 'x join y'", { tablo: "emp", sonEk: "emp", duzenlenebilir: true }],
    ["select * from emp -- group by\n where 1 = 1", { tablo: "emp", sonEk: "emp", duzenlenebilir: true }],
    ["select * from emp e join dept d on d.id = e.dept", null],
    ["select * from emp, dept", null],
    ["select id, name from emp", null],
    ["select * from emp group by id", null],
    ["select * from emp union select * from emp2", null],
    ["select * from emp for update", null],
    ["select * from (select * from emp)", null],
    ["with x as (select 1 from dual) select * from x", null],
  ])("%s", (sql, beklenen) => {
    expect(duzenlenebilirSorgu(sql)).toEqual(beklenen);
  });

  it.each<[string, ReturnType<typeof duzenlenebilirForUpdate>]>([
    ["select * from emp e where id = 1 for update", { tablo: "emp", sonEk: "e", duzenlenebilir: true }],
    ["select e.* from emp e for  update nowait", { tablo: "emp", sonEk: "e", duzenlenebilir: true }],
    ["select EMP.* from emp for update of sal", { tablo: "emp", sonEk: "emp", duzenlenebilir: true }],
    ['select "t".* from x "t" for update', { tablo: "x", sonEk: '"t"', duzenlenebilir: true }],
    ["select x.* from emp e for update", { tablo: "emp", sonEk: "", duzenlenebilir: false }],
    ['select "E".* from emp "e" for update', { tablo: "emp", sonEk: "", duzenlenebilir: false }],
    ["select * from emp e join d on 1 = 1 for update", { tablo: "", sonEk: "", duzenlenebilir: false }],
    ["select * from emp", null],
    ["select 'for update' from emp", null],
  ])("FOR UPDATE: %s", (sql, beklenen) => {
    expect(duzenlenebilirForUpdate(sql)).toEqual(beklenen);
  });
});

describe("table references", () => {
  it.each<[string, ReturnType<typeof tabloReferanslari>]>([
    [
      "select * from hr.emp e, dept where e.d = dept.id",
      [
        { alias: "E", owner: "HR", tablo: "EMP" },
        { alias: "EMP", owner: "HR", tablo: "EMP" },
        { alias: "DEPT", tablo: "DEPT" },
      ],
    ],
    [
      'select * from emp e left outer join "Mixed" m on m.id = e.id join dept as d using (id)',
      [
        { alias: "E", tablo: "EMP" },
        { alias: "EMP", tablo: "EMP" },
        { alias: "M", tablo: "Mixed" },
        { alias: "Mixed", tablo: "Mixed" },
        { alias: "D", tablo: "DEPT" },
        { alias: "DEPT", tablo: "DEPT" },
      ],
    ],
    [
      "select * from (select * from a x where 1 = 1) s, b",
      [
        { alias: "B", tablo: "B" },
        { alias: "X", tablo: "A" },
        { alias: "A", tablo: "A" },
      ],
    ],
    ["update emp e set sal = 1 where id = 2", [{ alias: "E", tablo: "EMP" }, { alias: "EMP", tablo: "EMP" }]],
    ["insert into t (a, b) values (1, 2)", [{ alias: "T", tablo: "T" }]],
    ["delete from t where x in (select y from u)", [{ alias: "T", tablo: "T" }, { alias: "U", tablo: "U" }]],
    [
      "merge into t using s on (t.id = s.id) when matched then update set t.x = s.x",
      [{ alias: "T", tablo: "T" }],
    ],
    ["select * from emp where x = 1 for update of sal", [{ alias: "EMP", tablo: "EMP" }]],
    ["select * from t a, t b", [{ alias: "A", tablo: "T" }, { alias: "T", tablo: "T" }, { alias: "B", tablo: "T" }]],
    ["select * from emp where", [{ alias: "EMP", tablo: "EMP" }]],
    ["select 'from x' from dual -- from y", [{ alias: "DUAL", tablo: "DUAL" }]],
    ["select * from table(f(1)) t", []],
    ["select 1 from dual", [{ alias: "DUAL", tablo: "DUAL" }]],
  ])("%s", (sql, beklenen) => {
    expect(tabloReferanslari(sql)).toEqual(beklenen);
  });
});
