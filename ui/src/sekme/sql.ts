// SQL text built from names that come from the dictionary or the user: identifiers go in double quotes and
// literals in single quotes, each with its own quote doubled, so a name can never end the quoting early.

export const sqlAdi = (ad: string): string => `"${ad.replaceAll('"', '""')}"`;
export const sqlDizgisi = (metin: string): string => `'${metin.replaceAll("'", "''")}'`;

// "OWNER"."NAME"; without an owner the name alone.
export const nitelikliAd = (owner: string | null | undefined, ad: string): string =>
  owner ? `${sqlAdi(owner)}.${sqlAdi(ad)}` : sqlAdi(ad);

// The first rows of a table or view, for "Query data".
export const veriSorgusu = (owner: string, tablo: string): string =>
  `SELECT * FROM ${nitelikliAd(owner, tablo)} FETCH FIRST 100 ROWS ONLY`;

// What an object uses and what uses it, from ALL_DEPENDENCIES.
export function bagimlilikSorgusu(owner: string, ad: string): string {
  const o = sqlDizgisi(owner);
  const a = sqlDizgisi(ad);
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
