// The bottom panel's output: which DBMS_OUTPUT lines carry a timestamp, the time between stamped lines, and how
// a duration reads.

export interface Damga {
  // Milliseconds since 1970 (UTC) for a date or a Unix time; since midnight for a time of day alone.
  ms: number;
  gunIci: boolean;
}

// What may stand before the stamp: blanks, brackets, arrows, bullets, hashes and dashes.
const ONEK = /^[ \t[(>*#-]*/;
const SAAT = String.raw`(\d{2}):(\d{2}):(\d{2})(?:[.,](\d{1,9}))?`;
// A longer fraction is not a fraction of this stamp.
const SON = String.raw`(?![.,]?\d)`;
const ISO = new RegExp(String.raw`^(\d{4})-(\d{2})-(\d{2})[ T]` + SAAT + SON);
const GUN_AY_YIL = new RegExp(String.raw`^(\d{1,2})([./])(\d{1,2})\2(\d{4})[ T]` + SAAT + SON);
const UNIX = /^(\d{13}|\d{10})(?!\d)/;
const GUN_ICI = new RegExp(String.raw`^(\d{1,2}):(\d{2}):(\d{2})(?:[.,](\d{1,9}))?` + SON);

const GUN_MS = 86_400_000;

function kesir(k: string | undefined): number {
  return k ? Number(`0.${k}`) * 1000 : 0;
}

function saatGecerli(s: number, d: number, sn: number): boolean {
  return s <= 23 && d <= 59 && sn <= 59;
}

function tarih(yil: number, ay: number, gun: number, s: number, d: number, sn: number, k: string | undefined): Damga | null {
  if (!saatGecerli(s, d, sn) || ay < 1 || ay > 12 || gun < 1) return null;
  const ms = Date.UTC(yil, ay - 1, gun, s, d, sn);
  // A day past the month's end would roll over into the next month.
  if (new Date(ms).getUTCDate() !== gun) return null;
  return { ms: ms + kesir(k), gunIci: false };
}

export function damgaBul(satir: string): Damga | null {
  const govde = satir.slice(ONEK.exec(satir)?.[0].length ?? 0);
  const n = (x: string | undefined) => Number(x);
  let m = ISO.exec(govde);
  if (m) return tarih(n(m[1]), n(m[2]), n(m[3]), n(m[4]), n(m[5]), n(m[6]), m[7]);
  m = GUN_AY_YIL.exec(govde);
  if (m) return tarih(n(m[4]), n(m[3]), n(m[1]), n(m[5]), n(m[6]), n(m[7]), m[8]);
  m = UNIX.exec(govde);
  if (m) return { ms: m[1]!.length === 13 ? n(m[1]) : n(m[1]) * 1000, gunIci: false };
  m = GUN_ICI.exec(govde);
  if (m) {
    const [s, d, sn] = [n(m[1]), n(m[2]), n(m[3])];
    if (!saatGecerli(s, d, sn)) return null;
    return { ms: ((s * 60 + d) * 60 + sn) * 1000 + kesir(m[4]), gunIci: true };
  }
  return null;
}

export interface CiktiSatiri {
  metin: string;
  damga: Damga | null;
  // Time since the previous stamped line; null for an unstamped line and the first stamped one.
  fark: number | null;
  yavas: boolean;
  enYavas: boolean;
}

export interface CiktiOzeti {
  satir: number;
  damgali: number;
  toplam: number;
  enUzun: number;
}

export const YAVAS_MS = 1000;

// Between a time of day and a full stamp only the time of day is compared; a time of day that goes back means
// the next day.
function aralik(onceki: Damga, simdi: Damga): number {
  if (onceki.gunIci || simdi.gunIci) {
    const a = onceki.gunIci ? onceki.ms : ((onceki.ms % GUN_MS) + GUN_MS) % GUN_MS;
    const b = simdi.gunIci ? simdi.ms : ((simdi.ms % GUN_MS) + GUN_MS) % GUN_MS;
    const f = b - a;
    return f < 0 ? f + GUN_MS : f;
  }
  return simdi.ms - onceki.ms;
}

export function ciktiCozumle(satirlar: readonly string[]): { satirlar: CiktiSatiri[]; ozet: CiktiOzeti } {
  let onceki: Damga | null = null;
  let enUzunIndeks = -1;
  let enUzun = 0;
  let toplam = 0;
  let damgali = 0;
  const sonuc: CiktiSatiri[] = satirlar.map((metin, i) => {
    const damga = damgaBul(metin);
    let fark: number | null = null;
    if (damga) {
      damgali++;
      if (onceki) {
        fark = aralik(onceki, damga);
        toplam += fark;
        if (enUzunIndeks < 0 || fark > enUzun) {
          enUzun = fark;
          enUzunIndeks = i;
        }
      }
      onceki = damga;
    }
    return { metin, damga, fark, yavas: fark !== null && fark >= YAVAS_MS, enYavas: false };
  });
  if (enUzunIndeks >= 0) sonuc[enUzunIndeks]!.enYavas = true;
  return { satirlar: sonuc, ozet: { satir: satirlar.length, damgali, toplam, enUzun: enUzunIndeks >= 0 ? enUzun : 0 } };
}

// "{n} ms" under a second, "{s.ss} s" under a minute, else "{m}:{ss.s}".
export function sureMetni(ms: number): string {
  const isaret = ms < 0 ? "-" : "";
  const a = Math.abs(ms);
  if (a < 1000) return `${isaret}${Math.round(a)} ms`;
  if (a < 60_000) {
    const s = (a / 1000).toFixed(2);
    // 59.996 s rounds to a whole minute and reads as one.
    if (Number(s) < 60) return `${isaret}${s} s`;
  }
  const onda = Math.round(a / 100);
  const dk = Math.floor(onda / 600);
  const sn = (onda % 600) / 10;
  return `${isaret}${dk}:${sn.toFixed(1).padStart(4, "0")}`;
}
