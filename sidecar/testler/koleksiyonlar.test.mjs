import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kur } from './yardimci.mjs';
import { kolon, nesne, nesneTipi, oracledb } from './betikli-surucu.mjs';

test('a table function read as one value: its lines joined by line feeds into one text cell', async () => {
  // The report function's table type: a collection of a one-attribute line type, as the dictionary describes it.
  const satir = nesneTipi('AWRRPT_HTML_TYPE', { nitelikler: { OUTPUT: oracledb.DB_TYPE_VARCHAR } });
  const tablo = nesneTipi('AWRRPT_HTML_TYPE_TABLE', { oge: satir });
  const html = nesne(tablo, [{ OUTPUT: '<html>' }, { OUTPUT: null }, { OUTPUT: '<p>Load Profile</p>' }, { OUTPUT: '</html>' }]);
  const { baglan, sonuc, hamYanitlar } = kur((k) => {
    if (k.tur !== 'execute') return {};
    if (!/DBMS_WORKLOAD_REPOSITORY/.test(k.sql)) return {};
    return { kolonlar: [{ ...kolon('RAPOR', oracledb.DB_TYPE_OBJECT), dbTypeClass: tablo }], satirlar: [[html]] };
  });
  await baglan('A::dba');
  const y = await sonuc('sorgula', {
    ad: 'A::dba',
    sql: 'SELECT DBMS_WORKLOAD_REPOSITORY.AWR_REPORT_HTML(:dbid, :inst, :b, :e) rapor FROM dual',
    degiskenler: { dbid: '3141592653', inst: '1', b: 124, e: 125 },
  });
  assert.deepEqual(y.satirlar, [{ RAPOR: '<html>\n\n<p>Load Profile</p>\n</html>' }]);
  // Still one line on the pipe.
  assert.ok(!hamYanitlar.at(-1).includes('\n'));
});

test('collection cells: plain elements, empty collections, elements of several attributes, plain objects', async () => {
  const { DB_TYPE_VARCHAR: METIN, DB_TYPE_NUMBER: SAYI } = oracledb;
  const metinler = nesneTipi('SATIRLAR', { oge: METIN });
  const sayilar = nesneTipi('SAYILAR', { oge: SAYI });
  const ikili = nesneTipi('IKILI', { nitelikler: { A: SAYI, B: METIN } });
  const ikililer = nesneTipi('IKILILER', { oge: ikili });
  const durumlar = [
    [metinler, ['WORKLOAD REPOSITORY report for', '', 'DB Name'], 'WORKLOAD REPOSITORY report for\n\nDB Name'],
    [metinler, [], ''],
    [sayilar, [1, 2.5, null], '1\n2.5\n'],
    [ikililer, [{ A: 1, B: 'x' }], '{"A":1,"B":"x"}'],
    // An object that is not a collection keeps its JSON text.
    [ikili, { A: 1, B: 'y' }, '{"A":1,"B":"y"}'],
  ];
  for (const [tip, deger, beklenen] of durumlar) {
    const { baglan, sonuc } = kur((k) => (k.deyim?.isQuery
      ? { kolonlar: [{ ...kolon('D', oracledb.DB_TYPE_OBJECT), dbTypeClass: tip }], satirlar: [[nesne(tip, deger)]] }
      : {}));
    await baglan('A');
    const y = await sonuc('sorgula', { ad: 'A', sql: 'SELECT d FROM t' });
    assert.deepEqual(y.satirlar, [{ D: beklenen }], tip.name);
  }
});
