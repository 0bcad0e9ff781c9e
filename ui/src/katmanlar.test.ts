// The front end's folders in levels, lowest first (README.md says what each holds). A file imports values only
// from its own folder, from a lower level, or from a folder of its own level that never imports it back; a dynamic
// `import()` obeys the same order, since it is code the importer runs. `import type` leaves nothing behind and is
// not checked.
import { describe, expect, test } from "vitest";
import { KAYNAKLAR, baglar, coz, dinamikBaglar } from "./aktarim-grafi";

export const KATMANLAR: readonly (readonly string[])[] = [
  ["kabuk"],
  ["ayarlar"],
  ["cagri"],
  ["dil"],
  ["ortak"],
  ["bildirim", "hata"],
  ["pencere", "depolar"],
  ["kisayol", "sql", "plsql", "editor"],
  ["tema"],
  ["aktar", "sema"],
  ["izgara", "plan", "tuning", "eklentiler", "izleme", "debug"],
  ["worksheet", "describe", "iceaktar", "dba", "kaynak", "git", "export", "sihirbaz", "palet", "agac", "guncelleme", "hatarapor"],
  ["solpanel", "sekme"],
  ["anapencere", "baglantilar", "ayarpenceresi"],
  ["pencereler"],
  ["."],
];

const klasor = (dosya: string): string => {
  const p = dosya.split("/");
  return p.length > 2 ? p[1]! : ".";
};

export interface Aktarim {
  kimden: string;
  hedef: string;
  dinamik: boolean;
}

// Every value import between two folders of the given sources.
export function klasorlerArasi(kaynaklar: Record<string, string>): Aktarim[] {
  const r: Aktarim[] = [];
  for (const [kimden, metin] of Object.entries(kaynaklar)) {
    const adlar = [...baglar(metin).map((ad) => [ad, false] as const), ...dinamikBaglar(metin).map((ad) => [ad, true] as const)];
    for (const [ad, dinamik] of adlar) {
      if (!ad.startsWith(".")) continue;
      const hedef = coz(kimden, ad, kaynaklar);
      if (hedef && klasor(hedef) !== klasor(kimden)) r.push({ kimden, hedef, dinamik });
    }
  }
  return r;
}

const satir = (a: Aktarim) => `${a.kimden} → ${a.hedef}${a.dinamik ? " (import())" : ""}`;

// Imports into a higher level than the importer's.
export function yukariDogru(aktarimlar: readonly Aktarim[], katmanlar = KATMANLAR): string[] {
  const duzey = new Map(katmanlar.flatMap((k, i) => k.map((ad) => [ad, i] as const)));
  return aktarimlar
    .filter((a) => (duzey.get(klasor(a.hedef)) ?? Infinity) > (duzey.get(klasor(a.kimden)) ?? Infinity))
    .map(satir);
}

// Knots of folders that reach each other: each as its folders and one circle of imports through the first.
export function donguler(aktarimlar: readonly Aktarim[]): string[][] {
  const kenar = new Map<string, Map<string, Aktarim>>();
  for (const a of aktarimlar) {
    const m = kenar.get(klasor(a.kimden)) ?? new Map<string, Aktarim>();
    if (!m.has(klasor(a.hedef))) m.set(klasor(a.hedef), a);
    kenar.set(klasor(a.kimden), m);
  }
  const ulasilan = (k: string) => {
    const onceki = new Map<string, string>();
    const kuyruk = [k];
    while (kuyruk.length) {
      const x = kuyruk.shift()!;
      for (const h of kenar.get(x)?.keys() ?? []) if (!onceki.has(h)) onceki.set(h, x), kuyruk.push(h);
    }
    return onceki;
  };
  const r: string[][] = [];
  const goruldu = new Set<string>();
  for (const k of [...kenar.keys()].sort()) {
    if (goruldu.has(k)) continue;
    const onceki = ulasilan(k);
    if (!onceki.has(k)) continue;
    const dugum = [...onceki.keys()].filter((x) => ulasilan(x).has(k)).sort();
    for (const x of dugum) goruldu.add(x);
    const halka: string[] = [];
    for (let x = k; ; ) {
      const o = onceki.get(x)!;
      halka.unshift(satir(kenar.get(o)!.get(x)!));
      if ((x = o) === k) break;
    }
    r.push([`${dugum.length} folders: ${dugum.join(", ")}`, ...halka]);
  }
  return r;
}

const AKTARIMLAR = klasorlerArasi(KAYNAKLAR);

describe("the folders' order", () => {
  test("every folder has a level and every level's folder exists", () => {
    const tablodakiler = KATMANLAR.flat();
    const var_ = new Set(Object.keys(KAYNAKLAR).map(klasor));
    expect([...var_].filter((k) => !tablodakiler.includes(k)), "folders missing from the table").toEqual([]);
    expect(tablodakiler.filter((k) => !var_.has(k)), "folders of the table that hold no source").toEqual([]);
    // The walk read imports: a wrong pattern would pass by finding nothing.
    expect(AKTARIMLAR.some((a) => a.kimden === "./main.tsx")).toBe(true);
    expect(AKTARIMLAR.some((a) => a.dinamik)).toBe(true);
  });

  test("no value import and no import() reaches a higher level", () => {
    expect(yukariDogru(AKTARIMLAR)).toEqual([]);
  });

  test("no two folders import each other, however far round", () => {
    expect(donguler(AKTARIMLAR)).toEqual([]);
  });

  // The features register their tab kinds (pencere/sekme-turleri.ts), so a new kind needs no change here.
  test("the tab area imports no feature", () => {
    const ozellikler = new Set(KATMANLAR[KATMANLAR.findIndex((k) => k.includes("worksheet"))]);
    const alan = AKTARIMLAR.filter((a) => a.kimden.startsWith("./sekme/"));
    expect(alan.length).toBeGreaterThan(0);
    expect(alan.filter((a) => ozellikler.has(klasor(a.hedef))).map(satir)).toEqual([]);
  });

  test("the check sees an upward import, an upward import() and a circle", () => {
    const kaynaklar = {
      "./kabuk/a.ts": 'import { b } from "../cagri/b";\nexport const a = 1;',
      "./cagri/b.ts": 'export const b = () => import("../dil/c");',
      "./dil/c.ts": 'import type { a } from "../kabuk/a";\nimport { d } from "../cagri/b";',
    } as const;
    const aktarimlar = klasorlerArasi(kaynaklar);
    expect(yukariDogru(aktarimlar)).toEqual(["./kabuk/a.ts → ./cagri/b.ts", "./cagri/b.ts → ./dil/c.ts (import())"]);
    expect(donguler(aktarimlar)).toEqual([
      ["2 folders: cagri, dil", "./cagri/b.ts → ./dil/c.ts (import())", "./dil/c.ts → ./cagri/b.ts"],
    ]);
  });
});
