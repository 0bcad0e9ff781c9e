// The import dialog's controller without a page: the file picker hands out what the test queues, the import call
// waits until the test answers it, and the dialog's owner is recorded.
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { IceAktarDenetcisi, type IceAktarCagrilari, type IceAktarOrtami } from "./denetci";

type Secim = Awaited<ReturnType<IceAktarCagrilari["veriDosyasiAc"]>>;

function kur() {
  const secimler: (Secim | Error)[] = [];
  let iceAktarCevap: { coz(v: unknown): void; reddet(e: unknown): void } | null = null;
  const c: IceAktarCagrilari = {
    describeGetir: vi.fn(async () => ({ kolonlar: [{ COLUMN_NAME: "EMPNO", DATA_TYPE: "NUMBER", NULLABLE: "N" }] })),
    veriDosyasiAc: vi.fn(async () => {
      const s = secimler.shift() ?? null;
      if (s instanceof Error) throw s;
      return s;
    }),
    veriIceAktar: vi.fn(() => new Promise((coz, reddet) => (iceAktarCevap = { coz, reddet }))),
    kodlama: () => "utf-8",
  };
  const o: IceAktarOrtami = { baglanti: "HR", owner: "HR", tablo: "EMP", onKapat: vi.fn(), onBitti: vi.fn() };
  const d = new IceAktarDenetcisi(c, () => o);
  const cevap = () => {
    if (!iceAktarCevap) throw new Error("no import call waiting");
    return iceAktarCevap;
  };
  return { d, o, c, secimler, cevap };
}
const csv = (ad: string, metin: string): Secim => ({ ad, icerikB64: btoa(metin) });

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

describe("import controller", () => {
  it("reads the table's columns for the mapping; without a connection it asks nothing", async () => {
    const { d, o, c } = kur();
    d.hedefleriYukle();
    await vi.waitFor(() => expect(d.durum.hedefler?.map((h) => [h.ad, h.zorunlu])).toEqual([["EMPNO", true]]));
    o.baglanti = null;
    expect(d.hedefleriYukle()).toBeUndefined();
    expect(c.describeGetir).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["a failed pick", new Error("dialog failed"), /dialog failed/],
    ["an empty file", csv("bos.csv", ""), /no rows/i],
  ])("%s after a good one leaves no file behind, so its rows can never be sent", async (_ad, ikinci, desen) => {
    const { d, secimler } = kur();
    secimler.push(csv("emp.csv", "EMPNO;ENAME\n1;KING\n"), ikinci);
    await d.dosyaSec();
    expect(d.durum).toMatchObject({ dosyaAdi: "emp.csv", satirlar: [["EMPNO", "ENAME"], ["1", "KING"]], dosyaNo: 1, hata: null });
    await d.dosyaSec();
    expect(d.durum).toMatchObject({ dosyaAdi: null, satirlar: null });
    expect(d.durum.hata).toMatch(desen);
  });

  it("a cancelled pick keeps the file", async () => {
    const { d, secimler } = kur();
    secimler.push(csv("emp.csv", "EMPNO\n1\n"));
    await d.dosyaSec();
    await d.dosyaSec();
    expect(d.durum).toMatchObject({ dosyaAdi: "emp.csv", dosyaNo: 1 });
  });

  it("does not close while the import runs; a failure stays in the dialog, success reports and closes", async () => {
    const { d, o, c, cevap } = kur();
    const ilk = d.calistir("INSERT 1", () => [["1"]]);
    expect(d.durum.calisiyor).toBe(true);
    d.kapat();
    expect(o.onKapat).not.toHaveBeenCalled();
    cevap().reddet("ORA-00001: unique constraint violated");
    await ilk;
    expect(d.durum).toMatchObject({ calisiyor: false, hata: expect.stringMatching(/ORA-00001/) });
    expect(o.onBitti).not.toHaveBeenCalled();
    expect(o.onKapat).not.toHaveBeenCalled();

    const ikinci = d.calistir("INSERT 1", () => [["1"], ["2"]]);
    expect(c.veriIceAktar).toHaveBeenLastCalledWith("HR", "INSERT 1", [["1"], ["2"]]);
    expect(d.durum.hata).toBeNull();
    cevap().coz({ eklenen: 2, sureMs: 4 });
    await ikinci;
    expect(o.onBitti).toHaveBeenCalledWith(expect.stringMatching(/2 rows.*HR\.EMP/));
    expect(o.onKapat).toHaveBeenCalledTimes(1);
  });
});
