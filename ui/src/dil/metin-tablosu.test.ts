// The build's check of the text table: the exact families and keys, both texts of every entry, and the same
// placeholders in both languages. It fails with the offending keys named.
import { describe, expect, it } from "vitest";
import { BEKLENEN_AILELER } from "./beklenen-anahtarlar";
import { METIN_AILELERI, METINLER } from "./metinler";

const TOPLAM = 2969;
const AILE_SAYISI = 70;

const yerTutucular = (m: string) => [...new Set(m.match(/\{\d+\}/g) ?? [])].sort();

describe("the text table", () => {
  const beklenen = new Map(BEKLENEN_AILELER.map(([onek, kalan]) => [onek, kalan.map((k) => onek + k)]));
  const dosyalar = Object.entries(METIN_AILELERI) as [string, Record<string, unknown>][];

  it("has the families and the entry count it is built for", () => {
    expect(beklenen.size).toBe(AILE_SAYISI);
    expect([...beklenen.values()].flat()).toHaveLength(TOPLAM);
    expect(dosyalar.map(([o]) => o).sort()).toEqual([...beklenen.keys()].sort());
    expect(METINLER.size).toBe(TOPLAM);
  });

  it("holds every key in its family's file, once, and no key it is not built for", () => {
    const yerler = new Map<string, string[]>();
    for (const [onek, aile] of dosyalar) {
      for (const k of Object.keys(aile)) yerler.set(k, [...(yerler.get(k) ?? []), onek]);
    }
    const ikiKez = [...yerler].filter(([, o]) => o.length > 1).map(([k]) => k);
    expect(ikiKez, "keys in more than one file").toEqual([]);
    const yanlisDosya = [...yerler].filter(([k, [o]]) => !beklenen.get(o!)?.includes(k)).map(([k, [o]]) => `${o} ${k}`);
    expect(yanlisDosya, "keys not expected in the file that holds them").toEqual([]);
    const eksik = [...beklenen.values()].flat().filter((k) => !yerler.has(k));
    expect(eksik, "keys missing from the table").toEqual([]);
  });

  it("gives every entry an English and a Turkish text, neither blank", () => {
    const bozuk = [...METINLER]
      .filter(([, c]) => !Array.isArray(c) || c.length !== 2 || c.some((m) => typeof m !== "string" || !m.trim()))
      .map(([k]) => k);
    expect(bozuk).toEqual([]);
  });

  it("uses the same placeholders in both languages", () => {
    const farkli = [...METINLER]
      .filter(([, [en, tr]]) => yerTutucular(en).join() !== yerTutucular(tr).join())
      .map(([k, [en, tr]]) => `${k}: ${yerTutucular(en).join() || "-"} / ${yerTutucular(tr).join() || "-"}`);
    expect(farkli).toEqual([]);
  });
});
