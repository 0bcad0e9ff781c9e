// How one result cell reads on screen: nulls, binary values, numbers in the UI language, DATE and TIMESTAMP texts
// in the user's display formats. Pure text work; the settings come in as an argument.
export const ROWID_KOLONU = "TALBR$ROWID";
export const VARSAYILAN_TARIH = "YYYY-MM-DD HH24:MI:SS";
export const VARSAYILAN_ZAMAN = "YYYY-MM-DD HH24:MI:SS.FF3";
export const HUCRE_SINIRI = 1000;

export interface IkiliHucre {
  __ikili: true;
  boyut: number;
  hex: string;
  taban64?: string;
  metin?: string;
  kesildi?: boolean;
  token?: string;
}

export type Hucre = null | undefined | string | number | boolean | IkiliHucre;

export interface BicimAyari {
  bosDegerGoster: boolean;
  sayiBicimi: string;
  tarihFormati: string;
  zamanDamgasiFormati: string;
  dil: "tr" | "en";
}

export function ikiliMi(x: unknown): x is IkiliHucre {
  return typeof x === "object" && x !== null && (x as { __ikili?: unknown }).__ikili === true;
}

const SAYI_TIPLERI = new Set(["NUMBER", "FLOAT", "INTEGER", "BINARY_FLOAT", "BINARY_DOUBLE"]);

// The type name without its length or precision: "NUMBER(10,2)" → "NUMBER", "TIMESTAMP(6) WITH TIME ZONE" →
// "TIMESTAMP WITH TIME ZONE".
export function tipKoku(tip: string | undefined | null): string {
  return (tip ?? "").toUpperCase().replace(/\s*\([^)]*\)/g, "").replace(/\s+/g, " ").trim();
}

export const sayiTipiMi = (tip: string | undefined | null): boolean => SAYI_TIPLERI.has(tipKoku(tip));

// A plain decimal as the driver sends numbers: optional minus, digits, optional fraction (or a leading point).
const DUZ_ONDALIK = /^-?(?:\d+(?:\.\d+)?|\.\d+)$/;
// What the grid right-aligns and compares as a number.
const SAYISAL = /^\s*[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?\s*$/;

export const sayisalMetinMi = (m: string): boolean => SAYISAL.test(m);

export function boyutMetni(bayt: number): string {
  if (bayt < 1024) return `${bayt} B`;
  if (bayt < 1024 * 1024) return `${(bayt / 1024).toFixed(1)} KB`;
  return `${(bayt / (1024 * 1024)).toFixed(1)} MB`;
}

// The picture type of a binary value from its first bytes, or null.
export function resimTuru(hex: string): "PNG" | "JPEG" | "GIF" | "BMP" | "WEBP" | null {
  const h = hex.toUpperCase();
  if (h.startsWith("89504E470D0A1A0A")) return "PNG";
  if (h.startsWith("FFD8FF")) return "JPEG";
  if (h.startsWith("474946383761") || h.startsWith("474946383961")) return "GIF";
  if (h.startsWith("424D")) return "BMP";
  if (h.startsWith("52494646") && h.slice(16, 24) === "57454250") return "WEBP";
  return null;
}

function ikiliMetni(h: IkiliHucre): string {
  if (typeof h.metin === "string") return h.metin.replace(/\s+/g, " ") + (h.kesildi ? "…" : "");
  const hex = (h.hex ?? "").toUpperCase();
  const ilk = hex.slice(0, 32).replace(/(..)(?=.)/g, "$1 ");
  const daha = hex.length > 32 || h.boyut > 16 || h.kesildi === true;
  const tur = resimTuru(hex);
  return [boyutMetni(h.boyut ?? 0), ...(tur ? [tur] : []), ilk + (daha ? "…" : "")].join(" · ");
}

// ---- date and timestamp display formats ----------------------------------------------------------------------

const AYLAR = ["JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"];
const TARIH_METNI = /^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,9}))?$/;

interface Zaman {
  yil: string;
  ay: number;
  gun: string;
  saat: number;
  dakika: string;
  saniye: string;
  kesir: string;
}

type Parca = { tur: "metin"; m: string } | { tur: "alan"; a: string };

// The format's pieces, or null when it holds a letter the format does not know.
function formatParcala(format: string): Parca[] | null {
  const ALANLAR = ["HH24", "HH12", "YYYY", "RRRR", "MONTH", "A.M.", "P.M.", "MON", "FF", "YY", "RR", "MM", "DD", "HH", "MI", "SS", "AM", "PM"];
  const p: Parca[] = [];
  let i = 0;
  while (i < format.length) {
    const c = format[i]!;
    if (c === '"') {
      const j = format.indexOf('"', i + 1);
      const son = j < 0 ? format.length : j;
      p.push({ tur: "metin", m: format.slice(i + 1, son) });
      i = son + 1;
      continue;
    }
    const ust = format.slice(i).toUpperCase();
    const ff = /^FF([1-9])/.exec(ust);
    if (ff) {
      p.push({ tur: "alan", a: ff[0] });
      i += 3;
      continue;
    }
    const a = ALANLAR.find((x) => ust.startsWith(x));
    if (a) {
      p.push({ tur: "alan", a });
      i += a.length;
      continue;
    }
    if (/\p{L}/u.test(c)) return null;
    p.push({ tur: "metin", m: c });
    i++;
  }
  return p;
}

function alanDegeri(a: string, z: Zaman): string {
  const saat12 = String(z.saat % 12 === 0 ? 12 : z.saat % 12).padStart(2, "0");
  const ogle = z.saat < 12;
  switch (a) {
    case "YYYY":
    case "RRRR":
      return z.yil;
    case "YY":
    case "RR":
      return z.yil.slice(-2);
    case "MONTH":
      return AYLAR[z.ay - 1] ?? "";
    case "MON":
      return (AYLAR[z.ay - 1] ?? "").slice(0, 3);
    case "MM":
      return String(z.ay).padStart(2, "0");
    case "DD":
      return z.gun;
    case "HH24":
      return String(z.saat).padStart(2, "0");
    case "HH12":
    case "HH":
      return saat12;
    case "MI":
      return z.dakika;
    case "SS":
      return z.saniye;
    case "FF":
      return z.kesir;
    case "AM":
    case "PM":
      return ogle ? "AM" : "PM";
    case "A.M.":
    case "P.M.":
      return ogle ? "A.M." : "P.M.";
    default: {
      const n = Number(a.slice(2));
      return z.kesir.padEnd(n, "0").slice(0, n);
    }
  }
}

// A DATE or TIMESTAMP text as the driver sends it, re-shown in `format`; the text itself when either is not
// understood.
export function tarihBicimle(metin: string, format: string): string {
  const m = TARIH_METNI.exec(metin);
  const parcalar = formatParcala(format);
  if (!m || !parcalar) return metin;
  const z: Zaman = {
    yil: m[1]!,
    ay: Number(m[2]),
    gun: m[3]!,
    saat: Number(m[4]),
    dakika: m[5]!,
    saniye: m[6]!,
    kesir: m[7] ?? "",
  };
  return parcalar.map((p) => (p.tur === "metin" ? p.m : alanDegeri(p.a, z))).join("");
}

// ---- the cell -------------------------------------------------------------------------------------------------

export interface HucreGorunumu {
  metin: string;
  // A "BLOB" badge goes before the text of a binary value that came as text.
  rozet?: "BLOB";
  bos?: boolean;
  sag?: boolean;
}

const kes = (m: string) => (m.length > HUCRE_SINIRI ? m.slice(0, HUCRE_SINIRI) + "…" : m);

// The cell's text without the screen's cut, line-break marks or null marker: what sorting, filtering, find and
// copying read.
export function gorunenDeger(deger: Hucre, tip: string | undefined, a: BicimAyari): string {
  if (deger === null || deger === undefined) return "";
  if (ikiliMi(deger)) return ikiliMetni(deger);
  const ham = String(deger);
  const kok = tipKoku(tip);
  if (SAYI_TIPLERI.has(kok) && a.sayiBicimi !== "ham" && DUZ_ONDALIK.test(ham)) {
    const sifirli = ham.replace(/^(-?)\./, "$10.");
    return a.dil === "tr" ? sifirli.replace(".", ",") : sifirli;
  }
  if (kok === "DATE" && a.tarihFormati && a.tarihFormati !== VARSAYILAN_TARIH) return tarihBicimle(ham, a.tarihFormati);
  if ((kok === "TIMESTAMP" || kok === "TIMESTAMP WITH LOCAL TIME ZONE") && a.zamanDamgasiFormati && a.zamanDamgasiFormati !== VARSAYILAN_ZAMAN) {
    return tarihBicimle(ham, a.zamanDamgasiFormati);
  }
  return ham;
}

// What the cell shows: cut at 1000 characters, line breaks marked, null as "(null)" when asked for.
export function hucreGorunumu(deger: Hucre, tip: string | undefined, a: BicimAyari, nullMetni: string): HucreGorunumu {
  if (deger === null || deger === undefined) return { metin: a.bosDegerGoster ? nullMetni : "", bos: true };
  const metin = kes(gorunenDeger(deger, tip, a)).replace(/\r?\n/g, "⏎ ");
  if (ikiliMi(deger)) return typeof deger.metin === "string" ? { metin, rozet: "BLOB" } : { metin };
  const ham = String(deger);
  return { metin, ...(typeof deger === "number" || sayisalMetinMi(ham) ? { sag: true } : {}) };
}

// "{n} ms" below a second, else seconds with one decimal.
export function sureYazisi(ms: number, saniyeBirimi: string): string {
  return ms < 1000 ? `${Math.round(ms)} ms` : `${(ms / 1000).toFixed(1)} ${saniyeBirimi}`;
}
