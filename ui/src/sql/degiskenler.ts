// The values a statement asks the user for: substitution variables ("&name", replaced in the text before it is
// sent) and bind variables (":name", sent beside it).

const AD_HARFI = /[\p{L}\p{N}_$#]/u;
const AD_BASI = /[\p{L}_]/u;

function adOku(s: string, i: number): string {
  let j = i;
  while (j < s.length && AD_HARFI.test(s[j]!)) j++;
  return s.slice(i, j);
}

// The end of the comment that starts at i, or -1 when none does.
function yorumSonu(s: string, i: number): number {
  if (s.startsWith("--", i)) {
    const k = s.indexOf("\n", i);
    return k < 0 ? s.length : k;
  }
  if (s.startsWith("/*", i)) {
    const k = s.indexOf("*/", i + 2);
    return k < 0 ? s.length : k + 2;
  }
  return -1;
}

function tekTirnakSonu(s: string, i: number): number {
  let j = i + 1;
  for (;;) {
    const k = s.indexOf("'", j);
    if (k < 0) return s.length;
    if (s[k + 1] === "'") {
      j = k + 2;
      continue;
    }
    return k + 1;
  }
}

function ekle(adlar: string[], ad: string): void {
  if (!adlar.includes(ad)) adlar.push(ad);
}

// Names of the &-variables in order of first appearance; inside literals too, never inside comments.
export function ikameAdlari(sql: string): string[] {
  const adlar: string[] = [];
  let literalde = false;
  for (let i = 0; i < sql.length; i++) {
    const c = sql[i]!;
    if (c === "'") {
      // A doubled quote inside a literal leaves it open.
      if (literalde && sql[i + 1] === "'") i++;
      else literalde = !literalde;
      continue;
    }
    if (!literalde) {
      const son = yorumSonu(sql, i);
      if (son >= 0) {
        i = son - 1;
        continue;
      }
    }
    if (c === "&" && AD_BASI.test(sql[i + 1] ?? "")) {
      const ad = adOku(sql, i + 1);
      ekle(adlar, ad);
      i += ad.length;
    }
  }
  return adlar;
}

const IKAME = /&&?([\p{L}_][\p{L}\p{N}_$#]*)/gu;

// Every "&name" and "&&name" replaced by its value as written, in one pass (a value holding "&x" stays as it
// is); names without a value stay.
export function ikameEt(sql: string, degerler: Readonly<Record<string, string>>): string {
  return sql.replace(IKAME, (butun: string, ad: string) => (Object.hasOwn(degerler, ad) ? degerler[ad]! : butun));
}

// A PL/SQL unit's colons are its own (":new", ":old").
const BIRIM_TANIMI =
  /^create\s+(?:or\s+replace\s+)?(?:(?:non)?editionable\s+)?(?:trigger|procedure|function|package|type|library|java)(?![\p{L}\p{N}_$#])/iu;

function bastakiYorumlariGec(sql: string): number {
  let i = 0;
  for (;;) {
    while (i < sql.length && /\s/.test(sql[i]!)) i++;
    const son = yorumSonu(sql, i);
    if (son < 0) return i;
    i = son;
  }
}

// Names of the :-binds in order of first appearance.
export function bindAdlari(sql: string): string[] {
  if (BIRIM_TANIMI.test(sql.slice(bastakiYorumlariGec(sql)))) return [];
  const adlar: string[] = [];
  for (let i = 0; i < sql.length; i++) {
    const c = sql[i]!;
    const son = yorumSonu(sql, i);
    if (son >= 0) {
      i = son - 1;
      continue;
    }
    if (c === "'") {
      i = tekTirnakSonu(sql, i) - 1;
      continue;
    }
    if (c !== ":") continue;
    const d = sql[i + 1] ?? "";
    if (d === "=") {
      i++;
      continue;
    }
    if (AD_BASI.test(d)) {
      const ad = adOku(sql, i + 1);
      ekle(adlar, ad);
      i += ad.length;
    }
  }
  return adlar;
}

// The part of the run's values that this statement binds.
export function ifadeBindleri<T>(sql: string, degerler: Readonly<Record<string, T>>): Record<string, T> {
  const sonuc: Record<string, T> = {};
  for (const ad of bindAdlari(sql)) if (Object.hasOwn(degerler, ad)) sonuc[ad] = degerler[ad]!;
  return sonuc;
}
