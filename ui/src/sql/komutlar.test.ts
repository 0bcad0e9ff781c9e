import { describe, expect, it } from "vitest";
import { descCevir, execCevir, komutAdi, showCevir, yerelKomut } from "./komutlar";

describe("SHOW", () => {
  it.each<[string, string | null]>([
    ["show user", 'SELECT USER AS "USER" FROM dual'],
    ["SHOW USER;", 'SELECT USER AS "USER" FROM dual'],
    ["show pdbs", "SELECT con_id, name, open_mode FROM v$pdbs ORDER BY con_id"],
    ["show parameter sga", "SELECT name, value FROM v$parameter WHERE LOWER(name) LIKE LOWER('%sga%') ORDER BY name"],
    ["show parameters o'x;", "SELECT name, value FROM v$parameter WHERE LOWER(name) LIKE LOWER('%o''x%') ORDER BY name"],
    ["show parameter", null],
    ["show errors", null],
    ["show user extra words here", null],
    ["sho user", 'SELECT USER AS "USER" FROM dual'],
    ["sh user", null],
    ["select 1 from dual", null],
  ])("%s", (sql, beklenen) => {
    expect(showCevir(sql)).toBe(beklenen);
  });
});

describe("EXEC", () => {
  it.each<[string, string | null]>([
    ["exec p(1)", "BEGIN\n  p(1);\nEND;"],
    ["EXECUTE pkg.p('a;b');  ", "BEGIN\n  pkg.p('a;b');\nEND;"],
    ["exec p(1, -\n  2)", "BEGIN\n  p(1,\n  2);\nEND;"],
    ["exec p(a - b, -  \r\n c)", "BEGIN\n  p(a - b,\r\n c);\nEND;"],
    ["exec", null],
    ["exec ;", null],
    ["executes x", null],
    ["execu p", "BEGIN\n  p;\nEND;"],
  ])("%s", (sql, beklenen) => {
    expect(execCevir(sql)).toBe(beklenen);
  });
});

describe("DESC", () => {
  it("with an owner: that owner's columns, names upper-cased unless quoted, literals safe", () => {
    const sql = descCevir('desc hr."Emp\'s";')!;
    expect(sql).toContain("FROM all_tab_columns c");
    expect(sql).toContain("WHERE c.owner = 'HR' AND c.table_name = 'Emp''s'");
    expect(sql).toContain('AS "Name"');
    expect(sql).toContain('AS "Null?"');
    expect(sql).toContain('AS "Type"');
    expect(sql).toContain('AS "Default"');
    expect(sql).toContain("ORDER BY c.column_id");
  });

  it("without an owner: resolved from the current schema, synonyms, then SYS and SYSTEM, one row", () => {
    const sql = descCevir("describe emp")!;
    expect(sql).toContain("o.owner = SYS_CONTEXT('USERENV', 'CURRENT_SCHEMA') AND o.object_name = 'EMP'");
    expect(sql).toContain("all_synonyms");
    expect(sql).toContain("o.owner IN ('SYS', 'SYSTEM')");
    expect(sql).toContain("WHERE ROWNUM = 1");
  });

  it.each(["desc", "desc 1abc", "desc a.b.c", "desc emp where", "describer emp"])("%s is not converted", (sql) => {
    expect(descCevir(sql)).toBeNull();
  });
});

describe("local commands", () => {
  it.each<[string, ReturnType<typeof yerelKomut>]>([
    ["prompt  Hello; world  ", { tur: "prompt", metin: "Hello; world" }],
    ["PROMPT", { tur: "prompt", metin: "" }],
    ["set serveroutput on", { tur: "serverout", acik: true }],
    ["SET SERVEROUT OFF", { tur: "serverout", acik: false }],
    ["set serveroutput on size unlimited", { tur: "serverout", acik: true }],
    ["set linesize 200", { tur: "set" }],
    ["set", { tur: "set" }],
    ["set transaction read only", null],
    ["set role all", null],
    ["set constraints all deferred", null],
    ["var x number", { tur: "bind" }],
    ["variable x number", { tur: "bind" }],
    ["print x", { tur: "bind" }],
    ["select 1 from dual", null],
    ["settings", null],
    ["prompter", null],
    ["pro Step: done", { tur: "prompt", metin: "Step: done" }],
    ["rem it's a note; really", { tur: "yorum" }],
    ["REMARK", { tur: "yorum" }],
    ["DOC\nthe owner's notes; all of it\n#", { tur: "yorum" }],
    ["document", { tur: "yorum" }],
    ["host rm -f x; ls", { tur: "atla", komut: "HOST" }],
    ["$ dir", { tur: "atla", komut: "HOST" }],
    ["!ls -l", { tur: "atla", komut: "HOST" }],
    ["spool /tmp/x.log", { tur: "atla", komut: "SPOOL" }],
    ["whenever sqlerror exit sql.sqlcode", { tur: "atla", komut: "WHENEVER" }],
    ["def owner = HR", { tur: "atla", komut: "DEFINE" }],
    ["exit;", { tur: "atla", komut: "EXIT" }],
    ["@install.sql", { tur: "atla", komut: "@" }],
    ["@@ child.sql", { tur: "atla", komut: "@@" }],
    // The conversions that apply leave nothing to do locally; the forms they do not know are skipped, not sent.
    ["show user", null],
    ["show errors", { tur: "atla", komut: "SHOW" }],
    ["desc emp", null],
    ["desc hr.emp@remote", { tur: "atla", komut: "DESCRIBE" }],
    ["exec p(1)", null],
    ["exec", { tur: "atla", komut: "EXECUTE" }],
    ["spooler x", null],
  ])("%s", (sql, beklenen) => {
    expect(yerelKomut(sql)).toEqual(beklenen);
  });
});

describe("command words", () => {
  it.each<[string, string | null]>([
    ["ACC", "ACCEPT"],
    ["ac", null],
    ["a", "APPEND"],
    ["desc", "DESCRIBE"],
    ["des", null],
    ["timi", "TIMING"],
    ["tim", null],
    ["startup", "STARTUP"],
    ["startu", null],
    ["star", "START"],
    ["shutdow", null],
    ["del", "DEL"],
    ["delete", null],
    ["savepoint", null],
    ["commit", null],
    ["SET", "SET"],
  ])("%s", (soz, beklenen) => {
    expect(komutAdi(`${soz} x`)).toBe(beklenen);
  });

  it("needs white space, a semicolon or the end after the word", () => {
    expect(komutAdi("spool")).toBe("SPOOL");
    expect(komutAdi("spool;")).toBe("SPOOL");
    expect(komutAdi("spool(x)")).toBeNull();
    expect(komutAdi("set_flag;")).toBeNull();
    expect(komutAdi("set transaction read only")).toBeNull();
  });
});
