#!/usr/bin/env node
// The PL/SQL formatter over a package body of 10,000 lines, beside the statement splitter's full parse of the same
// text in the same run (what one pass over the text costs the front end already).
// Usage: node bench/plsql/bicimle.mjs [lines, default 10000] [runs, default 20]
import { tsModulleriYukle } from "../ts-modul.mjs";

const SATIR = Math.max(100, Number(process.argv[2] ?? 10000) || 10000);
const TUR = Math.max(3, Number(process.argv[3] ?? 20) || 20);

const [bicimle, bolme] = await tsModulleriYukle("plsql/bicimle", "sql/bolme");

const l = ["create or replace package body bench_pkg is"];
for (let i = 0; l.length < SATIR; i++) {
  l.push(
    `  procedure p${i}(a in number, b out varchar2) is`,
    `    cursor c is select x.id, nvl(x.ad, 'none') ad, count(*) n from tab_${i} x join other o on o.id = x.id`,
    `      where x.id in (select id from keep where flag = 1) and x.v > 1.5E-2 group by x.id, x.ad;`,
    "    v number := 0; -- running total",
    "  begin",
    "    for r in c loop",
    "      if r.n > 10 then v := v + r.n; elsif r.n = 0 then null; else v := -1; end if;",
    "    end loop;",
    `    insert into log_${i} (a, b) values (a, 'done');`,
    "  exception when others then raise;",
    `  end p${i};`,
  );
}
l.push("end bench_pkg;", "/");
const metin = l.join("\n");

const olc = (f) => {
  const d = [];
  for (let i = 0; i < TUR; i++) {
    const t = performance.now();
    f();
    d.push(performance.now() - t);
  }
  d.sort((a, b) => a - b);
  return { ortanca: d[Math.floor(d.length / 2)], en: d.at(-1) };
};
// One warm-up each.
bicimle.bicimle(metin);
bolme.tamAyristir(metin);
const b = olc(() => bicimle.bicimle(metin));
const a = olc(() => bolme.tamAyristir(metin));
const ms = (x) => `${x.toFixed(1)} ms`;
console.log(`format: ${l.length} lines, ${metin.length} characters, ${TUR} runs`);
console.log(`  formatter:           median ${ms(b.ortanca)}, max ${ms(b.en)}`);
console.log(`  splitter full parse: median ${ms(a.ortanca)}, max ${ms(a.en)}`);
console.log(`  formatter / parse:   ${(b.ortanca / a.ortanca).toFixed(1)}x`);
