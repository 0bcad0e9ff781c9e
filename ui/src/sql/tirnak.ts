// Names and texts from the dictionary, the user or a file put into SQL as one quoted identifier or one quoted
// literal, never as raw text. The core's twin (src/ortak/sql_tirnak) is held to the same case table,
// tests/veri/sql_tirnak_durumlari.json.

// "ad". An Oracle name can hold neither a double quote nor NUL, and Oracle reads no doubled quote inside one, so
// both are dropped: what is left stays one identifier, and a name typed already quoted ("EMP") names EMP. Blanks
// and case are kept: " A" and "a" are names of their own, and a name read from the dictionary must be named as it
// is. A caller that must refuse such a name checks before it quotes.
export const tirnakliAd = (ad: string): string => `"${ad.replace(/["\0]/g, "")}"`;

// "OWNER"."AD"; without an owner the name alone.
export const nitelikliAd = (owner: string | null | undefined, ad: string): string =>
  owner ? `${tirnakliAd(owner)}.${tirnakliAd(ad)}` : tirnakliAd(ad);

// 'metin', its single quotes doubled; every other character (line breaks, NUL) is the value's own.
export const metinSabiti = (s: string): string => `'${s.replaceAll("'", "''")}'`;
