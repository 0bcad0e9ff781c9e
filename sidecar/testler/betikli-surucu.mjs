// The real `oracledb` module over a scripted database. The driver's own Connection, ResultSet and Lob classes
// run as in the field: argument and option checks, bind units, the thin statement parser with its bind count and
// name checks, the long-text-to-CLOB rule of PL/SQL binds, fetch types and their conversions, result and out-bind
// wrapping, error rewriting (NJS- codes, the Help line) and the lock that lets one call at a time use a
// connection. Underneath, subclasses of the thin implementation classes answer each round trip from the test's
// handler, the way thin mode hands a server's answer over.
//
// The log-on is the one step with nothing real behind it: it needs a listener and a database. `connect` checks
// what thin checks before it opens a socket, records the options and takes its outcome from the scene.

import { AsyncLocalStorage } from 'node:async_hooks';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const oracledb = require('oracledb');
// Thin mode's classes take the implementation's place before the first connection, as on a first getConnection.
require('oracledb/lib/thin');
const impl = require('oracledb/lib/impl');
const { DbType } = require('oracledb/lib/types.js');
const errors = require('oracledb/lib/errors.js');
const thinUtil = require('oracledb/lib/thin/util.js');
const StatementCache = require('oracledb/lib/thin/statementCache.js');
const LobOpMessage = require('oracledb/lib/thin/protocol/messages/lobOp.js');
const tns = require('oracledb/lib/thin/protocol/constants.js');

const ThinBaglanti = impl.ConnectionImpl;
const ThinSonucKumesi = impl.ResultSetImpl;
const ThinLob = impl.LobImpl;
const ThinNesne = impl.DbObjectImpl;

// Which scene a connect belongs to, carried through the driver's own awaits.
const sahneBaglami = new AsyncLocalStorage();

/** A handler's answer that keeps the call waiting until a break, the call time-out or `suren.bitir(cevap)`. */
export const ASILI = Symbol('asili');

/** A server error as thin mode builds it from the error packet (the driver adds its code and Help line). */
export function oraHatasi(mesaj, { offset = 0 } = {}) {
  const e = new Error(mesaj);
  const m = /^ORA-(\d+)/.exec(mesaj);
  if (m) e.errorNum = Number(m[1]);
  e.offset = offset;
  e.isRecoverable = false;
  return e;
}

/** A driver error with its exact text from the driver's table. */
export function njsHatasi(ad, ...degerler) {
  return errors.getErr(errors[ad], ...degerler);
}

/** A column as thin mode describes it. */
export function kolon(name, dbType = oracledb.DB_TYPE_VARCHAR) {
  return { name, dbType, nullable: true, isJson: false, isOson: false, precision: 0, scale: 0, byteSize: 4000 };
}

/**
 * An object type as thin mode describes it after reading the dictionary: `nitelikler` maps attribute names to
 * driver types; `oge` (another such type, or a driver type) makes it a collection of those elements.
 */
export function nesneTipi(ad, { nitelikler, oge } = {}) {
  const tip = { schema: 'SYS', name: ad, fqn: `SYS.${ad}`, oid: Buffer.alloc(16), partial: false, isXmlType: false };
  if (oge !== undefined) {
    tip.isCollection = true;
    tip.collectionType = tns.TNS_OBJ_NESTED_TABLE;
    if (oge instanceof DbType) {
      tip.elementType = oge;
    } else {
      tip.elementType = oracledb.DB_TYPE_OBJECT;
      tip.elementTypeClass = oge;
    }
    tip.elementTypeInfo = { name: 'element', type: tip.elementType, typeClass: tip.elementTypeClass };
  } else {
    tip.isCollection = false;
    tip.attributes = Object.entries(nitelikler ?? {}).map(([name, type]) => ({ name, type }));
  }
  return tip;
}

/** A value of such a type as the server sends it: a collection from an array, an object from its attributes. */
export function nesne(tip, deger) {
  const n = new ThinNesne(tip);
  if (tip.isCollection) {
    n.unpackedArray = deger.map((d) => (tip.elementTypeClass && d !== null ? nesne(tip.elementTypeClass, d) : d));
  } else {
    for (const [a, v] of Object.entries(deger)) n.unpackedAttrs.set(a, v);
  }
  return n;
}

const LOB_TIPLERI = new Set([oracledb.DB_TYPE_CLOB, oracledb.DB_TYPE_NCLOB, oracledb.DB_TYPE_BLOB, oracledb.DB_TYPE_BFILE]);
const METIN_TIPLERI = new Set([oracledb.DB_TYPE_VARCHAR, oracledb.DB_TYPE_NVARCHAR, oracledb.DB_TYPE_CHAR,
  oracledb.DB_TYPE_NCHAR, oracledb.DB_TYPE_LONG, oracledb.DB_TYPE_LONG_NVARCHAR]);

function betikHatasi(mesaj) {
  return new Error(`scripted database: ${mesaj}`);
}

/** A LOB locator whose content lives here; records whether the program closed it. */
export class BetikliLob extends ThinLob {
  static yeni(baglanti, dbType, icerik) {
    const lob = new BetikliLob();
    const uzunluk = icerik.length;
    lob.init(baglanti, Buffer.alloc(40), dbType, uzunluk, 8132);
    lob.icerik = icerik;
    lob.kapandi = false;
    lob.okumalar = 0;
    baglanti.sahne.loblar.push(lob);
    return lob;
  }

  close() {
    this.kapandi = true;
    return super.close();
  }
}

/** An open cursor over the rows the handler gave. Records each fetch and its close. */
export class BetikliSonucKumesi extends ThinSonucKumesi {
  static yeni(baglanti, options, statement, cevap) {
    const rs = new BetikliSonucKumesi();
    rs._resultSetNew(baglanti, statement, options);
    rs._setup(options, cevap.kolonlar.map((k) => ({ ...k })));
    rs.kalan = (cevap.satirlar ?? []).slice();
    rs.getirmeler = [];
    rs.kapandi = false;
    // The cursors of a test's own statements; a new session's identity queries are not among them.
    if (!cevap.kimlik) baglanti.sahne.kumeler.push(rs);
    return rs;
  }

  // The value as the server sends it for the column's fetch type.
  sunucuDegeri(v, md) {
    if (v === null || v === undefined) return null;
    const ft = md.fetchType;
    if (LOB_TIPLERI.has(ft)) return BetikliLob.yeni(this.connection, ft, v);
    if (ft === oracledb.DB_TYPE_CURSOR) return BetikliSonucKumesi.yeni(this.connection, this.options, this.statement, v);
    if (METIN_TIPLERI.has(ft) && typeof v !== 'string') {
      throw betikHatasi(`column ${md.name} is fetched as text, so the server sends text; the handler gave ${typeof v}`);
    }
    if ((ft === oracledb.DB_TYPE_RAW || ft === oracledb.DB_TYPE_LONG_RAW) && !Buffer.isBuffer(v)) {
      throw betikHatasi(`column ${md.name} is fetched as bytes; the handler gave ${typeof v}`);
    }
    return v;
  }

  async getRows(numRows) {
    const n = numRows || this.options.fetchArraySize;
    this.getirmeler.push(n);
    await this.connection._protocol.gidisDonus(() => undefined);
    return this.kalan.splice(0, n).map((s) => s.map((v, i) => this.sunucuDegeri(v, this.metaData[i])));
  }

  close() {
    this.kapandi = true;
    super.close();
  }
}

/** The part of thin's protocol object the connection talks to: call time-out, break, LOB round trips. */
class BetikliProtokol {
  constructor(baglanti) {
    this.baglanti = baglanti;
    this.callTimeout = 0;
    this.txnInProgress = false;
    this.connInProgress = false;
    this.suren = null;
    this.ucusta = false;
    this.bekleyenKesme = false;
  }

  breakMessage() {
    this.baglanti.kesmeler++;
    if (this.suren) this.suren.kes();
    else if (this.ucusta) this.bekleyenKesme = true;
  }

  askida() {
    return new Promise((resolve, reject) => {
      this.suren = {
        kes: () => {
          this.suren = null;
          reject(oraHatasi('ORA-01013: user requested cancel of current operation'));
        },
        bitir: (v) => {
          this.suren = null;
          resolve(v);
        },
        hata: (e) => {
          this.suren = null;
          reject(e);
        },
      };
    });
  }

  /** One request and its answer, with thin's call time-out (a break, then NJS-123) and server errors. */
  async gidisDonus(is) {
    if (!this.baglanti.nscon.connected) errors.throwErr(errors.ERR_INVALID_CONNECTION);
    let zamanlayici;
    let doldu = false;
    if (this.callTimeout > 0) {
      zamanlayici = setTimeout(() => {
        doldu = true;
        this.breakMessage();
      }, this.callTimeout);
    }
    this.ucusta = true;
    try {
      let cevap = await is();
      if (cevap === ASILI) cevap = await this.askida();
      else if (this.bekleyenKesme) throw oraHatasi('ORA-01013: user requested cancel of current operation');
      return cevap;
    } catch (e) {
      if (doldu) errors.throwErr(errors.ERR_CALL_TIMEOUT_EXCEEDED, this.callTimeout);
      if (e && e.errorNum !== undefined && !e.code) {
        const t = errors.transformErr(e);
        if (t.code === errors.ERR_CONNECTION_CLOSED_CODE) this.baglanti.nscon.disconnect();
        throw t;
      }
      throw e;
    } finally {
      clearTimeout(zamanlayici);
      this.ucusta = false;
      this.bekleyenKesme = false;
    }
  }

  async _processMessage(message) {
    if (!(message instanceof LobOpMessage)) throw betikHatasi(`unexpected round trip ${message.constructor.name}`);
    const lob = message.sourceLobImpl;
    switch (message.operation) {
      case tns.TNS_LOB_OP_CREATE_TEMP:
        lob.icerik = lob.dbType === oracledb.DB_TYPE_BLOB ? Buffer.alloc(0) : '';
        break;
      case tns.TNS_LOB_OP_GET_CHUNK_SIZE:
        message.amount = 8132;
        break;
      case tns.TNS_LOB_OP_WRITE: {
        const bas = message.sourceOffset - 1;
        lob.icerik = Buffer.isBuffer(lob.icerik)
          ? Buffer.concat([lob.icerik.subarray(0, bas), message.data])
          : lob.icerik.slice(0, bas) + message.data;
        break;
      }
      case tns.TNS_LOB_OP_READ: {
        if (lob.okumalar !== undefined) lob.okumalar++;
        const bas = message.sourceOffset - 1;
        const parca = lob.icerik.slice(bas, bas + message.amount);
        message.data = parca.length ? parca : null;
        break;
      }
      case tns.TNS_LOB_OP_FILE_ISOPEN:
        message.boolFlag = false;
        break;
      case tns.TNS_LOB_OP_FILE_EXISTS:
        message.boolFlag = true;
        break;
      default:
        break;
    }
    await this.gidisDonus(() => undefined);
  }
}

// What a bind variable carries after the driver processed it: a temporary LOB stands for the text written to it.
function bagDegeri(v) {
  if (v === undefined) return null;
  if (v instanceof ThinLob) return v.icerik;
  return v;
}

function bagKaydi(degisken) {
  const k = { dir: degisken.dir, type: degisken.type };
  if (degisken.maxSize !== undefined) k.maxSize = degisken.maxSize;
  if (degisken.isArray) k.maxArraySize = degisken.maxArraySize;
  if (degisken.dir !== oracledb.BIND_OUT) k.deger = degisken.isArray ? degisken.values : bagDegeri(degisken.values[0]);
  return k;
}

/** A connection whose round trips the scene answers. */
class BetikliBaglanti extends ThinBaglanti {
  async connect(params) {
    // What thin checks before it opens a socket.
    if (!params.connectString) errors.throwErr(errors.ERR_EMPTY_CONNECT_STRING);
    thinUtil.checkCredentials(params);
    const sahne = sahneBaglami.getStore();
    if (!sahne) throw betikHatasi('connect outside a scene');
    this.sahne = sahne;
    this.secenek = params;
    this.cagrilar = [];
    this.ayarlar = [];
    this.kesmeler = 0;
    this.saglikli = true;
    this.kapandi = false;
    this.kapatmaAsili = false;
    this.statementCacheSize = params.stmtCacheSize;
    this.statementCache = new StatementCache(params.stmtCacheSize);
    this._tempLobsToClose = [];
    this._tempLobsTotalSize = 0;
    this._drcpEstablishSession = false;
    this._drcpEnabled = false;
    this._nameSpaceMap = new Map();
    this._partialDbObjectTypes = [];
    this.tpcContext = null;
    this.serverVersion = 2305000000;
    this.serverVersionString = '23.5.0.0.0';
    this.maxIdentifierLength = 128;
    this.nscon = {
      connected: true,
      ntAdapter: { hostName: 'db', port: 1521, secure: false },
      disconnect: () => {
        this.nscon.connected = false;
      },
    };
    this._protocol = new BetikliProtokol(this);
    this._protocol.connInProgress = true;
    sahne.denemeler.push(this);
    await sahne.baglanmaAdimi(this);
    this._protocol.connInProgress = false;
    sahne.baglantilar.push(this);
  }

  get suren() {
    return this._protocol.suren;
  }

  get callTimeout() {
    return this._protocol.callTimeout;
  }

  /** The server's transaction flag, as the last call's status reported it. */
  get islemde() {
    return this._protocol.txnInProgress;
  }

  set islemde(v) {
    this._protocol.txnInProgress = v;
  }

  setClientId(v) {
    this.ayarlar.push(['clientId', v]);
    super.setClientId(v);
  }

  setModule(v) {
    this.ayarlar.push(['module', v]);
    super.setModule(v);
  }

  isHealthy() {
    return this.saglikli && this.nscon.connected;
  }

  async _cagri(kayit) {
    kayit.callTimeout = this._protocol.callTimeout;
    this.cagrilar.push(kayit);
    return this._protocol.gidisDonus(() => this.sahne.isleyici(kayit, this));
  }

  async commit() {
    await this._cagri({ tur: 'commit' });
    this._protocol.txnInProgress = false;
  }

  async rollback() {
    await this._cagri({ tur: 'rollback' });
    this._protocol.txnInProgress = false;
  }

  async close() {
    // As thin: an open transaction is rolled back, then the log-off; failures only drop the socket.
    try {
      if (this._protocol.txnInProgress) await this.rollback();
      if (this.kapatmaAsili) await new Promise(() => {});
    } catch {
      // thin never reports a failed log-off
    }
    this.kapandi = true;
    this.nscon.disconnect();
  }

  async _execute(statement, numIters, binds, options, executeManyFlag, internalTempLobs = []) {
    // Thin's own steps before the request goes out: bind count and names, bind types, LOBs for long values.
    await this._getExecuteMessage(statement, numIters, binds, options, executeManyFlag, internalTempLobs);
    const kayit = { tur: executeManyFlag ? 'executeMany' : 'execute', sql: statement.sql, opts: options,
      deyim: { isQuery: statement.isQuery, isPlSql: statement.isPlSql, isDml: statement.isDml, isDdl: statement.isDdl } };
    if (executeManyFlag) {
      kayit.satirlar = Array.from({ length: numIters }, (_, i) => binds.map((b) => bagDegeri(b.values[i])));
      kayit.bagler = binds.map((b) => ({ dir: b.dir, type: b.type, maxSize: b.maxSize }));
    } else {
      kayit.bagler = {};
      binds.forEach((b, i) => {
        kayit.bagler[b.name ?? i + 1] = bagKaydi(b);
      });
    }
    const cevap = (await this._cagri(kayit)) ?? {};
    return this._sonuc(statement, numIters, options, executeManyFlag, cevap);
  }

  async _sonuc(statement, numIters, options, executeManyFlag, cevap) {
    const result = {};
    if (cevap.uyari === 'derleme') result.warning = errors.getErr(errors.WRN_COMPILATION_CREATE);
    else if (cevap.uyari) result.warning = cevap.uyari;
    if (statement.isQuery) {
      if (!cevap.kolonlar) throw betikHatasi(`a query needs "kolonlar": ${statement.sql}`);
      result.resultSet = BetikliSonucKumesi.yeni(this, options, statement, cevap);
      return result;
    }
    if (cevap.kolonlar) throw betikHatasi(`only a query returns rows: ${statement.sql}`);
    const degiskenler = [...new Set(statement.bindInfoList.map((b) => b.bindVar))];
    const ciktilar = degiskenler.filter((v) => v.dir !== oracledb.BIND_IN);
    for (const ad of Object.keys(cevap.outBinds ?? {})) {
      if (!ciktilar.some((v) => (v.name ?? '') === ad)) throw betikHatasi(`no output bind "${ad}" in ${statement.sql}`);
    }
    for (const v of ciktilar) {
      let deger = cevap.outBinds?.[v.name] ?? null;
      if (deger !== null && LOB_TIPLERI.has(v.type)) deger = BetikliLob.yeni(this, v.type, deger);
      if (v.outConverter) deger = await v.outConverter(deger);
      v.values[0] = deger;
    }
    const outBinds = thinUtil.getOutBinds(statement, numIters, executeManyFlag);
    if (outBinds) result.outBinds = outBinds;
    if (executeManyFlag) {
      if (!statement.isPlSql) result.rowsAffected = cevap.rowsAffected ?? numIters;
      if (options.batchErrors) result.batchErrors = cevap.batchErrors ?? [];
    } else {
      if (cevap.ortukSonuclar) {
        if (!statement.isPlSql) throw betikHatasi('only a PL/SQL block returns implicit results');
        result.implicitResults = cevap.ortukSonuclar.map((c) => BetikliSonucKumesi.yeni(this, options, statement, c));
      }
      if (statement.isPlSql) {
        if (cevap.rowsAffected) result.rowsAffected = cevap.rowsAffected;
      } else {
        result.rowsAffected = cevap.rowsAffected || 0;
      }
    }
    if (statement.isDml || cevap.islemde) this._protocol.txnInProgress = true;
    if (statement.isDdl) this._protocol.txnInProgress = false;
    return result;
  }
}

impl.ConnectionImpl = BetikliBaglanti;

/** The identity queries of a new session: SID 100 + n, serial 7, instance 1. */
function kimlikCevabi(kayit, baglanti) {
  if (kayit.tur !== 'execute') return undefined;
  if (/SYS_CONTEXT\('USERENV','DB_NAME'\)/.test(kayit.sql)) {
    const n = baglanti.sahne.baglantilar.indexOf(baglanti);
    return {
      kimlik: true,
      kolonlar: ['DB', 'KUL', 'SUNUCU', 'SID', 'INST'].map((a) => kolon(a)),
      satirlar: [['ORCL', baglanti.secenek.user.toUpperCase(), 'dbhost', String(100 + n), '1']],
    };
  }
  if (/CURRENT_SESSION_SERIAL/.test(kayit.sql)) return { outBinds: { s: 7 } };
  return undefined;
}

/**
 * A scene: the handler `isleyici(kayit, baglanti)` answers every call after a new session's identity queries.
 * Its answer: `{ kolonlar, satirlar }` for a query, `{ rowsAffected }`, `{ outBinds }`, `{ ortukSonuclar }`,
 * `{ batchErrors }`, `{ uyari }`, ASILI to keep the call waiting; a thrown error is the server's.
 */
export function sahneKur(isleyici = () => ({})) {
  const sahne = {
    denemeler: [],
    baglantilar: [],
    kumeler: [],
    loblar: [],
    baglanmaHatasi: null,
    tutulan: null,
    baglaninca: null,
    isleyici: (kayit, baglanti) => kimlikCevabi(kayit, baglanti) ?? isleyici(kayit, baglanti),
    /** The next connects wait until the handle's `birak()` or `reddet(e)`. */
    baglanmayiTut() {
      let birak;
      let reddet;
      const p = new Promise((res, rej) => {
        birak = res;
        reddet = rej;
      });
      sahne.tutulan = { p, birak: () => birak(), reddet: (e) => reddet(e) };
      return sahne.tutulan;
    },
    async baglanmaAdimi(baglanti) {
      if (sahne.tutulan) await sahne.tutulan.p;
      if (sahne.baglanmaHatasi) throw sahne.baglanmaHatasi;
      if (sahne.baglaninca) sahne.baglaninca(baglanti);
    },
  };
  // The driver module as the sidecar gets it: everything is the real module's; a connect runs inside this scene.
  const surucu = Object.create(oracledb, {
    getConnection: { value: (secenek) => sahneBaglami.run(sahne, () => oracledb.getConnection(secenek)) },
  });
  return { sahne, surucu };
}

export { oracledb };
