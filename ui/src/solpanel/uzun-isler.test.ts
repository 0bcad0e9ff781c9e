import { afterEach, describe, expect, it, vi } from "vitest";
import { IslerDenetcisi } from "./isler-denetci";
import { altSatir, baslikSayisi, etiketMetni, isEtiketi, islerCoz, sureMetni, type IsKaydi } from "./uzun-isler";

const is = (id: number, durum: IsKaydi["durum"], ek: Partial<IsKaydi> = {}): IsKaydi => ({
  id,
  baglanti: "HR",
  sql: "select * from emp",
  durum,
  baslangicMs: 1000 - id,
  sureMs: 0,
  hata: null,
  satir: null,
  uyari: null,
  sunucu: null,
  sonucVar: false,
  ...ek,
});

afterEach(() => vi.useRealTimers());

describe("duration text", () => {
  it.each([
    [0.2, "1 sn"],
    [89, "89 sn"],
    [90, "1 dk 30 sn"],
    [10 * 60 + 30, "10 dk"],
    [9 * 60 + 12, "9 dk 12 sn"],
    [9 * 60 + 4, "9 dk"],
    [25 * 60 + 40, "25 dk"],
    [2 * 3600 + 5 * 60, "2 sa 5 dk"],
    [3 * 3600 + 20, "3 sa"],
  ])("%s s → %s", (s, beklenen) => expect(sureMetni(s)).toBe(beklenen));
});

describe("row label", () => {
  it.each([
    ['create index "HR"."EMP_IX" on "HR"."EMP"(ename) online', { fiil: "CREATE INDEX", ad: "EMP_IX", hedef: "EMP", ddl: true }],
    ["CREATE UNIQUE INDEX hr.ix2 ON hr.emp (a)", { fiil: "CREATE INDEX", ad: "ix2", hedef: "emp", ddl: true }],
    ["create or replace package body hr.pkg as begin null; end;", { fiil: "CREATE PACKAGE BODY", ad: "pkg", hedef: null, ddl: true }],
    ["alter table emp move online", { fiil: "ALTER TABLE", ad: "emp", hedef: null, ddl: true }],
    ["update   hr.emp\n set sal = 1", { fiil: "UPDATE", ad: "emp", hedef: null, ddl: false }],
    ["delete from emp where 1=1", { fiil: "DELETE", ad: "emp", hedef: null, ddl: false }],
    ["insert into hr.log select * from t", { fiil: "INSERT", ad: "log", hedef: null, ddl: false }],
    ["merge into t using s on (t.id=s.id) when matched then update set a=1", { fiil: "MERGE", ad: "t", hedef: null, ddl: false }],
  ])("%s", (sql, beklenen) => expect(isEtiketi(sql)).toEqual(beklenen));

  it("a PL/SQL block shows its first 60 characters, and the message label joins verb, name and target", () => {
    const blok = "begin\n  for i in 1 .. 100000 loop insert into t values (i); end loop; commit; end;";
    expect(isEtiketi(blok)).toEqual({ fiil: null, ad: blok.replace(/\s+/g, " ").slice(0, 60), hedef: null, ddl: false });
    expect(etiketMetni("create index ix on hr.emp(a)")).toBe("CREATE INDEX ix · emp");
    expect(etiketMetni("update emp set a = 1")).toBe("UPDATE emp");
  });

  it("a DDL row never shows a row count; a DML row does", () => {
    expect(altSatir(is(1, "bitti", { sql: "create index ix on emp(a)", satir: 0, sureMs: 61_000 }))).toBe("done · 61 sn");
    expect(altSatir(is(2, "bitti", { sql: "update emp set a = 1", satir: 12, sureMs: 2_400 }))).toBe("done · 2 sn · 12 rows");
    // A running job shows its time so far, as a finished one shows its whole time.
    expect(altSatir(is(3, "kosuyor", { baslangicMs: 5_000, sureMs: 0 }), 5_000 + 61_000)).toBe("running · 61 sn");
    expect(altSatir(is(4, "kosuyor", { baslangicMs: 5_000, sureMs: 0 }), 5_000 + 400)).toBe("running · 1 sn");
  });
});

describe("the list and its heading", () => {
  it("reads only job records and counts the running ones", () => {
    const l = islerCoz([is(2, "kosuyor"), { id: "x" }, null, is(1, "hata", { hata: "ORA-1" })]);
    expect(l.map((i) => i.id)).toEqual([2, 1]);
    expect(islerCoz("nope")).toEqual([]);
    expect(baslikSayisi(l)).toBe("· 2 (1 running)");
    expect(baslikSayisi([l[1]!])).toBe("· 1");
    expect(baslikSayisi([])).toBeNull();
  });
});

describe("just-finished marks", () => {
  function kur(cevaplar: unknown[]) {
    let saat = 0;
    const sil = vi.fn(async () => null);
    const d = new IslerDenetcisi({
      cagri: { uzunIsler: vi.fn(async () => cevaplar.shift() ?? []), uzunIsIptal: vi.fn(async () => null), uzunIsSil: sil, uzunIsDenetle: vi.fn(async () => "x") },
      mesaj: () => {},
      simdi: () => saat,
    });
    return { d, sil, ileri: (ms: number) => (saat += ms) };
  }

  it("a job seen stopped after running cannot be removed for 1500 ms; one never seen running can at once", async () => {
    const { d, ileri } = kur([[is(1, "kosuyor")], [is(2, "bitti"), is(1, "bitti")]]);
    await d.yenile();
    expect(d.durum.liste[0]!.durum).toBe("kosuyor");
    ileri(1500);
    await d.yenile();
    expect(d.silinebilir(1)).toBe(false);
    expect(d.silinebilir(2)).toBe(true);
    expect(d.temizlenecekler()).toEqual([2]);
    ileri(1499);
    expect(d.silinebilir(1)).toBe(false);
    ileri(1);
    expect(d.silinebilir(1)).toBe(true);
    expect(d.temizlenecekler()).toEqual([2, 1]);
  });

  it("clear finished takes the stopped jobs off at once, removes each and refreshes", async () => {
    const { d, sil } = kur([[is(3, "kosuyor"), is(2, "bitti"), is(1, "hata")], [is(3, "kosuyor")]]);
    await d.yenile();
    await d.bitenleriTemizle();
    expect(sil.mock.calls.map((c) => (c as unknown[])[0])).toEqual([2, 1]);
    expect(d.durum.liste.map((i) => i.id)).toEqual([3]);
  });

  it("refreshes every 1500 ms while watched and stops when the panel closes; a failed call is an empty list", async () => {
    vi.useFakeTimers();
    const liste = vi.fn(async () => [is(1, "kosuyor")]);
    const d = new IslerDenetcisi({
      cagri: { uzunIsler: liste, uzunIsIptal: async () => null, uzunIsSil: async () => null, uzunIsDenetle: async () => "" },
      mesaj: () => {},
    });
    const birak = d.izle();
    await vi.advanceTimersByTimeAsync(0);
    expect(liste).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1500);
    expect(liste).toHaveBeenCalledTimes(2);
    liste.mockImplementationOnce(async () => Promise.reject("down"));
    await vi.advanceTimersByTimeAsync(1500);
    expect(d.durum.liste).toEqual([]);
    birak();
    await vi.advanceTimersByTimeAsync(6000);
    expect(liste).toHaveBeenCalledTimes(3);
  });
});
