import { describe, expect, it } from "vitest";
import { aralikta, kalipDenetle, kapsamKalipHatasi, normallestir, onSecimliAyarlar, varsayilanAyarlar } from "./ayarlar";

describe("normalising a stored settings record", () => {
  it.each([
    ["paralel 12 is clamped to 8", { cikti: { paralel: 12 } }, (a: ReturnType<typeof normallestir>) => a.cikti.paralel, 8],
    ["tampon 50 is clamped to 100", { cikti: { tampon: 50 } }, (a: ReturnType<typeof normallestir>) => a.cikti.tampon, 100],
    ["a number given as text takes the default", { veri: { commitSikligi: "500" } }, (a: ReturnType<typeof normallestir>) => a.veri.commitSikligi, 1000],
    ["a fraction is rounded, halves upwards", { veri: { lobSinirKb: 40.5 } }, (a: ReturnType<typeof normallestir>) => a.veri.lobSinirKb, 41],
    ["an unknown format leaves INSERT", { veri: { bicimler: ["pdf"] } }, (a: ReturnType<typeof normallestir>) => a.veri.bicimler, ["insert"]],
    ["schemas are trimmed, upper-cased, blanks dropped", { kapsam: { semalar: [" hr ", "", 7] } }, (a: ReturnType<typeof normallestir>) => a.kapsam.semalar, ["HR"]],
    ["unknown types go, the stored order stays", { kapsam: { tipler: ["VIEW", "PACKAGE BODY", "TABLE"] } }, (a: ReturnType<typeof normallestir>) => a.kapsam.tipler, ["VIEW", "TABLE"]],
    ["a boolean of the wrong kind takes the default", { ddl: { storage: "yes" } }, (a: ReturnType<typeof normallestir>) => a.ddl.storage, false],
  ])("%s", (_, girdi, oku, beklenen) => {
    expect(oku(normallestir(girdi))).toEqual(beklenen);
  });

  it("drops a rule without a find text and fills the missing fields of the others", () => {
    const a = normallestir({ ddl: { kurallar: [{ tip: "TABLE", degistir: "x" }, { bul: "" }, { bul: "USERS", not: 3 }, "kural"] } });
    expect(a.ddl.kurallar).toEqual([{ tip: "hepsi", bul: "USERS", degistir: "", not: "" }]);
  });

  it("drops fields of its own and fills missing ones, and a non-object gives the defaults", () => {
    const a = normallestir({ cikti: { benim: 1, dizin: "/tmp/x" } });
    expect(a.cikti).not.toHaveProperty("benim");
    expect(a.cikti.dizin).toBe("/tmp/x");
    expect(a.cikti.altKlasor).toBe("{baglanti}_{tarih}");
    expect(normallestir([1, 2])).toEqual(varsayilanAyarlar());
    expect(normallestir(null)).toEqual(varsayilanAyarlar());
  });

  it("keeps only selected objects whose three fields are texts", () => {
    const a = normallestir({ kapsam: { seciliObjeler: [{ owner: "HR", ad: "EMP", tip: "TABLE", x: 1 }, { owner: "HR", ad: 1, tip: "TABLE" }] } });
    expect(a.kapsam.seciliObjeler).toEqual([{ owner: "HR", ad: "EMP", tip: "TABLE" }]);
  });
});

describe("a typed number", () => {
  it.each([
    ["paralel", 0, 1],
    ["paralel", 9, 8],
    ["paralel", Number.NaN, 1],
    ["bolmeMb", 0, 0],
    ["satirLimiti", 2_000_000_000, 1_000_000_000],
  ])("%s %d shows %d", (alan, girdi, beklenen) => {
    expect(aralikta(alan, girdi)).toBe(beklenen);
  });
});

describe("the prefill of the tree", () => {
  it("with objects selects no types and switches dependent objects off", () => {
    const a = onSecimliAyarlar({ semalar: ["HR"], tipler: ["TABLE"], objeler: [{ owner: "HR", ad: "EMP", tip: "TABLE" }] });
    expect(a.kapsam).toMatchObject({ semalar: ["HR"], tipler: [], bagimlilar: false, seciliObjeler: [{ owner: "HR", ad: "EMP", tip: "TABLE" }] });
  });

  it("with only types keeps the known ones; with neither keeps the default types", () => {
    expect(onSecimliAyarlar({ semalar: ["HR"], tipler: ["PACKAGE BODY", "VIEW"], objeler: [] }).kapsam.tipler).toEqual(["VIEW"]);
    const a = onSecimliAyarlar({ semalar: ["HR"], tipler: [], objeler: [] });
    expect(a.kapsam.tipler).toEqual(varsayilanAyarlar().kapsam.tipler);
    expect(a.kapsam.bagimlilar).toBe(true);
  });
});

describe("the name pattern check", () => {
  it("fails a broken regular expression with the engine's message", () => {
    expect(kalipDenetle("re:(")).toMatch(/unterminated|missing|\)/i);
    expect(kapsamKalipHatasi({ dahil: "EMP%, re:(", haric: "" })).toBe(kalipDenetle("re:("));
  });

  it.each(["A_B%", "%", "re:loy", "a(b", "re:", "[x]*\\"])("never fails the pattern %s", (p) => {
    expect(kalipDenetle(p)).toBeNull();
  });

  it("looks at every comma-separated piece of both texts", () => {
    expect(kapsamKalipHatasi({ dahil: " , ,", haric: "%_BAK, re:[" })).not.toBeNull();
    expect(kapsamKalipHatasi({ dahil: "", haric: "" })).toBeNull();
  });
});
