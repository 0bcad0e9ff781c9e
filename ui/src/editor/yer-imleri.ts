// Bookmarks of all editors of a window, kept in local storage under one key: bookmark key → the bookmarked lines
// with their text. Editors and the bookmarks panel read and write it here and hear each other's changes.
import { yerelDepo as yerelDepolama } from "../ayarlar/yerel-depo";

export const YER_IMI_DEPO_ANAHTARI = "yer-imleri";

export interface YerImi {
  satir: number;
  metin: string;
}

export type YerImleri = Readonly<Record<string, readonly YerImi[]>>;
export type YerImiDinleyici = (tumu: YerImleri) => void;

export const yerImiMetni = (satirMetni: string): string => satirMetni.trim().slice(0, 80);

const sirala = (liste: readonly YerImi[]) => [...liste].sort((a, b) => a.satir - b.satir);

const ayniMi = (a: readonly YerImi[], b: readonly YerImi[]) =>
  a.length === b.length && a.every((y, i) => y.satir === b[i]!.satir && y.metin === b[i]!.metin);

function gecerliListe(deger: unknown): YerImi[] {
  if (!Array.isArray(deger)) return [];
  const liste: YerImi[] = [];
  for (const y of deger) {
    const satir = (y as { satir?: unknown } | null)?.satir;
    const metin = (y as { metin?: unknown } | null)?.metin;
    if (typeof satir === "number" && Number.isInteger(satir) && satir >= 1) {
      liste.push({ satir, metin: typeof metin === "string" ? metin : "" });
    }
  }
  return sirala(liste);
}

export interface YerImiDeposu {
  tumu(): YerImleri;
  oku(anahtar: string): readonly YerImi[];
  // Stores the key's list sorted by line; an empty list removes the key. Returns false when nothing changed.
  yaz(anahtar: string, liste: readonly YerImi[]): boolean;
  sil(anahtar: string, satir: number): void;
  tumunuTemizle(): void;
  dinle(dinleyici: YerImiDinleyici): () => void;
}

export function yerImiDeposuOlustur(depolama: () => Storage | null): YerImiDeposu {
  let kayit: Record<string, YerImi[]> | null = null;
  const dinleyiciler = new Set<YerImiDinleyici>();

  const yukle = (): Record<string, YerImi[]> => {
    if (kayit) return kayit;
    kayit = {};
    try {
      const ham: unknown = JSON.parse(depolama()?.getItem(YER_IMI_DEPO_ANAHTARI) ?? "{}");
      if (ham && typeof ham === "object" && !Array.isArray(ham)) {
        for (const [k, v] of Object.entries(ham)) {
          const liste = gecerliListe(v);
          if (liste.length > 0) kayit[k] = liste;
        }
      }
    } catch {
      // An unreadable store starts empty; the next write replaces it.
    }
    return kayit;
  };

  const kaydetVeDuyur = () => {
    const k = yukle();
    try {
      depolama()?.setItem(YER_IMI_DEPO_ANAHTARI, JSON.stringify(k));
    } catch (e) {
      console.error("the bookmarks could not be stored:", e);
    }
    for (const d of [...dinleyiciler]) {
      try {
        d(k);
      } catch (e) {
        console.error("a bookmark subscriber failed:", e);
      }
    }
  };

  return {
    tumu: () => yukle(),
    oku: (anahtar) => yukle()[anahtar] ?? [],
    yaz(anahtar, liste) {
      const k = yukle();
      const yeni = sirala(liste);
      if (ayniMi(k[anahtar] ?? [], yeni)) return false;
      if (yeni.length === 0) delete k[anahtar];
      else k[anahtar] = yeni;
      kaydetVeDuyur();
      return true;
    },
    sil(anahtar, satir) {
      const onceki = yukle()[anahtar] ?? [];
      this.yaz(anahtar, onceki.filter((y) => y.satir !== satir));
    },
    tumunuTemizle() {
      if (Object.keys(yukle()).length === 0) return;
      kayit = {};
      kaydetVeDuyur();
    },
    dinle(dinleyici) {
      dinleyiciler.add(dinleyici);
      return () => {
        dinleyiciler.delete(dinleyici);
      };
    },
  };
}

export const yerImiDeposu: YerImiDeposu = yerImiDeposuOlustur(yerelDepolama);

// The first bookmarked line after (before) the cursor's line, going round to the first (last) one.
export function sonrakiYerImi(satirlar: readonly number[], imlec: number): number | null {
  if (satirlar.length === 0) return null;
  const sirali = [...satirlar].sort((a, b) => a - b);
  return sirali.find((s) => s > imlec) ?? sirali[0]!;
}

export function oncekiYerImi(satirlar: readonly number[], imlec: number): number | null {
  if (satirlar.length === 0) return null;
  const sirali = [...satirlar].sort((a, b) => a - b);
  return sirali.findLast((s) => s < imlec) ?? sirali[sirali.length - 1]!;
}
