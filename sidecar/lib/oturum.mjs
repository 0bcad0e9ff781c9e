// One named database session: its connection and the line of calls waiting
// for it. A connection runs one call at a time, so calls for a session wait
// here in arrival order; cancel and close reach the session past this line.

import { kodluHata, kopmaHatasiMi } from './hatalar.mjs';

export class Oturum {
  constructor(ad, baglanti, kimlik = {}) {
    this.ad = ad;
    this.baglanti = baglanti;
    this.sid = kimlik.SID ?? null;
    this.serial = kimlik.SERIAL ?? null;
    this.inst = kimlik.INST ?? null;
    this.kuyruk = [];
    this.calisan = null;
    this.kapali = false;
    /** The log-off once it began (a promise of its outcome). */
    this.kapanis = null;
    this.kopuk = false;
    /** Open streamed results by stream name ("" is the session's default stream). */
    this.akislar = new Map();
    this.bosalmaBekleyenleri = [];
    /** Called with the session when a health check before a call fails. */
    this.saglikKoptu = null;
  }

  mesgulMu() {
    return this.calisan !== null || this.kuyruk.length > 0;
  }

  /** The identity members of the server session, as the protocol names them. */
  kimlik() {
    const k = {};
    if (this.sid !== null) k.sid = this.sid;
    if (this.serial !== null) k.serial = this.serial;
    if (this.inst !== null) k.inst = this.inst;
    return k;
  }

  /** Runs `is(oturum)` after the calls already waiting; resolves with its result. */
  sira(is) {
    return new Promise((resolve, reject) => {
      this.kuyruk.push({ is, resolve, reject });
      this.pompala();
    });
  }

  pompala() {
    if (this.calisan !== null) return;
    const g = this.kuyruk.shift();
    if (g === undefined) {
      for (const b of this.bosalmaBekleyenleri.splice(0)) b();
      return;
    }
    this.calisan = g;
    this.calistir(g).finally(() => {
      this.calisan = null;
      this.pompala();
    });
  }

  async calistir(g) {
    try {
      if (this.kapali) throw kodluHata('baglanti-kapatildi', [this.ad]);
      if (typeof this.baglanti.isHealthy === 'function' && !this.baglanti.isHealthy()) {
        this.kopuk = true;
        const e = this.sid !== null ? kodluHata('saglik-koptu-sid', [String(this.sid)]) : kodluHata('saglik-koptu');
        if (this.saglikKoptu) this.saglikKoptu(this);
        throw e;
      }
      g.resolve(await g.is(this));
    } catch (e) {
      if (kopmaHatasiMi(e)) this.kopuk = true;
      g.reject(e);
    }
  }

  /** Fails every call that has not started yet. */
  bekleyenleriReddet(e) {
    for (const g of this.kuyruk.splice(0)) g.reject(e);
  }

  /** Resolves when no call runs any more, or after `ms`; true when idle. */
  bosalinca(ms) {
    if (!this.mesgulMu()) return Promise.resolve(true);
    return new Promise((resolve) => {
      const t = setTimeout(() => resolve(false), ms);
      this.bosalmaBekleyenleri.push(() => {
        clearTimeout(t);
        resolve(true);
      });
    });
  }
}
