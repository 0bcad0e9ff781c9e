import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kur, olunca } from './yardimci.mjs';
import { ASILI, kolon } from './betikli-surucu.mjs';

// Statements containing "uzun" hang until broken or timed out.
const asili = (k) => (k.tur === 'execute' && /uzun/.test(k.sql) ? ASILI : { rowsAffected: 0 });

test('iptal breaks the running call, which fails with ORA-01013; the session stays usable', async () => {
  const { sahne, baglan, cagir, sonuc } = kur(asili);
  await baglan('A::ws1');
  const uzun = cagir('sorgulaAkisli', { ad: 'A::ws1', sql: 'SELECT uzun FROM t', ilk: 500, tampon: 1000 });
  await olunca(() => sahne.baglantilar[0].suren !== null);
  assert.deepEqual(await sonuc('iptal', { ad: 'A::ws1' }), { durum: 'kesildi' });
  const y = await uzun;
  assert.match(y.hata, /^ORA-01013/);
  assert.equal(sahne.baglantilar[0].kesmeler, 1);
  assert.equal((await sonuc('sorgula', { ad: 'A::ws1', sql: 'UPDATE t SET x = 1' })).etkilenen, 0);
});

test('iptal with nothing to cancel, or of an unknown session, only says so', async () => {
  const { baglan, sonuc, sahne } = kur(asili);
  await baglan('A');
  assert.deepEqual(await sonuc('iptal', { ad: 'A' }), { durum: 'bos' });
  assert.deepEqual(await sonuc('iptal', { ad: 'B' }), { durum: 'oturum-yok' });
  assert.equal(sahne.baglantilar[0].kesmeler, 0);
});

test('a cancel that arrives with its statement in the same read still stops it', async () => {
  const { sahne, baglan, sc, yanitlar } = kur(asili);
  await baglan('A');
  // Both lines are handled before the statement had a chance to start.
  sc.satir(JSON.stringify({ id: 50, metod: 'sorgula', params: { ad: 'A', sql: 'SELECT uzun FROM t' } }));
  sc.satir(JSON.stringify({ id: 51, metod: 'iptal', params: { ad: 'A' } }));
  await olunca(() => yanitlar.some((y) => y.id === 50) && yanitlar.some((y) => y.id === 51));
  assert.match(yanitlar.find((y) => y.id === 50).hata, /^ORA-01013/);
  assert.deepEqual(yanitlar.find((y) => y.id === 51).sonuc, { durum: 'kesildi' });
  assert.equal(sahne.baglantilar[0].suren, null);
});

test('calls on one session run one at a time in arrival order; other sessions are not held up', async () => {
  const { sahne, baglan, cagir, sonuc } = kur(asili);
  await baglan('A');
  await baglan('B');
  const a = sahne.baglantilar[0];
  const uzun = cagir('sorgula', { ad: 'A', sql: 'SELECT uzun FROM t' });
  const ikinci = cagir('sorgula', { ad: 'A', sql: 'UPDATE ikinci SET x = 1' });
  await olunca(() => a.suren !== null);
  // B answers while A is busy.
  await sonuc('sorgula', { ad: 'B', sql: 'UPDATE b SET x = 1' });
  assert.equal(a.cagrilar.filter((k) => /ikinci/.test(k.sql ?? '')).length, 0);
  a.suren.bitir({ kolonlar: [kolon('UZUN')], satirlar: [] });
  assert.equal((await uzun).sonuc.etkilenen, undefined);
  await ikinci;
  const sira = a.cagrilar.map((k) => k.sql).filter((s) => /uzun|ikinci/.test(s ?? ''));
  assert.deepEqual(sira, ['SELECT uzun FROM t', 'UPDATE ikinci SET x = 1']);
});

test('zamanAsimiMs bounds a call with the driver call time-out and is reset afterwards', async () => {
  const { sahne, baglan, cagir, sonuc } = kur(asili);
  await baglan('A');
  const y = await cagir('sorgula', { ad: 'A', sql: 'SELECT uzun FROM t', zamanAsimiMs: 30 });
  assert.match(y.hata, /NJS-123/);
  const b = sahne.baglantilar[0];
  assert.equal(b.cagrilar.at(-1).callTimeout, 30);
  assert.equal(b.callTimeout, 0);
  await sonuc('sorgula', { ad: 'A', sql: 'UPDATE t SET x = 1' });
  assert.equal(b.cagrilar.at(-1).callTimeout, 0);
});

test('zamanAsimi sets the limit of streamed worksheet queries; 0 and bad values mean none', async () => {
  const { sahne, baglan, sonuc, cagir } = kur(asili);
  await baglan('A');
  assert.deepEqual(await sonuc('zamanAsimi', { ms: 40 }), { ms: 40 });
  const y = await cagir('sorgulaAkisli', { ad: 'A', sql: 'SELECT uzun FROM t', ilk: 500, tampon: 1000 });
  assert.match(y.hata, /NJS-123: call timeout of 40 ms/);
  // A plain query is not a worksheet statement and keeps no limit.
  await sonuc('sorgula', { ad: 'A', sql: 'UPDATE t SET x = 1' });
  assert.equal(sahne.baglantilar[0].cagrilar.at(-1).callTimeout, 0);
  for (const ms of [-5, 1.5, '15000', undefined]) {
    assert.deepEqual(await sonuc('zamanAsimi', { ms }), { ms: 0 });
  }
  await sonuc('sorgulaAkisli', { ad: 'A', sql: 'UPDATE t SET x = 1', ilk: 5, tampon: 5 });
  assert.equal(sahne.baglantilar[0].cagrilar.at(-1).callTimeout, 0);
});

test('plsql with zamanAsimiMs 0 waits without limit until cancelled', async () => {
  const { sahne, baglan, cagir, sonuc } = kur(asili);
  await baglan('A::dbg');
  const p = cagir('plsql', { ad: 'A::dbg', sql: 'BEGIN :r := uzun; END;', girdiler: {}, ciktilar: { r: 'sayi' }, zamanAsimiMs: 0 });
  await olunca(() => sahne.baglantilar[0].suren !== null);
  assert.equal(sahne.baglantilar[0].cagrilar.at(-1).callTimeout, 0);
  await sonuc('iptal', { ad: 'A::dbg' });
  assert.match((await p).hata, /ORA-01013/);
});
