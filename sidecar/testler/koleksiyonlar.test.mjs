import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kur } from './yardimci.mjs';
import { kolon, nesne, nesneTipi, oracledb } from './betikli-surucu.mjs';
import { hucre } from '../lib/hucreler.mjs';

// A collection value as the driver hands it out: elements through getValues(), each element of an object type
// carrying its attribute names on `attributes` and their values as properties.
function koleksiyon(ogeler) {
  return { isCollection: true, getValues: () => ogeler.slice(), toJSON: () => ogeler };
}
function satirTipi(deger) {
  const o = Object.create({ get attributes() { return { OUTPUT: { typeName: 'VARCHAR2' } }; } });
  Object.defineProperty(o, 'OUTPUT', { get: () => deger, enumerable: false });
  return o;
}
const NESNE = Object.freeze({ name: 'DB_TYPE_OBJECT', columnTypeName: 'OBJECT' });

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

test('collection cells: plain elements, empty collections, elements of several attributes', () => {
  const iki = Object.create({ get attributes() { return { A: {}, B: {} }; } });
  Object.assign(iki, { A: 1, B: 'x' });
  const durumlar = [
    [koleksiyon(['WORKLOAD REPOSITORY report for', '', 'DB Name']), 'WORKLOAD REPOSITORY report for\n\nDB Name'],
    [koleksiyon([]), ''],
    [koleksiyon([1, 2.5, null]), '1\n2.5\n'],
    [koleksiyon([iki]), '{"A":1,"B":"x"}'],
  ];
  for (const [deger, beklenen] of durumlar) assert.equal(hucre(deger, { dbType: NESNE }, {}), beklenen);
  // An object that is not a collection keeps its JSON text.
  assert.equal(hucre({ a: 1 }, { dbType: NESNE }, {}), '{"a":1}');
});
