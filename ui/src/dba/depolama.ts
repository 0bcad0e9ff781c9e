// What the tablespace, scheduler-job and recycle-bin sections make of their rows, pure.
import { hucre, type Satir } from "../cagri/yanit-satirlari";

const sayi = (v: unknown): number | null => {
  if (v === null || v === undefined || v === "") return null;
  const n = typeof v === "number" ? v : Number(v);
  return Number.isFinite(n) ? n : null;
};

// ---- tablespaces ----

export const TS_ESIK = 85;

export interface Doluluk {
  yuzde: number;
  // The bar's width in percent, 0 to 100.
  genislik: number;
  kritik: boolean;
}

export function doluluk(v: unknown): Doluluk {
  const p = sayi(v) ?? 0;
  return { yuzde: p, genislik: Math.max(0, Math.min(100, p)), kritik: p >= TS_ESIK };
}

export interface Buyume {
  // The rate as the core wrote it, with "↑" before a positive one.
  oran: string;
  gun: string;
}

// The growth rate of a row, or null when the core measured none.
export function buyume(s: Satir): Buyume | null {
  if (s.TREND_MB_GUN === null || s.TREND_MB_GUN === undefined || String(s.TREND_MB_GUN).trim() === "") return null;
  const metin = hucre(s, "TREND_MB_GUN").trim();
  const n = sayi(metin);
  return { oran: n !== null && n > 0 ? `↑${metin}` : metin, gun: hucre(s, "TREND_GUN").trim() };
}

// ---- scheduler jobs ----

export const jobSorunlu = (s: Satir): boolean => (sayi(s.FAILURE_COUNT) ?? 0) > 0 || hucre(s, "STATE") === "BROKEN";
export const jobGecikmis = (s: Satir): boolean => sayi(s.GECIKMIS) === 1;
export const jobEtkin = (s: Satir): boolean => hucre(s, "ENABLED") === "TRUE";
export const jobAdi = (s: Satir): string => `${hucre(s, "OWNER")}.${hucre(s, "JOB_NAME")}`;

// The rows shown: failed or broken ones only when asked, then those whose "OWNER.JOB STATE" holds the filter.
export function jobSuz(satirlar: readonly Satir[], filtre: string, yalnizHatali: boolean, yerel: string): Satir[] {
  const f = filtre.trim().toLocaleUpperCase(yerel);
  return satirlar.filter(
    (s) => (!yalnizHatali || jobSorunlu(s)) && (!f || `${jobAdi(s)} ${hucre(s, "STATE")}`.toLocaleUpperCase(yerel).includes(f)),
  );
}

// What the alert log is searched for: the first ORA- code in the runs' details, else the job's name.
export function alertAramasi(calismalar: readonly Satir[], job: string): string {
  for (const c of calismalar) {
    const m = /ORA-\d{5}/.exec(hucre(c, "BILGI"));
    if (m) return m[0];
  }
  return job;
}

// ---- recycle bin ----

// The size of a dropped table: below 1 MB in KB, else in MB, both rounded; empty when not known.
export function copBoyut(v: unknown, bicim: (n: number) => string): string {
  const mb = sayi(v);
  if (mb === null) return "";
  return mb < 1 ? `${bicim(Math.round(mb * 1024))} KB` : `${bicim(Math.round(mb))} MB`;
}

export const AD_SINIRI = 128;
export const onerilenAd = (ozgun: string): string => `${ozgun}_ESKI`.slice(0, AD_SINIRI);
export const adKullanimda = (hata: string): boolean => hata.includes("ORA-38312");
