// The Git file panel's decisions over paths and texts: type groups by extension, deployable files, folder badges
// from the status words, the ignored-ancestor rule, names the name dialog accepts, which paths staging a folder
// takes, the deploy script, and an absolute path made relative to the project folder.

import type { GitProjeKaydi } from "./model";

export type DosyaGrubu = "plsql" | "views" | "storage" | "script" | "diger";

export const GRUP_SIRASI: readonly DosyaGrubu[] = ["plsql", "views", "storage", "script", "diger"];

const GRUP_UZANTILARI: Readonly<Record<Exclude<DosyaGrubu, "diger">, readonly string[]>> = {
  plsql: [".plsql", ".pks", ".pkb", ".pls", ".sql", ".prc", ".fnc", ".trg", ".apy", ".api"],
  views: [".views", ".vw"],
  storage: [".storage"],
  script: [".ins", ".cdb", ".upg", ".cre"],
};
const EK_DEPLOY = [".tps", ".tpb", ".bdy", ".spc"];

export const grupEtiketi = (g: DosyaGrubu): string => `gitpanel.grup-${g}`;

export const dosyaAdi = (yol: string): string => yol.slice(yol.lastIndexOf("/") + 1);
export const ustKlasor = (yol: string): string => (yol.includes("/") ? yol.slice(0, yol.lastIndexOf("/")) : "");

// The lower-cased extension: from the last "." on, unless that "." starts the name.
export function uzanti(yol: string): string {
  const ad = dosyaAdi(yol);
  const i = ad.lastIndexOf(".");
  return i > 0 ? ad.slice(i).toLowerCase() : "";
}

export function dosyaGrubu(yol: string): DosyaGrubu {
  const u = uzanti(yol);
  for (const g of ["plsql", "views", "storage", "script"] as const) if (GRUP_UZANTILARI[g].includes(u)) return g;
  return "diger";
}

export function deployEdilebilir(yol: string): boolean {
  return dosyaGrubu(yol) !== "diger" || EK_DEPLOY.includes(uzanti(yol));
}

// Files per group, in group order, each group's files by lower-cased name; empty groups left out.
export function turGruplari(dosyalar: readonly string[]): [DosyaGrubu, string[]][] {
  const m = new Map<DosyaGrubu, string[]>();
  for (const d of dosyalar) {
    const g = dosyaGrubu(d);
    const l = m.get(g);
    if (l) l.push(d);
    else m.set(g, [d]);
  }
  const sirala = (l: string[]) => l.sort((a, b) => dosyaAdi(a).toLowerCase().localeCompare(dosyaAdi(b).toLowerCase()));
  return GRUP_SIRASI.filter((g) => m.has(g)).map((g) => [g, sirala(m.get(g)!)]);
}

export type Rozet = "degisti" | "catisma";

// Each changed path marks its ancestor folders up to the root (""): "catisma" wins over "degisti" and is never
// replaced by it; ignored entries mark nothing.
export function klasorRozetleri(durumlar: ReadonlyMap<string, string>): Map<string, Rozet> {
  const m = new Map<string, Rozet>();
  for (const [yol, durum] of durumlar) {
    if (durum === "yoksayilan") continue;
    const r: Rozet = durum === "catisma" ? "catisma" : "degisti";
    let k = yol;
    for (;;) {
      k = ustKlasor(k);
      if (m.get(k) !== "catisma") m.set(k, r);
      if (k === "") break;
    }
  }
  return m;
}

// The status word of a path, "yoksayilan" when an ancestor folder is ignored, else null.
export function yolDurumu(yol: string, durumlar: ReadonlyMap<string, string>): string | null {
  const d = durumlar.get(yol);
  if (d) return d;
  for (let k = ustKlasor(yol); k !== ""; k = ustKlasor(k)) if (durumlar.get(k) === "yoksayilan") return "yoksayilan";
  return null;
}

// A name of the name dialog: trimmed, non-empty, no separator; null when refused.
export function gecerliAd(ad: string): string | null {
  const a = ad.trim();
  return a === "" || a.includes("/") || a.includes("\\") ? null : a;
}

export const birlestir = (klasor: string, ad: string): string => (klasor ? `${klasor}/${ad}` : ad);

// What staging the targets sends: every non-ignored changed path that is a target or lies beneath one; a target
// without any is taken itself. In order, without duplicates.
export function stageYollari(hedefler: readonly string[], durumlar: ReadonlyMap<string, string>): string[] {
  const sonuc = new Set<string>();
  for (const h of hedefler) {
    let bulundu = false;
    for (const [yol, durum] of durumlar) {
      if (durum === "yoksayilan") continue;
      if (yol === h || yol.startsWith(h + "/") || h === "") {
        sonuc.add(yol);
        bulundu = true;
      }
    }
    if (!bulundu) sonuc.add(h);
  }
  return [...sonuc];
}

// A text that ends with END, an optional name, and ";" gets a line with "/" of its own.
const BLOK_SONU = /\bEND(?:\s+[\w$#."]+)?\s*;$/i;

export function deployMetni(dosyalar: readonly { yol: string; icerik: string }[]): string {
  return dosyalar
    .map(({ yol, icerik }) => {
      let t = icerik.replace(/\s+$/u, "");
      if (BLOK_SONU.test(t)) t += "\n/";
      return `-- ==== ${yol} ====\n${t}\n`;
    })
    .join("\n");
}

const duzelt = (y: string) => y.replaceAll("\\", "/").replace(/\/+$/, "");

// The path relative to the project folder, or null outside it. Compared case-sensitively: on Linux "Repo" and
// "repo" are two folders.
export function klasoreGoreli(mutlak: string, klasor: string): string | null {
  const m = duzelt(mutlak);
  const k = duzelt(klasor);
  if (!k || !m.startsWith(k + "/")) return null;
  const g = m.slice(k.length + 1);
  return g === "" ? null : g;
}

// The panel's project: the stored one, else the first on the active connection, else the first.
export function projeSec(projeler: readonly GitProjeKaydi[], kayitli: string | null, aktif: string | null): GitProjeKaydi | null {
  return projeler.find((p) => p.ad === kayitli) ?? projeler.find((p) => p.baglanti === aktif) ?? projeler[0] ?? null;
}
