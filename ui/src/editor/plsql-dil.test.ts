import "./test-ortami";
import { describe, expect, it } from "vitest";
import { editorHazirla } from "./hazirla";
import { ANAHTAR_KELIMELER, OPERATORLER, YERLESIKLER } from "./plsql-dil";

const monaco = editorHazirla();

// Each line's tokens as [text, class] pairs, trimmed (blanks merge into a neighbour of their class); blank ones are left out.
function jetonlar(metin: string): [string, string][] {
  const satirlar = metin.split("\n");
  const sonuc: [string, string][] = [];
  monaco.editor.tokenize(metin, "plsql").forEach((satir, i) => {
    const s = satirlar[i]!;
    satir.forEach((j, k) => {
      const parca = s.slice(j.offset, satir[k + 1]?.offset ?? s.length);
      if (parca.trim() !== "") sonuc.push([parca.trim(), j.type.replace(/\.plsql$/, "")]);
    });
  });
  return sonuc;
}

describe("the plsql tokenizer", () => {
  it.each<[string, string, [string, string][]]>([
    [
      "a query with a bind variable and a trailing comment",
      "select x from dual where y = :b1 -- note",
      [
        ["select", "keyword"], ["x", "identifier"], ["from", "keyword"], ["dual", "identifier"],
        ["where", "keyword"], ["y", "identifier"], ["=", "operator"], [":b1", "variable"], ["-- note", "comment"],
      ],
    ],
    ["a q-quoted literal holding a quote", "x := q'[it's]';", [["x", "identifier"], [":=", "operator"], ["q'[it's]'", "string"], [";", "delimiter"]]],
    ["a q-quoted literal with its own delimiter", "q'#a'b#' y", [["q'#a'b#'", "string"], ["y", "identifier"]]],
    ["a q-quoted literal closed by a point", "q'.x'y.' z", [["q'.x'y.'", "string"], ["z", "identifier"]]],
    ["a lone closing bracket inside q'{…}'", "q'{a}b}' c", [["q'{a}b}'", "string"], ["c", "identifier"]]],
    ["a doubled quote", "'it''s'", [["'it", "string"], ["''", "string.escape"], ["s'", "string"]]],
    ["%ROWTYPE", "r emp%ROWTYPE;", [["r", "identifier"], ["emp", "identifier"], ["%ROWTYPE", "keyword"], [";", "delimiter"]]],
    ["% rowtype with a blank", "emp% rowtype", [["emp", "identifier"], ["% rowtype", "keyword"]]],
    ["rowtype alone", "rowtype", [["rowtype", "identifier"]]],
    ["%rowtypes is no attribute", "a%rowtypes", [["a", "identifier"], ["%", "operator"], ["rowtypes", "identifier"]]],
    ["replace is a keyword in any case", "replace REPLACE Replace", [["replace", "keyword"], ["REPLACE", "keyword"], ["Replace", "keyword"]]],
    ["built-ins", "nvl(sysdate, 1)", [["nvl", "predefined"], ["(", "delimiter.parenthesis"], ["sysdate", "predefined"], [",", "delimiter"], ["1", "number"], [")", "delimiter.parenthesis"]]],
    ["numbers", "1.5e-3 42", [["1.5e-3", "number"], ["42", "number"]]],
    ["a range is not a fraction", "1..10", [["1", "number"], ["..", "operator"], ["10", "number"]]],
    ["a point between names has no class", "pkg.proc", [["pkg", "identifier"], [".", ""], ["proc", "identifier"]]],
    ["an unknown symbol run has no class", "a !! b", [["a", "identifier"], ["!!", ""], ["b", "identifier"]]],
    ["names with $ and #", "v$session x#y", [["v$session", "identifier"], ["x#y", "identifier"]]],
    ["a quoted identifier", '"My Table".x', [['"My Table"', "identifier.quoted"], [".", ""], ["x", "identifier"]]],
    ["national letters in names", "müşteri_adı", [["müşteri_adı", "identifier"]]],
  ])("%s", (_, metin, beklenen) => {
    expect(jetonlar(metin)).toEqual(beklenen);
  });

  it("carries strings and block comments across lines, and an unclosed one runs to the end", () => {
    expect(jetonlar("/* a\n b */ x\n'one\ntwo' y")).toEqual([
      ["/* a", "comment"], ["b */", "comment"], ["x", "identifier"], ["'one", "string"], ["two'", "string"], ["y", "identifier"],
    ]);
    expect(jetonlar("q'<a\nb")).toEqual([["q'<a", "string"], ["b", "string"]]);
  });

  it("has the documented word lists", () => {
    expect([ANAHTAR_KELIMELER.length, YERLESIKLER.length, OPERATORLER.length]).toEqual([143, 82, 16]);
    expect(new Set(ANAHTAR_KELIMELER).size).toBe(143);
    expect(new Set(YERLESIKLER).size).toBe(82);
  });
});
