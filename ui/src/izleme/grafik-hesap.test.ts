import { describe, expect, test } from "vitest";
import { DilimSurukleme, degerEtiketleri, enYakin, goreceliZaman, indeksBul, kisaSayi, tikler, yigin, yumusat, type Dilim } from "./grafik-hesap";

describe("ticks", () => {
  test.each([
    [1, [0, 0.2, 0.4, 0.6, 0.8, 1]],
    [0, [0, 1]],
    [-3, [0, 1]],
    [7, [0, 2, 4, 6, 8]],
    [4.2, [0, 1, 2, 3, 4, 5]],
    [100, [0, 20, 40, 60, 80, 100]],
    [0.03, [0, 0.01, 0.02, 0.03]],
  ])("M = %s", (m, t) => {
    expect(tikler(m).tikler).toEqual(t);
  });
});

describe("short texts", () => {
  test.each([
    [12345, "12K"],
    [1234, "1.2K"],
    [2500000, "2.5M"],
    [3.2e9, "3.2G"],
    [7, "7"],
    [7.25, "7.3"],
    [12.6, "13"],
    [-1500, "-1.5K"],
    [NaN, "—"],
  ])("kisaSayi(%s) = %s", (v, m) => expect(kisaSayi(v)).toBe(m));

  test.each([
    [0, "now"],
    [-5, "now"],
    [42, "\u221242 s"],
    [90, "\u22122 min"],
    [5400, "\u22121.5 h"],
    [7200, "\u22122 h"],
    [3601, "\u22121 h"],
    [21600, "\u22126 h"],
  ])("goreceliZaman(%s) = %s", (sn, m) => expect(goreceliZaman(sn)).toBe(m));

  test("the words come from the caller", () => {
    expect(goreceliZaman(0, { simdi: "şimdi", sn: "sn", dk: "dk", sa: "sa" })).toBe("şimdi");
    expect(goreceliZaman(120, { simdi: "şimdi", sn: "sn", dk: "dk", sa: "sa" })).toBe("\u22122 dk");
  });
});

describe("smoothing", () => {
  test("control points never leave the segment's y range", () => {
    const p = [0, 5, 1, 9, 9, 2, 0, 7].map((y, i) => ({ x: i * 10, y }));
    for (const [i, e] of yumusat(p).entries()) {
      const lo = Math.min(p[i]!.y, p[i + 1]!.y);
      const hi = Math.max(p[i]!.y, p[i + 1]!.y);
      for (const c of [e.c1, e.c2]) {
        expect(c.y).toBeGreaterThanOrEqual(lo);
        expect(c.y).toBeLessThanOrEqual(hi);
      }
      expect(e.son).toEqual(p[i + 1]);
    }
  });
  test("two points give a straight segment, a flat run stays flat", () => {
    expect(yumusat([{ x: 0, y: 1 }, { x: 10, y: 3 }])).toEqual([{ c1: { x: 0, y: 1 }, c2: { x: 10, y: 3 }, son: { x: 10, y: 3 } }]);
    const duz = yumusat([0, 1, 2, 3].map((x) => ({ x, y: 4 })));
    expect(duz.every((e) => e.c1.y === 4 && e.c2.y === 4)).toBe(true);
  });
});

test("stacking sums the series in order; missing values count as 0", () => {
  const y = yigin([[1, null, 2], [0.5, 1, undefined]], 3);
  expect(y.alt).toEqual([[0, 0, 0], [1, 0, 2]]);
  expect(y.ust).toEqual([[1, 0, 2], [1.5, 1, 2]]);
  expect(y.toplam).toEqual([1.5, 1, 2]);
});

test("pointer to index and time to nearest index", () => {
  expect(indeksBul(30, 30, 100, 11)).toBe(0);
  expect(indeksBul(130, 30, 100, 11)).toBe(10);
  expect(indeksBul(84, 30, 100, 11)).toBe(5);
  expect(indeksBul(500, 30, 100, 11)).toBe(10);
  expect(indeksBul(84, 30, 100, 1)).toBe(0);
  expect(enYakin([10, 20, 30], 24)).toBe(1);
  expect(enYakin([10, 20, 30], 25)).toBe(1);
  expect(enYakin([10, 20, 30], 99)).toBe(2);
});

test("press, move and release give the slice; a click clears it", () => {
  const olaylar: Dilim[] = [];
  const z = [100, 110, 120, 130, 140];
  const s = new DilimSurukleme(() => z, (d) => olaylar.push(d));
  s.hareket(3); // no press: nothing
  s.bastir(3);
  s.hareket(1);
  s.hareket(4);
  s.birak(4);
  expect(olaylar).toEqual([
    [110, 130],
    [130, 140],
  ]);
  s.bastir(2);
  s.birak(2);
  expect(olaylar.at(-1)).toBeNull();
  expect(s.suruklerken()).toBe(false);
});

describe("the value axis", () => {
  test("leaves the baseline's 0 out, so it never meets the time axis's first label", () => {
    expect(degerEtiketleri([0, 2, 4, 1500, 2.5])).toEqual(["", "2", "4", "1.5K", "2.5"]);
  });
});
