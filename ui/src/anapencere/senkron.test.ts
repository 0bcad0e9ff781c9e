import { describe, expect, it } from "vitest";
import { acikBaglantilarDegisti, senkronOlayi, type SenkronDurumu } from "./senkron";

const A: SenkronDurumu = { alinan: 3, toplam: 10, baglanti: "A" };
const ADSIZ: SenkronDurumu = { alinan: 3, toplam: 10, baglanti: "" };

describe("sync progress", () => {
  it.each([
    ["progress sets the state and is broadcast", null, { alinan: 5, toplam: 9, baglanti: "B" }, { alinan: 5, toplam: 9, baglanti: "B" }, "yuk"],
    ["its own end clears and broadcasts null", A, { baglanti: "A", bitti: true }, null, null],
    ["another connection's end is ignored, nothing broadcast", A, { baglanti: "B", bitti: true }, A, undefined],
    ["an end without a name clears", A, { bitti: true }, null, null],
    ["any end clears a state without a name", ADSIZ, { baglanti: "B", bitti: true }, null, null],
    ["an end with nothing running still tells the views", null, { baglanti: "A", bitti: true }, null, null],
  ])("%s", (_, durum, yuk, beklenen, yayin) => {
    const r = senkronOlayi(durum, yuk);
    expect(r.durum).toEqual(beklenen);
    expect(r.yayin).toEqual(yayin === "yuk" ? yuk : yayin);
  });

  it.each([
    ["its connection still open", A, ["A", "B"], A, undefined],
    ["its connection closed", A, ["B"], null, null],
    ["no name, a connection open", ADSIZ, ["B"], ADSIZ, undefined],
    ["no name, nothing open", ADSIZ, [], null, null],
    ["no state", null, [], null, undefined],
  ])("open connections change: %s", (_, durum, acik, beklenen, yayin) => {
    const r = acikBaglantilarDegisti(durum, acik);
    expect(r.durum).toEqual(beklenen);
    expect(r.yayin).toEqual(yayin);
  });
});
