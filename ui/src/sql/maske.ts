// Passwords in a statement shown to the user or kept by the front end: the words of IDENTIFIED BY and of a
// connect line stay, the secret becomes '***' (connect lines: ***). The query history of the core masks the
// same way; both are held to tests/veri/sifre_maskesi_durumlari.json.

import { BOSLUK, SOZCUK_HARFI } from "./karakter";

const YILDIZ = "'***'";

function boslukGec(s: string, i: number): number {
  while (i < s.length && BOSLUK.test(s[i]!)) i++;
  return i;
}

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

// The end of the password that starts at i (i itself when there is none).
function sifreSonu(s: string, i: number): number {
  if (i >= s.length) return i;
  const c = s[i]!;
  if (c === '"' || c === "'") {
    for (let j = i + 1; j < s.length; j++) {
      if (s[j] !== c) continue;
      if (s[j + 1] === c) {
        j++; // a doubled quote belongs to the password
        continue;
      }
      return j + 1;
    }
    return s.length;
  }
  let j = i;
  while (j < s.length && !";,)".includes(s[j]!) && !BOSLUK.test(s[j]!)) j++;
  return j;
}

// "identified", white space, "by", as whole words, at or after i: [start, end after "by"].
function yanTumceBul(s: string, i: number, ara: string): [number, number] | null {
  for (;;) {
    i = ara.indexOf("identified", i);
    if (i < 0) return null;
    const j = i + "identified".length;
    const k = boslukGec(s, j);
    if (!oncekiHarfMi(s, i) && !harfMi(s, j) && k > j && sozcukBurada(s, k, "by")) return [i, k + 2];
    i++;
  }
}

// user/password after a login word ("connect", "conn", "userid", "logon", "login", "sqlplus"): the password,
// quoted or not, up to its last "@" (the target stays), or to the end of the word.
const GIRIS = /(?<![\p{L}\p{N}_$#])((?:conn(?:ect)?|userid|logon|login|sqlplus)[ \t]*[= \t][ \t]*[A-Za-z][A-Za-z0-9_$#]*\/)("[^"]*"?|[^\s"']+)/giu;

function girisMaskele(s: string): string {
  return s.replace(GIRIS, (_t, bas: string, sifre: string) => {
    const at = sifre.startsWith('"') ? -1 : sifre.lastIndexOf("@");
    return at < 0 ? `${bas}***` : `${bas}***${sifre.slice(at)}`;
  });
}

export function sifreyiMaskele(metin: string): string {
  const kucuk = metin.toLowerCase();
  // ASCII lower-casing keeps positions; a text whose lower case changes length is searched through ASCII alone.
  const ara = kucuk.length === metin.length ? kucuk : metin.replace(/[A-Z]/g, (c) => c.toLowerCase());
  let cikti = "";
  let i = 0;
  for (let y = yanTumceBul(metin, i, ara); y; y = yanTumceBul(metin, i, ara)) {
    cikti += girisMaskele(metin.slice(i, y[0]));
    let j = boslukGec(metin, y[1]);
    cikti += metin.slice(y[0], j);
    // IDENTIFIED BY VALUES 'hash': the word stays, the hash goes.
    if (sozcukBurada(metin, j, "values")) {
      const k = boslukGec(metin, j + 6);
      if (k > j + 6 && sifreSonu(metin, k) > k) {
        cikti += metin.slice(j, k);
        j = k;
      }
    }
    const son = sifreSonu(metin, j);
    if (son === j) {
      i = j; // nothing to hide ("identified by;"): go on from that character
      continue;
    }
    cikti += YILDIZ;
    i = son;
    // ALTER USER … IDENTIFIED BY new REPLACE old: the old password goes too.
    const r = boslukGec(metin, i);
    if (r > i && sozcukBurada(metin, r, "replace")) {
      const k = boslukGec(metin, r + 7);
      const eskiSon = sifreSonu(metin, k);
      if (k > r + 7 && eskiSon > k) {
        cikti += metin.slice(i, k) + YILDIZ;
        i = eskiSon;
      }
    }
  }
  return cikti + girisMaskele(metin.slice(i));
}
