import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kur, olunca } from './yardimci.mjs';
import { ASILI, kolon, njsHatasi, oraHatasi } from './betikli-surucu.mjs';

test('baglan opens a named session with identity, time-out, client identifier and module', async () => {
  const { surucu, sahne, baglan, gunlukler } = kur();
  const y = await baglan('PROD::ws1', { rol: 'sysdba' });
  assert.deepEqual(y.db, { DB: 'ORCL', KUL: 'HR', SUNUCU: 'dbhost', SID: 100, SERIAL: 7, INST: 1 });
  assert.equal(y.eskiOturum, undefined);
  const b = sahne.baglantilar[0];
  assert.equal(b.secenek.user, 'hr');
  assert.equal(b.secenek.connectString, 'db:1521/orcl');
  assert.equal(b.secenek.privilege, surucu.SYSDBA);
  assert.ok(Number.isInteger(b.secenek.connectTimeout) && b.secenek.connectTimeout > 0);
  assert.equal(b.secenek.newPassword, undefined);
  assert.deepEqual(b.ayarlar, [['clientId', 'PROD::ws1'], ['module', 'tallowbracken']]);
  // The identity query is the first round trip, so both reach the server with it.
  assert.match(b.cagrilar[0].sql, /SYS_CONTEXT\('USERENV','SID'\)/);
  assert.ok(gunlukler.every((s) => !s.includes('gizli-parola-1')));
});

test('baglan passes a new password and reports the driver warning', async () => {
  const { sahne, sonuc } = kur();
  sahne.baglaninca = (b) => {
    b.warning = oraHatasi('ORA-28002: the password will expire within 5 days');
  };
  const y = await sonuc('baglan', {
    ad: 'A', kullanici: 'hr', sifre: 'eski', yeniSifre: 'yeni', baglantiDizesi: 'x', rol: 'normal',
  });
  assert.equal(sahne.baglantilar[0].secenek.newPassword, 'yeni');
  assert.equal(sahne.baglantilar[0].secenek.privilege, undefined);
  assert.match(y.uyari, /^ORA-28002: the password will expire within 5 days\nHelp: /);
});

test('baglan failures: driver error unchanged, bad role and missing parameters refused, no password logged', async () => {
  const { sahne, cagir, gunlukler, sonuc } = kur();
  sahne.baglanmaHatasi = oraHatasi('ORA-01017: invalid credential or not authorized; logon denied');
  let y = await cagir('baglan', { ad: 'A', kullanici: 'hr', sifre: 'pw-secret', baglantiDizesi: 'x', rol: 'normal' });
  assert.match(y.hata, /^ORA-01017/);
  assert.equal(y.kod, undefined);
  assert.deepEqual((await sonuc('durum')).baglantilar, []);
  sahne.baglanmaHatasi = null;
  y = await cagir('baglan', { ad: 'A', kullanici: 'hr', sifre: 'pw-secret', baglantiDizesi: 'x', rol: 'superuser' });
  assert.match(y.hata, /unknown role: superuser/);
  y = await cagir('baglan', { ad: 'A', sifre: 'pw-secret', baglantiDizesi: 'x' });
  assert.match(y.hata, /"kullanici"/);
  assert.ok(gunlukler.every((s) => !s.includes('pw-secret')));
});

test('baglan that never gets an answer fails within the connect limit and drops the late connection', async () => {
  const { sahne, cagir } = kur(undefined, { baglantiBeklemeMs: 100 });
  const tutulan = sahne.baglanmayiTut();
  const y = await cagir('baglan', { ad: 'A', kullanici: 'hr', sifre: 'p', baglantiDizesi: 'db.example:1522/orclpdb' });
  // In the driver's own words for a connect time-out, so that it reads as a connection that could not be made.
  assert.equal(y.hata, 'NJS-510: connection to host db.example port 1522 timed out. Request exceeded "connectTimeout" of 1 seconds.');
  tutulan.birak();
  await olunca(() => sahne.baglantilar.length === 1 && sahne.baglantilar[0].kapandi);
});

test('connect failures that are no driver error read as the driver\'s connect errors, host and port from the connect text', async () => {
  const { sahne, cagir } = kur(undefined, { baglantiBeklemeMs: 100 });
  // A listener that answers with bytes that are no reply: the driver's packet reader fails with a plain RangeError.
  const bozuk = Object.assign(new RangeError('The value of "offset" is out of range. It must be >= 0 and <= 6. Received 8'),
    { code: 'ERR_OUT_OF_RANGE' });
  const durumlar = [
    ['db1:1521/orcl', 'connection to host db1 port 1521 could not be established.'],
    ['//[::1]/orcl', 'connection to host ::1 port 1521 could not be established.'],
    ['tcps://db2.example:2484/svc?wallet_location=/w', 'connection to host db2.example port 2484 could not be established.'],
    ['(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=db3)(PORT=1600))(CONNECT_DATA=(SID=X)))',
      'connection to host db3 port 1600 could not be established.'],
    ['ORCLPDB', 'connection to "ORCLPDB" could not be established.'],
  ];
  for (const [dize, beklenen] of durumlar) {
    sahne.baglanmaHatasi = bozuk;
    const y = await cagir('baglan', { ad: 'A', kullanici: 'hr', sifre: 'p', baglantiDizesi: dize });
    assert.equal(y.hata, `NJS-503: ${beklenen}\nRangeError: ${bozuk.message}`, dize);
  }
  // The driver's own errors stay as they are.
  sahne.baglanmaHatasi = njsHatasi('ERR_CONNECTION_INCOMPLETE', 'db1', 1521, 'abc', 'Error: connect ECONNREFUSED');
  const y = await cagir('baglan', { ad: 'A', kullanici: 'hr', sifre: 'p', baglantiDizesi: 'db1:1521/orcl' });
  assert.equal(y.hata, 'NJS-503: connection to host db1 port 1521 could not be established. (CONNECTION_ID=abc)\nError: connect ECONNREFUSED');
  assert.deepEqual(sahne.baglantilar, []);
});

test('baglan of an open name replaces the session; a session that cannot log off is reported as eskiOturum', async () => {
  const { sahne, baglan, sonuc } = kur();
  await baglan('A');
  let y = await baglan('A');
  assert.equal(sahne.baglantilar[0].kapandi, true);
  assert.equal(y.eskiOturum, undefined);
  assert.deepEqual((await sonuc('durum')).baglantilar, ['A']);

  sahne.baglantilar[1].kapatmaAsili = true;
  y = await baglan('A');
  assert.deepEqual(y.eskiOturum, { sid: 101, serial: 7, inst: 1, yetim: true });
  assert.equal(y.db.SID, 102);
});

test('kapat reports the server session; kopuk with a failed log-off marks it left behind for the next baglan', async () => {
  const { sahne, baglan, sonuc, cagir } = kur();
  await baglan('A');
  assert.deepEqual(await sonuc('kapat', { ad: 'A' }), { sid: 100, serial: 7, inst: 1, yetim: false, kapandi: true });
  let y = await cagir('sorgula', { ad: 'A', sql: 'SELECT 1 FROM DUAL' });
  assert.equal(y.kod, 'baglanti-kapatildi');
  assert.deepEqual(y.param, ['A']);
  assert.equal(y.hata, 'not connected: A (closed)');
  y = await cagir('sorgula', { ad: 'B', sql: 'SELECT 1 FROM DUAL' });
  assert.equal(y.kod, 'baglanti-yok');
  assert.equal(y.hata, 'not connected: B');
  assert.deepEqual(await sonuc('kapat', { ad: 'B' }), { kapandi: false });

  await baglan('A');
  sahne.baglantilar[1].kapatmaAsili = true;
  const k = await sonuc('kapat', { ad: 'A', kopuk: true });
  assert.deepEqual(k, { sid: 101, serial: 7, inst: 1, yetim: true, kapandi: true });
  const y2 = await baglan('A');
  assert.deepEqual(y2.eskiOturum, { sid: 101, serial: 7, inst: 1, yetim: true });
  // Reported once: the next open of the name has nothing left behind.
  await sonuc('kapat', { ad: 'A' });
  assert.equal((await baglan('A')).eskiOturum, undefined);
});

test('kapat breaks a running call, fails the waiting ones and still logs off', async () => {
  const { sahne, baglan, cagir, sonuc } = kur((k) => (/uzun/.test(k.sql ?? '') ? ASILI : {}));
  await baglan('A');
  const uzun = cagir('sorgula', { ad: 'A', sql: 'SELECT uzun FROM t' });
  const sirada = cagir('sorgula', { ad: 'A', sql: 'SELECT 1 FROM DUAL' });
  await olunca(() => sahne.baglantilar[0].suren !== null);
  const k = await sonuc('kapat', { ad: 'A' });
  assert.equal(k.yetim, false);
  assert.match((await uzun).hata, /ORA-01013/);
  assert.equal((await sirada).kod, 'baglanti-kapatildi');
  assert.equal(sahne.baglantilar[0].kapandi, true);
});

test('durum lists open sessions and those with a call in progress', async () => {
  let birak;
  const { sahne, baglan, cagir, sonuc } = kur((k) => (k.sql === 'SELECT yavas FROM t' ? ASILI : {}));
  await baglan('A');
  await baglan('A::meta');
  assert.deepEqual(await sonuc('durum'), { baglantilar: ['A', 'A::meta'], kosan: [] });
  const uzun = cagir('sorgula', { ad: 'A::meta', sql: 'SELECT yavas FROM t' });
  await olunca(() => sahne.baglantilar[1].suren !== null);
  birak = sahne.baglantilar[1].suren;
  assert.deepEqual(await sonuc('durum'), { baglantilar: ['A', 'A::meta'], kosan: ['A::meta'] });
  birak.bitir({ kolonlar: [kolon('YAVAS')], satirlar: [] });
  await uzun;
  assert.deepEqual((await sonuc('durum')).kosan, []);
});

test('kapatAile closes a connection and its sub-sessions except the kept purposes', async () => {
  const { baglan, sonuc } = kur();
  for (const ad of ['PROD', 'PROD::ws1', 'PROD::meta', 'PROD::is3', 'PROD::export2', 'PROD2', 'PROD2::ws1', 'TEST::ws1']) {
    await baglan(ad);
  }
  const y = await sonuc('kapatAile', { ad: 'PROD', haric: ['is', 'export'] });
  assert.deepEqual(y.kapatilan.sort(), ['PROD', 'PROD::meta', 'PROD::ws1']);
  assert.deepEqual((await sonuc('durum')).baglantilar.sort(), ['PROD2', 'PROD2::ws1', 'PROD::export2', 'PROD::is3', 'TEST::ws1']);
});

test('islemliOturumlar reports open transactions and broken sessions under a prefix', async () => {
  const { sahne, baglan, sonuc } = kur();
  for (const ad of ['A::ws1', 'A::ws2', 'A::ws3', 'B::ws1']) await baglan(ad);
  sahne.baglantilar[0].islemde = true;
  sahne.baglantilar[2].saglikli = false;
  sahne.baglantilar[3].islemde = true;
  assert.deepEqual(await sonuc('islemliOturumlar', { onek: 'A::ws' }), { islemli: ['A::ws1'], kopuk: ['A::ws3'] });
  assert.deepEqual(await sonuc('islemliOturumlar', { onek: '' }), { islemli: ['A::ws1', 'B::ws1'], kopuk: ['A::ws3'] });
});

test('a connection that fails the health check answers saglik-koptu-sid and is let go', async () => {
  const { sahne, baglan, cagir, sonuc } = kur();
  await baglan('A');
  sahne.baglantilar[0].saglikli = false;
  const y = await cagir('sorgula', { ad: 'A', sql: 'SELECT 1 FROM DUAL' });
  assert.equal(y.kod, 'saglik-koptu-sid');
  assert.deepEqual(y.param, ['100']);
  assert.match(y.hata, /^NJS-500: .*\(SID 100\)/);
  assert.deepEqual((await sonuc('durum')).baglantilar, []);
  assert.equal((await cagir('sorgula', { ad: 'A', sql: 'x' })).kod, 'baglanti-yok');
  assert.deepEqual(await sonuc('kapat', { ad: 'A' }), { sid: 100, serial: 7, inst: 1, yetim: true, kapandi: false });
  assert.deepEqual((await baglan('A')).eskiOturum, { sid: 100, serial: 7, inst: 1, yetim: true });
});

test('a lost connection during a call marks the session broken', async () => {
  const { baglan, cagir, sonuc } = kur(() => {
    throw oraHatasi('ORA-03113: end-of-file on communication channel');
  });
  await baglan('A::ws1');
  const y = await cagir('sorgula', { ad: 'A::ws1', sql: 'SELECT 1 FROM DUAL' });
  // The driver names a lost connection first and keeps the server's text below it.
  assert.match(y.hata, /^NJS-500: connection to Oracle Database was closed or broken\nORA-03113: end-of-file/);
  assert.deepEqual((await sonuc('islemliOturumlar', { onek: 'A' })).kopuk, ['A::ws1']);
  // Its log-off cannot have reached the server, whatever close() says.
  assert.equal((await sonuc('kapat', { ad: 'A::ws1', kopuk: true })).yetim, true);
});

test('sifreDegistir connects with the new password and closes again', async () => {
  const { sahne, sonuc, cagir } = kur();
  assert.deepEqual(await sonuc('sifreDegistir', { kullanici: 'hr', sifre: 'a', yeniSifre: 'b', baglantiDizesi: 'x' }), {});
  assert.equal(sahne.baglantilar[0].secenek.newPassword, 'b');
  assert.equal(sahne.baglantilar[0].kapandi, true);
  assert.deepEqual((await sonuc('durum')).baglantilar, []);
  assert.match((await cagir('sifreDegistir', { kullanici: 'hr', sifre: 'a', baglantiDizesi: 'x' })).hata, /"yeniSifre"/);
});

test('a close or cancel while the session is still connecting ends the connect; nothing stays open', async () => {
  const durumlar = [
    ['kapat', (cagir) => cagir('kapat', { ad: 'A::ws1' }), { kapandi: true }, 'baglanti-kapatildi'],
    ['kapatAile', (cagir) => cagir('kapatAile', { ad: 'A', haric: ['is', 'export'] }), { kapatilan: ['A::ws1'] },
      'baglanti-kapatildi'],
    // A cancelled connect leaves a name that was never connected.
    ['iptal', (cagir) => cagir('iptal', { ad: 'A::ws1' }), { durum: 'kesildi' }, 'baglanti-yok'],
  ];
  for (const [ad, kes, beklenen, sonraki] of durumlar) {
    const { sahne, cagir, sonuc } = kur();
    const tutulan = sahne.baglanmayiTut();
    const acilis = cagir('baglan', { ad: 'A::ws1', kullanici: 'hr', sifre: 'p', baglantiDizesi: 'db:1521/orcl' });
    await olunca(() => sahne.denemeler.length === 1);
    assert.deepEqual((await kes(cagir)).sonuc, beklenen, ad);
    const y = await acilis;
    assert.equal(y.kod, 'baglanti-kapatildi', ad);
    assert.equal(y.hata, 'not connected: A::ws1 (closed)', ad);
    // The connection the driver still completes is closed as soon as it arrives and never registered.
    tutulan.birak();
    await olunca(() => sahne.baglantilar.length === 1 && sahne.baglantilar[0].kapandi);
    assert.deepEqual((await sonuc('durum')).baglantilar, [], ad);
    assert.equal((await cagir('sorgula', { ad: 'A::ws1', sql: 'SELECT 1 FROM DUAL' })).kod, sonraki, ad);
    // The name opens again afterwards.
    assert.equal((await sonuc('baglan', { ad: 'A::ws1', kullanici: 'hr', sifre: 'p', baglantiDizesi: 'x' })).db.SID, 101, ad);
  }
});

test('a close while a connect waits behind another of the same name ends that one too', async () => {
  const { sahne, cagir, sonuc } = kur();
  const tutulan = sahne.baglanmayiTut();
  const p = { kullanici: 'hr', sifre: 'p', baglantiDizesi: 'x' };
  const birinci = cagir('baglan', { ad: 'A', ...p });
  const ikinci = cagir('baglan', { ad: 'A', ...p });
  await olunca(() => sahne.denemeler.length === 1);
  assert.deepEqual((await cagir('kapat', { ad: 'A' })).sonuc, { kapandi: true });
  tutulan.birak();
  assert.equal((await birinci).kod, 'baglanti-kapatildi');
  assert.equal((await ikinci).kod, 'baglanti-kapatildi');
  await olunca(() => sahne.baglantilar.every((b) => b.kapandi));
  assert.equal(sahne.denemeler.length, 1);
  assert.deepEqual((await sonuc('durum')).baglantilar, []);
});
