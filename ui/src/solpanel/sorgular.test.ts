import { describe, expect, it } from "vitest";
import { HAZIR_SORGULAR, kategoriGruplari, kayitliSorgulariCoz, yeniSorgu } from "./sorgular";

describe("saved queries", () => {
  it("drops entries without the four texts and reads a missing time as 0", () => {
    const ham = JSON.stringify([
      { id: "1", ad: "a", kategori: "General", sql: "select 1", eklenme: 5 },
      { id: "2", ad: "b", kategori: "X", sql: "select 2" },
      { id: 3, ad: "c", kategori: "X", sql: "s" },
      { id: "4", ad: "d", sql: "s" },
      null,
      "x",
    ]);
    expect(kayitliSorgulariCoz(ham)).toEqual([
      { id: "1", ad: "a", kategori: "General", sql: "select 1", eklenme: 5 },
      { id: "2", ad: "b", kategori: "X", sql: "select 2", eklenme: 0 },
    ]);
    expect(kayitliSorgulariCoz("{kırık")).toEqual([]);
    expect(kayitliSorgulariCoz(null)).toEqual([]);
  });

  it.each([
    ["a blank category", "  ", "General"],
    ["the display name of General", "Genel", "General"],
    ["a category of its own, trimmed", " Raporlar ", "Raporlar"],
  ])("files %s", (_, kategori, beklenen) => {
    const s = yeniSorgu({ ad: "  Boyutlar ", kategori, sql: "select 1 from dual" }, "Genel", 1_700_000_123_456, () => 0.5);
    expect(s).toEqual({ id: "1700000123456-iiiiii", ad: "Boyutlar", kategori: beklenen, sql: "select 1 from dual", eklenme: 1_700_000_123 });
  });

  it("needs a name and some SQL", () => {
    expect(yeniSorgu({ ad: " ", kategori: "", sql: "select 1" }, "General", 1)).toBeNull();
    expect(yeniSorgu({ ad: "a", kategori: "", sql: " \n" }, "General", 1)).toBeNull();
  });

  it("groups built-in and saved queries by category, sorted by display name, built-in ones first", () => {
    const kayitli = kayitliSorgulariCoz(JSON.stringify([{ id: "1", ad: "Benim", kategori: "Storage", sql: "x" }, { id: "2", ad: "Y", kategori: "Aaa", sql: "y" }]));
    const g = kategoriGruplari(kayitli, (k) => k, (a, b) => a.localeCompare(b));
    expect(g.map((x) => x.kategori)).toEqual(["Aaa", "Performance", "Schema", "Sessions", "Storage"]);
    const depolama = g.find((x) => x.kategori === "Storage")!;
    expect([depolama.hazir.map((h) => h.ad), depolama.kayitli.map((s) => s.ad)]).toEqual([["Tablespace usage"], ["Benim"]]);
  });
});

describe("the built-in Tablespace usage query", () => {
  it("counts blocks in the tablespace's own block size", () => {
    const sql = HAZIR_SORGULAR.find((h) => h.ad === "Tablespace usage")!.sql;
    expect(sql).not.toMatch(/\* 8 \/ 1024/);
    expect(sql).toMatch(/used_space \* t\.block_size \/ 1048576/);
    expect(sql).toMatch(/tablespace_size \* t\.block_size \/ 1048576/);
    expect(sql).toMatch(/JOIN dba_tablespaces t ON t\.tablespace_name = m\.tablespace_name/);
  });
});
