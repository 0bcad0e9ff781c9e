// The tuning action's rules, without a DOM: which statements the advisor takes, the statement as sent, the cards of
// a run result and their summaries, the duration text, and where the automatic action puts the cursor.

export interface Oneri {
  baslik: string;
  mesaj: string;
  kazanc: number | null;
  ifadeler: string[];
}

export interface TuningSonucu {
  rapor: string;
  bulgular: Record<string, unknown>[] | null;
  eylemler: Record<string, unknown>[] | null;
  oneriler: Oneri[];
  korunanGorev: string | null;
  sureMs: number;
}

export interface TuningYetenek {
  paket: boolean;
  advisorYetkisi: boolean;
  tuningPack: boolean;
  eksikler: string[];
}

// A query: the trimmed text begins with the word SELECT or WITH, in any letter case.
export const sorguMu = (metin: string): boolean => /^(select|with)\b/i.test(metin.trim());

// The statement as the advisor gets it: trimmed, one trailing ";" dropped with the white space after it.
export function tuningIfadesi(metin: string): string {
  return metin.trim().replace(/;\s*$/, "");
}

const TURLER: readonly [string, string][] = [
  ["STATISTICS", "tuning.tur-istatistik"],
  ["INDEX", "tuning.tur-indeks"],
  ["SQL PROFILE", "tuning.tur-profil"],
  ["RESTRUCTURE", "tuning.tur-yeniden-yaz"],
  ["ALTERNATIVE", "tuning.tur-alternatif"],
  ["ERROR", "tuning.tur-hata"],
];

// The summary key of a card's title: parenthesised remarks and the word "finding" left out.
export function baslikTuru(baslik: string): string | null {
  const a = baslik.indexOf("(");
  const b = baslik.lastIndexOf(")");
  const disi = a >= 0 && b > a ? baslik.slice(0, a) + baslik.slice(b + 1) : baslik;
  const t = disi.replace(/\bfinding\b/i, "").trim().toUpperCase();
  return TURLER.find(([bas]) => t.startsWith(bas))?.[1] ?? null;
}

export interface Kart {
  baslik: string;
  mesaj: string;
  kazanc: number | null;
  ifadeler: string[];
}

// One card per recommendation; without any, one per finding row; none when both are empty or missing.
export function kartlar(s: TuningSonucu): Kart[] {
  if (s.oneriler.length > 0) return s.oneriler;
  const metin = (v: unknown) => (typeof v === "string" ? v : v === null || v === undefined ? "" : String(v));
  return (s.bulgular ?? []).map((b) => ({ baslik: metin(b.TIP), mesaj: metin(b.MESAJ), kazanc: null, ifadeler: [] }));
}

// Below a second in milliseconds, below a minute in seconds with two decimals, else minutes and seconds.
export function sureYazisi(ms: number): string {
  if (ms < 1000) return `${Math.round(ms)} ms`;
  if (ms < 60000) return `${(ms / 1000).toFixed(2)} s`;
  const dk = Math.floor(ms / 60000);
  return `${dk}:${((ms - dk * 60000) / 1000).toFixed(1).padStart(4, "0")}`;
}

// The offset right after the comment lines at the very top of the text ("--" lines, blanks before them allowed).
export function yorumSonrasi(metin: string): number {
  let i = 0;
  while (i < metin.length) {
    const son = metin.indexOf("\n", i);
    const satir = son < 0 ? metin.slice(i) : metin.slice(i, son);
    if (!/^\s*--/.test(satir)) break;
    if (son < 0) return metin.length;
    i = son + 1;
  }
  return i;
}
