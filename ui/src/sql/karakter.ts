// Characters as the SQL readers of the front end and the core see them.

// Unicode White_Space.
const BOSLUK_SINIFI = String.raw`\t-\r \u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000`;
export const BOSLUK = new RegExp(`[${BOSLUK_SINIFI}]`, "u");
export const BOSLUK_DIZISI = new RegExp(`[${BOSLUK_SINIFI}]+`, "gu");
// What SQL names are made of: "select$x", "t$where" and "whereş" are one word each.
export const SOZCUK_HARFI = /[\p{Alphabetic}\p{N}_$#]/u;

// q'…' closes with the partner of its opening character, or with that character itself.
export function qKapanis(acilis: string): string {
  switch (acilis) {
    case "(":
      return ")";
    case "[":
      return "]";
    case "{":
      return "}";
    case "<":
      return ">";
    default:
      return acilis;
  }
}
