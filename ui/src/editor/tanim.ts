// Words and the names in front of them, as go-to-definition and "Test procedure" hand them to the views.
const HARF = /[\p{L}\p{N}_$#]/u;

export interface SatirKelimesi {
  kelime: string;
  // 1-based columns: first character and one past the last.
  basKolon: number;
  sonKolon: number;
}

// The word under (or right before) a column, with the characters PL/SQL names are made of.
export function kelimeBul(satirMetni: string, kolon: number): SatirKelimesi | null {
  let bas = Math.min(Math.max(kolon - 1, 0), satirMetni.length);
  let son = bas;
  while (bas > 0 && HARF.test(satirMetni[bas - 1]!)) bas--;
  while (son < satirMetni.length && HARF.test(satirMetni[son]!)) son++;
  if (bas === son) return null;
  return { kelime: satirMetni.slice(bas, son), basKolon: bas + 1, sonKolon: son + 1 };
}

// The identifier directly before the word, when a point joins them: "pkg" for "pkg.proc".
export function niteleyici(satirMetni: string, kelimeBasKolon: number): string | null {
  const m = /([\p{L}\p{N}_#$]+)\.$/u.exec(satirMetni.slice(0, kelimeBasKolon - 1));
  return m ? m[1]! : null;
}

// The whole dotted name before the word, quoted parts included: "SCOTT"."PKG" for "SCOTT"."PKG".proc.
export function noktaliOnad(satirMetni: string, kelimeBasKolon: number): string | null {
  const m = /((?:[\p{L}\p{N}_$#"]+\.)+)$/u.exec(satirMetni.slice(0, kelimeBasKolon - 1));
  return m ? m[1]!.slice(0, -1) : null;
}
