// The query history dialog's pure parts: rows as the core sends them, their one-line summary, and appending a
// chosen statement to the worksheet text.

export interface GecmisSatiri {
  id: number;
  sql_metin: string;
  sure_ms: number;
  zaman: string;
  durum: string;
  hata: string | null;
}

export function gecmisSatirlari(y: unknown): GecmisSatiri[] {
  if (!Array.isArray(y)) return [];
  return y
    .filter((r): r is Record<string, unknown> => typeof r === "object" && r !== null)
    .map((r) => ({
      id: Number(r.id) || 0,
      sql_metin: String(r.sql_metin ?? ""),
      sure_ms: Number(r.sure_ms) || 0,
      zaman: String(r.zaman ?? ""),
      durum: String(r.durum ?? ""),
      hata: typeof r.hata === "string" && r.hata ? r.hata : null,
    }));
}

export const OZET_UZUNLUGU = 120;
export const ozetSatiri = (sql: string): string => sql.replace(/\s+/g, " ").trim().slice(0, OZET_UZUNLUGU);

// The editor's text with trailing white space removed, ";" unless it ends with one and two line breaks before the
// statement (nothing before it in an empty editor); line breaks in the editor's style. bas/son: the appended
// statement's range.
export function gecmiseEkle(metin: string, ifade: string): { metin: string; bas: number; son: number } {
  const crlf = metin.includes("\r\n");
  const satirSonu = crlf ? "\r\n" : "\n";
  const govde = ifade.replace(/\r\n|\r|\n/g, satirSonu);
  const onceki = metin.replace(/\s+$/, "");
  const on = onceki ? `${onceki}${onceki.endsWith(";") ? "" : ";"}${satirSonu}${satirSonu}` : "";
  return { metin: on + govde, bas: on.length, son: on.length + govde.length };
}
