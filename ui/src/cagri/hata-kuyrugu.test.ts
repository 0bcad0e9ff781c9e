import { describe, expect, it } from "vitest";
import { debugBirimAnahtari, debugDerlemeGerekli, debugDerlenenAyir, kopmaHatasiMi } from "./hata-kuyrugu";

const US = "\u001f";

describe("kopmaHatasiMi", () => {
  it.each([
    ["the marker after the separator", `Oturum koptu${US}KOPMA`, true],
    ["an error object carrying it", new Error(`commit failed${US}KOPMA`), true],
    ["after an offset tail", `ORA-03113${US}17${US}KOPMA`, true],
    ["the word only in the display part", "ORA-20001: KOPMA tablosu kilitli", false],
    ["the word in the display part before another tail", `KOPMA yok${US}MESAJ`, false],
    ["no tail at all", "ORA-00942: table or view does not exist", false],
    ["not an error text", null, false],
  ])("%s", (_, hata, beklenen) => {
    expect(kopmaHatasiMi(hata)).toBe(beklenen);
  });
});

describe("debugDerlemeGerekli", () => {
  const birim = { owner: "HR", ad: "P", tip: "PROCEDURE" };
  it.each([
    ["the units after the marker", `${US}DERLEME${JSON.stringify([birim])}`, [birim]],
    ["a display part before it", `debug needs a recompile${US}DERLEME[]`, []],
    ["a rest that is not JSON", `x${US}DERLEME[{`, null],
    ["no marker", "ORA-06550", null],
    ["the word only in the display part", "DERLEME [1] is not a marker", null],
    ["an error object", new Error(`${US}DERLEME{"a":1}`), { a: 1 }],
  ])("%s", (_, hata, beklenen) => {
    expect(debugDerlemeGerekli(hata)).toEqual(beklenen);
  });
});

describe("debugDerlenenAyir", () => {
  const birim = { owner: "HR", ad: "PKG", tip: "PACKAGE BODY" };
  it.each([
    ["the units after the marker", `ORA-01031${US}DERLENEN${JSON.stringify([birim])}`, `ORA-01031${US}`, [birim]],
    [
      "a rest that is not JSON keeps the separator in the text",
      `start failed${US}DERLENEN{oops`,
      `start failed${US}`,
      [],
    ],
    ["a JSON value that is not a list", `x${US}DERLENEN{"a":1}`, `x${US}`, []],
    ["no marker", "ORA-01031: insufficient privileges", "ORA-01031: insufficient privileges", []],
    ["the word only in the display part", "DERLENEN [1] units", "DERLENEN [1] units", []],
  ])("%s", (_, hata, metin, derlenen) => {
    expect(debugDerlenenAyir(hata)).toEqual({ hata: metin, derlenen });
  });

  it("reads an error object's message", () => {
    expect(debugDerlenenAyir(new Error(`a${US}DERLENEN[]`))).toEqual({ hata: `a${US}`, derlenen: [] });
  });
});

it("debugBirimAnahtari joins owner, name and type", () => {
  expect(debugBirimAnahtari({ owner: "HR", ad: "PKG", tip: "PACKAGE BODY" })).toBe("HR.PKG.PACKAGE BODY");
});
