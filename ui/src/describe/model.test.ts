import { beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { baslikMetni, ddlOku, ddlPanoMetni, describeOku, kontrolListesi, nesneYokMu, olayBuTablo, referansMetni, sekmeListesi, uzunlukMetni } from "./model";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

const kolon = (x: Record<string, unknown>) => ({ DATA_LENGTH: 22, CHAR_LENGTH: 0, CHAR_USED: null, DATA_PRECISION: null, DATA_SCALE: null, ...x });
const notNull = (ad: string) => ({ CONSTRAINT_NAME: `SYS_C00${ad.length}`, CONSTRAINT_TYPE: "C", GENERATED: "GENERATED NAME", KOSUL: ` "${ad}" IS NOT NULL `, STATUS: "ENABLED" });

describe("describe cells", () => {
  it.each([
    [{ DATA_TYPE: "NUMBER", DATA_PRECISION: 10, DATA_SCALE: 0 }, "10, 0"],
    [{ DATA_TYPE: "NUMBER", DATA_PRECISION: 6, DATA_SCALE: null }, "6"],
    [{ DATA_TYPE: "NUMBER" }, ""],
    [{ DATA_TYPE: "VARCHAR2", CHAR_LENGTH: 20, CHAR_USED: "C" }, "20 CHAR"],
    [{ DATA_TYPE: "NCHAR", CHAR_LENGTH: 4, CHAR_USED: "B" }, "4 BYTE"],
    [{ DATA_TYPE: "DATE", DATA_LENGTH: 7 }, "7"],
  ])("length of %o is %j", (k, beklenen) => expect(uzunlukMetni(kolon(k))).toBe(beklenen));

  it("a foreign key names its target table and columns; other keys show nothing", () => {
    expect(referansMetni({ R_OWNER: "SCOTT", R_TABLO: "DEPT", R_KOLONLAR: "DEPTNO" })).toBe("SCOTT.DEPT (DEPTNO)");
    expect(referansMetni({ R_OWNER: "SCOTT", R_TABLO: "DEPT", R_KOLONLAR: null })).toBe("SCOTT.DEPT");
    expect(referansMetni({ R_OWNER: null, R_TABLO: null })).toBe("");
  });

  it("system NOT NULL checks are hidden with their count; a named or compound check stays", () => {
    const d = describeOku({
      kolonlar: [],
      kisitlar: [
        notNull("EMPNO"),
        notNull("ENAME"),
        { CONSTRAINT_NAME: "SAL_POS", CONSTRAINT_TYPE: "C", GENERATED: "USER NAME", KOSUL: '"SAL" IS NOT NULL', STATUS: "ENABLED" },
        { CONSTRAINT_NAME: "SYS_C9", CONSTRAINT_TYPE: "C", GENERATED: "GENERATED NAME", KOSUL: '"SAL" > 0', STATUS: "ENABLED" },
        { CONSTRAINT_NAME: "PK_EMP", CONSTRAINT_TYPE: "P", STATUS: "ENABLED" },
      ],
    });
    const gizli = kontrolListesi(d, false);
    expect(gizli.gizliSayisi).toBe(2);
    expect(gizli.gorunen.map((k) => k.CONSTRAINT_NAME)).toEqual(["SAL_POS", "SYS_C9"]);
    expect(kontrolListesi(d, true).gorunen).toHaveLength(4);
    const yalniz = describeOku({ kisitlar: [notNull("A"), notNull("B"), notNull("C")] });
    const s = kontrolListesi(yalniz, false);
    expect([s.gorunen.length, s.gizliSayisi]).toEqual([0, 3]);
  });

  it("the partitions tab shows only for a partitioned table, the other tabs always, with their counts", () => {
    const duz = describeOku({ kolonlar: [{}, {}], kisitlar: [{ CONSTRAINT_TYPE: "P" }, { CONSTRAINT_TYPE: "R" }, { CONSTRAINT_TYPE: "C" }] });
    const l = sekmeListesi(duz, { veri: null, kontrol: 1, bagimlilik: null });
    expect(l.map((s) => s.id)).toEqual(["kolonlar", "veri", "anahtarlar", "kontroller", "indeksler", "triggerlar", "grantlar", "bagimliliklar", "ddl"]);
    expect(l.slice(0, 4).map((s) => s.sayi)).toEqual([2, null, 2, 1]);
    const parcali = describeOku({ partitionlar: [{ PARTITION_NAME: "P1" }], partitionOzet: { PARTITIONING_TYPE: "RANGE" } });
    expect(sekmeListesi(parcali, { veri: 3, kontrol: 0, bagimlilik: 5 }).map((s) => s.id)).toContain("partitionlar");
  });

  it("the header carries grouped row counts, the analysis time or a dash, and the segment size", () => {
    const d = describeOku({ istatistik: { NUM_ROWS: 1234567, LAST_ANALYZED: null }, segment: { MB: 12.5 } });
    expect(baslikMetni("HR", "EMP", d)).toBe("HR.EMP · TABLE · 1,234,567 rows · last analyzed — · 12.5 MB");
    expect(baslikMetni("HR", "EMP", describeOku({ istatistik: { NUM_ROWS: null, LAST_ANALYZED: "2026-01-02 10:00" } }))).toBe(
      "HR.EMP · TABLE · 0 rows · last analyzed 2026-01-02 10:00",
    );
    expect(baslikMetni("HR", "EMP", describeOku({}))).toBe("HR.EMP · TABLE");
  });
});

describe("describe failures and events", () => {
  it.each([
    ["ORA-04043: object HR.X does not exist", true],
    ["ORA-00942: table or view does not exist", true],
    ["ORA-009420: something", false],
    ["ORA-01031: insufficient privileges", false],
  ])("%s means gone: %s", (m, b) => expect(nesneYokMu(m)).toBe(b));

  it("an index event counts for the same table in any case on the active connection", () => {
    expect(olayBuTablo({ owner: "hr", ad: "emp", baglanti: "HR" }, "HR", "EMP", "HR")).toBe(true);
    expect(olayBuTablo({ owner: "HR", ad: "EMP", baglanti: "PROD" }, "HR", "EMP", "HR")).toBe(false);
    expect(olayBuTablo({ owner: "HR", ad: "EMP" }, "HR", "EMP", "HR")).toBe(true);
    expect(olayBuTablo({ owner: "HR", ad: "DEPT", baglanti: "HR" }, "HR", "EMP", "HR")).toBe(false);
  });

  it("the DDL reply's failed parts become its error; the copy joins the dependent DDL only when present", () => {
    expect(ddlOku({ ddl: "", ek: "", hatalar: { ddl: "ORA-31603: not found" } }).hata).toBe("ORA-31603: not found");
    expect(ddlOku({ ddl: "CREATE TABLE X", ek: "", hatalar: { ek: "ORA-01031" } }).hata).toBe("ORA-01031");
    expect(ddlOku({ ddl: "CREATE TABLE X", ek: "", hatalar: { grantlar: "ORA-01031" } }).hata).toBeNull();
    expect(ddlPanoMetni({ ddl: "CREATE VIEW V", ek: "  ", hata: null })).toBe("CREATE VIEW V");
    expect(ddlPanoMetni({ ddl: "CREATE TABLE T", ek: "CREATE INDEX I", hata: null })).toBe("CREATE TABLE T\n\nCREATE INDEX I");
  });
});
