import { yerelDepo } from "../ayarlar/yerel-depo";

// The theme's font lists name the fonts of several systems. The web engine looks every name it cannot find up
// again for each size and weight the page draws, and on a system that has none of the first names those misses
// are most of the cost of styling a window's first frame. So once per page, before the first frame, the names
// this system lacks are left out of the lists on the document element. What is drawn does not change: an absent
// font never supplied a glyph, and the present ones keep their order.

export const FONT_DEGISKENLERI = ["--font-ui", "--font-mono"] as const;

// The names that are no font of their own but the engine's choice; they are always kept and never measured.
const GENEL = new Set(["serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui", "math", "emoji", "fangsong"]);

// `a, "b c", 'd'` → [`a`, `"b c"`, `'d'`], each name as written (quotes kept), commas inside quotes left alone.
export function listeAyir(deger: string): string[] {
  const r: string[] = [];
  let parca = "";
  let tirnak: string | null = null;
  for (const c of deger) {
    if (tirnak) {
      parca += c;
      if (c === tirnak) tirnak = null;
    } else if (c === '"' || c === "'") {
      parca += c;
      tirnak = c;
    } else if (c === ",") {
      r.push(parca.trim());
      parca = "";
    } else parca += c;
  }
  r.push(parca.trim());
  return r.filter(Boolean);
}

export const genelMi = (ad: string): boolean => GENEL.has(ad.toLowerCase());

// The list without the names `varMi` denies; the engine's own names stay. Null when nothing would change.
export function daraltilmis(deger: string, varMi: (ad: string) => boolean): string | null {
  const liste = listeAyir(deger);
  const kalan = liste.filter((ad) => genelMi(ad) || varMi(ad));
  if (kalan.length === liste.length || kalan.length === 0) return null;
  return kalan.join(", ");
}

// A text whose width differs between nearly any two fonts.
const ORNEK = "mmmmmmmmmmlliWWwwQ@#0Oo%&";

// Whether each name is a font of this system: its text is measured before a monospaced and before a serif
// fallback; a font that is there changes the width of at least one of them. Every name is measured in one layout
// pass, at one size, so the engine looks each name up once. Null when the page cannot measure (no layout).
export function varOlanlar(adlar: string[], belge: Document = document): Set<string> | null {
  const kok = belge.body ?? belge.documentElement;
  if (!kok) return null;
  const kap = belge.createElement("div");
  kap.setAttribute("aria-hidden", "true");
  kap.style.cssText = "position:absolute;left:-10000px;top:0;visibility:hidden;white-space:nowrap;contain:layout";
  const olcu = (aile: string) => {
    const s = belge.createElement("span");
    s.style.font = `32px ${aile}`;
    s.textContent = ORNEK;
    kap.appendChild(s);
    kap.appendChild(belge.createElement("br"));
    return s;
  };
  const yedekler = ["monospace", "serif"];
  const tabanlar = yedekler.map((y) => olcu(y));
  const denenen = adlar.map((ad) => ({ ad, olculer: yedekler.map((y) => olcu(`${ad}, ${y}`)) }));
  kok.appendChild(kap);
  try {
    const taban = tabanlar.map((s) => s.getBoundingClientRect().width);
    if (taban.some((g) => !(g > 0)) || taban[0] === taban[1]) return null;
    const r = new Set<string>();
    for (const { ad, olculer } of denenen)
      if (olculer.some((s, i) => s.getBoundingClientRect().width !== taban[i])) r.add(ad);
    return r;
  } finally {
    kap.remove();
  }
}

// What the last measurement found, by name: the next start applies it without measuring, and checks it again once
// the window is up (a font installed or removed meanwhile is then taken in).
export const FONT_ONBELLEGI = "font-varligi";
const YENIDEN_OLCME_MS = 3000;

function onbellekOku(depo: Storage | null, adlar: string[]): Set<string> | null {
  try {
    const k: unknown = JSON.parse(depo?.getItem(FONT_ONBELLEGI) ?? "null");
    if (typeof k !== "object" || k === null || Array.isArray(k)) return null;
    const kayit = k as Record<string, unknown>;
    if (!adlar.every((ad) => typeof kayit[ad] === "boolean")) return null;
    return new Set(adlar.filter((ad) => kayit[ad] === true));
  } catch {
    return null;
  }
}

function onbellekYaz(depo: Storage | null, adlar: string[], varlar: Set<string>): void {
  try {
    depo?.setItem(FONT_ONBELLEGI, JSON.stringify(Object.fromEntries(adlar.map((ad) => [ad, varlar.has(ad)]))));
  } catch {
    // storage refused: the next start measures again
  }
}

const ayniMi = (a: Set<string>, b: Set<string>) => a.size === b.size && [...a].every((x) => b.has(x));

// Once, before the first frame: each font list of the theme without the names this system lacks. A page that
// cannot measure, or whose style sheet has not set the lists, keeps them as they are.
export function fontListeleriniDaralt(belge: Document = document, depo: Storage | null = yerelDepo()): void {
  const kok = belge.documentElement;
  const gorunen = belge.defaultView?.getComputedStyle(kok);
  if (!gorunen) return;
  const degerler = FONT_DEGISKENLERI.map((d) => [d, gorunen.getPropertyValue(d).trim()] as const).filter(([, v]) => v);
  const adlar = [...new Set(degerler.flatMap(([, v]) => listeAyir(v)).filter((ad) => !genelMi(ad)))];
  if (adlar.length === 0) return;
  const uygula = (varlar: Set<string>) => {
    for (const [d, v] of degerler) {
      const yeni = daraltilmis(v, (ad) => varlar.has(ad));
      if (yeni) kok.style.setProperty(d, yeni);
      else kok.style.removeProperty(d);
    }
  };
  const kayitli = onbellekOku(depo, adlar);
  if (kayitli) {
    uygula(kayitli);
    setTimeout(() => {
      const olculen = varOlanlar(adlar, belge);
      if (!olculen || ayniMi(olculen, kayitli)) return;
      onbellekYaz(depo, adlar, olculen);
      uygula(olculen);
    }, YENIDEN_OLCME_MS);
    return;
  }
  const varlar = varOlanlar(adlar, belge);
  if (!varlar) return;
  onbellekYaz(depo, adlar, varlar);
  uygula(varlar);
}
