// Package members and subprogram signatures for the editor's completion and signature help, per window and never
// expiring: the sources come from the object index, which the core keeps fresh on its own.
import { aktifBaglantiAdi } from "./komut";
import { kaynakGetir, tanimBul } from "./sarmalayicilar";

export interface AltProgramParametresi {
  ad: string;
  mod: string;
  tip: string;
}

export interface AltProgramImzasi {
  tur: "PROCEDURE" | "FUNCTION";
  ad: string;
  parametreler: AltProgramParametresi[];
  donusTipi: string | null;
}

export type ImzaAyristirici = (kaynak: string) => AltProgramImzasi[];

interface TanimAdayi {
  owner: string;
  tip: string;
  ad: string;
}

const uyeler = new Map<string, string[]>();
const imzalar = new Map<string, Promise<AltProgramImzasi[]>>();
let ayristirici: ImzaAyristirici | null = null;

// The editor's signature parser lives with the editor's language services; they hand it over when they start.
export function imzaAyristiriciAyarla(fn: ImzaAyristirici | null): void {
  ayristirici = fn;
}

const buyuk = (s: string) => s.toLocaleUpperCase("en-US");

function adaylar(sonuc: unknown): TanimAdayi[] {
  return Array.isArray(sonuc) ? (sonuc as TanimAdayi[]).filter((a) => a && typeof a.tip === "string") : [];
}

function icerik(sonuc: unknown): string {
  const m = (sonuc as { icerik?: unknown } | null)?.icerik;
  return typeof m === "string" ? m : "";
}

const UYE = /^[ \t]*(?:PROCEDURE|FUNCTION)[ \t]+([\p{L}\p{N}_#$]+)/iu;

export async function paketUyeleri(ad: string, baglanti?: string | null): Promise<string[]> {
  const bag = baglanti ?? aktifBaglantiAdi();
  const paket = buyuk(ad);
  const anahtar = `${bag ?? ""}|${paket}`;
  const onceki = uyeler.get(anahtar);
  if (onceki) return onceki;
  const bulunan = adaylar(await tanimBul(paket, bag));
  const hedef = bulunan.find((a) => a.tip === "PACKAGE") ?? bulunan.find((a) => a.tip === "PACKAGE BODY");
  if (!hedef) return [];
  let metin: string;
  try {
    metin = icerik(await kaynakGetir(bag, hedef.owner, "PACKAGE", hedef.ad));
  } catch {
    return [];
  }
  const adlar: string[] = [];
  for (const satir of metin.split(/\r?\n/)) {
    const m = UYE.exec(satir);
    if (m && !adlar.includes(m[1]!)) adlar.push(m[1]!);
  }
  uyeler.set(anahtar, adlar);
  return adlar;
}

async function imzalariBul(paket: string | null, ad: string, bag: string | null): Promise<AltProgramImzasi[]> {
  let bulunan: TanimAdayi[];
  try {
    bulunan = adaylar(await tanimBul(buyuk(paket ?? ad), bag));
  } catch {
    bulunan = [];
  }
  const hedef = paket
    ? (bulunan.find((a) => a.tip === "PACKAGE") ?? bulunan.find((a) => a.tip === "PACKAGE BODY"))
    : bulunan.find((a) => a.tip === "FUNCTION" || a.tip === "PROCEDURE");
  if (!hedef || !ayristirici) return [];
  const metin = icerik(await kaynakGetir(bag, hedef.owner, paket ? "PACKAGE" : hedef.tip, hedef.ad));
  return ayristirici(metin);
}

export async function altProgramImzalari(
  paket: string | null | undefined,
  ad: string,
  baglanti?: string | null,
): Promise<AltProgramImzasi[]> {
  const bag = baglanti ?? aktifBaglantiAdi();
  const anahtar = `${bag ?? ""}|${paket ? "P" : "S"}|${buyuk(paket || ad)}`;
  let bekleyen = imzalar.get(anahtar);
  if (!bekleyen) {
    bekleyen = imzalariBul(paket || null, ad, bag);
    imzalar.set(anahtar, bekleyen);
    // An empty or failed look-up is forgotten so that the next call tries again.
    bekleyen.then(
      (l) => {
        if (l.length === 0 && imzalar.get(anahtar) === bekleyen) imzalar.delete(anahtar);
      },
      () => {
        if (imzalar.get(anahtar) === bekleyen) imzalar.delete(anahtar);
      },
    );
  }
  let liste: AltProgramImzasi[];
  try {
    liste = await bekleyen;
  } catch {
    return [];
  }
  if (paket && ad) {
    const aranan = buyuk(ad);
    return liste.filter((i) => buyuk(i.ad) === aranan);
  }
  return liste;
}

// For tests: a fresh window's caches.
export function editorOnbellekleriniSifirla(): void {
  uyeler.clear();
  imzalar.clear();
}
