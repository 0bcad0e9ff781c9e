// From parsed rows to the insert: target columns, the automatic mapping, decimal detection, number
// normalisation, the per-cell checks, the statement and the bound rows. Pure.
import { hucre, type Satir } from "../cagri/yanit-satirlari";
import { tirnakliAd } from "../sql/tirnak";

export interface HedefKolon {
  ad: string;
  tip: string;
  zorunlu: boolean;
  uzunluk: number | null;
}

const pozitif = (v: unknown): number | null => {
  const n = typeof v === "number" ? v : Number(v);
  return Number.isFinite(n) && n !== 0 ? n : null;
};

export const hedefKolonlari = (kolonlar: readonly Satir[]): HedefKolon[] =>
  kolonlar.map((k) => ({
    ad: hucre(k, "COLUMN_NAME"),
    tip: hucre(k, "DATA_TYPE"),
    zorunlu: hucre(k, "NULLABLE") === "N" && hucre(k, "DATA_DEFAULT").trim() === "",
    uzunluk: pozitif(k.CHAR_LENGTH) ?? pozitif(k.DATA_LENGTH),
  }));

const SAYISAL = /^(NUMBER|FLOAT|INTEGER|INT|SMALLINT|DECIMAL|NUMERIC|BINARY_FLOAT|BINARY_DOUBLE|REAL|DOUBLE PRECISION)\b/i;
export const sayisalMi = (tip: string): boolean => SAYISAL.test(tip.trim());

export function kaynakAdlari(satirlar: readonly string[][], baslikVar: boolean, kolonN: (n: number) => string): string[] {
  const genislik = satirlar.reduce((m, s) => Math.max(m, s.length), 0);
  const ilk = satirlar[0] ?? [];
  return Array.from({ length: genislik }, (_, i) => {
    const ad = baslikVar ? (ilk[i] ?? "").trim() : "";
    return ad === "" ? kolonN(i + 1) : ad;
  });
}

const indirge = (s: string) => s.toUpperCase().replace(/[^A-Z0-9]/g, "");

// Target column name → source index (-1: skipped); the last source of the same reduced name wins.
export function otomatikEsleme(hedefler: readonly HedefKolon[], adlar: readonly string[]): Record<string, number> {
  const m = new Map<string, number>();
  adlar.forEach((a, i) => m.set(indirge(a), i));
  return Object.fromEntries(hedefler.map((h) => [h.ad, m.get(indirge(h.ad)) ?? -1]));
}

export type Ondalik = "," | ".";
const TEMIZLE = /[\s\u00A0\u202F']/g;

export function ondalikBul(degerler: Iterable<string>, dil: "tr" | "en"): Ondalik {
  let virgul = 0;
  let nokta = 0;
  for (const ham of degerler) {
    const s = ham.replace(TEMIZLE, "");
    if (!/^[+-]?[0-9.,]+$/.test(s)) continue;
    const v = s.lastIndexOf(",");
    const n = s.lastIndexOf(".");
    if (v >= 0 && n >= 0) {
      if (v > n) virgul++;
      else nokta++;
      continue;
    }
    const i = v >= 0 ? v : n;
    if (i < 0 || s.indexOf(s[i]!) !== i) continue;
    const sonra = s.length - i - 1;
    if (sonra === 3 || sonra === 0) continue;
    if (v >= 0) virgul++;
    else nokta++;
  }
  if (virgul > nokta) return ",";
  if (nokta > virgul) return ".";
  return dil === "en" ? "." : ",";
}

const SAYI = /^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?$/;

// The cell as a number text with '.' as its decimal point, "" for an empty cell, null when it is not a number.
export function sayiNormalle(hucreMetni: string, ayrac: Ondalik): string | null {
  const s = hucreMetni.replace(TEMIZLE, "");
  if (s === "") return "";
  const diger = ayrac === "," ? "." : ",";
  const r = s.replaceAll(diger, "").replace(ayrac, ".");
  return SAYI.test(r) ? r : null;
}

export interface Sorun {
  satir: number;
  kolon: number;
  hedef: string;
  anahtar: "import.sorun-bos" | "import.sorun-sayi" | "import.sorun-uzun";
  deger?: number;
}

export interface Eslenen {
  hedef: HedefKolon;
  kaynak: number;
}

export const eslenenler = (hedefler: readonly HedefKolon[], esleme: Readonly<Record<string, number>>): Eslenen[] =>
  hedefler.filter((h) => (esleme[h.ad] ?? -1) >= 0).map((h) => ({ hedef: h, kaynak: esleme[h.ad]! }));

// The problems of the data rows (indexes into `veri`).
export function denetle(veri: readonly string[][], eslenen: readonly Eslenen[], ayrac: Ondalik): Sorun[] {
  const sorunlar: Sorun[] = [];
  const sayisal = eslenen.map((e) => sayisalMi(e.hedef.tip));
  const karakter = eslenen.map((e) => e.hedef.uzunluk !== null && e.hedef.tip.toUpperCase().includes("CHAR"));
  for (let r = 0; r < veri.length; r++) {
    const satir = veri[r]!;
    for (let j = 0; j < eslenen.length; j++) {
      const { hedef, kaynak } = eslenen[j]!;
      const h = (satir[kaynak] ?? "").trim();
      if (h === "") {
        if (hedef.zorunlu) sorunlar.push({ satir: r, kolon: kaynak, hedef: hedef.ad, anahtar: "import.sorun-bos" });
      } else if (sayisal[j] && sayiNormalle(h, ayrac) === null) {
        sorunlar.push({ satir: r, kolon: kaynak, hedef: hedef.ad, anahtar: "import.sorun-sayi" });
      } else if (karakter[j] && [...h].length > hedef.uzunluk!) {
        sorunlar.push({ satir: r, kolon: kaynak, hedef: hedef.ad, anahtar: "import.sorun-uzun", deger: hedef.uzunluk! });
      }
    }
  }
  return sorunlar;
}

export const insertIfadesi = (owner: string, tablo: string, eslenen: readonly Eslenen[]): string =>
  `INSERT INTO ${tirnakliAd(owner)}.${tirnakliAd(tablo)} (${eslenen.map((e) => tirnakliAd(e.hedef.ad)).join(", ")}) VALUES (${eslenen
    .map((_, i) => `:${i + 1}`)
    .join(", ")})`;

export function gonderilecekler(veri: readonly string[][], eslenen: readonly Eslenen[], ayrac: Ondalik, atlanacak: ReadonlySet<number>): (string | null)[][] {
  const sayisal = eslenen.map((e) => sayisalMi(e.hedef.tip));
  const l: (string | null)[][] = [];
  veri.forEach((satir, r) => {
    if (atlanacak.has(r)) return;
    l.push(
      eslenen.map(({ kaynak }, j) => {
        const h = satir[kaynak];
        if (h === undefined || h === "") return null;
        if (sayisal[j]) return sayiNormalle(h, ayrac) ?? h;
        return h;
      }),
    );
  });
  return l;
}

// The cells the automatic detection looks at: the first 500 data rows of the mapped numeric columns.
export function ondalikOrnekleri(veri: readonly string[][], eslenen: readonly Eslenen[]): string[] {
  const kolonlar = eslenen.filter((e) => sayisalMi(e.hedef.tip)).map((e) => e.kaynak);
  const l: string[] = [];
  for (const satir of veri.slice(0, 500)) for (const k of kolonlar) l.push(satir[k] ?? "");
  return l;
}
