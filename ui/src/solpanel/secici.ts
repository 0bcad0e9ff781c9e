// The connection selector's list and its type-ahead: which entries it shows in which order, and which entry a
// typed key moves to. The Connections panel uses the same type-ahead.
import type { BaglantiKaydi } from "../sekme/arayuz";

export type SeciciGirdisi =
  | { tur: "yok" }
  | { tur: "baslik"; grup: "acik" | "prod" | "kayitli" }
  | { tur: "baglanti"; ad: string; prod: boolean; acik: boolean }
  | { tur: "yonet" };

export type Dil = "tr" | "en";

export const prodMu = (b: Pick<BaglantiKaydi, "tip"> | undefined): boolean => b?.tip === "prod";

// Numeric-aware and case-blind, in the UI language's collation.
export function adKarsilastirici(dil: Dil): (a: string, b: string) => number {
  const c = new Intl.Collator(dil === "tr" ? "tr-TR" : "en-US", { numeric: true, sensitivity: "base" });
  return (a, b) => c.compare(a, b);
}

// "no connection", the open ones, the closed prod ones, the other closed ones (each group by name and under its
// heading, an empty group without one), and "Manage connections…" last.
export function seciciGirdileri(
  baglantilar: readonly BaglantiKaydi[],
  acikBaglantilar: readonly string[],
  dil: Dil,
): SeciciGirdisi[] {
  const sirala = adKarsilastirici(dil);
  const tip = new Map(baglantilar.map((b) => [b.ad, b.tip]));
  const acik = [...new Set(acikBaglantilar)].sort(sirala);
  const acikKume = new Set(acik);
  const kapali = baglantilar.filter((b) => !acikKume.has(b.ad));
  const prod = kapali.filter((b) => prodMu(b)).map((b) => b.ad).sort(sirala);
  const diger = kapali.filter((b) => !prodMu(b)).map((b) => b.ad).sort(sirala);
  const sonuc: SeciciGirdisi[] = [{ tur: "yok" }];
  const grup = (g: "acik" | "prod" | "kayitli", adlar: string[], acikMi: boolean) => {
    if (adlar.length === 0) return;
    sonuc.push({ tur: "baslik", grup: g });
    for (const ad of adlar) sonuc.push({ tur: "baglanti", ad, prod: tip.get(ad) === "prod", acik: acikMi });
  };
  grup("acik", acik, true);
  grup("prod", prod, false);
  grup("kayitli", diger, false);
  sonuc.push({ tur: "yonet" });
  return sonuc;
}

// The entries the list can stand on (headings are not among them).
export const secilebilir = (g: SeciciGirdisi): boolean => g.tur !== "baslik";

export const YAZARAK_BUL_ARALIGI_MS = 800;

export interface YazarakBulDurumu {
  metin: string;
  zaman: number;
}

export const YAZARAK_BUL_BASLANGIC: YazarakBulDurumu = { metin: "", zaman: -Infinity };

const kucuk = (s: string) => s.toLocaleLowerCase("tr-TR");

// One printable key of the type-ahead. `adlar` holds each entry's name, or null for an entry that never matches
// ("no connection", "Manage connections…", headings); `gecerli` is the entry the list stands on (-1 for none).
// Returns the new typed text and the entry to move to, or null when nothing matches.
export function yazarakBul(
  durum: YazarakBulDurumu,
  tus: string,
  simdi: number,
  adlar: readonly (string | null)[],
  gecerli: number,
): { durum: YazarakBulDurumu; indeks: number | null } {
  const k = kucuk(tus);
  const ekle = simdi - durum.zaman < YAZARAK_BUL_ARALIGI_MS && durum.metin !== k;
  const metin = ekle ? durum.metin + k : k;
  const yeni = { metin, zaman: simdi };
  const uyar = (i: number) => {
    const ad = adlar[i];
    return ad !== null && ad !== undefined && kucuk(ad).startsWith(metin);
  };
  const n = adlar.length;
  if (n === 0) return { durum: yeni, indeks: null };
  const bas = metin.length > 1 && gecerli >= 0 && uyar(gecerli) ? gecerli : gecerli + 1;
  for (let j = 0; j < n; j++) {
    const i = (((bas + j) % n) + n) % n;
    if (uyar(i)) return { durum: yeni, indeks: i };
  }
  return { durum: yeni, indeks: null };
}

export const ORTAM_TIPLERI = ["prod", "test", "dev"] as const;
export type OrtamTipi = (typeof ORTAM_TIPLERI)[number];

export function ortamTipi(tip: string | undefined): OrtamTipi | null {
  return (ORTAM_TIPLERI as readonly string[]).includes(tip ?? "") ? (tip as OrtamTipi) : null;
}
