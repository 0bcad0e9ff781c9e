// The recording store: which connections have a running sampler and whether one of them backed off. The status
// bar subscribes; the Instance Viewer and the main window's start-up status call fill it.
import { DurumKaynagi } from "../ortak/durum-kaynagi";

export interface KayitDurumu {
  baglantilar: readonly string[];
  backoff: boolean;
}

class KayitDeposu extends DurumKaynagi<KayitDurumu> {
  // Subscribers hear only of a change of the flag or of the list.
  ayarla(y: KayitDurumu): void {
    const d = this.g;
    const ayni = y.backoff === d.backoff && y.baglantilar.length === d.baglantilar.length && y.baglantilar.every((b, i) => b === d.baglantilar[i]);
    if (!ayni) this.guncelle({ baglantilar: [...y.baglantilar], backoff: y.backoff });
  }
}
const depo = new KayitDeposu({ baglantilar: [], backoff: false });

export const kayitDurumu = depo.anlik;
export const kayitAbone = depo.dinle;
export const kayitAyarla = (y: KayitDurumu): void => depo.ayarla(y);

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
