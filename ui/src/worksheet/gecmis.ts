// The query history dialog's pure parts: rows as the core sends them, their one-line summary, and appending a
// chosen statement to the worksheet text.
import { hataBol } from "./yardimcilar";

export interface GecmisSatiri {
  id: number;
  sql_metin: string;
  sure_ms: number;
  zaman: string;
  durum: string;
  // The error as shown; the offset into the statement where Oracle placed it travels apart, for the jump.
  hata: string | null;
  hataKonumu: number | null;
}

// The core keeps an error as it came: the text, then U+001F and the offset when Oracle gave one.
function hataAyir(h: unknown): { hata: string | null; hataKonumu: number | null } {
  if (typeof h !== "string" || !h) return { hata: null, hataKonumu: null };
  const { mesaj, kuyruk } = hataBol(h);
  return { hata: mesaj || null, hataKonumu: kuyruk !== null && /^\d+$/.test(kuyruk) ? Number(kuyruk) : null };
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
      ...hataAyir(r.hata),
    }));
}

export const OZET_UZUNLUGU = 120;
export const ozetSatiri = (sql: string): string => sql.replace(/\s+/g, " ").trim().slice(0, OZET_UZUNLUGU);

// The editor's text with trailing white space removed, ";" unless it ends with one and two line breaks before the
// statement (nothing before it in an empty editor); line breaks in the editor's style. bas/son: the appended
// statement's range; isaret: where an error offset into the statement lands in the new text (on its last
// character at most), null without one.
export function gecmiseEkle(
  metin: string,
  ifade: string,
  hataKonumu: number | null = null,
): { metin: string; bas: number; son: number; isaret: number | null } {
  const crlf = metin.includes("\r\n");
  const satirSonu = crlf ? "\r\n" : "\n";
  const cevir = (m: string) => m.replace(/\r\n|\r|\n/g, satirSonu);
  const govde = cevir(ifade);
  const onceki = metin.replace(/\s+$/, "");
  const on = onceki ? `${onceki}${onceki.endsWith(";") ? "" : ";"}${satirSonu}${satirSonu}` : "";
  const isaret = hataKonumu === null || !govde ? null : on.length + Math.min(cevir(ifade.slice(0, hataKonumu)).length, govde.length - 1);
  return { metin: on + govde, bas: on.length, son: on.length + govde.length, isaret };
}
