// The main window's connection state and its changes. Pure: the frame keeps it in a reducer, the connection
// actions read it and dispatch these events.
import type { BaglantiKaydi, Kimlik } from "../sekme/arayuz";

export interface BaglantiDurumu {
  baglantilar: BaglantiKaydi[];
  baglantilarYuklendi: boolean;
  acikBaglantilar: string[];
  aktifBaglanti: string | null;
  baglaniyor: string | null;
  kimlikler: Record<string, Kimlik>;
  baglantiHatalari: Record<string, string>;
}

export const BASLANGIC_DURUMU: BaglantiDurumu = {
  baglantilar: [],
  baglantilarYuklendi: false,
  acikBaglantilar: [],
  aktifBaglanti: null,
  baglaniyor: null,
  kimlikler: {},
  baglantiHatalari: {},
};

export type BaglantiOlayi =
  // The first load: the one used last moves to the front.
  | { tur: "yuklendi"; liste: BaglantiKaydi[]; sonBaglanti: string | null }
  | { tur: "liste"; liste: BaglantiKaydi[] }
  | { tur: "aktif"; ad: string | null }
  | { tur: "baglaniyor"; ad: string }
  | { tur: "baglandi"; ad: string; kimlik: Kimlik | null }
  | { tur: "baglanamadi"; ad: string; hata: string }
  | { tur: "kapandi"; ad: string }
  | { tur: "hataSil"; ad: string };

const disinda = <T,>(kayit: Record<string, T>, ad: string): Record<string, T> => {
  if (!Object.hasOwn(kayit, ad)) return kayit;
  const { [ad]: _, ...kalan } = kayit;
  return kalan;
};

export function sonBaglantiOne(liste: readonly BaglantiKaydi[], son: string | null): BaglantiKaydi[] {
  const i = son === null ? -1 : liste.findIndex((b) => b.ad === son);
  if (i <= 0) return [...liste];
  return [liste[i]!, ...liste.slice(0, i), ...liste.slice(i + 1)];
}

export function baglantiIndirgeyici(d: BaglantiDurumu, o: BaglantiOlayi): BaglantiDurumu {
  switch (o.tur) {
    case "yuklendi":
      return { ...d, baglantilar: sonBaglantiOne(o.liste, o.sonBaglanti), baglantilarYuklendi: true };
    case "liste":
      return { ...d, baglantilar: [...o.liste], baglantilarYuklendi: true };
    case "aktif":
      return d.aktifBaglanti === o.ad ? d : { ...d, aktifBaglanti: o.ad };
    case "baglaniyor":
      return { ...d, baglaniyor: o.ad, baglantiHatalari: disinda(d.baglantiHatalari, o.ad) };
    case "baglandi":
      return {
        ...d,
        baglaniyor: d.baglaniyor === o.ad ? null : d.baglaniyor,
        acikBaglantilar: d.acikBaglantilar.includes(o.ad) ? d.acikBaglantilar : [...d.acikBaglantilar, o.ad],
        aktifBaglanti: o.ad,
        kimlikler: o.kimlik ? { ...d.kimlikler, [o.ad]: o.kimlik } : d.kimlikler,
      };
    case "baglanamadi":
      return {
        ...d,
        baglaniyor: d.baglaniyor === o.ad ? null : d.baglaniyor,
        baglantiHatalari: { ...d.baglantiHatalari, [o.ad]: o.hata },
      };
    case "kapandi": {
      const acik = d.acikBaglantilar.filter((a) => a !== o.ad);
      return {
        ...d,
        acikBaglantilar: acik,
        kimlikler: disinda(d.kimlikler, o.ad),
        aktifBaglanti: d.aktifBaglanti === o.ad ? (acik[0] ?? null) : d.aktifBaglanti,
      };
    }
    case "hataSil":
      return { ...d, baglantiHatalari: disinda(d.baglantiHatalari, o.ad) };
  }
}
