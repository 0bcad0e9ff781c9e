import { describe, expect, it } from "vitest";
import { bindAdlari, ifadeBindleri, ikameAdlari, ikameEt } from "./degiskenler";

describe("substitution variables", () => {
  it.each<[string, string, string[]]>([
    ["in order, each once", "select &b, &a, &b from t where x = &&a", ["b", "a"]],
    ["&& is read once", "select &&tablo from &&tablo", ["tablo"]],
    ["inside a literal", "select 'value of &isim' from dual", ["isim"]],
    ["a comment marker inside a literal is text", "select '-- &x' from dual", ["x"]],
    ["not in comments", "select 1 -- &a\n/* &b */ from dual where c = &c", ["c"]],
    ["names with $, # and digits; case counts", "select &a$1, &b#, &A from t", ["a$1", "b#", "A"]],
    ["an & before a digit or a blank is no name", "select 'R & D', &1 from t", []],
    ["a doubled quote keeps the literal open", "select 'it''s &x' from t", ["x"]],
  ])("%s", (_ad, sql, beklenen) => {
    expect(ikameAdlari(sql)).toEqual(beklenen);
  });

  it.each<[string, string, Record<string, string>, string]>([
    ["& and && alike", "select &a, &&a from t", { a: "1" }, "select 1, 1 from t"],
    ["only at a word boundary", "select &ab, &a from t", { a: "X" }, "select &ab, X from t"],
    ["a name with $", "select &v$1 from t", { v$1: "c" }, "select c from t"],
    ["the value as written, replacement patterns included", "select &a from t", { a: "$& '$1'" }, "select $& '$1' from t"],
    ["a value holding another name is not substituted again", "&a &b", { a: "&b", b: "2" }, "&b 2"],
    ["names without a value stay", "&a &b", { a: "1" }, "1 &b"],
  ])("substitutes: %s", (_ad, sql, degerler, beklenen) => {
    expect(ikameEt(sql, degerler)).toBe(beklenen);
  });
});

describe("bind variables", () => {
  it.each<[string, string, string[]]>([
    ["in order, each once", "select :b, :a from t where x = :b", ["b", "a"]],
    ["assignment is no bind", "begin :x := 1; y := :z; end;", ["x", "z"]],
    ["not in literals or comments", "select ':no', '10:30' from t -- :c\n/* :d */ where a = :e", ["e"]],
    ["names with $, # and underscores", "select :_a, :b$1, :c# from t", ["_a", "b$1", "c#"]],
    ["a colon before a digit is no bind", "select to_date('x', 'hh:mi') , 1 :2 from t", []],
    ["a trigger body's :new", "CREATE OR REPLACE TRIGGER trg BEFORE INSERT ON t FOR EACH ROW BEGIN :new.id := 1; END;", []],
    ["after a leading comment", "-- head\n/* x */ create editionable package body p is begin x := :y; end;", []],
    ["other units too", "create noneditionable function f return number is begin return :x; end;", []],
    ["a CREATE that is no unit keeps its binds", "create table t as select * from u where id = :id", ["id"]],
  ])("%s", (_ad, sql, beklenen) => {
    expect(bindAdlari(sql)).toEqual(beklenen);
  });

  it("a statement gets exactly the values of its own binds", () => {
    const degerler = { id: "7", ad: "x", diger: "y" };
    expect(ifadeBindleri("select * from t where id = :id and ad = :ad", degerler)).toEqual({ id: "7", ad: "x" });
    expect(ifadeBindleri("select * from t", degerler)).toEqual({});
    expect(ifadeBindleri("select :yok from t", degerler)).toEqual({});
  });
});
