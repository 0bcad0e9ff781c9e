// Parses every SQL and PL/SQL text the fake sidecar received during the suites (its suite-wide call log, a folder
// of JSON-lines files) with an independent Oracle grammar. A text that does not parse, and is on neither reviewed
// list in bilinen.mjs, is printed with the tests that sent it and the parser's message; the program then exits 1.
//
//   node ayristir.mjs FOLDER [--ozet FILE]
//
// --ozet writes one line "PARSED GAPS ON_PURPOSE UNPARSED" for the caller's summary.
import fs from 'node:fs';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import v8 from 'node:v8';
import antlr from 'antlr4ts-sql';
import { bilerekGonderilen, dilbilgisiBosluklari } from './bilinen.mjs';

// The generated parser has a few huge functions; optimising them costs V8 some 3 GB of compiler memory and saves no
// time. Above this size a function stays unoptimised (set before the first parse, when nothing is optimised yet).
v8.setFlagsFromString('--max-optimized-bytecode-size=32768');

const { antlr4tsSQL, SQLDialect, PredictionMode, BailErrorStrategy, DefaultErrorStrategy, PlSQLGrammar } = antlr;

// The methods whose `sql` param is a statement the sidecar hands to the driver as it stands.
const SQL_METODLARI = new Set(['sorgula', 'sorgulaAkisli', 'plsql', 'topluEkle']);

const metinSabiti = (s) => `'${String(s).replace(/'/g, "''")}'`;

/** The statements one logged request makes the sidecar run (those it builds itself filled in as it builds them). */
export function istekMetinleri(kayit) {
  const p = kayit.params;
  if (p === null || typeof p !== 'object' || Array.isArray(p)) return [];
  if (SQL_METODLARI.has(kayit.metod) || (typeof kayit.metod === 'string' && typeof p.sql === 'string')) {
    return typeof p.sql === 'string' ? [p.sql] : [];
  }
  if (kayit.metod === 'nlsAyarla') {
    // As the sidecar writes it (sidecar/lib/sidecar.mjs, nlsAyarla).
    const parcalar = [];
    if (typeof p.tarih === 'string' && p.tarih) parcalar.push(`NLS_DATE_FORMAT = ${metinSabiti(p.tarih)}`);
    if (typeof p.zaman === 'string' && p.zaman) parcalar.push(`NLS_TIMESTAMP_FORMAT = ${metinSabiti(p.zaman)}`);
    return parcalar.length ? [`ALTER SESSION SET ${parcalar.join(' ')}`] : [];
  }
  return [];
}

/** Every distinct text in the log folder, with the tests that sent it (in first-seen order). */
export function topla(dizin) {
  const metinler = new Map();
  let dosyaSayisi = 0;
  let bozukSatir = 0;
  const dosyalar = fs.existsSync(dizin) ? fs.readdirSync(dizin).filter((d) => d.endsWith('.jsonl')).sort() : [];
  for (const d of dosyalar) {
    dosyaSayisi++;
    const satirlar = fs.readFileSync(path.join(dizin, d), 'utf8').split('\n');
    for (let i = 0; i < satirlar.length; i++) {
      if (satirlar[i] === '') continue;
      let kayit;
      try {
        kayit = JSON.parse(satirlar[i]);
      } catch {
        // Only a process killed in the middle of its last write leaves half a line.
        bozukSatir++;
        continue;
      }
      for (const metin of istekMetinleri(kayit)) {
        let m = metinler.get(metin);
        if (!m) metinler.set(metin, (m = { metin, testler: new Set(), metodlar: new Set() }));
        m.testler.add(kayit.test || '(no test name)');
        m.metodlar.add(kayit.metod);
      }
    }
  }
  return { metinler: [...metinler.values()], dosyaSayisi, bozukSatir };
}

// A long "expecting {...}" list says nothing a reader can use; the first few say where the parser was.
function mesajiKisalt(m) {
  return m.replace(/expecting \{([^}]*)\}/, (tam, icerik) => {
    const ogeler = icerik.split(', ');
    return ogeler.length <= 8 ? tam : `expecting one of ${ogeler.length} tokens, e.g. {${ogeler.slice(0, 8).join(', ')}, …}`;
  });
}

const ayristirici = new antlr4tsSQL(SQLDialect.PLSQL);

// The statements whose text ends in the ';' of their PL/SQL body: the database takes it as part of the unit.
const PLSQL_BIRIMLERI = new Set([
  'Anonymous_blockContext', 'Create_procedure_bodyContext', 'Create_function_bodyContext', 'Create_packageContext',
  'Create_package_bodyContext', 'Create_triggerContext', 'Create_typeContext',
]);

// One parse: the errors (empty when it parsed) and the tree.
function ayristirBir(metin) {
  const hatalar = [];
  const dinleyici = {
    syntaxError: (_r, belirtec, satir, sutun, mesaj) => {
      // The grammar's case-folding input loses the tokens' own text: the message shows '<type>' or ''; put the
      // text back from the statement.
      let parca;
      if (belirtec && belirtec.startIndex >= 0 && belirtec.stopIndex >= belirtec.startIndex) {
        parca = metin.slice(belirtec.startIndex, belirtec.stopIndex + 1);
      } else {
        const satirBasi = metin.split('\n').slice(0, satir - 1).reduce((n, s) => n + s.length + 1, 0);
        parca = metin.slice(satirBasi + sutun, satirBasi + sutun + 1);
      }
      parca = JSON.stringify(parca.length > 40 ? `${parca.slice(0, 40)}…` : parca);
      const m = mesajiKisalt(mesaj).replace(/'<\d+>'|'<EOF>'|at: ''/, (x) => (x === "at: ''" ? `at: ${parca}` : x === "'<EOF>'" ? 'the end' : parca));
      hatalar.push(`line ${satir}:${sutun} ${m}`);
    },
  };
  // Most texts parse in the fast mode; only a failure there is parsed again in full, for the exact message.
  let agac;
  try {
    const p = ayristirici.getParser(ayristirici.getTokens(metin, [dinleyici]), []);
    p.interpreter.setPredictionMode(PredictionMode.SLL);
    p.errorHandler = new BailErrorStrategy();
    agac = p.sql_script();
    if (hatalar.length) throw new Error('lexer');
  } catch {
    hatalar.length = 0;
    const p = ayristirici.getParser(ayristirici.getTokens(metin, [dinleyici]), [dinleyici]);
    p.errorHandler = new DefaultErrorStrategy();
    agac = p.sql_script();
  }
  return { hatalar, agac };
}

// Does the text itself end in ';' (after blanks and comments)?
function noktaliVirgulleBiter(metin) {
  const t = ayristirici.getTokens(metin, []);
  t.fill();
  const gorunen = t.getTokens().filter((b) => b.channel === 0 && b.type !== -1);
  return gorunen.length > 0 && gorunen[gorunen.length - 1].type === PlSQLGrammar.PlSqlParser.SEMICOLON;
}

/** null when the text is one statement as the driver takes it, else the reason it is not. */
export function ayristir(metin) {
  if (metin.trim() === '') return 'empty text';
  const biter = noktaliVirgulleBiter(metin);
  let { hatalar, agac } = ayristirBir(metin);
  // The grammar ends many DDL rules with the terminator SQL*Plus strips ("DROP TABLE t;"); the driver gets the
  // statement without it, so a text without one is parsed with it too. Not a PL/SQL unit: its last ';' is its own,
  // and the database refuses the unit without it.
  if (hatalar.length && !biter) {
    const ikinci = ayristirBir(`${metin};`);
    const tek = ikinci.agac.children?.filter((c) => c instanceof PlSQLGrammar.Unit_statementContext) ?? [];
    if (!ikinci.hatalar.length && !tek.some((u) => PLSQL_BIRIMLERI.has(u.children?.[0]?.constructor.name))) {
      ({ hatalar, agac } = ikinci);
    }
  }
  if (hatalar.length) return hatalar.slice(0, 3).join('; ') + (hatalar.length > 3 ? ` (and ${hatalar.length - 3} more)` : '');
  // The driver runs one statement, without SQL*Plus's commands.
  const cocuklar = agac.children ?? [];
  const birimler = cocuklar.filter((c) => c instanceof PlSQLGrammar.Unit_statementContext);
  if (cocuklar.some((c) => c instanceof PlSQLGrammar.Sql_plus_commandContext)) return 'a SQL*Plus command, which the driver does not run';
  if (birimler.length !== 1) return `${birimler.length} statements in one text; the driver runs one`;
  const tur = birimler[0].children?.[0]?.constructor.name;
  if (biter && !PLSQL_BIRIMLERI.has(tur)) {
    return "a SQL statement ending in ';' (the database refuses it: ORA-00933 or ORA-00911)";
  }
  return null;
}

const tamEslesir = (desen, metin) => {
  const m = desen.exec(metin.trim());
  return m !== null && m.index === 0 && m[0].length === metin.trim().length;
};

export function denetle(metinler) {
  const bosluk = dilbilgisiBosluklari.map((b) => ({ ...b, kullanim: 0 }));
  const bilerek = bilerekGonderilen.map((b) => ({ ...b, kullanim: 0 }));
  const sonuc = { ayristi: 0, bosluk: 0, bilerek: 0, ayrismayan: [] };
  for (const m of metinler) {
    const neden = ayristir(m.metin);
    if (neden === null) {
      sonuc.ayristi++;
      continue;
    }
    const b = bosluk.find((g) => tamEslesir(g.desen, m.metin));
    if (b) {
      b.kullanim++;
      sonuc.bosluk++;
      continue;
    }
    // Sent on purpose only by the test the list names: the same text from anywhere else is a fault.
    const k = bilerek.find((g) => tamEslesir(g.desen, m.metin) && [...m.testler].every((t) => g.test.test(t)));
    if (k) {
      k.kullanim++;
      sonuc.bilerek++;
      continue;
    }
    sonuc.ayrismayan.push({ ...m, neden });
  }
  sonuc.kullanilmayan = [...bosluk, ...bilerek].filter((g) => g.kullanim === 0);
  sonuc.bosluklar = bosluk;
  return sonuc;
}

function kisalt(metin, en = 2000) {
  return metin.length <= en ? metin : `${metin.slice(0, en)}\n… (${metin.length - en} more characters)`;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const argumanlar = process.argv.slice(2);
  const dizin = argumanlar[0];
  const ozetYolu = argumanlar.includes('--ozet') ? argumanlar[argumanlar.indexOf('--ozet') + 1] : null;
  if (!dizin) {
    console.error('usage: node ayristir.mjs FOLDER [--ozet FILE]');
    process.exit(2);
  }
  const t0 = performance.now();
  const { metinler, dosyaSayisi, bozukSatir } = topla(dizin);
  const s = denetle(metinler);
  const sure = ((performance.now() - t0) / 1000).toFixed(1);
  for (const a of s.ayrismayan) {
    const testler = [...a.testler];
    console.log(`-- does not parse (${[...a.metodlar].join(', ')}): ${a.neden}`);
    console.log(`   sent by: ${testler.slice(0, 5).join('\n            ')}${testler.length > 5 ? `\n            and ${testler.length - 5} more tests` : ''}`);
    console.log(kisalt(a.metin).replace(/^/gm, '   | '));
  }
  if (s.ayrismayan.length) {
    console.log('   A text our code builds: mend the code that builds it. A valid Oracle statement the grammar does not');
    console.log('   know: add it to the grammar gaps in tests/sql-ayristir/bilinen.mjs with its Oracle syntax. Invalid SQL');
    console.log('   a test sends on purpose: add it to the list of texts sent on purpose there, with its test.');
  }
  for (const g of s.kullanilmayan) {
    console.log(`-- on a list in bilinen.mjs, but no test sent it this run (drop it?): ${g.oracle ?? `${g.desen.source}, by ${g.test.source}`}`);
  }
  for (const b of s.bosluklar.filter((g) => g.kullanim)) console.log(`   grammar gap, ${b.kullanim} text(s): ${b.oracle}`);
  if (bozukSatir) console.log(`   ${bozukSatir} half-written log line(s) left out (a fake killed in mid-write)`);
  console.log(
    `${metinler.length} distinct texts from ${dosyaSayisi} fake sidecar starts in ${sure} s: ${s.ayristi} parsed, ` +
      `${s.bosluk} on the grammar-gap list, ${s.bilerek} sent on purpose, ${s.ayrismayan.length} unparsed`,
  );
  if (ozetYolu) fs.writeFileSync(ozetYolu, `${s.ayristi} ${s.bosluk} ${s.bilerek} ${s.ayrismayan.length}\n`);
  // A log with nothing to parse means the suites did not log: a check that checked nothing must not pass.
  if (metinler.length === 0) {
    console.log('no statements in the call log: did the suites run with TALBR_SAHTE_TUM_KAYIT set?');
    process.exit(1);
  }
  process.exit(s.ayrismayan.length ? 1 : 0);
}
