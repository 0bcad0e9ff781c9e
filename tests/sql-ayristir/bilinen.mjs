// The two reviewed lists of texts the fake sidecar receives that the grammar does not parse. Keep both short: a
// text on neither list fails the parse step. A pattern must match the whole text (blanks at the ends aside); the
// `i` flag stands for Oracle's case-blind keywords.

const AD = String.raw`(?:"(?:[^"]|"")+"|[A-Za-z][\w$#]*)`; // a quoted or plain name
const NITELIKLI = String.raw`${AD}(?:\.${AD})?`; // [schema.]name
const SABIT = String.raw`(?:'(?:[^']|'')*'|-?\d+(?:\.\d+)?|${AD})`; // a text, a number or a name
const desen = (kaynak) => new RegExp(kaynak, 'i');

// Valid Oracle the grammar does not know: each entry names the Oracle syntax and why the database takes it.
export const dilbilgisiBosluklari = [
  {
    oracle: "ALTER SESSION SET parameter = value [parameter = value ...]",
    neden:
      'Oracle sets session parameters to a text, a number or a name (NLS_DATE_FORMAT = \'YYYY-MM-DD\', ' +
      'DDL_LOCK_TIMEOUT = 5, CURRENT_SCHEMA = "Mixed"); the grammar takes a bare name as the value only',
    desen: desen(String.raw`ALTER\s+SESSION\s+SET(?:\s+${AD}\s*=\s*${SABIT})+`),
  },
  {
    oracle: "ALTER SYSTEM KILL SESSION 'sid,serial#' [IMMEDIATE]",
    neden: 'the documented way to end another session; the grammar has no ALTER SYSTEM KILL SESSION',
    desen: desen(String.raw`ALTER\s+SYSTEM\s+KILL\s+SESSION\s+'\d+,\d+(?:,@\d+)?'(?:\s+IMMEDIATE)?`),
  },
  {
    oracle: 'FLASHBACK TABLE [schema.]table TO BEFORE DROP [RENAME TO name]',
    neden: 'restores a dropped table from the recycle bin (the name may be its BIN$ name); the grammar has only ' +
      'FLASHBACK TABLE … TO SCN/TIMESTAMP',
    desen: desen(String.raw`FLASHBACK\s+TABLE\s+${NITELIKLI}\s+TO\s+BEFORE\s+DROP(?:\s+RENAME\s+TO\s+${AD})?`),
  },
  {
    oracle: 'ALTER PACKAGE schema.package COMPILE [PACKAGE | SPECIFICATION | BODY]',
    neden: 'Oracle takes a schema-qualified package name here as in every ALTER; the grammar only a bare one',
    desen: desen(String.raw`ALTER\s+PACKAGE\s+${AD}\.${AD}\s+COMPILE(?:\s+(?:PACKAGE|SPECIFICATION|BODY))?`),
  },
  {
    oracle: 'ALTER [PUBLIC] SYNONYM [schema.]synonym COMPILE',
    neden: 'recompiles an invalid synonym; the grammar has no ALTER SYNONYM',
    desen: desen(String.raw`ALTER\s+(?:PUBLIC\s+SYNONYM\s+${AD}|SYNONYM\s+${NITELIKLI})\s+COMPILE`),
  },
  {
    oracle: 'CREATE INDEX name ON table (columns) ONLINE [PARALLEL n | NOLOGGING | TABLESPACE name ...]',
    neden: 'builds the index without locking the table for DML; the grammar has ONLINE only on ALTER INDEX … REBUILD',
    desen: desen(
      String.raw`CREATE\s+(?:UNIQUE\s+|BITMAP\s+)?INDEX\s+${NITELIKLI}\s+ON\s+${NITELIKLI}\s*\([^;()]*\)` +
        String.raw`(?=.*\bONLINE\b)(?:\s+(?:ONLINE|PARALLEL(?:\s+\d+)?|NOPARALLEL|NOLOGGING|LOGGING|TABLESPACE\s+${AD}))+`,
    ),
  },
];

// Invalid SQL a test sends on purpose (the user's own text in a worksheet, a broken unit, a stand-in where only the
// reply matters): each entry names the tests allowed to send it; the same text from any other test is a fault.
export const bilerekGonderilen = [
  {
    desen: /CREATE OR REPLACE package body emp_pkg is yenikelime end;/,
    test: /^tests\/kaynak\/derle_komut_test\.cpp: KaynakDerle\.HataylaDerlenenBirim$/,
    neden: "the user's own broken unit: the database creates it with compile errors, which the test reads back",
  },
];
