// SQL that the frame writes for the object tree: names from the dictionary go in as quoted identifiers or as
// quoted literals, never as raw text, so a name with a quote or a blank cannot change the statement.

import { metinSabiti, tirnakliAd } from "./tirnak";

// "Query data": the first hundred rows of a table.
export function veriSorgusu(owner: string, tablo: string): string {
  return `SELECT * FROM ${tirnakliAd(owner)}.${tirnakliAd(tablo)} FETCH FIRST 100 ROWS ONLY`;
}

// What the object uses and what uses it, from ALL_DEPENDENCIES.
export function bagimlilikSorgusu(owner: string, _tip: string, ad: string): string {
  const o = metinSabiti(owner);
  const a = metinSabiti(ad);
  return [
    "SELECT 'KULLANDIKLARI' AS yon, referenced_owner AS owner, referenced_name AS ad, referenced_type AS tip, type AS kaynak_tip",
    "  FROM all_dependencies",
    ` WHERE owner = ${o} AND name = ${a}`,
    "UNION ALL",
    "SELECT 'KULLANANLAR' AS yon, owner, name AS ad, type AS tip, referenced_type AS kaynak_tip",
    "  FROM all_dependencies",
    ` WHERE referenced_owner = ${o} AND referenced_name = ${a}`,
    " ORDER BY 1, 2, 3",
  ].join("\n");
}

// A Recent entry's title: white space collapsed, at most 80 characters and an ellipsis.
export function sonSqlBasligi(sql: string): string {
  const t = sql.replace(/\s+/gu, " ").trim();
  const harfler = [...t];
  return harfler.length > 80 ? `${harfler.slice(0, 80).join("")}…` : t;
}
