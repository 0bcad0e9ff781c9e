import { describe, expect, it } from "vitest";
import { agacKur, ozetle, satirEsle, usYazisi, type ProfilSatiri } from "./profiler-agac";

const s = (id: number, ust: number, ad: string, selfUs = 0, totalUs = 0, altCagri = 1): ProfilSatiri => ({ id, ust, ad, tip: "", sema: "", altCagri, selfUs, totalUs });
const gorunum = (l: ReturnType<typeof agacKur>["liste"]) => l.map((a) => `${"  ".repeat(a.derinlik)}${a.s.ad}`);

describe("the profiler's call tree", () => {
  it("maps the rows' cells, numeric text included", () => {
    expect(satirEsle({ ID: "4", UST: 3, AD: "HR.API.RUN", TIP: "PACKAGE BODY", SEMA: "HR", ALT_CAGRI: "2", SELF_US: "895", TOTAL_US: null })).toEqual({
      id: 4, ust: 3, ad: "HR.API.RUN", tip: "PACKAGE BODY", sema: "HR", altCagri: 2, selfUs: 895, totalUs: 0,
    });
  });

  it("hangs rows under their callers; a missing caller or a self-parent makes a root", () => {
    const { liste, kokler } = agacKur([s(1, 0, "vm", 5, 1000), s(2, 1, "a", 10, 900), s(3, 2, "b", 800, 800), s(9, 9, "self", 1, 1), s(7, 42, "orphan", 2, 2)]);
    expect(gorunum(liste)).toEqual(["vm", "  a", "    b", "self", "orphan"]);
    expect(kokler.map((k) => k.ad)).toEqual(["vm", "self", "orphan"]);
  });

  it("lists a subprogram with two callers under each, with its last row's fields and two keys", () => {
    const { liste } = agacKur([s(1, 0, "vm"), s(2, 1, "a"), s(3, 1, "b"), s(4, 2, "log", 1, 1, 3), s(4, 3, "log", 1, 1, 7)]);
    expect(gorunum(liste)).toEqual(["vm", "  a", "    log", "  b", "    log"]);
    const log = liste.filter((a) => a.s.ad === "log");
    expect(log.map((a) => a.s.altCagri)).toEqual([7, 7]);
    expect(log.map((a) => a.anahtar)).toEqual(["4@2", "4@3"]);
    expect(new Set(liste.map((a) => a.anahtar)).size).toBe(liste.length);
  });

  it("ends the walk of mutual recursion, listing the repeated subprogram once as a leaf", () => {
    const { liste } = agacKur([s(1, 0, "vm"), s(2, 1, "even"), s(3, 2, "odd"), s(2, 3, "even")]);
    expect(gorunum(liste)).toEqual(["vm", "  even", "    odd", "      even"]);
  });

  it("sums the roots, finds the hottest row and writes times", () => {
    const rows = [s(1, 0, "vm", 5, 1000), s(2, 1, "a", 600, 995), s(3, 2, "b", 600, 395), s(9, 77, "x", 10, 1000)];
    const { kokler } = agacKur(rows);
    const o = ozetle(rows, kokler);
    expect(o.toplamUs).toBe(2000);
    expect(o.enSicak?.id).toBe(2);
    expect(o.pay(600)).toBe(30);
    expect(ozetle([], []).pay(5)).toBe(0);
    expect([usYazisi(999.4), usYazisi(1500), usYazisi(2_345_678)]).toEqual(["999 µs", "1.5 ms", "2.35 s"]);
  });
});
