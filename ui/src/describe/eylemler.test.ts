import { beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { grantEylemleri, indeksEylemleri, kisitEylemleri, kolonDuzenlemesi, tabloEylemleri, triggerEylemleri } from "./eylemler";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

const bul = (l: ReturnType<typeof tabloEylemleri>, dugme: string) => l.find((e) => e.dugme === dugme)!;

describe("table actions", () => {
  it("the statistics block quotes O'X as a literal and runs as a DBA action", () => {
    const e = bul(tabloEylemleri("O'X", "EMP"), "desc.stats-topla");
    expect(e.sql(false, "")).toBe("BEGIN\n   DBMS_STATS.GATHER_TABLE_STATS(ownname => 'O''X', tabname => 'EMP');\nEND;");
    expect([e.tur, e.tehlike, e.baslik]).toEqual(["dba", false, "Gather statistics: O'X.EMP"]);
  });

  it("rename cleans the input to an upper-case name of at most 30 characters and opens the new name", () => {
    const e = bul(tabloEylemleri("HR", "EMP"), "tablo.rename-menu");
    expect(e.girdi!.temizle!("new name")).toBe("NEW_NAME");
    expect(e.girdi!.temizle!("a".repeat(40))).toBe("A".repeat(30));
    expect(e.sql(false, "NEW_NAME")).toBe('ALTER TABLE "HR"."EMP" RENAME TO "NEW_NAME"');
    expect(e.ardindan).toBe("adlandir");
  });

  it("a name with a double quote is quoted with the quote dropped; drop adds PURGE only when ticked", () => {
    const l = tabloEylemleri("HR", 'MY"TAB');
    expect(bul(l, "tablo.truncate-menu").sql(false, "")).toBe('TRUNCATE TABLE "HR"."MYTAB"');
    const sil = bul(l, "tablo.sil-menu");
    expect([sil.sql(false, ""), sil.sql(true, "")]).toEqual(['DROP TABLE "HR"."MYTAB"', 'DROP TABLE "HR"."MYTAB" PURGE']);
    expect([sil.tehlike, sil.ardindan, typeof sil.uyari, typeof sil.secenek]).toEqual([true, "mesaj", "string", "string"]);
  });
});

describe("row actions", () => {
  it("an enabled constraint offers Disable and Delete, a disabled one Enable and Delete", () => {
    const acik = kisitEylemleri("HR", "EMP", { CONSTRAINT_NAME: "PK_EMP", STATUS: "enabled" });
    expect(acik.map((e) => e.dugme)).toEqual(["kisit.durdur", "ortak.sil"]);
    expect(acik[0]!.sql(false, "")).toBe('ALTER TABLE "HR"."EMP" DISABLE CONSTRAINT "PK_EMP"');
    expect(acik[1]!.sql(true, "")).toBe('ALTER TABLE "HR"."EMP" DROP CONSTRAINT "PK_EMP" CASCADE');
    const kapali = kisitEylemleri("HR", "EMP", { CONSTRAINT_NAME: "FK_D", STATUS: "DISABLED" });
    expect(kapali.map((e) => e.dugme)).toEqual(["kisit.etkinlestir", "ortak.sil"]);
    expect(kapali[0]!.sql(false, "")).toBe('ALTER TABLE "HR"."EMP" ENABLE CONSTRAINT "FK_D"');
  });

  it("indexes and triggers are named by their own owner, else the table's", () => {
    const i = indeksEylemleri("HR", { INDEX_OWNER: "IDX", INDEX_NAME: "PK_EMP" });
    expect(i.map((e) => e.sql(false, ""))).toEqual([
      'ALTER INDEX "IDX"."PK_EMP" REBUILD ONLINE',
      'ALTER INDEX "IDX"."PK_EMP" UNUSABLE',
      'DROP INDEX "IDX"."PK_EMP"',
    ]);
    const t = triggerEylemleri("HR", { TRIGGER_OWNER: null, TRIGGER_NAME: "EMP_BI", STATUS: "DISABLED" });
    expect(t.map((e) => [e.dugme, e.sql(false, "")])).toEqual([
      ["trigger.etkinlestir", 'ALTER TRIGGER "HR"."EMP_BI" ENABLE'],
      ["ortak.sil", 'DROP TRIGGER "HR"."EMP_BI"'],
    ]);
  });

  it("one REVOKE of all the grantee's privileges on the table", () => {
    const [r] = grantEylemleri("HR", "EMP", { GRANTEE: "SCOTT", YETKILER: "SELECT, UPDATE," });
    expect(r!.sql(false, "")).toBe('REVOKE SELECT, UPDATE ON "HR"."EMP"\n   FROM "SCOTT"');
    expect(r!.tehlike).toBe(true);
  });
});

describe("column wizard input", () => {
  it.each([
    [{ COLUMN_NAME: "SAL", DATA_TYPE: "NUMBER", DATA_PRECISION: 7, DATA_SCALE: 2, DATA_LENGTH: 22, NULLABLE: "N", DATA_DEFAULT: " 0 \n" }, { uzunluk: "7", olcek: "2", varsayilan: "0", notNull: true }],
    [{ COLUMN_NAME: "AD", DATA_TYPE: "VARCHAR2", CHAR_LENGTH: 20, DATA_LENGTH: 80, CHAR_USED: "B", NULLABLE: "Y" }, { uzunluk: "20", birim: "BYTE", notNull: false }],
    [{ COLUMN_NAME: "R", DATA_TYPE: "RAW", DATA_LENGTH: 16, CHAR_USED: null }, { uzunluk: "16", olcek: "", birim: "CHAR" }],
  ])("%o", (k, beklenen) => expect(kolonDuzenlemesi(k)).toMatchObject(beklenen));
});
