// The first script every window loads carries only what a window's first frame draws. The code editor's engine
// and the views a window opens later load when first needed (editor/TembelEditor.tsx, pencere/tembel.tsx and the
// views' own lazy parts). This walks the static imports from the page's entry and fails with the chain that
// reaches one of them.
import { expect, test } from "vitest";

// Every source of the front end by its path from here ("./main.tsx", "./editor/Editor.tsx", ...).
const KAYNAKLAR = import.meta.glob<string>(["./**/*.ts", "./**/*.tsx", "!./**/*.test.*"], {
  query: "?raw",
  import: "default",
  eager: true,
});

// "./a/b.ts" + "../c" → "./c"
function birlestir(kimden: string, ad: string): string {
  const parcalar = kimden.split("/").slice(0, -1);
  for (const p of ad.replace(/\?.*$/, "").split("/")) {
    if (p === "..") parcalar.pop();
    else if (p !== ".") parcalar.push(p);
  }
  return parcalar.join("/");
}

function coz(kimden: string, ad: string): string | null {
  const taban = birlestir(kimden, ad);
  for (const aday of [taban, `${taban}.ts`, `${taban}.tsx`, `${taban}/index.ts`, `${taban}/index.tsx`])
    if (aday in KAYNAKLAR) return aday;
  return null;
}

// Static imports and re-exports that keep a value (`import type` and `export type` leave nothing behind; a dynamic
// `import()` is a chunk of its own).
function baglar(metin: string): string[] {
  const r: string[] = [];
  const kimden = /(?:^|\n)\s*(?:import|export)\s+(type\s+)?(?:[\w*\s{},$]*?)\s*from\s+["']([^"']+)["']/g;
  for (const m of metin.matchAll(kimden)) if (!m[1]) r.push(m[2]!);
  for (const m of metin.matchAll(/(?:^|\n)\s*import\s+["']([^"']+)["']/g)) r.push(m[1]!);
  return r;
}

// What the static imports reach from the entry, each file with the one that first imported it; `dis` collects the
// package imports the same way, under the package's name.
function yuru(giris: string) {
  const onceki = new Map<string, string | null>([[giris, null]]);
  const dis = new Map<string, string>();
  const kuyruk = [giris];
  while (kuyruk.length) {
    const dosya = kuyruk.shift()!;
    for (const ad of baglar(KAYNAKLAR[dosya] ?? "")) {
      if (!ad.startsWith(".")) {
        if (!dis.has(ad)) dis.set(ad, dosya);
        continue;
      }
      const hedef = coz(dosya, ad);
      if (hedef && !onceki.has(hedef)) {
        onceki.set(hedef, dosya);
        kuyruk.push(hedef);
      }
    }
  }
  const zincir = (d: string | null | undefined, son?: string) => {
    const r: string[] = son ? [son] : [];
    for (; d; d = onceki.get(d) ?? null) r.unshift(d);
    return r.join(" → ");
  };
  return { onceki, dis, zincir };
}

const { onceki, dis, zincir } = yuru("./main.tsx");

test("the entry's static imports never reach the code editor's engine", () => {
  const motor = [...dis].find(([ad]) => ad.startsWith("monaco-editor"));
  expect(motor && zincir(motor[1], motor[0]), motor && zincir(motor[1], motor[0])).toBeUndefined();
  // The walk did reach the frame: a wrong pattern would pass by finding nothing.
  expect(onceki.has("./anapencere/AnaCerceve.tsx")).toBe(true);
  expect(onceki.has("./sekme/SekmeAlani.tsx")).toBe(true);
});

// The views no window draws in its first frame: tab kinds, the other windows' views, wizards and dialogs.
test.each([
  "./worksheet/WorksheetGorunumu.tsx",
  "./worksheet/AyrikWorksheetGorunumu.tsx",
  "./izgara/SonucIzgarasi.tsx",
  "./describe/DescribeGorunumu.tsx",
  "./kaynak/KaynakGorunumu.tsx",
  "./dba/DbaSekmesi.tsx",
  "./git/GitSayfasi.tsx",
  "./git/ayar/GitAyarlari.tsx",
  "./git/IzlenenYonetici.tsx",
  "./export/DisaAktarmaSihirbazi.tsx",
  "./baglantilar/BaglantiYoneticisi.tsx",
  "./ayarlar/pencere/AyarlarPaneli.tsx",
  "./sihirbaz/TabloSihirbazlari.tsx",
  "./sihirbaz/YeniObjeSihirbazi.tsx",
  "./sema/OnayliIfadeDiyalogu.tsx",
  "./iceaktar/VeriIceAktarDiyalogu.tsx",
  "./guncelleme/GuncellemePenceresi.tsx",
  "./palet/Palet.tsx",
])("the entry's static imports never reach %s", (gorunum) => {
  expect(gorunum in KAYNAKLAR, `${gorunum} is not a source of the front end`).toBe(true);
  expect(onceki.has(gorunum), zincir(onceki.get(gorunum), gorunum)).toBe(false);
});
