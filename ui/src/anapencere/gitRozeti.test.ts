import { describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { degisenSayisi, gitProjeleriCoz, gitRozeti } from "./gitRozeti";

ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });

const projeler = gitProjeleriCoz([
  { ad: "hr-src", baglanti: "dev" },
  { ad: "fin", baglanti: "dev" },
  { ad: "ops", baglanti: "prod" },
  { baglanti: "x" },
  null,
]);

describe("the Git badge", () => {
  it.each([
    { aktif: "dev", sayilar: { "hr-src": 2, fin: 3, ops: 7 }, toplam: 5, ipucu: "Uncommitted changes — hr-src: 2 · fin: 3" },
    { aktif: "dev", sayilar: { "hr-src": 0, fin: 4 }, toplam: 4, ipucu: "4 uncommitted change(s) in Git" },
    { aktif: "prod", sayilar: { "hr-src": 2 }, toplam: 0, ipucu: "Git integration (PL/SQL source ↔ local repo)" },
    { aktif: null, sayilar: { "hr-src": 1, ops: 7 }, toplam: 8, ipucu: "Uncommitted changes — hr-src: 1 · ops: 7" },
    { aktif: "yok", sayilar: { ops: 7 }, toplam: 0, ipucu: "Git integration (PL/SQL source ↔ local repo)" },
  ] as { aktif: string | null; sayilar: Record<string, number>; toplam: number; ipucu: string }[])("active $aktif with $sayilar", ({ aktif, sayilar, toplam, ipucu }) => {
    expect(gitRozeti(projeler, sayilar, aktif)).toEqual({ toplam, ipucu });
  });

  it("reads the projects and the summary's count", () => {
    expect(projeler.map((p) => p.ad)).toEqual(["hr-src", "fin", "ops"]);
    expect([degisenSayisi({ degisen_sayisi: 3 }), degisenSayisi({ degisen_sayisi: "4" }), degisenSayisi({}), degisenSayisi(null)]).toEqual([
      3,
      4,
      null,
      null,
    ]);
  });
});
