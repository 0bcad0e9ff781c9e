import { describe, expect, it } from "vitest";
import { BASLANGIC_DURUMU, baglantiIndirgeyici, type BaglantiDurumu, type BaglantiOlayi } from "./baglantiDurumu";

const liste = ["a", "b", "c"].map((ad) => ({ ad }));
const durum = (d: Partial<BaglantiDurumu>): BaglantiDurumu => ({ ...BASLANGIC_DURUMU, baglantilar: liste, ...d });
const uygula = (d: BaglantiDurumu, olaylar: BaglantiOlayi[]) => olaylar.reduce(baglantiIndirgeyici, d);

describe("connection state", () => {
  it("the first load moves the last used connection first", () => {
    const d = uygula(BASLANGIC_DURUMU, [{ tur: "yuklendi", liste, sonBaglanti: "c" }]);
    expect(d.baglantilar.map((b) => b.ad)).toEqual(["c", "a", "b"]);
    expect(d.baglantilarYuklendi).toBe(true);
    expect(uygula(BASLANGIC_DURUMU, [{ tur: "yuklendi", liste, sonBaglanti: "gone" }]).baglantilar).toEqual(liste);
  });

  it.each([
    {
      ad: "closing the active one activates the first remaining open one",
      bas: { acikBaglantilar: ["a", "b", "c"], aktifBaglanti: "b" },
      olaylar: [{ tur: "kapandi", ad: "b" }],
      acik: ["a", "c"],
      aktif: "a",
    },
    {
      ad: "closing the last one leaves none active",
      bas: { acikBaglantilar: ["a"], aktifBaglanti: "a", kimlikler: { a: { db: "D", kul: "U" } } },
      olaylar: [{ tur: "kapandi", ad: "a" }],
      acik: [],
      aktif: null,
    },
    {
      ad: "closing another keeps the active one",
      bas: { acikBaglantilar: ["a", "b"], aktifBaglanti: "b" },
      olaylar: [{ tur: "kapandi", ad: "a" }],
      acik: ["b"],
      aktif: "b",
    },
    {
      ad: "a connect appends and activates, once",
      bas: { acikBaglantilar: ["a"], aktifBaglanti: "a" },
      olaylar: [
        { tur: "baglaniyor", ad: "c" },
        { tur: "baglandi", ad: "c", kimlik: null },
        { tur: "baglandi", ad: "c", kimlik: null },
      ],
      acik: ["a", "c"],
      aktif: "c",
    },
    {
      ad: "a failed connect changes neither list nor active",
      bas: { acikBaglantilar: ["a"], aktifBaglanti: "a" },
      olaylar: [
        { tur: "baglaniyor", ad: "b" },
        { tur: "baglanamadi", ad: "b", hata: "ORA-01017" },
      ],
      acik: ["a"],
      aktif: "a",
    },
  ] as { ad: string; bas: Partial<BaglantiDurumu>; olaylar: BaglantiOlayi[]; acik: string[]; aktif: string | null }[])(
    "$ad",
    ({ bas, olaylar, acik, aktif }) => {
      const d = uygula(durum(bas), olaylar);
      expect(d.acikBaglantilar).toEqual(acik);
      expect(d.aktifBaglanti).toBe(aktif);
      expect(d.baglaniyor).toBeNull();
      for (const ad of Object.keys(d.kimlikler)) expect(acik).toContain(ad);
    },
  );

  it("keeps a connect error until the next connect starts or it is dismissed", () => {
    let d = uygula(durum({}), [{ tur: "baglaniyor", ad: "a" }, { tur: "baglanamadi", ad: "a", hata: "boom" }]);
    expect(d.baglantiHatalari).toEqual({ a: "boom" });
    expect(baglantiIndirgeyici(d, { tur: "hataSil", ad: "a" }).baglantiHatalari).toEqual({});
    d = baglantiIndirgeyici(d, { tur: "baglaniyor", ad: "a" });
    expect(d.baglantiHatalari).toEqual({});
    expect(d.baglaniyor).toBe("a");
  });

  it("the identity comes with the connect and goes with the close", () => {
    let d = uygula(durum({}), [{ tur: "baglandi", ad: "a", kimlik: { db: "ORCL", kul: "HR" } }]);
    expect(d.kimlikler).toEqual({ a: { db: "ORCL", kul: "HR" } });
    d = baglantiIndirgeyici(d, { tur: "kapandi", ad: "a" });
    expect(d.kimlikler).toEqual({});
  });
});
