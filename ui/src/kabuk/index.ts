// The page side of the shell: commands to the core, events from and to windows, this window's operations, exit
// and relaunch. The transport is the one the host announced on `window.__TALBR_KABUK__` before the page's
// scripts ran; views never talk to a transport themselves.
import { httpTasima } from "./http";
import { type Alicilar, type Argumanlar, type KabukIsareti, type Tasima } from "./tasima";
import { taban64Kodla } from "./taban64";
import { webkitTasima } from "./webkit";

export type { Argumanlar } from "./tasima";

// `gonderen`: the label of the window that sent the event, as the core stamped it; absent for the core's own.
export type OlayIsleyici<T = unknown> = (yuk: T, gonderen?: string) => void;
// Ends a subscription; may fail when the shell refuses, so callers can try again.
export type DinlemeBitir = () => Promise<void>;

export interface KapatmaIstegi {
  // Keeps the window open.
  engelle(): void;
}
export type KapatmaIsleyici = (istek: KapatmaIstegi) => void | Promise<void>;

const dinleyiciler = new Map<string, Map<number, OlayIsleyici>>();
const kapatmaDinleyicileri = new Set<KapatmaIsleyici>();
let duzenlemeIsleyici: ((komut: string) => boolean) | null = null;
let sonraki = 1;
let tasima: Tasima | null = null;

const alicilar: Alicilar = {
  olay(ad, yuk, gonderen) {
    const d = dinleyiciler.get(ad);
    if (!d) return;
    for (const isleyici of [...d.values()]) {
      try {
        if (gonderen) isleyici(yuk, gonderen);
        else isleyici(yuk);
      } catch (e) {
        console.error(`a listener of ${ad} failed`, e);
      }
    }
  },
  kapatmaIstegi() {
    if (kapatmaDinleyicileri.size === 0) return false;
    void kapatmaIsle();
    return true;
  },
  duzenle(komut) {
    try {
      return duzenlemeIsleyici?.(komut) === true;
    } catch (e) {
      console.error("an edit handler failed", e);
      return false;
    }
  },
};

async function kapatmaIsle(): Promise<void> {
  let engellendi = false;
  const istek: KapatmaIstegi = { engelle: () => (engellendi = true) };
  for (const isleyici of [...kapatmaDinleyicileri]) {
    try {
      await isleyici(istek);
    } catch (e) {
      console.error("a close listener failed", e);
    }
  }
  if (!engellendi) await pencere.yokEt().catch((e: unknown) => console.error("the window could not be destroyed:", e));
}

export function tasimaKur(isaret: KabukIsareti | undefined): Tasima | null {
  if (!isaret) return null;
  switch (isaret.tur) {
    case "webkit":
      return webkitTasima(isaret, alicilar);
    case "http":
      return httpTasima(isaret, alicilar);
    default:
      return null;
  }
}

function sayfadanKur(): Tasima | null {
  return tasimaKur(typeof window === "undefined" ? undefined : window.__TALBR_KABUK__);
}

function etkinTasima(): Tasima {
  if (!tasima) tasima = sayfadanKur();
  if (!tasima) throw new Error("this page was not opened by the application's shell");
  return tasima;
}

// For tests: a transport of their own, or null to pick it again from the page.
export function tasimaAyarla(t: Tasima | null): void {
  dinleyiciler.clear();
  kapatmaDinleyicileri.clear();
  tasima = t ?? sayfadanKur();
}

// Sends one command; resolves with the core's result, rejects with its error text unchanged.
export function cagir<T = unknown>(komut: string, argumanlar?: Argumanlar | null): Promise<T> {
  let t: Tasima;
  try {
    t = etkinTasima();
  } catch (e) {
    return Promise.reject(e instanceof Error ? e.message : String(e));
  }
  return t.gonder(sonraki++, komut, argumanlar ?? null) as Promise<T>;
}

// A command whose payload is raw bytes (the other arguments go with it).
export function cagirHam<T = unknown>(komut: string, baytlar: Uint8Array, argumanlar?: Argumanlar | null): Promise<T> {
  return cagir<T>(komut, { ...(argumanlar ?? {}), __ham: taban64Kodla(baytlar) });
}

export function pencereEtiketi(): string {
  return etkinTasima().pencere;
}

// Subscribes to an event pushed to this window. The shell admits the subscription first (window permissions).
export async function dinle<T = unknown>(ad: string, isleyici: OlayIsleyici<T>): Promise<DinlemeBitir> {
  const id = sonraki++;
  await cagir("plugin:event|listen", { event: ad, handler: id });
  let d = dinleyiciler.get(ad);
  if (!d) dinleyiciler.set(ad, (d = new Map()));
  d.set(id, isleyici as OlayIsleyici);
  return async () => {
    const m = dinleyiciler.get(ad);
    if (m) {
      m.delete(id);
      if (m.size === 0) dinleyiciler.delete(ad);
    }
    await cagir("plugin:event|unlisten", { event: ad, eventId: id });
  };
}

// Emits to every window (this one included); resolves once the shell has taken the event.
export function yay(ad: string, yuk: unknown = null): Promise<void> {
  return cagir<void>("plugin:event|emit", { event: ad, payload: yuk ?? null });
}

export function yayPencereye(etiket: string, ad: string, yuk: unknown = null): Promise<void> {
  return cagir<void>("plugin:event|emit_to", { target: etiket, event: ad, payload: yuk ?? null });
}

// Operations on this page's own window.
export const pencere = {
  etiket: pencereEtiketi,
  goster: () => cagir<void>("plugin:window|show", { label: pencereEtiketi() }),
  odakla: () => cagir<void>("plugin:window|set_focus", { label: pencereEtiketi() }),
  baslikAyarla: (baslik: string) => cagir<void>("plugin:window|set_title", { label: pencereEtiketi(), value: baslik }),
  kapat: () => cagir<void>("plugin:window|close", { label: pencereEtiketi() }),
  yokEt: () => cagir<void>("plugin:window|destroy", { label: pencereEtiketi() }),
  // Listeners run when the window is asked to close; unless one calls `engelle`, the window is destroyed after.
  kapatmaIstegiDinle(isleyici: KapatmaIsleyici): () => void {
    kapatmaDinleyicileri.add(isleyici);
    return () => {
      kapatmaDinleyicileri.delete(isleyici);
    };
  },
  // The native menu's Undo and Redo: the handler returns true when it did the edit itself.
  duzenlemeIstegiDinle(isleyici: (komut: string) => boolean): () => void {
    duzenlemeIsleyici = isleyici;
    return () => {
      if (duzenlemeIsleyici === isleyici) duzenlemeIsleyici = null;
    };
  },
};

// Addresses open in the system's default application.
export const acici = {
  adresAc: (url: string) => cagir<void>("plugin:opener|open_url", { url }),
};

export const surec = {
  cik: (kod = 0) => cagir<void>("plugin:process|exit", { code: kod }),
  yenidenBaslat: () => cagir<void>("plugin:process|restart", {}),
};

// At once, so that the host can deliver events and close requests before the page's first call.
tasima = sayfadanKur();
