// What the overview, sessions, locks and alert-log sections make of their rows, pure.
import { hucre, type Satir } from "../cagri/yanit-satirlari";

export const oturumAnahtari = (s: Satir): string => `${hucre(s, "SID")},${hucre(s, "SERIAL_NO")}`;

const sayi = (v: unknown): number => {
  const n = typeof v === "number" ? v : Number(v);
  return Number.isFinite(n) ? n : 0;
};

// ---- overview ----

export interface SayacKarti {
  deger: number;
  etiket: string;
  kritik: boolean;
}

// Each counter as a card; the blocked sessions, broken jobs and the fullest tablespace from 85 % on are critical.
export function sayacKartlari(s: Satir): SayacKarti[] {
  const kritik: Record<string, (n: number) => boolean> = { BLOKLU: (n) => n > 0, BOZUK_JOB: (n) => n > 0, EN_DOLU_TS: (n) => n >= 85 };
  return [
    ["OTURUM", "dba.sayac-oturum"],
    ["AKTIF", "dba.sayac-aktif"],
    ["BLOKLU", "dba.sayac-bloklu"],
    ["INVALID", "dba.sayac-invalid"],
    ["BOZUK_JOB", "dba.sayac-bozuk-job"],
    ["EN_DOLU_TS", "dba.sayac-en-dolu"],
  ].map(([k, etiket]) => {
    const deger = sayi(s[k!]);
    return { deger, etiket: etiket!, kritik: kritik[k!]?.(deger) ?? false };
  });
}

// ---- sessions ----

export function oturumSuz(satirlar: readonly Satir[], arama: string, yerel: string): Satir[] {
  const a = arama.trim().toLocaleLowerCase(yerel);
  if (!a) return [...satirlar];
  return satirlar.filter((s) =>
    ["USERNAME", "MACHINE", "PROGRAM", "SQL_TEXT", "SID"]
      .map((k) => hucre(s, k))
      .join(" ")
      .toLocaleLowerCase(yerel)
      .includes(a),
  );
}

export const aktifSayisi = (satirlar: readonly Satir[]): number => satirlar.filter((s) => hucre(s, "STATUS") === "ACTIVE").length;

// ---- locks ----

export interface ZincirBasi {
  bas: Satir;
  bekleyenler: Satir[];
}

// Two levels only: a head (no blocker of its own) and the sessions that wait on it directly.
export function zincirAgaci(zincir: readonly Satir[]): ZincirBasi[] {
  return zincir
    .filter((s) => hucre(s, "BLOCKING_SESSION") === "")
    .map((bas) => ({ bas, bekleyenler: zincir.filter((s) => hucre(s, "BLOCKING_SESSION") !== "" && hucre(s, "BLOCKING_SESSION") === hucre(bas, "SID")) }));
}

// ---- alert log ----

export type AlertSinifi = "hata" | "uyari" | "normal";

export function alertSinifi(s: Satir): AlertSinifi {
  const seviye = hucre(s, "SEVIYE").trim();
  if (seviye === "1" || seviye === "2") return "hata";
  if (seviye === "8" || /\bORA-\d{5}\b/.test(hucre(s, "MESAJ"))) return "uyari";
  return "normal";
}

// The local UTC offset as the server writes its own: sign, two-digit hours, colon, two-digit minutes.
export function yerelDilim(tarih = new Date()): string {
  const dk = -tarih.getTimezoneOffset();
  const m = Math.abs(dk);
  return `${dk < 0 ? "-" : "+"}${String(Math.floor(m / 60)).padStart(2, "0")}:${String(m % 60).padStart(2, "0")}`;
}

// The server's offset when it differs from ours, else null.
export function sunucuDilimi(satirlar: readonly Satir[], yerel: string): string | null {
  const d = satirlar.length ? hucre(satirlar[0], "SUNUCU_DILIM").trim() : "";
  return d && d !== yerel ? d : null;
}
