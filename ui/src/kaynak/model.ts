// What the source tab works out from its text and its replies: the members list, the first line to show, the
// test block's candidates, the compile result as a message, panel rows and editor markers, the DDL tab's text.
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import type { EditorIsareti } from "../editor/KodEditoru";
import type { KaynakHedefi } from "../depolar/sekmeler";
import { testBlogu } from "../plsql/imza";
import { ddlKopyasi } from "../agac/model";

export const UYE_TAVANI = 500;

// Types that have an editing mode and a compile button (outside DDL and member tabs).
export const DUZENLENIR: ReadonlySet<string> = new Set([
  "PACKAGE", "PACKAGE BODY", "PROCEDURE", "FUNCTION", "TRIGGER", "TYPE", "TYPE BODY", "VIEW",
]);

export const duzenlenirMi = (k: KaynakHedefi): boolean => !k.ddl && !k.uye && DUZENLENIR.has(k.tip);
export const paketMi = (tip: string): boolean => tip === "PACKAGE" || tip === "PACKAGE BODY";

// ---- members -----------------------------------------------------------------------------------------------------

export interface Uye {
  tur: "prc" | "fn";
  ad: string;
  satir: number;
}

const UYE_SATIRI = /^[ \t]*(PROCEDURE|FUNCTION)[ \t]+([A-Za-z0-9_#$]+)/i;

export function uyeler(metin: string): { uyeler: Uye[]; tavan: boolean } {
  const r: Uye[] = [];
  const satirlar = metin.split("\n");
  for (let i = 0; i < satirlar.length; i++) {
    const m = UYE_SATIRI.exec(satirlar[i]!);
    if (!m) continue;
    if (r.length === UYE_TAVANI) return { uyeler: r, tavan: true };
    r.push({ tur: m[1]!.toUpperCase() === "PROCEDURE" ? "prc" : "fn", ad: m[2]!, satir: i + 1 });
  }
  return { uyeler: r, tavan: false };
}

export type UyeSirasi = "kaynak" | "ad" | "tur";
export const UYE_SIRA_ANAHTARI = "kaynak-uye-sira";

export function uyeSirasi(deger: string | null | undefined): UyeSirasi {
  return deger === "ad" || deger === "tur" ? deger : "kaynak";
}

export interface UyeSatiri {
  uye: Uye;
  // The matched part of the name, for highlighting.
  eslesme: { bas: number; son: number } | null;
  // ":{line}" shown: the name occurs more than once.
  cift: boolean;
  // The group heading placed before this row (type order only).
  grup: "kaynak.uye-prosedurler" | "kaynak.uye-fonksiyonlar" | null;
}

const adKarsilastir = new Intl.Collator("en", { sensitivity: "base" });
const buyuk = (s: string) => s.toLocaleUpperCase("en-US");

export function uyeSatirlari(liste: readonly Uye[], arama: string, sira: UyeSirasi): UyeSatiri[] {
  const sayac = new Map<string, number>();
  for (const u of liste) sayac.set(buyuk(u.ad), (sayac.get(buyuk(u.ad)) ?? 0) + 1);
  const aranan = arama.trim().toLocaleLowerCase("en-US");
  const secilen = liste
    .map((uye) => {
      const i = aranan ? uye.ad.toLocaleLowerCase("en-US").indexOf(aranan) : -1;
      return { uye, eslesme: i >= 0 ? { bas: i, son: i + aranan.length } : null };
    })
    .filter((x) => !aranan || x.eslesme !== null);
  const adla = (a: Uye, b: Uye) => adKarsilastir.compare(a.ad, b.ad) || a.satir - b.satir;
  if (sira === "ad") secilen.sort((a, b) => adla(a.uye, b.uye));
  if (sira === "tur") secilen.sort((a, b) => (a.uye.tur === b.uye.tur ? adla(a.uye, b.uye) : a.uye.tur === "prc" ? -1 : 1));
  return secilen.map((x, i) => {
    const onceki = secilen[i - 1]?.uye.tur;
    const grup =
      sira === "tur" && onceki !== x.uye.tur ? (x.uye.tur === "prc" ? "kaynak.uye-prosedurler" : "kaynak.uye-fonksiyonlar") : null;
    return { ...x, cift: (sayac.get(buyuk(x.uye.ad)) ?? 0) > 1, grup };
  });
}

// The member whose line is the greatest not after the cursor line.
export function aktifUye(liste: readonly Uye[], imlecSatiri: number): Uye | null {
  let r: Uye | null = null;
  for (const u of liste) if (u.satir <= imlecSatiri && (!r || u.satir > r.satir)) r = u;
  return r;
}

// ---- first line ----------------------------------------------------------------------------------------------------

// The line where member `ad` is defined: the first candidate that is a body (IS/AS before any ";"), else the first
// candidate; null when the name is not a plain name or is not there.
export function uyeSatiri(metin: string, ad: string): number | null {
  if (!/^[A-Za-z0-9_#$]+$/.test(ad)) return null;
  const desen = new RegExp(`^[ \\t]*(?:PROCEDURE|FUNCTION)[ \\t]+${ad.replace(/\$/g, "\\$")}(?![A-Za-z0-9_#$])`, "i");
  const satirlar = metin.split("\n");
  let ofset = 0;
  let ilk: number | null = null;
  for (let i = 0; i < satirlar.length; i++) {
    const s = satirlar[i]!;
    if (desen.test(s)) {
      ilk ??= i + 1;
      const ileri = metin.slice(ofset, ofset + 4000).replace(/--[^\n]*/g, "");
      const m = /;|\b(IS|AS)\b/i.exec(ileri.slice(s.search(/PROCEDURE|FUNCTION/i) + 1));
      if (m && m[0] !== ";") return i + 1;
    }
    ofset += s.length + 1;
  }
  return ilk;
}

export function ilkSatir(metin: string, k: KaynakHedefi): number {
  if (k.satir && k.satir > 0) return k.satir;
  const ad = k.hedef ?? k.uye;
  return (ad ? uyeSatiri(metin, ad) : null) ?? 1;
}

// ---- test block ----------------------------------------------------------------------------------------------------

// The block for the first candidate with a signature in the text: the given name, the standalone unit's own name,
// the package member around the line.
export function testBloguAdaylari(
  metin: string,
  k: Pick<KaynakHedefi, "owner" | "tip" | "obje">,
  ad: string | null,
  satir: number | null,
  calistirmaTusu: string,
): { blok: string; uye: string } | { yok: string } {
  const paket = paketMi(k.tip);
  const adaylar: string[] = [];
  if (ad) adaylar.push(ad);
  if (k.tip === "PROCEDURE" || k.tip === "FUNCTION") adaylar.push(k.obje);
  if (paket && satir !== null) {
    const u = aktifUye(uyeler(metin).uyeler, satir);
    if (u) adaylar.push(u.ad);
  }
  const onek = paket ? `${k.owner}.${k.obje}` : k.owner;
  for (const a of adaylar) {
    const blok = testBlogu(metin, onek, a, calistirmaTusu);
    if (blok) return { blok, uye: a };
  }
  return { yok: arayuzMetin("kaynak.imza-yok", ad || k.obje) };
}

// ---- compile result ------------------------------------------------------------------------------------------------

export interface DerlemeSatiri {
  LINE?: unknown;
  POSITION?: unknown;
  ATTRIBUTE?: unknown;
  TEXT?: unknown;
}

export interface DerlemeSonucu {
  durum: string;
  hatalar: DerlemeSatiri[];
}

export function derlemeSonucu(y: unknown): DerlemeSonucu {
  const o = (y ?? {}) as { durum?: unknown; hatalar?: unknown };
  return {
    durum: typeof o.durum === "string" ? o.durum : "?",
    hatalar: Array.isArray(o.hatalar) ? o.hatalar.filter((h): h is DerlemeSatiri => typeof h === "object" && h !== null) : [],
  };
}

const uyariMi = (h: DerlemeSatiri) => h.ATTRIBUTE === "WARNING";
const sayi = (v: unknown) => {
  const n = typeof v === "number" ? v : typeof v === "string" && v.trim() !== "" ? Number(v) : NaN;
  return Number.isFinite(n) && n > 0 ? Math.floor(n) : 1;
};
const metni = (v: unknown) => (typeof v === "string" ? v : v == null ? "" : String(v)).trim();

export function derlemeMesaji(owner: string, obje: string, s: DerlemeSonucu): string {
  const hata = s.hatalar.filter((h) => !uyariMi(h)).length;
  const uyari = s.hatalar.length - hata;
  return (
    arayuzMetin("kaynak.derlendi", `${owner}.${obje}`, s.durum) +
    (hata > 0 ? arayuzMetin("kaynak.derleme-hata-sayi", hata) : "") +
    (uyari > 0 ? arayuzMetin("kaynak.derleme-uyari-sayi", uyari) : "")
  );
}

export interface PanelSatiri {
  uyari: boolean;
  konum: string;
  metin: string;
}

export function panelSatirlari(s: DerlemeSonucu | null): PanelSatiri[] {
  return (s?.hatalar ?? []).map((h) => ({
    uyari: uyariMi(h),
    konum: arayuzMetin("kaynak.derleme-satir", h.LINE ?? "", h.POSITION ?? ""),
    metin: metni(h.TEXT),
  }));
}

export function isaretler(s: DerlemeSonucu | null, yiginSatiri: number | null): EditorIsareti[] {
  const r: EditorIsareti[] = (s?.hatalar ?? []).map((h) => ({
    satir: sayi(h.LINE),
    kolon: sayi(h.POSITION),
    mesaj: metni(h.TEXT),
    uyari: uyariMi(h),
  }));
  if (yiginSatiri && yiginSatiri > 0) r.push({ satir: yiginSatiri, kolon: 1, mesaj: arayuzMetin("ws.cagri-yigini-satiri"), uyari: false });
  return r;
}

// ---- DDL tab -------------------------------------------------------------------------------------------------------

// `ddl_al`'s reply as the tab's text, or the error to show: its own `hatalar` first, so a failed fetch says why.
export function ddlMetni(y: unknown, k: Pick<KaynakHedefi, "owner" | "tip" | "obje">): { metin: string } | { hata: string } {
  const d = ddlKopyasi(y);
  if ("hata" in d || d.metin.trim() === "")
    return { hata: ("hata" in d && d.hata.trim()) || arayuzMetin("kaynak.ddl-yok", `${k.owner}.${k.obje}`, objeTipiAdi(k.tip)) };
  return { metin: `${arayuzMetin("kaynak.ddl-yorum", k.tip)}\n${d.metin.trim()}` };
}
