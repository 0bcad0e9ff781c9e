import { describe, expect, it, vi } from "vitest";
import { varsayilanAyarlar, type ExportAyarlari } from "./ayarlar";
import {
  acilisAyarlari,
  baslatHataMetni,
  baslatmaAkisi,
  cakismaMesaji,
  IstekSayaci,
  kosuDurumu,
  kosularOku,
  kosuSilHataMetni,
  listelenenProfiller,
  type BaslatmaOrtami,
} from "./sihirbaz";

const dizinli = (d: string, p: Partial<ExportAyarlari["cikti"]> = {}) => {
  const a = varsayilanAyarlar();
  a.cikti = { ...a.cikti, dizin: d, ...p };
  return a;
};

function ortam(p: Partial<BaslatmaOrtami> = {}): BaslatmaOrtami {
  return {
    baglanti: "HR",
    dizinSec: vi.fn(async () => null),
    cakisma: vi.fn(async () => ({ dizin: "/x/HR_1", sayi: 0, ornekler: [] })),
    baslat: vi.fn(async () => ({ dizin: "/x/HR_1" })),
    ...p,
  };
}

describe("the start flow", () => {
  it("asks for a folder when none is set and stops without starting when the picker is cancelled", async () => {
    const o = ortam();
    const s = await baslatmaAkisi({ ayarlar: dizinli("  "), devamDizini: null, secim: null, bekleyen: null }, o, vi.fn());
    expect(s).toEqual({ tur: "dizin-yok" });
    expect(o.baslat).not.toHaveBeenCalled();
  });

  it("puts the picked folder into the settings and starts with it", async () => {
    const o = ortam({ dizinSec: vi.fn(async () => "/tmp/out") });
    const secildi = vi.fn();
    const s = await baslatmaAkisi({ ayarlar: dizinli(""), devamDizini: null, secim: null, bekleyen: null }, o, secildi);
    expect(secildi.mock.calls[0]![0].cikti.dizin).toBe("/tmp/out");
    expect(o.baslat).toHaveBeenCalledWith(expect.objectContaining({ cikti: expect.objectContaining({ dizin: "/tmp/out" }) }), null);
    expect(s.tur).toBe("basladi");
  });

  it("with 'sor' and existing files stops at the conflict, then sends the choice while keeping 'sor' for the profile", async () => {
    const bilgi = { dizin: "/x/HR_1", sayi: 12, ornekler: ["a.sql"] };
    const o = ortam({ cakisma: vi.fn(async () => bilgi) });
    const a = dizinli("/x");
    const s1 = await baslatmaAkisi({ ayarlar: a, devamDizini: null, secim: null, bekleyen: null }, o, vi.fn());
    expect(s1).toEqual({ tur: "cakisma", bilgi, ayarlar: a });
    expect(o.baslat).not.toHaveBeenCalled();
    // The settings changed meanwhile: the ones the conflict was found for are sent.
    const s2 = await baslatmaAkisi({ ayarlar: dizinli("/y"), devamDizini: null, secim: "numarala", bekleyen: { bilgi, ayarlar: a } }, o, vi.fn());
    expect(o.cakisma).toHaveBeenCalledTimes(1);
    expect(o.baslat).toHaveBeenCalledWith(expect.objectContaining({ cikti: expect.objectContaining({ dizin: "/x", mevcutDosya: "numarala" }) }), null);
    expect(s2).toMatchObject({ tur: "basladi", ayarlar: { cikti: { mevcutDosya: "sor" } } });
  });

  it("skips the conflict check for a resumption, for other choices and when the check fails", async () => {
    const o = ortam({ cakisma: vi.fn(async () => ({ dizin: "/x", sayi: 3, ornekler: [] })) });
    await baslatmaAkisi({ ayarlar: dizinli("/x"), devamDizini: "/x/HR_0", secim: null, bekleyen: null }, o, vi.fn());
    await baslatmaAkisi({ ayarlar: dizinli("/x", { mevcutDosya: "atla" }), devamDizini: null, secim: null, bekleyen: null }, o, vi.fn());
    expect(o.cakisma).not.toHaveBeenCalled();
    expect(o.baslat).toHaveBeenNthCalledWith(1, expect.anything(), "/x/HR_0");
    const bozuk = ortam({ cakisma: vi.fn(async () => Promise.reject("boom")) });
    expect((await baslatmaAkisi({ ayarlar: dizinli("/x"), devamDizini: null, secim: null, bekleyen: null }, bozuk, vi.fn())).tur).toBe("basladi");
  });

  it("maps the core's refusal codes to texts and passes other texts through", async () => {
    const o = ortam({ baslat: vi.fn(async () => Promise.reject("plan-bos")) });
    const s = await baslatmaAkisi({ ayarlar: dizinli("/x", { mevcutDosya: "uzerine" }), devamDizini: null, secim: null, bekleyen: null }, o, vi.fn());
    expect(s).toMatchObject({ tur: "hata", metin: "Nothing to export — the scope selects no objects." });
    expect(baslatHataMetni("indeks-yok")).toMatch(/no metadata index/);
    expect(baslatHataMetni("kosu-suruyor")).toMatch(/already running/);
    expect(baslatHataMetni("dizin-yok")).toBe("Choose an output folder first.");
    expect(baslatHataMetni("/x/y: Permission denied")).toBe("/x/y: Permission denied");
    expect(kosuSilHataMetni("kosu-suruyor")).toMatch(/already running/);
    expect(kosuSilHataMetni("kosu-degil")).toBe("kosu-degil");
  });
});

describe("the opening settings", () => {
  const oto = { ad: "__son@HR", baglanti: "HR", sonKullanim: "", ayarlar: { kapsam: { semalar: ["SALES"], tipler: ["VIEW"] }, cikti: { paralel: 2 } } };
  const semalar = [{ owner: "BIG", adet: 900 }, { owner: "HR", adet: 10 }];

  it("takes the automatic profile, but a prefill's scope wins over it", () => {
    expect(acilisAyarlari(null, [oto], semalar, "HR").kapsam.semalar).toEqual(["SALES"]);
    const a = acilisAyarlari({ semalar: ["HR"], tipler: [], objeler: [{ owner: "HR", ad: "EMP", tip: "TABLE" }] }, [oto], semalar, "HR");
    expect(a.kapsam).toMatchObject({ semalar: ["HR"], tipler: [], seciliObjeler: [{ owner: "HR", ad: "EMP", tip: "TABLE" }] });
    expect(a.cikti.paralel).toBe(2);
  });

  it("without profile or prefill selects the schema with most objects; another connection's profile does not count", () => {
    expect(acilisAyarlari(null, [{ ...oto, ad: "__son@SALES" }], semalar, "HR").kapsam.semalar).toEqual(["BIG"]);
    expect(acilisAyarlari(null, [], [], "HR").kapsam.semalar).toEqual([]);
  });

  it("lists named profiles that are unbound or bound to this connection", () => {
    const l = [oto, { ...oto, ad: "Nightly", baglanti: null }, { ...oto, ad: "Theirs", baglanti: "SALES" }, { ...oto, ad: "Mine" }];
    expect(listelenenProfiller(l, "HR").map((p) => p.ad)).toEqual(["Nightly", "Mine"]);
  });
});

describe("runs and conflicts", () => {
  const [k] = kosularOku([{ dizin: "/x/HR_1", ad: "HR_1", bitis: null, hatali: 2, toplam: 5, biten: 3, hatalar: [{ is: "j", hata: "ORA-1" }] }]);

  it.each([
    ["the folder of the run going on", { bitis: null }, "/x/HR_1", "suruyor"],
    ["not ended", { bitis: null }, null, "yarim"],
    ["ended with failures", { bitis: "2026-01-01" }, null, "hatali"],
    ["ended cleanly", { bitis: "2026-01-01", hatali: 0 }, "/x/other", "bitti"],
  ] as const)("a run %s reads as %s", (_, p, calisan, durum) => {
    expect(kosuDurumu({ ...k!, ...p }, calisan)).toBe(durum);
  });

  it("lists the examples and marks that there are more", () => {
    expect(cakismaMesaji({ dizin: "/x", sayi: 3, ornekler: ["a", "b"] }).split("\n")).toEqual(["3 output file(s) already exist in /x:", "", "a", "b", "…"]);
    expect(cakismaMesaji({ dizin: "/x", sayi: 1, ornekler: ["a"] }).endsWith("…")).toBe(false);
  });

  it("drops the answers of older requests", () => {
    const s = new IstekSayaci();
    const a = s.yeni();
    const b = s.yeni();
    expect([s.guncel(a), s.guncel(b)]).toEqual([false, true]);
  });
});
