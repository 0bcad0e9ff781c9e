import { describe, expect, it } from "vitest";
import { invalidSatirlari, onayDetayi, sahipler, suz, topluMesajlar, topluOgeler } from "./invalid";

describe("invalid objects", () => {
  const satirlar = invalidSatirlari([
    { OWNER: "HR", OBJECT_NAME: "P1", OBJECT_TYPE: "PROCEDURE", SON_DDL: "2026-01-02 10:00" },
    { OWNER: "APP", OBJECT_NAME: "PK", OBJECT_TYPE: "PACKAGE BODY", SON_DDL: null },
    { OWNER: "HR", OBJECT_NAME: "V", OBJECT_TYPE: "VIEW", SON_DDL: "2026-01-03 11:00" },
  ]);

  it("a schema filter keeps that owner's rows, and the batch and its detail name only them", () => {
    expect(sahipler(satirlar)).toEqual(["APP", "HR"]);
    const hr = suz(satirlar, "HR");
    expect(topluOgeler(hr)).toEqual([
      { owner: "HR", ad: "P1", tip: "PROCEDURE" },
      { owner: "HR", ad: "V", tip: "VIEW" },
    ]);
    expect(onayDetayi(hr)).toBe("2 object(s) will be compiled in: HR. Narrow the schema filter to limit the scope.");
    expect(suz(satirlar, null)).toHaveLength(3);
    expect(invalidSatirlari({ hata: 1 })).toEqual([]);
  });

  it("ten owners show eight and an ellipsis", () => {
    const on = invalidSatirlari(Array.from({ length: 10 }, (_, i) => ({ OWNER: `S${i}`, OBJECT_NAME: "X", OBJECT_TYPE: "VIEW" })));
    expect(onayDetayi(on)).toBe("10 object(s) will be compiled in: S0, S1, S2, S3, S4, S5, S6, S7 …. Narrow the schema filter to limit the scope.");
  });

  it("60 failures give 50 lines and +10; an unread status is said; the result counts", () => {
    const basarisiz = Array.from({ length: 60 }, (_, i) => ({ owner: "HR", ad: `P${i}`, tip: i === 0 ? "" : "PROCEDURE", hata: i === 1 ? "" : "PLS-00103" }));
    const m = topluMesajlar({ basarili: 40, toplam: 100, basarisiz, dogrulandi: false });
    expect(m.satirlar).toHaveLength(52);
    expect(m.satirlar[0]).toBe("HR.P0 · : PLS-00103");
    expect(m.satirlar[1]).toBe("HR.P1 · PROCEDURE: no error text in ALL_ERRORS (still INVALID)");
    expect(m.satirlar[50]).toBe("… +10 more failed object(s)");
    expect(m.satirlar[51]).toMatch(/^Final status could not be re-read/);
    expect(m.sonuc).toBe("Bulk compile: 40/100 succeeded — 60 objects still invalid");
    expect(topluMesajlar({ basarili: 2, toplam: 2, basarisiz: [], dogrulandi: true })).toEqual({ satirlar: [], sonuc: "Bulk compile: 2/2 succeeded 🎉" });
  });
});
