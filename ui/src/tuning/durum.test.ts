import { afterEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import type { BildirimIstegi } from "../bildirim";
import { TuningDenetcisi, type TuningCagrilari } from "./durum";
import type { TuningSonucu } from "./kurallar";

afterEach(() => vi.useRealTimers());

const SONUC: TuningSonucu = { rapor: "r", bulgular: [], eylemler: [], oneriler: [], korunanGorev: null, sureMs: 5 };
const TAM = { paket: true, advisorYetkisi: true, tuningPack: true, eksikler: [] };

function kur(ifade: string, c: Partial<TuningCagrilari> = {}, baglanti: string | null = "HR") {
  const mesajlar: string[] = [];
  const b = { ifade, baglanti };
  const cagri: TuningCagrilari = { tuningYetenek: vi.fn(async () => TAM), tuningKos: vi.fn(async () => SONUC), ...c };
  const t = new TuningDenetcisi(
    () => ({ baglanti: b.baglanti, ifade: () => b.ifade, kosuyor: false, mesaj: (m) => mesajlar.push(m) }),
    cagri,
  );
  return { t, b, cagri, mesajlar };
}

describe("the worksheet's tuning state", () => {
  it("sends the query without its semicolon; INSERT never reaches the advisor", async () => {
    const { t, b, cagri, mesajlar } = kur("with x as (select 1 from dual) select * from x;   ");
    await t.yetenekYukle("HR");
    t.sorguDenetle();
    expect(t.dugmeEtkin()).toBe(true);
    expect(t.ipucu()).toBe("Tuning Advisor");
    await t.kos();
    expect(cagri.tuningKos).toHaveBeenCalledWith("HR", "with x as (select 1 from dual) select * from x");
    expect(t.anlik().sonuc).toEqual(SONUC);

    b.ifade = "insert into t select * from s";
    t.sorguDenetle();
    expect(t.dugmeEtkin()).toBe(false);
    expect(t.ipucu()).toBe("Only SELECT statements can be tuned");
    t.eylem();
    await t.kos();
    expect(cagri.tuningKos).toHaveBeenCalledTimes(1);
    expect(mesajlar).toEqual(["Only SELECT statements can be tuned"]);
  });

  it("names what is missing; without a connection the action asks for one", async () => {
    const { t, cagri, mesajlar } = kur("select 1 from dual", {
      tuningYetenek: vi.fn(async () => ({ ...TAM, advisorYetkisi: false, eksikler: ["ADVISOR", "Settings → Monitoring"] })),
    });
    await t.yetenekYukle("HR");
    t.sorguDenetle();
    expect(t.dugmeEtkin()).toBe(false);
    expect(t.ipucu()).toBe("SQL Tuning Advisor is unavailable: ADVISOR, Settings → Monitoring");
    t.eylem();
    expect(mesajlar).toEqual(["SQL Tuning Advisor is unavailable: ADVISOR, Settings → Monitoring"]);
    expect(cagri.tuningKos).not.toHaveBeenCalled();

    const yok = kur("select 1 from dual", {}, null);
    yok.t.eylem();
    expect(yok.mesajlar[0]).toMatch(/^To run a statement, this worksheet needs an open connection/);
  });

  it("with the licensed layer off the card naming what is missing carries a button that opens that setting", async () => {
    const kartlar: BildirimIstegi[] = [];
    const ayarAc = vi.fn(async () => undefined);
    const eksik = { ...TAM, tuningPack: false, eksikler: ["Settings → Monitoring → Licensed layer"] };
    const { t } = kur("select 1 from dual", { tuningYetenek: vi.fn(async () => eksik), ayarAc, bildir: (k) => kartlar.push(k) });
    await t.yetenekYukle("HR");
    t.sorguDenetle();
    ayarlariGuncelle({ ...VARSAYILAN, dil: "en", izlemeLisansliKatman: false });
    t.eylem();
    expect(kartlar).toHaveLength(1);
    expect(kartlar[0]!.metin).toBe("SQL Tuning Advisor is unavailable: Settings → Monitoring → Licensed layer");
    expect(kartlar[0]!.eylem?.etiket).toBe("Open Settings ▸ Monitoring ▸ Licensed layer");
    kartlar[0]!.eylem!.yap();
    expect(ayarAc).toHaveBeenCalledTimes(1);

    // Licensed, what is missing lies in the database: no setting to open.
    ayarlariGuncelle({ ...VARSAYILAN, dil: "en", izlemeLisansliKatman: true });
    t.eylem();
    expect(kartlar).toHaveLength(1);
    ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  });

  it("a failed capability keeps the button off but the menu path runs and reports the core's error", async () => {
    const { t, cagri, mesajlar } = kur("select 1 from dual", {
      tuningYetenek: vi.fn(async () => Promise.reject("ORA-00942: x")),
      tuningKos: vi.fn(async () => Promise.reject("ORA-13616: no ADVISOR\u001fx")),
    });
    await t.yetenekYukle("HR");
    t.sorguDenetle();
    expect(t.dugmeEtkin()).toBe(false);
    t.eylem();
    await vi.waitFor(() => expect(mesajlar).toHaveLength(1));
    expect(cagri.tuningKos).toHaveBeenCalledTimes(1);
    expect(mesajlar[0]).toMatch(/^ORA-13616: no ADVISOR/);
    expect(mesajlar[0]).not.toContain("\u001f");
    expect(t.anlik().kosuyor).toBe(false);
    expect(t.anlik().sonuc).toBeNull();
  });

  it("closing during a run brings the panel back with the answer", async () => {
    let coz!: (v: unknown) => void;
    const { t } = kur("select 1 from dual", { tuningKos: vi.fn(() => new Promise((c) => (coz = c))) });
    const kosu = t.kos();
    expect(t.anlik().kosuyor).toBe(true);
    t.kapat();
    expect(t.anlik()).toMatchObject({ kosuyor: false, sonuc: null });
    coz(SONUC);
    await kosu;
    expect(t.anlik().sonuc).toEqual(SONUC);
  });

  it("the automatic action runs after 300 ms on the statement below the leading comment lines", async () => {
    vi.useFakeTimers();
    const metin = "-- from the monitor\n-- sql_id 7h35uxf5uhmm1\nselect * from emp where deptno = 10";
    const { t, b, cagri } = kur("");
    const konulan: number[] = [];
    t.otomatik(
      () => metin,
      (o) => {
        konulan.push(o);
        b.ifade = metin.slice(o);
      },
    );
    vi.advanceTimersByTime(299);
    expect(konulan).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(konulan).toEqual([44]);
    await vi.waitFor(() => expect(cagri.tuningKos).toHaveBeenCalledWith("HR", "select * from emp where deptno = 10"));
    // Cancelled before its time, it does nothing.
    const u = kur("select 1 from dual");
    u.t.otomatik(() => "select 1", () => {})();
    vi.advanceTimersByTime(1000);
    expect(u.cagri.tuningKos).not.toHaveBeenCalled();
  });

  it("defers query detection by 150 ms above 200,000 characters", () => {
    vi.useFakeTimers();
    const { t } = kur("select 1 from dual");
    t.metinDegisti(10);
    vi.advanceTimersByTime(0);
    expect(t.anlik().sorgu).toBe(true);
    const u = kur("select 1 from dual");
    u.t.metinDegisti(200_001);
    vi.advanceTimersByTime(149);
    expect(u.t.anlik().sorgu).toBe(false);
    vi.advanceTimersByTime(1);
    expect(u.t.anlik().sorgu).toBe(true);
  });
});
