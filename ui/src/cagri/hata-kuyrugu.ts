// Readers of the machine-readable tail of a command's error text. A producer writes its marker right after the
// unit separator; the part before it is for people and may quote any word, so markers are looked for only there.
import { HATA_AYIRICI as AYIRICI, HATA_KUYRUKLARI } from "../kabuk/hata-turleri";

export const KOPMA_ISARETI = AYIRICI + HATA_KUYRUKLARI.KOPMA;
export const DERLEME_ISARETI = AYIRICI + HATA_KUYRUKLARI.DERLEME;
export const DERLENEN_ISARETI = AYIRICI + HATA_KUYRUKLARI.DERLENEN;

// The text of any rejection value: a text as it is, an error object's message.
export function hataYazisi(hata: unknown): string {
  if (typeof hata === "string") return hata;
  if (hata instanceof Error) return hata.message;
  if (typeof hata === "object" && hata !== null && typeof (hata as { message?: unknown }).message === "string") {
    return (hata as { message: string }).message;
  }
  return String(hata);
}

function jsonMu(metin: string): { deger: unknown } | null {
  try {
    return { deger: JSON.parse(metin) as unknown };
  } catch {
    return null;
  }
}

// The worksheet's session was lost together with its open transaction.
export function kopmaHatasiMi(hata: unknown): boolean {
  return hataYazisi(hata).includes(KOPMA_ISARETI);
}

// The units the debugger wants recompiled before it can start, or null.
export function debugDerlemeGerekli(hata: unknown): unknown {
  const metin = hataYazisi(hata);
  const yer = metin.indexOf(DERLEME_ISARETI);
  if (yer < 0) return null;
  return jsonMu(metin.slice(yer + DERLEME_ISARETI.length))?.deger ?? null;
}

export interface DerlenenAyrimi {
  // The text before the marker, its separator included (the display text cuts there anyway).
  hata: string;
  derlenen: unknown[];
}

// Splits off the units already recompiled for debugging before a start failed.
export function debugDerlenenAyir(hata: unknown): DerlenenAyrimi {
  const metin = hataYazisi(hata);
  const yer = metin.indexOf(DERLENEN_ISARETI);
  if (yer < 0) return { hata: metin, derlenen: [] };
  const okunan = jsonMu(metin.slice(yer + DERLENEN_ISARETI.length));
  return {
    hata: metin.slice(0, yer + AYIRICI.length),
    derlenen: okunan && Array.isArray(okunan.deger) ? okunan.deger : [],
  };
}

export interface DebugBirimi {
  owner: string;
  ad: string;
  tip: string;
}

export function debugBirimAnahtari(birim: DebugBirimi): string {
  return `${birim.owner}.${birim.ad}.${birim.tip}`;
}
