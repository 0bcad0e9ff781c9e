import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { SURUCU } from "../hata/surucu-test-ortami";
import {
  altProgramImzalari,
  editorOnbellekleriniSifirla,
  imzaAyristiriciAyarla,
  paketUyeleri,
  type AltProgramImzasi,
} from "./editor-onbellek";
import { aktifBaglantiAyarla, cagriDurumunuSifirla } from "./komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk, type Yanitlayici } from "./sahte-kabuk";

const PAKET = [
  "create or replace package hr.pkg as",
  "  procedure ekle(p_id number);",
  "\tFUNCTION bul(p_id number) return varchar2;",
  "  procedure ekle(p_ad varchar2);",
  "  -- procedure yorum is still a line that starts with a comment",
  "  x procedure degil;",
  "end;",
].join("\n");

let kabuk: SahteKabuk;
// The index knows HR.PKG (package and its body) and HR.TEK (a function); the source command answers PAKET.
const dizin: Yanitlayici = (cmd, args) => {
  if (cmd === "tanim_bul") {
    if (args?.kelime === "PKG")
      return [
        { owner: "HR", tip: "PACKAGE BODY", ad: "PKG" },
        { owner: "HR", tip: "PACKAGE", ad: "PKG" },
      ];
    if (args?.kelime === "TEK") return [{ owner: "HR", tip: "FUNCTION", ad: "TEK" }];
    return [];
  }
  if (cmd === "kaynak_getir") return { icerik: PAKET, nereden: "cache", sure_ms: 1 };
  return null;
};

// A stand-in parser: one signature per PROCEDURE or FUNCTION word.
const ayristirici = (kaynak: string): AltProgramImzasi[] =>
  [...kaynak.matchAll(/(procedure|function)\s+(\w+)/gi)].map((m) => ({
    tur: m[1]!.toUpperCase() as "PROCEDURE" | "FUNCTION",
    ad: m[2]!,
    parametreler: [],
    donusTipi: null,
  }));

beforeEach(() => {
  cagriDurumunuSifirla();
  editorOnbellekleriniSifirla();
  imzaAyristiriciAyarla(ayristirici);
  kabuk = sahteKabukKur("main", dizin);
});
afterEach(() => {
  imzaAyristiriciAyarla(null);
  sahteKabukKaldir();
});
const komutlar = () => kabuk.komutlar().map((g) => [g.cmd, g.args]);

describe("paketUyeleri", () => {
  it("lists each member once in first-seen order, from the package header, and asks only once", async () => {
    aktifBaglantiAyarla("B");
    await expect(paketUyeleri("pkg")).resolves.toEqual(["ekle", "bul"]);
    await expect(paketUyeleri("PKG")).resolves.toEqual(["ekle", "bul"]);
    expect(komutlar()).toEqual([
      ["tanim_bul", { baglanti: "B", kelime: "PKG" }],
      ["kaynak_getir", { baglanti: "B", owner: "HR", tip: "PACKAGE", obje: "PKG" }],
    ]);
    // Another connection is another cache entry.
    await paketUyeleri("pkg", "C");
    expect(komutlar()).toHaveLength(4);
  });

  it("gives an empty list for an unknown name or a failed fetch, without caching it", async () => {
    await expect(paketUyeleri("yok")).resolves.toEqual([]);
    kabuk.yanitlayici = (cmd, args) => (cmd === "kaynak_getir" ? Promise.reject(SURUCU.koptu) : dizin(cmd, args));
    await expect(paketUyeleri("pkg")).resolves.toEqual([]);
    kabuk.yanitlayici = dizin;
    await expect(paketUyeleri("pkg")).resolves.toEqual(["ekle", "bul"]);
  });

  it("passes a failing definition look-up on to its caller", async () => {
    kabuk.yanitlayici = () => Promise.reject("index-yok");
    await expect(paketUyeleri("pkg")).rejects.toBe("index-yok");
  });
});

describe("altProgramImzalari", () => {
  it("shares one pending look-up between callers of the same key and filters by name", async () => {
    const [hepsi, ekle] = await Promise.all([altProgramImzalari("pkg", ""), altProgramImzalari("PKG", "EKLE")]);
    expect(hepsi.map((i) => i.ad)).toEqual(["ekle", "bul", "ekle", "yorum", "degil"]);
    expect(ekle.map((i) => i.ad)).toEqual(["ekle", "ekle"]);
    expect(kabuk.komutlar().map((g) => g.cmd)).toEqual(["tanim_bul", "kaynak_getir"]);
  });

  it("fetches a standalone subprogram's source with its own type", async () => {
    await altProgramImzalari(null, "tek", "B");
    expect(komutlar()).toEqual([
      ["tanim_bul", { baglanti: "B", kelime: "TEK" }],
      ["kaynak_getir", { baglanti: "B", owner: "HR", tip: "FUNCTION", obje: "TEK" }],
    ]);
  });

  it("answers a failure with an empty list and tries again on the next call", async () => {
    kabuk.yanitlayici = () => Promise.reject("index-yok");
    await expect(altProgramImzalari("pkg", "ekle")).resolves.toEqual([]);
    kabuk.yanitlayici = (cmd, args) => (cmd === "kaynak_getir" ? Promise.reject(SURUCU.koptu) : dizin(cmd, args));
    await expect(altProgramImzalari("pkg", "ekle")).resolves.toEqual([]);
    kabuk.yanitlayici = dizin;
    await expect(altProgramImzalari("pkg", "ekle")).resolves.toHaveLength(2);
    expect(kabuk.komutlar().filter((g) => g.cmd === "tanim_bul")).toHaveLength(3);
  });
});
