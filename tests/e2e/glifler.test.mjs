// Every character the front end writes outside ASCII has a font on this machine, so no view shows a box in its
// place (the browser and the webview both take their fonts from fontconfig).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readdir, readFile } from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const UI = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../ui/src");

async function kaynaklar(dizin) {
  const v = [];
  for (const g of await readdir(dizin, { withFileTypes: true })) {
    const y = path.join(dizin, g.name);
    if (g.isDirectory()) v.push(...(await kaynaklar(y)));
    else if (/\.(tsx?|css)$/.test(g.name) && !/\.test\./.test(g.name)) v.push(y);
  }
  return v;
}

test("every glyph of the front end's texts and views has an installed font", async () => {
  const araliklar = [];
  for (const kume of execFileSync("fc-list", ["--format", "%{charset}\n"]).toString().split("\n"))
    for (const p of kume.trim().split(/\s+/).filter(Boolean)) {
      const [a, b] = p.split("-").map((x) => parseInt(x, 16));
      araliklar.push([a, b ?? a]);
    }
  assert.ok(araliklar.length > 0, "fontconfig lists no font");
  const var_ = (c) => araliklar.some(([a, b]) => c >= a && c <= b);
  const eksik = new Map();
  for (const dosya of await kaynaklar(UI))
    for (const ch of await readFile(dosya, "utf8")) {
      const c = ch.codePointAt(0);
      // Variation selectors and joiners shape a neighbour; they have no glyph of their own.
      if (c <= 0x7f || (c >= 0xfe00 && c <= 0xfe0f) || c === 0x200d || var_(c)) continue;
      const d = eksik.get(ch) ?? new Set();
      d.add(path.relative(UI, dosya));
      eksik.set(ch, d);
    }
  const liste = [...eksik].map(([ch, d]) => `${ch} U+${ch.codePointAt(0).toString(16).toUpperCase()} in ${[...d].join(", ")}`);
  assert.deepEqual(liste, [], "characters without a font (scripts/setup installs the fonts)");
});
