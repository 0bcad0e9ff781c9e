import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";

const cagri = vi.hoisted(() => ({
  islemliOturumlar: vi.fn(async (_onek: string): Promise<string[]> => []),
  wsCommit: vi.fn(async (_b: string, _w: number): Promise<void> => {}),
  wsRollback: vi.fn(async (_b: string, _w: number): Promise<void> => {}),
  wsKapat: vi.fn(async (_b: string, _w: number): Promise<void> => {}),
  wsIptal: vi.fn(async (_b: string, _w: number): Promise<unknown> => null),
}));
vi.mock("../cagri/sarmalayicilar", () => cagri);

import { yerImiDeposu } from "../editor/yer-imleri";
import { birlikteKapatilacaklar, kapanisIsleri, kapatilabilirMi, type KapatmaOrtami, type Soru } from "./kapatma";
import type { Sekme } from "../depolar/sekmeler";
import { GeriAcmaYigini } from "./yigin";

const sekme = (id: string, ek: Partial<Sekme> = {}): Sekme => ({
  id,
  baslik: id,
  tur: "worksheet",
  icerik: "",
  baglanti: "DEV",
  oneri: null,
  yol: null,
  sabit: false,
  kirli: false,
  wsId: 1,
  ...ek,
});

function ortam(cevaplar: (string | null)[] = []) {
  const sorular: Soru[] = [];
  const mesajlar: [string, string | undefined][] = [];
  const kaydedilen: string[] = [];
  let kaydetSonucu = true;
  const o: KapatmaOrtami = {
    sor: async (s) => {
      sorular.push(s);
      return cevaplar.shift() ?? null;
    },
    mesaj: (m, s) => mesajlar.push([m, s]),
    kosuyor: () => false,
    kaydet: async (s) => {
      kaydedilen.push(s.id);
      return kaydetSonucu;
    },
  };
  return { o, sorular, mesajlar, kaydedilen, kaydetBasarisiz: () => (kaydetSonucu = false) };
}

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  for (const f of Object.values(cagri)) f.mockClear();
  cagri.islemliOturumlar.mockImplementation(async () => []);
  cagri.wsCommit.mockImplementation(async () => {});
  cagri.wsRollback.mockImplementation(async () => {});
});

describe("closing a tab with an open transaction", () => {
  beforeEach(() => cagri.islemliOturumlar.mockImplementation(async () => ["DEV::ws1"]));

  it("offers commit or roll back, and the chosen one runs on the tab's session before it closes", async () => {
    for (const [secim, f] of [["commit", cagri.wsCommit], ["rollback", cagri.wsRollback]] as const) {
      const { o, sorular } = ortam([secim]);
      expect(await kapatilabilirMi(sekme("a"), o)).toBe(true);
      expect(sorular[0]!.dugmeler.map((d) => d.etiket)).toEqual(["Commit and close", "Roll back and close"]);
      expect(f).toHaveBeenLastCalledWith("DEV", 1);
    }
    expect(cagri.islemliOturumlar).toHaveBeenCalledWith("DEV::ws1");
  });

  it.each([
    ["commit", cagri.wsCommit, "Commit error: network gone"],
    ["rollback", cagri.wsRollback, "Rollback error: network gone"],
  ] as const)("a failed %s keeps the tab and shows the error", async (secim, f, metin) => {
    f.mockImplementation(async () => {
      throw new Error("network gone");
    });
    const { o, mesajlar } = ortam([secim]);
    expect(await kapatilabilirMi(sekme("a"), o)).toBe(false);
    expect(mesajlar).toEqual([[metin, "hata"]]);
  });

  it("cancel keeps the tab and commits nothing", async () => {
    const { o } = ortam([null]);
    expect(await kapatilabilirMi(sekme("a"), o)).toBe(false);
    expect(cagri.wsCommit).not.toHaveBeenCalled();
    expect(cagri.wsRollback).not.toHaveBeenCalled();
  });

  it("a session whose name only starts with the tab's does not count", async () => {
    cagri.islemliOturumlar.mockImplementation(async () => ["DEV::ws12"]);
    const { o, sorular } = ortam();
    expect(await kapatilabilirMi(sekme("a"), o)).toBe(true);
    expect(sorular).toEqual([]);
  });
});

describe("the other questions before one tab closes", () => {
  it("a pinned tab does not close, with a warning", async () => {
    const { o, mesajlar } = ortam();
    expect(await kapatilabilirMi(sekme("a", { sabit: true }), o)).toBe(false);
    expect(mesajlar).toEqual([['"a" is pinned — unpin it first to close', "uyari"]]);
  });

  it.each([
    ["save and close: saved", "kaydet", true, true],
    ["save and close: the save failed", "kaydet", false, false],
    ["close without saving", "at", true, true],
    ["cancel", null, true, false],
  ])("a dirty file worksheet, %s", async (_ad, cevap, kayitOlur, kapanir) => {
    const r = ortam([cevap]);
    if (!kayitOlur) r.kaydetBasarisiz();
    expect(await kapatilabilirMi(sekme("a", { kirli: true, yol: "/t/a.sql" }), r.o)).toBe(kapanir);
    expect(r.kaydedilen).toEqual(cevap === "kaydet" ? ["a"] : []);
  });

  it("asks nothing for a dirty worksheet without a file", async () => {
    const { o, sorular } = ortam();
    expect(await kapatilabilirMi(sekme("a", { kirli: true }), o)).toBe(true);
    expect(sorular).toEqual([]);
  });

  it("a dirty source tab offers Cancel first, and closing drops its draft", async () => {
    const r = ortam(["at"]);
    const taslakSil = vi.fn();
    expect(await kapatilabilirMi(sekme("k", { tur: "kaynak", kirli: true }), { ...r.o, taslakSil })).toBe(true);
    expect(r.sorular[0]!.dugmeler.map((d) => d.id)).toEqual(["vazgec", "at"]);
    expect(taslakSil).toHaveBeenCalledTimes(1);
  });
});

describe("closing several tabs", () => {
  it("passes over pinned tabs and tabs with a transaction, each with a notice", async () => {
    cagri.islemliOturumlar.mockImplementation(async () => ["DEV::ws2"]);
    const { o, mesajlar } = ortam();
    const l = [sekme("a", { sabit: true }), sekme("b", { wsId: 2 }), sekme("c", { wsId: 3 })];
    expect((await birlikteKapatilacaklar(l, o))!.map((s) => s.id)).toEqual(["c"]);
    expect(mesajlar.map(([m]) => m)).toEqual([
      '"a" was not closed — it is pinned',
      '"b" was not closed — its session has an uncommitted transaction',
    ]);
  });

  it("saves the dirty worksheets in turn and stops at the first failed save", async () => {
    const r = ortam(["kaydet"]);
    const l = [sekme("a", { kirli: true, yol: "/a" }), sekme("b", { kirli: true, yol: "/b" }), sekme("c")];
    r.kaydetBasarisiz();
    expect(await birlikteKapatilacaklar(l, r.o)).toBeNull();
    expect(r.kaydedilen).toEqual(["a"]);
    expect(r.mesajlar[0]![0]).toContain('"a" could not be saved');
  });

  it("keeps dirty source tabs open when the worksheets were saved", async () => {
    const r = ortam(["kaydet"]);
    const l = [sekme("a", { kirli: true, yol: "/a" }), sekme("k", { tur: "kaynak", kirli: true }), sekme("c")];
    expect((await birlikteKapatilacaklar(l, r.o))!.map((s) => s.id)).toEqual(["a", "c"]);
    expect(r.sorular[0]!.mesaj).toBe("These tabs have unsaved changes: a, k");
  });

  it("offers no save when only source tabs are dirty", async () => {
    const r = ortam([null]);
    expect(await birlikteKapatilacaklar([sekme("k", { tur: "kaynak", kirli: true })], r.o)).toBeNull();
    expect(r.sorular[0]!.dugmeler.map((d) => d.id)).toEqual(["at"]);
  });
});

describe("after a worksheet closes", () => {
  it("its text goes on the reopen stack, its session closes and its bookmarks go", () => {
    yerImiDeposu.yaz("ws:7", [{ satir: 3, metin: "x" }]);
    const y = new GeriAcmaYigini();
    expect(kapanisIsleri(sekme("a", { wsId: 7, yol: "/a.sql" }), "select 1", y)).toBe(true);
    expect(y.al()).toEqual({ baslik: "a", icerik: "select 1", baglanti: "DEV", yol: "/a.sql" });
    expect(cagri.wsKapat).toHaveBeenCalledWith("DEV", 7);
    expect(yerImiDeposu.oku("ws:7")).toEqual([]);
    expect(kapanisIsleri(sekme("b", { baglanti: null }), "  \n", y)).toBe(false);
    expect(y.boy).toBe(0);
    expect(cagri.wsKapat).toHaveBeenCalledTimes(1);
  });
});
