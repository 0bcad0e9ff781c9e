import { describe, expect, it } from "vitest";
import { tumunuAktar, type ImlecYaniti, type TumunuAktarCagrilari, type TumunuAktarDurumu } from "./tumunu-aktar";

const ISTEK = { baglanti: "HR", sql: "select * from emp", oturum: "HR::ws1", onerilenAd: "EMP_2026-03-05_0907.xlsx" };

// A cursor of `parcalar` chunks; every call is logged with its arguments.
function sahte(parcalar: ImlecYaniti[], ek: Partial<TumunuAktarCagrilari> = {}) {
  const kayit: unknown[][] = [];
  let i = 0;
  let yazilan = 0;
  const c: TumunuAktarCagrilari = {
    yolSor: async (ad) => (kayit.push(["yolSor", ad]), "/tmp/x.xlsx"),
    sorguBaslat: async (...a) => (kayit.push(["sorguBaslat", ...a]), parcalar[i++]!),
    sorguDevam: async (...a) => (kayit.push(["sorguDevam", ...a]), parcalar[i++]!),
    sorguKapat: async (...a) => void kayit.push(["sorguKapat", ...a]),
    baslat: async (...a) => void kayit.push(["baslat", ...a]),
    parca: async (s) => (kayit.push(["parca", s]), (yazilan += s.length)),
    bitir: async () => (kayit.push(["bitir"]), { satirSayisi: yazilan, yol: "/tmp/x.xlsx", kesilen: 2 }),
    iptal: async () => void kayit.push(["iptal"]),
    getir: async () => new Uint8Array([0xab, 0xcd]),
    ...ek,
  };
  return { c, kayit, adlar: () => kayit.map((k) => k[0]) };
}
const parca = (n: number, bitti: boolean, ayniOturum?: boolean): ImlecYaniti => ({
  kolonlar: ["ID", "B"],
  tipler: ["NUMBER", "BLOB"],
  satirlar: Array.from({ length: n }, (_, i) => ({ ID: i, B: null })),
  bitti,
  ...(ayniOturum === undefined ? {} : { ayniOturum }),
});

describe("export all", () => {
  it("streams every chunk, finishes, reports the core's cut cells and closes the cursor of the worksheet session", async () => {
    const s = sahte([parca(2, false, true), parca(2, false), parca(1, true)]);
    const durumlar: TumunuAktarDurumu[] = [];
    await tumunuAktar(ISTEK, s.c, () => false, (d) => durumlar.push(d));
    expect(s.adlar()).toEqual(["yolSor", "sorguBaslat", "baslat", "parca", "sorguDevam", "parca", "sorguDevam", "parca", "bitir", "sorguKapat"]);
    expect(s.kayit.filter((k) => k[0] === "sorguDevam")).toEqual([["sorguDevam", "HR", "HR::ws1"], ["sorguDevam", "HR", "HR::ws1"]]);
    expect(s.kayit.at(-1)).toEqual(["sorguKapat", "HR", "HR::ws1"]);
    expect(durumlar.at(-1)).toEqual({ tur: "bitti", satir: 5, yol: "/tmp/x.xlsx", ayniOturum: true, kesilen: 2, eksikIkili: 0 });
  });

  it("cancelled after two chunks: the file session is cancelled, nothing finished, the separate session's cursor closed", async () => {
    let n = 0;
    const s = sahte([parca(2, false, false), parca(2, false), parca(2, false)], {});
    const parcaEski = s.c.parca;
    s.c.parca = async (x) => (n++, parcaEski(x));
    const durumlar: TumunuAktarDurumu[] = [];
    await tumunuAktar(ISTEK, s.c, () => n >= 2, (d) => durumlar.push(d));
    expect(s.adlar()).toEqual(["yolSor", "sorguBaslat", "baslat", "parca", "sorguDevam", "parca", "iptal", "sorguKapat"]);
    expect(s.kayit.at(-1)).toEqual(["sorguKapat", "HR", null]);
    expect(durumlar.at(-1)).toEqual({ tur: "iptal" });
  });

  it("a failing chunk cancels the file and shows the error; a failed start of the cursor calls neither cancel nor close", async () => {
    const s = sahte([parca(2, false, true)], { parca: async () => Promise.reject("ORA-01555: snapshot too old") });
    const d1: TumunuAktarDurumu[] = [];
    await tumunuAktar(ISTEK, s.c, () => false, (d) => d1.push(d));
    expect(s.adlar()).toEqual(["yolSor", "sorguBaslat", "baslat", "iptal", "sorguKapat"]);
    expect(d1.at(-1)).toMatchObject({ tur: "hata" });
    expect((d1.at(-1) as { metin: string }).metin).toMatch(/ORA-01555/);

    const t = sahte([], { sorguBaslat: async () => Promise.reject("the connection's main session is not open") });
    await tumunuAktar(ISTEK, t.c, () => false, () => {});
    expect(t.adlar()).toEqual(["yolSor"]);
  });

  it("closes without a path, and sends binary cells as hex, counting those that stay cut", async () => {
    const yok = sahte([], { yolSor: async () => null });
    const d: TumunuAktarDurumu[] = [];
    await tumunuAktar(ISTEK, yok.c, () => false, (x) => d.push(x));
    expect(d.at(-1)).toEqual({ tur: "kapandi" });
    expect(yok.adlar()).toEqual([]);

    const ikili = { kolonlar: ["B"], tipler: ["BLOB"], bitti: true, satirlar: [{ B: { __ikili: true, boyut: 2, hex: "0a", kesildi: true, token: "t" } }, { B: { __ikili: true, boyut: 1, hex: "ff" } }] };
    const s = sahte([ikili], { getir: async () => Promise.reject("gone") });
    const son: TumunuAktarDurumu[] = [];
    await tumunuAktar(ISTEK, s.c, () => false, (x) => son.push(x));
    expect(s.kayit.find((k) => k[0] === "parca")![1]).toEqual([{ B: "0A" }, { B: "FF" }]);
    expect(son.at(-1)).toMatchObject({ tur: "bitti", eksikIkili: 1 });
  });
});
