import { describe, expect, it } from "vitest";
import { taban64Coz, taban64Kodla } from "./taban64";

describe("base64", () => {
  it.each([
    ["", ""],
    ["AA==", "\0"],
    ["AQI=", "\x01\x02"],
    ["/+8=", "\xff\xef"],
  ])("%s decodes and encodes back", (b64, ikili) => {
    const b = Uint8Array.from(ikili, (c) => c.charCodeAt(0));
    expect(taban64Coz(b64)).toEqual(b);
    expect(taban64Kodla(b)).toBe(b64);
  });

  it("a payload larger than one slice comes back whole", () => {
    const b = new Uint8Array(100_001).map((_, i) => (i * 7) % 256);
    expect(taban64Coz(taban64Kodla(b))).toEqual(b);
  });

  it("text that is not base64 is refused", () => {
    expect(() => taban64Coz("a!b")).toThrow();
  });
});
