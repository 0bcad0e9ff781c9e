import { describe, expect, it } from "vitest";
import { altPanelAdimi, boyutOku, boyutYaz, type BoyutAdi } from "./boyut";

function depo(ilk: Record<string, string> = {}): Storage {
  const m = new Map(Object.entries(ilk));
  return {
    getItem: (k) => m.get(k) ?? null,
    setItem: (k, v) => void m.set(k, v),
    removeItem: (k) => void m.delete(k),
    clear: () => m.clear(),
    key: () => null,
    get length() {
      return m.size;
    },
  };
}

describe("size store", () => {
  it.each([
    { ad: "solpanel", kayitli: undefined, beklenen: 260 },
    { ad: "solpanel", kayitli: "300", beklenen: 300 },
    { ad: "solpanel", kayitli: "179", beklenen: 260 },
    { ad: "solpanel", kayitli: "501", beklenen: 260 },
    { ad: "solpanel", kayitli: "abc", beklenen: 260 },
    { ad: "solpanel", kayitli: "", beklenen: 260 },
    { ad: "altpanel", kayitli: "100", beklenen: 100 },
    { ad: "altpanel", kayitli: "400", beklenen: 400 },
    { ad: "altpanel", kayitli: "99", beklenen: 180 },
    { ad: "wsp-alt", kayitli: undefined, beklenen: 140 },
    { ad: "wsp-alt", kayitli: "600", beklenen: 600 },
  ] as { ad: BoyutAdi; kayitli?: string; beklenen: number }[])("reads $ad = $kayitli as $beklenen", ({ ad, kayitli, beklenen }) => {
    const d = depo(kayitli === undefined ? {} : { [`boyut:${ad}`]: kayitli });
    expect(boyutOku(d, ad)).toBe(beklenen);
  });

  it.each([
    { ad: "altpanel", deger: 50, beklenen: 100 },
    { ad: "altpanel", deger: 1000, beklenen: 400 },
    { ad: "altpanel", deger: 222.6, beklenen: 223 },
    { ad: "solpanel", deger: Number.NaN, beklenen: 260 },
  ] as { ad: BoyutAdi; deger: number; beklenen: number }[])("stores $ad $deger clamped to $beklenen", ({ ad, deger, beklenen }) => {
    const d = depo();
    expect(boyutYaz(d, ad, deger)).toBe(beklenen);
    expect(d.getItem(`boyut:${ad}`)).toBe(String(beklenen));
    expect(boyutOku(d, ad)).toBe(beklenen);
  });

  it("works on when storage refuses", () => {
    const d = depo();
    d.setItem = () => {
      throw new Error("full");
    };
    d.getItem = () => {
      throw new Error("denied");
    };
    expect(boyutYaz(d, "altpanel", 150)).toBe(150);
    expect(boyutOku(d, "altpanel")).toBe(180);
  });

  it.each([
    ["ArrowUp", false, 180, 196],
    ["ArrowUp", true, 180, 244],
    ["ArrowDown", false, 180, 164],
    ["ArrowDown", true, 120, 100],
    ["ArrowUp", true, 390, 400],
    ["Home", false, 300, 100],
    ["End", false, 120, 400],
    ["a", false, 180, null],
  ] as const)("bottom splitter %s (shift %s) from %i gives %s", (tus, shift, boy, beklenen) => {
    expect(altPanelAdimi(boy, tus, shift)).toBe(beklenen);
  });
});
