// The fake sidecar: speaks the sidecar's line protocol and answers from a
// scenario, for tests of the core where no Oracle exists. It logs every
// request line it receives so that tests can check what the core sent.
// The scenario format is described in README.md beside this file.

import fs from 'node:fs';
import readline from 'node:readline';
import { nesnelerdenSatirAlani, satirAlani, satirlariCoz } from '../../sidecar/lib/satir-bicimi.mjs';

const ortam = process.env;

function senaryoOku() {
  if (ortam.TALBR_SAHTE_SENARYO_JSON) return JSON.parse(ortam.TALBR_SAHTE_SENARYO_JSON);
  if (ortam.TALBR_SAHTE_SENARYO) return JSON.parse(fs.readFileSync(ortam.TALBR_SAHTE_SENARYO, 'utf8'));
  return {};
}

// Which start of the fake this is (1 for the first), counted in a file so that
// a scenario can behave differently after the core restarts it.
function surecNumarasi() {
  const yol = ortam.TALBR_SAHTE_SAYAC || (ortam.TALBR_SAHTE_KAYIT ? `${ortam.TALBR_SAHTE_KAYIT}.sayac` : '');
  if (!yol) return 1;
  let n = 0;
  try {
    n = Number.parseInt(fs.readFileSync(yol, 'utf8'), 10) || 0;
  } catch {
    // first start
  }
  fs.writeFileSync(yol, String(n + 1));
  return n + 1;
}

const SUREC = surecNumarasi();
const tum = senaryoOku();
const S = Array.isArray(tum.surecler) && tum.surecler.length
  ? { ...tum, ...tum.surecler[Math.min(SUREC, tum.surecler.length) - 1] }
  : tum;
const kurallar = (S.kurallar ?? []).map((k) => ({ ...k, kullanim: 0 }));
const yerlesik = S.yerlesik !== false;

// ---- output -----------------------------------------------------------------

const uyku = new Int32Array(new SharedArrayBuffer(4));

// Written synchronously so that a reply is out before a scripted exit; a
// non-blocking pipe that is full is waited on, a closed one ends the fake.
function tumYaz(fd, buf) {
  let yazilan = 0;
  while (yazilan < buf.length) {
    try {
      yazilan += fs.writeSync(fd, buf, yazilan);
    } catch (e) {
      if (e.code === 'EAGAIN') {
        Atomics.wait(uyku, 0, 0, 2);
      } else if (e.code === 'EPIPE') {
        process.exit(0);
      } else {
        throw e;
      }
    }
  }
}

// {"tekrar": TEXT, "kez": N}: TEXT N times, then a line end unless "satirSonu" is false (long or deep output
// without writing it out in the scenario).
function tekrarBuf(oge) {
  const kez = Number.isInteger(oge.kez) && oge.kez > 0 ? oge.kez : 1;
  return Buffer.from(`${String(oge.tekrar).repeat(kez)}${oge.satirSonu === false ? '' : '\n'}`, 'utf8');
}

function hamYaz(oge) {
  let buf;
  if (typeof oge === 'string') buf = Buffer.from(`${oge}\n`, 'utf8');
  else if (oge && typeof oge.tekrar === 'string') buf = tekrarBuf(oge);
  else if (oge && typeof oge.yarim === 'string') buf = Buffer.from(oge.yarim, 'utf8');
  else if (oge && typeof oge.hex === 'string') buf = Buffer.concat([Buffer.from(oge.hex.replace(/\s+/g, ''), 'hex'), Buffer.from('\n')]);
  else if (oge && 'json' in oge) buf = Buffer.from(`${JSON.stringify(oge.json)}\n`, 'utf8');
  else throw new Error(`unknown output line: ${JSON.stringify(oge)}`);
  tumYaz(1, buf);
}

// Rows leave the way the sidecar sends them: a scenario's row objects (when they all have the same keys) go as
// arrays of cells under the names once, in the place their `satirlar` had.
function boruBicimi(sonuc) {
  if (sonuc === null || typeof sonuc !== 'object' || Array.isArray(sonuc) || !Array.isArray(sonuc.satirlar)) return sonuc;
  const alan = nesnelerdenSatirAlani(sonuc.satirlar);
  if (!alan) return sonuc;
  const r = {};
  for (const [a, v] of Object.entries(sonuc)) {
    if (a === 'satirlar') Object.assign(r, alan);
    else r[a] = v;
  }
  return r;
}

// "satirNesneleri": rows go as objects with their names in every row, as the pipe once carried them (benchmarks
// compare the two forms).
function yanitYaz(nesne) {
  let giden = nesne && typeof nesne === 'object' && 'sonuc' in nesne ? { ...nesne, sonuc: boruBicimi(nesne.sonuc) } : nesne;
  if (S.satirNesneleri) giden = satirlariCoz(giden);
  tumYaz(1, Buffer.from(`${JSON.stringify(giden)}\n`, 'utf8'));
}

function stderrYaz(satirlar) {
  for (const s of satirlar ?? []) tumYaz(2, s && typeof s.tekrar === 'string' ? tekrarBuf(s) : Buffer.from(`${s}\n`, 'utf8'));
}

function cik(kod) {
  process.exit(kod);
}

// ---- matching -----------------------------------------------------------------

function yolDegeri(nesne, yol) {
  let v = nesne;
  for (const parca of yol.split('.')) {
    if (v === null || typeof v !== 'object' || !(parca in v)) return undefined;
    v = v[parca];
  }
  return v;
}

// A leading "(?i)"-style group (as PCRE writes it) becomes JavaScript flags.
function desen(d) {
  if (typeof d !== 'string') return new RegExp(d.desen, d.bayrak ?? '');
  const m = /^\(\?([ims]+)\)/.exec(d);
  if (!m) return new RegExp(d, 's');
  return new RegExp(d.slice(m[0].length), [...new Set(`s${m[1]}`)].join(''));
}

// "eslesme" maps a dotted path inside params to a pattern; a value that is not
// text is matched through its compact JSON form, a missing one never matches.
function eslesirMi(kosul, istek) {
  if (kosul.metod !== undefined) {
    const adlar = Array.isArray(kosul.metod) ? kosul.metod : [kosul.metod];
    if (!adlar.includes(istek.metod)) return false;
  }
  for (const [yol, d] of Object.entries(kosul.eslesme ?? {})) {
    const v = yolDegeri(istek.params, yol);
    if (v === undefined) return false;
    if (!desen(d).test(typeof v === 'string' ? v : JSON.stringify(v))) return false;
  }
  return true;
}

function kuralBul(istek) {
  for (const k of kurallar) {
    if (k.kez !== undefined && k.kullanim >= k.kez) continue;
    if (!eslesirMi(k, istek)) continue;
    if (k.atla !== undefined && k.atlanan === undefined) k.atlanan = 0;
    if (k.atla !== undefined && k.atlanan < k.atla) {
      k.atlanan++;
      continue;
    }
    k.kullanim++;
    return k;
  }
  return null;
}

// ---- built-in answers ----------------------------------------------------------

const acik = new Set();
const kosan = new Map();
const akislar = new Map();
let sidSayaci = 100;

const bosSonuc = () => ({ kolonlar: [], tipler: [], satirlar: [], bitti: true, sonucVarMi: false, sureMs: 0 });

function kodluHata(kod, param, metin) {
  return { hata: metin, kod, param };
}

function yerlesikYanit(istek) {
  const p = istek.params ?? {};
  switch (istek.metod) {
    case 'baglan':
      acik.add(p.ad);
      return { sonuc: { db: { DB: 'SAHTE', KUL: String(p.kullanici ?? '').toUpperCase(), SUNUCU: 'sahte-sunucu', SID: ++sidSayaci } } };
    case 'kapat': {
      const vardi = acik.delete(p.ad);
      for (const a of [...akislar.keys()]) if (a.startsWith(`${p.ad}\u0000`)) akislar.delete(a);
      return { sonuc: { kapandi: vardi } };
    }
    case 'kapatAile': {
      const haric = Array.isArray(p.haric) ? p.haric : [];
      const kapatilan = [...acik].filter((a) => a === p.ad
        || (a.startsWith(`${p.ad}::`) && !haric.some((h) => a.slice(p.ad.length + 2).startsWith(h))));
      for (const a of kapatilan) acik.delete(a);
      return { sonuc: { kapatilan } };
    }
    case 'durum':
      return { sonuc: { baglantilar: [...acik], kosan: [...new Set(kosan.values())].filter((a) => typeof a === 'string') } };
    case 'ping':
      return { sonuc: { surum: 'sahte', thin: true } };
    case 'iptal':
      return { sonuc: { durum: 'kesildi' } };
    case 'sorgula':
    case 'sorgulaAkisli':
      return { sonuc: bosSonuc() };
    case 'devamOku':
      return { sonuc: { satirlar: [], bitti: true } };
    case 'ciktiOku':
      return { sonuc: { satirlar: [] } };
    case 'islemliOturumlar':
      return { sonuc: { islemli: [], kopuk: [] } };
    case 'topluEkle':
      return { sonuc: { eklenen: Array.isArray(p.satirlar) ? p.satirlar.length : 0, sureMs: 0 } };
    case 'plsql':
      return { sonuc: { ciktilar: Object.fromEntries(Object.keys(p.ciktilar ?? {}).map((k) => [k, null])) } };
    case 'onlineIndeksIzi':
      return { sonuc: { var: false, owner: p.owner ?? null, onlineBayrak: false } };
    case 'zamanAsimi':
      return { sonuc: { ms: Number.isInteger(p.ms) && p.ms >= 0 ? p.ms : 0 } };
    case 'ikiliTamOku':
      return kodluHata('blob-onbellek-yok', [], 'the BLOB is no longer held in memory — run the query again to save it');
    case 'sifreDegistir':
    case 'akisKapat':
    case 'tamamla':
    case 'gerial':
    case 'ciktiAc':
    case 'nlsAyarla':
      return { sonuc: {} };
    default:
      return kodluHata('bilinmeyen-metod', [String(istek.metod)], `unknown method: ${istek.metod}`);
  }
}

// ---- generated results -----------------------------------------------------------

// A generated row as the array of its cells, in the order of the columns.
function uretilenSatir(uret, i) {
  return uret.kolonlar.map((kolon) => {
    // null is a value of its own (a NULL cell), not a missing template.
    const s = uret.sablon && Object.hasOwn(uret.sablon, kolon) ? uret.sablon[kolon] : '{i}';
    if (s === '{i}') return i;
    if (typeof s === 'string') return s.replaceAll('{i}', String(i));
    return s;
  });
}

function sayfa(akis, adet) {
  const diziler = [];
  while (diziler.length < adet && akis.sonraki <= akis.uret.satirSayisi) {
    diziler.push(uretilenSatir(akis.uret, akis.sonraki++));
  }
  return { ...satirAlani(akis.uret.kolonlar, diziler), bitti: akis.sonraki > akis.uret.satirSayisi };
}

function akisAnahtari(p) {
  return `${p.ad}\u0000${p.akis ?? ''}`;
}

function uretilenYanit(kural, istek) {
  const p = istek.params ?? {};
  const uret = { kolonlar: ['N'], ...kural.uret };
  const akis = { uret, sonraki: 1 };
  let adet;
  if (istek.metod === 'sorgulaAkisli') adet = Number.isInteger(p.ilk) ? p.ilk : 500;
  else adet = Number.isInteger(p.maxSatir) && p.maxSatir > 0 ? p.maxSatir : uret.satirSayisi;
  const s = sayfa(akis, adet);
  if (istek.metod === 'sorgulaAkisli' && !s.bitti) akislar.set(akisAnahtari(p), akis);
  const tipler = uret.tipler ?? uret.kolonlar.map(() => 'VARCHAR2');
  return { sonuc: { kolonlar: uret.kolonlar, tipler, ...s, sonucVarMi: true, sureMs: 0 } };
}

// ---- the debugger scenario -----------------------------------------------------------------------------------

// "debug": a scripted SYS.DBMS_DEBUG behind the debugger's fixed PL/SQL blocks (README, "Debugger scenario").
// State per connection: the name before "::" of the session a block runs on.
const D = S.debug ?? null;
const debugDurumlari = new Map();
// Held debugger calls by session name: { coz(yanit) }.
const debugTutulanlar = new Map();

function baglantiAdi(ad) {
  const i = String(ad ?? '').indexOf('::');
  return i < 0 ? String(ad ?? '') : String(ad).slice(0, i);
}

function debugDurumu(ad) {
  const b = baglantiAdi(ad);
  if (!debugDurumlari.has(b)) {
    debugDurumlari.set(b, { durak: 0, hedefGeldi: false, bitti: false, ciktiVerildi: false, bpSayac: 0, hedef: null, senkron: null });
  }
  return debugDurumlari.get(b);
}

const duraklar = () => (Array.isArray(D?.duraklar) ? D.duraklar : []);
const BITIS = { r: 0, satir: 0, prog: null, owner: null, ns: 0, derinlik: 0, sebep: 15, bp: 0, bitti: 1 };

function durakCiktilari(durak) {
  if (!durak) return { ...BITIS };
  return {
    r: durak.r ?? 0,
    satir: durak.satir ?? 0,
    prog: durak.ad ?? null,
    owner: durak.owner ?? null,
    ns: durak.ns ?? 1,
    derinlik: durak.derinlik ?? 1,
    sebep: durak.sebep ?? 9,
    bp: durak.bp ?? 0,
    bitti: durak.bitti ?? 0,
  };
}

// The values of the names a block's GET_VALUE calls ask for at a stop, in :v{i} and their codes in :c{i}.
function degerCiktilari(sql, durak) {
  const degerler = Object.fromEntries(Object.entries(durak.degerler ?? {}).map(([k, v]) => [k.toUpperCase(), v]));
  const c = {};
  let i = 0;
  for (const m of sql.matchAll(/GET_VALUE\('((?:[^']|'')*)', (-?\d+), v, NULL\)/g)) {
    const v = degerler[m[1].replaceAll("''", "'").toUpperCase()];
    if (v === undefined) {
      c[`v${i}`] = null;
      c[`c${i}`] = D.degerYokKodu ?? 3;
    } else if (v !== null && typeof v === 'object') {
      c[`v${i}`] = v.deger ?? null;
      c[`c${i}`] = v.kod ?? 0;
    } else {
      c[`v${i}`] = v === null ? null : String(v);
      c[`c${i}`] = 0;
    }
    i++;
  }
  return c;
}

// Only the out-binds the call asked for, as the sidecar answers them.
function ciktiYaniti(istek, degerler) {
  const istenen = istek.params?.ciktilar;
  const c = {};
  if (istenen && typeof istenen === 'object') for (const k of Object.keys(istenen)) c[k] = k in degerler ? degerler[k] : null;
  return { sonuc: { ciktilar: c } };
}

// A held call of `ad`: answered by `coz`, or by a cancel or close of that session.
function debugTut(ad) {
  return new Promise((resolve) => {
    debugTutulanlar.set(ad, { coz: (y) => { debugTutulanlar.delete(ad); resolve(y); } });
  });
}

function debugBirak(ad, yanit) {
  const t = debugTutulanlar.get(ad);
  if (t) t.coz(yanit);
}

const hedefSonucu = () => (D?.hedefHata ? { hata: D.hedefHata } : null);

// The target's block ends: its held wrapper call answers.
function calismaBitti(dd, yanit) {
  dd.bitti = true;
  if (dd.hedef) {
    const h = dd.hedef;
    dd.hedef = null;
    debugBirak(h.ad, yanit ?? hedefSonucu() ?? ciktiYaniti(h.istek, { sonuc: 'OK' }));
  }
}

function yiginMetni(durak) {
  const cerceveler = Array.isArray(durak?.yigin) ? durak.yigin : [[durak?.owner ?? null, durak?.ad ?? null, durak?.satir ?? 0]];
  return cerceveler.map((c, i) => `${i + 1}: ${c[0] ?? ''}.${c[1] ?? '__anonymous_block'} ${c[2] ?? 0}\n`).join('');
}

async function debugYanit(istek) {
  const p = istek.params ?? {};
  const ad = String(p.ad ?? '');
  const dd = debugDurumu(ad);
  if (istek.metod === 'ciktiOku') {
    if (!ad.endsWith('::dbgHedef') || !dd.bitti || dd.ciktiVerildi) return { sonuc: { satirlar: [] } };
    dd.ciktiVerildi = true;
    return { sonuc: { satirlar: Array.isArray(D.cikti) ? D.cikti : [] } };
  }
  if (istek.metod !== 'plsql') return null;
  const sql = String(p.sql ?? '');
  const tut = Array.isArray(D.tut) ? D.tut : [];
  if (sql.includes('SYS.DBMS_DEBUG.INITIALIZE')) return ciktiYaniti(istek, { id: D.oturumKimligi ?? '0A1B0001' });
  if (sql.includes('ALTER SESSION SET PLSQL_DEBUG')) return ciktiYaniti(istek, {});
  if (sql.includes('SYS.DBMS_DEBUG.ATTACH_SESSION')) {
    if (tut.includes('ATTACH')) return debugTut(ad);
    return ciktiYaniti(istek, {});
  }
  if (sql.includes('SYS.DBMS_DEBUG.SYNCHRONIZE')) {
    if (D.senkron) return ciktiYaniti(istek, { ...durakCiktilari(duraklar()[0]), ...D.senkron });
    if (dd.hedefGeldi && !D.hedefErkenBiter) return ciktiYaniti(istek, durakCiktilari(duraklar()[0]));
    dd.senkron = { istek };
    return debugTut(ad);
  }
  if (sql.includes('/* talbr-debug')) {
    dd.hedefGeldi = true;
    if (D.hedefErkenBiter) {
      dd.bitti = true;
      return hedefSonucu() ?? ciktiYaniti(istek, { sonuc: 'OK' });
    }
    if (dd.senkron) {
      const s = dd.senkron;
      dd.senkron = null;
      debugBirak(debugAdiniBul(ad), ciktiYaniti(s.istek, durakCiktilari(duraklar()[0])));
    }
    if (dd.bitti) return hedefSonucu() ?? ciktiYaniti(istek, { sonuc: 'OK' });
    dd.hedef = { ad, istek };
    return debugTut(ad);
  }
  if (sql.includes('SYS.DBMS_DEBUG.CONTINUE(')) {
    if (sql.includes('ABORT_EXECUTION')) {
      calismaBitti(dd, { hata: D.iptalHedefHata ?? IPTAL_HATASI.hata });
      return ciktiYaniti(istek, { ...BITIS, sebep: 21 });
    }
    if (dd.bitti) return ciktiYaniti(istek, BITIS);
    dd.durak++;
    const durak = duraklar()[dd.durak];
    if (durak?.gecikmeMs) await bekle(durak.gecikmeMs);
    if (durak?.bekle) {
      const y = await debugTut(ad);
      if (y !== null) return y;
    }
    const c = durakCiktilari(durak);
    if (!durak || c.bitti !== 0 || [11, 15, 25].includes(c.sebep)) calismaBitti(dd);
    // A block that reads the stack and the values after the call does so only at a stop, as DBMS_DEBUG would.
    else if (c.r === 0 && sql.includes('SYS.DBMS_DEBUG.PRINT_BACKTRACE')) Object.assign(c, { l: yiginMetni(durak) }, degerCiktilari(sql, durak), { okundu: 1 });
    return ciktiYaniti(istek, c);
  }
  if (sql.includes('SYS.DBMS_DEBUG.PRINT_BACKTRACE')) return ciktiYaniti(istek, { l: yiginMetni(duraklar()[dd.durak]) });
  if (sql.includes('SYS.DBMS_DEBUG.GET_VALUE(')) return ciktiYaniti(istek, degerCiktilari(sql, duraklar()[dd.durak] ?? {}));
  if (sql.includes('SYS.DBMS_DEBUG.SET_VALUE(')) return ciktiYaniti(istek, { r: D.atamaKodu ?? 0 });
  if (sql.includes('SYS.DBMS_DEBUG.SET_BREAKPOINT(')) {
    const m = /pi\.name := '((?:[^']|'')*)'/.exec(sql);
    const birim = m ? m[1].replaceAll("''", "'") : '';
    const kod = D.breakpointKodlari?.[birim] ?? 0;
    return ciktiYaniti(istek, kod ? { r: kod, bpn: null } : { r: 0, bpn: ++dd.bpSayac });
  }
  if (sql.includes('SYS.DBMS_DEBUG.DELETE_BREAKPOINT(')) {
    const m = /DELETE_BREAKPOINT\((-?\d+)\)/.exec(sql);
    return ciktiYaniti(istek, { r: D.silKodlari?.[m ? m[1] : ''] ?? 0 });
  }
  if (sql.includes('SYS.DBMS_DEBUG.DETACH_SESSION')) return ciktiYaniti(istek, {});
  return null;
}

// The debug session of the connection that `ad` belongs to.
function debugAdiniBul(ad) {
  return `${baglantiAdi(ad)}::dbg`;
}

// A cancel ends the held call of its session, as the driver's break does; a close ends it as a lost session.
function debugKes(istek) {
  const ad = String(istek.params?.ad ?? '');
  if (!debugTutulanlar.has(ad)) return;
  const dd = debugDurumu(ad);
  if (dd.hedef && dd.hedef.ad === ad) {
    dd.hedef = null;
    dd.bitti = true;
  }
  if (dd.senkron && ad.endsWith('::dbg')) dd.senkron = null;
  debugBirak(ad, istek.metod === 'iptal' ? IPTAL_HATASI : { hata: 'NJS-003: invalid or closed connection' });
}

// The sidecar runs the calls of one session in arrival order; a cancel, a close and the state query pass them.
const oturumKuyruklari = new Map();
function sirayla(istek, is) {
  const ad = istek.params?.ad;
  if (!D || typeof ad !== 'string' || ['iptal', 'kapat', 'durum', 'ping'].includes(istek.metod)) return is();
  const onceki = oturumKuyruklari.get(ad) ?? Promise.resolve();
  const sonraki = onceki.then(is, is);
  oturumKuyruklari.set(ad, sonraki);
  return sonraki;
}

// ---- answering a request ------------------------------------------------------------

// As thin mode words a cancelled call: the database's text and the driver's help line under it.
const IPTAL_HATASI = { hata: 'ORA-01013: user requested cancel of current operation\nHelp: https://docs.oracle.com/error-help/db/ora-01013/' };
const tutulanlar = [];
const bekle = (ms) => new Promise((r) => { setTimeout(r, ms); });

function kuralYaniti(kural, istek) {
  if (!kural) {
    if (yerlesik) return yerlesikYanit(istek);
    return S.varsayilan ?? { sonuc: {} };
  }
  if (kural.uret) return uretilenYanit(kural, istek);
  if ('hata' in kural) {
    const y = { hata: kural.hata };
    for (const a of ['kod', 'param', 'ofset']) if (a in kural) y[a] = kural[a];
    return y;
  }
  if ('sonuc' in kural) return { sonuc: kural.sonuc };
  if ('yanit' in kural) return { ...kural.yanit };
  if ('hamYanit' in kural) return { ham: kural.hamYanit };
  // A rule that only shapes timing or output answers like the built-in.
  return yerlesik ? yerlesikYanit(istek) : (S.varsayilan ?? { sonuc: {} });
}

function yanitGonder(istek, yanit, kural) {
  if (kural?.okumayiBirak) {
    girdi.pause();
    setInterval(() => {}, 1 << 30);  // a paused input alone would let the process end
  }
  for (const s of kural?.onceSatirlar ?? []) hamYaz(s);
  if (kural?.cik !== undefined) cik(kural.cik);
  if (kural?.yanitYok) return;
  if ('ham' in yanit) {
    // {param:a.b} stands for that request param's text, escaped to sit inside a JSON string.
    const ham = String(yanit.ham)
      .replaceAll('{id}', JSON.stringify(istek.id ?? null))
      .replace(/\{param:([A-Za-z0-9_.]+)\}/g, (_, yol) => {
        const v = yolDegeri(istek.params, yol);
        return v === undefined ? '' : JSON.stringify(typeof v === 'string' ? v : JSON.stringify(v)).slice(1, -1);
      });
    hamYaz(ham);
  } else {
    yanitYaz({ id: istek.id ?? null, ...yanit });
  }
  for (const s of kural?.sonraSatirlar ?? []) hamYaz(s);
  if (kural?.stdoutKapat) fs.closeSync(1);
}

/** Holds a reply until a matching request (or a cancel) arrives, or until enFazlaMs. */
function tut(tutma) {
  return new Promise((resolve) => {
    const kayit = { ...tutma, birak: (neden) => { clearTimeout(kayit.t); resolve(neden); } };
    if (tutma.enFazlaMs !== undefined) kayit.t = setTimeout(() => kayit.birak('sure'), tutma.enFazlaMs);
    tutulanlar.push(kayit);
  });
}

async function isle(istek, sira) {
  const p = istek.params ?? {};
  const devamAkisi = istek.metod === 'devamOku' ? akislar.get(akisAnahtari(p)) : undefined;
  const kural = devamAkisi ? null : kuralBul(istek);
  stderrYaz(kural?.stderr);
  if (typeof p.ad === 'string') kosan.set(sira, p.ad);
  try {
    if (devamAkisi) {
      if (devamAkisi.uret.sayfaGecikmeMs) await bekle(devamAkisi.uret.sayfaGecikmeMs);
      const s = sayfa(devamAkisi, Number.isInteger(p.adet) ? p.adet : 1000);
      if (s.bitti) akislar.delete(akisAnahtari(p));
      yanitYaz({ id: istek.id ?? null, sonuc: { ...s, sureMs: 0 } });
      return;
    }
    if (istek.metod === 'akisKapat') akislar.delete(akisAnahtari(p));
    if (kural?.gecikmeMs) await bekle(kural.gecikmeMs);
    let yanit = null;
    if (!kural && D) {
      yanit = await debugYanit(istek);
      if (yanit) {
        yanitGonder(istek, yanit, null);
        return;
      }
    }
    if (kural?.iptalBekle) {
      const neden = await tut({ tur: 'iptal', ad: p.ad, enFazlaMs: kural.enFazlaMs });
      if (neden === 'iptal') yanit = kural.iptalYaniti ?? IPTAL_HATASI;
    } else if (kural?.bekle) {
      await tut({ tur: 'cagri', kosul: kural.bekle, sonra: kural.bekle.sonra !== false, enFazlaMs: kural.bekle.enFazlaMs });
    }
    yanitGonder(istek, yanit ?? kuralYaniti(kural, istek), kural);
  } finally {
    kosan.delete(sira);
  }
}

// Requests that release held replies: a cancel of the same session, or a call
// that matches a hold's condition. "sonra" (the default) answers the later
// request first, which is what makes replies come out of order.
async function geleniIsle(istek, sira) {
  const once = [];
  const sonra = [];
  for (const t of [...tutulanlar]) {
    const iptalMi = t.tur === 'iptal' && istek.metod === 'iptal' && istek.params?.ad === t.ad;
    const cagriMi = t.tur === 'cagri' && eslesirMi(t.kosul, istek);
    if (!iptalMi && !cagriMi) continue;
    tutulanlar.splice(tutulanlar.indexOf(t), 1);
    if (iptalMi) once.push(t);
    else (t.sonra ? sonra : once).push(t);
  }
  for (const t of once) t.birak(t.tur);
  if (once.length) await new Promise((r) => setImmediate(r));
  if (D && (istek.metod === 'iptal' || istek.metod === 'kapat')) {
    debugKes(istek);
    await new Promise((r) => setImmediate(r));
  }
  await sirayla(istek, () => isle(istek, sira));
  for (const t of sonra) t.birak(t.tur);
}

// ---- start ------------------------------------------------------------------

if (ortam.TALBR_SAHTE_ORTAM) {
  const talbr = Object.fromEntries(Object.entries(ortam).filter(([k]) => k.startsWith('TALBR_')));
  fs.writeFileSync(ortam.TALBR_SAHTE_ORTAM, `${JSON.stringify({ argv: process.argv, cwd: process.cwd(), pid: process.pid, surec: SUREC, ortam: talbr })}\n`);
}
stderrYaz(S.acilisStderr);
for (const s of S.acilisSatirlari ?? []) hamYaz(s);

// The suite-wide log: every start of the fake appends what it reads to a file of its own in the folder
// TALBR_SAHTE_TUM_KAYIT, each line with the test that sent it, so that a later step can check every statement the
// suites sent. One write per line on a file opened for appending: a kill leaves every line before it whole.
// Passwords are not kept.
const tumKayit = (() => {
  const dizin = ortam.TALBR_SAHTE_TUM_KAYIT;
  if (!dizin) return null;
  let fd = null;
  const GIZLI = new Set(['sifre', 'yeniSifre']);
  // The test running now: the file TALBR_SAHTE_TEST_DOSYASI names it when a host outlives one test (the
  // end-to-end walks), else TALBR_SAHTE_TEST as it was at start.
  const testAdi = () => {
    if (ortam.TALBR_SAHTE_TEST_DOSYASI) {
      try {
        const ad = fs.readFileSync(ortam.TALBR_SAHTE_TEST_DOSYASI, 'utf8').trim();
        if (ad) return ad;
      } catch {
        // not written yet: the start's own name
      }
    }
    return ortam.TALBR_SAHTE_TEST ?? '';
  };
  return (satir, istek) => {
    if (fd === null) {
      fs.mkdirSync(dizin, { recursive: true });
      fd = fs.openSync(`${dizin}/${process.pid}-${Date.now()}-${Math.random().toString(36).slice(2, 8)}.jsonl`, 'a');
    }
    let kayit;
    if (istek !== null && typeof istek === 'object' && !Array.isArray(istek)) {
      let { params } = istek;
      if (params !== null && typeof params === 'object' && !Array.isArray(params)) {
        params = Object.fromEntries(Object.entries(params).map(([k, v]) => [k, GIZLI.has(k) ? '' : v]));
      }
      kayit = { test: testAdi(), surec: SUREC, metod: istek.metod, params };
    } else {
      kayit = { test: testAdi(), surec: SUREC, ham: satir };
    }
    fs.writeSync(fd, `${JSON.stringify(kayit)}\n`);
  };
})();

let sayac = 0;
const girdi = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
girdi.on('line', (satir) => {
  if (ortam.TALBR_SAHTE_KAYIT) fs.appendFileSync(ortam.TALBR_SAHTE_KAYIT, `${satir}\n`);
  if (tumKayit) {
    let istek = null;
    try {
      istek = JSON.parse(satir);
    } catch {
      // kept as it came
    }
    tumKayit(satir, istek);
  }
  sayac++;
  if (S.olumCagrisi !== undefined && sayac >= S.olumCagrisi) cik(S.olumKodu ?? 1);
  let istek;
  try {
    istek = JSON.parse(satir);
    if (istek === null || typeof istek !== 'object' || Array.isArray(istek)) throw new Error('not an object');
  } catch {
    yanitYaz({ id: null, hata: 'malformed JSON', kod: 'bozuk-json', param: [] });
    return;
  }
  geleniIsle(istek, sayac).catch((e) => stderrYaz([`[sahte-sidecar] ${e.stack ?? e}`]));
});
girdi.on('close', () => {
  // Kept alive on request, like a child whose input is gone but which is not dead.
  if (S.girdiBitinceBekle) setInterval(() => {}, 1 << 30);
  else process.exit(0);
});
