// Reading a run's progress snapshot: the percentage, the remaining time and the size and duration texts.

export interface IsSatiri {
  is: string;
  obje: string;
  asama: string;
  durum: string;
  satir: number;
  bayt: number;
  sureMs: number;
  oturum: number;
  not: string;
  tahmini: number;
}

export interface Ilerleme {
  toplam: number;
  biten: number;
  hatali: number;
  atlanan: number;
  satir: number;
  bayt: number;
  sureMs: number;
  bitti: boolean;
  iptal: boolean;
  dizin: string;
  hata: string | null;
  satirlar: IsSatiri[];
  dosyaSayisi: number;
  notlar: string[];
  duraklatildi: boolean;
}

const sayi = (x: unknown) => (typeof x === "number" && Number.isFinite(x) ? x : Number(x) || 0);
const metin = (x: unknown) => (typeof x === "string" ? x : "");
const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === "object" && x !== null && !Array.isArray(x);

// A snapshot from the core, or null when the answer is not one.
export function ilerlemeOku(x: unknown): Ilerleme | null {
  if (!nesneMi(x)) return null;
  const satirlar = Array.isArray(x.satirlar) ? x.satirlar.filter(nesneMi) : [];
  return {
    toplam: sayi(x.toplam),
    biten: sayi(x.biten),
    hatali: sayi(x.hatali),
    atlanan: sayi(x.atlanan),
    satir: sayi(x.satir),
    bayt: sayi(x.bayt),
    sureMs: sayi(x.sureMs),
    bitti: x.bitti === true,
    iptal: x.iptal === true,
    dizin: metin(x.dizin),
    hata: typeof x.hata === "string" ? x.hata : null,
    satirlar: satirlar.map((s) => ({
      is: metin(s.is),
      obje: metin(s.obje),
      asama: metin(s.asama),
      durum: metin(s.durum),
      satir: sayi(s.satir),
      bayt: sayi(s.bayt),
      sureMs: sayi(s.sureMs),
      oturum: sayi(s.oturum),
      not: metin(s.not),
      tahmini: sayi(s.tahmini),
    })),
    dosyaSayisi: sayi(x.dosyaSayisi),
    notlar: Array.isArray(x.notlar) ? x.notlar.filter((n): n is string => typeof n === "string") : [],
    duraklatildi: x.duraklatildi === true,
  };
}

// How far the running jobs with a row estimate have come, each counted as at most 0.99 of a job.
export function kismiIlerleme(i: Pick<Ilerleme, "satirlar">): number {
  let t = 0;
  for (const s of i.satirlar) if (s.durum === "kosuyor" && s.tahmini > 0) t += Math.min(s.satir / s.tahmini, 0.99);
  return t;
}

// Never 100 before the core says the run has ended, even with every job counted.
export function yuzde(i: Pick<Ilerleme, "toplam" | "biten" | "bitti" | "satirlar">): number {
  if (i.toplam <= 0) return 0;
  const y = Math.round(((i.biten + kismiIlerleme(i)) / i.toplam) * 100);
  return Math.max(0, Math.min(i.bitti ? 100 : 99, y));
}

// Milliseconds still to go, from the pace so far; null when there is nothing to go on.
export function kalanMs(i: Pick<Ilerleme, "toplam" | "biten" | "atlanan" | "sureMs" | "bitti" | "satirlar">): number | null {
  if (i.bitti || i.biten >= i.toplam) return null;
  const kismi = kismiIlerleme(i);
  const yapilan = i.biten - i.atlanan + kismi;
  if (yapilan <= 0) return null;
  return (i.sureMs / yapilan) * (i.toplam - i.biten - kismi);
}

// Minutes and two-digit seconds, whole seconds.
export function sureBicimi(ms: number): string {
  const sn = Math.max(0, Math.floor(ms / 1000));
  return `${Math.floor(sn / 60)}:${String(sn % 60).padStart(2, "0")}`;
}

// Decimal units: MB with one decimal from 1,000,000 bytes, whole KB from 1,000, bytes below that.
export function boyutBicimi(bayt: number): string {
  if (bayt >= 1_000_000) return `${(bayt / 1_000_000).toFixed(1)} MB`;
  if (bayt >= 1_000) return `${Math.floor(bayt / 1_000)} KB`;
  return `${Math.max(0, Math.floor(bayt))} B`;
}

// A job's time: seconds with one decimal; blank when nothing was measured.
export function isSuresi(ms: number): string {
  return ms > 0 ? `${(ms / 1000).toFixed(1)} s` : "";
}

// Per second, or null while no time has passed.
export function saniyeBasina(miktar: number, sureMs: number): number | null {
  return sureMs > 0 ? miktar / (sureMs / 1000) : null;
}
