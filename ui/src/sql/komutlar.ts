// SQL*Plus-style commands of a worksheet: SHOW, EXEC and DESC become SQL before they are sent; PROMPT, SET,
// VARIABLE, PRINT, REMARK, DOCUMENT and every other command line are handled in the worksheet and never sent.
import { metinSabiti } from "./tirnak";

// The shell's command words, each with the shortest abbreviation it accepts: a word is the command when it is
// at least that long and the full word starts with it ("col", "colu" and "column" are COLUMN). No SQL statement
// begins with such a word; SET TRANSACTION, SET ROLE and SET CONSTRAINT(S) are the exceptions the callers keep.
const KOMUT_SOZCUKLERI: readonly (readonly [tam: string, enKisa: number])[] = [
  ["ACCEPT", 3], ["APPEND", 1], ["ARCHIVE", 7], ["ATTRIBUTE", 9], ["BREAK", 3], ["BTITLE", 3], ["CHANGE", 1],
  ["CLEAR", 2], ["COLUMN", 3], ["COMPUTE", 4], ["CONNECT", 4], ["COPY", 4], ["DEFINE", 3], ["DEL", 3],
  ["DESCRIBE", 4], ["DISCONNECT", 4], ["DOCUMENT", 3], ["EDIT", 2], ["EXECUTE", 4], ["EXIT", 4], ["GET", 3], ["HELP", 4],
  ["HISTORY", 4], ["HOST", 2], ["INPUT", 1], ["LIST", 1], ["PASSWORD", 5], ["PAUSE", 3], ["PRINT", 3],
  ["PROMPT", 3], ["QUIT", 4], ["RECOVER", 7], ["REMARK", 3], ["REPFOOTER", 4], ["REPHEADER", 4], ["RUN", 1],
  ["SAVE", 3], ["SET", 3], ["SHOW", 3], ["SHUTDOWN", 8], ["SPOOL", 3], ["START", 3], ["STARTUP", 7],
  ["STORE", 5], ["TIMING", 4], ["TTITLE", 3], ["UNDEFINE", 5], ["VARIABLE", 3], ["WHENEVER", 8], ["XQUERY", 6],
];

// The full command word of `soz` ("sho" → "SHOW"), or null when it is no command word.
export function komutSozcugu(soz: string): string | null {
  const b = soz.toUpperCase();
  for (const [tam, enKisa] of KOMUT_SOZCUKLERI) if (b.length >= enKisa && tam.startsWith(b)) return tam;
  return null;
}

// SQL that begins like a command line. The words stay on the line: a bare "set" line is a command whatever the
// next line holds.
export const SQL_SET = /^set[ \t]+(?:transaction|role|constraints?)(?![\p{L}\p{N}_$#])/iu;

// The command a statement's text opens with: its full word, "@" or "@@" (run a script file), or null. The word
// must be followed by white space, ";" or the end, as the shell reads it. "$" and "!" are HOST written short,
// with or without a blank before the command.
export function komutAdi(sql: string): string | null {
  const t = sql.trimStart();
  if (t.startsWith("@@")) return "@@";
  if (t.startsWith("@")) return "@";
  if (t.startsWith("$") || t.startsWith("!")) return "HOST";
  const m = /^[A-Za-z]+(?=[\s;]|$)/.exec(t);
  if (!m) return null;
  const k = komutSozcugu(m[0]);
  return k === "SET" && SQL_SET.test(t) ? null : k;
}

// What follows the command word when `sql` is the command `ad`, else null.
function komutGovdesi(sql: string, ad: string): string | null {
  const t = sql.trim();
  if (komutAdi(t) !== ad) return null;
  return t.slice(/^(?:[A-Za-z]+|[$!])/.exec(t)![0].length);
}

const SHOW = /^\s+([^\s;]+)(?:\s+([^\s;]+))?\s*;?$/;

export function showCevir(sql: string): string | null {
  const m = SHOW.exec(komutGovdesi(sql, "SHOW") ?? "");
  if (!m) return null;
  const soz = m[1]!.toLowerCase();
  const ikinci = m[2];
  if (soz === "user" && ikinci === undefined) return 'SELECT USER AS "USER" FROM dual';
  if (soz === "pdbs" && ikinci === undefined) return "SELECT con_id, name, open_mode FROM v$pdbs ORDER BY con_id";
  if ((soz === "parameter" || soz === "parameters") && ikinci !== undefined) {
    return `SELECT name, value FROM v$parameter WHERE LOWER(name) LIKE LOWER(${metinSabiti(`%${ikinci}%`)}) ORDER BY name`;
  }
  return null;
}

// A hyphen at a line's end only joins the lines: left in, "p(1, -⏎2)" would pass -2.
export function execCevir(sql: string): string | null {
  const govde = komutGovdesi(sql, "EXECUTE");
  const cagri = govde
    ?.replace(/\s*;?\s*$/, "")
    .replace(/[ \t]*-[ \t]*(\r?\n)/g, "$1")
    .trim();
  if (!cagri) return null;
  return `BEGIN\n  ${cagri};\nEND;`;
}

const AD = String.raw`"[^"]+"|[A-Za-z_][A-Za-z0-9_$#]*`;
const DESC = new RegExp(String.raw`^\s+(${AD})(?:\.(${AD}))?\s*;?$`);

const adCoz = (ad: string): string => (ad.startsWith('"') ? ad.slice(1, -1) : ad.toUpperCase());

// RAW's length is in bytes: its CHAR_LENGTH is 0.
const KOLONLAR = `SELECT c.column_name AS "Name",
       CASE WHEN c.nullable = 'N' THEN 'NOT NULL' END AS "Null?",
       c.data_type ||
       CASE
         WHEN c.data_type IN ('VARCHAR2', 'NVARCHAR2', 'CHAR', 'NCHAR') THEN '(' || c.char_length || ')'
         WHEN c.data_type = 'RAW' THEN '(' || c.data_length || ')'
         WHEN c.data_type = 'NUMBER' AND c.data_precision IS NOT NULL THEN
           '(' || c.data_precision || CASE WHEN c.data_scale > 0 THEN ',' || c.data_scale END || ')'
       END AS "Type",
       c.data_default AS "Default"`;

export function descCevir(sql: string): string | null {
  const m = DESC.exec(komutGovdesi(sql, "DESCRIBE") ?? "");
  if (!m) return null;
  if (m[2] !== undefined) {
    return `${KOLONLAR}
  FROM all_tab_columns c
 WHERE c.owner = ${metinSabiti(adCoz(m[1]!))} AND c.table_name = ${metinSabiti(adCoz(m[2]))}
 ORDER BY c.column_id`;
  }
  const ad = metinSabiti(adCoz(m[1]!));
  const sema = "SYS_CONTEXT('USERENV', 'CURRENT_SCHEMA')";
  const turler = "('TABLE', 'VIEW', 'MATERIALIZED VIEW')";
  // The name as the current schema sees it: its own object, then a synonym, then the dictionary's.
  return `WITH hedef AS (
  SELECT owner, ad FROM (
    SELECT o.owner, o.object_name AS ad, 1 AS sira
      FROM all_objects o
     WHERE o.owner = ${sema} AND o.object_name = ${ad} AND o.object_type IN ${turler}
    UNION ALL
    SELECT s.table_owner, s.table_name, CASE WHEN s.owner = 'PUBLIC' THEN 3 ELSE 2 END
      FROM all_synonyms s
     WHERE s.synonym_name = ${ad} AND s.owner IN (${sema}, 'PUBLIC')
    UNION ALL
    SELECT o.owner, o.object_name, CASE WHEN o.owner = 'SYS' THEN 4 ELSE 5 END
      FROM all_objects o
     WHERE o.owner IN ('SYS', 'SYSTEM') AND o.object_name = ${ad} AND o.object_type IN ${turler}
    ORDER BY sira
  ) WHERE ROWNUM = 1
)
${KOLONLAR}
  FROM all_tab_columns c JOIN hedef h ON c.owner = h.owner AND c.table_name = h.ad
 ORDER BY c.column_id`;
}

// prompt: print `metin`; serverout: DBMS_OUTPUT shown or not; set: not supported; bind: VARIABLE/PRINT, not
// supported yet; yorum: a REMARK line or a DOCUMENT block, nothing to do; atla: any other command line, not supported here (`komut`
// its full word, "@" or "@@").
export type YerelKomut =
  | { tur: "prompt"; metin: string }
  | { tur: "serverout"; acik: boolean }
  | { tur: "set" }
  | { tur: "bind" }
  | { tur: "yorum" }
  | { tur: "atla"; komut: string };

// The local meaning of a command line; null for SQL and for the commands that are converted into SQL.
export function yerelKomut(sql: string): YerelKomut | null {
  const t = sql.trim();
  const ad = komutAdi(t);
  switch (ad) {
    case null:
      return null;
    case "PROMPT":
      return { tur: "prompt", metin: komutGovdesi(t, ad)!.trim() };
    case "SET": {
      const s = /^set\s+serverout(?:put)?\s+(on|off)(?![\p{L}\p{N}_$#])/iu.exec(t);
      return s ? { tur: "serverout", acik: s[1]!.toLowerCase() === "on" } : { tur: "set" };
    }
    case "VARIABLE":
    case "PRINT":
      return { tur: "bind" };
    case "REMARK":
    case "DOCUMENT":
      return { tur: "yorum" };
    case "SHOW":
      return showCevir(t) === null ? { tur: "atla", komut: ad } : null;
    case "EXECUTE":
      return execCevir(t) === null ? { tur: "atla", komut: ad } : null;
    case "DESCRIBE":
      return descCevir(t) === null ? { tur: "atla", komut: ad } : null;
    default:
      return { tur: "atla", komut: ad };
  }
}
