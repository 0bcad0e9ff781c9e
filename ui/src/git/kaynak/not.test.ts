import { describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../../ayarlar";
import { projeListesiOku } from "../model";
import { izleyenProje, notSatirlari } from "./not";

ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });

const projeler = projeListesiOku([
  { ad: "baska", baglanti: "TEST", klasor_yolu: "/b", tracked_objects: [{ owner: "HR", tip: "PACKAGE", ad: "PKG" }] },
  { ad: "kucuk", baglanti: "DEV", klasor_yolu: "/k", tracked_objects: [{ owner: "hr", tip: "PACKAGE", ad: "PKG" }] },
  { ad: "hr", baglanti: "DEV", klasor_yolu: "/h", tracked_objects: [{ owner: "HR", tip: "PACKAGE", ad: "PKG" }] },
  { ad: "ikinci", baglanti: "DEV", klasor_yolu: "/i", tracked_objects: [{ owner: "HR", tip: "PACKAGE", ad: "PKG" }] },
]);

describe("the source editor's Git notice", () => {
  it("takes the first project of the tab's connection that tracks the object exactly", () => {
    expect(izleyenProje(projeler, { baglanti: "DEV", owner: "HR", tip: "PACKAGE", ad: "PKG" })?.ad).toBe("hr");
    expect(izleyenProje(projeler, { baglanti: "DEV", owner: "HR", tip: "PACKAGE BODY", ad: "PKG" })).toBeNull();
    expect(izleyenProje(projeler, { baglanti: null, owner: "HR", tip: "PACKAGE", ad: "PKG" })).toBeNull();
  });

  it.each([
    {
      ad: "a modified entry and a remote ahead",
      giris: { yol: "HR/PACKAGE/PKG.sql", durum: "degisti" as const, staged: false },
      ozet: { degisen_sayisi: 1, ileride: 2, geride: 0, fetch_hata: null },
      beklenen: [
        'This object has uncommitted changes in git project "hr" (Modified).',
        "2 commit(s) not pushed, 0 commit(s) not pulled from remote.",
      ],
    },
    {
      ad: "a fetch error without an entry",
      giris: null,
      ozet: { degisen_sayisi: 0, ileride: null, geride: null, fetch_hata: "failed to resolve address for git.example: Name or service not known; class=Net (12)" },
      beklenen: [expect.stringMatching(/remote/i)],
    },
    { ad: "a clean object in step", giris: null, ozet: { degisen_sayisi: 0, ileride: 0, geride: 0, fetch_hata: null }, beklenen: [] },
    { ad: "a new entry and no summary yet", giris: { yol: "x", durum: "yeni" as const, staged: true }, ozet: undefined, beklenen: [expect.stringContaining("(New)")] },
  ])("$ad", ({ giris, ozet, beklenen }) => {
    expect(notSatirlari("hr", giris, ozet)).toEqual(beklenen);
  });
});
