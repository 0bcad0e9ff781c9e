// The window-wide registry of worksheets holding an open transaction, which the production strip reads: per
// connection the number of such worksheets, the sum of their row counters and the active one's commit and
// rollback.
import type { IslemRaporu } from "../sekme/arayuz";

export interface IslemKaydi {
  baglanti: string;
  satir: number;
  aktif: boolean;
  commit(): void;
  rollback(): void;
}

const kayitlar = new Map<string, IslemKaydi>();
const dinleyiciler = new Set<() => void>();

export function islemKaydet(sekmeId: string, k: IslemKaydi | null): void {
  if (k) kayitlar.set(sekmeId, k);
  else if (!kayitlar.delete(sekmeId)) return;
  for (const f of [...dinleyiciler]) f();
}

export function islemDinle(f: () => void): () => void {
  dinleyiciler.add(f);
  return () => {
    dinleyiciler.delete(f);
  };
}

export function islemRaporlari(): IslemRaporu[] {
  const harita = new Map<string, IslemRaporu>();
  for (const k of kayitlar.values()) {
    const r = harita.get(k.baglanti) ?? { baglanti: k.baglanti, islemSayisi: 0, bekleyenSatir: 0, aktifIslemli: false };
    r.islemSayisi++;
    r.bekleyenSatir += k.satir;
    if (k.aktif) Object.assign(r, { aktifIslemli: true, commit: k.commit, rollback: k.rollback });
    harita.set(k.baglanti, r);
  }
  return [...harita.values()];
}
