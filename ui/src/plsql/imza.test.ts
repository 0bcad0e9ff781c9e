import { describe, expect, it } from "vitest";
import { genislet, imza, imzalar, testBlogu, yorumlariBosalt } from "./imza";

const P = `CREATE OR REPLACE PACKAGE BODY hr.pk IS
  PROCEDURE p (a IN NUMBER,
               b OUT VARCHAR2,
               c IN OUT NOCOPY DATE DEFAULT SYSDATE) IS
  BEGIN NULL; END;
END;`;

describe("signatures", () => {
  it("reads modes and types, cutting defaults, and widens the output type in the block", () => {
    expect(imza(P, "p")).toEqual({
      tur: "PROCEDURE",
      ad: "p",
      parametreler: [
        { ad: "a", mod: "IN", tip: "NUMBER" },
        { ad: "b", mod: "OUT", tip: "VARCHAR2" },
        { ad: "c", mod: "IN OUT", tip: "DATE" },
      ],
      donusTipi: null,
    });
    expect(testBlogu(P, "HR.PK", "P", "F9")).toBe(
      [
        "-- HR.PK.p test block — run with F9; :bind values are prompted",
        "DECLARE",
        "   b_cikti VARCHAR2(4000);  -- OUT",
        "   c_cikti DATE;  -- IN OUT",
        "BEGIN",
        "   c_cikti := :c;",
        "   HR.PK.p(",
        "      a => :a,",
        "      b => b_cikti,",
        "      c => c_cikti);",
        "   DBMS_OUTPUT.PUT_LINE('b = ' || b_cikti);",
        "   DBMS_OUTPUT.PUT_LINE('c = ' || c_cikti);",
        "END;",
      ].join("\n"),
    );
  });

  it.each([
    ["a comma inside NUMBER(10,2)", "FUNCTION f(x NUMBER(10,2), y IN CHAR) RETURN NUMBER IS", ["x:NUMBER(10,2)", "y:CHAR"]],
    ["a comma in a quoted default", "PROCEDURE f(x VARCHAR2 DEFAULT 'a,b', y DATE) IS", ["x:VARCHAR2", "y:DATE"]],
    ["a comma in a q'[…]' default", "PROCEDURE f(x VARCHAR2 := q'[a,']b]', y NUMBER) IS", ["x:VARCHAR2", "y:NUMBER"]],
    ["a piece without a name", 'PROCEDURE f("x y" NUMBER) IS', ['"x y" NUMBER:VARCHAR2']],
  ])("%s", (_n, metin, beklenen) => {
    expect(imza(metin, "f")!.parametreler.map((p) => `${p.ad}:${p.tip}`)).toEqual(beklenen);
  });

  it("a function without RETURN in reach gets VARCHAR2(4000); the block widens the return type", () => {
    const metin = `FUNCTION f(a IN NUMBER)${" ".repeat(320)}RETURN DATE IS`;
    expect(imza(metin, "f")!.donusTipi).toBe("VARCHAR2(4000)");
    expect(imza("FUNCTION g RETURN hr.t.kolon%TYPE IS", "g")!.donusTipi).toBe("hr.t.kolon%TYPE");
    expect(testBlogu("FUNCTION g RETURN varchar2 IS", "HR", "g", "F9")).toBe(
      [
        "-- HR.g test block — run with F9; :bind values are prompted",
        "DECLARE",
        "   sonuc_ varchar2(4000);",
        "BEGIN",
        "   sonuc_ := HR.g;",
        "   DBMS_OUTPUT.PUT_LINE('sonuc_ = ' || sonuc_);",
        "END;",
      ].join("\n"),
    );
  });

  it("a header inside a comment is not listed, but the one-name search still finds it", () => {
    const metin = "/*\n  PROCEDURE eski(a NUMBER);\n*/\n-- FUNCTION yorum RETURN NUMBER;\nPROCEDURE yeni;\n";
    expect(imzalar(metin).map((s) => s.ad)).toEqual(["yeni"]);
    expect(imza(metin, "eski")?.parametreler).toEqual([{ ad: "a", mod: "IN", tip: "NUMBER" }]);
    expect(yorumlariBosalt(metin)).toHaveLength(metin.length);
    expect(yorumlariBosalt(metin).split("\n").length).toBe(metin.split("\n").length);
    expect(yorumlariBosalt("x := '--not';")).toBe("x := '--not';");
  });

  it("finds CREATE OR REPLACE EDITIONABLE FUNCTION with a quoted owner and name", () => {
    const metin = 'CREATE OR REPLACE EDITIONABLE FUNCTION "HR" . "F" (n IN NUMBER) RETURN NUMBER AS';
    expect(imzalar(metin)).toEqual([{ tur: "FUNCTION", ad: "F", parametreler: [{ ad: "n", mod: "IN", tip: "NUMBER" }], donusTipi: "NUMBER" }]);
    expect(imza(metin, '"F"')?.ad).toBe("F");
    // Not a prefix of a longer name.
    expect(imza("PROCEDURE FX;", "F")).toBeNull();
  });

  it("a procedure without parameters calls the target alone and declares nothing", () => {
    expect(testBlogu("CREATE PROCEDURE temizle IS BEGIN NULL; END;", "HR", "TEMIZLE", "F8")).toBe(
      [
        "-- HR.temizle test block — run with F8; :bind values are prompted",
        "DECLARE",
        "   -- no local variable",
        "BEGIN",
        "   HR.temizle;",
        "END;",
      ].join("\n"),
    );
    expect(testBlogu("PROCEDURE a;", "HR", "b", "F9")).toBeNull();
  });

  it("widens only the bare character types", () => {
    expect(["VARCHAR2", "char", "NVARCHAR2", "VARCHAR2(10)", "NUMBER", "CLOB"].map(genislet)).toEqual([
      "VARCHAR2(4000)",
      "char(4000)",
      "NVARCHAR2(4000)",
      "VARCHAR2(10)",
      "NUMBER",
      "CLOB",
    ]);
  });
});
