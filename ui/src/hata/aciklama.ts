// Turning a failed command's text into what people read: the tail for code is cut off, driver help links go, and
// Oracle, PL/SQL and driver codes are explained in the UI language. Pure text work; the texts come from the table
// at each call, so they follow a language change.
import { hataYazisi } from "../cagri/hata-kuyrugu";
import { arayuzMetin } from "../dil/metin";

const AYIRICI = "\u001f";
const ERROR_ONEKI = /^Error:\s*/;
// A code stands as a whole word: not glued to a letter, digit or underscore on either side.
const KOD_KALIBI = "(?<![\\p{L}\\p{N}_])(?:(?:ORA|PLS)-\\d{5}|(?:NJS|DPI)-\\d{3,4})(?![\\p{L}\\p{N}_])";
const KOD = new RegExp(KOD_KALIBI, "u");
const PLS_KOD = /(?<![\p{L}\p{N}_])PLS-\d{5}(?![\p{L}\p{N}_])/u;
const YARDIM_BAGLANTISI = /\s*Help:\s*https?:\/\/\S+/giu;
const YARDIM_SATIRI = /^Help:\s*(https?:\/\/.*)$/iu;
const YARDIM_SITESI = "https://docs.oracle.com/error-help/db/";

export type HataAilesi = "baglanti" | "surucu" | "plsql" | "oracle";

export interface AyrismisHata {
  kod: string | null;
  ilkSatir: string;
  aciklama: string | null;
  neYapmali: string | null;
  teknik: string;
  yardimUrl: string | null;
}

// The first error code of a text, or null.
export function hataKodu(metin: string): string | null {
  return KOD.exec(metin)?.[0] ?? null;
}

export function hataAilesi(kod: string): HataAilesi {
  if (/^NJS-5\d\d$/.test(kod) || /^ORA-12\d{3}$/.test(kod)) return "baglanti";
  if (["DPI-1080", "ORA-00028", "ORA-03113", "ORA-03114", "ORA-03135"].includes(kod)) return "baglanti";
  if (kod.startsWith("NJS-") || kod.startsWith("DPI-")) return "surucu";
  if (kod.startsWith("PLS-")) return "plsql";
  return "oracle";
}

// The lookup answers a missing key with the key itself.
function varsaMetin(anahtar: string): string | null {
  const metin = arayuzMetin(anahtar);
  return metin === anahtar ? null : metin;
}

export function kodAciklamasi(kod: string): string | null {
  return varsaMetin(`ora.${kod}`);
}

export function hataAciklamasi(kod: string): string {
  return kodAciklamasi(kod) ?? arayuzMetin(`hata.aile-${hataAilesi(kod)}`);
}

// The code's own advice only, without the family's.
export function ozelNeYapmali(kod: string): string | null {
  return varsaMetin(`ora-ne.${kod}`);
}

export function hataNeYapmali(kod: string): string {
  return ozelNeYapmali(kod) ?? arayuzMetin(`hata.ne-${hataAilesi(kod)}`);
}

export function yardimAdresi(kod: string): string {
  return `${YARDIM_SITESI}${kod.toLowerCase()}/`;
}

// The display text of any error value (usually a command's rejection). Never fails.
export function hataMetni(hata: unknown): string {
  let metin: string;
  try {
    metin = hataYazisi(hata);
  } catch {
    metin = "";
  }
  metin = metin.replace(ERROR_ONEKI, "");
  const kes = metin.indexOf(AYIRICI);
  if (kes >= 0) metin = metin.slice(0, kes);
  metin = metin.replace(YARDIM_BAGLANTISI, "").trim();
  if (metin === "indeks-yok") return arayuzMetin("hata.indeks-yok");
  const kod = hataKodu(metin);
  if (!kod) return metin;
  const aciklama = hataAciklamasi(kod);
  if (!metin.includes(aciklama)) metin += " — " + aciklama;
  if (kod.startsWith("NJS-") || kod.startsWith("DPI-")) {
    const ozel = ozelNeYapmali(kod);
    if (ozel && !metin.includes(ozel)) metin += " " + ozel;
  }
  return metin;
}

// What `hataMetni` appended to a line, taken off again so that an error box does not explain a code twice.
function eklenenSonuKirp(satir: string, kod: string, aciklama: string): string {
  const ozel = ozelNeYapmali(kod);
  const sonlar = [ozel ? ` — ${aciklama} ${ozel}` : null, ` — ${aciklama}`];
  for (const son of sonlar) {
    if (son && satir.endsWith(son)) return satir.slice(0, -son.length);
  }
  return satir;
}

// The structured form of an error text (usually already passed through `hataMetni`) for error boxes.
export function hataAyristir(metin: unknown): AyrismisHata {
  let tum = typeof metin === "string" ? metin : hataYazisi(metin);
  // The tail for code is never shown, also when the text did not pass `hataMetni` first.
  const kes = tum.indexOf(AYIRICI);
  if (kes >= 0) tum = tum.slice(0, kes);
  tum = tum.replace(ERROR_ONEKI, "").trim();
  const satirlar = tum.split(/\r?\n/).map((s) => s.trim());
  const yardimSirasi = satirlar.findIndex((s) => YARDIM_SATIRI.test(s));
  let icerik = satirlar.filter((s, i) => s !== "" && i !== yardimSirasi);

  const kod = hataKodu(icerik[0] ?? tum);
  let aciklama: string | null = null;
  if (kod) {
    aciklama = hataAciklamasi(kod);
    const a = aciklama;
    icerik = icerik.map((s) => eklenenSonuKirp(s, kod, a));
  }
  const ilkSatir = icerik[0] ?? tum;

  let plsKod: string | null = null;
  if (kod === "ORA-06550") {
    for (const s of icerik.slice(1)) {
      const k = PLS_KOD.exec(s)?.[0];
      if (k) {
        plsKod = k;
        break;
      }
    }
    const plsAciklama = plsKod ? kodAciklamasi(plsKod) : null;
    if (plsKod && plsAciklama) {
      const ek = `${plsKod}: ${plsAciklama}`;
      aciklama = aciklama ? `${aciklama} ${ek}` : ek;
    }
  }

  let yardimUrl: string | null = null;
  const yardimSatiri = yardimSirasi >= 0 ? satirlar[yardimSirasi] : undefined;
  if (yardimSatiri !== undefined) yardimUrl = YARDIM_SATIRI.exec(yardimSatiri)?.[1]?.trim() ?? null;
  else if (kod) yardimUrl = yardimAdresi(kod);

  const tavsiyeKodu = plsKod ?? kod;
  return {
    kod,
    ilkSatir,
    aciklama,
    neYapmali: tavsiyeKodu ? hataNeYapmali(tavsiyeKodu) : null,
    teknik: icerik.slice(1).join("\n"),
    yardimUrl,
  };
}

// The error text without the explanation `hataMetni` may have appended (the body of an error card).
export function aciklamasizMetin(metin: string): string {
  const kod = hataKodu(metin);
  return kod ? eklenenSonuKirp(metin, kod, hataAciklamasi(kod)) : metin;
}
