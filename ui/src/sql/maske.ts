// Passwords in a statement shown to the user or kept by the front end: the words of IDENTIFIED BY and of a
// connect line stay, the secret becomes '***' (connect lines, headers, tokens, pasted key=value lines, private
// keys: ***), inside the literals of dynamic SQL too. The
// statement is otherwise left as written. The query history of the core masks the same way; both are held to
// tests/veri/sifre_maskesi_durumlari.json.

import { BOSLUK, SOZCUK_HARFI, qKapanis } from "./karakter";

const YILDIZ = "'***'";

function harfMi(s: string, i: number): boolean {
  const c = s.codePointAt(i);
  return c !== undefined && SOZCUK_HARFI.test(String.fromCodePoint(c));
}

function oncekiHarfMi(s: string, i: number): boolean {
  if (i === 0) return false;
  const dusuk = s.charCodeAt(i - 1);
  const bas = dusuk >= 0xdc00 && dusuk <= 0xdfff && i >= 2 ? i - 2 : i - 1;
  return harfMi(s, bas);
}

// `sozcuk` (lower-case ASCII) at i in any case, with no word character after it.
function sozcukBurada(s: string, i: number, sozcuk: string): boolean {
  return s.slice(i, i + sozcuk.length).toLowerCase() === sozcuk && !harfMi(s, i + sozcuk.length);
}

// White space and comments: what may stand between the words of a clause.
function araGec(s: string, i: number): number {
  while (i < s.length) {
    if (s.startsWith("--", i)) {
      const k = s.indexOf("\n", i);
      i = k < 0 ? s.length : k;
    } else if (s.startsWith("/*", i)) {
      const k = s.indexOf("*/", i + 2);
      i = k < 0 ? s.length : k + 2;
    } else if (BOSLUK.test(s[i]!)) {
      i++;
    } else {
      break;
    }
  }
  return i;
}

interface Aralik {
  bas: number;
  son: number;
  kapali: boolean; // false: a quote that never closes, the value runs to the end
}

// The password that starts at i (bas === son: there is none). Quoted, with doubled quotes inside; else up to white
// space, ";", ",", ")" or a comment.
function sifre(s: string, i: number): Aralik {
  const c = s[i];
  if (c === '"' || c === "'") {
    for (let j = i + 1; j < s.length; j++) {
      if (s[j] !== c) continue;
      if (s[j + 1] === c) {
        j++;
        continue;
      }
      return { bas: i, son: j + 1, kapali: true };
    }
    return { bas: i, son: s.length, kapali: false };
  }
  let j = i;
  while (j < s.length && !";,)".includes(s[j]!) && !BOSLUK.test(s[j]!) && !s.startsWith("--", j) && !s.startsWith("/*", j))
    j++;
  return { bas: i, son: j, kapali: true };
}

// The passwords of every IDENTIFIED BY [VALUES] clause, and the old one after REPLACE, in text order.
function identifiedBy(s: string): Aralik[] {
  // ASCII lower-casing keeps positions.
  const ara = s.replace(/[A-Z]/g, (c) => c.toLowerCase());
  const r: Aralik[] = [];
  let i = 0;
  for (;;) {
    const p = ara.indexOf("identified", i);
    if (p < 0) return r;
    i = p + 1;
    const kelimeSonu = p + "identified".length;
    if (oncekiHarfMi(s, p) || harfMi(s, kelimeSonu)) continue;
    const by = araGec(s, kelimeSonu);
    if (by === kelimeSonu || !sozcukBurada(s, by, "by")) continue;
    let j = araGec(s, by + 2);
    if (sozcukBurada(s, j, "values")) {
      const k = araGec(s, j + 6);
      if (k > j + 6 && sifre(s, k).son > k) j = k;
    }
    const a = sifre(s, j);
    if (a.son === a.bas) {
      i = Math.max(i, j); // nothing to hide ("identified by;"): go on from that character
      continue;
    }
    r.push(a);
    i = a.son;
    const rp = araGec(s, i);
    if (rp > i && sozcukBurada(s, rp, "replace")) {
      const k = araGec(s, rp + 7);
      const eski = sifre(s, k);
      if (k > rp + 7 && eski.son > k) {
        r.push(eski);
        i = eski.son;
      }
    }
    // A quote that pairs with the one of a later clause would hide that clause inside this value: quoted values
    // are searched too, and the overlapping ranges merge when applied.
    if (s[a.bas] === '"' || s[a.bas] === "'") i = Math.min(i, a.bas + 1);
  }
}

// The password of user/password@target, quoted or not, up to the last "@" (a password may hold one, a target does
// not); user/password after a login word when no target follows.
const HEDEFLI = /((?<![\p{L}\p{N}_$#])(?:"[^"\s/@]+"|[A-Za-z0-9_$#]+))\/(?:"[^"\n]*"|[^\s/@"'][^\s"']*)@/gu;
const GIRIS =
  /((?<![\p{L}\p{N}_$#])(?:conn(?:ect)?|userid|logon|login|sqlplus)\s*[=\s]\s*(?:"[^"\s/@]+"|[A-Za-z][A-Za-z0-9_$#]*)\/)(?!\*\*\*)(?:"[^"\n]*(?:"(?!@)|(?=\n|$))|[^\s/@"']+(?![^\s/@"']|@))/giu;

// A secret's name: a key that ends in one of the words, hyphens allowed inside (header names, options).
const AD = String.raw`[\p{L}\p{N}_$#-]*?(?:sifre|şifre|password|passwd|passphrase|parola|pwd|pass|secret|token|jetonu?|api[_-]?key|auth|magaza)(?:_?tekrar)?`;
const SEMA = "(?:bearer|basic|digest|negotiate|token)";
// An Authorization header's credential, whatever its scheme; a Bearer token; access tokens by their published
// prefixes; JSON members named like a secret; a secret's name that starts a line or follows ";", "&" or "?" with
// "=" or ":" and a bare value (text pasted from a connection string, a header or an option list).
const YETKI = new RegExp(
  String.raw`((?<![\p{L}\p{N}_$#-])(?:proxy-)?authorization["']?\s*[:=]\s*["']?(?:${SEMA}\s+|(?!${SEMA}\s)))(?!\*\*\*)[^\s"',;&]+`,
  "giu",
);
const BEARER = /\b(bearer)(\s+)(?!\*\*\*)[A-Za-z0-9._~+/=-]{8,}/giu;
const JETON_ONEKI = /\b(glpat-|gh[pous]_|github_pat_|xox[abprs]-|sk-|AKIA)[A-Za-z0-9_-]{8,}/gu;
const JSON_UYESI = new RegExp(String.raw`("${AD}"\s*:\s*)"(?:[^"\\]|\\[\s\S]?)*"?`, "giu");
const SATIR_ANAHTARI = new RegExp(
  String.raw`((?:^|[;&?])[ \t]*(?<![\p{L}\p{N}_$#-])${AD}(?![\p{L}\p{N}_$#])[ \t]*(?:=|:(?!=))[ \t]*)(?!\*\*\*)(?:"[^"\n]*"?|[^\s;,&'"]+)`,
  "gimu",
);
// A PEM private key's body, before anything else: in a statement its dashes would read as a comment.
const OZEL_ANAHTAR =
  /(-----BEGIN ([A-Z0-9 ]*)PRIVATE KEY(?: BLOCK)?-----)(?!\*\*\*)(?:[\s\S]*?(-----END \2PRIVATE KEY(?: BLOCK)?-----)|[A-Za-z0-9+/=\s:,.-]*)/g;

const KURALLAR: readonly (readonly [RegExp, (e: RegExpMatchArray) => string])[] = [
  [YETKI, (e) => `${e[1]}***`],
  [BEARER, (e) => `${e[1]}${e[2]}***`],
  [JETON_ONEKI, (e) => `${e[1]}***`],
  [JSON_UYESI, (e) => `${e[1]}"***"`],
  [SATIR_ANAHTARI, (e) => `${e[1]}***`],
  [HEDEFLI, (e) => `${e[1]}/***@`],
  [GIRIS, (e) => `${e[1]}***`],
];

interface Duzeltme {
  bas: number;
  son: number;
  yerine: string;
}

// The edits applied to s; one that overlaps an earlier one widens it, so nothing of either is left.
function uygula(s: string, d: Duzeltme[]): string {
  d.sort((a, b) => a.bas - b.bas);
  let r = "";
  let konum = 0;
  for (let k = 0; k < d.length; ) {
    const cari = { ...d[k++]! };
    while (k < d.length && d[k]!.bas < cari.son) cari.son = Math.max(cari.son, d[k++]!.son);
    r += s.slice(konum, cari.bas) + cari.yerine;
    konum = cari.son;
  }
  return r + s.slice(konum);
}

type Tur = "yorum" | "dizgi" | "ad";
// A comment, a string literal or a double-quoted name: [bas, son) in the text, [icBas, icSon) what it holds.
interface Parca {
  tur: Tur;
  bas: number;
  son: number;
  icBas: number;
  icSon: number;
  kapali: boolean;
  q: boolean; // q-quoted: what it holds is taken as written, with no doubled quotes
  kapanis: string;
}

const ASCII_SOZCUK = /[A-Za-z0-9_$#\u0080-\uffff]/;

function parcala(s: string): Parca[] {
  const p: Parca[] = [];
  const n = s.length;
  let i = 0;
  while (i < n) {
    const c = s[i]!;
    const sozcukBasi = i === 0 || !ASCII_SOZCUK.test(s[i - 1]!);
    const q = sozcukBasi ? /^[nN]?[qQ]'[!-~]/.exec(s.slice(i, i + 4)) : null;
    if (s.startsWith("--", i)) {
      const k = s.indexOf("\n", i);
      const j = k < 0 ? n : k;
      p.push({ tur: "yorum", bas: i, son: j, icBas: i + 2, icSon: j, kapali: true, q: false, kapanis: "\n" });
      i = j;
    } else if (s.startsWith("/*", i)) {
      const k = s.indexOf("*/", i + 2);
      p.push({ tur: "yorum", bas: i, son: k < 0 ? n : k + 2, icBas: i + 2, icSon: k < 0 ? n : k, kapali: k >= 0, q: false, kapanis: "*/" });
      i = k < 0 ? n : k + 2;
    } else if (q) {
      const t = i + q[0].length - 1; // the delimiter
      const kapanis = qKapanis(s[t]!) + "'";
      const k = s.indexOf(kapanis, t + 1);
      p.push({ tur: "dizgi", bas: i, son: k < 0 ? n : k + 2, icBas: t + 1, icSon: k < 0 ? n : k, kapali: k >= 0, q: true, kapanis });
      i = k < 0 ? n : k + 2;
    } else if (c === "'" || (sozcukBasi && (c === "n" || c === "N") && s[i + 1] === "'")) {
      const t = c === "'" ? i : i + 1;
      let j = t + 1;
      let kapali = false;
      while (j < n) {
        if (s[j] !== "'") j++;
        else if (s[j + 1] === "'") j += 2;
        else {
          kapali = true;
          break;
        }
      }
      p.push({ tur: "dizgi", bas: i, son: kapali ? j + 1 : n, icBas: t + 1, icSon: kapali ? j : n, kapali, q: false, kapanis: "'" });
      i = kapali ? j + 1 : n;
    } else if (c === '"') {
      // A quote that never closes is a stray one, not a name hiding the rest of the text.
      const k = s.indexOf('"', i + 1);
      if (k < 0) {
        i++;
        continue;
      }
      p.push({ tur: "ad", bas: i, son: k + 1, icBas: i + 1, icSon: k, kapali: true, q: false, kapanis: '"' });
      i = k + 1;
    } else {
      i++;
    }
  }
  return p;
}

// The text's shape, unit for unit: comments become blanks (line feeds stay), what literals and quoted names hold
// becomes "x", their quotes stay. Clauses are found in it; what they hide is cut from the text.
function iskelet(s: string, parcalar: Parca[]): string {
  const k = s.split("");
  for (const p of parcalar) {
    if (p.tur === "yorum") {
      for (let i = p.bas; i < p.son; i++) if (k[i] !== "\n") k[i] = " ";
      continue;
    }
    const tirnak = p.tur === "ad" ? '"' : "'";
    for (let i = p.bas; i < p.son; i++) k[i] = "x";
    k[p.bas] = tirnak;
    if (p.kapali && p.son - p.bas > 1) k[p.son - 1] = tirnak;
  }
  return k.join("");
}

const DERINLIK_SINIRI = 16;

// One level of a statement: the statement itself (ic false) or what one of its literals or comments holds (ic
// true). A value that runs out at the end of an inner text goes on outside it ("… IDENTIFIED BY ' || l_pw"): the
// secret is not there, and that text stays.
function duzey(s: string, ic: boolean, derinlik: number): string {
  const parcalar = parcala(s);
  const k = iskelet(s, parcalar);
  const duz: Duzeltme[] = [];
  // Inside a literal, a quote opened at its very end with nothing after it leaves the password to the code that
  // follows; a quote that holds something hides that.
  for (const a of identifiedBy(k))
    if (a.kapali || !ic || a.son - a.bas > 1) duz.push({ bas: a.bas, son: a.son, yerine: YILDIZ });
  // A stray quote earlier in the text pairs with a later one, and the clause falls inside the "name" between them
  // (`ALTER USER hr" IDENTIFIED BY pw PROFILE "P"`): names are searched too, a value kept inside its name.
  for (const p of parcalar) {
    if (p.tur !== "ad") continue;
    const adIci = s.slice(p.icBas, p.icSon);
    for (const a of identifiedBy(adIci)) if (a.kapali) duz.push({ bas: p.icBas + a.bas, son: p.icBas + a.son, yerine: YILDIZ });
    // A clause at the very end of the "name" has its password right after it, opened by the name's closing quote.
    for (const a of identifiedBy(adIci + "x")) {
      if (a.bas !== adIci.length) continue;
      const dis = sifre(s, p.icSon);
      if (dis.son > dis.bas + 1) duz.push({ bas: p.icSon, son: dis.son, yerine: YILDIZ });
    }
  }

  // "--" or "/*" inside the secret ("scott/ab--cd@db") is part of it, not a comment around the match.
  const dizgiyeDeger = (bas: number, son: number) =>
    parcalar.some((p) => p.tur !== "ad" && !(p.tur === "yorum" && p.bas > bas) && p.bas < son && bas < p.son);
  for (const [desen, yerine] of KURALLAR) {
    for (const e of s.matchAll(desen)) {
      const son = e.index + e[0].length;
      if (!dizgiyeDeger(e.index, son)) duz.push({ bas: e.index, son, yerine: yerine(e) });
    }
  }

  if (derinlik < DERINLIK_SINIRI) {
    for (const p of parcalar) {
      if (p.tur === "ad") continue;
      const icerik = s.slice(p.icBas, p.icSon);
      const duzDizgi = p.tur === "dizgi" && !p.q;
      const cozulmus = duzDizgi ? icerik.replaceAll("''", "'") : icerik;
      const yeni = duzey(cozulmus, true, derinlik + 1);
      if (yeni === cozulmus) continue;
      const yazilan = duzDizgi ? yeni.replaceAll("'", "''") : yeni;
      // A mask that would end the literal or comment early hides the whole of it instead.
      if (!duzDizgi && yazilan.includes(p.kapanis))
        duz.push({ bas: p.bas, son: p.son, yerine: p.tur === "dizgi" ? YILDIZ : "/* *** */" });
      else duz.push({ bas: p.icBas, son: p.icSon, yerine: yazilan });
    }
  }
  return uygula(s, duz);
}

export function sifreyiMaskele(metin: string): string {
  const s = metin.includes("PRIVATE KEY") ? metin.replace(OZEL_ANAHTAR, "$1***$3") : metin;
  return duzey(s, false, 0);
}
