// Turning fetched values into the JSON cells of a query reply.

import { randomBytes } from 'node:crypto';
import { kodluHata } from './hatalar.mjs';

/** Leading bytes of a binary value shown as "hex"; longer values are marked "kesildi". */
export const HEX_SINIRI = 4096;
/** Values up to this size also carry "taban64", so exports need no second round trip. */
export const TABAN64_SINIRI = 1024 * 1024;

/**
 * NUMBER comes as text so that no digit is lost; it becomes a JSON number only
 * when the number prints back as exactly the same digits.
 */
export function sayiMetni(s) {
  const t = s.trim();
  const m = /^([+-]?)(\d*)(?:\.(\d*))?$/.exec(t);
  if (!m || (m[2] === '' && (m[3] === undefined || m[3] === ''))) return s;
  const isaret = m[1] === '-' ? '-' : '';
  const tam = m[2].replace(/^0+(?=\d)/, '') || '0';
  const kesir = (m[3] ?? '').replace(/0+$/, '');
  const n = Number(t);
  if (!Number.isFinite(n)) return s;
  let kanonik = kesir === '' ? tam : `${tam}.${kesir}`;
  if (kanonik === '0') return 0;
  kanonik = isaret + kanonik;
  if (kesir === '' && !Number.isSafeInteger(n)) return s;
  return String(n) === kanonik ? n : s;
}

function iki(n, uzunluk = 2) {
  return String(Math.abs(n)).padStart(uzunluk, '0');
}

function aralikMetni(v) {
  if ('years' in v && 'months' in v && !('days' in v)) {
    const eksi = v.years < 0 || v.months < 0;
    return `${eksi ? '-' : '+'}${iki(v.years)}-${iki(v.months)}`;
  }
  const eksi = [v.days, v.hours, v.minutes, v.seconds, v.fseconds].some((x) => x < 0);
  const kesir = iki(Math.trunc((v.fseconds ?? 0) / 1000), 6);
  return `${eksi ? '-' : '+'}${iki(v.days)} ${iki(v.hours)}:${iki(v.minutes)}:${iki(v.seconds)}.${kesir}`;
}

function aralikMi(v) {
  return ('years' in v && 'months' in v) || ('days' in v && 'fseconds' in v);
}

// Text that decodes cleanly and holds no control characters except tab and
// line breaks is shown to the user as text as well.
function metinMi(buf) {
  let s;
  try {
    s = new TextDecoder('utf-8', { fatal: true }).decode(buf);
  } catch {
    return null;
  }
  // eslint-disable-next-line no-control-regex
  return /[\u0000-\u0008\u000b\u000c\u000e-\u001f\u007f]/.test(s) ? null : s;
}

/**
 * Keeps whole binary values behind tokens for `ikiliTamOku`, dropping the
 * oldest when the total size would pass the limit.
 */
export class IkiliOnbellek {
  constructor(sinirBayt = 256 * 1024 * 1024) {
    this.sinir = sinirBayt;
    this.toplam = 0;
    this.harita = new Map();
  }

  koy(buf) {
    if (buf.length > this.sinir) return null;
    const token = randomBytes(12).toString('hex');
    this.harita.set(token, buf);
    this.toplam += buf.length;
    for (const [eski, b] of this.harita) {
      if (this.toplam <= this.sinir) break;
      this.harita.delete(eski);
      this.toplam -= b.length;
    }
    return token;
  }

  al(token) {
    const buf = typeof token === 'string' ? this.harita.get(token) : undefined;
    if (buf === undefined) throw kodluHata('blob-onbellek-yok');
    return buf;
  }
}

/** The binary cell (`IkiliDeger`) for a RAW, LONG RAW or BLOB value. */
export function ikiliHucre(buf, onbellek) {
  const boyut = buf.length;
  const bas = boyut > HEX_SINIRI ? buf.subarray(0, HEX_SINIRI) : buf;
  const hucre = { __ikili: true, boyut, hex: bas.toString('hex').toUpperCase(), kesildi: boyut > HEX_SINIRI };
  if (boyut <= TABAN64_SINIRI) hucre.taban64 = buf.toString('base64');
  if (hucre.kesildi && onbellek) {
    const token = onbellek.koy(Buffer.from(buf));
    if (token) hucre.token = token;
  }
  const metin = metinMi(bas);
  if (metin !== null && metin !== '') hucre.metin = metin;
  return hucre;
}

/**
 * Asks the driver for NUMBER, date and time, character LOB, JSON and VECTOR
 * columns as text and for BLOB as bytes, so that formats follow the session's
 * NLS settings and no precision is lost.
 */
export function getirmeTipiBelirleyici(surucu) {
  const metinOlarak = new Set([
    surucu.DB_TYPE_NUMBER, surucu.DB_TYPE_DATE, surucu.DB_TYPE_TIMESTAMP,
    surucu.DB_TYPE_TIMESTAMP_TZ, surucu.DB_TYPE_TIMESTAMP_LTZ,
    surucu.DB_TYPE_CLOB, surucu.DB_TYPE_NCLOB, surucu.DB_TYPE_JSON, surucu.DB_TYPE_VECTOR,
  ].filter(Boolean));
  return (md) => {
    if (metinOlarak.has(md.dbType)) return { type: surucu.STRING };
    if (md.dbType && md.dbType === surucu.DB_TYPE_BLOB) return { type: surucu.BUFFER };
    return undefined;
  };
}

/** Column names, made unique (a second X becomes X_1) so that row objects lose no cell. */
export function kolonAdlari(metaData) {
  const goruldu = new Set();
  return metaData.map((md) => {
    let ad = md.name;
    for (let i = 1; goruldu.has(ad); i++) ad = `${md.name}_${i}`;
    goruldu.add(ad);
    return ad;
  });
}

export function tipAdlari(metaData) {
  return metaData.map((md) => md.dbTypeName || md.dbType?.columnTypeName || md.dbType?.name || '');
}

// One element of a collection as a line: text as it is, an object of one attribute (the report functions'
// line types) as that attribute's value, anything else as its cell text.
function ogeMetni(oge) {
  if (oge === null || oge === undefined) return '';
  if (typeof oge === 'string') return oge;
  if (typeof oge === 'object') {
    const adlar = Object.keys(oge.attributes ?? {});
    if (adlar.length === 1) {
      const v = oge[adlar[0]];
      return v === null || v === undefined ? '' : String(v);
    }
  }
  const h = hucre(oge);
  return typeof h === 'string' ? h : JSON.stringify(h);
}

/**
 * A collection (such as the rows of a table function read as one value) becomes
 * one text, its elements as lines joined by line feeds.
 */
function koleksiyonMetni(deger) {
  try {
    return deger.getValues().map(ogeMetni).join('\n');
  } catch {
    return String(deger);
  }
}

/** One fetched value as a JSON cell. */
export function hucre(deger, md, surucu, onbellek) {
  if (deger === null || deger === undefined) return null;
  switch (typeof deger) {
    case 'string':
      return md && md.dbType === surucu.DB_TYPE_NUMBER ? sayiMetni(deger) : deger;
    case 'number':
      return Number.isFinite(deger) ? deger : String(deger);
    case 'bigint':
      return Number.isSafeInteger(Number(deger)) ? Number(deger) : String(deger);
    case 'boolean':
      return deger ? 'TRUE' : 'FALSE';
    default:
      break;
  }
  if (Buffer.isBuffer(deger)) return ikiliHucre(deger, onbellek);
  if (deger instanceof Date) return deger.toISOString();
  if (ArrayBuffer.isView(deger)) return JSON.stringify(Array.from(deger));
  if (typeof deger.getRows === 'function' && typeof deger.close === 'function') {
    deger.close().catch(() => {});
    return '[CURSOR]';
  }
  // A LOB the driver hands over as a locator (BFILE: a file on the server) is not read; its cell says what it is.
  if (typeof deger.getData === 'function' && typeof deger.close === 'function') {
    Promise.resolve().then(() => deger.close()).catch(() => {});
    return deger.type === surucu?.DB_TYPE_BFILE || md?.dbType === surucu?.DB_TYPE_BFILE ? '[BFILE]' : '[LOB]';
  }
  if (deger.isCollection === true && typeof deger.getValues === 'function') return koleksiyonMetni(deger);
  if (aralikMi(deger)) return aralikMetni(deger);
  try {
    const json = JSON.stringify(deger);
    return json === undefined ? String(deger) : json;
  } catch {
    return String(deger);
  }
}

/** Rows fetched as arrays, each as the array of its cells in the carried form. */
export function hucreleriCevir(diziler, metaData, surucu, onbellek) {
  return diziler.map((dizi) => {
    const satir = new Array(metaData.length);
    for (let i = 0; i < metaData.length; i++) satir[i] = hucre(dizi[i], metaData[i], surucu, onbellek);
    return satir;
  });
}
