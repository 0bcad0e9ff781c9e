// The dangerous-statement guard of the front end: which statements the user confirms before a run. The core
// checks every unconfirmed request with the same rules; both are held to tests/veri/tehlike_durumlari.json, so
// the dialog asks exactly where the core would refuse.

import { BOSLUK, BOSLUK_DIZISI, SOZCUK_HARFI, qKapanis } from "./karakter";

export type TehlikeSinifi = "okuma" | "dml" | "dml-wheresiz" | "ddl-yikici" | "ddl-degistir" | "yetki" | "diger";
export type OnayDuzeyi = "yikici" | "tek" | null;

// Comments, single-quoted literals and q-quoted literals become blanks, one per code unit, line feeds kept;
// double-quoted names too unless `adlariKoru` (readers of table names need them). A run without its end runs
// to the end of the text.
export function maskele(sql: string, adlariKoru = false): string {
  const n = sql.length;
  let m = "";
  let i = 0;
  const ortule = (son: number): void => {
    m += sql.slice(i, son).replace(/[^\n]/g, " ");
    i = son;
  };
  while (i < n) {
    const c = sql[i]!;
    const d = sql[i + 1];
    if (c === "-" && d === "-") {
      const k = sql.indexOf("\n", i);
      ortule(k < 0 ? n : k);
    } else if (c === "/" && d === "*") {
      const k = sql.indexOf("*/", i + 2);
      ortule(k < 0 ? n : k + 2);
    } else if ((c === "q" || c === "Q") && d === "'") {
      const acilis = sql.codePointAt(i + 2);
      let son = n;
      if (acilis !== undefined) {
        // The search starts at the opening character, as the core's does.
        const kapanis = qKapanis(String.fromCodePoint(acilis)) + "'";
        const k = sql.indexOf(kapanis, i + 2);
        if (k >= 0) son = k + kapanis.length;
      }
      ortule(son);
    } else if (c === "'" || (c === '"' && !adlariKoru)) {
      let son = n;
      for (let j = i + 1; j < n; j++) {
        if (sql[j] !== c) continue;
        if (sql[j + 1] === c) {
          j++;
          continue;
        }
        son = j + 1;
        break;
      }
      ortule(son);
    } else if (c === '"') {
      const k = sql.indexOf('"', i + 1);
      const son = k < 0 ? n : k + 1;
      m += sql.slice(i, son);
      i = son;
    } else {
      m += c;
      i++;
    }
  }
  return m;
}

// Everything inside parentheses, and the parentheses, become blanks.
export function ustDuzey(metin: string): string {
  let r = "";
  let derinlik = 0;
  for (const c of metin) {
    if (c === "(") {
      derinlik++;
      r += " ";
    } else if (c === ")") {
      if (derinlik > 0) derinlik--;
      r += " ";
    } else r += derinlik === 0 ? c : " ";
  }
  return r;
}

// A word of `metin`, cut at every character that is not a word character, equals `sozcuk`.
export function sozcukVar(metin: string, sozcuk: string): boolean {
  let bas = -1;
  let i = 0;
  for (const c of metin) {
    const harf = SOZCUK_HARFI.test(c);
    if (harf && bas < 0) bas = i;
    if (!harf && bas >= 0) {
      if (metin.slice(bas, i) === sozcuk) return true;
      bas = -1;
    }
    i += c.length;
  }
  return bas >= 0 && metin.slice(bas) === sozcuk;
}

function normalle(s: string): string {
  return s.replace(BOSLUK_DIZISI, " ").trim();
}

// The normalised text starts with the phrase, and no word character follows it.
function baslar(n: string, ifade: string): boolean {
  if (!n.startsWith(ifade)) return false;
  const sonraki = n.codePointAt(ifade.length);
  return sonraki === undefined || !SOZCUK_HARFI.test(String.fromCodePoint(sonraki));
}

const biriyleBaslar = (n: string, ifadeler: readonly string[]): boolean => ifadeler.some((i) => baslar(n, i));

function bastakileriAt(s: string): string {
  let i = 0;
  while (i < s.length && (s[i] === "(" || BOSLUK.test(s[i]!))) i++;
  return s.slice(i);
}

export function tehlikeSinifi(sql: string): TehlikeSinifi {
  const kirpik = bastakileriAt(maskele(sql).toLowerCase());
  const n = normalle(kirpik);
  if (biriyleBaslar(n, ["select", "with", "explain", "desc", "describe", "show"])) return "okuma";
  if (biriyleBaslar(n, ["delete", "update"])) return sozcukVar(ustDuzey(kirpik), "where") ? "dml" : "dml-wheresiz";
  if (biriyleBaslar(n, ["insert", "merge"])) return "dml";
  if (biriyleBaslar(n, ["drop", "truncate", "purge"])) return "ddl-yikici";
  if (biriyleBaslar(n, ["flashback"])) return n.includes(" to before drop") ? "diger" : "ddl-yikici";
  if (biriyleBaslar(n, ["alter user", "alter role", "alter profile", "alter system"])) return "yetki";
  if (biriyleBaslar(n, ["alter table"])) {
    const ust = ustDuzey(kirpik);
    const yikici =
      ["drop", "truncate", "exchange"].some((s) => sozcukVar(ust, s)) || normalle(ust).includes("set unused");
    return yikici ? "ddl-yikici" : "diger";
  }
  if (biriyleBaslar(n, ["grant", "revoke", "create user", "create role", "create profile"])) return "yetki";
  if (biriyleBaslar(n, ["create or replace"])) return "ddl-degistir";
  return "diger";
}

// "yikici": confirmed on every connection; "tek": confirmed on production ones; null: runs as it is.
export function onayDuzeyi(sinif: TehlikeSinifi, prod: boolean): OnayDuzeyi {
  if (sinif === "dml-wheresiz" || sinif === "ddl-yikici" || sinif === "yetki") return "yikici";
  if ((sinif === "dml" || sinif === "ddl-degistir") && prod) return "tek";
  return null;
}

// TRUNCATE TABLE and DROP TABLE never go to a background job.
export function duzDropTruncateMi(sql: string): boolean {
  return /^\s*(?:truncate|drop)\s+table(?![\p{L}\p{N}_$#])/iu.test(maskele(sql));
}

// A statement of a run that the user confirms: its place in the run (from 1), text, class and level.
export interface OnayOgesi {
  sira: number;
  sql: string;
  sinif: TehlikeSinifi;
  duzey: Exclude<OnayDuzeyi, null>;
}

// The statements of a run that need confirmation; none: the run goes ahead unasked.
export function onayOgeleri(ifadeler: readonly string[], prod: boolean): OnayOgesi[] {
  const ogeler: OnayOgesi[] = [];
  ifadeler.forEach((sql, i) => {
    const sinif = tehlikeSinifi(sql);
    const duzey = onayDuzeyi(sinif, prod);
    if (duzey) ogeler.push({ sira: i + 1, sql, sinif, duzey });
  });
  return ogeler;
}
