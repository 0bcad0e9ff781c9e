// The stack's state and its changes: visibility, order, open set and sizes, and what of it is remembered.
import {
  acikPanelleriOku,
  acikSirala,
  agirliklariOku,
  boylariOku,
  DEPO,
  panelSirasiOnar,
  panelTasi,
  paneliKaydir,
  type PanelKimligi,
} from "../depolar/paneller";

export interface SolPanelDurumu {
  gorunur: boolean;
  sira: PanelKimligi[];
  acik: PanelKimligi[];
  agirlik: Partial<Record<PanelKimligi, number>>;
  boy: Partial<Record<PanelKimligi, number>>;
}

export function solPanelDurumuOku(depo: Storage | null): SolPanelDurumu {
  let kayitliSira: unknown;
  try {
    kayitliSira = JSON.parse(depo?.getItem(DEPO.sira) ?? "null");
  } catch {
    kayitliSira = null;
  }
  const sira = panelSirasiOnar(kayitliSira);
  const acik = acikPanelleriOku(depo, sira);
  return { gorunur: acik.length > 0, sira, acik, agirlik: agirliklariOku(depo), boy: boylariOku(depo) };
}

const ac = (d: SolPanelDurumu, id: PanelKimligi): SolPanelDurumu => ({
  ...d,
  gorunur: true,
  acik: acikSirala([...d.acik, id], d.sira),
});

// The stack hides by itself when its last panel closes.
export function paneliKapat(d: SolPanelDurumu, id: PanelKimligi): SolPanelDurumu {
  const acik = d.acik.filter((x) => x !== id);
  return { ...d, acik, gorunur: d.gorunur && acik.length > 0 };
}

// The side-panel action: hide, or show with Connections when nothing is open.
export function yanPanelDegistir(d: SolPanelDurumu): SolPanelDurumu {
  if (d.gorunur) return { ...d, gorunur: false };
  return d.acik.length === 0 ? ac(d, "baglantilar") : { ...d, gorunur: true };
}

// A panel action of the menu: with the stack hidden it shows the stack with that panel open; else it toggles it.
export function panelDegistir(d: SolPanelDurumu, id: PanelKimligi): SolPanelDurumu {
  if (!d.gorunur) return ac(d, id);
  return d.acik.includes(id) ? paneliKapat(d, id) : ac(d, id);
}

export function paneliAc(d: SolPanelDurumu, id: PanelKimligi): SolPanelDurumu {
  return d.gorunur && d.acik.includes(id) ? d : ac(d, id);
}

export function paneliTasi(d: SolPanelDurumu, id: PanelKimligi, hedef: PanelKimligi, once: boolean): SolPanelDurumu {
  const sira = panelTasi(d.sira, id, hedef, once);
  return { ...d, sira, acik: acikSirala(d.acik, sira) };
}

export function paneliYukariAsagi(d: SolPanelDurumu, id: PanelKimligi, yon: -1 | 1): SolPanelDurumu {
  const sira = paneliKaydir(d.sira, d.acik, id, yon);
  return { ...d, sira, acik: acikSirala(d.acik, sira) };
}

// What changed between two states goes to storage; a failed write is ignored (the stack works on).
export function solPanelKaydet(depo: Storage | null, once: SolPanelDurumu | null, d: SolPanelDurumu): void {
  const yaz = (anahtar: string, deger: unknown) => {
    try {
      depo?.setItem(anahtar, JSON.stringify(deger));
    } catch {
      // storage full or refused
    }
  };
  if (!once || once.acik.join() !== d.acik.join()) yaz(DEPO.acik, d.acik);
  if (!once || once.sira.join() !== d.sira.join()) yaz(DEPO.sira, d.sira);
  if (!once || once.agirlik !== d.agirlik) yaz(DEPO.agirlik, d.agirlik);
  if (!once || once.boy !== d.boy) yaz(DEPO.boy, d.boy);
}
