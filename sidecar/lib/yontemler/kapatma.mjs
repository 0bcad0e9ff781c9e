// Cancel and close: a break sent to a running call, a session's log-off (bounded, and what it may leave behind on the
// server), connects ended before they arrive, and the close of every session at the end of input.

import { hataMetni, kodluHata } from '../hatalar.mjs';
import { metinParam, sureli } from '../parametreler.mjs';

export function kapatmaYontemleri(b) {
  const { A, gunluk, oturumlar, kapatilanlar, yetimler, baglanmakta, kapanislar } = b;

  /** Closes a session; tells whether its server session may have been left behind. */
  function oturumuKapat(oturum, secenek) {
    if (oturumlar.get(oturum.ad) === oturum) oturumlar.delete(oturum.ad);
    if (oturum.kapanis) return oturum.kapanis;
    const is = oturumuKapatAsil(oturum, secenek);
    oturum.kapanis = is;
    kapanislar.set(oturum.ad, is);
    is.finally(() => {
      if (kapanislar.get(oturum.ad) === is) kapanislar.delete(oturum.ad);
    }).catch(() => {});
    return is;
  }

  /** Sends a break once the call that has just started has reached the driver's wire. */
  async function kes(oturum) {
    // A call handed to the driver in this same turn is still in its bind steps; a break sent before the
    // statement itself is lost, so let those steps run first.
    const calisan = oturum.calisan;
    await new Promise((r) => setImmediate(r));
    // A call that ended meanwhile is not cancelled, nor the one after it.
    if (calisan === null || oturum.calisan !== calisan) return false;
    await oturum.baglanti.break();
    return true;
  }

  async function oturumuKapatAsil(oturum, { kopuk = false } = {}) {
    oturum.kapali = true;
    oturum.bekleyenleriReddet(kodluHata('baglanti-kapatildi', [oturum.ad]));
    const kirik = kopuk || oturum.kopuk;
    if (oturum.calisan !== null && !kirik) {
      try {
        await sureli(kes(oturum), A.kapatmaBeklemeMs, 'break time-out');
      } catch {
        // the log-off below decides
      }
      await oturum.bosalinca(A.kapatmaBeklemeMs);
    }
    oturum.akislar.clear();
    let yetim = oturum.kopuk;
    try {
      await sureli(
        Promise.resolve().then(() => oturum.baglanti.close()),
        kirik ? A.kopukKapatmaMs : A.kapatmaSuresiMs, 'log-off time-out',
      );
    } catch (e) {
      yetim = true;
      gunluk(`[sidecar] session ${oturum.ad} did not log off: ${hataMetni(e)}`);
    }
    if (yetim && oturum.sid !== null) yetimler.set(oturum.ad, oturum.kimlik());
    return { ...oturum.kimlik(), yetim };
  }

  /**
   * A connect of `ad` in progress (queued, reaching the listener or reading the identity): a close or cancel
   * ends it with `kes()`, and a connection the driver still completes is closed as it arrives.
   */
  function baglanmaBaslat(ad) {
    const b = { kesildi: false };
    b.kesinti = new Promise((_, reject) => {
      b.kes = () => {
        b.kesildi = true;
        reject(kodluHata('baglanti-kapatildi', [ad]));
      };
    });
    b.kesinti.catch(() => {});
    if (!baglanmakta.has(ad)) baglanmakta.set(ad, new Set());
    baglanmakta.get(ad).add(b);
    b.bitti = () => {
      const k = baglanmakta.get(ad);
      k?.delete(b);
      if (k?.size === 0) baglanmakta.delete(ad);
    };
    return b;
  }

  /** Ends every connect of the name in progress; true when there was one. */
  function baglanmayiKes(ad) {
    const k = baglanmakta.get(ad);
    if (!k) return false;
    for (const b of k) b.kes();
    return true;
  }

  async function kapat(p) {
    const ad = metinParam(p, 'ad');
    const oturum = oturumlar.get(ad);
    if (baglanmayiKes(ad)) {
      kapatilanlar.add(ad);
      gunluk(`[sidecar] connect ended by a close: ${ad}`);
      if (!oturum) return { kapandi: true };
    }
    if (!oturum) {
      // A session the health check let go still has its server session to report, once its log-off ended.
      await kapanislar.get(ad)?.catch(() => {});
      const y = yetimler.get(ad);
      return y ? { ...y, yetim: true, kapandi: false } : { kapandi: false };
    }
    kapatilanlar.add(ad);
    const k = await oturumuKapat(oturum, { kopuk: p.kopuk === true });
    gunluk(`[sidecar] session closed: ${ad}${k.yetim ? ' (server session left behind)' : ''}`);
    return { ...k, kapandi: true };
  }

  async function kapatAile(p) {
    const ad = metinParam(p, 'ad');
    const haric = Array.isArray(p.haric) ? p.haric.filter((h) => typeof h === 'string' && h !== '') : [];
    const onek = `${ad}::`;
    const ailede = (a) => a === ad || (a.startsWith(onek) && !haric.some((h) => a.slice(onek.length).startsWith(h)));
    const secilen = [...oturumlar.values()].filter((o) => ailede(o.ad));
    const kesilen = [...baglanmakta.keys()].filter((a) => ailede(a) && !oturumlar.has(a));
    for (const a of [...secilen.map((o) => o.ad), ...kesilen]) {
      kapatilanlar.add(a);
      baglanmayiKes(a);
    }
    await Promise.all(secilen.map((o) => oturumuKapat(o)));
    return { kapatilan: [...secilen.map((o) => o.ad), ...kesilen] };
  }

  async function iptal(p) {
    const ad = metinParam(p, 'ad');
    const oturum = oturumlar.get(ad);
    if (!oturum) {
      if (!baglanmayiKes(ad)) return { durum: 'oturum-yok' };
      gunluk(`[sidecar] connect ended by a cancel: ${ad}`);
      return { durum: 'kesildi' };
    }
    if (oturum.calisan !== null && await kes(oturum)) {
      gunluk(`[sidecar] break sent: ${ad}`);
      return { durum: 'kesildi' };
    }
    return { durum: 'bos' };
  }

  /** Closes every session (at the end of input); bounded by the close limits. */
  async function bitir() {
    for (const ad of [...baglanmakta.keys()]) baglanmayiKes(ad);
    await Promise.all([...oturumlar.values()].map((o) => oturumuKapat(o).catch(() => {})));
  }

  return { oturumuKapat, baglanmaBaslat, kapat, kapatAile, iptal, bitir };
}
