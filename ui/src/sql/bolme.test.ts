import { beforeEach, describe, expect, it } from "vitest";
import tablo from "../../../tests/veri/bolme_durumlari.json";
import { type Ayrisim, artimliAyristir, ayrisim, ifadelereBol, imlectekiIfade, onbellegiBosalt, tamAyristir } from "./bolme";

const sqller = (metin: string) => ifadelereBol(metin).map((f) => f.sql);

beforeEach(onbellegiBosalt);

// The shared table: a plain string is a statement, {komut, sql} a command line of the shell.
type Beklenen = string | { komut: string; sql: string };
const durumlar = (tablo as { durumlar: { ad: string; metin: string; ifadeler: Beklenen[] }[] }).durumlar;

describe("splitting", () => {
  it.each(durumlar.map((d) => [d.ad, d.metin, d.ifadeler] as const))("%s", (_ad, metin, beklenen) => {
    const l = ifadelereBol(metin);
    expect(l.map((f) => (f.komut ? { komut: f.komut, sql: f.sql } : f.sql))).toEqual(beklenen);
    for (const f of l) expect(metin.slice(f.bas, f.son).trim()).toBe(f.sql);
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
  "rem it's a remark; one line\n",
  "column ename heading 'E;x' -\n  format a20\n",
  "@@child.sql\n",
  "whenever sqlerror exit\nspool off;\n",
];
const KIRINTILAR = ["'", '"', ";", "\n", "/", "\n/\n", "--", "/*", "*/", "q'[", "begin ", "declare ", "-\n", "x", " ", "set ", "prompt ", "rem ", "@", "col "];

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
