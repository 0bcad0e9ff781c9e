import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FONT_ONBELLEGI, daraltilmis, fontListeleriniDaralt, listeAyir, varOlanlar } from "./fontlar";

const UI = `-apple-system, BlinkMacSystemFont, "SF Pro Text", "Segoe UI", Roboto, sans-serif`;
const MONO = `"SF Mono", ui-monospace, Menlo, "Cascadia Mono", Consolas, monospace`;

// A layout stand-in: a span is as wide as the first of its fonts that "this system" has, each font its own width.
let kurulu = new Set<string>();
const GENISLIK: Record<string, number> = { monospace: 300, serif: 280 };
function olcumuTaklitEt() {
  return vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
    const aileler = listeAyir(this.style.fontFamily || this.style.font.replace(/^\d+px\s+/, ""));
    const ilk = aileler.find((a) => kurulu.has(a) || a in GENISLIK) ?? "serif";
    const w = GENISLIK[ilk] ?? 200 + ilk.length;
    return { width: w, height: 10, top: 0, left: 0, right: w, bottom: 10, x: 0, y: 0, toJSON() {} } as DOMRect;
  });
}

const kok = document.documentElement;

beforeEach(() => {
  localStorage.clear();
  kurulu = new Set();
  kok.removeAttribute("style");
  kok.style.setProperty("--font-ui", UI);
  kok.style.setProperty("--font-mono", MONO);
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
  kok.removeAttribute("style");
});

describe("font lists", () => {
  it.each([
    [UI, [], "sans-serif"],
    [UI, ["Roboto"], "Roboto, sans-serif"],
    [UI, ['"Segoe UI"', "-apple-system"], `-apple-system, "Segoe UI", sans-serif`],
    [MONO, ["Menlo", "ui-monospace"], "ui-monospace, Menlo, monospace"],
    [`"A, B", 'C', system-ui`, [], "system-ui"],
  ])("%s with %j present reads %s", (liste, varlar, beklenen) => {
    const var_ = new Set<string>(varlar);
    expect(daraltilmis(liste, (ad) => var_.has(ad))).toBe(beklenen);
  });

  it("leaves a list alone when every name is present", () => {
    expect(daraltilmis(UI, () => true)).toBeNull();
    expect(listeAyir(`"A, B", 'C',D`)).toEqual([`"A, B"`, `'C'`, "D"]);
  });

  it("finds the present fonts by their width, and gives up where nothing can be measured", () => {
    expect(varOlanlar(["Roboto", "Menlo"])).toBeNull(); // no layout at all
    olcumuTaklitEt();
    kurulu = new Set(["Roboto"]);
    expect(varOlanlar(["Roboto", "Menlo", '"SF Mono"'])).toEqual(new Set(["Roboto"]));
    // nothing of the measuring is left in the page
    expect(document.body.children).toHaveLength(0);
  });
});

describe("narrowing the theme's lists at start", () => {
  it("measures on the first start, stores what it found and narrows both lists", () => {
    olcumuTaklitEt();
    kurulu = new Set(["Roboto", "ui-monospace"]);
    fontListeleriniDaralt();
    expect(kok.style.getPropertyValue("--font-ui")).toBe("Roboto, sans-serif");
    expect(kok.style.getPropertyValue("--font-mono")).toBe("ui-monospace, monospace");
    expect(JSON.parse(localStorage.getItem(FONT_ONBELLEGI)!)).toMatchObject({ Roboto: true, Menlo: false });
  });

  it("applies the stored finding without measuring, then takes in a font installed since", () => {
    vi.useFakeTimers();
    localStorage.setItem(
      FONT_ONBELLEGI,
      JSON.stringify(Object.fromEntries([...listeAyir(UI), ...listeAyir(MONO)].map((a) => [a, false]))),
    );
    const olcum = olcumuTaklitEt();
    kurulu = new Set(["Roboto"]);
    fontListeleriniDaralt();
    expect(olcum).not.toHaveBeenCalled();
    expect(kok.style.getPropertyValue("--font-ui")).toBe("sans-serif");
    vi.runAllTimers();
    expect(kok.style.getPropertyValue("--font-ui")).toBe("Roboto, sans-serif");
    expect(JSON.parse(localStorage.getItem(FONT_ONBELLEGI)!).Roboto).toBe(true);
  });

  it("keeps the lists when the page cannot measure", () => {
    fontListeleriniDaralt();
    expect(kok.style.getPropertyValue("--font-ui")).toBe(UI);
    expect(localStorage.getItem(FONT_ONBELLEGI)).toBeNull();
  });
});
