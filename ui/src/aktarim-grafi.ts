// The front end's sources and the imports between them, read with the bundler's parser, for the tests that check
// what may import what (ilk-parca.test.ts, katmanlar.test.ts). Not part of any window's code.
import { parseAst } from "rolldown/parseAst";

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

// How one file reaches another: a static import or re-export (in the first chunk with the file), a dynamic
// `import()` or a worker (`new Worker(new URL("./w.ts", import.meta.url))`), each a chunk loaded when it runs.
export type BagTuru = "statik" | "dinamik" | "worker";

// `ad` is null for a dynamic import or a worker whose name is computed: no check can see where it leads.
export interface Bag {
  ad: string | null;
  tur: BagTuru;
}

type Dugum = { type?: unknown; [k: string]: unknown };

const metinMi = (d: unknown): string | null => {
  const n = d as Dugum | null;
  if (n?.type === "Literal" && typeof n.value === "string") return n.value;
  if (n?.type === "TemplateLiteral" && (n.expressions as unknown[]).length === 0)
    return String(((n.quasis as Dugum[])[0]!.value as { cooked: string }).cooked);
  return null;
};

const importMetaUrl = (d: unknown): boolean => {
  const n = d as Dugum | null;
  const o = n?.object as Dugum | undefined;
  return n?.type === "MemberExpression" && o?.type === "MetaProperty" && (n.property as Dugum).name === "url";
};

// Every reach of one file that leaves code in the bundle, read by the bundler's own parser, so comments, strings
// and line breaks inside an import change nothing. `import type`, `export type` and `typeof import()` leave
// nothing behind and are not listed; `import { type X }` leaves an empty import and is. A file that does not
// parse throws.
export function baglarOku(dosya: string, metin: string): Bag[] {
  const program = parseAst(metin, { lang: dosya.endsWith(".tsx") ? "tsx" : "ts" }, dosya) as unknown as Dugum;
  const r: Bag[] = [];
  const yigin: unknown[] = [program];
  while (yigin.length) {
    const x = yigin.pop();
    if (Array.isArray(x)) {
      for (const y of x) yigin.push(y);
      continue;
    }
    if (typeof x !== "object" || x === null) continue;
    const n = x as Dugum;
    switch (n.type) {
      case "ImportDeclaration":
        if (n.importKind !== "type") r.push({ ad: metinMi(n.source), tur: "statik" });
        continue;
      case "ExportNamedDeclaration":
      case "ExportAllDeclaration":
        if (n.source && n.exportKind !== "type") r.push({ ad: metinMi(n.source), tur: "statik" });
        break;
      case "ImportExpression":
        r.push({ ad: metinMi(n.source), tur: "dinamik" });
        break;
      case "NewExpression": {
        const cagrilan = (n.callee as Dugum).name;
        const url = (n.arguments as Dugum[])[0];
        if ((cagrilan === "Worker" || cagrilan === "SharedWorker") && url) {
          const urlArg = url.arguments as Dugum[] | undefined;
          const yerel = url.type === "NewExpression" && (url.callee as Dugum).name === "URL" && importMetaUrl(urlArg?.[1]);
          r.push({ ad: yerel ? metinMi(urlArg![0]) : metinMi(url), tur: "worker" });
        }
        break;
      }
    }
    for (const [k, v] of Object.entries(n)) if (k !== "type" && typeof v === "object" && v !== null) yigin.push(v);
  }
  return r;
}

// Static imports and re-exports that keep a value, by name.
export function baglar(dosya: string, metin: string): string[] {
  return baglarOku(dosya, metin).flatMap((b) => (b.tur === "statik" && b.ad !== null ? [b.ad] : []));
}

// What the static imports reach from the entry, each file with the one that first imported it; `dis` collects the
// package imports the same way, under the package's name.
export function yuru(giris: string) {
  const onceki = new Map<string, string | null>([[giris, null]]);
  const dis = new Map<string, string>();
  const kuyruk = [giris];
  while (kuyruk.length) {
    const dosya = kuyruk.shift()!;
    for (const ad of baglar(dosya, KAYNAKLAR[dosya] ?? "")) {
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
