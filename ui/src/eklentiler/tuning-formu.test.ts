import { describe, expect, it, vi } from "vitest";
import { gecenSure, gecmisAnahtari, gosterilenBulgular, seviye, TuningFormDenetcisi, type Depo, type FormCagrilari } from "./tuning-formu";

function depo(): Depo & { m: Map<string, string> } {
  const m = new Map<string, string>();
  return { m, getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v), removeItem: (k) => void m.delete(k) };
}

function kur(ek: Partial<FormCagrilari> = {}, alanlar?: string[]) {
  const mesajlar: string[] = [];
  const taban = {
    cagri: vi.fn(async (): Promise<unknown> => 7),
    onayla: vi.fn(async () => null),
    geribildirim: vi.fn(async () => null),
    sqlDetay: vi.fn(async (): Promise<Record<string, unknown> | null> => ({ SQL_ID: "abc", SQL_FULLTEXT: "select 1 from dual" })),
    havuzdaAra: vi.fn(async (): Promise<unknown> => []),
    hataMetni: (e: unknown) => (e instanceof Error ? e.message : String(e)),
    onaysizMi: (m: string) => m.startsWith("not approved"),
    mesaj: (m: string) => void mesajlar.push(m),
    metin: (k: string) => k,
    simdi: () => Date.UTC(2026, 0, 2, 3, 4, 5),
    depo: depo(),
  };
  const c = { ...taban, ...ek } as typeof taban;
  const f = new TuningFormDenetcisi(c, alanlar);
  f.ayarla("talbrtune", "DEV", alanlar);
  return { f, c, mesajlar };
}

const sonuc = (id: unknown, karar: unknown, kural_bulgulari: unknown[] = []) => ({ id, ev: "result", kind: "analysis", sonuc: { karar, kural_bulgulari } });

describe("the tuning form", () => {
  it("takes progress only of the current request; what comes before the answer waits for the id it names", async () => {
    let bitir!: (v: unknown) => void;
    const { f } = kur({ cagri: vi.fn(() => new Promise((r) => (bitir = r))) });
    f.degistir({ sql: "select * from t" });
    const p = f.calistir("analyze");
    // The plugin reports before the call's answer has named the request: its own steps are kept, another
    // request's are not.
    f.ilerleme({ id: 7, ev: "step", text: "early" });
    f.ilerleme({ id: 5, ev: "step", text: "older run" });
    f.ilerleme({ ev: "step", text: "no id" });
    expect(f.durum.adimlar).toEqual(["no id"]);
    bitir(7);
    await p;
    f.ilerleme({ id: 6, ev: "step", text: "old" });
    f.ilerleme({ id: 7, ev: "step", text: "parse" });
    f.ilerleme({ id: 7, ev: "indirme-ilerleme", text: "download" });
    expect(f.durum.adimlar).toEqual(["no id", "early", "parse"]);
    f.ilerleme(sonuc(6, { guven: "kesin" }));
    expect(f.durum.karar).toBeNull();
    f.ilerleme(sonuc(7, { guven: "kesin", bulgu: { aile: "full_scan" } }));
    expect(f.durum.karar?.guven).toBe("kesin");
    f.ilerleme({ id: 7, ev: "done" });
    expect(f.durum.calisiyor).toBe(false);
  });

  it("an analysis without a connection or a statement is not sent", async () => {
    const { f, c } = kur();
    await f.calistir("analyze");
    f.ayarla("talbrtune", "");
    f.degistir({ sql: "select 1 from dual" });
    await f.calistir("analyze");
    await f.calistir("pool_scan");
    expect(c.cagri).not.toHaveBeenCalled();
  });

  it("keeps 20 history entries per plugin and connection, newest first", async () => {
    const { f, c } = kur();
    f.degistir({ sql: "select   *\n from  t" });
    await f.calistir("analyze");
    for (let i = 0; i < 21; i++) f.ilerleme(sonuc(7, { guven: i === 20 ? "guclu" : "zayif" }, [{ aile: "a" }, { aile: "b" }]));
    const g = f.durum.gecmis;
    expect(g).toHaveLength(20);
    expect(g[0]).toMatchObject({ sqlId: null, sqlOnizleme: "select * from t", bulguSayisi: 2, karar: { guven: "guclu" } });
    expect(JSON.parse(c.depo.m.get(gecmisAnahtari("talbrtune", "DEV"))!)).toHaveLength(20);
    // Another connection has its own history; coming back reads it again.
    f.ayarla("talbrtune", "TEST");
    expect(f.durum.gecmis).toEqual([]);
    f.ayarla("talbrtune", "DEV");
    expect(f.durum.gecmis).toHaveLength(20);
    c.depo.m.set(gecmisAnahtari("talbrtune", "BOZUK"), "{not json");
    f.ayarla("talbrtune", "BOZUK");
    expect(f.durum.gecmis).toEqual([]);
  });

  it("an sqlid-only manifest hides the SQL mode; a picked pool row fills the SQL ID and loads its details", async () => {
    const { f, c } = kur({}, ["sqlid"]);
    expect(f.modlar()).toEqual(["sqlid", "havuz"]);
    expect(f.durum.mod).toBe("sqlid");
    f.havuzSec({ SQL_ID: "abc", SQL_TEXT: "select 1 from dual" });
    await vi.waitFor(() => expect(f.durum.detay).not.toBeNull());
    expect(f.durum.sqlId).toBe("abc");
    expect(c.sqlDetay).toHaveBeenCalledWith("DEV", "abc");
  });

  it("a pool page of exactly 200 keeps 'more'; a shorter one ends it; an answer after a connection change is dropped", async () => {
    const sayfa = (n: number) => Array.from({ length: n }, (_, i) => ({ SQL_ID: `s${i}` }));
    const { f, c } = kur();
    c.havuzdaAra.mockResolvedValueOnce(sayfa(200)).mockResolvedValueOnce(sayfa(200)).mockResolvedValueOnce(sayfa(3));
    f.degistir({ havuzArama: "emp" });
    await f.havuzAra();
    expect(f.durum.havuzTumu).toBe(false);
    await f.havuzAra(true);
    expect(c.havuzdaAra).toHaveBeenLastCalledWith("DEV", "emp", 200);
    expect(f.durum.havuzTumu).toBe(false);
    await f.havuzAra(true);
    expect(f.durum.havuzSatirlari).toHaveLength(403);
    expect(f.durum.havuzTumu).toBe(true);

    let bitir!: (v: unknown) => void;
    c.havuzdaAra.mockImplementationOnce(() => new Promise((r) => (bitir = r)));
    const p = f.havuzAra();
    f.ayarla("talbrtune", "TEST");
    bitir(sayfa(5));
    await p;
    expect(f.durum.havuzSatirlari).toBeNull();
  });

  it("a run the core refuses for want of approval asks; yes approves and runs again", async () => {
    const { f, c, mesajlar } = kur();
    c.cagri.mockRejectedValueOnce(new Error("not approved for DEV"));
    f.degistir({ sql: "select 1 from dual" });
    await f.calistir("analyze");
    expect(f.durum.onaySoruluyor).toEqual({ metod: "analyze" });
    expect(mesajlar).toEqual([]);
    f.onayYanit(true);
    await vi.waitFor(() => expect(f.durum.istek).toBe("7"));
    expect(c.onayla).toHaveBeenCalledWith("talbrtune", "DEV");
    expect(c.cagri).toHaveBeenLastCalledWith("talbrtune", "analyze", { baglanti: "DEV", sql: "select 1 from dual" });
  });

  it("a vote is stored first and sent; a failed send says saved locally", async () => {
    const { f, c, mesajlar } = kur({ geribildirim: vi.fn(async () => Promise.reject(new Error("offline"))) });
    f.oyVer("olumlu");
    expect(c.geribildirim).not.toHaveBeenCalled();
    f.degistir({ sql: "select 1 from dual" });
    await f.calistir("analyze");
    f.ilerleme(sonuc(7, { guven: "orta" }));
    f.oyVer("olumsuz");
    expect(c.geribildirim).toHaveBeenCalledWith("talbrtune", expect.objectContaining({ type: "feedback", data: { analysis_id: "7", vote: "down", karar: { guven: "orta" } } }));
    expect(JSON.parse(c.depo.m.get("eklenti-geribildirim::talbrtune::7")!)).toMatchObject({ yon: "olumsuz" });
    await vi.waitFor(() => expect(mesajlar).toEqual(["eklentiler.geribildirim-kaydedildi"]));
  });

  it.each([
    { ad: "a typed statement", mod: "sql" as const, sql: "select 2 from dual", detay: { SQL_FULLTEXT: "select 1 from dual" }, beklenen: "select 2 from dual" },
    { ad: "an SQL ID's full text over a typed statement", mod: "sqlid" as const, sql: "select 2 from dual", detay: { SQL_FULLTEXT: "select 1 from dual" }, beklenen: "select 1 from dual" },
    { ad: "the details' text when nothing is typed", mod: "sql" as const, sql: "  ", detay: { SQL_FULLTEXT: "select 1 from dual" }, beklenen: "select 1 from dual" },
    { ad: "nothing without details", mod: "sqlid" as const, sql: "", detay: null, beklenen: "" },
  ])("the plan tab explains $ad", ({ mod, sql, detay, beklenen }) => {
    const { f } = kur();
    f.degistir({ mod, sql, detay });
    expect(f.planSql()).toBe(beklenen);
  });

  it("levels, the findings shown and the elapsed time", () => {
    expect(["kesin", "guclu", "orta", "zayif", undefined].map(seviye)).toEqual(["yuksek", "orta", "orta", "dusuk", "dusuk"]);
    expect(gosterilenBulgular({ bulgu: { aile: "x" } }, [])).toEqual([{ aile: "x" }]);
    expect(gosterilenBulgular(null, [])).toEqual([]);
    expect(gecenSure(75.6)).toBe("01:15");
  });
});
