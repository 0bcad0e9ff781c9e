import { describe, expect, it } from "vitest";
import { oncekiYerImi, sonrakiYerImi, YER_IMI_DEPO_ANAHTARI, yerImiDeposuOlustur, yerImiMetni } from "./yer-imleri";

function bellek(ilk?: string) {
  const veri = new Map<string, string>(ilk === undefined ? [] : [[YER_IMI_DEPO_ANAHTARI, ilk]]);
  let yazim = 0;
  const depo = {
    getItem: (k: string) => veri.get(k) ?? null,
    setItem: (k: string, v: string) => {
      yazim++;
      veri.set(k, v);
    },
  } as unknown as Storage;
  return { depo, veri, yazim: () => yazim };
}

describe("the bookmark store", () => {
  it("reads what it can of a stored value and drops the rest", () => {
    const b = bellek(JSON.stringify({ a: [{ satir: 3, metin: "x" }, { satir: 0 }, { satir: 1.5 }, "z", { satir: 1 }], b: [], c: 7 }));
    const d = yerImiDeposuOlustur(() => b.depo);
    expect(d.tumu()).toEqual({ a: [{ satir: 1, metin: "" }, { satir: 3, metin: "x" }] });
    expect(yerImiDeposuOlustur(() => bellek("{kırık").depo).tumu()).toEqual({});
  });

  it("writes whole and sorted, skips unchanged lists, removes empty keys and tells subscribers", () => {
    const b = bellek();
    const d = yerImiDeposuOlustur(() => b.depo);
    const duyulan: unknown[] = [];
    d.dinle((t) => duyulan.push(structuredClone(t)));
    expect(d.yaz("ws:1", [{ satir: 9, metin: "b" }, { satir: 2, metin: "a" }])).toBe(true);
    expect(JSON.parse(b.veri.get(YER_IMI_DEPO_ANAHTARI)!)).toEqual({ "ws:1": [{ satir: 2, metin: "a" }, { satir: 9, metin: "b" }] });
    expect(d.yaz("ws:1", [{ satir: 2, metin: "a" }, { satir: 9, metin: "b" }])).toBe(false);
    expect(b.yazim()).toBe(1);
    d.sil("ws:1", 2);
    d.sil("ws:1", 9);
    expect(JSON.parse(b.veri.get(YER_IMI_DEPO_ANAHTARI)!)).toEqual({});
    expect(duyulan).toHaveLength(3);
  });

  it("keeps a line's text trimmed and cut to 80 characters", () => {
    expect(yerImiMetni("   " + "x".repeat(100) + "  ")).toBe("x".repeat(80));
  });

  it.each([
    [[3, 12, 20], 12, 20, 3],
    [[3, 12, 20], 20, 3, 12],
    [[3, 12, 20], 2, 3, 20],
    [[7], 7, 7, 7],
  ])("among %j from line %i: next %i, previous %i", (satirlar, imlec, sonraki, onceki) => {
    expect(sonrakiYerImi(satirlar, imlec)).toBe(sonraki);
    expect(oncekiYerImi(satirlar, imlec)).toBe(onceki);
  });
});
