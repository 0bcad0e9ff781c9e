// The main window's transient notification cards and its message list, as small stores of the page. Views show
// and read them through the functions here; the layout (status bar, bottom panel) plugs its parts in with
// `mesajKancalariniAyarla`.
import { arayuzMetin } from "../dil/metin";

export type MesajSeviyesi = "hata" | "uyari" | "bilgi";
export type MesajTuru = MesajSeviyesi | "durum";

export interface BildirimEylemi {
  etiket: string;
  yap: () => void;
}

export interface Bildirim {
  id: number;
  seviye: string;
  metin: string;
  adet: number;
  eylem?: BildirimEylemi;
  sureMs: number;
  // The card's place in the stack: kept when a card is merged, so the view keeps its element (and its pointer).
  yer: number;
}

export interface BildirimIstegi {
  seviye: string;
  metin: string;
  eylem?: BildirimEylemi;
  sureMs?: number;
}

export interface Mesaj {
  id: number;
  metin: string;
  seviye: MesajSeviyesi;
  zaman: number;
  adet: number;
}

const EN_COK_KART = 3;
const HATA_SURESI_MS = 10_000;
const BILGI_SURESI_MS = 5_000;
export const ANA_MESAJ_SINIRI = 2000;
export const AYRIK_MESAJ_SINIRI = 500;

// A list that tells its subscribers of every change; the snapshot is a new array each time.
class Yayinci<T> {
  private dinleyiciler = new Set<() => void>();
  constructor(public liste: readonly T[] = []) {}
  ayarla(liste: readonly T[]): void {
    this.liste = liste;
    for (const d of [...this.dinleyiciler]) {
      try {
        d();
      } catch (e) {
        console.error("a subscriber failed:", e);
      }
    }
  }
  dinle(d: () => void): () => void {
    this.dinleyiciler.add(d);
    return () => {
      this.dinleyiciler.delete(d);
    };
  }
}

// ---- notification cards ------------------------------------------------------------------------------------------

const kartlar = new Yayinci<Bildirim>();
let sonrakiKart = 1;

export function bildirimGoster(istek: BildirimIstegi): number {
  const id = sonrakiKart++;
  const liste = kartlar.liste;
  const sira = liste.findIndex((k) => k.metin === istek.metin && k.seviye === istek.seviye);
  if (sira >= 0) {
    const eski = liste[sira]!;
    const yeni: Bildirim = { ...eski, id, adet: eski.adet + 1, eylem: istek.eylem ?? eski.eylem };
    kartlar.ayarla(liste.map((k, i) => (i === sira ? yeni : k)));
    return id;
  }
  const kart: Bildirim = {
    id,
    seviye: istek.seviye,
    metin: istek.metin,
    adet: 1,
    eylem: istek.eylem,
    sureMs: istek.sureMs ?? (istek.seviye === "hata" ? HATA_SURESI_MS : BILGI_SURESI_MS),
    yer: id,
  };
  kartlar.ayarla([...liste, kart].slice(-EN_COK_KART));
  return id;
}

export function bildirimKapat(id: number): void {
  const liste = kartlar.liste;
  if (!liste.some((k) => k.id === id)) return;
  kartlar.ayarla(liste.filter((k) => k.id !== id));
}

export const bildirimler = (): readonly Bildirim[] => kartlar.liste;
export const bildirimDinle = (d: () => void): (() => void) => kartlar.dinle(d);

// ---- messages ----------------------------------------------------------------------------------------------------

const HATA_SOZCUKLERI = /(?:ora|dpi|njs)-\d|hata|error|başarısız|failed|kapatılmadı|not connected/u;

// Lowered both ways: the Turkish rules turn "BAŞARISIZ" into "başarısız", the general ones keep "FAILED" "failed".
export function mesajSeviyesi(metin: string): "hata" | "bilgi" {
  const bulundu = HATA_SOZCUKLERI.test(metin.toLowerCase()) || HATA_SOZCUKLERI.test(metin.toLocaleLowerCase("tr-TR"));
  return bulundu ? "hata" : "bilgi";
}

// A message list of its own: the main window's, or a detached worksheet window's.
export class MesajListesi {
  private yayinci = new Yayinci<Mesaj>();
  private sonrakiId = 1;
  constructor(
    private readonly sinir: number,
    private readonly simdi: () => number = Date.now,
  ) {}

  // Consecutive repeats raise the last entry's count instead of adding one.
  ekle(metin: string, seviye: MesajSeviyesi): void {
    const liste = this.yayinci.liste;
    const son = liste[liste.length - 1];
    if (son && son.metin === metin && son.seviye === seviye) {
      this.yayinci.ayarla([...liste.slice(0, -1), { ...son, adet: son.adet + 1, zaman: this.simdi() }]);
      return;
    }
    const yeni: Mesaj = { id: this.sonrakiId++, metin, seviye, zaman: this.simdi(), adet: 1 };
    this.yayinci.ayarla([...liste, yeni].slice(-this.sinir));
  }
  // The detached window's sink: its own list, no status bar and no cards.
  yerelEkle(metin: string, tur?: MesajTuru): void {
    if (tur === "durum") return;
    this.ekle(metin, tur ?? mesajSeviyesi(metin));
  }
  temizle(): void {
    this.yayinci.ayarla([]);
  }
  get liste(): readonly Mesaj[] {
    return this.yayinci.liste;
  }
  dinle(d: () => void): () => void {
    return this.yayinci.dinle(d);
  }
}

export interface MesajKancalari {
  // The status bar's text.
  durum(metin: string): void;
  // An error came in: the bottom panel shows its content, at least 140 px high.
  altPaneliAc(): void;
}

const ALT_PANEL_ICERIK = "altpanel-icerik";

// Until the layout plugs in: the last status text is kept for it, and the bottom panel's remembered state is
// set to expanded so that it opens with the messages shown.
let sonDurum = "";
const durumDinleyicileri = new Set<(m: string) => void>();
const VARSAYILAN_KANCALAR: MesajKancalari = {
  durum(metin) {
    sonDurum = metin;
    for (const d of [...durumDinleyicileri]) d(metin);
  },
  altPaneliAc() {
    try {
      if (localStorage.getItem(ALT_PANEL_ICERIK) !== "1") localStorage.setItem(ALT_PANEL_ICERIK, "1");
    } catch {
      // storage unavailable: the panel keeps its state
    }
  },
};
let kancalar: MesajKancalari = VARSAYILAN_KANCALAR;

// The layout's parts; returns the function that takes them back out.
export function mesajKancalariniAyarla(k: Partial<MesajKancalari>): () => void {
  const onceki = kancalar;
  kancalar = { ...VARSAYILAN_KANCALAR, ...k };
  return () => {
    kancalar = onceki;
  };
}

export const sonDurumMesaji = (): string => sonDurum;
export function durumMesajiDinle(d: (m: string) => void): () => void {
  durumDinleyicileri.add(d);
  return () => {
    durumDinleyicileri.delete(d);
  };
}

export const anaMesajlar = new MesajListesi(ANA_MESAJ_SINIRI);

// The main window's message sink: every view reports through it (their `onMesaj`).
export function mesajEkle(metin: string, tur?: MesajTuru): void {
  if (tur === "durum") {
    kancalar.durum(metin);
    return;
  }
  const seviye = tur ?? mesajSeviyesi(metin);
  anaMesajlar.ekle(metin, seviye);
  if (seviye === "hata") {
    bildirimGoster({ seviye: "hata", metin });
    kancalar.altPaneliAc();
  } else {
    kancalar.durum(metin);
  }
}

// What the main window does with a captured script error: an error message with its first line.
export function jsHatasiMesaji(metin: string): void {
  mesajEkle(arayuzMetin("uygulama.js-hata", metin.split("\n")[0] ?? ""));
}

// For tests: a fresh page.
export function bildirimDurumunuSifirla(): void {
  kartlar.ayarla([]);
  anaMesajlar.temizle();
  kancalar = VARSAYILAN_KANCALAR;
  sonDurum = "";
  durumDinleyicileri.clear();
}
