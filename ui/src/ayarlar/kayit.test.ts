import { describe, expect, it } from "vitest";
import { ayarlariDogrula, VARSAYILAN } from "./kayit";

describe("ayarlariDogrula", () => {
  it.each([
    ["the empty object", {}, {}],
    [
      "well-kinded keys, out of range too",
      { editorFontBoyu: 99, dil: "de", otomatikCommit: true },
      { editorFontBoyu: 99, dil: "de", otomatikCommit: true },
    ],
    ["an unknown key is dropped, the rest kept", { bilinmeyen: 1, fetchTampon: 200 }, { fetchTampon: 200 }],
    [
      "shortcut overrides that are all texts",
      { kisayolOzel: { calistir: "Ctrl+Enter" } },
      { kisayolOzel: { calistir: "Ctrl+Enter" } },
    ],
    [
      "a key named like a prototype member is dropped",
      JSON.parse('{"__proto__": {"x": 1}, "dil": "tr"}'),
      { dil: "tr" },
    ],
  ])("accepts %s", (_, deger, beklenen) => {
    expect(ayarlariDogrula(deger)).toEqual(beklenen);
  });

  it.each([
    ["null", null],
    ["an array", [{ dil: "tr" }]],
    ["a number", 5],
    ["a text", '{"dil":"tr"}'],
    ["a number written as text", { editorFontBoyu: "14" }],
    ["a flag written as a number", { editorMinimap: 1 }],
    ["a null value", { dil: null }],
    ["a shortcut mapped to a number", { kisayolOzel: { calistir: 5 } }],
    ["shortcut overrides as a list", { kisayolOzel: ["Ctrl+Enter"] }],
    ["shortcut overrides as null", { kisayolOzel: null }],
    ["one bad key among good ones", { dil: "tr", fetchTampon: "200", vurguRengi: "mor" }],
  ])("rejects %s as a whole", (_, deger) => {
    expect(ayarlariDogrula(deger)).toBeUndefined();
  });

  it("knows the record's 50 keys", () => {
    expect(Object.keys(VARSAYILAN)).toHaveLength(50);
  });
});
