import { describe, expect, it } from "vitest";
import { panelDegistir, paneliKapat, paneliTasi, paneliYukariAsagi, solPanelDurumuOku, yanPanelDegistir } from "../solpanel/durum";
import {
  acikPanelleriOku,
  ayiriciAdimi,
  birakmaHedefi,
  boylariOku,
  agirliklariOku,
  genislikAdimi,
  PANEL_KIMLIKLERI,
  panelSirasiOnar,
} from "./paneller";

function depo(icerik: Record<string, string> = {}): Storage {
  const m = new Map(Object.entries(icerik));
  return {
    getItem: (k: string) => m.get(k) ?? null,
    setItem: (k: string, v: string) => void m.set(k, v),
  } as unknown as Storage;
}

describe("panel order", () => {
  it.each<[string, unknown, string[]]>([
    ["nothing stored", null, [...PANEL_KIMLIKLERI]],
    ["not a list", { a: 1 }, [...PANEL_KIMLIKLERI]],
    [
      "a partial order: each missing panel after its canonical predecessor",
      ["git", "sorgular", "baglantilar"],
      ["git", "sorgular", "worksheets", "yerimleri", "breakpoints", "isler", "baglantilar", "dba", "son", "favori"],
    ],
    [
      "unknown and repeated ids are dropped",
      ["yok", "dba", "dba", 7, "objeler", "baglantilar"],
      ["dba", "son", "favori", "sorgular", "worksheets", "yerimleri", "breakpoints", "isler", "git", "baglantilar"],
    ],
    [
      "a missing first panel goes first",
      ["son", "dba"],
      ["baglantilar", "son", "favori", "sorgular", "worksheets", "yerimleri", "breakpoints", "isler", "git", "dba"],
    ],
  ])("is repaired: %s", (_, kayitli, beklenen) => {
    const sira = panelSirasiOnar(kayitli);
    expect(sira).toEqual(beklenen);
    expect(new Set(sira).size).toBe(10);
  });
});

describe("remembered panels", () => {
  const sira = [...PANEL_KIMLIKLERI];
  it.each<[string, Record<string, string>, string[]]>([
    ["the open list, in the current order", { "solpanel-acik-paneller": '["git","son","yok"]' }, ["son", "git"]],
    ["the older one-tab key when the list is absent", { "solpanel-sekme": "sorgular" }, ["sorgular"]],
    ["the old id objeler as Connections", { "solpanel-sekme": "objeler" }, ["baglantilar"]],
    ["Connections when nothing is stored", {}, ["baglantilar"]],
    ["an empty list as no panel", { "solpanel-acik-paneller": "[]" }, []],
  ])("reads %s", (_, icerik, beklenen) => {
    expect(acikPanelleriOku(depo(icerik), sira)).toEqual(beklenen);
  });

  it("keeps positive finite weights and heights of at least 84, with the per-panel key as fallback", () => {
    const d = depo({
      "solpanel-panel-agirliklari": JSON.stringify({ dba: 2.5, son: 0, git: -1, yok: 3, favori: "4" }),
      "solpanel-panel-boylari": JSON.stringify({ dba: 83, son: 84, git: 300 }),
      "boyut:solpanel-panel-dba": "150",
      "boyut:solpanel-panel-isler": "20",
    });
    expect(agirliklariOku(d)).toEqual({ dba: 2.5 });
    expect(boylariOku(d)).toEqual({ dba: 150, son: 84, git: 300 });
  });
});

describe("panel actions", () => {
  const ilk = () => solPanelDurumuOku(depo({ "solpanel-acik-paneller": '["baglantilar"]' }));

  it("hides the stack when the last panel closes, and the side-panel action brings Connections back", () => {
    let d = paneliKapat(ilk(), "baglantilar");
    expect(d).toMatchObject({ gorunur: false, acik: [] });
    d = yanPanelDegistir(d);
    expect(d).toMatchObject({ gorunur: true, acik: ["baglantilar"] });
    d = yanPanelDegistir(d);
    expect(d).toMatchObject({ gorunur: false, acik: ["baglantilar"] });
  });

  it("opens a panel on a hidden stack and toggles it on a shown one, always in the current order", () => {
    let d = yanPanelDegistir(ilk());
    d = panelDegistir(d, "git");
    expect(d).toMatchObject({ gorunur: true, acik: ["baglantilar", "git"] });
    d = panelDegistir(d, "son");
    expect(d.acik).toEqual(["baglantilar", "son", "git"]);
    d = panelDegistir(d, "son");
    expect(d.acik).toEqual(["baglantilar", "git"]);
  });

  it("moves panels and keeps the open list in the new order", () => {
    let d = panelDegistir(panelDegistir(ilk(), "son"), "git");
    d = paneliTasi(d, "git", "baglantilar", true);
    expect(d.acik).toEqual(["git", "baglantilar", "son"]);
    d = paneliYukariAsagi(d, "son", -1);
    expect(d.acik).toEqual(["git", "son", "baglantilar"]);
    expect(paneliYukariAsagi(d, "git", -1).acik).toEqual(d.acik);
  });
});

describe("pointer and keys", () => {
  const kutular = [
    { id: "son" as const, ust: 0, alt: 100 },
    { id: "git" as const, ust: 100, alt: 300 },
  ];
  it.each([
    [-5, "son", true],
    [20, "son", true],
    [60, "son", false],
    [150, "git", true],
    [250, "git", false],
    [400, "git", false],
  ])("a drop at %i lands relative to %s (before: %s)", (y, hedef, once) => {
    expect(birakmaHedefi(kutular, y)).toEqual({ hedef, once });
  });

  it.each<[number, number, string, boolean, { ust: number; alt: number } | null]>([
    [200, 200, "ArrowDown", false, { ust: 216, alt: 184 }],
    [200, 200, "ArrowUp", true, { ust: 136, alt: 264 }],
    [100, 200, "ArrowUp", true, { ust: 84, alt: 216 }],
    [200, 200, "Home", false, { ust: 84, alt: 316 }],
    [200, 200, "End", false, { ust: 316, alt: 84 }],
    [84, 84, "ArrowDown", false, null],
    [200, 200, "a", false, null],
  ])("the separator of %i over %i on %s (shift %s)", (ust, alt, tus, shift, beklenen) => {
    expect(ayiriciAdimi(ust, alt, tus, shift)).toEqual(beklenen);
  });

  it.each<[number, string, boolean, number | null]>([
    [260, "ArrowRight", false, 276],
    [260, "ArrowLeft", true, 196],
    [190, "ArrowLeft", false, 180],
    [490, "ArrowRight", true, 500],
    [260, "Home", false, 180],
    [260, "End", false, 500],
    [260, "Enter", false, null],
  ])("the width %i on %s (shift %s)", (g, tus, shift, beklenen) => {
    expect(genislikAdimi(g, tus, shift)).toBe(beklenen);
  });
});
