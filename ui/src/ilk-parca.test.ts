// The first script every window loads must not carry the code editor's engine: it loads when a view first needs
// it (editor/TembelEditor.tsx and the views' own lazy parts). This walks the static imports from the page's entry
// and fails with the chain that reaches the engine.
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

test("the entry's static imports never reach the code editor's engine", () => {
  const giris = "./main.tsx";
  const onceki = new Map<string, string | null>([[giris, null]]);
  const kuyruk = [giris];
  let bulunan: string[] | null = null;
  while (kuyruk.length && !bulunan) {
    const dosya = kuyruk.shift()!;
    for (const ad of baglar(KAYNAKLAR[dosya] ?? "")) {
      if (ad.startsWith("monaco-editor")) {
        bulunan = [ad];
        for (let d: string | null = dosya; d; d = onceki.get(d) ?? null) bulunan.unshift(d);
        break;
      }
      if (!ad.startsWith(".")) continue;
      const hedef = coz(dosya, ad);
      if (hedef && !onceki.has(hedef)) {
        onceki.set(hedef, dosya);
        kuyruk.push(hedef);
      }
    }
  }
  expect(bulunan, bulunan?.join(" → ")).toBeNull();
  // The walk did reach the views: a wrong pattern would pass by finding nothing.
  expect(onceki.has("./worksheet/WorksheetGorunumu.tsx")).toBe(true);
});
