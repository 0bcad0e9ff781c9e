// The favourites in local storage: in the order they were added, without a limit. The Recent and Favorites
// panels, the object tree and the Git panel toggle them; every change is announced in the window.
import { esitGirdi, girdileriCoz, type SonGirdi } from "./son-acilanlar";
import { yerelDepo as yerel } from "../ayarlar/yerel-depo";

export const FAVORI_ANAHTARI = "favoriler";
export const FAVORI_DEGISTI = "talbr-favori-degisti";

export function favorileriOku(depo: Storage | null = yerel()): SonGirdi[] {
  try {
    return girdileriCoz(depo?.getItem(FAVORI_ANAHTARI) ?? null);
  } catch {
    return [];
  }
}

export const favoriMi = (liste: readonly SonGirdi[], g: SonGirdi): boolean => liste.some((x) => esitGirdi(x, g));

// Takes out every equal entry when there is one, else adds it at the end. Returns the list as stored, or null when
// storage refused it (the list is then as it was).
export function favoriDegistir(g: SonGirdi, depo: Storage | null = yerel()): SonGirdi[] | null {
  const liste = favorileriOku(depo);
  const yeni = favoriMi(liste, g) ? liste.filter((x) => !esitGirdi(x, g)) : [...liste, g];
  if (!depo) return null;
  try {
    depo.setItem(FAVORI_ANAHTARI, JSON.stringify(yeni));
  } catch {
    return null;
  }
  window.dispatchEvent(new Event(FAVORI_DEGISTI));
  return yeni;
}
