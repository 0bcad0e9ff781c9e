// The front end's folders in levels, lowest first (README.md says what each holds). A file imports values only
// from its own folder, from a lower level, or from a folder of its own level that never imports it back; a dynamic
// `import()` or a worker obeys the same order, since it is code the importer runs. `import type` leaves nothing
// behind and is not checked. The imports are read by the bundler's parser (aktarim-grafi.ts).
import { describe, expect, test } from "vitest";
import { KAYNAKLAR, baglarOku, coz, type BagTuru } from "./aktarim-grafi";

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
  tur: BagTuru;
}

// Every value import between two folders of the given sources; `okunamayan` names the files with an import() or
// a worker whose target is computed, which no order can be checked against.
export function klasorlerArasi(kaynaklar: Record<string, string>): Aktarim[] & { okunamayan: string[] } {
  const r: Aktarim[] = [];
  const okunamayan: string[] = [];
  for (const [kimden, metin] of Object.entries(kaynaklar)) {
    for (const { ad, tur } of baglarOku(kimden, metin)) {
      if (ad === null) {
        okunamayan.push(`${kimden} (${tur === "worker" ? "Worker" : "import()"})`);
        continue;
      }
      if (!ad.startsWith(".")) continue;
      const hedef = coz(kimden, ad, kaynaklar);
      if (hedef && klasor(hedef) !== klasor(kimden)) r.push({ kimden, hedef, tur });
    }
  }
  return Object.assign(r, { okunamayan });
}

const EK: Record<BagTuru, string> = { statik: "", dinamik: " (import())", worker: " (Worker)" };
const satir = (a: Aktarim) => `${a.kimden} → ${a.hedef}${EK[a.tur]}`;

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
    expect(AKTARIMLAR.some((a) => a.tur === "dinamik")).toBe(true);
  });

  test("no value import, import() or worker reaches a higher level, and none names a computed target", () => {
    expect(yukariDogru(AKTARIMLAR)).toEqual([]);
    expect(AKTARIMLAR.okunamayan).toEqual([]);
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

  // Each form a text pattern misses or misreads: every one must show as an upward reach from the lowest folder.
  test.each([
    ["a comment inside the braces", 'import { /* } */ a } from "../dil/hedef";'],
    ["a comment holding a closing brace and a from", 'import {\n  a, // } from "./yerel"\n  b,\n} from "../dil/hedef";'],
    ["a comment inside import()", 'export const y = () => import(/* webpackChunkName: "x" */ "../dil/hedef");'],
    ["import() over lines", 'export const y = () =>\n  import(\n    "../dil/hedef"\n  );'],
    ["a worker", 'export const w = new Worker(new URL("../dil/hedef.ts", import.meta.url), { type: "module" });'],
    ["a re-export of everything", 'export * from "../dil/hedef";'],
    ["a re-export under a name", 'export * as h from "../dil/hedef";'],
    ["a named re-export", 'export { a as b } from "../dil/hedef";'],
    ["an import of an inline type only", 'import { type A } from "../dil/hedef";'],
    ["an import for its effect", 'import "../dil/hedef";'],
    ["an import after a statement on its line", 'const x = 1; import { a } from "../dil/hedef";'],
    ["an import in a .tsx file after JSX", 'export const G = () => <b>{"from"}</b>;\nimport { a } from "../dil/hedef";'],
  ])("the check sees %s", (_ad, metin) => {
    const dosya = metin.includes("<b>") ? "./kabuk/a.tsx" : "./kabuk/a.ts";
    const aktarimlar = klasorlerArasi({ [dosya]: metin, "./dil/hedef.ts": "export const a = 1, b = 2;" });
    expect(yukariDogru(aktarimlar)).toHaveLength(1);
    expect(yukariDogru(aktarimlar)[0]).toMatch(new RegExp(`^\\${dosya} → \\./dil/hedef\\.ts`));
  });

  test.each([
    ["a type import", 'import type { A } from "../dil/hedef";'],
    ["a type re-export", 'export type { A } from "../dil/hedef";'],
    ["a type of an import()", 'export type T = typeof import("../dil/hedef");'],
    ["an import in a comment", '// import { a } from "../dil/hedef";\n/* import("../dil/hedef") */'],
    ["an import in a string", 'export const s = \'import { a } from "../dil/hedef"\';'],
  ])("the check passes %s", (_ad, metin) => {
    const aktarimlar = klasorlerArasi({ "./kabuk/a.ts": metin, "./dil/hedef.ts": "export type A = 1;" });
    expect(yukariDogru(aktarimlar)).toEqual([]);
  });

  test("a computed import() or worker target is named, and a file that does not parse fails", () => {
    const aktarimlar = klasorlerArasi({
      "./kabuk/a.ts": "export const y = (ad: string) => import(ad);",
      "./kabuk/b.ts": "export const w = (u: string) => new Worker(u);",
    });
    expect(aktarimlar.okunamayan).toEqual(["./kabuk/a.ts (import())", "./kabuk/b.ts (Worker)"]);
    expect(() => klasorlerArasi({ "./kabuk/a.ts": 'import { a from "../dil/hedef";' })).toThrow();
  });
});
