// Sizes that the user drags and the window remembers: each under "boyut:" and its name in local storage.
export interface BoyutTanimi {
  varsayilan: number;
  en: number;
  enCok: number;
}

export const BOYUTLAR = {
  solpanel: { varsayilan: 260, en: 180, enCok: 500 },
  altpanel: { varsayilan: 180, en: 100, enCok: 400 },
  "wsp-alt": { varsayilan: 140, en: 80, enCok: 600 },
} as const satisfies Record<string, BoyutTanimi>;

export type BoyutAdi = keyof typeof BOYUTLAR;

export const boyutAnahtari = (ad: BoyutAdi): string => `boyut:${ad}`;

export function boyutSinirla(ad: BoyutAdi, deger: number): number {
  const t = BOYUTLAR[ad];
  if (!Number.isFinite(deger)) return t.varsayilan;
  return Math.min(t.enCok, Math.max(t.en, Math.round(deger)));
}

// A stored value that is not a number or lies outside the bounds is ignored.
export function boyutOku(depo: Storage | null, ad: BoyutAdi): number {
  const t = BOYUTLAR[ad];
  let ham: string | null = null;
  try {
    ham = depo?.getItem(boyutAnahtari(ad)) ?? null;
  } catch {
    return t.varsayilan;
  }
  if (ham === null || ham.trim() === "") return t.varsayilan;
  const n = Number(ham);
  return Number.isFinite(n) && n >= t.en && n <= t.enCok ? n : t.varsayilan;
}

// Clamps, stores (a failed write is ignored) and returns what was kept.
export function boyutYaz(depo: Storage | null, ad: BoyutAdi, deger: number): number {
  const n = boyutSinirla(ad, deger);
  try {
    depo?.setItem(boyutAnahtari(ad), String(n));
  } catch {
    // storage full or refused: the size holds for this page only
  }
  return n;
}

// The bottom panel's splitter keys: 16 px a step (64 with Shift); ArrowUp makes the panel taller.
export function altPanelAdimi(boy: number, tus: string, shift: boolean): number | null {
  const t = BOYUTLAR.altpanel;
  const adim = shift ? 64 : 16;
  switch (tus) {
    case "ArrowUp":
      return boyutSinirla("altpanel", boy + adim);
    case "ArrowDown":
      return boyutSinirla("altpanel", boy - adim);
    case "Home":
      return t.en;
    case "End":
      return t.enCok;
    default:
      return null;
  }
}
