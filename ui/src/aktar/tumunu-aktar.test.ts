import { describe, expect, it } from "vitest";
import { tumunuAktar, type TumuIlerlemesi, type TumuSonucu, type TumunuAktarCagrilari, type TumunuAktarDurumu } from "./tumunu-aktar";

const ISTEK = { baglanti: "HR", sql: "select * from emp", oturum: "HR::ws1", onerilenAd: "EMP_2026-03-05_0907.xlsx" };

// A core that reports `adimlar` progress steps, each after the page has seen the one before; it stops after the step
// at which the stop arrived.
function sahte(adimlar: TumuIlerlemesi[], son: TumuSonucu | Error, ek: Partial<TumunuAktarCagrilari> = {}) {
  const kayit: unknown[][] = [];
  let durduruldu = false;
  const c: TumunuAktarCagrilari = {
    yolSor: async (ad) => (kayit.push(["yolSor", ad]), "/tmp/x.xlsx"),
    aktar: async (yol, b, sql, o, ilerleme) => {
      kayit.push(["aktar", yol, b, sql, o]);
      for (const a of adimlar) {
        await Promise.resolve();
        ilerleme(a);
        await Promise.resolve();
        if (durduruldu) return { iptal: true };
      }
      if (son instanceof Error) throw son.message;
      return son;
    },
    iptal: async () => {
      kayit.push(["iptal"]);
      durduruldu = true;
    },
    ...ek,
  };
  return { c, kayit, adlar: () => kayit.map((k) => k[0]) };
}

async function kos(s: ReturnType<typeof sahte>, iptal = new AbortController(), ara?: (d: TumunuAktarDurumu) => void) {
  const durumlar: TumunuAktarDurumu[] = [];
  await tumunuAktar(ISTEK, s.c, iptal.signal, (d) => {
    durumlar.push(d);
    ara?.(d);
  });
  return durumlar;
}

const BITTI: TumuSonucu = { satirSayisi: 12001, yol: "/tmp/x.xlsx", kesilen: 2, eksikIkili: 1, ayniOturum: true };

describe("export all", () => {
  it("one call to the core with the worksheet's session; its progress and outcome shown as they come", async () => {
    const s = sahte([{ satir: 0, ayniOturum: true }, { satir: 5000, ayniOturum: true }, { satir: 12001, ayniOturum: true }], BITTI);
    const d = await kos(s);
    expect(s.kayit).toEqual([["yolSor", ISTEK.onerilenAd], ["aktar", "/tmp/x.xlsx", "HR", "select * from emp", "HR::ws1"]]);
    expect(d).toEqual([
      { tur: "yol" },
      { tur: "yaziliyor", satir: 0, ayniOturum: null },
      { tur: "yaziliyor", satir: 0, ayniOturum: true },
      { tur: "yaziliyor", satir: 5000, ayniOturum: true },
      { tur: "yaziliyor", satir: 12001, ayniOturum: true },
      { tur: "bitti", satir: 12001, yol: "/tmp/x.xlsx", ayniOturum: true, kesilen: 2, eksikIkili: 1 },
    ]);
  });

  it("cancel: asked of the core once it writes, even when pressed before; the export ends as cancelled", async () => {
    const adimlar = [{ satir: 0, ayniOturum: false }, { satir: 5000, ayniOturum: false }, { satir: 10000, ayniOturum: false }];
    const s = sahte(adimlar, BITTI);
    const a = new AbortController();
    const d = await kos(s, a, (x) => x.tur === "yaziliyor" && x.satir === 5000 && a.abort());
    expect(s.adlar()).toEqual(["yolSor", "aktar", "iptal"]);
    expect(d.at(-1)).toEqual({ tur: "iptal" });
    expect(d.filter((x) => x.tur === "yaziliyor").at(-1)).toEqual({ tur: "yaziliyor", satir: 5000, ayniOturum: false });

    // Pressed while the query opens: the stop goes out with the core's first word, once.
    const t = sahte(adimlar, BITTI);
    const b = new AbortController();
    const e = await kos(t, b, (x) => x.tur === "yaziliyor" && x.ayniOturum === null && b.abort());
    expect(t.adlar()).toEqual(["yolSor", "aktar", "iptal"]);
    expect(e.at(-1)).toEqual({ tur: "iptal" });
  });

  it("the core's error is shown; no path closes the dialog without a call; a dialog gone before the path starts nothing", async () => {
    const s = sahte([{ satir: 0, ayniOturum: true }], new Error("ORA-01555: snapshot too old"));
    const d = await kos(s);
    expect(d.at(-1)).toMatchObject({ tur: "hata" });
    expect((d.at(-1) as { metin: string }).metin).toMatch(/ORA-01555/);

    const yok = sahte([], BITTI, { yolSor: async () => null });
    expect((await kos(yok)).at(-1)).toEqual({ tur: "kapandi" });
    expect(yok.adlar()).toEqual([]);

    const a = new AbortController();
    const gitti = sahte([], BITTI, { yolSor: async () => (a.abort(), "/tmp/x.xlsx") });
    expect((await kos(gitti, a)).at(-1)).toEqual({ tur: "iptal" });
    expect(gitti.adlar()).toEqual([]);
  });
});
