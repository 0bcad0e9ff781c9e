// The welcome tab's Connect list: open connections first, then the one used last, then the rest, each rank in
// the main window's order; at most six.
import { yerelDepo as yerel } from "../ayarlar/yerel-depo";

export const HOSGELDIN_EN_COK = 6;
export const SON_BAGLANTI_ANAHTARI = "son-baglanti";

export function hosgeldinSiralamasi<T extends { ad: string }>(
  baglantilar: readonly T[],
  acik: readonly string[],
  son: string | null,
  enCok = HOSGELDIN_EN_COK,
): T[] {
  const acikKume = new Set(acik);
  const derece = (b: T) => (acikKume.has(b.ad) ? 0 : b.ad === son ? 1 : 2);
  return baglantilar
    .map((b, i) => ({ b, i, d: derece(b) }))
    .sort((x, y) => x.d - y.d || x.i - y.i)
    .slice(0, Math.max(0, enCok))
    .map((x) => x.b);
}

export function sonBaglanti(depo: Pick<Storage, "getItem"> | null = yerel()): string | null {
  try {
    return depo?.getItem(SON_BAGLANTI_ANAHTARI) ?? null;
  } catch {
    return null;
  }
}

