// The window-wide idle closer: every 60 s, the session of a connected worksheet that holds no transaction, is not
// running, was not closed this way already and last ran more than `bostaOturumDk` minutes ago is closed. The next
// run opens a new one.
import { ayarlar } from "../ayarlar/depo";
import { arayuzMetin } from "../dil/metin";
import { mesajEkle } from "../bildirim/depo";

export const BOSTA_ARALIGI_MS = 60_000;

export interface BostaKaydi {
  baslik(): string;
  bilgi(): { baglanti: string | null; islemAcik: boolean; kosuyor: boolean; kapandi: boolean; sonKosu: number };
  // Closes the session; the view marks it closed.
  kapat(): Promise<void>;
}

const kayitlar = new Set<BostaKaydi>();
let zaman: ReturnType<typeof setInterval> | null = null;

const varsayilanBildirici = (basliklar: readonly string[]) =>
  mesajEkle(
    basliklar.length === 1 ? arayuzMetin("ws.bosta-kapandi", basliklar[0]) : arayuzMetin("ws.bosta-kapandi-toplu", basliklar.length, basliklar.join(", ")),
    "bilgi",
  );
let bildirici: (basliklar: readonly string[]) => void = varsayilanBildirici;

// The window's way of posting the closed titles (the tab area's, or a detached window's own messages).
export function bostaBildiriciAyarla(f: ((basliklar: readonly string[]) => void) | null): void {
  bildirici = f ?? varsayilanBildirici;
}

export function bostaKaydet(k: BostaKaydi): () => void {
  kayitlar.add(k);
  zaman ??= setInterval(() => void bostaDenetle(), BOSTA_ARALIGI_MS);
  return () => {
    kayitlar.delete(k);
    if (kayitlar.size === 0 && zaman !== null) {
      clearInterval(zaman);
      zaman = null;
    }
  };
}

export async function bostaDenetle(simdi = Date.now()): Promise<string[]> {
  const dk = Number(ayarlar().bostaOturumDk);
  if (!Number.isFinite(dk) || dk <= 0) return [];
  const kapananlar: string[] = [];
  for (const k of [...kayitlar]) {
    const b = k.bilgi();
    if (!b.baglanti || b.islemAcik || b.kosuyor || b.kapandi || b.sonKosu === 0) continue;
    if (simdi - b.sonKosu <= dk * 60_000) continue;
    await k.kapat().catch(() => {});
    kapananlar.push(k.baslik());
  }
  if (kapananlar.length > 0) bildirici(kapananlar);
  return kapananlar;
}
