// The page zoom of the main window and the worksheet windows: a percentage under its own storage key, applied as
// the CSS zoom of the document element. `talbr-zoom` asks for a zoom, `talbr-zoom-degisti` announces one; the
// settings bridge repeats both in the other windows.
import { arayuzMetin } from "../dil/metin";
import { ZOOM_KOMBOLARI } from "../kisayol/harita";
import { kisayolKaydi, type KisayolKaydi } from "../kisayol/kayit";
import { varsayilanOrtam, type PencereOrtami } from "./ortam";

export const ZOOM_ANAHTARI = "zoom";
export const ZOOM_ISTEGI = "talbr-zoom";
export const ZOOM_DEGISTI = "talbr-zoom-degisti";
export const ZOOM_EN_AZ = 50;
export const ZOOM_EN_COK = 200;
export const ZOOM_ADIMI = 10;
export const ZOOM_SECENEKLERI = [80, 90, 100, 110, 125, 150, 175, 200] as const;

export const zoomSinirla = (n: number): number => Math.min(ZOOM_EN_COK, Math.max(ZOOM_EN_AZ, n));

// A requested zoom: a missing, zero or unreadable value means 100.
export function zoomCoz(deger: unknown): number {
  const n = typeof deger === "number" ? deger : typeof deger === "string" && deger.trim() !== "" ? Number(deger) : NaN;
  if (!Number.isFinite(n) || n === 0) return 100;
  return zoomSinirla(n);
}

export type ZoomOrtami = PencereOrtami;

export function kayitliZoom(o: ZoomOrtami = varsayilanOrtam): number {
  try {
    return zoomCoz(o.depolama()?.getItem(ZOOM_ANAHTARI) ?? null);
  } catch {
    return 100;
  }
}

function zoomKaydet(o: ZoomOrtami, n: number): void {
  try {
    o.depolama()?.setItem(ZOOM_ANAHTARI, String(n));
  } catch {
    // the window keeps the zoom until its next reload
  }
}

export function zoomUygula(n: number, o: ZoomOrtami = varsayilanOrtam, duyur = true): void {
  const w = o.pencere();
  if (!w) return;
  w.document.documentElement.style.zoom = `${n}%`;
  if (duyur) w.dispatchEvent(new CustomEvent(ZOOM_DEGISTI, { detail: n }));
}

export type ZoomYonu = "arttir" | "azalt" | "sifirla";

// The next zoom from the stored one: ±10 within 50–200, or 100.
export function zoomAdimi(yon: ZoomYonu, o: ZoomOrtami = varsayilanOrtam): number {
  if (yon === "sifirla") return 100;
  return zoomSinirla(kayitliZoom(o) + (yon === "arttir" ? ZOOM_ADIMI : -ZOOM_ADIMI));
}

const TUS_YONU: Readonly<Record<string, ZoomYonu>> = {
  "cmd+=": "arttir",
  "cmd+shift+=": "arttir",
  "cmd++": "arttir",
  "cmd+shift++": "arttir",
  "cmd+-": "azalt",
  "cmd+0": "sifirla",
};

function tuslariBagla(kayit: KisayolKaydi, adim: (yon: ZoomYonu) => void): void {
  for (const kombo of ZOOM_KOMBOLARI) {
    const yon = TUS_YONU[kombo];
    if (yon) kayit.kaydet(kombo, () => adim(yon));
  }
}

function detay(e: Event): unknown {
  return e instanceof CustomEvent ? e.detail : undefined;
}

export interface ZoomSecenekleri {
  ortam?: ZoomOrtami;
  kayit?: KisayolKaydi;
  durum?: (metin: string) => void;  // the status line
}

// The main window, once at its first start: applies the stored zoom, binds the zoom keys for good, stores and
// applies what a key or a `talbr-zoom` asks for.
export function anaPencereZoomKur(s: ZoomSecenekleri = {}): () => void {
  const o = s.ortam ?? varsayilanOrtam;
  const w = o.pencere();
  zoomUygula(kayitliZoom(o), o);
  const ayarla = (n: number) => {
    zoomKaydet(o, n);
    zoomUygula(n, o);
  };
  tuslariBagla(s.kayit ?? kisayolKaydi, (yon) => {
    const n = zoomAdimi(yon, o);
    ayarla(n);
    s.durum?.(arayuzMetin("mesaj.zoom", String(n)));
  });
  const istek = (e: Event) => ayarla(zoomCoz(detay(e)));
  w?.addEventListener(ZOOM_ISTEGI, istek);
  return () => w?.removeEventListener(ZOOM_ISTEGI, istek);
}

// A detached worksheet window: shows the stored zoom without announcing it and follows the others without storing;
// its own keys store the new zoom and ask every window for it.
export function wsPencereZoomKur(s: ZoomSecenekleri = {}): () => void {
  const o = s.ortam ?? varsayilanOrtam;
  const w = o.pencere();
  zoomUygula(kayitliZoom(o), o, false);
  const izle = (e: Event) => zoomUygula(zoomCoz(detay(e)), o, false);
  w?.addEventListener(ZOOM_ISTEGI, izle);
  w?.addEventListener(ZOOM_DEGISTI, izle);
  tuslariBagla(s.kayit ?? kisayolKaydi, (yon) => {
    const n = zoomAdimi(yon, o);
    zoomKaydet(o, n);
    w?.dispatchEvent(new CustomEvent(ZOOM_ISTEGI, { detail: n }));
  });
  return () => {
    w?.removeEventListener(ZOOM_ISTEGI, izle);
    w?.removeEventListener(ZOOM_DEGISTI, izle);
  };
}
