import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { DisaAktarmaDenetcisi, type ExportCagrilari } from "./denetci";
import { DEVAM_BEKLEME_MS, DURUM_ARALIK_MS, ONIZLEME_BEKLEME_MS, OTOMATIK_PROFIL_BEKLEME_MS, SAYIM_BEKLEME_MS } from "./sihirbaz";

const SAYIM = { toplam: 42, invalid: 1, gruplar: [{ owner: "HR", tip: "TABLE", adet: 42, invalid: 1 }], ornekler: [], sureMs: 3 };
const SEMALAR = [{ owner: "HR", adet: 42 }, { owner: "SALES", adet: 7 }];

// Calls the test answers by hand, in the order it chooses: each call leaves its answer function here.
const elden = (bekleyen: ((y: unknown) => void)[]) => () => new Promise<unknown>((coz) => void bekleyen.push(coz));

type Cagri = { ad: keyof ExportCagrilari; args: unknown[] };

function kur(yanit: Partial<Record<keyof ExportCagrilari, (...a: any[]) => Promise<unknown>>> = {}, onSecim: any = null) {
  const cagrilar: Cagri[] = [];
  const varsayilan: Record<keyof ExportCagrilari, (...a: any[]) => Promise<unknown>> = {
    semalar: async () => SEMALAR,
    profiller: async () => [],
    profilKaydet: async () => [],
    profilSil: async () => [],
    sayim: async () => SAYIM,
    kosular: async () => [],
    kosuSil: async () => null,
    devamBilgisi: async () => null,
    durum: async () => null,
    ddlOnizleme: async () => ({ ddl: "CREATE TABLE HR.EMP (ID NUMBER);", obje: "HR.EMP" }),
    dizinSec: async () => null,
    cakisma: async () => ({ sayi: 0 }),
    baslat: async () => ({ dizin: "/out/HR_1" }),
    duraklat: async () => null,
    iptal: async () => null,
    klasorAc: async () => null,
  };
  const cagri = Object.fromEntries(
    Object.keys(varsayilan).map((ad) => [
      ad,
      (...args: unknown[]) => {
        cagrilar.push({ ad: ad as keyof ExportCagrilari, args });
        return (yanit[ad as keyof ExportCagrilari] ?? varsayilan[ad as keyof ExportCagrilari])(...args);
      },
    ]),
  ) as unknown as ExportCagrilari;
  const mesajlar: string[] = [];
  const kapat = vi.fn();
  const d = new DisaAktarmaDenetcisi({ baglanti: "HR", onSecim, cagri, mesaj: (m) => void mesajlar.push(m), kapat });
  const ne = (ad: keyof ExportCagrilari) => cagrilar.filter((c) => c.ad === ad).map((c) => c.args);
  return { d, cagrilar, ne, mesajlar, kapat };
}

// Lets the answers already given reach the controller.
const akit = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  vi.useFakeTimers();
});
afterEach(() => vi.useRealTimers());

describe("the export wizard's controller", () => {
  it("opens with the schemas and profiles, then counts the scope once it is quiet; only the newest count is shown", async () => {
    const sayimlar: ((y: unknown) => void)[] = [];
    const { d, ne } = kur({ sayim: elden(sayimlar) });
    d.ac();
    await akit();
    expect(d.durum.hazir).toBe(true);
    // Without a profile or prefill the largest schema is taken; nothing is counted before the quiet period.
    expect(d.durum.ayarlar.kapsam.semalar).toEqual(["HR"]);
    expect(ne("sayim")).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(SAYIM_BEKLEME_MS);
    expect(ne("sayim")).toHaveLength(1);
    d.kapsamDegistir({ semalar: ["HR", "SALES"] });
    d.kapsamDegistir({ dahil: "EMP%" });
    await vi.advanceTimersByTimeAsync(SAYIM_BEKLEME_MS);
    // Two edits in one quiet period: one count, of the last scope.
    expect(ne("sayim")).toHaveLength(2);
    expect(ne("sayim")[1]![1]).toMatchObject({ semalar: ["HR", "SALES"], dahil: "EMP%" });
    sayimlar[1]!({ ...SAYIM, toplam: 7 });
    await akit();
    sayimlar[0]!(SAYIM);
    await akit();
    expect(d.durum.sayim?.toplam).toBe(7);
    // A broken pattern is shown without a count, and the late answer of the count before it is dropped.
    d.kapsamDegistir({ dahil: "re:(" });
    await vi.advanceTimersByTimeAsync(SAYIM_BEKLEME_MS);
    expect(ne("sayim")).toHaveLength(2);
    expect(d.durum.sayimHata).not.toBe("");
    expect(d.durum.sayim?.toplam).toBe(7);
    d.birak();
  });

  it("saves the automatic profile once after a quiet period of changes, never for the opening's own settings", async () => {
    const oto = { ad: "__son@HR", baglanti: "HR", sonKullanim: "", ayarlar: { cikti: { dizin: "/out" } } };
    const { d, ne } = kur({ profiller: async () => [oto] });
    d.ac();
    await vi.advanceTimersByTimeAsync(OTOMATIK_PROFIL_BEKLEME_MS * 2);
    expect(d.durum.ayarlar.cikti.dizin).toBe("/out");
    expect(ne("profilKaydet")).toHaveLength(0);
    d.degistir("cikti", "paralel", 2);
    await vi.advanceTimersByTimeAsync(OTOMATIK_PROFIL_BEKLEME_MS / 2);
    d.degistir("cikti", "paralel", 3);
    await vi.advanceTimersByTimeAsync(OTOMATIK_PROFIL_BEKLEME_MS);
    expect(ne("profilKaydet")).toHaveLength(1);
    expect(ne("profilKaydet")[0]![0]).toMatchObject({ ad: "__son@HR", baglanti: "HR", ayarlar: { cikti: { paralel: 3, dizin: "/out" } } });
    // Closing saves what is left and closes.
    d.kapat();
    expect(ne("profilKaydet")).toHaveLength(2);
    d.birak();
  });

  it("lists the output folder's runs, dropping the answer for a folder left since, and offers the resume", async () => {
    const eski: ((y: unknown) => void)[] = [];
    const { d, ne } = kur({
      kosular: (dizin: string) => (dizin === "/a" ? elden(eski)() : Promise.resolve([{ dizin: "/b/r1", ad: "r1", bitis: null }])),
      devamBilgisi: async () => ({ dizin: "/b/r1", biten: 3, toplam: 10 }),
    });
    d.ac();
    await akit();
    expect(d.durum.kosular).toEqual([]);
    d.degistir("cikti", "dizin", "/a");
    d.degistir("cikti", "dizin", "/b");
    await akit();
    eski[0]!([{ dizin: "/a/x", ad: "x" }]);
    await akit();
    expect(d.durum.kosular?.map((k) => k.ad)).toEqual(["r1"]);
    expect(d.altBaslik("kosular")).toBe("1 runs · 1 unfinished");
    await vi.advanceTimersByTimeAsync(DEVAM_BEKLEME_MS);
    expect(ne("devamBilgisi").at(-1)![1]).toMatchObject({ cikti: { dizin: "/b" } });
    expect(d.durum.devam).toMatchObject({ dizin: "/b/r1", biten: 3 });
    // Deleting the run withdraws its resume offer.
    d.kosuSil(d.durum.kosular![0]!);
    await akit();
    expect(d.durum.kosular).toEqual([]);
    expect(d.durum.devam).toBeNull();
    d.birak();
  });

  it("drops a resume offer that comes back after the settings it was asked for changed", async () => {
    const devamlar: ((y: unknown) => void)[] = [];
    const { d, ne } = kur({ devamBilgisi: elden(devamlar) });
    d.ac();
    await akit();
    await vi.advanceTimersByTimeAsync(DEVAM_BEKLEME_MS);
    expect(ne("devamBilgisi")).toHaveLength(1);
    d.degistir("cikti", "dizin", "/b");
    devamlar[0]!({ dizin: "/a/r1", biten: 1, toplam: 2 });
    await akit();
    expect(d.durum.devam).toBeNull();
    await vi.advanceTimersByTimeAsync(DEVAM_BEKLEME_MS);
    devamlar[1]!({ dizin: "/b/r1", biten: 1, toplam: 2 });
    await akit();
    expect(d.durum.devam?.dizin).toBe("/b/r1");
    d.birak();
  });

  it("asks about files of an earlier run, starts with the answer and polls the run until a new one is asked for", async () => {
    const { d, ne, mesajlar } = kur({ cakisma: async () => ({ dizin: "/out", sayi: 3, ornekler: ["a.sql"] }), durum: async () => ({ bitti: false, dizin: "/out/HR_1", toplam: 5 }) });
    d.ac();
    await akit();
    d.degistir("cikti", "dizin", "/out");
    await d.baslat(null, null);
    expect(d.durum.bekleyen?.bilgi.sayi).toBe(3);
    expect(ne("baslat")).toHaveLength(0);
    await d.baslat(null, "atla");
    expect(ne("baslat")).toHaveLength(1);
    expect(ne("baslat")[0]![1]).toMatchObject({ cikti: { mevcutDosya: "atla" } });
    expect(d.durum.bekleyen).toBeNull();
    expect(d.durum.ilerlemeAcik).toBe(true);
    expect(mesajlar.at(-1)).toContain("/out/HR_1");
    const once = ne("durum").length;
    await vi.advanceTimersByTimeAsync(DURUM_ARALIK_MS * 3);
    expect(ne("durum").length).toBe(once + 3);
    expect(d.kosuyor()).toBe(true);
    d.yeniKosu();
    await vi.advanceTimersByTimeAsync(DURUM_ARALIK_MS * 3);
    expect(ne("durum").length).toBe(once + 3);
    d.birak();
  });

  it("takes one start at a time, and a start without a folder that the picker leaves empty moves to the Output step", async () => {
    const secim: ((y: unknown) => void)[] = [];
    const { d, ne, mesajlar } = kur({ dizinSec: elden(secim) });
    d.ac();
    await akit();
    const a = d.baslat(null, null);
    const b = d.baslat(null, null);
    expect(d.durum.basliyor).toBe(true);
    secim[0]!(null);
    await Promise.all([a, b]);
    expect(ne("dizinSec")).toHaveLength(1);
    expect(ne("baslat")).toHaveLength(0);
    expect(d.durum.adim).toBe("cikti");
    expect(d.durum.basliyor).toBe(false);
    expect(mesajlar).toEqual(["Choose an output folder first."]);
    d.birak();
  });

  it("asks for the DDL preview again after a quiet period of DDL changes once it was shown; not before", async () => {
    const { d, ne } = kur();
    d.ac();
    await akit();
    d.degistir("ddl", "storage", true);
    await vi.advanceTimersByTimeAsync(ONIZLEME_BEKLEME_MS * 2);
    expect(ne("ddlOnizleme")).toHaveLength(0);
    d.onizlemeIste();
    await akit();
    expect(d.durum.onizleme?.obje).toBe("HR.EMP");
    d.degistir("ddl", "grantlar", false);
    await vi.advanceTimersByTimeAsync(ONIZLEME_BEKLEME_MS);
    expect(ne("ddlOnizleme")).toHaveLength(2);
    // A setting the preview does not show asks nothing.
    d.degistir("cikti", "paralel", 2);
    await vi.advanceTimersByTimeAsync(ONIZLEME_BEKLEME_MS);
    expect(ne("ddlOnizleme")).toHaveLength(2);
    d.birak();
  });

  it("leaves nothing behind once the view goes: no count, save, resume or poll after it", async () => {
    const { d, cagrilar } = kur({ durum: async () => ({ bitti: false, dizin: "/out/HR_1" }) });
    d.ac();
    await akit();
    expect(d.durum.ilerlemeAcik).toBe(true);
    d.degistir("cikti", "paralel", 2);
    const n = cagrilar.length;
    d.birak();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(cagrilar.slice(n)).toEqual([]);
  });
});
