import { afterEach, describe, expect, it, vi } from "vitest";
import {
  esitGirdi,
  girdileriCoz,
  sonAcilanaEkle,
  sonAcilandanKaldir,
  sonAcilanlariOku,
  sonAcilanlariTemizle,
  type SonGirdi,
} from "./son-acilanlar";
import { FAVORI_ANAHTARI, favoriDegistir, favorileriOku } from "./favoriler";

const T: SonGirdi = { owner: "HR", tip: "TABLE", ad: "EMP" };
const S1: SonGirdi = { owner: "db", tip: "SQL", ad: "select 1", sql: "select  1" };

function depo(ilk: Record<string, string> = {}, reddet = false): Storage {
  const m = new Map(Object.entries(ilk));
  return {
    getItem: (k: string) => m.get(k) ?? null,
    setItem: (k: string, v: string) => {
      if (reddet) throw new Error("quota");
      m.set(k, v);
    },
  } as Storage;
}

afterEach(() => vi.restoreAllMocks());

describe("reading and comparing entries", () => {
  it.each([
    ["not a list", '{"owner":"HR"}', []],
    ["broken", "[{", []],
    ["null", null, []],
    [
      "drops entries without text owner, type and name; keeps a text sql only",
      JSON.stringify([T, { owner: "HR", tip: "TABLE" }, { owner: 1, tip: "T", ad: "X" }, null, "x", { ...T, ad: "D", sql: 5 }, S1]),
      [T, { owner: "HR", tip: "TABLE", ad: "D" }, S1],
    ],
  ])("%s", (_, ham, beklenen) => {
    expect(girdileriCoz(ham)).toEqual(beklenen);
  });

  it.each([
    [T, { ...T }, true],
    [T, { ...T, tip: "VIEW" }, false],
    [T, { ...T, owner: "SCOTT" }, false],
    // A statement is itself by owner and text, whatever its shortened name says.
    [S1, { ...S1, ad: "other" }, true],
    [S1, { ...S1, sql: "select 2" }, false],
    [S1, { ...S1, owner: "db2" }, false],
    [S1, { owner: "db", tip: "SQL", ad: "select 1" }, false],
  ])("%j equals %j: %s", (a, b, beklenen) => {
    expect(esitGirdi(a, b)).toBe(beklenen);
    expect(esitGirdi(b, a)).toBe(beklenen);
  });
});

describe("the favourites store", () => {
  it("appends a new entry, removes every equal one, and announces each change", () => {
    const d = depo({ [FAVORI_ANAHTARI]: JSON.stringify([S1, T, { ...S1, ad: "dup" }]) });
    const duyuru = vi.fn();
    window.addEventListener("talbr-favori-degisti", duyuru);
    expect(favoriDegistir({ ...S1, ad: "x" }, d)).toEqual([T]);
    expect(favoriDegistir(S1, d)).toEqual([T, S1]);
    expect(favorileriOku(d)).toEqual([T, S1]);
    expect(duyuru).toHaveBeenCalledTimes(2);
    window.removeEventListener("talbr-favori-degisti", duyuru);
  });

  it("a refused write changes nothing and announces nothing", () => {
    const d = depo({ [FAVORI_ANAHTARI]: JSON.stringify([T]) }, true);
    const duyuru = vi.fn();
    window.addEventListener("talbr-favori-degisti", duyuru);
    expect(favoriDegistir(T, d)).toBeNull();
    expect(favorileriOku(d)).toEqual([T]);
    expect(duyuru).not.toHaveBeenCalled();
    window.removeEventListener("talbr-favori-degisti", duyuru);
  });
});

describe("removing from the recent list", () => {
  it("removes one entry or all, announcing the change", () => {
    const d = depo();
    sonAcilanaEkle(T, d);
    sonAcilanaEkle(S1, d);
    const duyuru = vi.fn();
    window.addEventListener("talbr-son-degisti", duyuru);
    expect(sonAcilandanKaldir({ ...S1, ad: "shortened otherwise" }, d)).toBe(true);
    expect(sonAcilanlariOku(d)).toEqual([T]);
    expect(sonAcilanlariTemizle(d)).toBe(true);
    expect(sonAcilanlariOku(d)).toEqual([]);
    expect(duyuru).toHaveBeenCalledTimes(2);
    window.removeEventListener("talbr-son-degisti", duyuru);
    expect(sonAcilanlariTemizle(depo({}, true))).toBe(false);
  });
});
