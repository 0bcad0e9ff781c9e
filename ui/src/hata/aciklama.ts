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
const ORA_KOD = /(?<![\p{L}\p{N}_])ORA-\d{5}(?![\p{L}\p{N}_])/u;
const YARDIM_BAGLANTISI = /\s*Help:\s*https?:\/\/\S+/giu;
const YARDIM_SATIRI = /^Help:\s*(https?:\/\/.*)$/iu;
const YARDIM_SITESI = "https://docs.oracle.com/error-help/db/";

export type HataAilesi = "baglanti" | "surucu" | "plsql" | "oracle";

// Where an error text came from, when the code alone cannot tell.
export interface HataBaglami {
  // The rejection of a connect (connect, connection test, password change): a connection it reports as closed
  // never opened.
  baglanirken?: boolean;
}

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

// The driver reports a connection closed under it as NJS-500 with the reason on the next line (NJS-521 for an
// end of file, NJS-501 for a broken socket, or the server's ORA code). In the reply of a connect that is a
// connect that failed, not a session that was lost.
const BAGLANIRKEN_KAPANAN = "NJS-500";
const BAGLANIRKEN_NEDENLER = ["NJS-501", "NJS-521"] as const;

function baglanirkenAciklamasi(icKod: string | null): string {
  const neden = BAGLANIRKEN_NEDENLER.find((k) => k === icKod);
  return arayuzMetin(`ora.baglanirken-${neden ?? BAGLANIRKEN_KAPANAN}`);
}

// The explanation of `kod` in its context; `sonrasi` is the text after the code's line. A code that means one thing
// at a connect and another in a session has a connect entry of its own ("ora.baglanirken-").
function baglamliAciklama(kod: string, sonrasi: string, baglam: HataBaglami | undefined): string {
  if (baglam?.baglanirken) {
    if (kod === BAGLANIRKEN_KAPANAN) return baglanirkenAciklamasi(hataKodu(sonrasi));
    const ozel = varsaMetin(`ora.baglanirken-${kod}`);
    if (ozel) return ozel;
  }
  return hataAciklamasi(kod);
}

// Every explanation `hataMetni` may have given the code, in any context.
function olasiAciklamalar(kod: string): string[] {
  const hepsi = [hataAciklamasi(kod)];
  if (kod === BAGLANIRKEN_KAPANAN) {
    hepsi.push(baglanirkenAciklamasi(null), ...BAGLANIRKEN_NEDENLER.map((k) => baglanirkenAciklamasi(k)));
  } else {
    const ozel = varsaMetin(`ora.baglanirken-${kod}`);
    if (ozel) hepsi.push(ozel);
  }
  return hepsi;
}

// The code's own advice only, without the family's.
export function ozelNeYapmali(kod: string): string | null {
  return varsaMetin(`ora-ne.${kod}`);
}

export function hataNeYapmali(kod: string): string {
  return ozelNeYapmali(kod) ?? arayuzMetin(`hata.ne-${hataAilesi(kod)}`);
}

// At a connect there is no lost session to speak of: the connection family's advice is the connect's own.
function baglamliNeYapmali(kod: string, baglam: HataBaglami | undefined): string {
  if (baglam?.baglanirken && hataAilesi(kod) === "baglanti") return ozelNeYapmali(kod) ?? arayuzMetin("hata.ne-baglanirken");
  return hataNeYapmali(kod);
}

export function yardimAdresi(kod: string): string {
  return `${YARDIM_SITESI}${kod.toLowerCase()}/`;
}

// The display text of any error value (usually a command's rejection). Never fails. The explanation follows the
// line that holds the code, so the driver's further lines (the cause, the wrapped code) stay below it.
export function hataMetni(hata: unknown, baglam?: HataBaglami): string {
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
  const bulunan = KOD.exec(metin);
  if (!bulunan) return metin;
  const kod = bulunan[0];
  const satirSonu = metin.indexOf("\n", bulunan.index);
  const kesim = satirSonu < 0 ? metin.length : metin[satirSonu - 1] === "\r" ? satirSonu - 1 : satirSonu;
  const sonrasi = metin.slice(kesim);
  const aciklama = baglamliAciklama(kod, sonrasi, baglam);
  let ek = "";
  // A text explained before (in any context) is not explained again.
  if (!olasiAciklamalar(kod).some((a) => metin.includes(a))) ek += " — " + aciklama;
  if (kod.startsWith("NJS-") || kod.startsWith("DPI-")) {
    const ozel = ozelNeYapmali(kod);
    if (ozel && !metin.includes(ozel)) ek += " " + ozel;
  }
  return metin.slice(0, kesim) + ek + sonrasi;
}

// What `hataMetni` appended to a line, taken off again so that an error box does not explain a code twice.
function eklenenSonuKirp(satir: string, kod: string): string {
  const ozel = ozelNeYapmali(kod);
  for (const aciklama of olasiAciklamalar(kod)) {
    for (const son of [ozel ? ` — ${aciklama} ${ozel}` : null, ` — ${aciklama}`]) {
      if (son && satir.endsWith(son)) return satir.slice(0, -son.length);
    }
  }
  return satir;
}

// The ORA code a driver code wraps on its further lines (a lost connection's ORA-03113, a refusal's cause): the
// driver's own help line points at that code's page, so the address stays the same when the line was dropped.
function sarilanOraKodu(kod: string, sonrakiSatirlar: string[]): string | null {
  if (!kod.startsWith("NJS-") && !kod.startsWith("DPI-")) return null;
  for (const s of sonrakiSatirlar) {
    const k = ORA_KOD.exec(s)?.[0];
    if (k) return k;
  }
  return null;
}

// The structured form of an error text (usually already passed through `hataMetni`) for error boxes.
export function hataAyristir(metin: unknown, baglam?: HataBaglami): AyrismisHata {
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
    aciklama = baglamliAciklama(kod, "\n" + icerik.slice(1).join("\n"), baglam);
    icerik = icerik.map((s) => eklenenSonuKirp(s, kod));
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
  else if (kod) yardimUrl = yardimAdresi(sarilanOraKodu(kod, icerik.slice(1)) ?? kod);

  const tavsiyeKodu = plsKod ?? kod;
  return {
    kod,
    ilkSatir,
    aciklama,
    neYapmali: tavsiyeKodu ? baglamliNeYapmali(tavsiyeKodu, baglam) : null,
    teknik: icerik.slice(1).join("\n"),
    yardimUrl,
  };
}

// The error text without the explanation `hataMetni` may have appended (the body of an error card).
export function aciklamasizMetin(metin: string): string {
  const kod = hataKodu(metin);
  if (!kod) return metin;
  return metin
    .split("\n")
    .map((s) => (s.endsWith("\r") ? eklenenSonuKirp(s.slice(0, -1), kod) + "\r" : eklenenSonuKirp(s, kod)))
    .join("\n");
}
