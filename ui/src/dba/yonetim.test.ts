import { describe, expect, test } from "vitest";
import {
  auditObje,
  auditSorunlu,
  kilitli,
  kisalt,
  mbHucresi,
  redoUndoTempOku,
  sayiHucresi,
  sifreEngeli,
  sifreSql,
  sifreSqlDiyalog,
  tempKullanilan,
  undoGorunen,
  undoHatalar,
  undoSorunlu,
  unlockSql,
  yuzdeHucresi,
} from "./yonetim";
import { tirnakliAd } from "../sql/tirnak";

const en = (n: number) => new Intl.NumberFormat("en-US").format(n);
const tr = (n: number) => new Intl.NumberFormat("tr-TR").format(n);

describe("cells", () => {
  test.each([
    [2048, "en", "2,048 MB"],
    ["10000", "en", "10,000 MB"],
    ["10000", "tr", "10.000 MB"],
    [2048.6, "en", "2,048.6 MB"],
    [null, "en", "0 MB"],
    [undefined, "en", "0 MB"],
    ["n/a", "en", "0 MB"],
  ])("size %j in %s → %j", (v, yerel, metin) => expect(mbHucresi(v, yerel === "tr" ? tr : en)).toBe(metin));

  test("a quantity is grouped, a missing one is 0; MGMT_P1 gets a % only when it has a value", () => {
    expect(sayiHucresi("123456", en)).toBe("123,456");
    expect(sayiHucresi(null, en)).toBe("0");
    expect([yuzdeHucresi(75), yuzdeHucresi("0"), yuzdeHucresi(null), yuzdeHucresi(undefined)]).toEqual(["75%", "0%", "", ""]);
  });

  test("a long comment is cut to its limit with an ellipsis; a short one stays", () => {
    expect(kisalt("x".repeat(80))).toBe("x".repeat(80));
    expect(kisalt("x".repeat(81))).toBe(`${"x".repeat(79)}…`);
    expect([...kisalt("ğ".repeat(100))]).toHaveLength(80);
  });
});

describe("redo, undo and temp", () => {
  test("a reply that is not an object is no result; missing lists are empty", () => {
    expect(redoUndoTempOku(null)).toBeNull();
    expect(redoUndoTempOku([])).toBeNull();
    expect(redoUndoTempOku({ redo: [{ STATUS: "CURRENT" }] })).toEqual({ redo: [{ STATUS: "CURRENT" }], switchSaatlik: [], undo: [], temp: [] });
  });

  test("the newest 24 undo periods; either error count above 0 marks the row", () => {
    const undo = Array.from({ length: 144 }, (_, i) => ({ BASLANGIC: String(i) }));
    expect(undoGorunen(undo).map((s) => s.BASLANGIC)).toEqual(Array.from({ length: 24 }, (_, i) => String(i)));
    expect([
      undoSorunlu({ SSOLDERRCNT: 0, NOSPACEERRCNT: 0 }),
      undoSorunlu({ SSOLDERRCNT: "1", NOSPACEERRCNT: 0 }),
      undoSorunlu({ SSOLDERRCNT: 0, NOSPACEERRCNT: 2 }),
      undoSorunlu({}),
    ]).toEqual([false, true, true, false]);
    expect(undoHatalar({ SSOLDERRCNT: 1200, NOSPACEERRCNT: null }, en)).toBe("1,200 / 0");
  });

  test("temp used is total less free", () => {
    expect(tempKullanilan({ TOPLAM_MB: "2048", BOS_MB: 1536 })).toBe(512);
    expect(tempKullanilan({ TOPLAM_MB: 100 })).toBe(100);
  });
});

describe("the account statements", () => {
  test.each([
    ["HR", '"HR"'],
    ['A"B', '"AB"'],
    [" padded ", '" padded "'],
    ["", '""'],
  ])("the dictionary name %j is quoted as stored: %s", (ad, tirnakli) => {
    expect(tirnakliAd(ad)).toBe(tirnakli);
    expect(unlockSql(ad)).toBe(`ALTER USER ${tirnakli} ACCOUNT UNLOCK`);
  });

  test.each([
    ["Gizli1", null],
    ["pw with inner blanks", null],
    ["p'w;x", null],
    ["", "bos"],
    ["   ", "bos"],
    ["pw ", "dba.k-sifre-kenar-bosluk"],
    [" pw", "dba.k-sifre-kenar-bosluk"],
    ["pw\t", "dba.k-sifre-kenar-bosluk"],
    ["pw\u00a0", "dba.k-sifre-kenar-bosluk"],
    ['p"w', "dba.k-sifre-tirnak"],
    ['" pw', "dba.k-sifre-tirnak"],
  ])("the password %j: %s", (sifre, engel) => {
    expect(sifreEngeli(sifre)).toBe(engel);
    expect(sifreSql('A"B', sifre)).toBe(engel === null ? `ALTER USER "AB" IDENTIFIED BY "${sifre}"` : null);
  });

  test("the password goes into the statement as typed, never trimmed", () => {
    expect(sifreSql("HR", "Pw 1")).toBe('ALTER USER "HR" IDENTIFIED BY "Pw 1"');
  });

  test("a refused password reaches the dialog already masked: no part of it is in the statement", () => {
    for (const s of ['ab"cd', "secret "]) {
      const sql = sifreSqlDiyalog("HR", s);
      expect(sql).toBe(`ALTER USER "HR" IDENTIFIED BY '***'`);
      expect(sql).not.toContain(s.trim().slice(0, 3));
    }
    expect(sifreSqlDiyalog("HR", "ok1")).toBe('ALTER USER "HR" IDENTIFIED BY "ok1"');
  });

  test("a status that contains LOCKED is a locked account", () => {
    expect(["OPEN", "LOCKED", "EXPIRED & LOCKED(TIMED)", "EXPIRED"].map((st) => kilitli({ ACCOUNT_STATUS: st }))).toEqual([false, true, true, false]);
  });
});

describe("auditing", () => {
  test.each([
    [{ OWNER: "HR", OBJ_NAME: "EMP" }, "HR.EMP"],
    [{ OWNER: null, OBJ_NAME: "EMP" }, "EMP"],
    [{ OWNER: "HR", OBJ_NAME: null }, "HR"],
    [{}, ""],
  ])("object of %j is %j", (s, obje) => expect(auditObje(s)).toBe(obje));

  test.each([
    [1017, true],
    ["1017", true],
    [0, false],
    ["0", false],
    [null, false],
  ])("return code %j marked: %s", (kod, sorun) => expect(auditSorunlu({ RETURNCODE: kod })).toBe(sorun));
});
