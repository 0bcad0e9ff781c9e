// The grid's view of a result apart from the screen: which rows show in which order (sort, column filters), find,
// the copy forms, the Σ line of a selection and the key under which a column set's widths are kept.
import { gorunenDeger, ikiliMi, sayisalMetinMi, ROWID_KOLONU, type BicimAyari, type Hucre } from "../aktar/bicim";

export type Satir = Record<string, Hucre>;
export type Yon = "artan" | "azalan";
export interface Siralama {
  kolon: string;
  yon: Yon;
}

export const BUL_SINIRI = 5000;
export const TUMUNU_GETIR_SINIRI = 200;

export const gorunurKolonlar = (kolonlar: readonly string[], gizli: ReadonlySet<string> = new Set()): string[] =>
  kolonlar.filter((k) => k !== ROWID_KOLONU && !gizli.has(k));

// The column set's key in local storage: every column but the row id, hidden ones too.
export function genislikAnahtari(kolonlar: readonly string[]): string {
  const metin = kolonlar.filter((k) => k !== ROWID_KOLONU).join("\u0001");
  let h = 5381;
  for (let i = 0; i < metin.length; i++) h = ((h * 33) ^ metin.charCodeAt(i)) >>> 0;
  return "grid-gen:" + h.toString(36);
}

// Header clicks cycle ascending → descending → none.
export function siralamaDongusu(simdi: Siralama | null, kolon: string): Siralama | null {
  if (!simdi || simdi.kolon !== kolon) return { kolon, yon: "artan" };
  return simdi.yon === "artan" ? { kolon, yon: "azalan" } : null;
}

const sayiMi = (d: Hucre): boolean => typeof d === "number" || (typeof d === "string" && sayisalMetinMi(d));

// Two cells in ascending order: nulls equal each other and come after every value; numeric pairs compare as
// numbers, anything else by its display text in the UI language's collation.
export function hucreKarsilastir(
  a: Hucre,
  b: Hucre,
  metinA: string,
  metinB: string,
  harmanla: (x: string, y: string) => number,
): number {
  const bosA = a === null || a === undefined;
  const bosB = b === null || b === undefined;
  if (bosA || bosB) return bosA && bosB ? 0 : bosA ? 1 : -1;
  if (sayiMi(a) && sayiMi(b)) {
    const x = Number(a);
    const y = Number(b);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  return harmanla(metinA, metinB);
}

export interface GorunumGirdisi {
  satirlar: readonly Satir[];
  kolonlar: readonly string[];
  tipler?: readonly string[] | undefined;
  siralama: Siralama | null;
  filtreler: Readonly<Record<string, string>>;
  ayar: BicimAyari;
}

const yerel = (a: BicimAyari) => (a.dil === "tr" ? "tr-TR" : "en-US");

export function tipOf(kolonlar: readonly string[], tipler: readonly string[] | undefined, kolon: string): string | undefined {
  const i = kolonlar.indexOf(kolon);
  return i >= 0 ? tipler?.[i] : undefined;
}

// The text filters, find and copies read: the display text, empty for null.
export function aramaMetni(satir: Satir, kolon: string, g: Pick<GorunumGirdisi, "kolonlar" | "tipler" | "ayar">): string {
  return gorunenDeger(satir[kolon], tipOf(g.kolonlar, g.tipler, kolon), g.ayar);
}

// The indices of the loaded rows that show, in the order they show. Sorting is stable; descending reverses the
// comparison, so nulls come first there.
export function gorunenSiralar(g: GorunumGirdisi): number[] {
  const yer = yerel(g.ayar);
  const filtreler = Object.entries(g.filtreler)
    .filter(([, m]) => m !== "")
    .map(([k, m]) => [k, m.toLocaleLowerCase(yer)] as const);
  let siralar = g.satirlar.map((_, i) => i);
  if (filtreler.length > 0) {
    siralar = siralar.filter((i) =>
      filtreler.every(([k, m]) => aramaMetni(g.satirlar[i]!, k, g).toLocaleLowerCase(yer).includes(m)),
    );
  }
  const s = g.siralama;
  if (s) {
    const harman = new Intl.Collator(yer).compare;
    const tip = tipOf(g.kolonlar, g.tipler, s.kolon);
    const metin = new Map<number, string>();
    const m = (i: number) => {
      let v = metin.get(i);
      if (v === undefined) metin.set(i, (v = gorunenDeger(g.satirlar[i]![s.kolon], tip, g.ayar)));
      return v;
    };
    const isaret = s.yon === "artan" ? 1 : -1;
    siralar.sort((x, y) => {
      const c = hucreKarsilastir(g.satirlar[x]![s.kolon], g.satirlar[y]![s.kolon], m(x), m(y), harman) * isaret;
      return c !== 0 ? c : x - y;
    });
  }
  return siralar;
}

export interface BulmaSonucu {
  isabetler: { satir: number; kolon: number }[];
  fazla: boolean;
}

// Plain text (case-insensitive contains) or a regular expression (case-insensitive; an invalid one finds
// nothing) over every shown cell, row by row; at most 5000 hits. `satir` indexes the shown rows, `kolon` the
// shown columns.
export function bul(
  aranan: string,
  regex: boolean,
  siralar: readonly number[],
  kolonlar: readonly string[],
  g: Pick<GorunumGirdisi, "satirlar" | "kolonlar" | "tipler" | "ayar">,
): BulmaSonucu {
  const bos = { isabetler: [], fazla: false };
  if (aranan === "") return bos;
  let esler: (m: string) => boolean;
  if (regex) {
    let d: RegExp;
    try {
      d = new RegExp(aranan, "iu");
    } catch {
      return bos;
    }
    esler = (m) => d.test(m);
  } else {
    const yer = yerel(g.ayar);
    const a = aranan.toLocaleLowerCase(yer);
    esler = (m) => m.toLocaleLowerCase(yer).includes(a);
  }
  const isabetler: BulmaSonucu["isabetler"] = [];
  for (let r = 0; r < siralar.length; r++) {
    const satir = g.satirlar[siralar[r]!]!;
    for (let c = 0; c < kolonlar.length; c++) {
      if (!esler(aramaMetni(satir, kolonlar[c]!, g))) continue;
      if (isabetler.length === BUL_SINIRI) return { isabetler, fazla: true };
      isabetler.push({ satir: r, kolon: c });
    }
  }
  return { isabetler, fazla: false };
}

// ---- copying ------------------------------------------------------------------------------------------------

export interface Dikdortgen {
  r1: number;
  r2: number;
  c1: number;
  c2: number;
}

export interface KopyaGirdisi {
  satirlar: readonly Satir[];
  siralar: readonly number[];
  kolonlar: readonly string[];
  tumKolonlar: readonly string[];
  tipler?: readonly string[] | undefined;
  ayar: BicimAyari;
}

// A cell as it is copied: its text, a binary value as its display text, null as empty.
export function kopyaDegeri(d: Hucre, tip: string | undefined, a: BicimAyari): string {
  if (d === null || d === undefined) return "";
  if (ikiliMi(d)) return gorunenDeger(d, tip, a);
  return String(d);
}

function satirDegerleri(k: KopyaGirdisi, r: number, c1: number, c2: number): string[] {
  const satir = k.satirlar[k.siralar[r]!]!;
  const out: string[] = [];
  for (let c = c1; c <= c2; c++) {
    const kol = k.kolonlar[c]!;
    out.push(kopyaDegeri(satir[kol], tipOf(k.tumKolonlar, k.tipler, kol), k.ayar));
  }
  return out;
}

export function secimTsv(k: KopyaGirdisi, d: Dikdortgen, basliklar = false): string {
  const satirlar: string[] = [];
  if (basliklar) satirlar.push(k.kolonlar.slice(d.c1, d.c2 + 1).join("\t"));
  for (let r = d.r1; r <= d.r2; r++) satirlar.push(satirDegerleri(k, r, d.c1, d.c2).join("\t"));
  return satirlar.join("\n");
}

export const satirTsv = (k: KopyaGirdisi, r: number): string => satirDegerleri(k, r, 0, k.kolonlar.length - 1).join("\t");

export function tumuTsv(k: KopyaGirdisi): string {
  return secimTsv(k, { r1: 0, r2: k.siralar.length - 1, c1: 0, c2: k.kolonlar.length - 1 }, true);
}

const uzunluk = (m: string) => [...m].length;

// A table padded to each column's widest value, two blanks between columns, dashes under the header, no
// trailing blanks.
export function tumuDuzMetin(k: KopyaGirdisi): string {
  const govde = k.siralar.map((_, r) => satirDegerleri(k, r, 0, k.kolonlar.length - 1).map((m) => m.replace(/\r?\n/g, " ")));
  const genislik = k.kolonlar.map((ad, c) => Math.max(uzunluk(ad), ...govde.map((s) => uzunluk(s[c]!))));
  const sat = (hucreler: string[]) => hucreler.map((m, c) => m + " ".repeat(genislik[c]! - uzunluk(m))).join("  ").trimEnd();
  return [sat([...k.kolonlar]), sat(genislik.map((g) => "-".repeat(g))), ...govde.map(sat)].join("\n");
}

// ---- the Σ line -----------------------------------------------------------------------------------------------

export interface Ozet {
  toplam: number;
  ortalama: number;
  adet: number;
}

const iki = (x: number) => Math.round(x * 100) / 100;

// Over a selection of at least two cells that holds numeric cells: sum, average (both to two decimals) and the
// count of numeric cells; else null.
export function secimOzeti(k: KopyaGirdisi, d: Dikdortgen): Ozet | null {
  if ((d.r2 - d.r1 + 1) * (d.c2 - d.c1 + 1) < 2) return null;
  let toplam = 0;
  let adet = 0;
  for (let r = d.r1; r <= d.r2; r++) {
    const satir = k.satirlar[k.siralar[r]!]!;
    for (let c = d.c1; c <= d.c2; c++) {
      const v = satir[k.kolonlar[c]!];
      if (!sayiMi(v)) continue;
      const n = Number(v);
      if (!Number.isFinite(n)) continue;
      toplam += n;
      adet++;
    }
  }
  return adet === 0 ? null : { toplam: iki(toplam), ortalama: iki(toplam / adet), adet };
}

// ---- column widths ----------------------------------------------------------------------------------------------

export const VARSAYILAN_GENISLIK = 160;
export const EN_DAR = 60;
export const EN_GENIS = 900;

export const genislikSinirla = (g: number): number => Math.min(EN_GENIS, Math.max(EN_DAR, Math.round(g)));

export function genislikleriOku(ham: string | null): Record<string, number> {
  try {
    const d: unknown = JSON.parse(ham ?? "{}");
    if (typeof d !== "object" || d === null || Array.isArray(d)) return {};
    const out: Record<string, number> = {};
    for (const [k, v] of Object.entries(d)) if (typeof v === "number" && Number.isFinite(v)) out[k] = genislikSinirla(v);
    return out;
  } catch {
    return {};
  }
}

// The left edge of each column from the first column's, and after them the right edge of the last.
export function kolonKenarlari(genislikler: readonly number[], bas: number): number[] {
  const l = [bas];
  for (const x of genislikler) l.push(l[l.length - 1]! + x);
  return l;
}

// The columns [a, b) near a view `genislik` wide scrolled to block `yatay` of `blok` pixels: one block more on the
// left, two on the right. A view that reports no width (not laid out) gets every column.
export function kolonAraligi(solKenar: readonly number[], genislik: number, yatay: number, blok: number): [number, number] {
  const n = solKenar.length - 1;
  if (genislik <= 0) return [0, n];
  const sol = (yatay - 1) * blok;
  const sag = (yatay + 2) * blok + genislik;
  let a = 0;
  while (a < n && solKenar[a + 1]! <= sol) a++;
  let b = a;
  while (b < n && solKenar[b]! < sag) b++;
  return [a, b];
}

export interface Kaydirma {
  ust: number;
  sol: number;
}

// The scroll offsets that bring the cell at shown row `r`, column `c` into a view of the given size below its
// header, the least way; frozen columns cover the left of the view and are always in it.
export function hucreyeKaydir(
  k: Kaydirma & { yukseklik: number; genislik: number },
  r: number,
  c: number,
  y: { satir: number; baslik: number; donuk: number; solKenar: readonly number[] },
): Kaydirma {
  let { ust, sol } = k;
  const t = r * y.satir;
  const alan = k.yukseklik - y.baslik;
  if (t < ust) ust = t;
  else if (t + y.satir > ust + alan) ust = t + y.satir - alan;
  if (c >= y.donuk) {
    const donukGen = y.solKenar[y.donuk]!;
    if (y.solKenar[c]! < sol + donukGen) sol = y.solKenar[c]! - donukGen;
    else if (y.solKenar[c + 1]! > sol + k.genislik) sol = y.solKenar[c + 1]! - k.genislik;
  }
  return { ust, sol };
}
