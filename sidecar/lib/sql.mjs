// Small facts about statement texts that the replies need.

/** The text with leading white space and comments removed. */
export function yorumsuzBas(sql) {
  let s = sql;
  for (;;) {
    s = s.replace(/^\s+/, '');
    if (s.startsWith('--')) {
      const i = s.indexOf('\n');
      s = i < 0 ? '' : s.slice(i + 1);
    } else if (s.startsWith('/*')) {
      const i = s.indexOf('*/', 2);
      s = i < 0 ? '' : s.slice(i + 2);
    } else {
      return s;
    }
  }
}

/** The statement's first word, upper case ("" when there is none). */
export function ilkKelime(sql) {
  const m = /^[A-Za-z]+/.exec(yorumsuzBas(sql));
  return m ? m[0].toUpperCase() : '';
}

const DML = new Set(['INSERT', 'UPDATE', 'DELETE', 'MERGE']);

export function dmlMi(sql) {
  return DML.has(ilkKelime(sql));
}

// CREATE [OR REPLACE] [EDITIONABLE|NONEDITIONABLE|EDITIONING|FORCE|NO FORCE ...]
// PROCEDURE|FUNCTION|PACKAGE|TRIGGER|TYPE|VIEW|LIBRARY, and ALTER ... COMPILE of
// the same kinds: statements after which the worksheet shows compile errors.
const DERLEME = new RegExp(
  '^(?:CREATE\\s+(?:OR\\s+REPLACE\\s+)?(?:(?:NON)?EDITIONABLE\\s+|EDITIONING\\s+|(?:NO\\s+)?FORCE\\s+)*|ALTER\\s+)'
  + '(?:PROCEDURE|FUNCTION|PACKAGE|TRIGGER|TYPE|VIEW|LIBRARY|JAVA\\s+SOURCE)\\b',
  'i',
);

export function derlemeMi(sql) {
  return DERLEME.test(yorumsuzBas(sql));
}

/** A text as an SQL string literal. */
export function metinSabiti(s) {
  return `'${String(s).replace(/'/g, "''")}'`;
}
