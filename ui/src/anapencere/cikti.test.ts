import { describe, expect, it } from "vitest";
import { ciktiCozumle, damgaBul, sureMetni } from "./cikti";

const utc = (s: string) => Date.parse(s + "Z");

describe("timestamps at the start of an output line", () => {
  it.each([
    ["2024-03-05 10:20:30 start", utc("2024-03-05T10:20:30"), false],
    ["2024-03-05T10:20:30.5 x", utc("2024-03-05T10:20:30") + 500, false],
    ["2024-03-05 10:20:30,123456789", utc("2024-03-05T10:20:30") + 123.456789, false],
    ["[2024-03-05 10:20:30] in brackets", utc("2024-03-05T10:20:30"), false],
    ["  -> * # (2024-03-05 10:20:30)", utc("2024-03-05T10:20:30"), false],
    ["05.03.2024 10:20:30 day first", utc("2024-03-05T10:20:30"), false],
    ["5/3/2024 10:20:30.25", utc("2024-03-05T10:20:30") + 250, false],
    ["1700000000 seconds", 1_700_000_000_000, false],
    ["1700000000123 millis", 1_700_000_000_123, false],
    ["9:05:07 short hour", (9 * 3600 + 5 * 60 + 7) * 1000, true],
    ["23:59:59.9", (23 * 3600 + 59 * 60 + 59) * 1000 + 900, true],
  ] as const)("%s", (satir, ms, gunIci) => {
    const d = damgaBul(satir);
    expect(d).not.toBeNull();
    expect(d!.ms).toBeCloseTo(ms, 6);
    expect(d!.gunIci).toBe(gunIci);
  });

  it.each([
    "no stamp here",
    "24:00:00 hour too big",
    "12:60:00 minutes too big",
    "12:00:60 seconds too big",
    "2024-13-01 10:00:00 month 13",
    "2024-02-30 10:00:00 no such day",
    "05.03/2024 10:20:30 mixed separators",
    "2024-03-05 stamp without time",
    "123456789 nine digits",
    "12345678901 eleven digits",
    "x 2024-03-05 10:20:30 not at the start",
    "10:20:30.1234567890 ten-digit fraction",
  ])("%s is not stamped", (satir) => {
    expect(damgaBul(satir)).toBeNull();
  });
});

describe("gaps between stamped lines", () => {
  it("measures from the previous stamped line, marks slow lines and the slowest, sums the gaps", () => {
    const { satirlar, ozet } = ciktiCozumle([
      "10:00:00 a",
      "plain",
      "10:00:00.400 b",
      "10:00:02.400 c",
      "10:00:03.900 d",
    ]);
    expect(satirlar.map((s) => s.fark)).toEqual([null, null, 400, 2000, 1500]);
    expect(satirlar.map((s) => s.yavas)).toEqual([false, false, false, true, true]);
    expect(satirlar.map((s) => s.enYavas)).toEqual([false, false, false, true, false]);
    expect(ozet).toEqual({ satir: 5, damgali: 4, toplam: 3900, enUzun: 2000 });
  });

  it("a time of day that goes back means the next day", () => {
    const { satirlar } = ciktiCozumle(["23:59:59 a", "00:00:01 b"]);
    expect(satirlar[1]!.fark).toBe(2000);
  });

  it("full dates keep their order, across midnight too", () => {
    const { satirlar } = ciktiCozumle(["2024-03-05 23:59:59 a", "2024-03-06 00:00:01 b", "2024-03-06 00:00:00 c"]);
    expect(satirlar.map((s) => s.fark)).toEqual([null, 2000, -1000]);
  });

  it("no stamps: no gaps and an empty summary", () => {
    expect(ciktiCozumle(["a", "b"]).ozet).toEqual({ satir: 2, damgali: 0, toplam: 0, enUzun: 0 });
    expect(ciktiCozumle(["12:00:00 only one"]).satirlar[0]!.enYavas).toBe(false);
  });
});

describe("durations", () => {
  it.each([
    [0, "0 ms"],
    [999.4, "999 ms"],
    [1000, "1.00 s"],
    [1234, "1.23 s"],
    [59_990, "59.99 s"],
    [59_996, "1:00.0"],
    [60_000, "1:00.0"],
    [65_340, "1:05.3"],
    [600_050, "10:00.1"],
    [-1500, "-1.50 s"],
  ])("%d ms reads %s", (ms, metin) => {
    expect(sureMetni(ms)).toBe(metin);
  });
});
