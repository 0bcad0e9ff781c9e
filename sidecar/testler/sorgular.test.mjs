import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kur } from './yardimci.mjs';
import { kolon, oracledb, oraHatasi } from './betikli-surucu.mjs';

const { DB_TYPE_NUMBER: NUM, DB_TYPE_BLOB: BLOB, DB_TYPE_DATE: DATE } = oracledb;

/** A handler that answers SELECT statements from the given tables of rows. */
function tablolar(t) {
  const isle = (k) => {
    if (k.tur !== 'execute') return {};
    const ad = Object.keys(t).find((a) => k.sql.includes(a));
    if (!ad) return { rowsAffected: 3 };
    return { kolonlar: t[ad].md, satirlar: t[ad].rows };
  };
  return { isle };
}

const sayilar = (n) => ({ md: [kolon('N', NUM)], rows: Array.from({ length: n }, (_, i) => [String(i + 1)]) });

test('sorgula: rows keyed by column, types, numbers, binds and fetch settings', async () => {
  const { isle } = tablolar({
    EMP: {
      md: [kolon('ID', NUM), kolon('AD'), kolon('AD'), kolon('MAAS', NUM), kolon('T', DATE)],
      rows: [['1', 'Ada', 'x', '12345678901234567890', '2024-01-02'], ['2', null, 'y', '0.5', null]],
    },
  });
  const { surucu, sahne, baglan, sonuc, hamYanitlar } = kur(isle);
  await baglan('A');
  const y = await sonuc('sorgula', { ad: 'A', sql: 'SELECT * FROM EMP WHERE d = :d AND e IS NULL OR e = :e', degiskenler: { d: 10, e: null } });
  // On the pipe: the names once, ahead of the rows, and each row as an array of cells.
  const ham = JSON.parse(hamYanitlar.at(-1)).sonuc;
  assert.equal(ham.satirlar, undefined);
  assert.deepEqual(ham.satirKolonlari, ['ID', 'AD', 'AD_1', 'MAAS', 'T']);
  assert.deepEqual(ham.satirDizileri[1], [2, null, 'y', 0.5, null]);
  const sira = Object.keys(ham);
  assert.ok(sira.indexOf('satirKolonlari') < sira.indexOf('satirDizileri'));
  assert.deepEqual(y.kolonlar, ['ID', 'AD', 'AD_1', 'MAAS', 'T']);
  assert.deepEqual(y.tipler, ['NUMBER', 'VARCHAR2', 'VARCHAR2', 'NUMBER', 'DATE']);
  assert.deepEqual(y.satirlar, [
    { ID: 1, AD: 'Ada', AD_1: 'x', MAAS: '12345678901234567890', T: '2024-01-02' },
    { ID: 2, AD: null, AD_1: 'y', MAAS: 0.5, T: null },
  ]);
  assert.equal(y.bitti, true);
  assert.equal(y.sonucVarMi, true);
  assert.equal(y.etkilenen, undefined);
  assert.ok(Number.isInteger(y.sureMs));
  const k = sahne.baglantilar[0].cagrilar.at(-1);
  assert.deepEqual([k.bagler.d.deger, k.bagler.e.deger], [10, null]);
  // NUMBER and dates are asked for as text, so digits and NLS formats survive.
  assert.equal(k.opts.fetchTypeHandler({ dbType: NUM }).type, surucu.STRING);
  assert.equal(k.opts.fetchTypeHandler({ dbType: DATE }).type, surucu.STRING);
  assert.equal(k.opts.fetchTypeHandler({ dbType: BLOB }).type, surucu.BUFFER);
  assert.equal(k.opts.fetchTypeHandler({ dbType: surucu.DB_TYPE_VARCHAR }), undefined);
  // The driver took those fetch types: the result's columns say what was fetched.
  const md = sahne.kumeler.at(-1).metaData;
  assert.deepEqual(md.map((m) => m.fetchType), [surucu.DB_TYPE_VARCHAR, surucu.DB_TYPE_VARCHAR, surucu.DB_TYPE_VARCHAR,
    surucu.DB_TYPE_VARCHAR, surucu.DB_TYPE_VARCHAR]);
});

test('sorgula: maxSatir cuts the rows and says whether more were left', async () => {
  const { isle } = tablolar({ T5: sayilar(5), T3: sayilar(3) });
  const { sahne, baglan, sonuc } = kur(isle);
  await baglan('A');
  let y = await sonuc('sorgula', { ad: 'A', sql: 'SELECT n FROM T5', maxSatir: 3 });
  assert.deepEqual(y.satirlar.map((s) => s.N), [1, 2, 3]);
  assert.equal(y.bitti, false);
  y = await sonuc('sorgula', { ad: 'A', sql: 'SELECT n FROM T3', maxSatir: 3 });
  assert.equal(y.satirlar.length, 3);
  assert.equal(y.bitti, true);
  y = await sonuc('sorgula', { ad: 'A', sql: 'SELECT n FROM T5', tampon: 2 });
  assert.equal(y.satirlar.length, 5);
  assert.ok(sahne.kumeler.length >= 3 && sahne.kumeler.every((rs) => rs.kapandi));
});

test('sorgula: DML gives etkilenen, DDL of a unit asks for compile details, long texts bind as CLOB', async () => {
  const { surucu, sahne, baglan, sonuc } = kur((k) => (k.tur === 'execute' ? { rowsAffected: 4 } : {}));
  await baglan('A');
  let y = await sonuc('sorgula', { ad: 'A', sql: '  -- note\n UPDATE emp SET sal = sal' });
  assert.equal(y.etkilenen, 4);
  assert.equal(y.sonucVarMi, false);
  assert.deepEqual(y.satirlar, []);
  y = await sonuc('sorgula', { ad: 'A', sql: 'CREATE OR REPLACE EDITIONABLE PACKAGE p AS END;' });
  assert.deepEqual(y.uyari, { derleme: true });
  assert.equal(y.etkilenen, undefined);
  y = await sonuc('sorgula', { ad: 'A', sql: 'CREATE TABLE t (x NUMBER)' });
  assert.equal(y.uyari, undefined);
  const uzun = 'ş'.repeat(20000);
  await sonuc('sorgula', { ad: 'A', sql: 'INSERT INTO t VALUES (:v, :j)', degiskenler: { v: uzun, j: { a: 1 } } });
  const { v, j } = sahne.baglantilar[0].cagrilar.at(-1).bagler;
  // The long text went into a temporary CLOB the driver wrote before the statement.
  assert.deepEqual([v.type, v.deger], [surucu.DB_TYPE_CLOB, uzun]);
  assert.deepEqual([j.type, j.deger], [surucu.DB_TYPE_VARCHAR, '{"a":1}']);
});

test('sorgula: an Oracle error keeps its text and its position in the SQL', async () => {
  const { baglan, cagir } = kur(() => {
    throw oraHatasi('ORA-00942: table or view does not exist', { offset: 14 });
  });
  await baglan('A');
  const y = await cagir('sorgula', { ad: 'A', sql: 'SELECT * FROM nope' });
  assert.deepEqual(Object.keys(y).sort(), ['hata', 'id', 'ofset']);
  assert.equal(y.hata, 'ORA-00942: table or view does not exist\nHelp: https://docs.oracle.com/error-help/db/ora-00942/');
  assert.equal(y.ofset, 14);
});

test('binary cells carry size, hex, base64 and, when cut, a token for ikiliTamOku', async () => {
  const buyuk = Buffer.alloc(10000, 0xab);
  const { isle } = tablolar({ B: { md: [kolon('K', BLOB), kolon('B', BLOB)], rows: [[Buffer.from('hi'), buyuk]] } });
  const { baglan, sonuc, cagir } = kur(isle);
  await baglan('A');
  const [s] = (await sonuc('sorgula', { ad: 'A', sql: 'SELECT k, b FROM B' })).satirlar;
  assert.deepEqual(s.K, { __ikili: true, boyut: 2, hex: '6869', kesildi: false, taban64: 'aGk=', metin: 'hi' });
  assert.equal(s.B.boyut, 10000);
  assert.equal(s.B.kesildi, true);
  assert.equal(s.B.hex.length, 8192);
  assert.equal(typeof s.B.token, 'string');
  const tam = await sonuc('ikiliTamOku', { token: s.B.token });
  assert.deepEqual(Buffer.from(tam.taban64, 'base64'), buyuk);
  const y = await cagir('ikiliTamOku', { token: 'yok' });
  assert.equal(y.kod, 'blob-onbellek-yok');
  assert.match(y.hata, /no longer held in memory/);
});

test('sorgulaAkisli and devamOku page through a result; the cursor closes at the end', async () => {
  const { isle } = tablolar({ T7: sayilar(7) });
  const { sahne, baglan, sonuc } = kur(isle);
  await baglan('A');
  const ilk = await sonuc('sorgulaAkisli', { ad: 'A', sql: 'SELECT n FROM T7', ilk: 3, tampon: 50 });
  assert.deepEqual(ilk.satirlar.map((s) => s.N), [1, 2, 3]);
  assert.equal(ilk.bitti, false);
  assert.deepEqual(ilk.kolonlar, ['N']);
  assert.equal(sahne.baglantilar[0].cagrilar.at(-1).opts.fetchArraySize, 50);
  let d = await sonuc('devamOku', { ad: 'A', adet: 2 });
  assert.deepEqual(d.satirlar.map((s) => s.N), [4, 5]);
  assert.equal(d.bitti, false);
  // Exactly the last rows: the page knows it ends the result without one more call.
  d = await sonuc('devamOku', { ad: 'A', adet: 2 });
  assert.deepEqual(d.satirlar.map((s) => s.N), [6, 7]);
  assert.equal(d.bitti, true);
  assert.equal(sahne.kumeler[0].kapandi, true);
  const y = await (kur().cagir)('devamOku', { ad: 'A', adet: 2 });
  assert.equal(y.kod, 'baglanti-yok');
});

test('streams: a named stream is apart from the default one; akisKapat and a new query close cursors', async () => {
  const { isle } = tablolar({ T7: sayilar(7), T2: sayilar(2) });
  const { sahne, baglan, sonuc, cagir } = kur(isle);
  const kumeler = sahne.kumeler;
  await baglan('A::ws1');
  await sonuc('sorgulaAkisli', { ad: 'A::ws1', sql: 'SELECT n FROM T7', ilk: 2, tampon: 10 });
  const x = await sonuc('sorgulaAkisli', { ad: 'A::ws1', sql: 'SELECT n FROM T7', ilk: 5, tampon: 10, akis: 'disaAktar' });
  assert.equal(x.satirlar.length, 5);
  assert.deepEqual((await sonuc('devamOku', { ad: 'A::ws1', adet: 1 })).satirlar, [{ N: 3 }]);
  assert.deepEqual((await sonuc('devamOku', { ad: 'A::ws1', adet: 1, akis: 'disaAktar' })).satirlar, [{ N: 6 }]);
  assert.deepEqual(await sonuc('akisKapat', { ad: 'A::ws1', akis: 'disaAktar' }), { kapandi: true });
  assert.equal(kumeler[1].kapandi, true);
  assert.match((await cagir('devamOku', { ad: 'A::ws1', adet: 1, akis: 'disaAktar' })).hata, /no open result/);
  // A new statement on the default stream replaces the old cursor.
  const yeni = await sonuc('sorgulaAkisli', { ad: 'A::ws1', sql: 'SELECT n FROM T2', ilk: 500, tampon: 1000 });
  assert.equal(kumeler[0].kapandi, true);
  assert.equal(yeni.bitti, true);
  assert.equal(kumeler[2].kapandi, true);
});

test('sorgulaAkisli of a statement without rows answers at once with bitti', async () => {
  const { baglan, sonuc } = kur((k) => (k.tur === 'execute' ? { rowsAffected: 2 } : {}));
  await baglan('A');
  const y = await sonuc('sorgulaAkisli', { ad: 'A', sql: 'DELETE FROM t', ilk: 500, tampon: 1000 });
  assert.deepEqual(
    { kolonlar: y.kolonlar, satirlar: y.satirlar, bitti: y.bitti, sonucVarMi: y.sonucVarMi, etkilenen: y.etkilenen },
    { kolonlar: [], satirlar: [], bitti: true, sonucVarMi: false, etkilenen: 2 },
  );
});

test('a BFILE cell shows the placeholder of a cell that cannot be shown, and its LOB is closed', async () => {
  const dosya = Buffer.from('%PDF-1.7 ...');
  const { isle } = tablolar({ BELGE: { md: [kolon('ID', NUM), kolon('DOSYA', oracledb.DB_TYPE_BFILE)], rows: [['1', dosya], ['2', null]] } });
  const { sahne, baglan, sonuc, hamYanitlar } = kur(isle);
  await baglan('A');
  const y = await sonuc('sorgula', { ad: 'A', sql: 'SELECT id, dosya FROM BELGE' });
  assert.deepEqual(y.satirlar, [{ ID: 1, DOSYA: '[BFILE]' }, { ID: 2, DOSYA: null }]);
  assert.deepEqual(y.tipler, ['NUMBER', 'BFILE']);
  assert.ok(hamYanitlar.at(-1).length < 300);
  assert.equal(sahne.loblar.length, 1);
  // Closed without a read: reading a BFILE opens the file on the server.
  assert.equal(sahne.loblar[0].kapandi, true);
  assert.equal(sahne.loblar[0].okumalar, 0);
  const a = await sonuc('sorgulaAkisli', { ad: 'A', sql: 'SELECT id, dosya FROM BELGE', ilk: 1, tampon: 10 });
  assert.equal(a.satirlar[0].DOSYA, '[BFILE]');
  assert.equal(sahne.loblar[1].kapandi, true);
});

test('a block that returns implicit results: their cursors are closed and the reply counts them', async () => {
  const sonuclar = [
    { kolonlar: [kolon('N', NUM)], satirlar: [['1'], ['2']] },
    { kolonlar: [kolon('AD')], satirlar: [['x']] },
  ];
  const { sahne, baglan, sonuc } = kur((k) => (k.deyim?.isPlSql ? { ortukSonuclar: sonuclar } : {}));
  await baglan('A::ws1');
  const blok = 'DECLARE c1 SYS_REFCURSOR; c2 SYS_REFCURSOR; BEGIN OPEN c1 FOR SELECT 1 n FROM dual; '
    + 'DBMS_SQL.RETURN_RESULT(c1); OPEN c2 FOR SELECT \'x\' ad FROM dual; DBMS_SQL.RETURN_RESULT(c2); END;';
  for (const [metod, ek] of [['sorgula', {}], ['sorgulaAkisli', { ilk: 500, tampon: 1000 }]]) {
    const y = await sonuc(metod, { ad: 'A::ws1', sql: blok, ...ek });
    assert.equal(y.ortukSonucSayisi, 2, metod);
    assert.equal(y.sonucVarMi, false, metod);
    assert.deepEqual(y.satirlar, [], metod);
  }
  assert.equal(sahne.kumeler.length, 4);
  assert.ok(sahne.kumeler.every((rs) => rs.kapandi));
  // A block without implicit results carries no count.
  const { sonuc: sonuc2, baglan: baglan2 } = kur(() => ({}));
  await baglan2('B');
  assert.equal((await sonuc2('sorgula', { ad: 'B', sql: 'BEGIN NULL; END;' })).ortukSonucSayisi, undefined);
});
