import { beforeEach, describe, expect, it } from "vitest";
import { type Ayrisim, artimliAyristir, ayrisim, ifadelereBol, imlectekiIfade, onbellegiBosalt, tamAyristir } from "./bolme";

const sqller = (metin: string) => ifadelereBol(metin).map((f) => f.sql);

beforeEach(onbellegiBosalt);

describe("splitting", () => {
  it.each<[string, string, string[]]>([
    ["two statements on one line", "select 1 from dual; select 2 from dual;", ["select 1 from dual", "select 2 from dual"]],
    ["semicolon in a literal", "select ';' from dual; select 2 from dual", ["select ';' from dual", "select 2 from dual"]],
    ["doubled quote in a literal", "select 'it''s;' from dual; x", ["select 'it''s;' from dual", "x"]],
    ["semicolon in a double-quoted name", 'select "a;b" from t; x', ['select "a;b" from t', "x"]],
    ["semicolon in a q-quoted literal", "select q'[a;']b]' from t; x", ["select q'[a;']b]' from t", "x"]],
    ["q-quoted literal with its own delimiter", "select Q'#;'#' from t; x", ["select Q'#;'#' from t", "x"]],
    ["semicolon in a line comment", "select 1 -- a; b\nfrom dual; x", ["select 1 -- a; b\nfrom dual", "x"]],
    ["semicolon in a block comment", "select 1 /* a; b */ from dual; x", ["select 1 /* a; b */ from dual", "x"]],
    ["comments before a statement are not part of it", "-- head\n/* more */ select 1 from dual", ["select 1 from dual"]],
    [
      "a block stays whole until its slash line",
      "begin\n  null;\n  x := 1;\nend;\n/\nselect 1 from dual",
      ["begin\n  null;\n  x := 1;\nend;", "select 1 from dual"],
    ],
    [
      "a package with inner semicolons",
      "CREATE OR REPLACE PACKAGE p IS\n  PROCEDURE a;\n  PROCEDURE b;\nEND p;\n/\nselect 1 from dual;",
      ["CREATE OR REPLACE PACKAGE p IS\n  PROCEDURE a;\n  PROCEDURE b;\nEND p;", "select 1 from dual"],
    ],
    [
      "editionable procedure, declare block and a label",
      "create editionable procedure p is begin null; end;\n/\n<<top>> declare n number; begin null; end;\n/",
      ["create editionable procedure p is begin null; end;", "<<top>> declare n number; begin null; end;"],
    ],
    ["a slash inside a line is division", "select 4 / 2 from dual;\nselect 1 from dual", ["select 4 / 2 from dual", "select 1 from dual"]],
    ["a slash line ends a plain statement too", "select 1 from dual\n/\nselect 2 from dual", ["select 1 from dual", "select 2 from dual"]],
    ["a slash line with blanks around it", "begin null; end;\n  / \t\nx", ["begin null; end;", "x"]],
    [
      "a block without a slash line swallows what follows",
      "begin null; end;\nselect 1 from dual;\nselect 2 from dual;",
      ["begin null; end;\nselect 1 from dual;\nselect 2 from dual;"],
    ],
    ["prompt keeps its semicolons", "prompt a; b; c\nselect 1 from dual;", ["prompt a; b; c", "select 1 from dual"]],
    ["exec continues after a hyphen", "exec p(1, -\n  2);\nselect 1 from dual;", ["exec p(1, -\n  2);", "select 1 from dual"]],
    ["exec continues more than once", "execute p(1, -  \n2, - \n3)\nx", ["execute p(1, -  \n2, - \n3)", "x"]],
    ["a command ends at its semicolon", "desc emp; select 1 from dual", ["desc emp", "select 1 from dual"]],
    ["a semicolon in a quoted part of a command", "set sqlprompt 'a;b'; x", ["set sqlprompt 'a;b'", "x"]],
    ["a command without a semicolon ends with its line", "show user\nselect 1 from dual", ["show user", "select 1 from dual"]],
    ["commands of every word", "var x number\nprint x\nvariable y\nset serveroutput on\ndescribe t", ["var x number", "print x", "variable y", "set serveroutput on", "describe t"]],
    [
      "SET inside an open UPDATE belongs to it",
      "update t\nset x = 1\nwhere id = 2;",
      ["update t\nset x = 1\nwhere id = 2"],
    ],
    ["set transaction is SQL", "set transaction read only;\nselect 1 from dual;", ["set transaction read only", "select 1 from dual"]],
    ["set role and set constraints are SQL", "set role all; set constraints all deferred;", ["set role all", "set constraints all deferred"]],
    ["a command word not at the line start is SQL", "select 1 from dual; desc emp;", ["select 1 from dual", "desc emp"]],
    ["a word that only begins like a command", "describer x; showing y;", ["describer x", "showing y"]],
    ["empty statements are dropped", ";;  ;\n/\n", []],
    ["an unclosed literal runs to the end", "select 'abc; from dual; x", ["select 'abc; from dual; x"]],
    ["an unclosed comment before a statement hides it", "/* select 1; select 2", []],
  ])("%s", (_ad, metin, beklenen) => {
    expect(sqller(metin)).toEqual(beklenen);
  });

  it("positions: bas at the first character, son at the terminator or the end of the line", () => {
    const metin = "  select 1 from dual ;\nbegin null; end;\n/\ndesc emp\nx";
    const liste = ifadelereBol(metin);
    expect(liste.map((f) => [f.bas, f.son])).toEqual([
      [2, metin.indexOf(";")],
      [metin.indexOf("begin"), metin.indexOf("/")],
      [metin.indexOf("desc"), metin.indexOf("\nx")],
      [metin.length - 1, metin.length],
    ]);
    for (const f of liste) expect(metin.slice(f.bas).startsWith(f.sql)).toBe(true);
  });

  it("hands out copies: changing an answer leaves the cache alone", () => {
    const metin = "select 1 from dual; select 2 from dual";
    const ilk = ifadelereBol(metin);
    ilk[0]!.sql = "bozuk";
    ilk.pop();
    expect(sqller(metin)).toEqual(["select 1 from dual", "select 2 from dual"]);
  });
});

describe("statement under the cursor", () => {
  const metin = "\n\nselect 1 from dual;\n\nselect 2 from dual;\n\n\n";
  it.each<[string, number, string]>([
    ["inside the first", metin.indexOf("1"), "select 1 from dual"],
    ["on the terminator", metin.indexOf(";"), "select 1 from dual"],
    ["between the two", metin.indexOf(";") + 2, "select 1 from dual"],
    ["at the start of the second", metin.indexOf("select 2"), "select 2 from dual"],
    ["in the blank space after the last", metin.length, "select 2 from dual"],
    ["before the first", 0, "select 1 from dual"],
  ])("%s", (_ad, imlec, beklenen) => {
    expect(imlectekiIfade(metin, imlec)?.sql).toBe(beklenen);
  });

  it("none in an empty or comment-only text", () => {
    expect(imlectekiIfade("", 0)).toBeNull();
    expect(imlectekiIfade("  -- nothing\n", 3)).toBeNull();
  });
});

// A deterministic generator, so a failure can be replayed.
function rastgele(tohum: number): () => number {
  let x = tohum >>> 0;
  return () => {
    x ^= x << 13;
    x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5;
    x >>>= 0;
    return x / 2 ** 32;
  };
}

const PARCALAR = [
  "select a, b from t where x = 1;\n",
  "update emp\nset sal = sal * 1.1\nwhere id = :id;\n",
  "begin\n  p(1);\n  q(2);\nend;\n/\n",
  "create or replace package body pk is\n  procedure a is begin null; end;\nend;\n/\n",
  "-- a comment; with a semicolon\n",
  "/* block; comment */\n",
  "select 'lit;eral', q'[x;y]', \"Q;N\" from dual;\n",
  "prompt hello; world\n",
  "exec p(1, -\n  2)\n",
  "desc emp\n",
  "set serveroutput on\n",
  "select 10 / 2 from dual\n/\n",
  "insert into t values (1);\n",
];
const KIRINTILAR = ["'", '"', ";", "\n", "/", "\n/\n", "--", "/*", "*/", "q'[", "begin ", "declare ", "-\n", "x", " ", "set ", "prompt "];

function betik(r: () => number, boy: number): string {
  const parcalar: string[] = [];
  let n = 0;
  while (n < boy) {
    const p = PARCALAR[Math.floor(r() * PARCALAR.length)]!;
    parcalar.push(p);
    n += p.length;
  }
  return parcalar.join("").slice(0, boy);
}

const ayniDizi = (a: number[], b: number[]) => a.length === b.length && a.every((x, i) => x === b[i]);
function ayniAyrisim(a: Ayrisim, b: Ayrisim): boolean {
  if (a.metin !== b.metin || !ayniDizi(a.noktalar, b.noktalar) || !ayniDizi(a.boy, b.boy)) return false;
  if (a.liste.length !== b.liste.length) return false;
  return a.liste.every((f, i) => {
    const g = b.liste[i]!;
    return f.sql === g.sql && f.bas === g.bas && f.son === g.son;
  });
}

describe("incremental re-parse", () => {
  it("gives the statements of a full parse over 1,000 random edits of a 200,000-character script", () => {
    const r = rastgele(27);
    let metin = betik(r, 200_000);
    expect(ifadelereBol(metin).length).toBeGreaterThan(2000);
    for (let adim = 0; adim < 1000; adim++) {
      const yer = Math.floor(r() * (metin.length + 1));
      // Single characters that open or close something, whole statements, deletions and replaced ranges.
      const tur = r();
      const sil = tur < 0.65 ? 0 : tur < 0.9 ? 1 + Math.floor(r() * 6) : Math.floor(r() * 300);
      const ekle =
        tur < 0.35 || (tur >= 0.65 && tur < 0.9)
          ? tur < 0.35
            ? KIRINTILAR[Math.floor(r() * KIRINTILAR.length)]!
            : ""
          : PARCALAR[Math.floor(r() * PARCALAR.length)]!;
      metin = metin.slice(0, yer) + ekle + metin.slice(yer + sil);
      const artimli = ayrisim(metin);
      const tam = tamAyristir(metin);
      if (!ayniAyrisim(artimli, tam)) {
        expect({ adim, yer, sil, ekle, liste: artimli.liste }).toEqual({ adim, yer, sil, ekle, liste: tam.liste });
        expect(artimli).toEqual(tam);
      }
    }
  }, 60_000);

  it("an edit in the middle re-parses only a few statements", () => {
    const r = rastgele(3);
    const eski = tamAyristir(betik(r, 200_000));
    const orta = eski.liste[Math.floor(eski.liste.length / 2)]!;
    const yer = orta.bas + 3;
    const metin = eski.metin.slice(0, yer) + "x" + eski.metin.slice(yer);
    const yeni = artimliAyristir(eski, metin, yer, eski.metin.length - yer);
    expect(yeni).toEqual(tamAyristir(metin));
    // Statements far from the edit are the old objects (before it) or shifted copies (after it).
    const ayni = yeni.liste.filter((f, i) => f === eski.liste[i]).length;
    expect(ayni).toBeGreaterThan(eski.liste.length / 2 - 5);
  });

  it("several texts stay cached: switching between editors re-parses nothing", () => {
    const a = "select 1 from dual;".repeat(100);
    const b = "select 2 from dual;".repeat(100);
    const ilkA = ayrisim(a);
    const ilkB = ayrisim(b);
    expect(ayrisim(a)).toBe(ilkA);
    expect(ayrisim(b)).toBe(ilkB);
    for (const c of ["x;", "y;", "z;"]) ayrisim(c);
    expect(ayrisim(b)).toBe(ilkB);
    ayrisim("w;");
    ayrisim("v;");
    expect(ayrisim(a)).not.toBe(ilkA);
  });
});
