import { describe, expect, it } from "vitest";
import { projeListesiOku } from "./model";
import {
  deployEdilebilir,
  deployMetni,
  dosyaGrubu,
  gecerliAd,
  klasoreGoreli,
  projeSec,
  klasorRozetleri,
  stageYollari,
  turGruplari,
  yolDurumu,
} from "./panel";

describe("type groups", () => {
  it.each([
    ["a/PKG.PKS", "plsql"],
    ["x.sql", "plsql"],
    ["v/emp.vw", "views"],
    ["t.storage", "storage"],
    ["kur.cre", "script"],
    ["tip.tps", "diger"],
    [".sql", "diger"],
    ["README", "diger"],
    ["klasor.sql/ad", "diger"],
  ])("%s → %s", (yol, g) => expect(dosyaGrubu(yol)).toBe(g));

  it("deployable: the first four groups and the type and body extensions", () => {
    expect(["a.sql", "b.tps", "c.BDY", "d.vw"].every(deployEdilebilir)).toBe(true);
    expect(["README.md", ".sql", "x.txt"].some(deployEdilebilir)).toBe(false);
  });

  it("groups come in their order, empty ones left out, files by lower-cased name", () => {
    expect(turGruplari(["z/b.sql", "README", "a/A.pkb", "v.vw"])).toEqual([
      ["plsql", ["a/A.pkb", "z/b.sql"]],
      ["views", ["v.vw"]],
      ["diger", ["README"]],
    ]);
  });
});

describe("folder badges", () => {
  it("every ancestor up to the root is marked; a conflict is never replaced; ignored entries mark nothing", () => {
    const m = klasorRozetleri(
      new Map([
        ["HR/PACKAGE/A.sql", "catisma"],
        ["HR/PACKAGE/B.sql", "degisti"],
        ["HR/VIEW/V.sql", "yeni"],
        ["build", "yoksayilan"],
      ]),
    );
    expect(Object.fromEntries(m)).toEqual({ "HR/PACKAGE": "catisma", HR: "catisma", "": "catisma", "HR/VIEW": "degisti" });
  });
  it("a file in an ignored folder counts as ignored", () => {
    const d = new Map([["build", "yoksayilan"], ["a.sql", "degisti"]]);
    expect([yolDurumu("build/x/y.sql", d), yolDurumu("a.sql", d), yolDurumu("b.sql", d)]).toEqual(["yoksayilan", "degisti", null]);
  });
});

describe("name dialog and staging", () => {
  it.each([
    ["  yeni.sql ", "yeni.sql"],
    ["a/b", null],
    ["a\\b", null],
    ["   ", null],
  ])("%j → %j", (ad, beklenen) => expect(gecerliAd(ad)).toBe(beklenen));

  it("a folder stages each changed, non-ignored file under it; an unchanged file goes alone", () => {
    const d = new Map([
      ["HR/A.sql", "degisti"],
      ["HR/alt/B.sql", "yeni"],
      ["HR/alt/yok.log", "yoksayilan"],
      ["HRX/C.sql", "degisti"],
    ]);
    expect(stageYollari(["HR"], d)).toEqual(["HR/A.sql", "HR/alt/B.sql"]);
    expect(stageYollari(["HR/A.sql", "HR", "README"], d)).toEqual(["HR/A.sql", "HR/alt/B.sql", "README"]);
  });
});

describe("deploy script", () => {
  it("a closing END with or without a name gets its own slash; a query does not", () => {
    const s = deployMetni([
      { yol: "p.pks", icerik: "CREATE OR REPLACE PACKAGE pkg AS\n  x NUMBER;\nEND pkg;\n\n" },
      { yol: "t.trg", icerik: "BEGIN\n  NULL;\nEND;   \n\t" },
      { yol: "q.sql", icerik: "SELECT 1 FROM dual;\n" },
      { yol: "v.vw", icerik: "-- the end of the weekend;" },
    ]);
    expect(s).toBe(
      [
        "-- ==== p.pks ====\nCREATE OR REPLACE PACKAGE pkg AS\n  x NUMBER;\nEND pkg;\n/\n",
        "-- ==== t.trg ====\nBEGIN\n  NULL;\nEND;\n/\n",
        "-- ==== q.sql ====\nSELECT 1 FROM dual;\n",
        "-- ==== v.vw ====\n-- the end of the weekend;\n",
      ].join("\n"),
    );
  });
});

describe("show in panel", () => {
  it.each([
    ["/home/a/repo/HR/x.sql", "/home/a/repo", "HR/x.sql"],
    ["C:\\w\\repo\\x.sql", "C:\\w\\repo\\", "x.sql"],
    ["/home/a/Repo/x.sql", "/home/a/repo", null],
    ["/home/a/repo2/x.sql", "/home/a/repo", null],
    ["/home/a/repo", "/home/a/repo", null],
  ])("%s in %s → %j", (m, k, g) => expect(klasoreGoreli(m, k)).toBe(g));
});

describe("the panel's project", () => {
  const l = projeListesiOku([
    { ad: "A", baglanti: "TEST", klasor_yolu: "/a" },
    { ad: "B", baglanti: "HR", klasor_yolu: "/b" },
    { ad: "C", baglanti: "HR", klasor_yolu: "/c" },
  ]);
  it.each([
    ["the stored one", "C", "HR", "C"],
    ["nothing stored: the first on the active connection", null, "HR", "B"],
    ["a stored name that is gone: the first on the active connection", "X", "HR", "B"],
    ["no project on the active connection: the first", null, "PROD", "A"],
  ])("%s", (_, kayitli, aktif, beklenen) => expect(projeSec(l, kayitli, aktif)?.ad).toBe(beklenen));
  it("none without projects", () => expect(projeSec([], "A", "HR")).toBeNull());
});
