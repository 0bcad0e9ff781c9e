// SQL*Plus-style commands of a worksheet: SHOW, EXEC and DESC become SQL before they are sent; PROMPT, SET,
// VARIABLE and PRINT are handled in the worksheet and never sent.

const literal = (s: string): string => `'${s.replaceAll("'", "''")}'`;

const SHOW = /^show\s+([^\s;]+)(?:\s+([^\s;]+))?\s*;?$/i;

export function showCevir(sql: string): string | null {
  const m = SHOW.exec(sql.trim());
  if (!m) return null;
  const soz = m[1]!.toLowerCase();
  const ikinci = m[2];
  if (soz === "user" && ikinci === undefined) return 'SELECT USER AS "USER" FROM dual';
  if (soz === "pdbs" && ikinci === undefined) return "SELECT con_id, name, open_mode FROM v$pdbs ORDER BY con_id";
  if ((soz === "parameter" || soz === "parameters") && ikinci !== undefined) {
    return `SELECT name, value FROM v$parameter WHERE LOWER(name) LIKE LOWER(${literal(`%${ikinci}%`)}) ORDER BY name`;
  }
  return null;
}

const EXEC = /^exec(?:ute)?(?:\s+([\s\S]*?))?\s*;?\s*$/i;

// A hyphen at a line's end only joins the lines: left in, "p(1, -⏎2)" would pass -2.
export function execCevir(sql: string): string | null {
  const m = EXEC.exec(sql.trim());
  const cagri = m?.[1]?.replace(/[ \t]*-[ \t]*(\r?\n)/g, "$1").trim();
  if (!cagri) return null;
  return `BEGIN\n  ${cagri};\nEND;`;
}

const AD = String.raw`"[^"]+"|[A-Za-z_][A-Za-z0-9_$#]*`;
const DESC = new RegExp(String.raw`^desc(?:ribe)?\s+(${AD})(?:\.(${AD}))?\s*;?$`, "i");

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
  const m = DESC.exec(sql.trim());
  if (!m) return null;
  if (m[2] !== undefined) {
    return `${KOLONLAR}
  FROM all_tab_columns c
 WHERE c.owner = ${literal(adCoz(m[1]!))} AND c.table_name = ${literal(adCoz(m[2]))}
 ORDER BY c.column_id`;
  }
  const ad = literal(adCoz(m[1]!));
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
// supported yet.
export type YerelKomut =
  | { tur: "prompt"; metin: string }
  | { tur: "serverout"; acik: boolean }
  | { tur: "set" }
  | { tur: "bind" };

const SQL_SET = /^set\s+(?:transaction|role|constraints?)(?![\p{L}\p{N}_$#])/iu;

export function yerelKomut(sql: string): YerelKomut | null {
  const t = sql.trim();
  const prompt = /^prompt(?:\s([\s\S]*))?$/i.exec(t);
  if (prompt) return { tur: "prompt", metin: (prompt[1] ?? "").trim() };
  if (/^set(?:\s|;|$)/i.test(t) && !SQL_SET.test(t)) {
    const s = /^set\s+serverout(?:put)?\s+(on|off)(?![\p{L}\p{N}_$#])/iu.exec(t);
    return s ? { tur: "serverout", acik: s[1]!.toLowerCase() === "on" } : { tur: "set" };
  }
  if (/^(?:var|variable|print)(?:\s|;|$)/i.test(t)) return { tur: "bind" };
  return null;
}
