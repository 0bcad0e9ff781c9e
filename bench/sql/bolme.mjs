#!/usr/bin/env node
// Splitting a worksheet text on every keystroke: one character typed at a time in the middle of the script,
// split through the cache with its incremental re-parse, beside a parse from the start of the same texts.
// Usage: node bench/sql/bolme.mjs [characters, default 200000] [keystrokes, default 500]
import { tsModulleriYukle } from "../ts-modul.mjs";

const BOY = Math.max(1000, Number(process.argv[2] ?? 200000) || 200000);
const TUS = Math.max(10, Number(process.argv[3] ?? 500) || 500);

const [bolme] = await tsModulleriYukle("sql/bolme");

const PARCALAR = [
  "select e.empno, e.ename, d.dname from emp e join dept d on d.deptno = e.deptno where e.sal > 1000;\n",
  "update emp\nset sal = sal * 1.1\nwhere empno = :id;\n",
  "begin\n  dbms_output.put_line('a; b');\n  p(1);\nend;\n/\n",
  "create or replace package body pk is\n  procedure a is begin null; end;\n  procedure b is begin null; end;\nend pk;\n/\n",
  "-- a comment; with a semicolon\n",
  "insert into t (a, b) values (1, q'[x;y]');\n",
  "prompt done; next\n",
];
let metin = "";
for (let i = 0; metin.length < BOY; i++) metin += PARCALAR[i % PARCALAR.length];
metin = metin.slice(0, BOY);

const ortanca = (d) => {
  const s = [...d].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
};
const yuzde95 = (d) => {
  const s = [...d].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(s.length * 0.95))];
};
const bicim = (ms) => `${ms.toFixed(3)} ms`;

// The same keystrokes for both: each text is the one before with one more character at the cursor.
const metinler = [];
let yer = Math.floor(BOY / 2);
for (let i = 0, m = metin; i < TUS; i++) {
  m = m.slice(0, yer) + "x" + m.slice(yer);
  yer++;
  metinler.push(m);
}

bolme.onbellegiBosalt();
bolme.ayrisim(metin);
const artimli = [];
for (const m of metinler) {
  const t = performance.now();
  bolme.ifadelereBol(m);
  artimli.push(performance.now() - t);
}
const tam = [];
for (const m of metinler) {
  const t = performance.now();
  bolme.tamAyristir(m);
  tam.push(performance.now() - t);
}

const ifadeSayisi = bolme.tamAyristir(metin).liste.length;
console.log(`split per keystroke: ${BOY} characters, ${ifadeSayisi} statements, ${TUS} keystrokes`);
console.log(`  incremental (cache): median ${bicim(ortanca(artimli))}, p95 ${bicim(yuzde95(artimli))}`);
console.log(`  full parse:          median ${bicim(ortanca(tam))}, p95 ${bicim(yuzde95(tam))}`);
console.log(`  full / incremental:  ${(ortanca(tam) / ortanca(artimli)).toFixed(1)}x`);
