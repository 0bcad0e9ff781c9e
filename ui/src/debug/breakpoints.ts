// The breakpoint list of the main window: its entries as stored in the browser, the key that names one, and the
// existence check of their units. Pure; the debugger store keeps the list and talks to a live run.
import { saklananListe } from "../ayarlar/yerel-depo";
import { metinSabiti } from "../sql/tirnak";

export const BREAKPOINT_ANAHTARI = "debug-breakpoints";

export interface Breakpoint {
  owner: string;
  tip: string;
  ad: string;
  satir: number;
  etkin?: boolean;
  kosul?: string;
  baglanti?: string;
}

export const etkinMi = (b: Breakpoint): boolean => b.etkin !== false;

// Entries without a text name or a numeric line are dropped; the rest are taken upper-cased and trimmed.
export function breakpointlariOku(ham: string | null): Breakpoint[] {
  const sonuc: Breakpoint[] = [];
  for (const x of saklananListe(ham)) {
    if (!x || typeof x !== "object") continue;
    const o = x as Record<string, unknown>;
    if (typeof o.ad !== "string" || typeof o.satir !== "number" || !Number.isFinite(o.satir)) continue;
    const b: Breakpoint = {
      owner: typeof o.owner === "string" ? o.owner.toUpperCase() : "",
      tip: typeof o.tip === "string" ? o.tip.toUpperCase() : "",
      ad: o.ad.toUpperCase(),
      satir: o.satir,
      etkin: o.etkin !== false,
      kosul: typeof o.kosul === "string" ? o.kosul.trim() : "",
    };
    if (typeof o.baglanti === "string" && o.baglanti) b.baglanti = o.baglanti;
    sonuc.push(b);
  }
  return sonuc;
}

// Writing may fail (storage full or refused): the list then lives in memory only.
export function breakpointlariYaz(depo: Storage | null, liste: readonly Breakpoint[]): boolean {
  if (!depo) return false;
  try {
    depo.setItem(BREAKPOINT_ANAHTARI, JSON.stringify(liste));
    return true;
  } catch {
    return false;
  }
}

export const breakpointAnahtari = (b: Breakpoint): string =>
  [b.baglanti ?? "", b.owner.toUpperCase(), b.tip.toUpperCase(), b.ad.toUpperCase(), b.satir].join("|");

// A breakpoint set without a connection applies to every one; with no connection asked for, every one applies.
export const uygularMi = (b: Breakpoint, baglanti: string | null | undefined): boolean =>
  !b.baglanti || !baglanti || b.baglanti === baglanti;

export const ayniBirim = (b: { owner: string; tip: string; ad: string }, owner: string, tip: string, ad: string): boolean =>
  b.owner.toUpperCase() === owner.toUpperCase() && b.tip.toUpperCase() === tip.toUpperCase() && b.ad.toUpperCase() === ad.toUpperCase();

export const birimAnahtari = (b: { owner: string; tip: string; ad: string }): string => `${b.owner}.${b.tip}.${b.ad}`;

// The group text of the Breakpoints box: entries of one unit on one connection.
export const grupAnahtari = (b: Breakpoint): string => `${b.baglanti ?? ""}|${birimAnahtari(b)}`;

export function siraliGruplar(liste: readonly Breakpoint[]): { anahtar: string; girdiler: Breakpoint[] }[] {
  const sirali = [...liste].sort((a, b) => {
    const ga = grupAnahtari(a);
    const gb = grupAnahtari(b);
    return ga < gb ? -1 : ga > gb ? 1 : a.satir - b.satir;
  });
  const gruplar: { anahtar: string; girdiler: Breakpoint[] }[] = [];
  for (const b of sirali) {
    const a = grupAnahtari(b);
    const son = gruplar[gruplar.length - 1];
    if (son && son.anahtar === a) son.girdiler.push(b);
    else gruplar.push({ anahtar: a, girdiler: [b] });
  }
  return gruplar;
}

export const VARLIK_PARTISI = 300;

// The queries that tell which of the entries' units exist, in batches of 300 units.
export function varlikSorgulari(liste: readonly Breakpoint[]): string[] {
  const birimler = new Map<string, Breakpoint>();
  for (const b of liste) if (!birimler.has(birimAnahtari(b))) birimler.set(birimAnahtari(b), b);
  const hepsi = [...birimler.values()];
  const sorgular: string[] = [];
  for (let i = 0; i < hepsi.length; i += VARLIK_PARTISI) {
    const uclu = hepsi.slice(i, i + VARLIK_PARTISI).map((b) => `(${metinSabiti(b.owner)}, ${metinSabiti(b.tip)}, ${metinSabiti(b.ad)})`);
    sorgular.push(`SELECT owner, object_type, object_name FROM all_objects WHERE (owner, object_type, object_name) IN (${uclu.join(", ")})`);
  }
  return sorgular;
}

// The units ("{owner}.{tip}.{ad}") of the entries that no returned row names.
export function eksikBirimler(liste: readonly Breakpoint[], satirlar: readonly unknown[]): Set<string> {
  const var_ = new Set<string>();
  for (const s of satirlar) {
    if (!s || typeof s !== "object") continue;
    const r = s as Record<string, unknown>;
    const al = (k: string) => String(r[k] ?? r[k.toLowerCase()] ?? "");
    var_.add(`${al("OWNER")}.${al("OBJECT_TYPE")}.${al("OBJECT_NAME")}`);
  }
  const eksik = new Set<string>();
  for (const b of liste) if (!var_.has(birimAnahtari(b))) eksik.add(birimAnahtari(b));
  return eksik;
}

// The rows of a report reply: the reply itself when it is a list, or its `satirlar`.
export function raporSatirlari(cevap: unknown): unknown[] {
  if (Array.isArray(cevap)) return cevap;
  if (cevap && typeof cevap === "object" && Array.isArray((cevap as { satirlar?: unknown }).satirlar)) return (cevap as { satirlar: unknown[] }).satirlar;
  return [];
}
