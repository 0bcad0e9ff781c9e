// The views that the windows mount, by name. Each view's own subsystem registers it (before the first render);
// a window whose view is not registered shows an empty frame with its title. The properties are what the window
// shells wire for each view.
import type { ComponentType } from "react";

export interface AnaDuzenOzellikleri {
  // The main window's message sink: views report through it.
  onMesaj(metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum"): void;
}

export interface AyarlarIstegi {
  kategori?: string;
  aktifBaglanti?: string | null;
}
export interface AyarlarOzellikleri {
  kategori: string | null;
  // From the request until the main window's first "ay-aktif".
  aktifBaglanti: string | null;
  onMesaj(metin: string): void;
  onMetadata(): void;
  onKapat(): void;
}

export interface GitAyarlarIstegi {
  baslangicProje?: string | null;
  aktifBaglanti?: string | null;
}
export interface GitAyarlarOzellikleri {
  baslangicProje: string | null;
  aktifBaglanti: string | null;
  projeler: unknown[];
  baglantilar: unknown[];
  onProjeler(liste: unknown[]): void;
  onDurumTazele(projeAd: string): void;
  onMesaj(metin: string): void;
  // Sends "ga-kapandi" with the chosen project, then the window goes.
  onKapat(secilen: string | null): void;
}

export interface GitIzlenenIstegi {
  projeAd: string;
  baglanti: string | null;
}
export interface GitIzlenenOzellikleri extends GitIzlenenIstegi {
  onDurumTazele(projeAd: string): void;
  onObjeAc(obje: { owner: string; tip: string; ad: string }): void;
  // Every change report; the first (the initial load) goes nowhere.
  onDegisti(): void;
  onMesaj(metin: string): void;
  onKapat(): void;
}

export interface HataBildirIstegi {
  olay?: { baglam?: string | null; ekran?: string | null } | null;
  girdi?: unknown;
  ePosta?: string | null;
}
export interface HataBildirOzellikleri {
  olay: { baglam: string | null; ekran: string | null };
  girdi: unknown;
  ePosta: string | null;
  onKapat(): void;
}

export interface BaglantilarIstegi {
  secim?: string | null;
  eylem?: string | null;
  hata?: string | null;
  acik?: string[];
}
export interface BaglantilarOzellikleri {
  secim: string | null;
  eylem: string | null;
  hata: string | null;
  acik: string[];
  onListe(liste: unknown[]): void;
  onMesaj(metin: string): void;
  // Asks the main window to connect; resolves with its error text, or null once connected (the window then goes).
  baglan(ad: string, yeniSifre: string | null): Promise<string | null>;
  // The check a close request of the window waits for: true lets the window go.
  kapatmaDenetle(denetci: (() => Promise<boolean>) | null): void;
  onKapat(): void;
}

export interface ExportIstegi {
  baglanti: string;
  onceden: unknown;
}
export interface ExportOzellikleri extends ExportIstegi {
  onMesaj(metin: string): void;
  onKapat(): void;
  // Shown over the main window (an export asked before a connection was active) instead of filling a window.
  diyalog?: boolean;
}

export interface WorksheetKimligi {
  db: string;
  kul: string;
}
// What a detached window's shell hands the worksheet view (the same view as in the main window's tabs).
export interface AyrikWorksheetOzellikleri {
  wsId: number;
  kimlik: WorksheetKimligi | null;
  baslik: string;
  baslangicIcerik: string;
  baslangicYol: string | null;
  aktifBaglanti: string | null;
  oneri: string | null;
  acikBaglantilar: string[];
  baglantilar: unknown[];
  kirli: boolean;
  islemDenetle: true;
  ayriPencere: true;
  onOneriBaglan(ad: string): void;
  onBaglantiDegis(ad: string | null): void;
  onKirli(): void;
  onKaydetHazir(kaydet: (() => Promise<unknown>) | null): void;
  onKosuyorDegisti(kosuyor: boolean): void;
  onImlec(satir: number, kolon: number): void;
  onTanimGit(kelime: string, onceki: string | null): void;
  onMesaj(metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum"): void;
  onCagriYiginiAc(owner: string, ad: string, satir: number): void;
  onSqlAc(sql: string, baslik: string): void;
  onBaslikDegis(baslik: string, yol: string | null): void;
  onIcerikDegis(metin: string): void;
  // The detached window's own menu actions that the view runs (save, find, run, ...).
  eylemKaydet(isleyici: ((id: string) => boolean) | null): void;
}

export interface GorunumTablosu {
  ana: ComponentType<AnaDuzenOzellikleri>;
  ayarlar: ComponentType<AyarlarOzellikleri>;
  "git-ayarlar": ComponentType<GitAyarlarOzellikleri>;
  "git-izlenen": ComponentType<GitIzlenenOzellikleri>;
  "hata-bildir": ComponentType<HataBildirOzellikleri>;
  baglantilar: ComponentType<BaglantilarOzellikleri>;
  export: ComponentType<ExportOzellikleri>;
  worksheet: ComponentType<AyrikWorksheetOzellikleri>;
}

const kayitli: Partial<GorunumTablosu> = {};

export function gorunumKaydet<K extends keyof GorunumTablosu>(ad: K, bilesen: GorunumTablosu[K] | null): void {
  if (bilesen) kayitli[ad] = bilesen;
  else delete kayitli[ad];
}

export function gorunum<K extends keyof GorunumTablosu>(ad: K): GorunumTablosu[K] | undefined {
  return kayitli[ad];
}
