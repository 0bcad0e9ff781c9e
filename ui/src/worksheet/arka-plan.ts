// The checks a statement passes before a worksheet sends it to the background.
import { arayuzMetin } from "../dil/metin";

// Why the editor's "Run in background" is disabled, or null when it is enabled.
export function arkaPlanEngeli(baglanti: string | null, prod: boolean): string | null {
  if (!baglanti) return arayuzMetin("ws.arka-plan-baglanti");
  if (prod) return arayuzMetin("ws.arka-plan-prod");
  return null;
}

// The one statement to send, or the text that refuses it. `yikici` is the worksheet's own classification.
export function arkaPlanIfadesi(
  ifadeler: readonly string[],
  dropTruncate: (sql: string) => boolean,
  yikici: (sql: string) => boolean,
): { sql: string } | { hata: string } {
  if (ifadeler.length > 1) return { hata: arayuzMetin("ws.arka-plan-tek") };
  const sql = ifadeler[0];
  if (sql === undefined || sql.trim() === "") return { hata: arayuzMetin("ws.statement-yok") };
  if (dropTruncate(sql) || yikici(sql)) return { hata: arayuzMetin("ws.arka-plan-tehlikeli") };
  return { sql };
}
