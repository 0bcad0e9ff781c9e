import { describe, expect, it } from "vitest";
import { boyutBicimi, ilerlemeOku, isSuresi, kalanMs, sureBicimi, yuzde, type IsSatiri } from "./ilerleme";

const is = (p: Partial<IsSatiri>): IsSatiri => ({
  is: "j", obje: "HR.EMP", asama: "Veri", durum: "tamam", satir: 0, bayt: 0, sureMs: 0, oturum: 1, not: "", tahmini: 0, ...p,
});
const anlik = (p: Record<string, unknown>) => ilerlemeOku({ toplam: 10, biten: 0, atlanan: 0, sureMs: 0, bitti: false, satirlar: [], ...p })!;

describe("the percentage", () => {
  it("holds at 99 until the core says the run has ended", () => {
    expect(yuzde(anlik({ biten: 10 }))).toBe(99);
    expect(yuzde(anlik({ biten: 10, bitti: true }))).toBe(100);
    expect(yuzde(anlik({ toplam: 0, bitti: true }))).toBe(0);
  });

  it("counts a running job by its rows, at most 0.99 of it", () => {
    const satirlar = [is({ durum: "kosuyor", satir: 50, tahmini: 100 }), is({ durum: "kosuyor", satir: 500, tahmini: 100 }), is({ durum: "kosuyor", satir: 9 })];
    // (2 + 0.5 + 0.99) / 10
    expect(yuzde(anlik({ biten: 2, satirlar }))).toBe(35);
  });
});

describe("the remaining time", () => {
  it("extrapolates the pace of the work done, skipped jobs not counting as work", () => {
    expect(kalanMs(anlik({ biten: 4, atlanan: 2, sureMs: 10_000 }))).toBe(30_000);
    const satirlar = [is({ durum: "kosuyor", satir: 50, tahmini: 100 })];
    expect(kalanMs(anlik({ biten: 1, sureMs: 3_000, satirlar }))).toBeCloseTo(17_000);
  });

  it("is not shown with nothing done, with every job finished, or once ended", () => {
    expect(kalanMs(anlik({ biten: 2, atlanan: 2, sureMs: 5_000 }))).toBeNull();
    expect(kalanMs(anlik({ biten: 10, sureMs: 5_000 }))).toBeNull();
    expect(kalanMs(anlik({ biten: 5, sureMs: 5_000, bitti: true }))).toBeNull();
  });
});

describe("sizes and durations", () => {
  it.each([
    [0, "0 B"],
    [999, "999 B"],
    [1_000, "1 KB"],
    [999_999, "999 KB"],
    [1_000_000, "1.0 MB"],
    [12_345_678, "12.3 MB"],
  ])("%d bytes read %s", (b, m) => expect(boyutBicimi(b)).toBe(m));

  it.each([
    [0, "0:00"],
    [59_999, "0:59"],
    [61_000, "1:01"],
    [3_725_000, "62:05"],
  ])("%d ms read %s", (ms, m) => expect(sureBicimi(ms)).toBe(m));

  it("gives a job's time in seconds with one decimal, blank when none", () => {
    expect(isSuresi(1_234)).toBe("1.2 s");
    expect(isSuresi(0)).toBe("");
  });
});

describe("reading a snapshot", () => {
  it("takes numbers given as text and refuses what is not an object", () => {
    const i = ilerlemeOku({ toplam: "3", hata: "x", satirlar: [{ satir: "12", durum: "hata" }, 5] })!;
    expect(i.toplam).toBe(3);
    expect(i.hata).toBe("x");
    expect(i.satirlar).toHaveLength(1);
    expect(i.satirlar[0]!.satir).toBe(12);
    expect(ilerlemeOku(null)).toBeNull();
  });
});
