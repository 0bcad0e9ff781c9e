import { describe, expect, it } from "vitest";
import { baslikTuru, kartlar, sorguMu, sureYazisi, tuningIfadesi, yorumSonrasi, type TuningSonucu } from "./kurallar";

const bos: TuningSonucu = { rapor: "", bulgular: [], eylemler: [], oneriler: [], korunanGorev: null, sureMs: 0 };

describe("tuning rules", () => {
  it.each([
    ["with x as (select 1 from dual) select * from x", true],
    ["  SELECT 1 FROM dual", true],
    ["Select\n*", true],
    ["selected_rows", false],
    ["withdraw", false],
    ["insert into t select * from s", false],
    ["", false],
    ["-- c\nselect 1", false],
  ])("%j is a query: %s", (m, b) => expect(sorguMu(m)).toBe(b));

  it("drops one trailing semicolon with the blanks after it", () => {
    expect(tuningIfadesi("  select 1 from dual;   ")).toBe("select 1 from dual");
    expect(tuningIfadesi("select 1 from dual;;")).toBe("select 1 from dual;");
    expect(tuningIfadesi("select 1 from dual")).toBe("select 1 from dual");
  });

  it.each([
    ["Statistics Finding", "tuning.tur-istatistik"],
    ["Index Finding (see explain plans section below)", "tuning.tur-indeks"],
    ["(remark) Index Finding", "tuning.tur-indeks"],
    ["SQL Profile Finding (see explain plans section below)", "tuning.tur-profil"],
    ["Restructure SQL finding (see plan 1 in explain plans section)", "tuning.tur-yeniden-yaz"],
    ["Alternative Plan Finding", "tuning.tur-alternatif"],
    ["Error finding", "tuning.tur-hata"],
    ["finding Index", "tuning.tur-indeks"],
    ["Miscellaneous", null],
    ["", null],
  ])("%j → %s", (b, k) => expect(baslikTuru(b)).toBe(k));

  it("builds cards from the recommendations, else from the findings rows", () => {
    const oneri = { baslik: "Index Finding", mesaj: "m", kazanc: 97.5, ifadeler: ["create index i on t(c);"] };
    expect(kartlar({ ...bos, oneriler: [oneri], bulgular: [{ TIP: "X" }] })).toEqual([oneri]);
    expect(
      kartlar({ ...bos, bulgular: [{ TIP: "INDEXES", MESAJ: "an index" }, { TIP: "STATISTICS", MESAJ: null }] }),
    ).toEqual([
      { baslik: "INDEXES", mesaj: "an index", kazanc: null, ifadeler: [] },
      { baslik: "STATISTICS", mesaj: "", kazanc: null, ifadeler: [] },
    ]);
    expect(kartlar({ ...bos, bulgular: null })).toEqual([]);
  });

  it("writes durations and finds the end of the leading comments", () => {
    expect([sureYazisi(412.4), sureYazisi(1234), sureYazisi(61500), sureYazisi(600000)]).toEqual(["412 ms", "1.23 s", "1:01.5", "10:00.0"]);
    expect(yorumSonrasi("-- tune this\n  -- from the monitor\nselect 1 from dual")).toBe(35);
    expect(yorumSonrasi("select 1 from dual")).toBe(0);
    expect(yorumSonrasi("-- only")).toBe(7);
  });
});
