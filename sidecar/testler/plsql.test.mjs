import { test } from 'node:test';
import assert from 'node:assert/strict';
import { kur } from './yardimci.mjs';
import { kolon, oracledb, oraHatasi } from './betikli-surucu.mjs';

test('plsql binds inputs and outputs by kind and reads text outputs whole', async () => {
  const { surucu, sahne, baglan, sonuc, cagir } = kur((k) => {
    if (k.tur !== 'execute') return {};
    return { outBinds: { r: 'rapor '.repeat(10000), n: 42, bos: null } };
  });
  await baglan('A::tune');
  const y = await sonuc('plsql', {
    ad: 'A::tune',
    sql: 'BEGIN :r := f(:a, :l); :n := g; :bos := NULL; END;',
    girdiler: { a: 'TASK1', l: 60 },
    ciktilar: { r: 'metin', n: 'sayi', bos: 'metin' },
    zamanAsimiMs: 30000,
  });
  assert.equal(y.ciktilar.r.length, 60000);
  assert.equal(y.ciktilar.n, 42);
  assert.equal(y.ciktilar.bos, null);
  assert.equal(sahne.loblar.length, 1);
  assert.ok(sahne.loblar[0].kapandi);
  const k = sahne.baglantilar[0].cagrilar.at(-1);
  const { bagler } = k;
  assert.deepEqual(Object.keys(bagler), ['a', 'l', 'r', 'n', 'bos']);
  assert.deepEqual([bagler.a.dir, bagler.a.type, bagler.a.deger], [surucu.BIND_IN, surucu.DB_TYPE_VARCHAR, 'TASK1']);
  assert.deepEqual([bagler.l.dir, bagler.l.type, bagler.l.deger], [surucu.BIND_IN, surucu.DB_TYPE_NUMBER, 60]);
  assert.deepEqual([bagler.r.dir, bagler.r.type], [surucu.BIND_OUT, surucu.DB_TYPE_CLOB]);
  assert.deepEqual([bagler.n.dir, bagler.n.type], [surucu.BIND_OUT, surucu.DB_TYPE_NUMBER]);
  assert.deepEqual([bagler.bos.dir, bagler.bos.type], [surucu.BIND_OUT, surucu.DB_TYPE_CLOB]);
  assert.equal(k.callTimeout, 30000);
  const e = await cagir('plsql', { ad: 'A::tune', sql: 'BEGIN NULL; END;', ciktilar: { x: 'tarih' } });
  assert.match(e.hata, /unknown output kind "tarih"/);
});

test('plsql: a bind named in both lists goes in and out; a reply without outputs gives an empty object', async () => {
  const { surucu, sahne, baglan, sonuc } = kur(() => ({}));
  await baglan('A');
  const y = await sonuc('plsql', { ad: 'A', sql: 'BEGIN :x := :x + 1; END;', girdiler: { x: 1 }, ciktilar: { x: 'sayi' } });
  assert.deepEqual(y.ciktilar, { x: null });
  const { x } = sahne.baglantilar[0].cagrilar.at(-1).bagler;
  assert.deepEqual([x.dir, x.type, x.deger], [surucu.BIND_INOUT, surucu.DB_TYPE_NUMBER, 1]);
});

test('tamamla, gerial, ciktiAc and nlsAyarla send what they say, literals quoted', async () => {
  const { sahne, baglan, sonuc } = kur(() => ({}));
  await baglan('A::ws1');
  assert.deepEqual(await sonuc('tamamla', { ad: 'A::ws1' }), {});
  assert.deepEqual(await sonuc('gerial', { ad: 'A::ws1' }), {});
  await sonuc('ciktiAc', { ad: 'A::ws1' });
  await sonuc('nlsAyarla', { ad: 'A::ws1', tarih: 'DD.MM.YYYY', zaman: "YYYY-MM-DD'T'HH24:MI:SS.FF6" });
  const c = sahne.baglantilar[0].cagrilar.slice(-4);
  assert.deepEqual(c.map((k) => k.tur), ['commit', 'rollback', 'execute', 'execute']);
  assert.match(c[2].sql, /DBMS_OUTPUT\.ENABLE\(NULL\)/);
  assert.equal(c[3].sql,
    "ALTER SESSION SET NLS_DATE_FORMAT = 'DD.MM.YYYY' NLS_TIMESTAMP_FORMAT = 'YYYY-MM-DD''T''HH24:MI:SS.FF6'");
});

test('ciktiOku gathers every pending output line, in rounds', async () => {
  const satirlar = Array.from({ length: 1500 }, (_, i) => (i === 3 ? null : `satır ${i}`));
  let okunan = 0;
  const { sahne, baglan, sonuc } = kur((k) => {
    if (!/GET_LINES/.test(k.sql ?? '')) return {};
    const istenen = k.bagler.adet.deger;
    const parca = satirlar.slice(okunan, okunan + istenen);
    okunan += parca.length;
    return { outBinds: { satirlar: parca, adet: parca.length } };
  });
  await baglan('A');
  const y = await sonuc('ciktiOku', { ad: 'A' });
  assert.equal(y.satirlar.length, 1500);
  assert.equal(y.satirlar[3], '');
  assert.equal(y.satirlar[1499], 'satır 1499');
  assert.equal(sahne.baglantilar[0].cagrilar.filter((k) => /GET_LINES/.test(k.sql ?? '')).length, 2);
});

test('topluEkle inserts all rows and commits; a failing row takes them all back with its number', async () => {
  let hatali = false;
  const { sahne, baglan, sonuc, cagir } = kur((k) => {
    if (k.tur !== 'executeMany') return {};
    if (!hatali) return { rowsAffected: k.satirlar.length };
    const e = oraHatasi('ORA-00001: unique constraint (HR.PK) violated', { offset: 1 });
    return { rowsAffected: 2, batchErrors: [e] };
  });
  await baglan('A::veri');
  const y = await sonuc('topluEkle', { ad: 'A::veri', sql: 'INSERT INTO t (a, b) VALUES (:1, :2)', satirlar: [[1, 'x'], [2, null], [3, { j: 1 }]] });
  assert.equal(y.eklenen, 3);
  assert.ok(Number.isInteger(y.sureMs));
  let c = sahne.baglantilar[0].cagrilar.slice(-3);
  assert.deepEqual(c.map((k) => k.tur), ['execute', 'executeMany', 'commit']);
  assert.match(c[0].sql, /^SAVEPOINT/);
  assert.deepEqual(c[1].satirlar, [[1, 'x'], [2, null], [3, '{"j":1}']]);
  assert.equal(c[1].opts.autoCommit, false);

  hatali = true;
  const e = await cagir('topluEkle', { ad: 'A::veri', sql: 'INSERT INTO t (a) VALUES (:1)', satirlar: [[1], [1], [2]] });
  assert.equal(e.kod, 'toplu-satir');
  assert.deepEqual(e.param, ['ORA-00001: unique constraint (HR.PK) violated', 2]);
  assert.equal(e.hata, 'ORA-00001: unique constraint (HR.PK) violated (row 2)');
  c = sahne.baglantilar[0].cagrilar.slice(-3);
  assert.deepEqual(c.map((k) => k.tur), ['execute', 'executeMany', 'execute']);
  assert.match(c[2].sql, /^ROLLBACK TO SAVEPOINT/);

  const bozuk = await cagir('topluEkle', { ad: 'A::veri', sql: 'INSERT INTO t (a) VALUES (:1)', satirlar: [1, 2] });
  assert.match(bozuk.hata, /"satirlar"/);
});

test('onlineIndeksIzi reports the index, its owner and the online-build flag when readable', async () => {
  let bayrakOkunur = true;
  const { surucu, sahne, baglan, sonuc } = kur((k) => {
    if (/ALL_INDEXES/.test(k.sql)) return { kolonlar: [kolon('OWNER')], satirlar: k.bagler.i.deger === 'IX1' ? [['HR']] : [] };
    if (/IND\$/.test(k.sql)) {
      if (!bayrakOkunur) throw oraHatasi('ORA-00942: table or view does not exist');
      return { kolonlar: [kolon('F', surucu.DB_TYPE_NUMBER)], satirlar: k.bagler.i.deger === 'IX1' ? [['256']] : [] };
    }
    return {};
  });
  await baglan('A::is1');
  assert.deepEqual(await sonuc('onlineIndeksIzi', { ad: 'A::is1', owner: null, indeks: 'IX1' }), { var: true, owner: 'HR', onlineBayrak: true });
  const { i, o } = sahne.baglantilar[0].cagrilar.at(-1).bagler;
  assert.deepEqual([i.deger, o.deger], ['IX1', null]);
  assert.deepEqual(await sonuc('onlineIndeksIzi', { ad: 'A::is1', owner: 'HR', indeks: 'IX2' }), { var: false, owner: 'HR', onlineBayrak: false });
  bayrakOkunur = false;
  assert.deepEqual(await sonuc('onlineIndeksIzi', { ad: 'A::is1', owner: 'HR', indeks: 'IX1' }), { var: true, owner: 'HR', onlineBayrak: null });
});

test('plsql: a text input over 32,767 bytes goes in as a CLOB, also when it comes back out', async () => {
  const { surucu, sahne, baglan, sonuc } = kur((k) => (k.tur === 'execute' ? { outBinds: { sql: 'geri' } } : {}));
  await baglan('A::dbg');
  // The debugger's target block: a generated block of 40,000 bytes, and a text of 2-byte letters past the limit.
  const blok = `BEGIN ${'NULL; '.repeat(6666)}END;`;
  const uzun = 'ş'.repeat(16400);
  const y = await sonuc('plsql', {
    ad: 'A::dbg', sql: 'BEGIN hedef(:blok, :kisa); :sql := tuning(:sql); END;',
    girdiler: { blok, kisa: 'x', sql: uzun }, ciktilar: { sql: 'metin' },
  });
  assert.deepEqual(y.ciktilar, { sql: 'geri' });
  const b = sahne.baglantilar[0].cagrilar.at(-1).bagler;
  assert.deepEqual([b.blok.dir, b.blok.type, b.blok.deger], [surucu.BIND_IN, surucu.DB_TYPE_CLOB, blok]);
  assert.deepEqual([b.kisa.type, b.kisa.deger], [surucu.DB_TYPE_VARCHAR, 'x']);
  assert.deepEqual([b.sql.dir, b.sql.type, b.sql.deger], [surucu.BIND_INOUT, surucu.DB_TYPE_CLOB, uzun]);
});

test('topluEkle: a column whose cells mix numbers and texts goes as text; other columns keep their kind', async () => {
  const { sahne, baglan, sonuc } = kur((k) => (k.tur === 'executeMany' ? { rowsAffected: k.satirlar.length } : {}));
  await baglan('A::veri');
  // A sheet's column of codes: numbers where the cell held digits only, texts elsewhere.
  const y = await sonuc('topluEkle', {
    ad: 'A::veri', sql: 'INSERT INTO t (kod, n, ad) VALUES (:1, :2, :3)',
    satirlar: [[1200, 1, 'a'], ['A-7', 2.5, null], [null, null, 'c'], [true, 3, 'd']],
  });
  assert.equal(y.eklenen, 4);
  const k = sahne.baglantilar[0].cagrilar.find((c) => c.tur === 'executeMany');
  assert.deepEqual(k.satirlar, [['1200', 1, 'a'], ['A-7', 2.5, null], [null, null, 'c'], ['true', 3, 'd']]);
  assert.deepEqual(k.bagler.map((b) => b.type), [oracledb.DB_TYPE_VARCHAR, oracledb.DB_TYPE_NUMBER, oracledb.DB_TYPE_VARCHAR]);
});
