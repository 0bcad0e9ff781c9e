// A window's reload after a language change, and what it carries across: named slots in session storage, each
// taken once, so a later manual reload restores nothing.
import { dilAyarla } from "../cagri/komut";
import { arayuzDili, yarimCeviriler } from "./metin";

export const YUKLEME_ARASI_ANAHTARI = "talbr-yeniden-yukleme";
export const YENIDEN_YUKLEME_ONCESI = "talbr-yeniden-yukleme-oncesi";

export interface BaglantiSlotu {
  acik: string[];
  aktif: string | null;
}

export interface PanelSlotu {
  turler: ("dba" | "git" | "eklentiler")[];
  aktif: string | null;
}

export interface YuklemeArasiSlotlari {
  baglantilar: BaglantiSlotu;
  paneller: PanelSlotu;
}

function oturumDeposu(): Storage | null {
  try {
    return typeof window === "undefined" ? null : window.sessionStorage;
  } catch {
    return null;
  }
}

// Unreadable storage or a text that is not a JSON object makes the carry-over do nothing at all.
function kaydiOku(depo: Storage): Record<string, unknown> | null {
  const ham = depo.getItem(YUKLEME_ARASI_ANAHTARI);
  if (ham === null) return {};
  const kayit: unknown = JSON.parse(ham);
  return typeof kayit === "object" && kayit !== null && !Array.isArray(kayit)
    ? (kayit as Record<string, unknown>)
    : null;
}

export function yuklemeArasiSakla<S extends keyof YuklemeArasiSlotlari>(slot: S, deger: YuklemeArasiSlotlari[S]): void {
  try {
    const depo = oturumDeposu();
    if (!depo) return;
    const kayit = kaydiOku(depo);
    if (!kayit) return;
    kayit[slot] = deger;
    depo.setItem(YUKLEME_ARASI_ANAHTARI, JSON.stringify(kayit));
  } catch {
    // nothing is carried over
  }
}

export function yuklemeArasiAl<S extends keyof YuklemeArasiSlotlari>(slot: S): YuklemeArasiSlotlari[S] | null {
  try {
    const depo = oturumDeposu();
    if (!depo) return null;
    const kayit = kaydiOku(depo);
    if (!kayit || !Object.hasOwn(kayit, slot)) return null;
    const deger = kayit[slot] as YuklemeArasiSlotlari[S];
    delete kayit[slot];
    if (Object.keys(kayit).length === 0) depo.removeItem(YUKLEME_ARASI_ANAHTARI);
    else depo.setItem(YUKLEME_ARASI_ANAHTARI, JSON.stringify(kayit));
    return deger ?? null;
  } catch {
    return null;
  }
}

// Work that must end with this page rather than outlive it unseen (a sampler the page started): each runs before
// the reload, which waits for them at most `ONCESI_SINIRI_MS`.
const oncesiIsler = new Set<() => Promise<unknown>>();
export const ONCESI_SINIRI_MS = 3000;

export function yenidenYuklemeOncesiKaydet(is: () => Promise<unknown>): () => void {
  oncesiIsler.add(is);
  return () => oncesiIsler.delete(is);
}

// Tells the core the language first, so its texts and menu match the reloaded page; then ends what the page
// started and lets the views write their slots, then reloads.
export async function yenidenYukle(yenile: () => void = () => window.location.reload()): Promise<void> {
  try {
    await dilAyarla(arayuzDili());
  } catch {
    // the core keeps its previous language
  }
  let sinir: ReturnType<typeof setTimeout> | undefined;
  await Promise.race([
    Promise.allSettled([...oncesiIsler].map((is) => Promise.resolve().then(is))),
    new Promise((bitti) => (sinir = setTimeout(bitti, ONCESI_SINIRI_MS))),
  ]);
  clearTimeout(sinir);
  window.dispatchEvent(new Event(YENIDEN_YUKLEME_ONCESI));
  yenile();
}

declare global {
  interface Window {
    __dilDenetim?: () => string[];
  }
}

// Every window, before its first render: the page's language, the core's language, and a console note for
// entries that lack a text.
export function pencereDiliniKur(): void {
  const dil = arayuzDili();
  if (typeof document !== "undefined") document.documentElement.lang = dil;
  dilAyarla(dil).catch(() => {});
  if (typeof window !== "undefined") window.__dilDenetim = yarimCeviriler;
  const eksik = yarimCeviriler();
  if (eksik.length > 0) console.warn("[dil] yarım çeviri:", eksik);
}
