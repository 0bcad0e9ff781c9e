// The error report's logic without the DOM: the form a report starts with, the parts as the core hands them, their
// labels, sizes and previews, and the error texts the core sends as keys of the text table.
import { arayuzMetin } from "../dil/metin";

export const ONEMLER = ["dusuk", "orta", "yuksek", "engelleyici"] as const;
export type Onem = (typeof ONEMLER)[number];

export const BASLIK_SINIRI = 200;
export const EPOSTA_SINIRI = 254;
export const ONIZLEME_SINIRI = 200_000;
export const BOYUT_UYARISI = 10_485_760;
export const JS_HATA_SINIRI = 50;
export const EKRAN_SURESI_MS = 10_000;
const BASLIK_ONERI_SINIRI = 160;

export interface RaporFormu {
  baslik: string;
  aciklama: string;
  adimlar: string;
  beklenen: string;
  gerceklesen: string;
  onem: Onem;
  e_posta: string;
}

export interface Parca {
  kimlik: string;
  ad: string;
  tur: string;
  icerik: string;
  boyut: number;
}

// Code points, not UTF-16 units: a cut never splits a character in two.
export function karakterKes(s: string, n: number): string {
  let i = 0;
  let sayi = 0;
  while (i < s.length && sayi < n) {
    const c = s.codePointAt(i) ?? 0;
    i += c > 0xffff ? 2 : 1;
    sayi++;
  }
  return s.slice(0, i);
}

// The first non-blank line of the context is the title; the whole context is what happened.
export function ilkForm(baglam: string | null, ePosta: string | null): RaporFormu {
  const satir = (baglam ?? "").split(/\r?\n/).find((s) => s.trim() !== "") ?? "";
  return {
    baslik: karakterKes(satir.trim(), BASLIK_ONERI_SINIRI),
    aciklama: "",
    adimlar: "",
    beklenen: "",
    gerceklesen: baglam ?? "",
    onem: "orta",
    e_posta: karakterKes(ePosta ?? "", EPOSTA_SINIRI),
  };
}

const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === "object" && x !== null;

// The core's reply as parts; anything that is not one is left out.
export function parcalariOku(yanit: unknown): Parca[] {
  if (!Array.isArray(yanit)) return [];
  const v: Parca[] = [];
  for (const p of yanit) {
    if (!nesneMi(p)) continue;
    const { kimlik, ad, tur, icerik, boyut } = p;
    if (typeof kimlik !== "string" || typeof ad !== "string" || typeof tur !== "string") continue;
    if (typeof icerik !== "string" || typeof boyut !== "number") continue;
    v.push({ kimlik, ad, tur, icerik, boyut });
  }
  return v;
}

export function boyutMetni(n: number): string {
  if (n < 1024) return `${n} B`;
  if (n < 1_048_576) return `${(n / 1024).toFixed(1)} KB`;
  return `${(n / 1_048_576).toFixed(1)} MB`;
}

export function parcaEtiketi(p: Parca): string {
  const anahtar = `hatarapor.ek-${p.kimlik.startsWith("ws-") ? "ws" : p.kimlik}`;
  const metin = arayuzMetin(anahtar);
  return metin === anahtar ? p.ad : metin;
}

export function onizlemeMetni(icerik: string): string {
  if (icerik.length <= ONIZLEME_SINIRI) return icerik;
  return `${icerik.slice(0, ONIZLEME_SINIRI)}\n${arayuzMetin("hatarapor.onizleme-kesildi")}`;
}

export interface Secim {
  secili: Parca[];
  toplam: number;
  fazla: boolean;
}

export function secim(parcalar: readonly Parca[], cikarilan: ReadonlySet<string>): Secim {
  const secili = parcalar.filter((p) => !cikarilan.has(p.kimlik));
  const toplam = secili.reduce((t, p) => t + p.boyut, 0);
  return { secili, toplam, fazla: toplam > BOYUT_UYARISI };
}

// A failure's text: the core's "hatarapor." keys are looked up with what follows U+001F as {0}; other texts
// (a file system's own, say) are shown as they came.
export function raporHataMetni(e: unknown): string {
  const ham = e instanceof Error ? e.message : String(e);
  const metin = ham.replace(/^Error:\s*/, "");
  const [ilk = "", ikinci = ""] = metin.split("\u001f");
  return ilk.startsWith("hatarapor.") ? arayuzMetin(ilk, ikinci) : metin;
}
