// Cutting a worksheet's text into statements. The text is re-split on every keystroke, so a parse is cached and
// an edit re-parses only from the last clean restart point before the edited line until the statement
// boundaries of the old parse line up again.

import { BOSLUK, qKapanis } from "./karakter";
import { komutAdi } from "./komutlar";

// `komut`: on a command line of the shell, its full command word ("SET", "REMARK", "@"); never sent as it is.
export interface Ifade {
  sql: string;
  bas: number;
  son: number;
  komut?: string;
}

// `noktalar`: positions where the scan can resume with a clean state, ascending; `boy[i]`: how many statements
// lie before `noktalar[i]`.
export interface Ayrisim {
  metin: string;
  liste: Ifade[];
  noktalar: number[];
  boy: number[];
}

const BLOK = 4096;
const ONBELLEK_BOYU = 4;

const bosluk = (c: string | undefined): boolean => c !== undefined && BOSLUK.test(c);

// Inside a statement only these characters can change the scan's state.
const ONEMLI = /[-/qQ'";]/g;

// PL/SQL whose inner semicolons belong to it: it ends only at a "/" line or at the end of the text. A label may
// stand before a block; it never spans a line or a terminator, so the test never reads past the statement.
const BLOK_BASI =
  /^(?:(?:<<[^<>;/\r\n]*>>\s*)?(?:declare|begin)|create\s+(?:or\s+replace\s+)?(?:(?:editionable|noneditionable)\s+)?(?:package|procedure|function|trigger|type))/i;

// The end of the q'…' literal whose "q" stands at i.
function qSonu(s: string, i: number): number {
  const ac = i + 2;
  if (ac >= s.length) return s.length;
  const k = s.indexOf(qKapanis(s[ac]!) + "'", ac + 1);
  return k < 0 ? s.length : k + 2;
}

// The end of the quoted run that opens at i ("'" with doubled quotes inside, or '"').
function tirnakSonu(s: string, i: number): number {
  const t = s[i]!;
  let j = i + 1;
  for (;;) {
    const k = s.indexOf(t, j);
    if (k < 0) return s.length;
    if (t === "'" && s[k + 1] === "'") {
      j = k + 2;
      continue;
    }
    return k + 1;
  }
}

function satirBasi(s: string, i: number): number {
  return s.lastIndexOf("\n", i - 1) + 1;
}

function satirSonu(s: string, i: number): number {
  const k = s.indexOf("\n", i);
  return k < 0 ? s.length : k;
}

function bosMu(s: string, bas: number, son: number): boolean {
  for (let k = bas; k < son; k++) if (!bosluk(s[k])) return false;
  return true;
}

// A "/" alone on its line runs what is open.
function calistirmaSatiri(s: string, i: number): boolean {
  return bosMu(s, satirBasi(s, i), i) && bosMu(s, i + 1, satirSonu(s, i + 1));
}

// The line after a DOCUMENT line that holds only "#", or the end of the text: the shell reads everything up to it
// as prose, so a quote or ";" in it is text.
function belgeSonu(s: string, i: number): number {
  let son = satirSonu(s, i);
  while (son < s.length) {
    son = satirSonu(s, son + 1);
    if (s.slice(satirBasi(s, son), son).trim() === "#") return son;
  }
  return son;
}

// The end of a command line that starts at i with the command `ad`: [end of its text, where the scan resumes].
// PROMPT, REMARK, HOST and @ take their whole line (a ";" or a quote in it is text); DOCUMENT runs to its "#"
// line. Any other command goes on over lines that end in "-"; EXECUTE then ends there, the others at their first
// ";" outside quotes (the next statement starts after it).
function komutSonu(s: string, i: number, ad: string): [number, number] {
  if (ad === "DOCUMENT") {
    const b = belgeSonu(s, i);
    return [b, b];
  }
  let son = satirSonu(s, i);
  if (ad === "PROMPT" || ad === "REMARK" || ad === "HOST" || ad === "@" || ad === "@@") return [son, son];
  while (son < s.length && /-\s*$/.test(s.slice(satirBasi(s, son), son))) son = satirSonu(s, son + 1);
  if (ad === "EXECUTE") return [son, son];
  for (let k = i; k < son; k++) {
    if (s[k] === "'" || s[k] === '"') k = Math.min(tirnakSonu(s, k), son) - 1;
    else if (s[k] === ";") return [k, k + 1];
  }
  return [son, son];
}

// Scans from `bas` (a clean state) to the end, appending to `a`. After each new restart point r, `dur(r)` may
// end the scan; the answer says whether it did.
function tara(a: Ayrisim, bas: number, dur?: (r: number) => boolean): boolean {
  const s = a.metin;
  const n = s.length;
  let e = bas;
  let o = -1;
  let blok = false;
  const kapat = (son: number, komut?: string): void => {
    const ham = s.slice(o, son);
    const sql = ham.trim();
    if (sql) {
      const onBosluk = ham.length - ham.trimStart().length;
      a.liste.push(komut ? { sql, bas: o + onBosluk, son, komut } : { sql, bas: o + onBosluk, son });
    }
    o = -1;
    blok = false;
  };
  const nokta = (r: number): boolean => {
    a.noktalar.push(r);
    a.boy.push(a.liste.length);
    return dur !== undefined && dur(r);
  };

  while (e < n) {
    if (o >= 0) {
      ONEMLI.lastIndex = e;
      const m = ONEMLI.exec(s);
      if (!m) break;
      e = m.index;
    }
    const c = s[e]!;
    const d = s[e + 1];
    if (c === "-" && d === "-") {
      e = satirSonu(s, e);
      continue;
    }
    if (c === "/" && d === "*") {
      const k = s.indexOf("*/", e + 2);
      e = k < 0 ? n : k + 2;
      continue;
    }
    if ((c === "q" || c === "Q") && d === "'") {
      if (o < 0) o = e;
      e = qSonu(s, e);
      continue;
    }
    if (c === "'" || c === '"') {
      if (o < 0) o = e;
      e = tirnakSonu(s, e);
      continue;
    }
    if (c === "/" && calistirmaSatiri(s, e)) {
      if (o >= 0) kapat(e);
      e++;
      if (nokta(e)) return true;
      continue;
    }
    if (c === ";" && !blok) {
      if (o >= 0) kapat(e);
      e++;
      if (nokta(e)) return true;
      continue;
    }
    if (o >= 0) {
      e++;
      continue;
    }
    if (bosluk(c)) {
      e++;
      continue;
    }
    // A command line of the shell, looked for only where a statement would start.
    const komut = bosMu(s, satirBasi(s, e), e) ? komutAdi(s.slice(e, satirSonu(s, e))) : null;
    if (komut) {
      const [son, devam] = komutSonu(s, e, komut);
      o = e;
      kapat(son, komut);
      e = devam;
      if (nokta(e)) return true;
      continue;
    }
    o = e;
    blok = BLOK_BASI.test(s.slice(e, e + 80));
    e++;
  }
  if (o >= 0) kapat(n);
  return false;
}

export function tamAyristir(metin: string): Ayrisim {
  const a: Ayrisim = { metin, liste: [], noktalar: [], boy: [] };
  tara(a, 0);
  return a;
}

// Common prefix of a and b, compared block by block and then character by character.
function ortakOnek(a: string, b: string): number {
  const sinir = Math.min(a.length, b.length);
  let p = 0;
  while (p + BLOK <= sinir && a.slice(p, p + BLOK) === b.slice(p, p + BLOK)) p += BLOK;
  while (p < sinir && a.charCodeAt(p) === b.charCodeAt(p)) p++;
  return p;
}

// Common suffix, at most `sinir` long.
function ortakSonek(a: string, b: string, sinir: number): number {
  const na = a.length;
  const nb = b.length;
  let q = 0;
  while (q + BLOK <= sinir && a.slice(na - q - BLOK, na - q) === b.slice(nb - q - BLOK, nb - q)) q += BLOK;
  while (q < sinir && a.charCodeAt(na - q - 1) === b.charCodeAt(nb - q - 1)) q++;
  return q;
}

// The last index i with dizi[i] <= x, or -1.
function sonKucukEsit(dizi: number[], x: number): number {
  let alt = 0;
  let ust = dizi.length;
  while (alt < ust) {
    const orta = (alt + ust) >>> 1;
    if (dizi[orta]! <= x) alt = orta + 1;
    else ust = orta;
  }
  return alt - 1;
}

// Re-parses `metin` from the old parse: p and q are the common prefix and suffix of the two texts.
export function artimliAyristir(eski: Ayrisim, metin: string, p: number, q: number): Ayrisim {
  const delta = metin.length - eski.metin.length;
  const c = metin.length - q;
  const j = sonKucukEsit(eski.noktalar, satirBasi(metin, p));
  const a: Ayrisim =
    j < 0
      ? { metin, liste: [], noktalar: [], boy: [] }
      : {
          metin,
          liste: eski.liste.slice(0, eski.boy[j]),
          noktalar: eski.noktalar.slice(0, j + 1),
          boy: eski.boy.slice(0, j + 1),
        };
  const bas = j < 0 ? 0 : eski.noktalar[j]!;
  tara(a, bas, (r) => {
    if (r < c || metin.lastIndexOf("\n", r - 1) < c) return false;
    const k = sonKucukEsit(eski.noktalar, r - delta);
    if (k < 0 || eski.noktalar[k] !== r - delta) return false;
    const fark = a.liste.length - eski.boy[k]!;
    for (let i = eski.boy[k]!; i < eski.liste.length; i++) {
      const f = eski.liste[i]!;
      a.liste.push({ ...f, bas: f.bas + delta, son: f.son + delta });
    }
    for (let i = k + 1; i < eski.noktalar.length; i++) {
      a.noktalar.push(eski.noktalar[i]! + delta);
      a.boy.push(eski.boy[i]! + fark);
    }
    return true;
  });
  return a;
}

const onbellek: Ayrisim[] = [];

// The parse of `metin`, from the cache, re-parsed from a cached neighbour, or from the start.
export function ayrisim(metin: string): Ayrisim {
  const varolan = onbellek.findIndex((a) => a.metin === metin);
  if (varolan >= 0) {
    const a = onbellek[varolan]!;
    onbellek.splice(varolan, 1);
    onbellek.unshift(a);
    return a;
  }
  let enIyi: Ayrisim | undefined;
  let enP = 0;
  let enQ = 0;
  for (const a of onbellek) {
    const p = ortakOnek(a.metin, metin);
    const q = ortakSonek(a.metin, metin, Math.min(a.metin.length, metin.length) - p);
    if (!enIyi || p + q > enP + enQ) {
      enIyi = a;
      enP = p;
      enQ = q;
    }
    if (metin.length - (enP + enQ) < BLOK) break;
  }
  const yeni =
    enIyi && (enP + enQ) * 2 >= metin.length ? artimliAyristir(enIyi, metin, enP, enQ) : tamAyristir(metin);
  onbellek.unshift(yeni);
  if (onbellek.length > ONBELLEK_BOYU) onbellek.length = ONBELLEK_BOYU;
  return yeni;
}

export function ifadelereBol(metin: string): Ifade[] {
  return ayrisim(metin).liste.map((f) => ({ ...f }));
}

// The statement under the cursor: the one that holds it, else the last one before it, else the first.
export function imlectekiIfade(metin: string, imlec: number): Ifade | null {
  const liste = ayrisim(metin).liste;
  if (liste.length === 0) return null;
  let alt = 0;
  let ust = liste.length;
  while (alt < ust) {
    const orta = (alt + ust) >>> 1;
    if (liste[orta]!.son < imlec) alt = orta + 1;
    else ust = orta;
  }
  const f = liste[alt];
  if (f && f.bas <= imlec) return { ...f };
  return { ...liste[Math.max(alt - 1, 0)]! };
}

// For tests: the cache starts empty.
export function onbellegiBosalt(): void {
  onbellek.length = 0;
}
