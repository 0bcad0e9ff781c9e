import "../test-ortami";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type * as Monaco from "monaco-editor/editor/editor.api.js";
import { ayarlariGuncelle, VARSAYILAN } from "../../ayarlar";
import { editorOnbellekleriniSifirla } from "../../cagri/editor-onbellek";
import { cagriDurumunuSifirla } from "../../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../../cagri/sahte-kabuk";
import { modelBaglantisiAyarla } from "../dil-hizmetleri";
import { editorHazirla } from "../hazirla";
import "./index";
import { bilgiGosterici } from "./hover";
import { imzaYardimcisi, parametreTamamlayici } from "./imza-yardimi";
import { kolonOnbeleginiSifirla } from "./kolonlar";
import { adliParametreSablonu } from "./ortak";
import { SABLONLAR, sablonTamamlayici } from "./sablonlar";
import { anaTamamlayici } from "./tamamlama";

const monaco = editorHazirla();

const EMP = [
  { COLUMN_NAME: "EMPNO", DATA_TYPE: "NUMBER", DATA_PRECISION: 4, DATA_SCALE: 0, NULLABLE: "N" },
  { COLUMN_NAME: "ENAME", DATA_TYPE: "VARCHAR2", CHAR_LENGTH: 10, CHAR_USED: "C" },
  { COLUMN_NAME: "SAL", DATA_TYPE: "NUMBER", DATA_PRECISION: 7, DATA_SCALE: 2 },
  { COLUMN_NAME: "DEPTNO", DATA_TYPE: "NUMBER", DATA_PRECISION: 2 },
];

const PAKET = `CREATE OR REPLACE PACKAGE hr_api IS
  PROCEDURE hire(p_name IN VARCHAR2, p_dept IN NUMBER, p_sal IN NUMBER, p_mgr IN NUMBER, p_when IN DATE);
  PROCEDURE hire(p_name IN VARCHAR2);
  FUNCTION salary(p_empno IN NUMBER) RETURN NUMBER;
  PROCEDURE reset_all;
END hr_api;`;

let kabuk: SahteKabuk;
let tanimYanitlari: Record<string, unknown[]>;
let kaynakBasarisiz: boolean;
const modeller: Monaco.editor.ITextModel[] = [];

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  editorOnbellekleriniSifirla();
  kolonOnbeleginiSifirla();
  kaynakBasarisiz = false;
  tanimYanitlari = {
    HR_API: [{ owner: "HR", tip: "PACKAGE", ad: "HR_API" }],
    EMP: [{ owner: "HR", tip: "TABLE", ad: "EMP" }],
  };
  kabuk = sahteKabukKur("main", (cmd, a) => {
    switch (cmd) {
      case "kolonlar_getir":
        if (a!.tablo === "EMP") return { owner: "HR", tablo: "EMP", kolonlar: EMP };
        if (a!.tablo === "DEPT") return { owner: "HR", tablo: "DEPT", kolonlar: [{ COLUMN_NAME: "DEPTNO", DATA_TYPE: "NUMBER" }, { COLUMN_NAME: "DNAME", DATA_TYPE: "VARCHAR2", CHAR_LENGTH: 14 }] };
        throw new Error("ORA-00942: table or view does not exist");
      case "tanim_bul":
        return tanimYanitlari[String(a!.kelime)] ?? [];
      case "kaynak_getir":
        if (kaynakBasarisiz) throw new Error("kaynak bulunamadı");
        return { icerik: PAKET };
      case "palet_ara":
        return [
          { owner: "HR", ad: "EMP", tip: "TABLE" },
          { owner: "HR", ad: "EMP_V", tip: "VIEW" },
          { owner: "SCOTT", ad: "EMP", tip: "TABLE" },
          { owner: "HR", ad: "DEPT", tip: "TABLE" },
        ].filter((g) => g.ad.startsWith(String(a!.aranan).toUpperCase()));
      default:
        return null;
    }
  });
});

afterEach(() => {
  for (const m of modeller.splice(0)) m.dispose();
  sahteKabukKaldir();
});

// A model with "|" marking the cursor.
function yer(metin: string): { model: Monaco.editor.ITextModel; konum: Monaco.Position } {
  const i = metin.indexOf("|");
  const model = monaco.editor.createModel(metin.replace("|", ""), "plsql");
  modeller.push(model);
  modelBaglantisiAyarla(model, "HR");
  return { model, konum: model.getPositionAt(i) };
}

const BAGLAM = { triggerKind: 0 } as Monaco.languages.CompletionContext;
const IPTAL = { isCancellationRequested: false, onCancellationRequested: () => ({ dispose() {} }) } as unknown as Monaco.CancellationToken;

async function oneriler(metin: string) {
  const { model, konum } = yer(metin);
  const r = await anaTamamlayici(monaco).provideCompletionItems(model, konum, BAGLAM, IPTAL);
  return r!;
}
const etiket = (o: Monaco.languages.CompletionItem) => (typeof o.label === "string" ? o.label : o.label.label);
const cagrilar = (cmd: string) => kabuk.komutlar().filter((k) => k.cmd === cmd);

describe("completion", () => {
  it.each([
    ["an alias and a dot", "select e.| from emp e"],
    ["an unaliased table and a dot", "select emp.| from emp"],
    ["a table of the index the statement does not name", "begin x := emp.|; end;"],
  ])("%s offers the table's columns in dictionary order with their types", async (_, metin) => {
    const r = await oneriler(metin);
    expect(r.suggestions.map(etiket)).toEqual(["EMPNO", "ENAME", "SAL", "DEPTNO"]);
    expect(r.suggestions.map((o) => o.detail)).toEqual(["NUMBER(4) · NOT NULL · EMP", "VARCHAR2(10 CHAR) · EMP", "NUMBER(7,2) · EMP", "NUMBER(2) · EMP"]);
    expect(r.incomplete).toBe(true);
  });

  it("shares one column request within 30 s", async () => {
    await oneriler("select e.| from emp e");
    await oneriler("select x.| from emp x");
    expect(cagrilar("kolonlar_getir")).toHaveLength(1);
  });

  it("a package and a dot offer its members, one item per overload, with named parameters where no ( follows", async () => {
    const r = await oneriler("begin\n  hr_api.|\nend;");
    const l = r.suggestions.map((o) => [etiket(o), typeof o.label === "string" ? null : o.label.detail]);
    expect(l).toEqual([
      ["hire", "(p_name, p_dept, p_sal, p_mgr, p_when)"],
      ["hire", "(p_name)"],
      ["salary", "(p_empno)"],
      ["reset_all", " (no parameters)"],
    ]);
    expect(r.suggestions[0]!.detail).toBe("member of hr_api");
    expect(r.suggestions[0]!.insertText).toBe(
      ["hire(p_name => ${1},", "              p_dept => ${2},", "              p_sal  => ${3},", "              p_mgr  => ${4},", "              p_when => ${5})"].join("\n"),
    );
    expect(r.suggestions[3]!.insertText).toBe("reset_all");
    // With a "(" after the word only the name goes in.
    const parantezli = await oneriler("begin\n  hr_api.sal|(1);\nend;");
    expect(parantezli.suggestions.find((o) => etiket(o) === "salary")!.insertText).toBe("salary");
  });

  it("a schema and a dot offer that schema's objects starting with the word", async () => {
    tanimYanitlari = {};
    const r = await oneriler("select * from hr.em|");
    expect(r.suggestions.map((o) => [etiket(o), o.detail])).toEqual([
      ["EMP", "HR · TABLE"],
      ["EMP_V", "HR · VIEW"],
    ]);
  });

  it("a cursor FOR loop's record offers the SELECT's column and alias, then a star table's other columns", async () => {
    const r = await oneriler("begin\n  for r in (select ename, sal * 12 yillik from emp) loop\n    x := r.|\n  end loop;\nend;");
    expect(r.suggestions.map(etiket)).toEqual(["ENAME", "YILLIK"]);
    expect(r.suggestions[0]!.detail).toBe("Record field · r");
    const y = await oneriler("begin for k in (select d.dname ad, e.* from emp e, dept d) loop k.| end loop; end;");
    expect(y.suggestions.map(etiket)).toEqual(["AD", "EMPNO", "ENAME", "SAL", "DEPTNO"]);
  });

  it("without a qualifier: the unaliased tables' columns first, then the index's objects; nothing for one letter", async () => {
    const r = await oneriler("select de| from emp, dept");
    expect(r.suggestions.map((o) => [etiket(o), o.sortText ?? null])).toEqual([
      ["DEPTNO", "00003"],
      ["DEPTNO", "00000"],
      ["DEPT", null],
    ]);
    expect((await oneriler("select d| from emp")).suggestions).toEqual([]);
  });
});

describe("parameters and signatures", () => {
  it("the named-parameter snippet pads names and lines the continuation up under the (, tabs kept, $ escaped", () => {
    const i = { tur: "PROCEDURE" as const, ad: "p", parametreler: [{ ad: "a$", mod: "IN", tip: "NUMBER" }, { ad: "bbb", mod: "IN", tip: "DATE" }], donusTipi: null };
    expect(adliParametreSablonu(i, "\tx := p(", true)).toBe("a\\$  => ${1},\n\t       bbb => ${2})");
  });

  it("after ( offers one item per signature with its full text, ) only when the line has none", async () => {
    const { model, konum } = yer("begin hr_api.hire(|\nend;");
    const r = await parametreTamamlayici(monaco).provideCompletionItems(model, konum, BAGLAM, IPTAL);
    expect(r!.suggestions.map((o) => o.detail)).toEqual([
      "hire(p_name IN VARCHAR2, p_dept IN NUMBER, p_sal IN NUMBER, p_mgr IN NUMBER, p_when IN DATE)",
      "hire(p_name IN VARCHAR2)",
    ]);
    expect(r!.suggestions[1]!.insertText).toBe("p_name => ${1})");
    expect(r!.suggestions[0]!.preselect).toBe(true);
    const kapali = yer("begin hr_api.hire(|);\nend;");
    const k = await parametreTamamlayici(monaco).provideCompletionItems(kapali.model, kapali.konum, BAGLAM, IPTAL);
    expect(k!.suggestions[1]!.insertText).toBe("p_name => ${1}");
    // A keyword before ( is no call.
    const anahtar = yer("select * from t where x in (|");
    expect((await parametreTamamlayici(monaco).provideCompletionItems(anahtar.model, anahtar.konum, BAGLAM, IPTAL))!.suggestions).toEqual([]);
  });

  it.each([
    ["the second argument", "hr_api.hire('a', 1|", 0, 1],
    ["a named fifth parameter", "hr_api.hire(p_name => 'x', p_when => |", 0, 4],
    ["commas inside calls and quotes do not count", "hr_api.hire(nvl(a, b), 'x,y', |", 0, 2],
  ])("signature help marks %s", async (_, satir, imza, parametre) => {
    const { model, konum } = yer(`begin\n  ${satir}`);
    const r = await imzaYardimcisi().provideSignatureHelp(model, konum, IPTAL, {} as Monaco.languages.SignatureHelpContext);
    expect(r!.value.activeSignature).toBe(imza);
    expect(r!.value.activeParameter).toBe(parametre);
    const s = r!.value.signatures[0]!;
    expect((s.parameters[1]!.label as [number, number]).map((x) => x)).toEqual([
      s.label.indexOf("p_dept"),
      s.label.indexOf("p_dept") + "p_dept IN NUMBER".length,
    ]);
  });

  it("gives no help after a ; and asks a failed look-up again while a found member list is kept", async () => {
    const { model, konum } = yer("x := 1; y := 2|");
    expect(await imzaYardimcisi().provideSignatureHelp(model, konum, IPTAL, {} as Monaco.languages.SignatureHelpContext)).toBeNull();
    kaynakBasarisiz = true;
    const bos = yer("begin hr_api.salary(|");
    expect(await imzaYardimcisi().provideSignatureHelp(bos.model, bos.konum, IPTAL, {} as Monaco.languages.SignatureHelpContext)).toBeNull();
    kaynakBasarisiz = false;
    const r = await imzaYardimcisi().provideSignatureHelp(bos.model, bos.konum, IPTAL, {} as Monaco.languages.SignatureHelpContext);
    expect(r!.value.signatures.map((s) => s.label)).toEqual(["salary(p_empno IN NUMBER) RETURN NUMBER"]);
    await oneriler("begin hr_api.|");
    const once = cagrilar("kaynak_getir").length;
    await oneriler("begin hr_api.sa|");
    expect(cagrilar("kaynak_getir").length).toBe(once);
  });
});

describe("hover and snippets", () => {
  const hover = async (metin: string) => {
    const { model, konum } = yer(metin);
    const r = await bilgiGosterici().provideHover(model, konum, IPTAL);
    return r ? (r.contents as { value: string }[]).map((c) => c.value).join("") : null;
  };

  it("shows a column of an alias, an alias with its columns, an object of the index; nothing on keywords and short words", async () => {
    expect(await hover("select e.en|ame from emp e")).toBe("**HR.EMP.ENAME**\n\nVARCHAR2(10 CHAR)");
    expect(await hover("select e|.ename from emp e")).toBe(
      "**HR.EMP** · alias “e”\n\nColumns (4):\n- `EMPNO` — NUMBER(4) · NOT NULL\n- `ENAME` — VARCHAR2(10 CHAR)\n- `SAL` — NUMBER(7,2)\n- `DEPTNO` — NUMBER(2)",
    );
    expect(await hover("begin hr_a|pi.x; end;")).toBe("**HR.HR_API** — PACKAGE");
    expect(await hover("sel|ect 1 from dual")).toBeNull();
    expect(await hover("x := a|b;")).toBeNull();
  });

  it("offers all 21 snippets after two letters, last, each with its description", async () => {
    const { model, konum } = yer("be|");
    const r = await sablonTamamlayici(monaco).provideCompletionItems(model, konum, BAGLAM, IPTAL);
    expect(r!.suggestions).toHaveLength(21);
    expect(SABLONLAR.map((s) => s.ad)).toContain("putlinets");
    const ts = r!.suggestions.find((o) => etiket(o) === "putlinets")!;
    expect(ts.detail).toBe("template · DBMS_OUTPUT.PUT_LINE with a timestamp");
    expect(ts.sortText).toBe("zz-putlinets");
    const tek = yer("b|");
    expect((await sablonTamamlayici(monaco).provideCompletionItems(tek.model, tek.konum, BAGLAM, IPTAL))!.suggestions).toEqual([]);
  });
});
