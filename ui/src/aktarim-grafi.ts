// The front end's sources and the imports between them, read as text, for the tests that check what may import
// what (ilk-parca.test.ts, katmanlar.test.ts). Not part of any window's code.

// Every source of the front end by its path from here ("./main.tsx", "./editor/Editor.tsx", ...).
export const KAYNAKLAR = import.meta.glob<string>(["./**/*.ts", "./**/*.tsx", "!./**/*.test.*"], {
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

export function coz(kimden: string, ad: string, kaynaklar: Record<string, string> = KAYNAKLAR): string | null {
  const taban = birlestir(kimden, ad);
  for (const aday of [taban, `${taban}.ts`, `${taban}.tsx`, `${taban}/index.ts`, `${taban}/index.tsx`])
    if (aday in kaynaklar) return aday;
  return null;
}

// Static imports and re-exports that keep a value (`import type` and `export type` leave nothing behind; a dynamic
// `import()` is a chunk of its own).
export function baglar(metin: string): string[] {
  const r: string[] = [];
  const kimden = /(?:^|\n)\s*(?:import|export)\s+(type\s+)?(?:[\w*\s{},$]*?)\s*from\s+["']([^"']+)["']/g;
  for (const m of metin.matchAll(kimden)) if (!m[1]) r.push(m[2]!);
  for (const m of metin.matchAll(/(?:^|\n)\s*import\s+["']([^"']+)["']/g)) r.push(m[1]!);
  return r;
}

// Dynamic imports: `import("./x")` loads code when it runs; `typeof import("./x")` is only a type.
export function dinamikBaglar(metin: string): string[] {
  return [...metin.matchAll(/(?<!typeof\s*)\bimport\(\s*["']([^"']+)["']\s*\)/g)].map((m) => m[1]!);
}

// What the static imports reach from the entry, each file with the one that first imported it; `dis` collects the
// package imports the same way, under the package's name.
export function yuru(giris: string) {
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
