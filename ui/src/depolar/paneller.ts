// The left panel stack's model: which panels exist, their order, which are open, their sizes, and how each is
// read back from storage. Pure apart from the Storage handed in.
export const PANEL_KIMLIKLERI = [
  "baglantilar",
  "dba",
  "son",
  "favori",
  "sorgular",
  "worksheets",
  "yerimleri",
  "breakpoints",
  "isler",
  "git",
] as const;

export type PanelKimligi = (typeof PANEL_KIMLIKLERI)[number];

export interface PanelTanimi {
  baslik: string;
  agirlik: number;
  boy: number;
}

export const PANELLER: Readonly<Record<PanelKimligi, PanelTanimi>> = {
  baglantilar: { baslik: "solpanel.baglantilar", agirlik: 300, boy: 400 },
  dba: { baslik: "solpanel.dba", agirlik: 200, boy: 300 },
  son: { baslik: "solpanel.son", agirlik: 100, boy: 200 },
  favori: { baslik: "solpanel.favoriler", agirlik: 100, boy: 200 },
  sorgular: { baslik: "solpanel.sorgular", agirlik: 100, boy: 260 },
  worksheets: { baslik: "solpanel.worksheetler", agirlik: 100, boy: 220 },
  yerimleri: { baslik: "solpanel.yer-imleri", agirlik: 100, boy: 180 },
  breakpoints: { baslik: "solpanel.breakpoints", agirlik: 100, boy: 160 },
  isler: { baslik: "solpanel.isler", agirlik: 100, boy: 180 },
  git: { baslik: "solpanel.git", agirlik: 200, boy: 360 },
};

export const EN_AZ_PANEL = 84;
export const DEPO = {
  acik: "solpanel-acik-paneller",
  eskiSekme: "solpanel-sekme",
  sira: "solpanel-panel-sirasi",
  agirlik: "solpanel-panel-agirliklari",
  boy: "solpanel-panel-boylari",
} as const;

const panelMi = (x: unknown): x is PanelKimligi => typeof x === "string" && (PANEL_KIMLIKLERI as readonly string[]).includes(x);

function jsonOku(depo: Storage | null, anahtar: string): unknown {
  try {
    const ham = depo?.getItem(anahtar);
    return ham == null ? undefined : JSON.parse(ham);
  } catch {
    return undefined;
  }
}

// Known ids once each, in the stored order; a missing one goes right after the nearest id before it in the
// canonical order (or first), so a panel added by a newer version lands where it belongs.
export function panelSirasiOnar(kayitli: unknown): PanelKimligi[] {
  const sira: PanelKimligi[] = [];
  if (Array.isArray(kayitli)) for (const x of kayitli) if (panelMi(x) && !sira.includes(x)) sira.push(x);
  PANEL_KIMLIKLERI.forEach((id, i) => {
    if (sira.includes(id)) return;
    let yer = 0;
    for (let j = i - 1; j >= 0; j--) {
      const k = sira.indexOf(PANEL_KIMLIKLERI[j]!);
      if (k >= 0) {
        yer = k + 1;
        break;
      }
    }
    sira.splice(yer, 0, id);
  });
  return sira;
}

// Open panels in the current order; the older one-tab key is read when the list is absent.
export function acikPanelleriOku(depo: Storage | null, sira: readonly PanelKimligi[]): PanelKimligi[] {
  let liste = jsonOku(depo, DEPO.acik);
  if (!Array.isArray(liste)) {
    let eski: string | null = null;
    try {
      eski = depo?.getItem(DEPO.eskiSekme) ?? null;
    } catch {
      eski = null;
    }
    liste = eski === null ? ["baglantilar"] : [eski === "objeler" ? "baglantilar" : eski];
  }
  const kume = new Set((liste as unknown[]).map((x) => (x === "objeler" ? "baglantilar" : x)).filter(panelMi));
  return sira.filter((id) => kume.has(id));
}

export function agirliklariOku(depo: Storage | null): Partial<Record<PanelKimligi, number>> {
  const ham = jsonOku(depo, DEPO.agirlik);
  const sonuc: Partial<Record<PanelKimligi, number>> = {};
  if (ham && typeof ham === "object" && !Array.isArray(ham)) {
    for (const [k, v] of Object.entries(ham)) {
      if (panelMi(k) && typeof v === "number" && Number.isFinite(v) && v > 0) sonuc[k] = v;
    }
  }
  return sonuc;
}

const boyGecerli = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v) && v >= EN_AZ_PANEL;

export function boylariOku(depo: Storage | null): Partial<Record<PanelKimligi, number>> {
  const ham = jsonOku(depo, DEPO.boy);
  const kayit = ham && typeof ham === "object" && !Array.isArray(ham) ? (ham as Record<string, unknown>) : {};
  const sonuc: Partial<Record<PanelKimligi, number>> = {};
  for (const id of PANEL_KIMLIKLERI) {
    const v = kayit[id];
    if (boyGecerli(v)) sonuc[id] = v;
    else {
      const yedek = Number(jsonOku(depo, `boyut:solpanel-panel-${id}`));
      if (boyGecerli(yedek)) sonuc[id] = yedek;
    }
  }
  return sonuc;
}

// Opening inserts by the current order; the open list always follows it.
export const acikSirala = (acik: Iterable<PanelKimligi>, sira: readonly PanelKimligi[]): PanelKimligi[] => {
  const k = new Set(acik);
  return sira.filter((id) => k.has(id));
};

// Moves `id` before or after `hedef` in the order.
export function panelTasi(sira: readonly PanelKimligi[], id: PanelKimligi, hedef: PanelKimligi, once: boolean): PanelKimligi[] {
  if (id === hedef) return [...sira];
  const yeni = sira.filter((x) => x !== id);
  const i = yeni.indexOf(hedef);
  if (i < 0) return [...sira];
  yeni.splice(once ? i : i + 1, 0, id);
  return yeni;
}

// One step up or down among the open panels, in the whole order.
export function paneliKaydir(
  sira: readonly PanelKimligi[],
  acik: readonly PanelKimligi[],
  id: PanelKimligi,
  yon: -1 | 1,
): PanelKimligi[] {
  const i = acik.indexOf(id);
  const komsu = acik[i + yon];
  if (i < 0 || !komsu) return [...sira];
  return panelTasi(sira, id, komsu, yon < 0);
}

// Where a dragged header would land: before the panel under the pointer in its upper half, after it in its lower
// half; above the first panel before it, below the last after it.
export function birakmaHedefi(
  kutular: readonly { id: PanelKimligi; ust: number; alt: number }[],
  y: number,
): { hedef: PanelKimligi; once: boolean } | null {
  if (kutular.length === 0) return null;
  const ilk = kutular[0]!;
  const son = kutular[kutular.length - 1]!;
  if (y < ilk.ust) return { hedef: ilk.id, once: true };
  if (y >= son.alt) return { hedef: son.id, once: false };
  const k = kutular.find((b) => y >= b.ust && y < b.alt) ?? son;
  return { hedef: k.id, once: y < (k.ust + k.alt) / 2 };
}

// The separator between two flex panels: height moves from one to the other, each keeping the minimum.
export function ayiriciAdimi(
  ust: number,
  alt: number,
  tus: string,
  shift: boolean,
): { ust: number; alt: number } | null {
  const toplam = ust + alt;
  if (toplam <= 2 * EN_AZ_PANEL) return null;
  const adim = shift ? 64 : 16;
  let yeniUst: number;
  if (tus === "ArrowUp") yeniUst = ust - adim;
  else if (tus === "ArrowDown") yeniUst = ust + adim;
  else if (tus === "Home") yeniUst = EN_AZ_PANEL;
  else if (tus === "End") yeniUst = toplam - EN_AZ_PANEL;
  else return null;
  yeniUst = Math.min(Math.max(yeniUst, EN_AZ_PANEL), toplam - EN_AZ_PANEL);
  return { ust: yeniUst, alt: toplam - yeniUst };
}

export const GENISLIK = { varsayilan: 260, en: 180, enCok: 500 } as const;

export function genislikAdimi(genislik: number, tus: string, shift: boolean): number | null {
  const adim = shift ? 64 : 16;
  let g: number;
  if (tus === "ArrowRight") g = genislik + adim;
  else if (tus === "ArrowLeft") g = genislik - adim;
  else if (tus === "Home") g = GENISLIK.en;
  else if (tus === "End") g = GENISLIK.enCok;
  else return null;
  return Math.min(Math.max(g, GENISLIK.en), GENISLIK.enCok);
}
