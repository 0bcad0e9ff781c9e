import { describe, expect, it } from "vitest";
import tablo from "../../../tests/veri/sql_tirnak_durumlari.json";
import { metinSabiti, nitelikliAd, tirnakliAd } from "./tirnak";

// Oracle's reading: a quoted identifier ends at the next double quote (there is no escape inside one).
const tekAdMi = (s: string) => s.length >= 2 && s.startsWith('"') && s.indexOf('"', 1) === s.length - 1;

// A literal ends at a single quote that is not doubled; one literal ends at the text's last character.
function tekMetinMi(s: string): boolean {
  if (s.length < 2 || s[0] !== "'") return false;
  for (let i = 1; i < s.length; i++) {
    if (s[i] !== "'") continue;
    if (s[i + 1] === "'") i++;
    else return i === s.length - 1;
  }
  return false;
}

describe("SQL quoting, the case table shared with the core", () => {
  it.each(tablo.adlar.map((d) => [d.ad, d] as const))("identifier: %s", (_, d) => {
    const r = tirnakliAd(d.girdi);
    expect(r).toBe(d.beklenen);
    expect(tekAdMi(r)).toBe(true);
  });

  it.each(tablo.nitelikli.map((d) => [d.ad, d] as const))("qualified: %s", (_, d) => {
    expect(nitelikliAd(d.owner, d.girdi)).toBe(d.beklenen);
  });

  it("a name without an owner is the name alone", () => {
    expect(nitelikliAd(null, 'E"MP')).toBe('"EMP"');
    expect(nitelikliAd("", "EMP")).toBe('"EMP"');
  });

  it.each(tablo.metinler.map((d) => [d.ad, d] as const))("literal: %s", (_, d) => {
    const r = metinSabiti(d.girdi);
    expect(r).toBe(d.beklenen);
    expect(tekMetinMi(r)).toBe(true);
  });

  it("the table holds the cases both sides must agree on", () => {
    expect(tablo.adlar.length).toBeGreaterThanOrEqual(10);
    expect(tablo.metinler.length).toBeGreaterThanOrEqual(10);
    expect(tablo.adlar.some((d) => d.girdi.includes("\0"))).toBe(true);
    expect(tablo.metinler.some((d) => d.girdi.includes("\0"))).toBe(true);
  });
});
