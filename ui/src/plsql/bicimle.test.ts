import { describe, expect, it } from "vitest";
import { ifadelereBol } from "../sql/bolme";
import { bicimle, parcala, type Parca } from "./bicimle";

// Golden pairs: NAME.girdi.sql formats to NAME.beklenen.sql.
const dosyalar = import.meta.glob<string>("../../../tests/veri/bicim/*.sql", { query: "?raw", import: "default", eager: true });
const ciftler = Object.keys(dosyalar)
  .filter((a) => a.endsWith(".girdi.sql"))
  .map((a) => a.slice(0, -".girdi.sql".length));

// Units and scripts of every kind the formatter meets: packages, triggers, types, blocks, scripts with command
// lines, run lines and substitution variables.
const birimler = import.meta.glob<string>("../../../tests/veri/bicim-birimleri/*.sql", { query: "?raw", import: "default", eager: true });

// A package body of about two thousand lines with every construct the layout knows.
function buyukPaket(): string {
  const l = ["create or replace package body big_pkg is", "  -- generated"];
  for (let i = 0; l.length < 2000; i++) {
    l.push(
      `  procedure p${i}(a in number, b out varchar2) is`,
      `    cursor c is select x.id, nvl(x.ad, 'none') ad, count(*) over (partition by x.grp) n from tab_${i} x`,
      `      join other_${i} o on o.id = x.id and o.st = 'A' left outer join third t on t.id = o.id`,
      `      where x.id in (select id from keep_${i} where flag = 1e3) and x.v > 1.5E-2 order by x.id;`,
      "    v number := 0; /* block",
      "       comment */",
      "  begin",
      "    for r in c loop",
      `      if r.n > ${i} then v := v + r.n; elsif r.n = 0 then null; else v := -1; end if;`,
      "    end loop;",
      `    insert into log_${i} (a, b) values (a, n'ünïcode');`,
      `    update tab_${i} set v = v where id = a returning v into b;`,
      "    case v when 0 then b := q'[it's]'; else b := 'x'; end case;",
      "  exception",
      "    when no_data_found then b := null;",
      "    when others then raise;",
      `  end p${i};`,
      "",
    );
  }
  l.push("end big_pkg;", "/");
  return l.join("\n");
}

// Tokens as the program reads them: keywords in any case are the same keyword.
const ozu = (l: Parca[]) => l.map((p) => `${p.tur}:${p.tur === "kelime" ? p.deger.toUpperCase() : p.deger}`);

describe("the PL/SQL formatter", () => {
  it("has its golden pairs", () => expect(ciftler.length).toBeGreaterThanOrEqual(9));

  it.each(ciftler)("%s", (ad) => {
    expect(bicimle(dosyalar[`${ad}.girdi.sql`]!)).toBe(dosyalar[`${ad}.beklenen.sql`]);
  });

  describe.each(Object.entries(birimler).map(([yol, metin]) => [yol.split("/").at(-1)!, metin] as const))("%s", (_ad, girdi) => {
    const bir = bicimle(girdi);
    it("keeps every token, comments and literals byte for byte, and formats again to itself", () => {
      expect(ozu(parcala(bir))).toEqual(ozu(parcala(girdi)));
      expect(bicimle(bir)).toBe(bir);
    });
    it("runs the same statements: command lines as written, each statement with its tokens", () => {
      const once = ifadelereBol(girdi);
      const sonra = ifadelereBol(bir);
      expect(sonra.map((f) => f.komut ?? null)).toEqual(once.map((f) => f.komut ?? null));
      expect(sonra.map((f) => (f.komut ? f.sql : ozu(parcala(f.sql))))).toEqual(once.map((f) => (f.komut ? f.sql : ozu(parcala(f.sql)))));
    });
  });

  it("a two-thousand-line package formatted again does not change, and keeps every token", () => {
    const girdi = buyukPaket();
    const bir = bicimle(girdi);
    expect(bir.split("\n").length).toBeGreaterThan(2000);
    expect(bicimle(bir)).toBe(bir);
    expect(ozu(parcala(bir))).toEqual(ozu(parcala(girdi)));
    expect(bir).not.toMatch(/\n\s*\n/);
  });

  it.each([
    ["1e10", ["sayi:1e10"]],
    ["1.5E-3", ["sayi:1.5E-3"]],
    ["2f 3D", ["sayi:2f", "sayi:3D"]],
    ["1..10", ["sayi:1..10"]],
    ["2fo", ["sayi:2", "kelime:fo"]],
    ["3e", ["sayi:3", "kelime:e"]],
    ["N'ab' nq'[c]' Q'<d>'", ["metin:N'ab'", "metin:nq'[c]'", "metin:Q'<d>'"]],
    ["'it''s' \"Mixed\" x$y#", ["metin:'it''s'", 'tirnakli:"Mixed"', "kelime:x$y#"]],
    ["a:=b**=c=>d", ["kelime:a", "isaret::=", "kelime:b", "isaret:**=", "kelime:c", "isaret:=>", "kelime:d"]],
    ["-- c  \nx", ["satiryorum:-- c", "kelime:x"]],
    ["/* open", ["yorum:/* open"]],
    ["'open", ["metin:'open"]],
    ["q'[open", ["metin:q'[open"]],
    ["&id &&v &name. &1", ["ikame:&id", "ikame:&&v", "ikame:&name.", "ikame:&1"]],
    ["tab_&n &p._x &a.&b x.&y", ["ikame:tab_&n", "ikame:&p._x", "ikame:&a.&b", "kelime:x", "isaret:.", "ikame:&y"]],
    ["x & b &&", ["kelime:x", "isaret:&", "kelime:b", "isaret:&", "isaret:&"]],
    ["x\n  / \n4 / 2\n/*c*/", ["kelime:x", "calistir:/", "sayi:4", "isaret:/", "sayi:2", "yorum:/*c*/"]],
    ["set echo off\nselect 1 from dual;", ["komut:set echo off", "kelime:select", "sayi:1", "kelime:from", "kelime:dual", "isaret:;"]],
    ["update t\nset x = 1;", ["kelime:update", "kelime:t", "kelime:set", "kelime:x", "isaret:=", "sayi:1", "isaret:;"]],
    ["exit; x", ["komut:exit;", "kelime:x"]],
  ])("reads %j as its tokens", (metin, beklenen) => {
    expect(parcala(metin).map((p) => `${p.tur}:${p.deger}`)).toEqual(beklenen);
  });

  it("leaves nothing of an empty text and ends every other with one line break", () => {
    expect(bicimle("")).toBe("");
    expect(bicimle(" \n\t\n")).toBe("");
    expect(bicimle("x\n\n\n")).toBe("x\n");
  });
});
