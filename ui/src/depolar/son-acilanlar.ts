// The Recent list in local storage: newest first, at most 30, an equal entry taken out before the new one goes on.
import { saklananListe, yerelDepo as yerel } from "../ayarlar/yerel-depo";

export const SON_ANAHTARI = "son-acilanlar";
export const SON_EN_COK = 30;

export interface SonGirdi {
  owner: string;
  tip: string;
  ad: string;
  sql?: string;
}

export function sonaEkle(liste: readonly SonGirdi[], g: SonGirdi): SonGirdi[] {
  return [g, ...liste.filter((x) => !esitGirdi(x, g))].slice(0, SON_EN_COK);
}

// An unreadable list starts again; a failed write leaves the list as it was.
export function sonAcilanaEkle(g: SonGirdi, depo: Storage | null = yerel()): void {
  sonListesiniYaz(sonaEkle(sonAcilanlariOku(depo), g), depo);
}

// Entries without text owner, type and name are dropped; a value that is not a list reads as empty.
export function girdileriCoz(ham: string | null): SonGirdi[] {
  return saklananListe(ham).flatMap((x: unknown): SonGirdi[] => {
    if (typeof x !== "object" || x === null) return [];
    const o = x as Record<string, unknown>;
    if (typeof o.owner !== "string" || typeof o.tip !== "string" || typeof o.ad !== "string") return [];
    return [typeof o.sql === "string" ? { owner: o.owner, tip: o.tip, ad: o.ad, sql: o.sql } : { owner: o.owner, tip: o.tip, ad: o.ad }];
  });
}

// A statement is the same entry when owner and text agree, whatever its shortened name; anything else by owner,
// type and name.
export function esitGirdi(a: SonGirdi, b: SonGirdi): boolean {
  if (a.sql !== undefined || b.sql !== undefined) return a.owner === b.owner && a.sql === b.sql;
  return a.owner === b.owner && a.tip === b.tip && a.ad === b.ad;
}

export const SON_DEGISTI = "talbr-son-degisti";

export function sonAcilanlariOku(depo: Storage | null = yerel()): SonGirdi[] {
  try {
    return girdileriCoz(depo?.getItem(SON_ANAHTARI) ?? null);
  } catch {
    return [];
  }
}

function sonListesiniYaz(liste: readonly SonGirdi[], depo: Storage | null): boolean {
  if (!depo) return false;
  try {
    depo.setItem(SON_ANAHTARI, JSON.stringify(liste));
  } catch {
    return false;
  }
  window.dispatchEvent(new Event(SON_DEGISTI));
  return true;
}

export function sonAcilandanKaldir(g: SonGirdi, depo: Storage | null = yerel()): boolean {
  return sonListesiniYaz(sonAcilanlariOku(depo).filter((x) => !esitGirdi(x, g)), depo);
}

export function sonAcilanlariTemizle(depo: Storage | null = yerel()): boolean {
  return sonListesiniYaz([], depo);
}
