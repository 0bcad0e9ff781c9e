// The Recent list in local storage: newest first, at most 30, an equal entry taken out before the new one goes on.
export const SON_ANAHTARI = "son-acilanlar";
export const SON_EN_COK = 30;

export interface SonGirdi {
  owner: string;
  tip: string;
  ad: string;
  sql?: string;
}

const ayni = (a: SonGirdi, b: SonGirdi) => a.owner === b.owner && a.tip === b.tip && a.ad === b.ad && (a.sql ?? null) === (b.sql ?? null);

export function sonaEkle(liste: readonly SonGirdi[], g: SonGirdi): SonGirdi[] {
  return [g, ...liste.filter((x) => !ayni(x, g))].slice(0, SON_EN_COK);
}

export function sonAcilanaEkle(g: SonGirdi, depo: Storage | null = yerel()): void {
  if (!depo) return;
  let liste: SonGirdi[] = [];
  try {
    const ham: unknown = JSON.parse(depo.getItem(SON_ANAHTARI) ?? "[]");
    if (Array.isArray(ham)) liste = ham.filter((x): x is SonGirdi => typeof x === "object" && x !== null && typeof x.ad === "string");
  } catch {
    // an unreadable list starts again
  }
  try {
    depo.setItem(SON_ANAHTARI, JSON.stringify(sonaEkle(liste, g)));
    window.dispatchEvent(new Event("talbr-son-degisti"));
  } catch {
    // the list stays as it was
  }
}

function yerel(): Storage | null {
  try {
    return typeof window === "undefined" ? null : window.localStorage;
  } catch {
    return null;
  }
}
