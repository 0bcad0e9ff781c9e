// Uncaught script errors and unhandled rejections of a window: kept on the page for the error report, written to
// the timing log and announced in the window. Capturing never raises an error of its own.
import { buSurumdeYokMu } from "../cagri/komut";
import { olcumKaydet } from "../cagri/sarmalayicilar";

export type JsHataTuru = "error" | "unhandledrejection";
export const JS_HATA_OLAYI = "talbr-js-hata";

export interface JsHataAyrintisi {
  tur: JsHataTuru;
  metin: string;
}

declare global {
  interface Window {
    __jsHatalari?: string[];
  }
}

function yakalananMetin(hata: unknown): string {
  if (hata instanceof Error) {
    const ozet = `${hata.name}: ${hata.message}`;
    if (!hata.stack) return ozet;
    return `${ozet}\n${hata.stack.split("\n").slice(0, 4).join("\n")}`;
  }
  if (typeof hata === "object" && hata !== null) {
    try {
      return JSON.stringify(hata);
    } catch {
      // falls through to the plain text form
    }
  }
  return String(hata);
}

// The editor component cancels its own work with this rejection; it is no fault.
function iptalMi(hata: unknown): boolean {
  return hata instanceof Error && hata.name === "Canceled" && hata.message === "Canceled";
}

export function jsHatasiKaydet(tur: JsHataTuru, hata: unknown): void {
  try {
    if (tur === "unhandledrejection" && iptalMi(hata)) return;
    // A view that called a command of a subsystem not built yet left the answer unhandled; that is no error of the
    // page's, so the user is not told of one.
    if (tur === "unhandledrejection" && buSurumdeYokMu(hata)) {
      console.info(`[yakalama] ${String(hata)}`);
      return;
    }
    const metin = yakalananMetin(hata);
    const liste = (window.__jsHatalari ??= []);
    liste.push(`${tur}: ${metin}`);
    try {
      olcumKaydet("js_hata", 0, `${tur} | ${metin.slice(0, 900)}`).catch(() => {});
    } catch {
      // no core to write to
    }
    window.dispatchEvent(new CustomEvent<JsHataAyrintisi>(JS_HATA_OLAYI, { detail: { tur, metin } }));
  } catch (e) {
    console.error("a script error could not be recorded:", e);
  }
}

const GURULTU = /ResizeObserver loop/i;

// Installed once per window, first thing at start; returns the function that takes the listeners off.
export function hataYakalamaKur(hedef: Window = window): () => void {
  const hataDinle = (e: ErrorEvent) => {
    const mesaj = e.error instanceof Error ? e.error.message : e.message;
    if (GURULTU.test(mesaj ?? "") || GURULTU.test(e.message ?? "")) return;
    jsHatasiKaydet("error", e.error ?? e.message);
  };
  const redDinle = (e: PromiseRejectionEvent) => jsHatasiKaydet("unhandledrejection", e.reason);
  hedef.addEventListener("error", hataDinle);
  hedef.addEventListener("unhandledrejection", redDinle);
  return () => {
    hedef.removeEventListener("error", hataDinle);
    hedef.removeEventListener("unhandledrejection", redDinle);
  };
}
