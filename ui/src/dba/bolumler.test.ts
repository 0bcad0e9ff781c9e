import { execFileSync } from "node:child_process";
import { describe, expect, it } from "vitest";
import { IKONLAR, TUM_BOLUMLER } from "./bolumler";

// The code points Debian's default font covers, as fontconfig reads them from the font file itself.
function kapsam(dosya: string): (c: number) => boolean {
  const araliklar = execFileSync("fc-query", ["--format=%{charset}", dosya], { encoding: "utf8" })
    .split(/\s+/)
    .filter(Boolean)
    .map((p) => p.split("-").map((x) => parseInt(x, 16)) as [number, number?]);
  return (c) => araliklar.some(([a, b]) => a <= c && c <= (b ?? a));
}

describe("the DBA toolbar's marks", () => {
  it("every section has a mark of its own, each drawn by DejaVu Sans itself", () => {
    const var_mi = kapsam("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    expect(TUM_BOLUMLER.map((b) => b.ikon)).toEqual(TUM_BOLUMLER.map((b) => IKONLAR[b.id]));
    expect(new Set(Object.values(IKONLAR)).size).toBe(TUM_BOLUMLER.length);
    const eksik = Object.entries(IKONLAR).filter(([, i]) => [...i].some((c) => !var_mi(c.codePointAt(0)!)));
    expect(eksik).toEqual([]);
  });
});
