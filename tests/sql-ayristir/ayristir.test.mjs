import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ayristir, istekMetinleri } from './ayristir.mjs';

const PROGRAM = fileURLToPath(new URL('./ayristir.mjs', import.meta.url));

test('one statement as the driver takes it parses; what the database would refuse does not', () => {
  const gecer = [
    'SELECT owner, object_name FROM all_objects WHERE owner = :o AND ROWNUM <= 10',
    'BEGIN DBMS_OUTPUT.GET_LINES(:satirlar, :adet); END;',
    'DECLARE v NUMBER; BEGIN :r := 1; END;',
    'CREATE OR REPLACE PROCEDURE p IS BEGIN NULL; END;',
    // The grammar wants a terminator the driver must not get; the statement without it is what is sent.
    'DROP TABLE "HR"."T"',
    'ALTER PROCEDURE "HR"."P" COMPILE',
    'SELECT 1 FROM dual -- a comment at the end\n',
  ];
  for (const s of gecer) assert.equal(ayristir(s), null, s);
  const kalir = [
    ['SELECT  FROM "HR"."T"', /line 1:8 extraneous input "FROM"/],
    ['ALTER PROCEDURE "".""  COMPILE', /token recognition error at: "\\""/],
    ['SELECT 1 FROM dual;', /ending in ';'/],
    ['DROP TABLE t;', /ending in ';'/],
    ['BEGIN NULL; END', /missing ';' at the end/],
    ['CREATE OR REPLACE PROCEDURE p IS BEGIN NULL; END', /missing ';' at the end/],
    ['SELECT 1 FROM dual; SELECT 2 FROM dual', /2 statements in one text/],
    ['SELECT 1 FROM dual\n/', /SQL\*Plus command/],
    ['SELECT {owner} FROM dual', /token recognition error at: "\{"/],
    ['  ', /empty text/],
  ];
  for (const [s, beklenen] of kalir) assert.match(ayristir(s) ?? 'parsed', beklenen, s);
});

test('the statements of a logged request: sql of the statement methods, and the one nlsAyarla builds', () => {
  assert.deepEqual(istekMetinleri({ metod: 'topluEkle', params: { sql: 'INSERT INTO t VALUES (:1)', satirlar: [] } }), [
    'INSERT INTO t VALUES (:1)',
  ]);
  assert.deepEqual(istekMetinleri({ metod: 'nlsAyarla', params: { tarih: "DD'MM", zaman: 'HH24' } }), [
    "ALTER SESSION SET NLS_DATE_FORMAT = 'DD''MM' NLS_TIMESTAMP_FORMAT = 'HH24'",
  ]);
  assert.deepEqual(istekMetinleri({ metod: 'baglan', params: { ad: 'P' } }), []);
  assert.deepEqual(istekMetinleri({ ham: '{bozuk' }), []);
});

function calistir(kayitlar) {
  const dizin = fs.mkdtempSync(path.join(os.tmpdir(), 'sql-ayristir-'));
  if (kayitlar) fs.writeFileSync(path.join(dizin, '1-1-a.jsonl'), kayitlar.map((k) => JSON.stringify(k)).join('\n') + '\n');
  const ozet = path.join(dizin, 'ozet');
  const r = spawnSync(process.execPath, [PROGRAM, dizin, '--ozet', ozet], { encoding: 'utf8' });
  return { kod: r.status, cikti: r.stdout + r.stderr, ozet: fs.existsSync(ozet) ? fs.readFileSync(ozet, 'utf8') : null };
}

test('the step fails on a text on neither list, with the text, the tests that sent it and the message', () => {
  const r = calistir([
    { test: 'tests/a_test.cpp: A.Bir', metod: 'sorgula', params: { sql: 'SELECT  FROM "HR"."T"' } },
    { test: 'tests/a_test.cpp: A.Iki', metod: 'sorgulaAkisli', params: { sql: 'SELECT  FROM "HR"."T"' } },
    { test: 'tests/a_test.cpp: A.Iki', metod: 'sorgula', params: { sql: 'SELECT 1 FROM dual' } },
    // A grammar gap on the list, and a text on the on-purpose list sent by its own test.
    { test: 'tests/a_test.cpp: A.Iki', metod: 'sorgula', params: { sql: "ALTER SYSTEM KILL SESSION '1,2' IMMEDIATE" } },
    { test: 'tests/kaynak/derle_komut_test.cpp: KaynakDerle.HataylaDerlenenBirim', metod: 'plsql', params: { sql: 'CREATE OR REPLACE package body emp_pkg is yenikelime end;' } },
  ]);
  assert.equal(r.kod, 1);
  assert.match(r.cikti, /-- does not parse \(sorgula, sorgulaAkisli\): line 1:8 extraneous input "FROM"/);
  assert.match(r.cikti, /sent by: tests\/a_test.cpp: A.Bir\n {12}tests\/a_test.cpp: A.Iki\n {3}\| SELECT {2}FROM "HR"."T"\n/);
  assert.match(r.cikti, /4 distinct texts from 1 fake sidecar starts in [\d.]+ s: 1 parsed, 1 on the grammar-gap list, 1 sent on purpose, 1 unparsed/);
  assert.equal(r.ozet, '1 1 1 1\n');
});

test('an on-purpose text from another test counts as unparsed; an empty log fails too', () => {
  const r = calistir([{ test: 'tests/b_test.cpp: B.C', metod: 'plsql', params: { sql: 'CREATE OR REPLACE package body emp_pkg is yenikelime end;' } }]);
  assert.equal(r.kod, 1);
  assert.match(r.cikti, /sent by: tests\/b_test.cpp: B.C\n {3}\| CREATE OR REPLACE package body emp_pkg is yenikelime end;\n/);
  const bos = calistir(null);
  assert.equal(bos.kod, 1);
  assert.match(bos.cikti, /no statements in the call log/);
  const temiz = calistir([{ test: 't', metod: 'plsql', params: { sql: 'BEGIN NULL; END;' } }]);
  assert.equal(temiz.kod, 0, temiz.cikti);
  assert.equal(temiz.ozet, '1 0 0 0\n');
});
