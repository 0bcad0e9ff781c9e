import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { yenidenYukle } from "../dil/yeniden-yukleme";
import { IzlemeDenetcisi, Yasam, yasamiYuklemeyeBagla, type IzlemeCagrilari } from "./denetci";
import { kayitDurumu } from "./kayit";

type Kayit = [string, ...unknown[]];

// A fake core: records every call; `calisan` holds the running samplers; `bekleyenBaslat` makes starts wait.
function sahte(o: { calisan?: string[]; lisans?: boolean; lisansHata?: boolean } = {}) {
  const log: Kayit[] = [];
  const calisan = new Set(o.calisan ?? []);
  let baslatBekle: (() => void) | null = null;
  const s = {
    log,
    calisan,
    bekleyenBaslat: false,
    lisans: o.lisans ?? false,
    baslatiBitir: () => baslatBekle?.(),
    adlar: (ad: string) => log.filter((k) => k[0] === ad),
  };
  const durum = () => ({ aktifler: [...calisan].map((b) => ({ baglanti: b, backoff: false, sonSureMs: 12, aralikSn: 10 })), lisans: s.lisans });
  const c: IzlemeCagrilari = {
    durum: async (b) => (log.push(["durum", b]), durum()),
    baslat: async (b, a, g) => {
      log.push(["baslat", b, a, g]);
      if (s.bekleyenBaslat) await new Promise<void>((r) => (baslatBekle = r));
      calisan.add(b);
      return {};
    },
    durdur: async (b) => (log.push(["durdur", b]), calisan.delete(b)),
    seri: async (b, d) => (log.push(["seri", b, d]), { zaman: [1, 2] }),
    ozet: async (b, d) => (log.push(["ozet", b, d]), { canli: [] }),
    top: async (b, a, z) => (log.push(["top", b, a, z]), { sqller: [{ sqlId: "s1", adet: 3 }, { sqlId: "s2", adet: 1 }], ornek: 4 }),
    sqlMetni: async (b, l) => (log.push(["sqlMetni", b, l]), { s1: { SQL_ID: "s1", METIN: "select 1" } }),
    sqlDetayi: async (b, id) => {
      log.push(["sqlDetayi", b, id]);
      if (id === "hatali") throw new Error("ORA-03113");
      return id === "s1" ? { SQL_FULLTEXT: "select 1 from dual -- whole" } : id === "bos" ? { SQL_FULLTEXT: "  " } : null;
    },
    lisansli: async (b, t) => {
      log.push(["lisansli", b, t]);
      if (o.lisansHata) throw new Error("ORA-13516");
      return [{ DK: "1", SINIF: "ON CPU", ADET: "6" }];
    },
    longops: async (b, sid) => (log.push(["longops", b, sid]), []),
    dbaOzet: async (b) => (log.push(["dbaOzet", b]), { instance: [{ INSTANCE_NAME: "ORCL" }], sayaclar: [{ INVALID: "2" }] }),
    tablespace: async (b) => {
      log.push(["tablespace", b]);
      throw new Error("yok");
    },
    joblar: async (b) => (log.push(["joblar", b]), []),
    alert: async (b, a, n) => (log.push(["alert", b, a, n]), []),
    ayarlar: () => ({ aralikSn: 15, saklamaGun: 3 }),
    hataMetni: (e) => (e instanceof Error ? e.message : String(e)),
    mesaj: (m) => log.push(["mesaj", m]),
    metin: (k, ...a) => `${k}:${a.join(",")}`,
    simdiMs: () => Date.now(),
  };
  return { s, c };
}

const bosalt = async () => {
  for (let i = 0; i < 20; i++) await vi.advanceTimersByTimeAsync(0);
};

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(1_800_000_000_000);
});
afterEach(() => vi.useRealTimers());

describe("sampling lifecycle", () => {
  test("mounting with no sampler starts one with the settings; unmounting stops it; the store follows", async () => {
    const { s, c } = sahte();
    const d = new IzlemeDenetcisi(c, new Yasam());
    d.baglantiAyarla("A");
    await bosalt();
    expect(s.adlar("baslat")).toEqual([["baslat", "A", 15, 3]]);
    expect(kayitDurumu().baglantilar).toEqual(["A"]);
    d.kapat();
    await bosalt();
    expect(s.adlar("durdur")).toEqual([["durdur", "A"]]);
    expect(kayitDurumu().baglantilar).toEqual([]);
  });

  test("a reload (the language switch's) stops the samplers this page started before it reloads, and only those", async () => {
    const { s, c } = sahte({ calisan: ["B"] });
    const y = new Yasam();
    const birak = yasamiYuklemeyeBagla(y);
    const d = new IzlemeDenetcisi(c, y);
    d.baglantiAyarla("A");
    const e = new IzlemeDenetcisi(c, y);
    e.baglantiAyarla("B");
    await bosalt();
    expect(s.adlar("baslat")).toEqual([["baslat", "A", 15, 3]]);
    const yenile = vi.fn(() => expect(s.adlar("durdur")).toEqual([["durdur", "A"]]));
    const p = yenidenYukle(yenile);
    await bosalt();
    await p;
    expect(yenile).toHaveBeenCalledTimes(1);
    expect([...s.calisan]).toEqual(["B"]);
    birak();
  });

  test("a re-mount in the same turn keeps the sampler, and the new viewer stops it later", async () => {
    const { s, c } = sahte();
    const y = new Yasam();
    const d1 = new IzlemeDenetcisi(c, y);
    d1.baglantiAyarla("A");
    await bosalt();
    d1.kapat();
    const d2 = new IzlemeDenetcisi(c, y);
    d2.baglantiAyarla("A");
    await bosalt();
    expect(s.adlar("durdur")).toEqual([]);
    expect(s.adlar("baslat")).toHaveLength(1);
    d2.kapat();
    await bosalt();
    expect(s.adlar("durdur")).toEqual([["durdur", "A"]]);
  });

  test("closing during a pending start stops the sampler when the start returns", async () => {
    const { s, c } = sahte();
    s.bekleyenBaslat = true;
    const d = new IzlemeDenetcisi(c, new Yasam());
    d.baglantiAyarla("A");
    await bosalt();
    d.kapat();
    await bosalt();
    expect(s.adlar("durdur")).toEqual([]);
    s.baslatiBitir();
    await bosalt();
    expect(s.adlar("durdur")).toEqual([["durdur", "A"]]);
    expect(s.calisan.size).toBe(0);
  });

  test("switching A to B stops A's and starts B's; a sampler started elsewhere is left running", async () => {
    const { s, c } = sahte({ calisan: ["B"] });
    const d = new IzlemeDenetcisi(c, new Yasam());
    d.baglantiAyarla("A");
    await bosalt();
    d.baglantiAyarla("B");
    await bosalt();
    expect(s.adlar("durdur")).toEqual([["durdur", "A"]]);
    expect(s.adlar("baslat").map((k) => k[1])).toEqual(["A"]);
    d.kapat();
    await bosalt();
    expect(s.adlar("durdur")).toEqual([["durdur", "A"]]);
    expect([...s.calisan]).toEqual(["B"]);
  });

  test("a sampler that backs off while the tab is open reaches the status bar's store", async () => {
    const { s, c } = sahte();
    let backoff = false;
    const eski = c.durum;
    c.durum = async (b) => {
      const d = (await eski(b)) as { aktifler: { backoff: boolean }[] };
      for (const a of d.aktifler) a.backoff = backoff;
      return d;
    };
    const d = new IzlemeDenetcisi(c, new Yasam());
    d.baglantiAyarla("A");
    await bosalt();
    expect(kayitDurumu()).toEqual({ baglantilar: ["A"], backoff: false });
    backoff = true;
    await vi.advanceTimersByTimeAsync(2000);
    await bosalt();
    expect(kayitDurumu()).toEqual({ baglantilar: ["A"], backoff: true });
    expect(s.adlar("durum").filter((k) => k[1] === null)).toHaveLength(2);
    d.kapat();
    await bosalt();
  });

  test("a failed start shows the text in the error line and the message area", async () => {
    const { s, c } = sahte();
    c.baslat = async () => {
      throw new Error("ORA-01031");
    };
    const d = new IzlemeDenetcisi(c, new Yasam());
    d.baglantiAyarla("A");
    await bosalt();
    expect(s.adlar("mesaj")).toEqual([["mesaj", "iv.baslatilamadi:ORA-01031"]]);
    d.kapat();
  });
});

describe("refresh", () => {
  test("the four reads go together with the range bounds; ticks during a refresh are dropped", async () => {
    const { s, c } = sahte({ calisan: ["A"] });
    let birak: (() => void) | null = null;
    const eski = c.seri;
    c.seri = async (b, dk) => {
      await new Promise<void>((r) => (birak = r));
      return eski(b, dk);
    };
    const d = new IzlemeDenetcisi(c, new Yasam());
    d.baglantiAyarla("A");
    await vi.advanceTimersByTimeAsync(10000);
    expect(s.adlar("top")).toHaveLength(1);
    expect(s.adlar("top")[0]).toEqual(["top", "A", 1_800_000_000 - 3600, 1_800_000_000]);
    birak!();
    await bosalt();
    expect(d.anlik().seri).toEqual({ zaman: [1, 2] });
    expect(d.anlik().sonSureMs).toBe(12);
    d.kapat();
  });

  test("a drag's slice goes to the top list at once; SQL texts are fetched once per id", async () => {
    const { s, c } = sahte({ calisan: ["A"] });
    const d = new IzlemeDenetcisi(c, new Yasam());
    d.baglantiAyarla("A");
    await bosalt();
    d.dilimAyarla([1_799_999_000, 1_799_999_500]);
    await bosalt();
    expect(s.adlar("top").at(-1)).toEqual(["top", "A", 1_799_999_000, 1_799_999_500]);
    await vi.advanceTimersByTimeAsync(6000);
    expect(s.adlar("sqlMetni")).toEqual([["sqlMetni", "A", ["s1", "s2"]]]);
    expect(d.anlik().sqlMetinleri).toEqual({ s1: { SQL_ID: "s1", METIN: "select 1" }, s2: { SQL_ID: "s2", METIN: "" } });
    d.kapat();
  });

  test("a statement's whole text is the database's, else the text read before, else empty", async () => {
    const { c } = sahte({ calisan: ["A"] });
    const d = new IzlemeDenetcisi(c, new Yasam());
    d.baglantiAyarla("A");
    await bosalt();
    await vi.advanceTimersByTimeAsync(6000);
    expect(d.anlik().sqlMetinleri.s1).toEqual({ SQL_ID: "s1", METIN: "select 1" });
    const oku = (id: string) => d.sqlMetniAl(id);
    expect(await oku("s1")).toBe("select 1 from dual -- whole");
    for (const [id, beklenen] of [["s2", ""], ["hatali", ""], ["bos", ""], ["yok", ""]] as const) expect(await oku(id), id).toBe(beklenen);
    c.sqlDetayi = async () => {
      throw new Error("ORA-03113");
    };
    expect(await oku("s1")).toBe("select 1");
    d.kapat();
  });

  test("a failing read keeps the last data and shows its error until the next good refresh", async () => {
    const { c } = sahte({ calisan: ["A"] });
    const d = new IzlemeDenetcisi(c, new Yasam());
    d.baglantiAyarla("A");
    await bosalt();
    const eski = c.ozet;
    c.ozet = async () => {
      throw new Error("disk I/O error");
    };
    await vi.advanceTimersByTimeAsync(2000);
    expect(d.anlik().hata).toBe("disk I/O error");
    expect(d.anlik().seri).toEqual({ zaman: [1, 2] });
    c.ozet = eski;
    await vi.advanceTimersByTimeAsync(2000);
    expect(d.anlik().hata).toBeNull();
    d.kapat();
  });

  test("packs off: no pack query; on: at most one pair per 60 s; an error goes to both cards", async () => {
    const kapali = sahte({ calisan: ["A"] });
    const d1 = new IzlemeDenetcisi(kapali.c, new Yasam());
    d1.baglantiAyarla("A");
    await vi.advanceTimersByTimeAsync(10000);
    expect(kapali.s.adlar("lisansli")).toEqual([]);
    d1.kapat();

    const acik = sahte({ calisan: ["A"], lisans: true });
    const d2 = new IzlemeDenetcisi(acik.c, new Yasam());
    d2.baglantiAyarla("A");
    await vi.advanceTimersByTimeAsync(59000);
    expect(acik.s.adlar("lisansli").map((k) => k[2])).toEqual(["ash_ozet", "sqlmon_liste"]);
    expect(d2.anlik().ash).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(4000);
    expect(acik.s.adlar("lisansli")).toHaveLength(4);
    d2.kapat();

    const hatali = sahte({ calisan: ["A"], lisans: true, lisansHata: true });
    const d3 = new IzlemeDenetcisi(hatali.c, new Yasam());
    d3.baglantiAyarla("A");
    await bosalt();
    expect(d3.anlik().lisansHata).toBe("ORA-13516");
    d3.kapat();
  });

  test("the health cycle runs its steps in order, skips a failing one and repeats every 60 s", async () => {
    const { s, c } = sahte({ calisan: ["A"] });
    const d = new IzlemeDenetcisi(c, new Yasam());
    d.baglantiAyarla("A");
    await bosalt();
    const saglik = () => s.log.filter((k) => ["dbaOzet", "tablespace", "joblar", "alert"].includes(k[0])).map((k) => k[0]);
    expect(saglik()).toEqual(["dbaOzet", "tablespace", "joblar", "alert"]);
    expect(s.adlar("alert")[0]).toEqual(["alert", "A", "ORA-", 5]);
    expect(d.anlik().dbaOzet.instance).toEqual({ INSTANCE_NAME: "ORCL" });
    await vi.advanceTimersByTimeAsync(60000);
    expect(saglik()).toHaveLength(8);
    d.kapat();
    await vi.advanceTimersByTimeAsync(120000);
    expect(saglik()).toHaveLength(8);
  });
});
