import { describe, expect, it } from "vitest";
import { kelimeBul, niteleyici, noktaliOnad } from "./tanim";

describe("words for go to definition and Test procedure", () => {
  it.each<[string, number, string | null, string | null, string | null]>([
    // line, column inside the word, word, qualifier, dotted name before it
    ["  x := pkg.proc(1);", 13, "proc", "pkg", "pkg"],
    ["v$session", 3, "v$session", null, null],
    ["exec \"HR\".\"PKG\".run_all;", 20, "run_all", null, '"HR"."PKG"'],
    ["exec hr.pkg.run_all;", 16, "run_all", "pkg", "hr.pkg"],
    ["a .b", 4, "b", null, null],
    ["select emp#no from t", 12, "emp#no", null, null],
  ])("in %j at column %i", (satir, kolon, kelime, nit, onad) => {
    const k = kelimeBul(satir, kolon);
    expect(k?.kelime ?? null).toBe(kelime);
    expect(k && niteleyici(satir, k.basKolon)).toBe(nit);
    expect(k && noktaliOnad(satir, k.basKolon)).toBe(onad);
  });

  it("finds the word that ends at the column and nothing on blanks", () => {
    expect(kelimeBul("abc def", 4)?.kelime).toBe("abc");
    expect(kelimeBul("a  b", 3)).toBeNull();
    expect(kelimeBul("", 1)).toBeNull();
  });
});
