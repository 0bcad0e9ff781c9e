// The Connections panel's list: which saved connections a search leaves, how they group and sort, the colour of a
// group, a row's tooltip, which trees show, and the order the keyboard walks. Pure apart from the Storage handed in.
import { adKarsilastirici, prodMu, type Dil } from "./secici";
import type { BaglantiKaydi } from "../sekme/arayuz";

export const DEPO_GRUP_KAPALI = "baglanti-grup-kapali";
export const DEPO_GRUP_RENKLERI = "grup-renkleri";
export const DEPO_GRUP_ONAYI = "grup-baglanma-onayi";
export const RENK_SAYISI = 6;
// In-window event: a group's colour or its confirmation changed.
export const GRUP_RENK_OLAYI = "talbr-grup-renk";

const kucuk = (s: string) => s.toLocaleLowerCase("tr-TR");

// A blank or missing group counts as none (the core writes null for it).
export function grupAdi(b: BaglantiKaydi): string | null {
  return typeof b.grup === "string" && b.grup.trim() !== "" ? b.grup : null;
}

// Case-blind in Turkish: "İ" finds "i" and "I" finds "ı", never the other pair.
export function aramayaUyar(b: BaglantiKaydi, aranan: string): boolean {
  const a = kucuk(aranan.trim());
  if (a === "") return true;
  const g = grupAdi(b);
  return kucuk(b.ad).includes(a) || (g !== null && kucuk(g).includes(a));
}

export interface BaglantiGrubu {
  // null: the connections without a group, listed last without a heading.
  grup: string | null;
  uyeler: BaglantiKaydi[];
}

export function gruplariKur(liste: readonly BaglantiKaydi[], aranan: string, dil: Dil): BaglantiGrubu[] {
  const sirala = adKarsilastirici(dil);
  const gruplar = new Map<string, BaglantiKaydi[]>();
  const grupsuz: BaglantiKaydi[] = [];
  for (const b of liste) {
    if (!aramayaUyar(b, aranan)) continue;
    const g = grupAdi(b);
    if (g === null) grupsuz.push(b);
    else gruplar.set(g, [...(gruplar.get(g) ?? []), b]);
  }
  const uyeSirasi = (a: BaglantiKaydi, b: BaglantiKaydi) => sirala(a.ad, b.ad);
  const sonuc: BaglantiGrubu[] = [...gruplar.keys()]
    .sort(sirala)
    .map((grup) => ({ grup, uyeler: gruplar.get(grup)!.sort(uyeSirasi) }));
  if (grupsuz.length > 0) sonuc.push({ grup: null, uyeler: grupsuz.sort(uyeSirasi) });
  return sonuc;
}

// The automatic colour: a 32-bit rolling hash over the name's code points (not its UTF-16 units).
export function otomatikRenk(grup: string): number {
  let h = 0;
  for (const c of grup) h = (h * 31 + c.codePointAt(0)!) % 2 ** 32;
  return (h % RENK_SAYISI) + 1;
}

export function grupRengi(grup: string, secilen: Readonly<Record<string, number>>): number {
  const n = secilen[grup];
  return n !== undefined && Number.isInteger(n) && n >= 1 && n <= RENK_SAYISI ? n : otomatikRenk(grup);
}

function jsonOku(depo: Storage | null, anahtar: string): unknown {
  try {
    return JSON.parse(depo?.getItem(anahtar) ?? "null");
  } catch {
    return null;
  }
}

function jsonYaz(depo: Storage | null, anahtar: string, deger: unknown): void {
  try {
    depo?.setItem(anahtar, JSON.stringify(deger));
  } catch {
    // storage refused: the choice lasts for this page only
  }
}

export function adListesiOku(depo: Storage | null, anahtar: string): string[] {
  const l = jsonOku(depo, anahtar);
  return Array.isArray(l) ? [...new Set(l.filter((x): x is string => typeof x === "string"))] : [];
}

// Adds or removes one name; returns the new list.
export function adListesindeDegistir(depo: Storage | null, anahtar: string, ad: string): string[] {
  const l = adListesiOku(depo, anahtar);
  const yeni = l.includes(ad) ? l.filter((x) => x !== ad) : [...l, ad];
  jsonYaz(depo, anahtar, yeni);
  return yeni;
}

// Only whole numbers 1–6 are kept; anything else reads as automatic.
export function renkleriOku(depo: Storage | null): Record<string, number> {
  const o = jsonOku(depo, DEPO_GRUP_RENKLERI);
  if (typeof o !== "object" || o === null || Array.isArray(o)) return {};
  const sonuc: Record<string, number> = {};
  for (const [g, n] of Object.entries(o)) {
    if (typeof n === "number" && Number.isInteger(n) && n >= 1 && n <= RENK_SAYISI) sonuc[g] = n;
  }
  return sonuc;
}

// null goes back to automatic.
export function renkYaz(depo: Storage | null, grup: string, renk: number | null): Record<string, number> {
  const { [grup]: _, ...kalan } = renkleriOku(depo);
  const yeni = renk === null ? kalan : { ...kalan, [grup]: renk };
  jsonYaz(depo, DEPO_GRUP_RENKLERI, yeni);
  return yeni;
}

const metin = (x: unknown): string => (typeof x === "string" ? x : typeof x === "number" ? String(x) : "");

// The address a row's tooltip names: a TNS alias or a whole connect string stands alone.
export function baglantiAdresi(b: BaglantiKaydi): string {
  const tur = metin(b.baglanti_turu);
  const servis = metin(b.servis);
  if (tur === "tnsnames" || tur === "ozel") return servis;
  return `${metin(b.host)}:${metin(b.port)}/${servis}`;
}

export function baglantiIpucu(b: BaglantiKaydi, ciftTikMetni: string): string {
  const rol = metin(b.rol).trim();
  const rolEki = rol !== "" && rol.toLowerCase() !== "normal" ? ` AS ${rol.toUpperCase()}` : "";
  const g = grupAdi(b);
  return [
    `${metin(b.kullanici)}@${baglantiAdresi(b)}${rolEki}`,
    `${metin(b.tip).toUpperCase()}${g !== null ? ` · ${g}` : ""}`,
    ciftTikMetni,
  ].join("\n");
}

// A group can be connected at once unless every member is a production connection.
export const grupBaglanabilir = (uyeler: readonly BaglantiKaydi[]): boolean => uyeler.some((b) => !prodMu(b));

// An open connection shows its tree while any connection is active, unless the user folded it; with none open the
// active one shows it.
export function agacGorunur(
  ad: string,
  acik: readonly string[],
  aktif: string | null,
  katli: ReadonlySet<string>,
): boolean {
  if (katli.has(ad) || aktif === null) return false;
  return acik.length === 0 ? ad === aktif : acik.includes(ad);
}

export const grupEnAzBoyu = (uyeSayisi: number, agacSayisi: number): number => 26 + 26 * uyeSayisi + 224 * agacSayisi;

export type PanelOgesi = { tur: "grup"; grup: string } | { tur: "baglanti"; ad: string };

// What the arrow keys walk over: each heading, then its members unless it is folded (a search shows them all);
// the ungrouped ones have no heading.
export function klavyeSirasi(gruplar: readonly BaglantiGrubu[], kapali: ReadonlySet<string>, aramaVar: boolean): PanelOgesi[] {
  const sonuc: PanelOgesi[] = [];
  for (const g of gruplar) {
    if (g.grup !== null) sonuc.push({ tur: "grup", grup: g.grup });
    if (g.grup !== null && kapali.has(g.grup) && !aramaVar) continue;
    for (const b of g.uyeler) sonuc.push({ tur: "baglanti", ad: b.ad });
  }
  return sonuc;
}

export const ayniOge = (a: PanelOgesi | null, b: PanelOgesi | null): boolean =>
  a !== null && b !== null && (a.tur === "grup" ? b.tur === "grup" && a.grup === b.grup : b.tur === "baglanti" && a.ad === b.ad);
