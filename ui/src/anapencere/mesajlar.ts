// The frame's message texts that are put together from several pieces.
import { arayuzMetin } from "../dil/metin";
import type { Kimlik } from "../sekme/arayuz";

const nesne = (x: unknown): x is Record<string, unknown> => typeof x === "object" && x !== null;
const metin = (x: unknown): string => (x === null || x === undefined ? "" : String(x));

// The identity of a connect reply's `db`, or null when the reply has none.
export function yanittanKimlik(yanit: unknown): Kimlik | null {
  const db = nesne(yanit) && nesne(yanit.db) ? yanit.db : null;
  if (!db) return null;
  return { db: metin(db.DB), kul: metin(db.KUL) };
}

// "Connected: X — DB @ host (SID n)"; without `db` in the reply only the name.
export function baglandiMesaji(ad: string, yanit: unknown): string {
  const temel = arayuzMetin("mesaj.baglandi", ad);
  const db = nesne(yanit) && nesne(yanit.db) ? yanit.db : null;
  if (!db) return temel;
  return `${temel} — ${metin(db.DB)} @ ${metin(db.SUNUCU)} (SID ${metin(db.SID)})`;
}

// The status bar's identity: user@database, the database alone without a user.
export function kimlikMetni(k: Kimlik | undefined | null): string {
  if (!k) return "";
  return k.kul ? `${k.kul}@${k.db}` : k.db;
}

export function senkronBittiMesaji(yanit: unknown, dil: "tr" | "en"): string {
  const y = nesne(yanit) ? yanit : {};
  const adet = Number(y.obje) || 0;
  const sn = ((Number(y.sureMs) || 0) / 1000).toFixed(1);
  return arayuzMetin("mesaj.senkron-bitti", adet.toLocaleString(dil === "tr" ? "tr-TR" : "en-US"), sn);
}

// The idle-session closer's report: one title, or the count and the titles.
export function bostaKapandiMesaji(basliklar: readonly string[]): string | null {
  if (basliklar.length === 0) return null;
  if (basliklar.length === 1) return arayuzMetin("ws.bosta-kapandi", basliklar[0]!);
  return arayuzMetin("ws.bosta-kapandi-toplu", basliklar.length, basliklar.join(", "));
}

// What a one-object compile answered (`toplu_derle`): the first failure with its error, else success.
export function derlemeMesaji(owner: string, ad: string, yanit: unknown): { metin: string; hata: boolean } {
  const tam = `${owner}.${ad}`;
  const basarisiz = nesne(yanit) && Array.isArray(yanit.basarisiz) ? yanit.basarisiz : [];
  const ilk: unknown = basarisiz[0];
  if (ilk === undefined) return { metin: arayuzMetin("agac.derlendi", tam), hata: false };
  const h = nesne(ilk) ? metin(ilk.hata).trim() : "";
  return { metin: arayuzMetin("agac.derlenemedi", tam, h || arayuzMetin("dba.toplu-hata-yok")), hata: true };
}
