import { describe, expect, it } from "vitest";
import type { KaynakHedefi } from "../depolar/sekmeler";
import { ddlMetni, derlemeMesaji, derlemeSonucu, ilkSatir, isaretler, panelSatirlari, testBloguAdaylari, uyeler, uyeSatirlari } from "./model";

const hedef = (k: Partial<KaynakHedefi> = {}): KaynakHedefi => ({
  owner: "HR",
  tip: "PACKAGE BODY",
  obje: "PK",
  hedef: null,
  satir: null,
  ddl: false,
  uye: null,
  ...k,
});

const PAKET = [
  "CREATE OR REPLACE PACKAGE BODY HR.PK IS", // 1
  "  PROCEDURE gizli(a NUMBER);", // 2: declared only
  "  FUNCTION say RETURN NUMBER IS", // 3
  "  BEGIN RETURN 1; END;", // 4
  "  PROCEDURE yukle(p IN NUMBER) IS", // 5
  "  BEGIN gizli(p); END;", // 6
  "  PROCEDURE yukle(p IN VARCHAR2) IS", // 7: overload
  "  BEGIN NULL; END;", // 8
  "  procedure Ana_Is -- the body follows", // 9
  "  IS BEGIN NULL; END;", // 10
  "END;",
].join("\n");

describe("members", () => {
  it("600 procedures list 500 with the cap", () => {
    const metin = Array.from({ length: 600 }, (_, i) => `PROCEDURE p${i};`).join("\n");
    const r = uyeler(metin);
    expect(r.uyeler).toHaveLength(500);
    expect(r.tavan).toBe(true);
    expect(r.uyeler[499]).toEqual({ tur: "prc", ad: "p499", satir: 500 });
    expect(uyeler(metin.split("\n").slice(0, 500).join("\n")).tavan).toBe(false);
  });

  it("an overload is listed twice with its line; filter, name and type orders", () => {
    const l = uyeler(PAKET).uyeler;
    const duz = uyeSatirlari(l, "", "kaynak");
    expect(duz.map((r) => `${r.uye.ad}${r.cift ? `:${r.uye.satir}` : ""}`)).toEqual(["gizli", "say", "yukle:5", "yukle:7", "Ana_Is"]);
    expect(uyeSatirlari(l, " UKL ", "kaynak").map((r) => [r.uye.satir, r.eslesme])).toEqual([
      [5, { bas: 1, son: 4 }],
      [7, { bas: 1, son: 4 }],
    ]);
    expect(uyeSatirlari(l, "", "ad").map((r) => r.uye.ad)).toEqual(["Ana_Is", "gizli", "say", "yukle", "yukle"]);
    expect(uyeSatirlari(l, "", "tur").map((r) => [r.uye.ad, r.grup])).toEqual([
      ["Ana_Is", "kaynak.uye-prosedurler"],
      ["gizli", null],
      ["yukle", null],
      ["yukle", null],
      ["say", "kaynak.uye-fonksiyonlar"],
    ]);
  });

  it("the first line: the call-stack line, else a member's body, else its declaration, else 1", () => {
    expect(ilkSatir(PAKET, hedef({ satir: 8, hedef: "say" }))).toBe(8);
    expect(ilkSatir(PAKET, hedef({ hedef: "say" }))).toBe(3);
    expect(ilkSatir(PAKET, hedef({ hedef: "gizli" }))).toBe(2);
    expect(ilkSatir(PAKET, hedef({ uye: "ana_is" }))).toBe(9);
    expect(ilkSatir(PAKET, hedef({ hedef: "yok" }))).toBe(1);
    expect(ilkSatir(PAKET, hedef({ hedef: "say;--" }))).toBe(1);
    // The declaring part's declaration comes first, the body's definition wins.
    expect(ilkSatir("PROCEDURE x;\nPROCEDURE x IS BEGIN NULL; END;", hedef({ hedef: "X" }))).toBe(2);
  });

  it("the test block: the named member, the standalone unit, the member around the line", () => {
    const paket = testBloguAdaylari(PAKET, hedef(), "say", null, "F9");
    expect("blok" in paket && paket.blok.split("\n")[4]).toBe("   sonuc_ := HR.PK.say;");
    const etraf = testBloguAdaylari(PAKET, hedef(), "BEGIN", 6, "F9");
    expect("uye" in etraf && etraf.uye).toBe("yukle");
    const tek = testBloguAdaylari("CREATE PROCEDURE HR.TEMIZLE IS BEGIN NULL; END;", hedef({ tip: "PROCEDURE", obje: "TEMIZLE" }), "NULL", 1, "F9");
    expect("blok" in tek && tek.blok).toContain("   HR.TEMIZLE;");
    expect(testBloguAdaylari("CREATE VIEW v AS SELECT 1 FROM dual", hedef({ tip: "VIEW", obje: "V" }), null, 1, "F9")).toEqual({
      yok: "No signature found for 'V' — try the ▶ button in the ☰ Contents panel",
    });
  });
});

describe("compile result", () => {
  const yanit = {
    durum: "INVALID",
    hatalar: [
      { LINE: 12, POSITION: 5, ATTRIBUTE: "ERROR", TEXT: "PLS-00201: identifier 'X' must be declared\n" },
      { LINE: null, POSITION: "abc", ATTRIBUTE: "ERROR", TEXT: "PL/SQL: Statement ignored" },
      { LINE: 3, POSITION: 0, ATTRIBUTE: "WARNING", TEXT: " PLW-06002: Unreachable code " },
    ],
  };

  it("two errors and a warning: one message, three rows, three markers; a null LINE lands on line 1", () => {
    const s = derlemeSonucu(yanit);
    expect(derlemeMesaji("HR", "PK", s)).toBe("HR.PK compiled: INVALID — 2 errors — 1 warnings");
    expect(panelSatirlari(s)).toEqual([
      { uyari: false, konum: "line 12:5", metin: "PLS-00201: identifier 'X' must be declared" },
      { uyari: false, konum: "line :abc", metin: "PL/SQL: Statement ignored" },
      { uyari: true, konum: "line 3:0", metin: "PLW-06002: Unreachable code" },
    ]);
    expect(isaretler(s, null)).toEqual([
      { satir: 12, kolon: 5, mesaj: "PLS-00201: identifier 'X' must be declared", uyari: false },
      { satir: 1, kolon: 1, mesaj: "PL/SQL: Statement ignored", uyari: false },
      { satir: 3, kolon: 1, mesaj: "PLW-06002: Unreachable code", uyari: true },
    ]);
    expect(isaretler(s, 40).at(-1)).toEqual({ satir: 40, kolon: 1, mesaj: "Error occurred here (call stack)", uyari: false });
  });

  it("a clean compile says VALID with no counts and no rows", () => {
    const s = derlemeSonucu({ durum: "VALID", hatalar: [] });
    expect(derlemeMesaji("HR", "P", s)).toBe("HR.P compiled: VALID");
    expect(panelSatirlari(s)).toEqual([]);
    expect(derlemeSonucu(null)).toEqual({ durum: "?", hatalar: [] });
  });
});

describe("DDL tab", () => {
  const k = { owner: "HR", tip: "VIEW", obje: "V" };
  it.each([
    [{ ddl: "CREATE VIEW v AS SELECT 1 FROM dual", ek: "  GRANT SELECT ON v TO x;  " }, { metin: "-- VIEW DDL (DBMS_METADATA · read-only)\nCREATE VIEW v AS SELECT 1 FROM dual\n\n  GRANT SELECT ON v TO x;" }],
    [{ ddl: "", ek: "", hatalar: { ddl: "ORA-31603: object not found" } }, { hata: "ORA-31603: object not found" }],
    [{ ddl: "  ", ek: "" }, { hata: "No DDL returned for HR.V · VIEW" }],
  ])("%j", (yanit, beklenen) => {
    expect(ddlMetni(yanit, k)).toEqual(beklenen);
  });
});
