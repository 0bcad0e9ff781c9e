// The data tab's controller without a page: the session calls are recorded and answer at once unless the test makes
// one fail, and the tab's owner is a plain object the test changes as the active connection would.
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { VeriDenetcisi, type VeriCagrilari, type VeriOrtami } from "./veri-denetcisi";

function kur() {
  const hatalar: Partial<Record<keyof VeriCagrilari, unknown>> = {};
  const cagri =
    <T>(ad: keyof VeriCagrilari, yanit: (...a: never[]) => T) =>
    async (...a: never[]) => {
      const h = hatalar[ad];
      if (h !== undefined) {
        delete hatalar[ad];
        throw h;
      }
      return yanit(...a);
    };
  const c = {
    wsCalistir: vi.fn(cagri("wsCalistir", () => ({ kolonlar: ["N"], tipler: ["NUMBER"], satirlar: [{ N: "1" }], bitti: false }))),
    wsDevam: vi.fn(cagri("wsDevam", () => ({ satirlar: [{ N: "2" }], bitti: true }))),
    wsCommit: vi.fn(cagri("wsCommit", () => null)),
    wsRollback: vi.fn(cagri("wsRollback", () => null)),
    wsKapat: vi.fn(cagri("wsKapat", () => null)),
  } satisfies VeriCagrilari;
  const mesajlar: [string, string | undefined][] = [];
  const oturum: (string | null)[] = [];
  const o: VeriOrtami = {
    owner: "HR",
    ad: "EMP",
    baglanti: "HR",
    wsId: 3,
    onMesaj: (m, t) => void mesajlar.push([m, t]),
    onOturum: (b) => void oturum.push(b),
  };
  const d = new VeriDenetcisi(c, () => o);
  return { d, o, c, mesajlar, oturum, hataVer: (ad: keyof VeriCagrilari, e: unknown) => void (hatalar[ad] = e) };
}

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

describe("data tab controller", () => {
  it("lets the session go on another connection unless it holds a transaction; commit then ends it there", async () => {
    const { d, o, c, mesajlar, oturum, hataVer } = kur();
    d.gosterildi();
    await vi.waitFor(() => expect(d.durum.sonucBaglanti).toBe("HR"));
    o.baglanti = "TEST";
    d.baglantiDegisti();
    expect(c.wsKapat).toHaveBeenCalledWith("HR", 3);
    expect(d.durum).toMatchObject({ sonuc: null, sonucBaglanti: null });
    expect(oturum.at(-1)).toBeNull();

    o.baglanti = "HR";
    d.gosterildi();
    await vi.waitFor(() => expect(d.durum.sonuc).not.toBeNull());
    await d.kilitle();
    expect(c.wsCalistir).toHaveBeenLastCalledWith("HR", 3, expect.stringMatching(/ROWID/i), {}, true);
    expect(d.durum).toMatchObject({ islemAcik: true, kilitAcik: true });
    o.baglanti = "TEST";
    d.baglantiDegisti();
    expect(c.wsKapat).toHaveBeenCalledTimes(1);
    expect(d.durum.sonucBaglanti).toBe("HR");

    // A failed commit is reported and keeps the transaction.
    hataVer("wsCommit", "ORA-02091: transaction rolled back");
    await d.bitir("commit");
    expect(mesajlar.at(-1)).toEqual([expect.stringMatching(/ORA-02091/), "hata"]);
    expect(d.durum.islemAcik).toBe(true);

    await d.bitir("commit");
    expect(c.wsCommit).toHaveBeenCalledTimes(2);
    expect(mesajlar.at(-1)).toEqual(["HR.EMP: COMMIT", undefined]);
    expect(d.durum).toMatchObject({ islemAcik: false, kilitAcik: false, sonuc: null });
    expect(c.wsKapat).toHaveBeenCalledTimes(2);
    expect(oturum.at(-1)).toBeNull();
  });

  it("appends the next rows to those shown; a failed fetch is reported and keeps them", async () => {
    const { d, c, mesajlar, hataVer } = kur();
    d.gosterildi();
    await vi.waitFor(() => expect(d.durum.sonuc?.bitti).toBe(false));
    hataVer("wsDevam", "ORA-01555: snapshot too old");
    await d.dahaFazla();
    expect(mesajlar).toEqual([[expect.stringMatching(/ORA-01555/), "hata"]]);
    expect(d.durum.sonuc?.satirlar).toEqual([{ N: "1" }]);
    await d.dahaFazla();
    expect(c.wsDevam).toHaveBeenLastCalledWith("HR", 3, 500);
    expect(d.durum.sonuc).toMatchObject({ satirlar: [{ N: "1" }, { N: "2" }], bitti: true });
    // All rows are in: nothing more is asked.
    await d.dahaFazla();
    expect(c.wsDevam).toHaveBeenCalledTimes(2);
  });
});
