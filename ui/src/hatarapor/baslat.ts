// Starting an error report: from any window the request reaches the main window, which takes a screenshot of
// itself, gathers its context (open worksheets, messages, the active connection, script errors, interface facts)
// and opens the report window with it.
import { olayYay } from "../cagri/olaylar";
import { ekranGoruntusuAl } from "../cagri/sarmalayicilar";
import type { Mesaj } from "../bildirim/depo";
import { DEPO_ANAHTARI } from "../depolar/sekmeler";
import { pencereEtiketi } from "../pencere/etiket";
import { EKRAN_SURESI_MS, JS_HATA_SINIRI } from "./model";

// The in-page event the launcher of the main window follows.
export const HATA_BILDIR_AC = "hata-bildir-ac";
// The global event other windows send the main window.
export const HATA_BILDIR_ISTE = "hata-bildir-iste";
const KALICI_BOSALT = "talbr-kalici-bosalt";
const MESAJ_SINIRI = 2000;

export interface HataOlayi {
  baglam: string | null;
  ekran: string | null;
}

export interface HataBaglami {
  mesajlar: string[];
  baglanti: unknown;
  arayuz: { aktif_baglanti: string | null; baglanti_sayisi: number };
}

export interface ToplaGirdisi {
  worksheetler: { baslik: string; icerik: string; baglanti: string | null }[];
  mesajlar: string[];
  baglam: string | null;
  baglanti: unknown;
  ekran: string | null;
  js_hatalari: string[];
  arayuz: Record<string, unknown>;
}

let saglayici: (() => HataBaglami) | null = null;

// The main view registers what only it knows; registering again replaces it. The release clears it unless
// another registration came since.
export function hataBaglamiSaglayici(s: () => HataBaglami): () => void {
  saglayici = s;
  return () => {
    if (saglayici === s) saglayici = null;
  };
}

// The messages panel's texts as a report shows them, oldest first.
export function mesajMetinleri(liste: readonly Mesaj[]): string[] {
  return liste.slice(-MESAJ_SINIRI).map((m) => (m.adet > 1 ? `${m.metin} (×${m.adet})` : m.metin));
}

const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === "object" && x !== null;

function acikWorksheetler(): ToplaGirdisi["worksheetler"] {
  try {
    // The tab store writes what is pending at once, so the report has the text as typed.
    window.dispatchEvent(new Event(KALICI_BOSALT));
    const liste: unknown = JSON.parse(localStorage.getItem(DEPO_ANAHTARI) ?? "[]");
    if (!Array.isArray(liste)) return [];
    return liste
      .filter(nesneMi)
      .filter((s) => (s.tur === undefined || s.tur === "worksheet") && typeof s.icerik === "string" && s.icerik.trim() !== "")
      .map((s) => ({
        baslik: typeof s.baslik === "string" && s.baslik !== "" ? s.baslik : "Worksheet",
        icerik: typeof s.icerik === "string" ? s.icerik : "",
        baglanti: typeof s.baglanti === "string" ? s.baglanti : null,
      }));
  } catch {
    return [];
  }
}

export function raporGirdisiKur(olay: HataOlayi): ToplaGirdisi {
  const worksheetler = acikWorksheetler();
  let b: HataBaglami | null = null;
  try {
    b = saglayici?.() ?? null;
  } catch (e) {
    console.warn("[hata-bildir] context could not be read:", e);
  }
  const arayuz: Record<string, unknown> = {
    ...(b?.arayuz ?? {}),
    konum: `${location.pathname}${location.search}`,
    ekran_boyutu: `${window.innerWidth}x${window.innerHeight}`,
    uygulama_acik: b !== null,
  };
  return {
    worksheetler,
    mesajlar: b?.mesajlar ?? [],
    baglam: olay.baglam,
    baglanti: b?.baglanti ?? null,
    ekran: olay.ekran,
    js_hatalari: (window.__jsHatalari ?? []).slice(-JS_HATA_SINIRI),
    arayuz,
  };
}

// The page's own rendering, raced against a timer; the renderer loads only when a report needs it.
async function sayfaGoruntusu(): Promise<string | null> {
  let zamanlayici: ReturnType<typeof setTimeout> | undefined;
  const zaman = new Promise<null>((coz) => {
    zamanlayici = setTimeout(() => coz(null), EKRAN_SURESI_MS);
  });
  // Only the standard properties are copied: custom properties (the editor's theme defines two thousand) would be
  // copied onto every element, which makes the copy tens of megabytes and never ready in time; the standard
  // properties already hold their resolved values.
  const ozellikler = Array.from(getComputedStyle(document.documentElement)).filter((o) => !o.startsWith("--"));
  const cizim = import("html-to-image").then(({ toPng }) =>
    toPng(document.body, {
      includeStyleProperties: ozellikler,
      width: window.innerWidth,
      height: window.innerHeight,
      pixelRatio: 1,
      skipFonts: true,
      cacheBust: false,
      backgroundColor: getComputedStyle(document.body).backgroundColor,
      // Hidden tab panels are not drawn, so they are not copied.
      filter: (n) => !(n instanceof HTMLElement) || !n.hidden,
    }),
  );
  try {
    return await Promise.race([cizim, zaman]);
  } finally {
    clearTimeout(zamanlayici);
  }
}

async function ekranGoruntusu(): Promise<string | null> {
  try {
    return await ekranGoruntusuAl();
  } catch {
    // the core takes none; the page draws itself
  }
  try {
    return await sayfaGoruntusu();
  } catch {
    console.warn("[hata-bildir] ekran goruntusu alinamadi");
    return null;
  }
}

let suruyor = false;

const anaPencereMi = (): boolean => {
  const e = pencereEtiketi();
  return e === null || e === "main";
};

// Every entry point calls this: the menu, the shortcut, the report buttons, other windows' requests.
export function hataBildirBaslat(baglam?: string | null): void {
  const b = baglam ?? null;
  if (!anaPencereMi()) {
    olayYay(HATA_BILDIR_ISTE, { baglam: b }).catch((e: unknown) => console.error("[hata-bildir]", e));
    return;
  }
  if (suruyor) return;
  suruyor = true;
  void ekranGoruntusu().then((ekran) => {
    try {
      window.dispatchEvent(new CustomEvent<HataOlayi>(HATA_BILDIR_AC, { detail: { baglam: b, ekran } }));
    } finally {
      suruyor = false;
    }
  });
}

// For tests: a fresh page.
export function baslatmaDurumunuSifirla(): void {
  suruyor = false;
  saglayici = null;
}
