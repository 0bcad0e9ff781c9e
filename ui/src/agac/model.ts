// The object tree's pure side: which owners show, the flat row list built from the state, the pages behind object
// rows, type-ahead and the text an object row carries when dragged. No DOM, no calls.
import { tirnakliAd } from "../sql/tirnak";

export const SAYFA_BOYU = 200;
export const SATIR_PX = 22;
export const PAY_SATIR = 10;
export const ONEREK_MS = 500;
export const FILTRE_EN_AZ = 2;

export interface OwnerOzet {
  owner: string;
  sayi: number;
}
export interface TipOzet {
  tip: string;
  sayi: number;
}
export interface ObjeSatir {
  id?: number;
  ad: string;
  durum?: string;
}
export interface AramaSatir {
  id?: number;
  owner: string;
  tip: string;
  ad: string;
  durum?: string;
}

export type Satir =
  | { tur: "owner"; owner: string; sayi: number; acik: boolean }
  | { tur: "tip"; owner: string; tip: string; sayi: number; acik: boolean }
  | { tur: "obje"; owner: string; tip: string; sira: number; obje: ObjeSatir | null }
  | { tur: "hit"; hit: AramaSatir };

export interface AgacDurumu {
  ownerlar: readonly OwnerOzet[];
  acikOwnerlar: ReadonlySet<string>;
  acikTipler: ReadonlySet<string>;
  tipler: ReadonlyMap<string, readonly TipOzet[]>;
  sayfalar: ReadonlyMap<string, readonly ObjeSatir[]>;
}

export const tipAnahtari = (owner: string, tip: string): string => `${owner}|${tip}`;
export const sayfaAnahtari = (owner: string, tip: string, sayfa: number): string => `${owner}|${tip}|${sayfa}`;

// The connected user's own schema alone when it owns objects (and then expanded); everything for SYS or no user.
export function gosterilecekOwnerlar(
  hepsi: readonly OwnerOzet[],
  kullanici: string | null | undefined,
): { ownerlar: OwnerOzet[]; genislet: string | null } {
  const u = (kullanici ?? "").toUpperCase();
  let ownerlar: OwnerOzet[] = [...hepsi];
  if (u !== "" && u !== "SYS") {
    const kendi = hepsi.find((o) => o.owner.toUpperCase() === u);
    if (kendi) ownerlar = [kendi];
  }
  const genislet = ownerlar.length === 1 && u !== "SYS" ? ownerlar[0]!.owner : null;
  return { ownerlar, genislet };
}

// The hierarchy as one list; object rows know only their position until their page arrives.
export function satirlariKur(d: AgacDurumu): Satir[] {
  const s: Satir[] = [];
  for (const o of d.ownerlar) {
    const acik = d.acikOwnerlar.has(o.owner);
    s.push({ tur: "owner", owner: o.owner, sayi: o.sayi, acik });
    if (!acik) continue;
    for (const t of d.tipler.get(o.owner) ?? []) {
      const tAcik = d.acikTipler.has(tipAnahtari(o.owner, t.tip));
      s.push({ tur: "tip", owner: o.owner, tip: t.tip, sayi: t.sayi, acik: tAcik });
      if (!tAcik) continue;
      for (let i = 0; i < t.sayi; i++) {
        const sayfa = d.sayfalar.get(sayfaAnahtari(o.owner, t.tip, Math.floor(i / SAYFA_BOYU)));
        s.push({ tur: "obje", owner: o.owner, tip: t.tip, sira: i, obje: sayfa?.[i % SAYFA_BOYU] ?? null });
      }
    }
  }
  return s;
}

export const hitSatirlari = (hitler: readonly AramaSatir[]): Satir[] => hitler.map((hit) => ({ tur: "hit", hit }));

// The pages the given rows need that were never asked for, in row order, each once.
export function eksikSayfalar(
  satirlar: readonly Satir[],
  bas: number,
  son: number,
  istenen: ReadonlySet<string>,
): { owner: string; tip: string; sayfa: number; anahtar: string }[] {
  const cikti: { owner: string; tip: string; sayfa: number; anahtar: string }[] = [];
  const gorulen = new Set<string>();
  for (let i = bas; i < son; i++) {
    const r = satirlar[i];
    if (r?.tur !== "obje" || r.obje) continue;
    const sayfa = Math.floor(r.sira / SAYFA_BOYU);
    const anahtar = sayfaAnahtari(r.owner, r.tip, sayfa);
    if (istenen.has(anahtar) || gorulen.has(anahtar)) continue;
    gorulen.add(anahtar);
    cikti.push({ owner: r.owner, tip: r.tip, sayfa, anahtar });
  }
  return cikti;
}

// What a row reads as: in type-ahead, in copies and for screen readers. Unloaded objects have none.
export function satirMetni(r: Satir): string | null {
  switch (r.tur) {
    case "owner":
      return r.owner;
    case "tip":
      return r.tip;
    case "obje":
      return r.obje?.ad ?? null;
    case "hit":
      return r.hit.ad;
  }
}

function ayniTur(a: Satir, b: Satir): boolean {
  if (a.tur !== b.tur) return false;
  if (a.tur === "tip" && b.tur === "tip") return a.owner === b.owner;
  if (a.tur === "obje" && b.tur === "obje") return a.owner === b.owner && a.tip === b.tip;
  return true;
}

// Type-ahead: among rows of the cursor's kind, first after the cursor, then from the top up to and including it.
export function onerekBul(satirlar: readonly Satir[], imlec: number, tampon: string): number | null {
  const kendi = satirlar[imlec];
  if (!kendi || tampon === "") return null;
  const aranan = tampon.toUpperCase();
  const n = satirlar.length;
  for (let k = 1; k <= n; k++) {
    const i = (imlec + k) % n;
    const r = satirlar[i];
    if (!r || !ayniTur(kendi, r)) continue;
    const m = satirMetni(r);
    if (m !== null && m.toUpperCase().startsWith(aranan)) return i;
  }
  return null;
}

// Keys typed less than 500 ms apart make one search text.
export function onerekTamponu(onceki: { metin: string; zaman: number } | null, tus: string, zaman: number) {
  const devam = onceki !== null && zaman - onceki.zaman < ONEREK_MS;
  return { metin: devam ? onceki.metin + tus : tus, zaman };
}

const DUZ_AD = /^[A-Z][A-Z0-9_$#]*$/;
const adParcasi = (s: string) => (DUZ_AD.test(s) ? s : tirnakliAd(s));

// The text a dragged object carries: owner.name, quoted where a part is not a plain upper-case name.
export const surukleMetni = (owner: string, ad: string): string => `${adParcasi(owner)}.${adParcasi(ad)}`;

// The clipboard text of the selected rows, one per line; objects not yet loaded are left out.
export function seciliMetin(satirlar: readonly Satir[], secili: Iterable<number>): string {
  return [...secili]
    .sort((a, b) => a - b)
    .map((i) => (satirlar[i] ? satirMetni(satirlar[i]) : null))
    .filter((m): m is string => m !== null)
    .join("\n");
}

// The result of Copy DDL: the non-blank `ddl` and `ek` joined by an empty line, or the failure when the DDL
// itself could not be fetched (then nothing is copied).
export function ddlKopyasi(yanit: unknown): { metin: string } | { hata: string } {
  const y = typeof yanit === "object" && yanit !== null ? (yanit as Record<string, unknown>) : {};
  const ddl = typeof y.ddl === "string" ? y.ddl : "";
  const ek = typeof y.ek === "string" ? y.ek : "";
  const hatalar = typeof y.hatalar === "object" && y.hatalar !== null ? (y.hatalar as Record<string, unknown>) : {};
  if (ddl.trim() === "") {
    const h = hatalar.ddl;
    return { hata: typeof h === "string" && h !== "" ? h : String(Object.values(hatalar)[0] ?? "") };
  }
  return { metin: [ddl, ek].filter((t) => t.trim() !== "").join("\n\n") };
}

// Refreshing an owner's counts replaces the numbers of the owners already shown; none is added or removed.
export function sayilariYenile(gosterilen: readonly OwnerOzet[], yeni: readonly OwnerOzet[]): OwnerOzet[] {
  const m = new Map(yeni.map((o) => [o.owner, o.sayi]));
  return gosterilen.map((o) => ({ owner: o.owner, sayi: m.get(o.owner) ?? o.sayi }));
}
