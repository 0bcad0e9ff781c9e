// The plugins' connection approvals as the settings window lists them: the core's reply read defensively and the
// moment of each approval in the user's local time.
import { arayuzMetin, arayuzYereli } from "../dil/metin";

export interface EklentiOnayi {
  eklenti: string;
  baglanti: string;
  // ISO time in UTC; null when the approval was kept before times were.
  zaman: string | null;
}

// Entries of another shape are dropped; a time that does not parse counts as unknown.
export function onaylariCoz(ham: unknown): EklentiOnayi[] {
  if (!Array.isArray(ham)) return [];
  const liste: EklentiOnayi[] = [];
  for (const o of ham as unknown[]) {
    if (typeof o !== "object" || o === null) continue;
    const { eklenti, baglanti, zaman } = o as Record<string, unknown>;
    if (typeof eklenti !== "string" || typeof baglanti !== "string") continue;
    const gecerli = typeof zaman === "string" && !Number.isNaN(Date.parse(zaman));
    liste.push({ eklenti, baglanti, zaman: gecerli ? zaman : null });
  }
  return liste;
}

export function onayZamaniMetni(zaman: string | null): string {
  if (zaman === null) return arayuzMetin("ayar.onay-zaman-bilinmiyor");
  return new Date(zaman).toLocaleString(arayuzYereli(), { dateStyle: "medium", timeStyle: "short" });
}

export const onayAnahtari = (o: EklentiOnayi): string => `${o.eklenti}\u001f${o.baglanti}`;
