// What the methods of one sidecar share: its settings, the sessions by name, the names being opened or closed,
// the binary cache, and the steps every call on a named session takes.

import { kodluHata } from './hatalar.mjs';
import { IkiliOnbellek, getirmeTipiBelirleyici } from './hucreler.mjs';
import { metinParam } from './parametreler.mjs';

const VARSAYILAN_AYAR = {
  // Seconds the driver may take to reach the listener and finish the log-on.
  baglantiZamanAsimiSn: 30,
  // How long closing a session waits for its running call to end after a break.
  kapatmaBeklemeMs: 10_000,
  // How long a log-off may take before the server session is taken as left behind.
  kapatmaSuresiMs: 15_000,
  // The same for a session already known to be broken.
  kopukKapatmaMs: 3_000,
  onbellekBayt: 256 * 1024 * 1024,
  thickHata: null,
};

// Longer texts do not fit a VARCHAR2 bind in PL/SQL; they go as CLOB.
const UZUN_METIN_BAYT = 32767;

export function baglamOlustur({ surucu, gunluk, ayar }) {
  const A = { ...VARSAYILAN_AYAR, ...ayar };
  const oturumlar = new Map();
  const kapatilanlar = new Set();
  const yetimler = new Map();
  const baglanmalar = new Map();
  // Connects in progress, by name (a set of `baglanmaBaslat` records).
  const baglanmakta = new Map();
  // Sessions being logged off, by name, so that a kapat for a name the sidecar is letting go reports its outcome.
  const kapanislar = new Map();
  const onbellek = new IkiliOnbellek(A.onbellekBayt);
  const getirmeTipi = getirmeTipiBelirleyici(surucu);

  function bagDegeri(v) {
    if (v === null || v === undefined) return null;
    if (typeof v === 'string') {
      return Buffer.byteLength(v, 'utf8') > UZUN_METIN_BAYT ? { val: v, type: surucu.CLOB } : v;
    }
    if (typeof v === 'number' || typeof v === 'boolean') return v;
    return JSON.stringify(v);
  }

  function bagDegerleri(nesne) {
    const b = {};
    for (const [k, v] of Object.entries(nesne)) b[k] = bagDegeri(v);
    return b;
  }

  function oturumBul(ad) {
    const o = oturumlar.get(ad);
    if (o) return o;
    throw kodluHata(kapatilanlar.has(ad) ? 'baglanti-kapatildi' : 'baglanti-yok', [ad]);
  }

  /** Runs `is` on the named session after the calls already waiting for it. */
  function oturumda(p, is) {
    const ad = metinParam(p, 'ad');
    return oturumBul(ad).sira(is);
  }

  async function sureliCagri(baglanti, ms, is) {
    if (!ms) return is();
    baglanti.callTimeout = ms;
    try {
      return await is();
    } finally {
      try {
        baglanti.callTimeout = 0;
      } catch {
        // the connection may have been closed meanwhile
      }
    }
  }

  return {
    A, surucu, gunluk, oturumlar, kapatilanlar, yetimler, baglanmalar, baglanmakta, kapanislar, onbellek, getirmeTipi,
    // The session-wide query time-out (`zamanAsimi`), read by the calls that take none of their own.
    sorguZamanAsimiMs: 0,
    bagDegeri, bagDegerleri, oturumBul, oturumda, sureliCagri,
  };
}
