import { describe, expect, it } from "vitest";
import {
  adOnerisi,
  adTemizle,
  grantIfadesi,
  indeksIfadesi,
  kisitIfadesi,
  kolonIfadesi,
  kolonTipMetni,
  onizlemeMetni,
  pkOnerisi,
  sequenceFormuYukle,
  sequenceIfadesi,
  tabloAlaniTemizle,
  tabloIfadesi,
  tekIfade,
  triggerIfadesi,
  uzunlukTemizle,
  yeniObjeFormu,
  yeniObjeIfadeleri,
  yeniTabloKolonu,
  YENI_SEQUENCE,
  type IndeksFormu,
  type KisitFormu,
  type TriggerFormu,
  type YeniObjeFormu,
  type YeniObjeTuru,
} from "./uretec";
import { tirnakliAd } from "../sql/tirnak";

describe("names", () => {
  it.each([
    ["müşteri no", "M__TERI_NO"],
    ["hr.emp-1$#", "HR_EMP_1$#"],
    ["a".repeat(40), "A".repeat(30)],
  ])("the sanitiser makes %s into %s", (girdi, beklenen) => expect(adTemizle(girdi)).toBe(beklenen));

  it("quotes a name as it is, blanks kept and a double quote dropped", () => {
    expect(tirnakliAd(' A"B ')).toBe('" AB "');
    expect(tabloAlaniTemizle("hr.employees")).toBe("HR.EMPLOYEES");
  });

  it.each<[string, string, string[], string]>([
    ["EMPLOYEES_TAB", "_IX", ["employees_ix1"], "EMPLOYEES_IX2"],
    ["A".repeat(29), "_TRG", [], "A".repeat(25) + "_TRG1"],
    ["T", "_UK", Array.from({ length: 99 }, (_, i) => `T_UK${i + 1}`), "T_UK0"],
  ])("suggests for %s%s", (tablo, ek, mevcut, beklenen) => {
    const o = adOnerisi(tablo, ek, mevcut);
    expect(o).toBe(beklenen);
    expect(o.length).toBeLessThanOrEqual(30);
  });

  it("suggests ORDERS_PK, then ORDERS_PK1 when that is taken", () => {
    expect(pkOnerisi("ORDERS", [])).toBe("ORDERS_PK");
    expect(pkOnerisi("ORDERS", ["ORDERS_PK"])).toBe("ORDERS_PK1");
  });

  it.each<[Parameters<typeof kolonTipMetni>[0], string]>([
    [{ tip: "NUMBER", uzunluk: "10", olcek: "2" }, "NUMBER(10, 2)"],
    [{ tip: "NUMBER", uzunluk: "10" }, "NUMBER(10)"],
    [{ tip: "VARCHAR2", uzunluk: "50", birim: "BYTE" }, "VARCHAR2(50 BYTE)"],
    [{ tip: "CHAR", uzunluk: "1" }, "CHAR(1 CHAR)"],
    [{ tip: "RAW", uzunluk: "16", birim: "CHAR" }, "RAW(16)"],
    [{ tip: "DATE", uzunluk: "7" }, "DATE"],
    [{ tip: "VARCHAR2", uzunluk: "" }, "VARCHAR2"],
  ])("column type %o is %s", (k, beklenen) => expect(kolonTipMetni(k)).toBe(beklenen));

  it("caps lengths", () => {
    expect(uzunlukTemizle("4x0", "NUMBER")).toBe("38");
    expect(uzunlukTemizle("99999", "VARCHAR2")).toBe("32767");
  });
});

describe("the preview text", () => {
  it("puts / after PL/SQL units and one ; after every other statement but the last", () => {
    expect(onizlemeMetni(["CREATE TABLE t (x NUMBER);;", "  -- c\nCREATE OR REPLACE NONEDITIONABLE PACKAGE p IS END;", "BEGIN x; END;\n/", "GRANT a TO b"])).toBe(
      "CREATE TABLE t (x NUMBER);\n\n-- c\nCREATE OR REPLACE NONEDITIONABLE PACKAGE p IS END;\n/\n\nBEGIN x; END;\n/\n\nGRANT a TO b",
    );
  });
});

const indeks = (p: Partial<IndeksFormu> = {}): IndeksFormu => ({
  owner: "HR",
  tablo: "EMP",
  ad: "EMP_IX1",
  tablespace: "",
  tur: "normal",
  unique: false,
  ifade: "",
  yerel: false,
  gorunmez: false,
  sikistir: false,
  online: true,
  paralel: false,
  kolonlar: ["A", 'B"C'],
  ...p,
});
const trigger = (p: Partial<TriggerFormu> = {}): TriggerFormu => ({
  owner: "APP",
  tablo: "EMP",
  ad: "EMP_TRG1",
  zaman: "BEFORE",
  olaylar: ["INSERT"],
  updateKolonlari: [],
  satirDuzeyi: true,
  kosul: "",
  ...p,
});
const kisit = (p: Partial<KisitFormu> = {}): KisitFormu => ({
  owner: "HR",
  tablo: "EMP",
  tur: "P",
  ad: "EMP_PK",
  kolonlar: ["ID"],
  refTablo: "",
  refKolonlar: [],
  silmeKurali: "",
  kosul: "",
  novalidate: false,
  ...p,
});
const tek = (u: { ifadeler: string[] }) => u.ifadeler[0];

describe("the wizards' statements", () => {
  it.each<[string, string | undefined, string]>([
    ["index", tek(indeksIfadesi(indeks())), 'CREATE INDEX "HR"."EMP_IX1"\n    ON "HR"."EMP" ("A", "BC")\n  ONLINE'],
    [
      "index with every option",
      tek(indeksIfadesi(indeks({ tur: "reverse", unique: true, ifade: " UPPER(x) ", tablespace: "USERS", sikistir: true, yerel: true, paralel: true, gorunmez: true }))),
      'CREATE UNIQUE INDEX "HR"."EMP_IX1"\n    ON "HR"."EMP" (UPPER(x))\n  TABLESPACE "USERS"\n  REVERSE\n  COMPRESS\n  LOCAL\n  PARALLEL\n  ONLINE\n  INVISIBLE',
    ],
    [
      "trigger on another owner's table, colons of new and old removed",
      tek(triggerIfadesi(trigger({ tablo: tabloAlaniTemizle("hr.employees"), olaylar: ["DELETE", "UPDATE"], updateKolonlari: ["STATE"], kosul: " :NEW.state <> : old.state " }))),
      'CREATE TRIGGER "APP"."EMP_TRG1"\n    BEFORE UPDATE OF "STATE" OR DELETE ON "HR"."EMPLOYEES"\n    FOR EACH ROW\n    WHEN (new.state <> old.state)\nBEGIN\n    NULL;\nEND;',
    ],
    [
      "INSTEAD OF: always row level, never WHEN",
      tek(triggerIfadesi(trigger({ zaman: "INSTEAD OF", satirDuzeyi: false, kosul: "1=1" }))),
      'CREATE TRIGGER "APP"."EMP_TRG1"\n    INSTEAD OF INSERT ON "APP"."EMP"\n    FOR EACH ROW\nBEGIN\n    NULL;\nEND;',
    ],
    [
      "statement-level trigger ignores WHEN",
      tek(triggerIfadesi(trigger({ satirDuzeyi: false, kosul: "1=1", zaman: "AFTER" }))),
      'CREATE TRIGGER "APP"."EMP_TRG1"\n    AFTER INSERT ON "APP"."EMP"\nBEGIN\n    NULL;\nEND;',
    ],
    [
      "foreign key",
      tek(kisitIfadesi(kisit({ tur: "R", ad: "EMP_FK1", kolonlar: ["DEPT_ID"], refTablo: "X.DEPT", refKolonlar: ["ID"], silmeKurali: "SET NULL", novalidate: true }))),
      'ALTER TABLE "HR"."EMP"\n    ADD CONSTRAINT "EMP_FK1" FOREIGN KEY ("DEPT_ID")\n        REFERENCES "X"."DEPT" ("ID")\n        ON DELETE SET NULL\n        ENABLE NOVALIDATE',
    ],
    ["check", tek(kisitIfadesi(kisit({ tur: "C", ad: "C1", kosul: " x > 0 " }))), 'ALTER TABLE "HR"."EMP"\n    ADD CONSTRAINT "C1" CHECK (x > 0)'],
    ["unique", tek(kisitIfadesi(kisit({ tur: "U", ad: "U1", kolonlar: ["A", "B"] }))), 'ALTER TABLE "HR"."EMP"\n    ADD CONSTRAINT "U1" UNIQUE ("A", "B")'],
    [
      "add column",
      tek(kolonIfadesi({ owner: "HR", tablo: "EMP", ad: "M__TERI_NO", tip: "NUMBER", uzunluk: "10", olcek: "", birim: "CHAR", varsayilan: " 0 ", notNull: true, degistir: false, nullYaz: false })),
      'ALTER TABLE "HR"."EMP"\n    ADD ("M__TERI_NO" NUMBER(10) DEFAULT 0 NOT NULL)',
    ],
    [
      "modify column keeps nullability unless asked",
      tek(kolonIfadesi({ owner: "HR", tablo: "EMP", ad: "N", tip: "VARCHAR2", uzunluk: "20", birim: "BYTE", varsayilan: "", notNull: true, degistir: true, nullYaz: false })),
      'ALTER TABLE "HR"."EMP"\n    MODIFY ("N" VARCHAR2(20 BYTE))',
    ],
    [
      "modify column writes NULL when asked",
      tek(kolonIfadesi({ owner: "HR", tablo: "EMP", ad: "N", tip: "DATE", uzunluk: "", varsayilan: "", notNull: false, degistir: true, nullYaz: true })),
      'ALTER TABLE "HR"."EMP"\n    MODIFY ("N" DATE NULL)',
    ],
    [
      "grant",
      tek(grantIfadesi({ owner: "HR", tablo: "EMP", grantee: "APP", yetkiler: ["DELETE", "SELECT"], wgo: true })),
      'GRANT SELECT, DELETE ON "HR"."EMP"\n   TO "APP" WITH GRANT OPTION',
    ],
    [
      "sequence: cache 0 is NOCACHE, empty maximum NOMAXVALUE",
      tek(sequenceIfadesi({ owner: "HR", ad: "S", ...YENI_SEQUENCE, cache: "0" })),
      'CREATE SEQUENCE "HR"."S"\n    START WITH 1\n    INCREMENT BY 1\n    MINVALUE 1\n    NOMAXVALUE\n    NOCACHE\n    NOCYCLE\n    NOORDER',
    ],
    [
      "sequence change with restart",
      tek(sequenceIfadesi({ owner: "HR", ad: "S", ...YENI_SEQUENCE, min: "", max: "99", cycle: true, order: true, degistir: true, restart: true, baslangic: "50" })),
      'ALTER SEQUENCE "HR"."S"\n    INCREMENT BY 1\n    NOMINVALUE\n    MAXVALUE 99\n    CACHE 20\n    CYCLE\n    ORDER\n    RESTART START WITH 50',
    ],
    [
      "table with a primary key and a tablespace",
      tek(
        tabloIfadesi({
          owner: "HR",
          ad: "ORDERS",
          tablespace: "USERS",
          pkAd: "",
          kolonlar: [
            { ...yeniTabloKolonu(), pk: true, ad: "ID", tip: "NUMBER", uzunluk: "10,2" },
            { ...yeniTabloKolonu(), ad: "AD", uzunluk: "50", varsayilan: "'x'" },
            { ...yeniTabloKolonu(), ad: "" },
          ],
        }),
      ),
      'CREATE TABLE "HR"."ORDERS" (\n    "ID" NUMBER(10, 2) NOT NULL,\n    "AD" VARCHAR2(50 CHAR) DEFAULT \'x\',\n    CONSTRAINT "ORDERS_PK" PRIMARY KEY ("ID")\n)\n  TABLESPACE "USERS"',
    ],
  ])("%s", (_ad, gercek, beklenen) => expect(gercek).toBe(beklenen));

  it.each<[string, { engel: unknown }, unknown[]]>([
    ["index without columns", indeksIfadesi(indeks({ kolonlar: [] })), ["indeks.kolon-secilmedi"]],
    ["trigger without events", triggerIfadesi(trigger({ olaylar: [] })), ["trigger.olay-secilmedi"]],
    ["check without a condition", kisitIfadesi(kisit({ tur: "C", kosul: " " })), ["kisit.kosul-bos"]],
    ["key without columns", kisitIfadesi(kisit({ kolonlar: [] })), ["indeks.kolon-secilmedi"]],
    ["foreign key without referenced columns", kisitIfadesi(kisit({ tur: "R" })), ["kisit.ref-secilmedi"]],
    ["foreign key with other counts", kisitIfadesi(kisit({ tur: "R", kolonlar: ["A", "B"], refKolonlar: ["X"] })), ["kisit.ref-kolon-sayisi", 2, 1]],
    [
      "VARCHAR2 column without a length",
      kolonIfadesi({ owner: "H", tablo: "T", ad: "C", tip: "VARCHAR2", uzunluk: "", varsayilan: "", notNull: false, degistir: false, nullYaz: false }),
      ["tablo.uzunluk-zorunlu", "C", "VARCHAR2"],
    ],
    ["table without a named column", tabloIfadesi({ owner: "H", ad: "T", tablespace: "", pkAd: "", kolonlar: [yeniTabloKolonu()] }), ["tablo.kolon-yok"]],
    ["a sequence option that is no number", sequenceIfadesi({ owner: "H", ad: "S", ...YENI_SEQUENCE, cache: "1 CYCLE" }), ["sequence.sayi-degil", "1 CYCLE"]],
  ])("%s blocks with its text", (_ad, u, beklenen) => expect(u.engel).toEqual(beklenen));

  it("a grant without grantee previews … and builds nothing", () => {
    const u = grantIfadesi({ owner: "HR", tablo: "EMP", grantee: "", yetkiler: ["SELECT"], wgo: false });
    expect(u.ifadeler).toEqual([]);
    expect(u.gorunen[0]).toBe('GRANT SELECT ON "HR"."EMP"\n   TO …');
  });

  it("loads a sequence being changed", () => {
    expect(
      sequenceFormuYukle({ INCREMENT_BY: 2, MIN_VALUE: 1, MAX_VALUE: "9999999999999999999999999999", CACHE_SIZE: null, CYCLE_FLAG: "Y", ORDER_FLAG: "N", LAST_NUMBER: 41 }),
    ).toMatchObject({ artis: "2", min: "1", max: "", cache: "0", cycle: true, order: false, baslangic: "41", degistir: true });
  });
});

const yeni = (tur: YeniObjeTuru, p: Partial<YeniObjeFormu> = {}) => yeniObjeIfadeleri({ ...yeniObjeFormu(tur, "HR"), ad: "X", ...p });

describe("new objects", () => {
  it.each<[string, ReturnType<typeof yeni>, string[]]>([
    ["a view query's trailing semicolons go", yeni("view", { sorgu: " select 1 from dual ;; " }), ['CREATE OR REPLACE VIEW "HR"."X" AS\nselect 1 from dual']],
    [
      "materialized view",
      yeni("mview", { sorgu: "select 1 from dual;", yenileme: "FAST", yenilemeZamani: "COMMIT" }),
      ['CREATE MATERIALIZED VIEW "HR"."X"\n   BUILD IMMEDIATE\n   REFRESH FAST ON COMMIT\nAS\nselect 1 from dual'],
    ],
    ["a PUBLIC synonym names no owner", yeni("synonym", { public: true, hedefOwner: "APP", hedef: "T" }), ['CREATE OR REPLACE PUBLIC SYNONYM "X" FOR "APP"."T"']],
    ["a private synonym", yeni("synonym", { hedef: "T" }), ['CREATE OR REPLACE SYNONYM "HR"."X" FOR "HR"."T"']],
    ["function", yeni("function", { donus: "NUMBER" }), ['CREATE OR REPLACE FUNCTION "HR"."X" RETURN NUMBER AS\nBEGIN\n   RETURN NULL;\nEND;']],
    [
      "a package: declaring part first, body second",
      yeni("package"),
      [
        'CREATE OR REPLACE PACKAGE "HR"."X" IS\n\n   PROCEDURE ornek;\n\nEND;',
        'CREATE OR REPLACE PACKAGE BODY "HR"."X" IS\n\n   PROCEDURE ornek IS\n   BEGIN\n      NULL;\n   END;\n\nEND;',
      ],
    ],
    [
      "type attributes: a row without a name is left out",
      yeni("type", { nitelikler: [{ ad: "A", tip: "NUMBER" }, { ad: "", tip: "DATE" }], finalDegil: true }),
      ['CREATE OR REPLACE TYPE "HR"."X" AS OBJECT (\n   "A" NUMBER\n) NOT FINAL;\n/'],
    ],
    ["a type with no attribute", yeni("type", { nitelikler: [{ ad: "", tip: "" }] }), ['CREATE OR REPLACE TYPE "HR"."X" AS OBJECT (\n   ID NUMBER\n);\n/']],
    ["a varray", yeni("type", { tipTuru: "varray", varrayBoyut: "0" }), ['CREATE OR REPLACE TYPE "HR"."X" AS VARRAY(1) OF VARCHAR2(4000);\n/']],
    [
      "a job without start or repeat starts at SYSTIMESTAMP, once",
      yeni("job", { aciklama: "O'X" }),
      [
        "BEGIN\n  DBMS_SCHEDULER.CREATE_JOB(\n    job_name        => '\"HR\".\"X\"',\n    job_type        => 'PLSQL_BLOCK',\n    job_action      => 'BEGIN NULL; END;',\n    start_date      => SYSTIMESTAMP,\n    enabled         => TRUE,\n    comments        => 'O''X');\nEND;",
      ],
    ],
    [
      "a job with a start and an interval",
      yeni("job", { eylem: "p1", jobTuru: "STORED_PROCEDURE", baslangic: "2026-01-01 02:00:00 UTC", tekrar: "FREQ=DAILY", etkin: false }),
      [
        "BEGIN\n  DBMS_SCHEDULER.CREATE_JOB(\n    job_name        => '\"HR\".\"X\"',\n    job_type        => 'STORED_PROCEDURE',\n    job_action      => 'p1',\n    start_date      => TO_TIMESTAMP_TZ('2026-01-01 02:00:00 UTC', 'YYYY-MM-DD HH24:MI:SS TZR'),\n    repeat_interval => 'FREQ=DAILY',\n    enabled         => FALSE,\n    comments        => '');\nEND;",
      ],
    ],
    [
      "a directory with grants",
      yeni("directory", { yol: "/d/o'x", yetkililer: "app, ,hr ", yazma: true }),
      ['CREATE OR REPLACE DIRECTORY "X" AS \'/d/o\'\'x\'', 'GRANT READ, WRITE ON DIRECTORY "X" TO "APP"', 'GRANT READ, WRITE ON DIRECTORY "X" TO "HR"'],
    ],
    [
      "a user: roles first, then privileges",
      yeni("user", { sifre: "p w", varsayilanTs: "USERS", kota: "100m", profil: "P", kilitli: true, yetkiler: ["CREATE TABLE", "DBA", "CONNECT"] }),
      [
        'CREATE USER "X" IDENTIFIED BY "p w"\n  DEFAULT TABLESPACE "USERS"\n  QUOTA 100M ON "USERS"\n  PROFILE "P"\n  ACCOUNT LOCK',
        'GRANT DBA, CONNECT, CREATE TABLE TO "X"',
      ],
    ],
    ["a role", yeni("role", { sifre: "r", yetkiler: ["CREATE SESSION"], yetkililer: "u1" }), ['CREATE ROLE "X" IDENTIFIED BY "r"', 'GRANT CREATE SESSION TO "X"', 'GRANT "X" TO "U1"']],
    [
      "a public shared database link",
      yeni("dblink", { public: true, paylasimli: true, uzakKullanici: "SCOTT", sifre: "t", using: "//h:1521/s" }),
      ['CREATE SHARED PUBLIC DATABASE LINK "X"\n  CONNECT TO "SCOTT" IDENTIFIED BY "t"\n  USING \'//h:1521/s\''],
    ],
  ])("%s", (_ad, u, beklenen) => expect(u.ifadeler).toEqual(beklenen));

  it("shows inserted passwords as eight asterisks and runs them whole", () => {
    for (const u of [yeni("user", { sifre: "Gizli1" }), yeni("role", { sifre: "Gizli1" }), yeni("dblink", { uzakKullanici: "U", sifre: "Gizli1", using: "db" })]) {
      expect(u.ifadeler[0]).toContain('IDENTIFIED BY "Gizli1"');
      expect(u.gorunen[0]).toContain('IDENTIFIED BY "********"');
      expect(u.gorunen.join()).not.toContain("Gizli1");
    }
  });

  it("a password with a double quote builds nothing", () => {
    for (const tur of ["user", "role", "dblink"] as const) {
      const u = yeni(tur, { sifre: 'a"b', uzakKullanici: "U", using: "db" });
      expect(u.ifadeler).toEqual([]);
      expect(u.engel).toEqual(["yeniobje.sifre-tirnak"]);
    }
  });

  it("builds nothing without a name, or without what its kind needs", () => {
    expect(yeni("procedure", { ad: "" }).ifadeler).toEqual([]);
    for (const tur of ["view", "mview", "synonym", "directory", "user", "dblink"] as const) expect(yeni(tur).ifadeler).toEqual([]);
    expect(yeni("user", { sifre: "p", varsayilanTs: "U", kota: "1M ON SYSTEM" }).engel).toEqual(["yeniobje.kota-gecersiz", "1M ON SYSTEM"]);
  });
});

describe("single statements", () => {
  it.each<[string | null, string | null]>([
    [tekIfade.tabloSil("HR", "O'X", true), 'DROP TABLE "HR"."O\'X" PURGE'],
    [tekIfade.tabloAdlandir("HR", 'A"B', "C"), 'ALTER TABLE "HR"."AB" RENAME TO "C"'],
    [tekIfade.tabloBosalt("HR", "T"), 'TRUNCATE TABLE "HR"."T"'],
    [tekIfade.sequenceSil("HR", "S"), 'DROP SEQUENCE "HR"."S"'],
    [tekIfade.indeksYenile("HR", "I"), 'ALTER INDEX "HR"."I" REBUILD ONLINE'],
    [tekIfade.indeksYenile("HR", "I", false), 'ALTER INDEX "HR"."I" REBUILD'],
    [tekIfade.kisitDurum("HR", "T", "C", "ENABLE NOVALIDATE"), 'ALTER TABLE "HR"."T" ENABLE NOVALIDATE CONSTRAINT "C"'],
    [tekIfade.kisitSil("HR", "T", "C", true), 'ALTER TABLE "HR"."T" DROP CONSTRAINT "C" CASCADE'],
    [tekIfade.triggerDurum("HR", "G", false), 'ALTER TRIGGER "HR"."G" DISABLE'],
    [tekIfade.kullaniciAc("U"), 'ALTER USER "U" ACCOUNT UNLOCK'],
    [tekIfade.kullaniciSifresi("U", "p w"), 'ALTER USER "U" IDENTIFIED BY "p w"'],
    [tekIfade.kullaniciSifresi("U", 'p"w'), null],
    [tekIfade.revoke("HR", "T", "SELECT, UPDATE,", "APP"), 'REVOKE SELECT, UPDATE ON "HR"."T"\n   FROM "APP"'],
    [tekIfade.istatistik("O'X", "T"), "BEGIN\n   DBMS_STATS.GATHER_TABLE_STATS(ownname => 'O''X', tabname => 'T');\nEND;"],
    [tekIfade.mviewYenile("HR", "MV", true), "BEGIN\n   DBMS_MVIEW.REFRESH('HR.MV', method => 'C');\nEND;"],
    [tekIfade.mviewYenile("HR", "MV", false), "BEGIN\n   DBMS_MVIEW.REFRESH('HR.MV', method => '?');\nEND;"],
    [tekIfade.mviewLoglari("O'X"), "SELECT log_owner, master, log_table, rowids, primary_key, filter_columns\n  FROM all_mview_logs\n WHERE log_owner = 'O''X'\n ORDER BY master"],
    [tekIfade.tabloVerisi("HR", "T"), 'SELECT * FROM "HR"."T"'],
  ])("%s", (gercek, beklenen) => expect(gercek).toBe(beklenen));
});
