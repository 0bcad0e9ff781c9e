// The request handling of the sidecar: every method of the protocol, carried
// out with the driver handed in (the real `oracledb`; the tests hand in the same
// module over a scripted database).

import { performance } from 'node:perf_hooks';
import {
  baglanmaHatasi, baglanmaZamanAsimi, hata, hataMetni, hataYaniti, kodluHata,
} from './hatalar.mjs';
import {
  IkiliOnbellek, getirmeTipiBelirleyici, kolonAdlari, hucreleriCevir, sayiMetni, tipAdlari,
} from './hucreler.mjs';
import { Oturum } from './oturum.mjs';
import { satirAlani } from './satir-bicimi.mjs';
import { derlemeMi, dmlMi, metinSabiti } from './sql.mjs';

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

const ROLLER = {
  sysdba: 'SYSDBA', sysoper: 'SYSOPER', sysasm: 'SYSASM', sysbackup: 'SYSBACKUP',
  sysdg: 'SYSDG', syskm: 'SYSKM', sysrac: 'SYSRAC',
};

// Longer texts do not fit a VARCHAR2 bind in PL/SQL; they go as CLOB.
const UZUN_METIN_BAYT = 32767;

const KIMLIK_SQL = "SELECT SYS_CONTEXT('USERENV','DB_NAME') DB, SYS_CONTEXT('USERENV','SESSION_USER') KUL, "
  + "SYS_CONTEXT('USERENV','SERVER_HOST') SUNUCU, SYS_CONTEXT('USERENV','SID') SID, "
  + "SYS_CONTEXT('USERENV','INSTANCE') INST FROM DUAL";
const SERIAL_PLSQL = 'BEGIN :s := DBMS_DEBUG_JDWP.CURRENT_SESSION_SERIAL; END;';
const SERIAL_SQL = "SELECT SERIAL# FROM V$SESSION WHERE SID = SYS_CONTEXT('USERENV','SID')";

const INDEKS_SAHIBI_SQL = 'SELECT OWNER FROM (SELECT OWNER FROM ALL_INDEXES WHERE INDEX_NAME = :i '
  + "AND OWNER = NVL(:o, SYS_CONTEXT('USERENV','CURRENT_SCHEMA'))) WHERE ROWNUM = 1";
// Bits 0x100 and 0x200 of IND$.FLAGS mark an online build or rebuild that did not finish.
const INDEKS_BAYRAK_SQL = 'SELECT BITAND(I.FLAGS, 768) F FROM SYS.IND$ I, SYS.OBJ$ O, SYS.USER$ U '
  + 'WHERE I.OBJ# = O.OBJ# AND O.OWNER# = U.USER# AND O.NAME = :i '
  + "AND U.NAME = NVL(:o, SYS_CONTEXT('USERENV','CURRENT_SCHEMA'))";

const CIKTI_PARCA = 1000;

function nesneMi(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

function metinParam(p, ad, { bosOlabilir = false } = {}) {
  const v = p[ad];
  if (typeof v !== 'string' || (!bosOlabilir && v === '')) throw hata(`missing or invalid parameter "${ad}" (text expected)`);
  return v;
}

function secimliMetin(p, ad) {
  const v = p[ad];
  if (v === undefined || v === null) return undefined;
  if (typeof v !== 'string') throw hata(`invalid parameter "${ad}" (text expected)`);
  return v;
}

function tamsayiParam(p, ad, varsayilan) {
  const v = p[ad];
  if (v === undefined || v === null) return varsayilan;
  if (!Number.isInteger(v) || v < 0) throw hata(`invalid parameter "${ad}" (non-negative whole number expected)`);
  return v;
}

function nesneParam(p, ad) {
  const v = p[ad];
  if (v === undefined || v === null) return {};
  if (!nesneMi(v)) throw hata(`invalid parameter "${ad}" (object expected)`);
  return v;
}

/** A promise that fails with `mesaj` (a text or an error) when `p` takes longer than `ms`; `gec` gets a late result. */
function sureli(p, ms, mesaj, gec) {
  let zamanlayici;
  const sinir = new Promise((_, reject) => {
    zamanlayici = setTimeout(() => reject(mesaj instanceof Error ? mesaj : hata(mesaj)), ms);
  });
  return Promise.race([p, sinir]).finally(() => clearTimeout(zamanlayici)).catch((e) => {
    if (gec) p.then(gec, () => {});
    throw e;
  });
}

export function sidecarOlustur({ surucu, yaz, gunluk = () => {}, ayar = {} }) {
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
  let sorguZamanAsimiMs = 0;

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

  // ---- sessions -------------------------------------------------------------

  async function baglantiAc({ kullanici, sifre, dize, rol, yeniSifre }) {
    const secenek = {
      user: kullanici,
      password: sifre,
      connectString: dize,
      connectTimeout: A.baglantiZamanAsimiSn,
      transportConnectTimeout: Math.min(A.baglantiZamanAsimiSn, 20),
    };
    const r = (rol ?? 'normal').trim().toLowerCase();
    if (r !== '' && r !== 'normal') {
      if (!ROLLER[r] || surucu[ROLLER[r]] === undefined) throw hata(`unknown role: ${rol}`);
      secenek.privilege = surucu[ROLLER[r]];
    }
    if (yeniSifre !== undefined) secenek.newPassword = yeniSifre;
    // The driver's own limit covers thin mode; this one also bounds thick mode,
    // and a connection that still arrives after it is closed at once.
    const ms = A.baglantiBeklemeMs ?? (A.baglantiZamanAsimiSn + 5) * 1000;
    return sureli(
      Promise.resolve().then(() => surucu.getConnection(secenek)).catch((e) => {
        throw baglanmaHatasi(e, dize);
      }),
      ms, baglanmaZamanAsimi(dize, Math.ceil(ms / 1000)),
      (b) => b.close().catch(() => {}),
    );
  }

  async function kimlikOku(baglanti) {
    const r = await baglanti.execute(KIMLIK_SQL, {}, { outFormat: surucu.OUT_FORMAT_ARRAY });
    const [db, kul, sunucu, sid, inst] = r.rows?.[0] ?? [];
    const sayi = (v) => {
      if (v === null || v === undefined || v === '') return null;
      const n = typeof v === 'number' ? v : sayiMetni(String(v));
      return typeof n === 'number' ? n : null;
    };
    let serial = null;
    try {
      const s = await baglanti.execute(SERIAL_PLSQL, { s: { dir: surucu.BIND_OUT, type: surucu.NUMBER } });
      serial = sayi(s.outBinds?.s);
    } catch {
      try {
        const s = await baglanti.execute(SERIAL_SQL, {}, { outFormat: surucu.OUT_FORMAT_ARRAY });
        serial = sayi(s.rows?.[0]?.[0]);
      } catch {
        // neither way is open to this user: the serial stays unknown
      }
    }
    return { DB: db ?? '', KUL: kul ?? '', SUNUCU: sunucu ?? '', SID: sayi(sid), SERIAL: serial, INST: sayi(inst) };
  }

  function oturumKaydet(oturum) {
    oturum.saglikKoptu = (o) => {
      // The driver has given this connection up: let go of it so that the core
      // opens the name again, and remember the server session for that open.
      gunluk(`[sidecar] health check failed: ${o.ad} (SID ${o.sid ?? '?'})`);
      oturumuKapat(o, { kopuk: true }).catch(() => {});
    };
    oturumlar.set(oturum.ad, oturum);
  }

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

  // Opens of one name run one after the other, so that the second replaces the
  // first instead of both racing for the name.
  function adSirasinda(ad, is) {
    const onceki = baglanmalar.get(ad) ?? Promise.resolve();
    const bu = onceki.catch(() => {}).then(is);
    const kuyruk = bu.catch(() => {});
    baglanmalar.set(ad, kuyruk);
    kuyruk.then(() => {
      if (baglanmalar.get(ad) === kuyruk) baglanmalar.delete(ad);
    });
    return bu;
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

  async function baglan(p) {
    const ad = metinParam(p, 'ad');
    const istek = {
      kullanici: metinParam(p, 'kullanici'),
      sifre: metinParam(p, 'sifre', { bosOlabilir: true }),
      dize: metinParam(p, 'baglantiDizesi'),
      rol: secimliMetin(p, 'rol'),
      yeniSifre: secimliMetin(p, 'yeniSifre'),
    };
    const surec = baglanmaBaslat(ad);
    const kesilirse = (is) => Promise.race([is, surec.kesinti]);
    return adSirasinda(ad, async () => {
      if (surec.kesildi) throw kodluHata('baglanti-kapatildi', [ad]);
      let eski = null;
      const mevcut = oturumlar.get(ad);
      if (mevcut) {
        const k = await oturumuKapat(mevcut);
        if (k.yetim) eski = k;
      }
      if (!eski && yetimler.has(ad)) eski = { ...yetimler.get(ad), yetim: true };
      if (surec.kesildi) throw kodluHata('baglanti-kapatildi', [ad]);
      const acilis = baglantiAc(istek);
      const birak = (b) => Promise.resolve().then(() => b.close()).catch(() => {});
      let baglanti;
      try {
        baglanti = await kesilirse(acilis);
      } catch (e) {
        if (surec.kesildi) acilis.then(birak, () => {});
        throw e;
      }
      let kimlik;
      try {
        // Both travel with the next round trip, the identity query.
        baglanti.clientId = ad;
        baglanti.module = 'tallowbracken';
        kimlik = await kesilirse(kimlikOku(baglanti));
      } catch (e) {
        await birak(baglanti);
        throw e;
      }
      oturumKaydet(new Oturum(ad, baglanti, kimlik));
      kapatilanlar.delete(ad);
      yetimler.delete(ad);
      gunluk(`[sidecar] session opened: ${ad} (SID ${kimlik.SID ?? '?'})`);
      const yanit = { db: kimlik };
      let uyari;
      try {
        uyari = baglanti.warning;
      } catch {
        uyari = null;
      }
      if (uyari) yanit.uyari = hataMetni(uyari);
      if (eski) yanit.eskiOturum = { sid: eski.sid, serial: eski.serial ?? null, inst: eski.inst ?? null, yetim: true };
      return yanit;
    }).finally(surec.bitti);
  }

  async function sifreDegistir(p) {
    const baglanti = await baglantiAc({
      kullanici: metinParam(p, 'kullanici'),
      sifre: metinParam(p, 'sifre', { bosOlabilir: true }),
      dize: metinParam(p, 'baglantiDizesi'),
      yeniSifre: metinParam(p, 'yeniSifre'),
    });
    await Promise.resolve().then(() => baglanti.close()).catch(() => {});
    return {};
  }

  function durum() {
    const baglantilar = [...oturumlar.keys()];
    const kosan = [...oturumlar.values()].filter((o) => o.mesgulMu()).map((o) => o.ad);
    return { baglantilar, kosan };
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

  function islemliOturumlar(p) {
    const onek = secimliMetin(p, 'onek') ?? '';
    const islemli = [];
    const kopuk = [];
    for (const o of oturumlar.values()) {
      if (!o.ad.startsWith(onek)) continue;
      let saglam = !o.kopuk;
      try {
        if (saglam && typeof o.baglanti.isHealthy === 'function') saglam = o.baglanti.isHealthy();
      } catch {
        saglam = false;
      }
      if (!saglam) kopuk.push(o.ad);
      else if (o.baglanti.transactionInProgress === true) islemli.push(o.ad);
    }
    return { islemli, kopuk };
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

  // ---- queries --------------------------------------------------------------

  function sorguSecenekleri(tampon) {
    const s = { outFormat: surucu.OUT_FORMAT_ARRAY, resultSet: true, fetchTypeHandler: getirmeTipi };
    if (tampon) {
      s.fetchArraySize = tampon;
      s.prefetchRows = tampon + 1;
    }
    return s;
  }

  function yurutmeSonucu(sql, r, t0) {
    const sonuc = { kolonlar: [], tipler: [], satirlar: [], bitti: true, sonucVarMi: false };
    if (typeof r.rowsAffected === 'number' && dmlMi(sql)) sonuc.etkilenen = r.rowsAffected;
    const uyari = {};
    if (derlemeMi(sql)) uyari.derleme = true;
    if (r.warning) uyari.metin = hataMetni(r.warning);
    if (Object.keys(uyari).length) sonuc.uyari = uyari;
    if (r.ortukSonucSayisi) sonuc.ortukSonucSayisi = r.ortukSonucSayisi;
    sonuc.sureMs = Math.round(performance.now() - t0);
    return sonuc;
  }

  /**
   * Reads `adet` rows of an open result, one row ahead, so that "bitti" is
   * exact: a page that ends the result says so without another round trip.
   */
  async function sayfaOku(akis, adet) {
    let satirlar = akis.ondeki;
    akis.ondeki = [];
    const istenen = adet + 1;
    while (satirlar.length < istenen && !akis.son) {
      const eksik = istenen - satirlar.length;
      const gelen = await akis.rs.getRows(eksik);
      if (gelen.length < eksik) akis.son = true;
      satirlar = satirlar.length ? satirlar.concat(gelen) : gelen;
    }
    if (satirlar.length > adet) akis.ondeki = satirlar.splice(adet);
    const bitti = akis.son && akis.ondeki.length === 0;
    return { diziler: hucreleriCevir(satirlar, akis.metaData, surucu, onbellek), bitti };
  }

  function sonucaSatirlar(sonuc, akis, sayfa) {
    delete sonuc.satirlar;
    Object.assign(sonuc, { kolonlar: akis.kolonlar, tipler: akis.tipler, ...satirAlani(akis.kolonlar, sayfa.diziler), bitti: sayfa.bitti, sonucVarMi: true });
  }

  async function akisiKapat(akis) {
    try {
      await akis.rs.close();
    } catch {
      // the cursor goes with the session anyway
    }
  }

  async function yurut(oturum, sql, binds, tampon) {
    const r = await oturum.baglanti.execute(sql, binds, sorguSecenekleri(tampon));
    if (Array.isArray(r.implicitResults) && r.implicitResults.length > 0) {
      // A block's DBMS_SQL.RETURN_RESULT cursors are not shown: they are closed, and the reply says how many.
      r.ortukSonucSayisi = r.implicitResults.length;
      for (const rs of r.implicitResults) await akisiKapat({ rs });
    }
    if (!r.resultSet) return { r, akis: null };
    const md = r.resultSet.metaData ?? r.metaData ?? [];
    return {
      r,
      akis: { rs: r.resultSet, metaData: md, kolonlar: kolonAdlari(md), tipler: tipAdlari(md), ondeki: [], son: false },
    };
  }

  function sorgula(p) {
    const sql = metinParam(p, 'sql');
    const binds = bagDegerleri(nesneParam(p, 'degiskenler'));
    const maxSatir = tamsayiParam(p, 'maxSatir', 0);
    const tampon = tamsayiParam(p, 'tampon', 0);
    const ms = tamsayiParam(p, 'zamanAsimiMs', 0);
    return oturumda(p, (o) => sureliCagri(o.baglanti, ms, async () => {
      const t0 = performance.now();
      const { r, akis } = await yurut(o, sql, binds, tampon || (maxSatir ? Math.min(maxSatir + 1, 1000) : 0));
      const sonuc = yurutmeSonucu(sql, r, t0);
      if (!akis) return sonuc;
      try {
        let sayfa;
        if (maxSatir > 0) {
          sayfa = await sayfaOku(akis, maxSatir);
        } else {
          const parca = tampon || 1000;
          const tum = [];
          do {
            sayfa = await sayfaOku(akis, parca);
            for (const s of sayfa.diziler) tum.push(s);
          } while (!sayfa.bitti);
          sayfa.diziler = tum;
        }
        sonucaSatirlar(sonuc, akis, sayfa);
      } finally {
        await akisiKapat(akis);
      }
      sonuc.sureMs = Math.round(performance.now() - t0);
      return sonuc;
    }));
  }

  function sorgulaAkisli(p) {
    const sql = metinParam(p, 'sql');
    const binds = bagDegerleri(nesneParam(p, 'degiskenler'));
    const ilk = tamsayiParam(p, 'ilk', 500);
    const tampon = tamsayiParam(p, 'tampon', 1000) || 1000;
    const akisAdi = secimliMetin(p, 'akis') ?? '';
    const ms = tamsayiParam(p, 'zamanAsimiMs', null) ?? sorguZamanAsimiMs;
    return oturumda(p, async (o) => {
      const onceki = o.akislar.get(akisAdi);
      if (onceki) {
        o.akislar.delete(akisAdi);
        await akisiKapat(onceki);
      }
      return sureliCagri(o.baglanti, ms, async () => {
        const t0 = performance.now();
        const { r, akis } = await yurut(o, sql, binds, tampon);
        const sonuc = yurutmeSonucu(sql, r, t0);
        if (!akis) return sonuc;
        let sayfa;
        try {
          sayfa = await sayfaOku(akis, ilk);
        } catch (e) {
          await akisiKapat(akis);
          throw e;
        }
        if (sayfa.bitti) await akisiKapat(akis);
        else o.akislar.set(akisAdi, akis);
        sonucaSatirlar(sonuc, akis, sayfa);
        sonuc.sureMs = Math.round(performance.now() - t0);
        return sonuc;
      });
    });
  }

  function devamOku(p) {
    const adet = tamsayiParam(p, 'adet', 1000);
    const akisAdi = secimliMetin(p, 'akis') ?? '';
    return oturumda(p, async (o) => {
      const akis = o.akislar.get(akisAdi);
      if (!akis) throw hata(`no open result to read on session ${o.ad}${akisAdi ? ` (stream ${akisAdi})` : ''}`);
      const t0 = performance.now();
      let sayfa;
      try {
        sayfa = await sureliCagri(o.baglanti, sorguZamanAsimiMs, () => sayfaOku(akis, adet));
      } catch (e) {
        o.akislar.delete(akisAdi);
        await akisiKapat(akis);
        throw e;
      }
      if (sayfa.bitti) {
        o.akislar.delete(akisAdi);
        await akisiKapat(akis);
      }
      return { ...satirAlani(akis.kolonlar, sayfa.diziler), bitti: sayfa.bitti, sureMs: Math.round(performance.now() - t0) };
    });
  }

  function akisKapat(p) {
    const akisAdi = secimliMetin(p, 'akis') ?? '';
    return oturumda(p, async (o) => {
      const akis = o.akislar.get(akisAdi);
      if (!akis) return { kapandi: false };
      o.akislar.delete(akisAdi);
      await akisiKapat(akis);
      return { kapandi: true };
    });
  }

  // ---- PL/SQL, transactions, output, session settings ---------------------

  function plsql(p) {
    const sql = metinParam(p, 'sql');
    const girdiler = nesneParam(p, 'girdiler');
    const ciktilar = nesneParam(p, 'ciktilar');
    const ms = tamsayiParam(p, 'zamanAsimiMs', 0);
    const binds = {};
    for (const [k, v] of Object.entries(girdiler)) {
      // A long text is a bind unit of its own (CLOB): its type goes beside the value, not around it.
      const d = bagDegeri(v);
      binds[k] = d !== null && typeof d === 'object' ? { dir: surucu.BIND_IN, ...d } : { dir: surucu.BIND_IN, val: d };
    }
    for (const [k, tur] of Object.entries(ciktilar)) {
      // "metin" goes out as CLOB: a report or a source text may pass 32 KiB.
      let type;
      if (tur === 'sayi') type = surucu.NUMBER;
      else if (tur === 'metin') type = surucu.CLOB;
      else throw hata(`unknown output kind "${tur}" for bind "${k}" (sayi or metin expected)`);
      if (k in girdiler) {
        binds[k] = { dir: surucu.BIND_INOUT, type, val: binds[k].val };
      } else {
        binds[k] = { dir: surucu.BIND_OUT, type };
      }
    }
    return oturumda(p, (o) => sureliCagri(o.baglanti, ms, async () => {
      const t0 = performance.now();
      const r = await o.baglanti.execute(sql, binds);
      const cikti = {};
      for (const k of Object.keys(ciktilar)) {
        let v = r.outBinds?.[k];
        if (v !== null && typeof v === 'object' && typeof v.getData === 'function') {
          const lob = v;
          try {
            v = await lob.getData();
          } finally {
            Promise.resolve().then(() => lob.close()).catch(() => {});
          }
        }
        cikti[k] = v === undefined ? null : v;
      }
      return { ciktilar: cikti, sureMs: Math.round(performance.now() - t0) };
    }));
  }

  const tamamla = (p) => oturumda(p, async (o) => {
    await o.baglanti.commit();
    return {};
  });

  const gerial = (p) => oturumda(p, async (o) => {
    await o.baglanti.rollback();
    return {};
  });

  const ciktiAc = (p) => oturumda(p, async (o) => {
    await o.baglanti.execute('BEGIN DBMS_OUTPUT.ENABLE(NULL); END;');
    return {};
  });

  const ciktiOku = (p) => oturumda(p, async (o) => {
    const satirlar = [];
    for (;;) {
      const r = await o.baglanti.execute('BEGIN DBMS_OUTPUT.GET_LINES(:satirlar, :adet); END;', {
        satirlar: { dir: surucu.BIND_OUT, type: surucu.STRING, maxSize: 32767, maxArraySize: CIKTI_PARCA },
        adet: { dir: surucu.BIND_INOUT, type: surucu.NUMBER, val: CIKTI_PARCA },
      });
      const gelen = r.outBinds?.satirlar ?? [];
      for (const s of gelen) satirlar.push(s ?? '');
      if ((r.outBinds?.adet ?? 0) < CIKTI_PARCA) break;
    }
    return { satirlar };
  });

  function nlsAyarla(p) {
    const tarih = secimliMetin(p, 'tarih');
    const zaman = secimliMetin(p, 'zaman');
    return oturumda(p, async (o) => {
      const parcalar = [];
      if (tarih) parcalar.push(`NLS_DATE_FORMAT = ${metinSabiti(tarih)}`);
      if (zaman) parcalar.push(`NLS_TIMESTAMP_FORMAT = ${metinSabiti(zaman)}`);
      if (parcalar.length) await o.baglanti.execute(`ALTER SESSION SET ${parcalar.join(' ')}`);
      return {};
    });
  }

  function topluEkle(p) {
    const sql = metinParam(p, 'sql');
    const satirlar = p.satirlar;
    if (!Array.isArray(satirlar) || satirlar.some((s) => !Array.isArray(s))) {
      throw hata('invalid parameter "satirlar" (array of rows, each an array of values, expected)');
    }
    const veri = satirlar.map((s) => s.map((v) => (v !== null && typeof v === 'object' ? JSON.stringify(v) : v ?? null)));
    // The driver takes a column's bind type from its first value and refuses a later value of another kind
    // (NJS-011): a column that mixes texts with numbers or truth values goes as text.
    const turler = [];
    for (const s of veri) {
      s.forEach((v, i) => {
        if (v === null || v === undefined) return;
        (turler[i] ??= new Set()).add(typeof v);
      });
    }
    turler.forEach((t, i) => {
      if (t.size < 2 || !t.has('string')) return;
      for (const s of veri) if (s[i] !== null && s[i] !== undefined) s[i] = String(s[i]);
    });
    return oturumda(p, async (o) => {
      const t0 = performance.now();
      if (veri.length === 0) return { eklenen: 0, sureMs: 0 };
      // All rows or none: a failing row takes the rows before it back with it.
      await o.baglanti.execute('SAVEPOINT TALBR_TOPLU');
      const geriAl = () => o.baglanti.execute('ROLLBACK TO SAVEPOINT TALBR_TOPLU').catch(() => {});
      let r;
      try {
        r = await o.baglanti.executeMany(sql, veri, { batchErrors: true, autoCommit: false });
      } catch (e) {
        await geriAl();
        throw e;
      }
      const hatalar = r.batchErrors ?? [];
      if (hatalar.length > 0) {
        await geriAl();
        const ilk = hatalar.reduce((a, b) => ((b.offset ?? 0) < (a.offset ?? 0) ? b : a));
        throw kodluHata('toplu-satir', [hataMetni(ilk), (ilk.offset ?? 0) + 1]);
      }
      await o.baglanti.commit();
      return { eklenen: r.rowsAffected ?? veri.length, sureMs: Math.round(performance.now() - t0) };
    });
  }

  function onlineIndeksIzi(p) {
    const indeks = metinParam(p, 'indeks');
    const owner = secimliMetin(p, 'owner') ?? null;
    return oturumda(p, async (o) => {
      const b = { i: indeks, o: owner };
      const r = await o.baglanti.execute(INDEKS_SAHIBI_SQL, b, { outFormat: surucu.OUT_FORMAT_ARRAY });
      const bulunan = r.rows?.[0]?.[0] ?? null;
      let onlineBayrak = null;
      let sozlukte = false;
      try {
        const f = await o.baglanti.execute(INDEKS_BAYRAK_SQL, b, { outFormat: surucu.OUT_FORMAT_ARRAY });
        const satir = f.rows?.[0];
        sozlukte = satir !== undefined;
        onlineBayrak = sozlukte ? Number(satir[0]) !== 0 : false;
      } catch {
        // IND$ is closed to most users: the flag stays unknown
      }
      return { var: bulunan !== null || sozlukte, owner: bulunan ?? owner, onlineBayrak };
    });
  }

  // ---- the driver and the process ------------------------------------------

  function ping() {
    const y = { surum: surucu.versionString, thin: surucu.thin === true, node: process.version };
    if (!y.thin && surucu.oracleClientVersionString) y.istemciSurumu = surucu.oracleClientVersionString;
    if (A.thickHata) y.thickHata = A.thickHata;
    return y;
  }

  function ikiliTamOku(p) {
    const buf = onbellek.al(p.token);
    return { taban64: buf.toString('base64'), boyut: buf.length };
  }

  function zamanAsimi(p) {
    const ms = Number.isInteger(p.ms) && p.ms >= 0 ? p.ms : 0;
    sorguZamanAsimiMs = ms;
    return { ms };
  }

  const METODLAR = {
    baglan, sifreDegistir, durum, kapat, kapatAile, islemliOturumlar, sorgula, sorgulaAkisli,
    devamOku, akisKapat, iptal, plsql, tamamla, gerial, ciktiAc, ciktiOku, nlsAyarla, topluEkle,
    onlineIndeksIzi, ping, ikiliTamOku, zamanAsimi,
  };

  async function istekIsle(metod, params) {
    if (typeof metod !== 'string' || !Object.hasOwn(METODLAR, metod)) {
      throw kodluHata('bilinmeyen-metod', [typeof metod === 'string' ? metod : JSON.stringify(metod ?? null)]);
    }
    const sonuc = await METODLAR[metod](nesneMi(params) ? params : {});
    return sonuc === undefined ? null : sonuc;
  }

  const bekleyenler = new Set();

  /** Handles one request line; the reply is written when the call ends. */
  function satir(metin) {
    if (metin.trim() === '') return Promise.resolve();
    let istek;
    try {
      istek = JSON.parse(metin);
      if (!nesneMi(istek)) throw new Error('not an object');
    } catch {
      // Answer under the id when it can still be read, so the caller is not left waiting.
      const m = /"id"\s*:\s*(\d+)/.exec(metin);
      yaz(hataYaniti(m ? Number(m[1]) : null, kodluHata('bozuk-json')));
      return Promise.resolve();
    }
    const id = istek.id ?? null;
    const is = istekIsle(istek.metod, istek.params)
      .then((sonuc) => yaz({ id, sonuc }), (e) => yaz(hataYaniti(id, e)))
      .catch((e) => gunluk(`[sidecar] reply for ${id} could not be written: ${hataMetni(e)}`));
    bekleyenler.add(is);
    is.finally(() => bekleyenler.delete(is));
    return is;
  }

  /** Closes every session (at the end of input); bounded by the close limits. */
  async function bitir() {
    for (const ad of [...baglanmakta.keys()]) baglanmayiKes(ad);
    await Promise.all([...oturumlar.values()].map((o) => oturumuKapat(o).catch(() => {})));
  }

  // `metodlar`: the names a request may carry, for the check against the core and the fake sidecar.
  const metodlar = Object.freeze(Object.keys(METODLAR));
  return { satir, bitir, bekleyenler, metodlar, _durum: { oturumlar, yetimler, kapatilanlar } };
}

