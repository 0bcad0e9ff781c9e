import { describe, expect, it } from "vitest";
import { ddlHedefleri } from "./ddl-hedefleri";

describe("ddlHedefleri", () => {
  it.each([
    ["a public synonym", "CREATE OR REPLACE PUBLIC SYNONYM emp FOR hr.emp", "SCOTT", [["PUBLIC", "EMP"]]],
    [
      "RENAME keeps the quoted name's case",
      'RENAME a TO "b"',
      "HR",
      [
        ["HR", "A"],
        ["HR", "b"],
      ],
    ],
    ["INSERT is not DDL", "insert into emp values (1)", "HR", []],
    ["a qualified name gives its owner", "create table hr.emp (id number)", "SCOTT", [["HR", "EMP"]]],
    ["a quoted owner and name", 'CREATE VIEW "Hr"."Emp""s" AS SELECT 1 FROM dual', "X", [["Hr", 'Emp"s']]],
    ["blanks around the dot", "alter table hr . emp add x number", "X", [["HR", "EMP"]]],
    ["two-word kinds and modifiers", "create or replace editionable package body pkg as end;", "HR", [["HR", "PKG"]]],
    ["any run of modifiers", "CREATE GLOBAL   TEMPORARY TABLE gtt (x number)", "HR", [["HR", "GTT"]]],
    ["FORCE and NO FORCE", "create or replace no force view v as select 1 x from dual", "HR", [["HR", "V"]]],
    ["IF EXISTS", "DROP TABLE IF EXISTS t1", "HR", [["HR", "T1"]]],
    ["IF NOT EXISTS", "create table if not exists t2 (x int)", "HR", [["HR", "T2"]]],
    ["comments before and inside", "/* a */ -- b\n create /* c */ sequence s$1#", "HR", [["HR", "S$1#"]]],
    ["new lines between keywords", "CREATE\nMATERIALIZED\n\tVIEW mv AS SELECT 1 FROM dual", "HR", [["HR", "MV"]]],
    [
      "a database link",
      "create public database link lnk connect to x identified by y using 'z'",
      "HR",
      [["PUBLIC", "LNK"]],
    ],
    ["dropping a public synonym", "DROP PUBLIC SYNONYM emp", "HR", [["PUBLIC", "EMP"]]],
    ["an unknown kind", "create user bob identified by x", "HR", []],
    ["TRUNCATE is not listed", "truncate table emp", "HR", []],
    ["a name must start with a letter", "create table 1x (a int)", "HR", []],
  ])("%s", (_, sql, owner, beklenen) => {
    expect(ddlHedefleri(sql, owner).map((h) => [h.owner, h.ad])).toEqual(beklenen);
  });
});
