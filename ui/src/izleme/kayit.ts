// The recording store: which connections have a running sampler and whether one of them backed off. The status
// bar subscribes; the Instance Viewer and the main window's start-up status call fill it.
export interface KayitDurumu {
  baglantilar: readonly string[];
  backoff: boolean;
}

let durum: KayitDurumu = { baglantilar: [], backoff: false };
const aboneler = new Set<() => void>();

export const kayitDurumu = (): KayitDurumu => durum;

export function kayitAbone(f: () => void): () => void {
  aboneler.add(f);
  return () => aboneler.delete(f);
}

// Subscribers hear only of a change of the flag or of the list.
export function kayitAyarla(y: KayitDurumu): void {
  const ayni = y.backoff === durum.backoff && y.baglantilar.length === durum.baglantilar.length && y.baglantilar.every((b, i) => b === durum.baglantilar[i]);
  if (ayni) return;
  durum = { baglantilar: [...y.baglantilar], backoff: y.backoff };
  for (const f of aboneler) f();
}

// The status object {aktifler: [{baglanti, backoff}]}; anything else reads as nothing recorded.
export function kayitCoz(d: unknown): KayitDurumu {
  const o = typeof d === "object" && d !== null ? (d as Record<string, unknown>) : {};
  const r = { baglantilar: [] as string[], backoff: false };
  for (const a of Array.isArray(o.aktifler) ? o.aktifler : []) {
    if (typeof a !== "object" || a === null) continue;
    const { baglanti, backoff } = a as Record<string, unknown>;
    if (typeof baglanti !== "string") continue;
    r.baglantilar.push(baglanti);
    if (backoff === true) r.backoff = true;
  }
  return r;
}
