// The palette's pure side: what a typed text asks for, which answers still count, and the texts of failures.

export type PaletIstegi = { kip: "kaynak"; aranan: string; db: boolean } | { kip: "obje"; aranan: string; tip: string | null };

const ONEKLER: Readonly<Record<string, string>> = {
  "p:": "PACKAGE",
  "t:": "TABLE",
  "v:": "VIEW",
  "f:": "FUNCTION",
  "s:": "SYNONYM",
};
export const DB_EN_AZ = 3;

// Only a lower-case "k:" searches the sources; the type prefixes are read in either case.
export function istegiCoz(metin: string): PaletIstegi {
  if (metin.startsWith("k:")) {
    const aranan = metin.slice(2).trim();
    return { kip: "kaynak", aranan, db: aranan.length >= DB_EN_AZ };
  }
  const tip = ONEKLER[metin.slice(0, 2).toLowerCase()] ?? null;
  return { kip: "obje", aranan: tip ? metin.slice(2) : metin, tip };
}

export interface PaletHit {
  owner: string;
  tip: string;
  ad: string;
  durum?: string;
  parca?: string;
}

// Database hits of objects that the index already found are left out; with nothing new the index's own list
// comes back, so the view has nothing to draw again.
export function dbHitleriniEkle(index: readonly PaletHit[], db: readonly PaletHit[]): readonly PaletHit[] {
  const var_ = new Set(index.map((h) => `${h.owner}.${h.ad}`));
  const yeni = db.filter((h) => !var_.has(`${h.owner}.${h.ad}`));
  return yeni.length === 0 ? index : [...index, ...yeni];
}

// The key and argument of a failed search's line.
export function aramaHatasi(hata: string, aktifAcik: boolean): string {
  if (hata.includes("indeks-yok")) return aktifAcik ? "palet.indeks-yok" : "palet.baglanti-yok";
  return "palet.arama-hatasi";
}

// A failed database search: its time-out in seconds, or the error as it came.
export function dbHatasi(hata: string): { anahtar: "palet.db-zaman-asimi"; saniye: number } | { anahtar: "palet.db-hata"; metin: string } {
  const m = /kaynak-ara-zaman-asimi:(\d+)/.exec(hata);
  return m ? { anahtar: "palet.db-zaman-asimi", saniye: Number(m[1]) } : { anahtar: "palet.db-hata", metin: hata };
}

// A source hit opens the package body with the first word of the text as the place to find.
export function kaynakHedefi(aranan: string): string | null {
  return aranan.trim().split(/\s+/)[0] || null;
}
