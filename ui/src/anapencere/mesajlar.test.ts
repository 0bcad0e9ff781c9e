import { describe, expect, it } from "vitest";
import { arayuzMetin } from "../dil/metin";
import { baglandiMesaji, bostaKapandiMesaji, derlemeMesaji, kimlikMetni, senkronBittiMesaji, yanittanKimlik } from "./mesajlar";

describe("frame messages", () => {
  it.each([
    [{ db: { DB: "ORCL", KUL: "HR", SUNUCU: "db1", SID: 42 } }, "Connected: dev — ORCL @ db1 (SID 42)"],
    [{}, "Connected: dev"],
    [null, "Connected: dev"],
  ])("connect reply %j", (yanit, metin) => {
    expect(baglandiMesaji("dev", yanit)).toBe(metin);
  });

  it.each([
    [{ db: { DB: "ORCL", KUL: "HR" } }, { db: "ORCL", kul: "HR" }],
    [{ db: { DB: "ORCL" } }, { db: "ORCL", kul: "" }],
    [{ uyari: "x" }, null],
  ])("identity of %j", (yanit, kimlik) => {
    expect(yanittanKimlik(yanit)).toEqual(kimlik);
  });

  it.each([
    [{ db: "ORCL", kul: "HR" }, "HR@ORCL"],
    [{ db: "ORCL", kul: "" }, "ORCL"],
    [null, ""],
  ])("status identity %j", (k, metin) => {
    expect(kimlikMetni(k)).toBe(metin);
  });

  it("sync end: object count in the UI locale, seconds with one decimal", () => {
    expect(senkronBittiMesaji({ obje: 12345, sureMs: 2345 }, "en")).toBe("Sync finished: 12,345 objects, 2.3 s");
    expect(senkronBittiMesaji({}, "en")).toBe("Sync finished: 0 objects, 0.0 s");
  });

  it.each([
    [[], null],
    [["WS 1"], "WS 1: idle session closed (reopens on the next run)"],
    [["WS 1", "WS 2"], "Idle sessions of 2 worksheets closed (reopen on the next run): WS 1, WS 2"],
  ])("idle sessions %j", (basliklar, metin) => {
    expect(bostaKapandiMesaji(basliklar)).toBe(metin);
  });

  it.each([
    [{ basarili: 1, toplam: 1, basarisiz: [] }, "HR.P compiled", false],
    [{ basarili: 0, toplam: 1, basarisiz: [{ owner: "HR", ad: "P", hata: "3:1 PLS-00103" }] }, "HR.P did not compile: 3:1 PLS-00103", true],
    [{ basarili: 0, toplam: 1, basarisiz: [{ owner: "HR", ad: "P", hata: "" }] }, `HR.P did not compile: ${arayuzMetin("dba.toplu-hata-yok")}`, true],
  ])("compile reply %j", (yanit, metin, hata) => {
    expect(derlemeMesaji("HR", "P", yanit)).toEqual({ metin, hata });
  });
});
