// Loads front-end modules that need no DOM straight into Node: each named module of ui/src and every relative
// import it reaches, however deep, stripped of their types into a temporary folder and imported from there.
import { mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const KOK = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const KAYNAK = path.join(KOK, "ui/src");
const GORELI = /from "(\.{1,2}\/[^"]*)"/g;

// `adlar` are paths under ui/src without ".ts" ("sql/bolme"); the answer holds their modules in that order.
export async function tsModulleriYukle(...adlar) {
  const { transformWithOxc } = await import(pathToFileURL(path.join(KOK, "ui/node_modules/vite/dist/node/index.js")).href);
  const gecici = await mkdtemp(path.join(tmpdir(), "talbr-ts-modul-"));
  try {
    const bekleyen = [...adlar];
    for (const yapilan = new Set(); bekleyen.length > 0; ) {
      const ad = path.posix.normalize(bekleyen.pop());
      if (yapilan.has(ad)) continue;
      yapilan.add(ad);
      const kaynak = path.join(KAYNAK, `${ad}.ts`);
      const { code } = await transformWithOxc(await readFile(kaynak, "utf8"), kaynak, { lang: "ts" });
      for (const m of code.matchAll(GORELI)) bekleyen.push(path.posix.join(path.posix.dirname(ad), m[1]));
      await mkdir(path.dirname(path.join(gecici, ad)), { recursive: true });
      await writeFile(path.join(gecici, `${ad}.mjs`), code.replace(GORELI, 'from "$1.mjs"'));
    }
    return await Promise.all(adlar.map((ad) => import(pathToFileURL(path.join(gecici, `${ad}.mjs`)).href)));
  } finally {
    await rm(gecici, { recursive: true, force: true });
  }
}
