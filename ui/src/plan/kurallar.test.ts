import { describe, expect, it } from "vitest";
import { enBuyukMaliyet, girinti, maliyetCubugu, planEtiketi, riskBul, sayi, yanlisTahmin } from "./kurallar";

describe("plan rules", () => {
  it.each([
    ["TABLE ACCESS", "STORAGE FULL", "FULL SCAN"],
    [" TABLE ACCESS", "FULL", "FULL SCAN"],
    ["table access", "full", "FULL SCAN"],
    ["TABLE ACCESS", "BY INDEX ROWID", null],
    ["INDEX", "FAST FULL SCAN", "INDEX FULL"],
    ["INDEX", "FULL SCAN", "INDEX FULL"],
    ["INDEX", "RANGE SCAN", null],
    ["SORT", "GROUP BY", "SORT"],
    ["SORT", "ORDER BY STOPKEY", "SORT"],
    ["SORT", "AGGREGATE", null],
    ["MERGE JOIN", "CARTESIAN", "CARTESIAN"],
    ["HASH JOIN", null, null],
    [null, null, null],
  ])("%s %s → %s", (op, opt, rozet) => {
    expect(riskBul({ OPERATION: op, OPTIONS: opt })?.rozet ?? null).toBe(rozet);
  });

  it("names the tooltip key of each badge", () => {
    expect(riskBul({ OPERATION: "MERGE JOIN", OPTIONS: "CARTESIAN" })?.ipucu).toBe("plan.risk-cartesian");
    expect(riskBul({ OPERATION: "TABLE ACCESS", OPTIONS: "FULL" })?.ipucu).toBe("plan.risk-full");
  });

  it.each([
    [100, 5000, true],
    [100, 1000, false],
    [100, 1001, true],
    [5000, 100, true],
    [5000, 0, false],
    [0, 5000, false],
    [0, 0, false],
  ])("estimate %i, actual %i: misestimate %s", (t, g, beklenen) => {
    expect(yanlisTahmin(t, g)).toBe(beklenen);
  });

  it("reads numbers and draws cost bars against the largest cost", () => {
    expect([sayi("14"), sayi(3), sayi(null), sayi(undefined), sayi("x"), sayi(""), sayi(Infinity)]).toEqual([14, 3, 0, 0, 0, 0, 0]);
    const satirlar = [{ COST: "40" }, { COST: 25 }, { COST: null }];
    expect(enBuyukMaliyet(satirlar)).toBe(40);
    expect(enBuyukMaliyet([{ COST: 0 }])).toBe(1);
    expect(maliyetCubugu(25, 40)).toEqual({ yuzde: 63, uyari: true });
    expect(maliyetCubugu(24, 40)).toEqual({ yuzde: 60, uyari: false });
    expect(maliyetCubugu(40, 40)).toEqual({ yuzde: 100, uyari: true });
    expect(girinti(0)).toBe(8);
    expect(girinti(3)).toBe(50);
  });

  it("labels a plan tab with the statement's head", () => {
    expect(planEtiketi("  select *\n\tfrom emp  ")).toBe("plan · select * from emp");
    expect(planEtiketi("x".repeat(34))).toBe(`plan · ${"x".repeat(34)}`);
    expect(planEtiketi("x".repeat(35))).toBe(`plan · ${"x".repeat(34)}…`);
  });
});
