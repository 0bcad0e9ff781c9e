import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import { kur, olunca } from './yardimci.mjs';
import { sayiMetni, ikiliHucre, hucre, IkiliOnbellek } from '../lib/hucreler.mjs';
import { oracledb } from './betikli-surucu.mjs';

test('malformed lines and unknown methods get coded error replies', async () => {
  const { sc, yanitlar, cagir } = kur();
  sc.satir('{"id":12,"metod":"durum",');
  sc.satir('not json at all');
  sc.satir('[1,2]');
  sc.satir('   ');
  await olunca(() => yanitlar.length === 3);
  assert.deepEqual(yanitlar[0], { id: 12, hata: 'malformed JSON', kod: 'bozuk-json', param: [] });
  assert.equal(yanitlar[1].id, null);
  assert.equal(yanitlar[2].kod, 'bozuk-json');
  const y = await cagir('sorgulaHepsini', {});
  assert.deepEqual(y, { id: y.id, hata: 'unknown method: sorgulaHepsini', kod: 'bilinmeyen-metod', param: ['sorgulaHepsini'] });
  // Inherited object members are no methods.
  assert.equal((await cagir('toString', {})).kod, 'bilinmeyen-metod');
});

test('replies carry the request id, come in the order calls finish, and params default to an object', async () => {
  const { sc, yanitlar } = kur();
  sc.satir(JSON.stringify({ id: 7, metod: 'durum', params: {} }));
  sc.satir(JSON.stringify({ id: 8, metod: 'durum' }));
  sc.satir(JSON.stringify({ id: 9, metod: 'ping', params: null }));
  await olunca(() => yanitlar.length === 3);
  assert.deepEqual(yanitlar.find((y) => y.id === 7), { id: 7, sonuc: { baglantilar: [], kosan: [] } });
  assert.deepEqual(yanitlar.find((y) => y.id === 8).sonuc, { baglantilar: [], kosan: [] });
  assert.deepEqual(Object.keys(yanitlar.find((y) => y.id === 9)), ['id', 'sonuc']);
});

test('ping names the driver and, when thick mode failed, why', async () => {
  let { sonuc } = kur();
  let y = await sonuc('ping', {});
  assert.equal(y.surum, '26.0.0');
  assert.equal(y.thin, true);
  assert.equal(y.thickHata, undefined);
  ({ sonuc } = kur(undefined, { thickHata: 'DPI-1047: Cannot locate a 64-bit Oracle Client library' }));
  y = await sonuc('ping', {});
  assert.equal(y.thickHata, 'DPI-1047: Cannot locate a 64-bit Oracle Client library');
});

test('numbers become JSON numbers only when no digit is lost', () => {
  const tablo = [
    ['42', 42], ['-7', -7], ['0', 0], ['-0', 0], ['.5', 0.5], ['-.25', -0.25], ['1.50', 1.5], ['007', 7],
    ['0.1', 0.1], ['9007199254740991', 9007199254740991], ['9007199254740993', '9007199254740993'],
    ['3.14159265358979323846', '3.14159265358979323846'], ['1e+125', '1e+125'], ['', ''], ['-', '-'],
  ];
  for (const [girdi, beklenen] of tablo) assert.deepEqual(sayiMetni(girdi), beklenen, girdi);
});

test('cells of other kinds: intervals, booleans, vectors, objects, non-finite numbers', () => {
  const s = (v) => hucre(v, null, oracledb, null);
  assert.equal(s({ days: 1, hours: 2, minutes: 3, seconds: 4, fseconds: 5_000_000 }), '+01 02:03:04.005000');
  assert.equal(s({ years: -1, months: -2 }), '-01-02');
  assert.equal(s(true), 'TRUE');
  assert.equal(s(new Float32Array([1, 2.5])), '[1,2.5]');
  assert.equal(s({ a: [1] }), '{"a":[1]}');
  assert.equal(s(Number.NaN), 'NaN');
  assert.equal(s(12n), 12);
  const bin = ikiliHucre(Buffer.from([0, 1, 2]), null);
  assert.equal(bin.metin, undefined, 'control bytes are not shown as text');
});

test('the binary value store drops the oldest values past its limit', () => {
  const o = new IkiliOnbellek(10);
  const a = o.koy(Buffer.alloc(6));
  const b = o.koy(Buffer.alloc(6));
  assert.throws(() => o.al(a), (e) => e.kod === 'blob-onbellek-yok');
  assert.equal(o.al(b).length, 6);
  assert.equal(o.koy(Buffer.alloc(11)), null);
});

// ---- the program itself, with the real driver -------------------------------

const GIRIS = fileURLToPath(new URL('../index.mjs', import.meta.url));

function calistir(env = {}) {
  const cocuk = spawn(process.execPath, [GIRIS], { env: { ...process.env, ...env }, stdio: ['pipe', 'pipe', 'pipe'] });
  const bekleyen = new Map();
  let hataCikti = '';
  cocuk.stderr.on('data', (d) => { hataCikti += d; });
  readline.createInterface({ input: cocuk.stdout }).on('line', (l) => {
    const y = JSON.parse(l);
    bekleyen.get(y.id)?.(y);
  });
  let id = 0;
  const cagir = (metod, params = {}) => new Promise((resolve) => {
    const n = ++id;
    bekleyen.set(n, resolve);
    cocuk.stdin.write(`${JSON.stringify({ id: n, metod, params })}\n`);
  });
  const bitir = () => new Promise((resolve) => {
    cocuk.on('exit', (kod) => resolve({ kod, hataCikti }));
    cocuk.stdin.end();
  });
  return { cagir, bitir };
}

test('index.mjs answers over stdin/stdout with the real driver in thin mode and ends with its input', async () => {
  const { cagir, bitir } = calistir({ TALBR_SURUCU_MODU: '' });
  const ping = await cagir('ping');
  assert.equal(ping.sonuc.thin, true);
  assert.match(ping.sonuc.surum, /^26\./);
  assert.equal((await cagir('sorgula', { ad: 'YOK', sql: 'SELECT 1 FROM DUAL' })).kod, 'baglanti-yok');
  assert.equal((await cagir('nope')).kod, 'bilinmeyen-metod');
  const { kod, hataCikti } = await bitir();
  assert.equal(kod, 0);
  assert.match(hataCikti, /\[sidecar\] started: oracledb 26/);
});

test('index.mjs: a listener that never answers fails the connect, with no password in the log', async () => {
  // A loopback port that accepts and stays silent, like a hung listener.
  const soketler = [];
  const sunucu = createServer((s) => soketler.push(s));
  await new Promise((r) => sunucu.listen(0, '127.0.0.1', r));
  const { port } = sunucu.address();
  const { cagir, bitir } = calistir({ TALBR_BAGLANTI_ZAMAN_ASIMI_SN: '1' });
  const t0 = Date.now();
  const y = await cagir('baglan', {
    ad: 'T::test', kullanici: 'hr', sifre: 'cok-gizli-99', baglantiDizesi: `127.0.0.1:${port}/orcl`, rol: 'normal',
  });
  assert.match(y.hata, /NJS-510/);
  assert.ok(Date.now() - t0 < 10_000);
  assert.ok(!('sonuc' in y));
  assert.deepEqual((await cagir('durum')).sonuc.baglantilar, []);
  const { hataCikti } = await bitir();
  assert.ok(!hataCikti.includes('cok-gizli-99'));
  for (const s of soketler) s.destroy();
  sunucu.close();
});

test('index.mjs: a listener that answers garbage fails the connect as a connection that could not be made', async () => {
  const sunucu = createServer((s) => s.once('data', () => s.write(Buffer.from([0, 8, 0, 0, 2, 0, 0, 0]))));
  await new Promise((r) => sunucu.listen(0, '127.0.0.1', r));
  const { port } = sunucu.address();
  const { cagir, bitir } = calistir({ TALBR_BAGLANTI_ZAMAN_ASIMI_SN: '5' });
  const y = await cagir('baglan', {
    ad: 'T', kullanici: 'hr', sifre: 'p', baglantiDizesi: `127.0.0.1:${port}/orcl`, rol: 'normal',
  });
  assert.match(y.hata, new RegExp(`^NJS-503: connection to host 127\\.0\\.0\\.1 port ${port} could not be established\\.\n`));
  await bitir();
  sunucu.close();
});

test('index.mjs: thick mode that cannot start leaves thin mode and says why in ping', async () => {
  const { cagir, bitir } = calistir({ TALBR_SURUCU_MODU: 'thick', TALBR_INSTANT_CLIENT: '/nonexistent/instantclient' });
  const y = (await cagir('ping')).sonuc;
  assert.equal(y.thin, true);
  assert.equal(typeof y.thickHata, 'string');
  assert.ok(y.thickHata.length > 0);
  const { hataCikti } = await bitir();
  assert.match(hataCikti, /thick mode could not start/);
});
