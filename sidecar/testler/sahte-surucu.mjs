// A stand-in for the `oracledb` module: connections that record every call and
// answer from a handler the test gives. Calls can hang until a break or the
// call time-out, the way the driver behaves against a slow statement.

const tip = (name, dbTypeName) => Object.freeze({ name, columnTypeName: dbTypeName });

const TIPLER = {
  DB_TYPE_NUMBER: tip('DB_TYPE_NUMBER', 'NUMBER'),
  DB_TYPE_VARCHAR: tip('DB_TYPE_VARCHAR', 'VARCHAR2'),
  DB_TYPE_DATE: tip('DB_TYPE_DATE', 'DATE'),
  DB_TYPE_TIMESTAMP: tip('DB_TYPE_TIMESTAMP', 'TIMESTAMP'),
  DB_TYPE_TIMESTAMP_TZ: tip('DB_TYPE_TIMESTAMP_TZ', 'TIMESTAMP WITH TIME ZONE'),
  DB_TYPE_TIMESTAMP_LTZ: tip('DB_TYPE_TIMESTAMP_LTZ', 'TIMESTAMP WITH LOCAL TIME ZONE'),
  DB_TYPE_CLOB: tip('DB_TYPE_CLOB', 'CLOB'),
  DB_TYPE_NCLOB: tip('DB_TYPE_NCLOB', 'NCLOB'),
  DB_TYPE_BLOB: tip('DB_TYPE_BLOB', 'BLOB'),
  DB_TYPE_RAW: tip('DB_TYPE_RAW', 'RAW'),
  DB_TYPE_JSON: tip('DB_TYPE_JSON', 'JSON'),
  DB_TYPE_VECTOR: tip('DB_TYPE_VECTOR', 'VECTOR'),
  DB_TYPE_INTERVAL_DS: tip('DB_TYPE_INTERVAL_DS', 'INTERVAL DAY TO SECOND'),
};

/** Makes the handler's reply hang until break() or the call time-out. */
export const ASILI = Symbol('asili');

export function surucuHatasi(mesaj, ek = {}) {
  const e = new Error(mesaj);
  const m = /^([A-Z]+-\d+)/.exec(mesaj);
  if (m) e.code = m[1];
  Object.assign(e, ek);
  return e;
}

/** Column metadata as the driver reports it. */
export function kolon(name, dbType = TIPLER.DB_TYPE_VARCHAR) {
  return { name, dbType, dbTypeName: dbType.columnTypeName };
}

/** A result set over `rows` (arrays) that records its fetches. */
export function sonucKumesi(metaData, rows) {
  const rs = {
    metaData,
    okunan: 0,
    getirmeler: [],
    kapandi: false,
    async getRows(n) {
      if (rs.kapandi) throw surucuHatasi('NJS-018: invalid ResultSet');
      rs.getirmeler.push(n);
      const parca = rows.slice(rs.okunan, rs.okunan + n);
      rs.okunan += parca.length;
      return parca;
    },
    async close() {
      rs.kapandi = true;
    },
  };
  return rs;
}

export class SahteBaglanti {
  constructor(surucu, secenek) {
    this.surucu = surucu;
    this.secenek = secenek;
    this.cagrilar = [];
    this.ayarlar = [];
    this.callTimeout = 0;
    this.saglikli = true;
    this.transactionInProgress = false;
    this.warning = undefined;
    this.kapandi = false;
    this.kapatmaHatasi = null;
    this.kesmeler = 0;
    this.suren = null;
    this.ucusta = false;
    this.bekleyenKesme = false;
  }

  set clientId(v) {
    this.ayarlar.push(['clientId', v]);
  }

  set module(v) {
    this.ayarlar.push(['module', v]);
  }

  isHealthy() {
    return this.saglikli && !this.kapandi;
  }

  async cagir(tur, sql, binds, opts) {
    if (this.kapandi) throw surucuHatasi('NJS-003: invalid or closed connection');
    const kayit = { tur, sql, binds, opts, callTimeout: this.callTimeout };
    this.cagrilar.push(kayit);
    // Like the driver, the request is on its way from here on: a break that
    // comes before the answer stops it.
    this.ucusta = true;
    try {
      const sonuc = await this.surucu.isleyici(kayit, this);
      if (sonuc !== ASILI) return sonuc;
      if (this.bekleyenKesme) throw surucuHatasi('ORA-01013: user requested cancel of current operation');
      return await this.asili();
    } finally {
      this.ucusta = false;
      this.bekleyenKesme = false;
    }
  }

  asili() {
    return new Promise((resolve, reject) => {
      let t = null;
      if (this.callTimeout > 0) {
        const ms = this.callTimeout;
        t = setTimeout(() => {
          this.suren = null;
          reject(surucuHatasi(`NJS-123: call timeout of ${ms} ms exceeded`));
        }, ms);
      }
      this.suren = {
        kes: () => {
          clearTimeout(t);
          this.suren = null;
          reject(surucuHatasi('ORA-01013: user requested cancel of current operation'));
        },
        bitir: (v) => {
          clearTimeout(t);
          this.suren = null;
          resolve(v);
        },
      };
    });
  }

  execute(sql, binds = {}, opts = {}) {
    return this.cagir('execute', sql, binds, opts);
  }

  executeMany(sql, rows, opts = {}) {
    return this.cagir('executeMany', sql, rows, opts);
  }

  commit() {
    return this.cagir('commit');
  }

  rollback() {
    return this.cagir('rollback');
  }

  async break() {
    this.kesmeler++;
    if (this.suren) this.suren.kes();
    else if (this.ucusta) this.bekleyenKesme = true;
  }

  async close() {
    if (this.kapatmaHatasi) throw this.kapatmaHatasi;
    if (this.kapandi) throw surucuHatasi('NJS-003: invalid or closed connection');
    this.kapandi = true;
  }
}

/** The identity reply of a new session: SID 100 + n, serial 7, instance 1. */
function kimlikCevabi(kayit, baglanti) {
  if (/SYS_CONTEXT\('USERENV','DB_NAME'\)/.test(kayit.sql)) {
    const n = baglanti.surucu.baglantilar.indexOf(baglanti);
    return { rows: [['ORCL', baglanti.secenek.user.toUpperCase(), 'dbhost', String(100 + n), '1']] };
  }
  if (/CURRENT_SESSION_SERIAL/.test(kayit.sql)) return { outBinds: { s: 7 } };
  return undefined;
}

/**
 * The driver. `isleyici(kayit, baglanti)` answers every call after the
 * identity queries of a new session; it may return ASILI to hang.
 */
export function sahteSurucu(isleyici = () => ({})) {
  const surucu = {
    ...TIPLER,
    STRING: TIPLER.DB_TYPE_VARCHAR,
    NUMBER: TIPLER.DB_TYPE_NUMBER,
    CLOB: TIPLER.DB_TYPE_CLOB,
    BUFFER: TIPLER.DB_TYPE_RAW,
    BIND_IN: 3001,
    BIND_INOUT: 3002,
    BIND_OUT: 3003,
    OUT_FORMAT_ARRAY: 4001,
    SYSDBA: 2,
    SYSOPER: 4,
    versionString: '26.0.0',
    thin: true,
    baglantilar: [],
    baglanmaHatasi: null,
    baglanmaGecikmesiMs: 0,
    isleyici: (kayit, baglanti) => kimlikCevabi(kayit, baglanti) ?? isleyici(kayit, baglanti),
    async getConnection(secenek) {
      if (surucu.baglanmaGecikmesiMs) await new Promise((r) => setTimeout(r, surucu.baglanmaGecikmesiMs));
      if (surucu.baglanmaHatasi) throw surucu.baglanmaHatasi;
      const b = new SahteBaglanti(surucu, secenek);
      surucu.baglantilar.push(b);
      return b;
    },
  };
  return surucu;
}

export { TIPLER };
