// Light or dark mode: stored under its own key, else the system's appearance; applied as `data-tema` on the
// document element. A change in one window is announced with `talbr-tema-modu`, carrying the stored choice, which
// the settings bridge repeats in the other windows; they take the choice from the event, since their copy of the
// storage may not have the write yet.
import { useCallback, useEffect, useState } from "react";
import { varsayilanOrtam, type PencereOrtami } from "./ortam";

export const TEMA_ANAHTARI = "tema";
export const TEMA_OLAYI = "talbr-tema-modu";

export type TemaModu = "acik" | "koyu";
export type KayitliTema = TemaModu | "sistem";

export type TemaOrtami = PencereOrtami;

const SISTEM_KOYU = "(prefers-color-scheme: dark)";

// "sistem" when nothing is stored, the storage cannot be read, or it holds any other text.
export function kayitliTema(o: TemaOrtami = varsayilanOrtam): KayitliTema {
  try {
    const t = o.depolama()?.getItem(TEMA_ANAHTARI);
    return t === "acik" || t === "koyu" ? t : "sistem";
  } catch {
    return "sistem";
  }
}

export function sistemKoyuMu(o: TemaOrtami = varsayilanOrtam): boolean {
  try {
    return o.pencere()?.matchMedia?.(SISTEM_KOYU).matches ?? false;
  } catch {
    return false;
  }
}

export function etkinTema(o: TemaOrtami = varsayilanOrtam): TemaModu {
  return etkin(kayitliTema(o), o);
}

export function temaUygula(mod: TemaModu, kok: HTMLElement | null = typeof document === "undefined" ? null : document.documentElement): void {
  if (!kok) return;
  if (mod === "koyu") kok.setAttribute("data-tema", "koyu");
  else kok.removeAttribute("data-tema");
}

function yaz(o: TemaOrtami, deger: TemaModu | null): void {
  try {
    const d = o.depolama();
    if (deger === null) d?.removeItem(TEMA_ANAHTARI);
    else d?.setItem(TEMA_ANAHTARI, deger);
  } catch {
    // the window still switches until its next reload
  }
}

const duyur = (o: TemaOrtami, secim: KayitliTema) => o.pencere()?.dispatchEvent(new CustomEvent(TEMA_OLAYI, { detail: secim }));

// The choice an announcement carries; the storage where it carries none.
export function olaydakiTema(e: Event, o: TemaOrtami = varsayilanOrtam): KayitliTema {
  const d: unknown = e instanceof CustomEvent ? e.detail : undefined;
  return d === "acik" || d === "koyu" || d === "sistem" ? d : kayitliTema(o);
}

function etkin(secim: KayitliTema, o: TemaOrtami): TemaModu {
  if (secim !== "sistem") return secim;
  return sistemKoyuMu(o) ? "koyu" : "acik";
}

// The top bar's button: flips the effective mode and stores it, so the window stops following the system. The
// announcement waits for the current event to finish.
export function temaDegistir(o: TemaOrtami = varsayilanOrtam): TemaModu {
  const yeni: TemaModu = etkinTema(o) === "koyu" ? "acik" : "koyu";
  yaz(o, yeni);
  // What is stored when the announcement goes: a choice made meanwhile is not overtaken by this one.
  setTimeout(() => duyur(o, kayitliTema(o)), 0);
  return yeni;
}

// The settings window's choice; announced at once.
export function temaModuAyarla(secim: KayitliTema, o: TemaOrtami = varsayilanOrtam): void {
  yaz(o, secim === "sistem" ? null : secim);
  duyur(o, secim);
}

// For the root of every window: the effective mode, kept applied, and the toggle.
export function useTema(o: TemaOrtami = varsayilanOrtam): [TemaModu, () => void] {
  const [mod, modAyarla] = useState<TemaModu>(() => etkinTema(o));

  useEffect(() => temaUygula(mod), [mod]);

  useEffect(() => {
    const w = o.pencere();
    if (!w) return;
    const yenile = (e: Event) => modAyarla(etkin(olaydakiTema(e, o), o));
    w.addEventListener(TEMA_OLAYI, yenile);
    const mq = w.matchMedia?.(SISTEM_KOYU);
    const sistem = () => {
      if (kayitliTema(o) === "sistem") modAyarla(etkinTema(o));
    };
    mq?.addEventListener?.("change", sistem);
    return () => {
      w.removeEventListener(TEMA_OLAYI, yenile);
      mq?.removeEventListener?.("change", sistem);
    };
  }, [o]);

  const degistir = useCallback(() => modAyarla(temaDegistir(o)), [o]);
  return [mod, degistir];
}
