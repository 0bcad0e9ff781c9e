// Small pure pieces of a worksheet run: result tab labels, error tails and positions, call-stack frames, the
// transaction rule of a statement and the head of a simple query's table.
export const AYIRICI = "\u001f";

export interface HataKuyrugu {
  mesaj: string;
  kuyruk: string | null;
}

// An error text split at its first U+001F into what is shown and the tail for code.
export function hataBol(e: string): HataKuyrugu {
  const i = e.indexOf(AYIRICI);
  return i < 0 ? { mesaj: e, kuyruk: null } : { mesaj: e.slice(0, i), kuyruk: e.slice(i + 1) };
}

const bosluk = (m: string) => m.replace(/\s+/g, " ").trim();

export function sonucEtiketi(sql: string, n: number, cok: boolean): string {
  const b = bosluk(sql);
  const bas = b.length > 34 ? b.slice(0, 34) + "…" : b;
  return cok ? `${n} · ${bas}` : bas;
}

export function sonAd(sql: string): string {
  const b = bosluk(sql);
  return b.length > 80 ? b.slice(0, 80) + "…" : b;
}

export interface Konum {
  satir: number;
  kolon: number;
}

// Line and column (from 1) of an offset into a text.
export function konumu(metin: string, ofset: number): Konum {
  const o = Math.max(0, Math.min(ofset, metin.length));
  let satir = 1;
  let bas = 0;
  for (let i = metin.indexOf("\n"); i >= 0 && i < o; i = metin.indexOf("\n", i + 1)) {
    satir++;
    bas = i + 1;
  }
  return { satir, kolon: o - bas + 1 };
}

export interface Cerceve {
  owner: string;
  ad: string;
  satir: number;
}

const CERCEVE = /ORA-06512:\s*at\s+"([\p{L}\p{N}_#$]+)\.([\p{L}\p{N}_#$]+)",\s*line\s+(\d+)/giu;

// The PL/SQL call stack named in an error text, in order.
export function cagriCerceveleri(metin: string): Cerceve[] {
  return [...metin.matchAll(CERCEVE)].map((m) => ({ owner: m[1]!, ad: m[2]!, satir: Number(m[3]) }));
}

// Comments and the contents of literals blanked, so keywords are only found in the statement itself.
function yorumsuz(sql: string): string {
  return sql
    .replace(/\/\*[\s\S]*?(\*\/|$)/g, " ")
    .replace(/--[^\n]*/g, " ")
    .replace(/'(?:[^']|'')*'?/g, "''");
}

// The statement rule of the open-transaction flag: anything but a query may leave a transaction; a query that
// locks rows (FOR UPDATE) does too.
export function islemAcabilir(sql: string): boolean {
  const m = yorumsuz(sql).trim();
  if (!/^(select|with)\b/i.test(m.replace(/^\(+\s*/, ""))) return true;
  return /\bfor\s+update\b/i.test(m);
}

const DML = /^(insert|update|delete|merge)\b/i;
export const dmlMi = (sql: string): boolean => DML.test(yorumsuz(sql).trim());

const AD = String.raw`(?:"[^"]+"|[\p{L}_][\p{L}\p{N}_$#]*)`;
const BASIT_FROM = new RegExp(String.raw`\bfrom\s+(${AD}(?:\s*\.\s*${AD})?)(?:\s+(?:as\s+)?${AD})?`, "giu");

// The table of a simple query — a SELECT (not a WITH) with one FROM naming one table, no JOIN after it and no
// sub-select before it — for the insert table and export name of its result; else null.
export function basitSorguTablosu(sql: string): string | null {
  const m = yorumsuz(sql).trim();
  if (!/^select\b/i.test(m)) return null;
  const froms = [...m.matchAll(/\bfrom\b/giu)];
  if (froms.length !== 1) return null;
  const once = m.slice(0, froms[0]!.index);
  if (/\(\s*select\b/i.test(once) || /\bselect\b/i.test(once.slice(6))) return null;
  const sonra = m.slice(froms[0]!.index);
  if (/\bjoin\b/i.test(sonra)) return null;
  BASIT_FROM.lastIndex = 0;
  const f = BASIT_FROM.exec(sonra);
  if (!f) return null;
  const geri = sonra.slice(f[0].length).trimStart();
  if (geri.startsWith(",") || geri.startsWith("(")) return null;
  return f[1]!.replace(/\s+/g, "");
}
