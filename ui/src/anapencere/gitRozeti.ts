// The top bar's Git badge: uncommitted changes of the projects bound to the active connection (of every project
// when none is active) and the tooltip that names them.
import { arayuzMetin } from "../dil/metin";

export interface GitProjesi {
  ad: string;
  baglanti: string | null;
}

export function gitProjeleriCoz(liste: readonly unknown[]): GitProjesi[] {
  const sonuc: GitProjesi[] = [];
  for (const p of liste) {
    if (typeof p !== "object" || p === null) continue;
    const o = p as { ad?: unknown; baglanti?: unknown };
    if (typeof o.ad !== "string" || !o.ad) continue;
    sonuc.push({ ad: o.ad, baglanti: typeof o.baglanti === "string" ? o.baglanti : null });
  }
  return sonuc;
}

// The count of a status summary, or null when the answer has none (the old count then stays).
export function degisenSayisi(ozet: unknown): number | null {
  const n = typeof ozet === "object" && ozet !== null ? Number((ozet as { degisen_sayisi?: unknown }).degisen_sayisi) : NaN;
  return Number.isFinite(n) && n >= 0 ? n : null;
}

export function gitRozeti(
  projeler: readonly GitProjesi[],
  sayilar: Readonly<Record<string, number>>,
  aktif: string | null,
): { toplam: number; ipucu: string } {
  const ilgili = projeler.filter((p) => aktif === null || p.baglanti === aktif);
  const degisen = ilgili.map((p) => [p.ad, sayilar[p.ad] ?? 0] as const).filter(([, n]) => n > 0);
  const toplam = degisen.reduce((t, [, n]) => t + n, 0);
  if (toplam === 0) return { toplam, ipucu: arayuzMetin("ustbar.git-ipucu") };
  if (degisen.length === 1) return { toplam, ipucu: arayuzMetin("git.ustbar-rozet-ipucu", toplam) };
  return { toplam, ipucu: arayuzMetin("git.ustbar-rozet-dokum", degisen.map(([ad, n]) => `${ad}: ${n}`).join(" · ")) };
}
