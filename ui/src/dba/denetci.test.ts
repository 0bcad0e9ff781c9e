import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { bayatMi } from "./bolumler";
import { DbaDenetcisi, type DbaCagrilari } from "./denetci";
import { alertSinifi, oturumSuz, sayacKartlari, sunucuDilimi, zincirAgaci } from "./gorunum";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

// Calls whose answers the test gives by hand, in order.
function cagrilar(ek: Partial<DbaCagrilari> = {}) {
  const acik: { ad: string; args: unknown[]; coz(y: unknown): void; red(e: unknown): void }[] = [];
  const tut =
    (ad: string) =>
    (...args: unknown[]) =>
      new Promise<unknown>((coz, red) => acik.push({ ad, args, coz, red }));
  const c: DbaCagrilari = {
    ozet: tut("ozet"),
    oturumlar: tut("oturumlar"),
    kilitler: tut("kilitler"),
    alert: tut("alert"),
    detay: tut("detay"),
    kill: tut("kill"),
    tablespace: tut("tablespace"),
    joblar: tut("joblar"),
    cop: tut("cop"),
    redoundo: tut("redoundo"),
    kullanicilar: tut("kullanicilar"),
    rman: tut("rman"),
    resourceManager: tut("resourceManager"),
    audit: tut("audit"),
    olcum: vi.fn(),
    hataMetni: (e) => String(e),
    simdi: () => Date.now(),
    ...ek,
  };
  return { c, acik };
}
const bosalt = () => vi.advanceTimersByTimeAsync(0);

describe("the refresh routine", () => {
  it("a connection switch during a slow refresh drops the old answer and loads the new connection's section", async () => {
    const { c, acik } = cagrilar();
    const d = new DbaDenetcisi(c);
    d.baglantiAyarla("PROD");
    expect(acik.map((a) => [a.ad, a.args[0]])).toEqual([["ozet", "PROD"]]);
    d.baglantiAyarla("TEST");
    acik[0]!.coz({ instance: [{ DB_NAME: "PROD" }] });
    await bosalt();
    expect(d.anlik().veriler.ozet).toBeUndefined();
    // The request made while the old one ran comes next, for the connection shown now.
    expect(acik.map((a) => a.args[0])).toEqual(["PROD", "TEST"]);
    acik[1]!.coz({ instance: [{ DB_NAME: "TEST" }] });
    await bosalt();
    expect(d.anlik().veriler.ozet).toEqual({ instance: [{ DB_NAME: "TEST" }] });
    expect(c.olcum).toHaveBeenCalledWith("dba_ozet_ui", expect.any(Number), "");
  });

  it("auto-refresh every 5 s with a 12 s loader never overlaps; ticks in between collapse into one follow-up", async () => {
    let kosan = 0;
    let enFazla = 0;
    const yukle = vi.fn(async () => {
      enFazla = Math.max(enFazla, ++kosan);
      await new Promise((c) => setTimeout(c, 12000));
      kosan--;
      return {};
    });
    const d = new DbaDenetcisi(cagrilar({ ozet: yukle }).c);
    d.baglantiAyarla("HR");
    d.otoAyarla(5);
    await vi.advanceTimersByTimeAsync(12000);
    expect(yukle).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(12000);
    expect(yukle).toHaveBeenCalledTimes(3);
    expect(enFazla).toBe(1);
    d.otoAyarla(0);
    await vi.advanceTimersByTimeAsync(60000);
    expect(yukle.mock.calls.length).toBeLessThanOrEqual(4);
    d.kapat();
  });

  it("back on the tab: sessions after more than 1 s refresh, other sections only after 30 s", async () => {
    expect(bayatMi("oturumlar", 0, 10000)).toBe(true);
    expect(bayatMi("tablespace", 0, 10000)).toBe(false);
    expect(bayatMi("tablespace", 0, 30001)).toBe(true);
    expect(bayatMi("alert", null, 1)).toBe(true);
    const { c, acik } = cagrilar();
    const d = new DbaDenetcisi(c);
    d.baglantiAyarla("HR");
    d.bolumSec("oturumlar");
    acik[0]!.coz({});
    await bosalt();
    acik[1]!.coz([]);
    await bosalt();
    d.gorunurOldu();
    expect(acik).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(10000);
    d.gorunurOldu();
    expect(acik.at(-1)!.ad).toBe("oturumlar");
    expect(acik).toHaveLength(3);
  });

  it("a failed load empties only its section and shows the error; a requested section with a new counter refreshes it", async () => {
    const { c, acik } = cagrilar();
    const d = new DbaDenetcisi(c);
    d.baglantiAyarla("HR");
    acik[0]!.coz({ instance: [] });
    await bosalt();
    d.bolumSec("kilitler");
    acik[1]!.red("ORA-00942: table or view does not exist");
    await bosalt();
    expect(d.anlik().hata).toBe("ORA-00942: table or view does not exist");
    expect(d.anlik().veriler).toEqual({ ozet: { instance: [] } });
    d.istek("kilitler", 1);
    expect(acik).toHaveLength(3);
    d.istek("kilitler", 1);
    expect(acik).toHaveLength(3);
    d.istek("kilitler", 2);
    acik[2]!.coz({ zincir: [] });
    await bosalt();
    expect(acik).toHaveLength(4);
    d.istek("ozet", 3);
    expect(d.anlik().bolum).toBe("ozet");
    expect(d.anlik().hata).toBeNull();
  });

  it("the alert log opened from a job loads with that search, typed and applied, once", async () => {
    const { c, acik } = cagrilar();
    const d = new DbaDenetcisi(c);
    d.baglantiAyarla("HR");
    d.bolumSec("joblar");
    acik[0]!.coz({});
    await bosalt();
    expect(acik.map((a) => a.ad)).toEqual(["ozet", "joblar"]);
    acik[1]!.coz([]);
    await bosalt();
    d.alertAc("ORA-01555");
    expect(d.anlik()).toMatchObject({ bolum: "alert", alertArama: "ORA-01555" });
    expect(acik.slice(2).map((a) => [a.ad, a.args])).toEqual([["alert", ["HR", "ORA-01555", 200]]]);
  });

  it("the selected session loads its detail once; filtered away, the selection and detail go; a kill clears it and reloads", async () => {
    const { c, acik } = cagrilar();
    const d = new DbaDenetcisi(c);
    d.baglantiAyarla("HR");
    d.bolumSec("oturumlar");
    acik[0]!.coz({});
    const s = { SID: 12, SERIAL_NO: 34, USERNAME: "APP" };
    await bosalt();
    acik[1]!.coz([s, { SID: 13, SERIAL_NO: 1, USERNAME: "BATCH" }]);
    await bosalt();
    d.oturumSec(s);
    expect(acik[2]!.ad).toBe("detay");
    expect(acik[2]!.args).toEqual(["HR", 12]);
    acik[2]!.coz({ longops: [], istatistik: [] });
    await bosalt();
    expect(d.anlik().detay).toEqual({ longops: [], istatistik: [] });
    d.seciliDenetle(oturumSuz([s, { SID: 13, SERIAL_NO: 1, USERNAME: "BATCH" }], "batch", "en-US"));
    expect(d.anlik().secili).toBeNull();
    expect(d.anlik().detay).toBeNull();
    d.oturumSec(s);
    const k = d.kill(12, 34, true);
    acik.find((a) => a.ad === "kill")!.coz("Session 12,34 has been killed");
    expect(await k).toEqual({ tamam: true, metin: "Session 12,34 has been killed" });
    expect(d.anlik().secili).toBeNull();
    expect(acik.at(-1)!.ad).toBe("oturumlar");
  });
});

describe("the sections' tables", () => {
  it("EN_DOLU_TS 85 is critical, 84.9 is not; blocked sessions and broken jobs are", () => {
    const kritik = (s: Record<string, unknown>) => sayacKartlari(s).filter((k) => k.kritik).map((k) => k.etiket);
    expect(kritik({ EN_DOLU_TS: 85 })).toEqual(["dba.sayac-en-dolu"]);
    expect(kritik({ EN_DOLU_TS: "84.9" })).toEqual([]);
    expect(kritik({ BLOKLU: 1, BOZUK_JOB: "2" })).toEqual(["dba.sayac-bloklu", "dba.sayac-bozuk-job"]);
    expect(sayacKartlari({}).map((k) => k.deger)).toEqual([0, 0, 0, 0, 0, 0]);
  });

  it("a chain A ← B ← C draws A with B under it, and not C", () => {
    const a = { SID: 1, BLOCKING_SESSION: null };
    const b = { SID: 2, BLOCKING_SESSION: 1 };
    const c = { SID: 3, BLOCKING_SESSION: "2" };
    expect(zincirAgaci([a, b, c])).toEqual([{ bas: a, bekleyenler: [b] }]);
    expect(zincirAgaci([])).toEqual([]);
  });

  it("alert rows: levels 1 and 2 are problems, 8 or an Oracle code a warning; level 16 with ORA-01555 stays under problems only", () => {
    expect(alertSinifi({ SEVIYE: 1, MESAJ: "x" })).toBe("hata");
    expect(alertSinifi({ SEVIYE: "2", MESAJ: "x" })).toBe("hata");
    expect(alertSinifi({ SEVIYE: 8, MESAJ: "x" })).toBe("uyari");
    expect(alertSinifi({ SEVIYE: 16, MESAJ: "ORA-01555: snapshot too old" })).toBe("uyari");
    expect(alertSinifi({ SEVIYE: 16, MESAJ: "XORA-015550" })).toBe("normal");
    expect(alertSinifi({ SEVIYE: 16, MESAJ: "Thread 1 advanced" })).toBe("normal");
    expect(sunucuDilimi([{ SUNUCU_DILIM: " +03:00 " }], "+01:00")).toBe("+03:00");
    expect(sunucuDilimi([{ SUNUCU_DILIM: "+01:00" }], "+01:00")).toBeNull();
    expect(sunucuDilimi([], "+01:00")).toBeNull();
  });

  it("the session search joins user, machine, program, SQL and SID", () => {
    const s = [
      { SID: 12, USERNAME: "APP", MACHINE: "web1", PROGRAM: "java", SQL_TEXT: "select * from orders" },
      { SID: 99, USERNAME: "İLKER", MACHINE: "db", PROGRAM: "sqlplus", SQL_TEXT: null },
    ];
    expect(oturumSuz(s, " ORDERS ", "en-US").map((r) => r.SID)).toEqual([12]);
    expect(oturumSuz(s, "99", "en-US").map((r) => r.SID)).toEqual([99]);
    expect(oturumSuz(s, "ilker", "tr-TR").map((r) => r.SID)).toEqual([99]);
    expect(oturumSuz(s, "", "en-US")).toHaveLength(2);
  });
});
