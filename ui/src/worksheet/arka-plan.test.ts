import { describe, expect, it } from "vitest";
import { arkaPlanEngeli } from "./arka-plan";

describe("the editor's Run in background item", () => {
  it.each([
    [null, false, "Select a connection first"],
    ["PROD", true, "Not available on PROD connections: background runs skip the PROD confirmation"],
    ["DEV", false, null],
  ])("connection %s (prod %s)", (b, prod, beklenen) => {
    expect(arkaPlanEngeli(b, prod)).toBe(beklenen);
  });
});
