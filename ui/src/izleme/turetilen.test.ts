import { describe, expect, test } from "vitest";
import { ashSerisi, cpuEsigi, depolama, dikkatListesi, gb, havuzlar, oranKartlari, sayi, seriCoz, sinifSerileri, topSirala, tsEsigi, turet } from "./turetilen";

test.each([
  ["12", 12],
  [" 7.5 ", 7.5],
  [3, 3],
  ["", null],
  ["abc", null],
  [null, null],
  [undefined, null],
  [{}, null],
])("a cell %j reads as %s", (v, n) => expect(sayi(v)).toBe(n));

test.each([
  [69, undefined, undefined],
  [70, "uyari", undefined],
  [80, "uyari", "uyari"],
  [85, "kritik", "uyari"],
  [90, "kritik", "kritik"],
  [null, undefined, undefined],
])("thresholds at %s: CPU %s, tablespace %s", (v, cpu, ts) => {
  expect(cpuEsigi(v)).toBe(cpu);
  expect(tsEsigi(v)).toBe(ts);
});

const seri = seriCoz({
  zaman: [100, 110, 120],
  kovaSn: 10,
  aktif: [1, 2, "3"],
  bloklu: [0, 0, 1],
  siniflar: { "User I/O": [1, 1, 1], Garip: [0, 0, 1], "ON CPU": [0, 1, 1] },
  metrik: { os_busy: [null, 30, 60], os_idle: [100, 70, "x"], exec: [1, 2, 1500], parse: [0, 10, 20], hard_parse: [0, 1, 5], phys_read_bytes: [0, 1048576, 3145728] },
  anlik: { aktif: 3, bloklu: 1, metrik: { os_cpus: 8, ses_active: 3, ses_inactive: "40", sga: 2147483648, pga: 536870912, sga_buffer_cache: 100, sga_shared_pool: 300, sga_free_memory: 50, sga_x: 0 }, olaylar: [{ olay: "db file sequential read", sinif: "User I/O", adet: 2 }] },
});

describe("derived figures", () => {
  test("host CPU uses the last known rates; cores, sessions and memory come from the newest sample", () => {
    // The last idle is not a number, so the last known one (70) pairs with busy 60.
    expect(turet(seri)).toEqual({ cekirdek: 8, hostCpu: 46, aktif: 3, tumOturum: 43, bloklu: 1, sga: 2147483648, pga: 536870912 });
    expect(turet(seriCoz({ metrik: { os_busy: [0], os_idle: [0] } })).hostCpu).toBeNull();
    expect(turet(seriCoz(null))).toMatchObject({ cekirdek: null, hostCpu: null, aktif: 0, sga: null });
    expect(gb(2147483648)).toBe("2.0");
    expect(gb(null)).toBe("—");
  });
  test("wait classes in palette order, unknown ones last in the object's order", () => {
    expect(sinifSerileri(seri).map((s) => [s.ad, s.renk])).toEqual([
      ["ON CPU", "--wc-cpu"],
      ["User I/O", "--wc-uio"],
      ["Garip", "--wc-other"],
    ]);
  });
  test("rate cards: texts from the last value, hard-parse share, MB for reads; a missing series shows —", () => {
    const k = Object.fromEntries(oranKartlari(seri).map((x) => [x.id, x]));
    expect(k.exec!.metin).toBe("1.5K");
    expect(k.parse!.not).toBe(25);
    expect(k.okuma!.metin).toBe("3.0");
    expect(k.redo!.metin).toBe("—");
    expect(k.redo!.degerler).toEqual([]);
  });
  test("memory pools: sga_ above 0, largest first, named; PGA last", () => {
    expect(havuzlar(seri)).toEqual([
      { ad: "iv.havuz-shared", anahtar: true, deger: 300 },
      { ad: "iv.havuz-buffer", anahtar: true, deger: 100 },
      { ad: "free memory", anahtar: false, deger: 50 },
      { ad: "iv.havuz-pga", anahtar: true, deger: 536870912 },
    ]);
  });
  test("storage bars carry the tablespace threshold", () => {
    const d = depolama([{ TABLESPACE_NAME: "USERS", DOLULUK: "91.4", KULLANILAN_MB: "914", TOPLAM_MB: "1000" }, { TABLESPACE_NAME: "X", DOLULUK: "" }]);
    expect(d[0]).toMatchObject({ ad: "USERS", deger: 91.4, durum: "kritik", ipucu: "USERS · 914 / 1000 MB" });
    expect(d[1]).toMatchObject({ deger: 0, durum: undefined });
  });
});

test("attention list: jobs, alert lines, blockers, long operations and invalid objects, in that order", () => {
  const l = dikkatListesi({
    joblar: [{ OWNER: "APP", JOB_NAME: "J1", FAILURE_COUNT: "3", STATE: "SCHEDULED" }, { OWNER: "APP", JOB_NAME: "OK", FAILURE_COUNT: "0" }, { OWNER: "X", JOB_NAME: "B", FAILURE_COUNT: null, STATE: "BROKEN" }],
    alert: [{ MESAJ: "ORA-00600: internal error", ZAMAN: "2026-12-16 04:31:07" }],
    canli: [{ sid: 12, bloklayan: 34, olay: "enq: TX - row lock contention" }, { sid: 13, bloklayan: null }],
    longops: [{ OPNAME: "RMAN", TARGET: " ", SID: "55", YUZDE: "130" }],
    invalid: 12345,
  });
  expect(l.map((x) => [x.tur, x.durum, x.argumanlar])).toEqual([
    ["JOB", "kritik", ["APP.J1", "3"]],
    ["JOB", "kritik", ["X.B", "0"]],
    ["ORA-", "kritik", ["ORA-00600: internal error · 04:31"]],
    ["BLOK", "kritik", ["34", "12", "enq: TX - row lock contention"]],
    ["LONGOPS", "uyari", ["RMAN", "55"]],
    ["INVALID", "uyari", ["12K"]],
  ]);
  expect(l[4]!.ilerleme).toBe(100);
  expect(dikkatListesi({ joblar: [], alert: [], canli: [], longops: [], invalid: 0 })).toEqual([]);
});

test("ASH rows become per-minute average sessions ending at now", () => {
  const a = ashSerisi(
    [
      { DK: "10:02", SINIF: "User I/O", ADET: "60" },
      { DK: "10:01", SINIF: "ON CPU", ADET: "120" },
      { DK: "10:02", SINIF: "ON CPU", ADET: "30" },
    ],
    1000,
  );
  expect(a.zaman).toEqual([940, 1000]);
  expect(a.seriler.map((s) => [s.ad, s.degerler])).toEqual([
    ["ON CPU", [2, 0.5]],
    ["User I/O", [0, 1]],
  ]);
});

test("Top SQL sorts by the chosen key", () => {
  const l = [
    { sqlId: "a", adet: 5, cpu: 1, oturum: 1, kullanici: "" },
    { sqlId: "b", adet: 3, cpu: 3, oturum: 1, kullanici: "" },
  ];
  expect(topSirala(l, "adet").map((x) => x.sqlId)).toEqual(["a", "b"]);
  expect(topSirala(l, "cpu").map((x) => x.sqlId)).toEqual(["b", "a"]);
});
