// The settings window's controller without a page: the calls are a record in memory, a clipboard and a language
// switch that answer when the test says so.
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN, type AyarKaydi } from "../ayarlar";
import type { DilDegisimiSecenekleri } from "../pencere/dil-degisimi";
import { AyarlarDenetcisi, satirIpucu, type AyarCagrilari } from "./denetci";
import { KATEGORILER, type Satir } from "./satirlar";

function sozHazir<T>() {
  let coz!: (v: T) => void;
  const soz = new Promise<T>((c) => (coz = c));
  return { soz, coz };
}

function kur(ilk: Partial<AyarKaydi> = {}, kategori: string | null = null) {
  let kayit: AyarKaydi = { ...VARSAYILAN, dil: "en", ...ilk };
  const pano = sozHazir<string>();
  const izleme = sozHazir<unknown>();
  const c = {
    ayarlar: () => kayit,
    ayarlariGuncelle: vi.fn((k: Partial<AyarKaydi>) => void (kayit = { ...kayit, ...k })),
    ayarlariSifirla: vi.fn(() => void (kayit = { ...VARSAYILAN, dil: kayit.dil })),
    dilDegistir: vi.fn(async (k: Partial<AyarKaydi>, s: DilDegisimiSecenekleri) => {
      const devam = await s.onayIste({ baslik: "b", mesaj: "m", evet: "e" });
      if (devam) kayit = { ...kayit, ...k };
      return devam;
    }),
    panoyaYaz: vi.fn(() => Promise.resolve()),
    panoOku: () => pano.soz,
    izlemeDurum: () => izleme.soz,
    temaModu: () => "sistem" as const,
    temaModuAyarla: vi.fn(),
    zoom: () => 100,
    zoomIste: vi.fn(),
    mesaj: vi.fn(),
  } satisfies AyarCagrilari;
  const d = new AyarlarDenetcisi(c, kategori);
  return { d, c, pano, izleme, kayit: () => kayit };
}

const satir = (id: string): Satir => KATEGORILER.flatMap((k) => k.gruplar.flatMap((g) => g.satirlar)).find((s) => s.id === id)!;
const tus = (key: string, on: Partial<Record<"ctrlKey" | "shiftKey" | "altKey" | "metaKey", boolean>> = {}) => ({
  key,
  ctrlKey: false,
  shiftKey: false,
  altKey: false,
  metaKey: false,
  ...on,
});

// The texts come from the English table.
beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

describe("the settings controller", () => {
  it("opens on the asked category, an unknown one on the first; a category clears the search", () => {
    expect(kur({}, "kisayollar").d.durum.kategoriId).toBe("kisayollar");
    const { d } = kur({}, "yok-boyle");
    expect(d.durum.kategoriId).toBe(KATEGORILER[0]!.id);
    d.aramaYaz("font");
    d.kategoriSec("veri");
    expect(d.durum).toMatchObject({ kategoriId: "veri", arama: "" });
  });

  it("writes a change at once and each row goes back to its own default", () => {
    const { d, c, kayit } = kur({ kisayolOzel: { kaydet: "f4", debugDevam: "f9" } });
    const gorulen: number[] = [];
    d.dinle(() => gorulen.push(d.anlik().kayit.editorFontBoyu));
    d.yaz({ editorFontBoyu: 16 });
    expect(c.ayarlariGuncelle).toHaveBeenLastCalledWith({ editorFontBoyu: 16 });
    expect(gorulen).toEqual([16]);
    d.varsayilanaDon(satir("editorFontBoyu"));
    expect(kayit().editorFontBoyu).toBe(VARSAYILAN.editorFontBoyu);
    d.varsayilanaDon(satir("kisayol:kaydet"));
    expect(kayit().kisayolOzel).toEqual({ debugDevam: "f9" });
    expect(d.durum.kayit).toEqual(kayit());
  });

  it.each([
    { ad: "a modifier alone is ignored and the capture goes on", tus: tus("Shift", { shiftKey: true }), yakalanan: "kaydet", hata: null, ozel: {} },
    { ad: "Escape ends the capture and binds nothing", tus: tus("Escape"), yakalanan: null, hata: null, ozel: {} },
    { ad: "a fixed key is refused with the reason", tus: tus("=", { ctrlKey: true }), yakalanan: null, hata: "Ctrl+= is a fixed shortcut", ozel: {} },
    { ad: "a free key is bound", tus: tus("F4"), yakalanan: null, hata: null, ozel: { kaydet: "f4" } },
  ])("captures a shortcut: $ad", (o) => {
    const { d, kayit } = kur();
    d.kisayolYakala("kaydet");
    expect(d.mesgul).toBe(true);
    d.kisayolTusu("kaydet", o.tus);
    expect(d.durum.yakalanan).toBe(o.yakalanan);
    expect(d.durum.kisayolHata).toBe(o.hata);
    expect(kayit().kisayolOzel).toEqual(o.ozel);
  });

  it("a new capture clears the last refusal; leaving the field keeps it", () => {
    const { d } = kur();
    d.kisayolYakala("kaydet");
    d.kisayolTusu("kaydet", tus("=", { ctrlKey: true }));
    d.kisayolYakala(null);
    expect(d.durum.kisayolHata).not.toBeNull();
    d.kisayolYakala("kaydet");
    expect(d.durum.kisayolHata).toBeNull();
  });

  it("Escape clears the search first, then asks the window to close", () => {
    const { d } = kur();
    d.aramaYaz("font");
    expect(d.kacis()).toBe(false);
    expect(d.durum.arama).toBe("");
    expect(d.kacis()).toBe(true);
  });

  it("the import box takes the clipboard unless something was typed first", async () => {
    const a = kur();
    a.d.iceAc();
    a.pano.coz('{"x":1}');
    await a.pano.soz;
    expect(a.d.durum.ice).toEqual({ metin: '{"x":1}', sonuc: null });

    const b = kur();
    b.d.iceAc();
    b.d.iceMetinYaz("{}");
    b.pano.coz('{"x":1}');
    await b.pano.soz;
    expect(b.d.durum.ice?.metin).toBe("{}");
  });

  it("an import that is not a valid record changes nothing and says so; a valid one is applied", async () => {
    const { d, c, kayit } = kur();
    for (const metin of ['{"editorFontBoyu":"14"}', "{bozuk", "[]"]) {
      d.iceAc();
      d.iceMetinYaz(metin);
      await d.iceUygula();
      expect(d.durum.ice?.sonuc).toEqual({ basari: false, metin: "This is not a valid settings JSON — nothing was changed" });
    }
    expect(c.ayarlariGuncelle).not.toHaveBeenCalled();
    expect(c.mesaj).toHaveBeenCalledTimes(3);

    d.iceMetinYaz('{"editorFontBoyu":14}');
    await d.iceUygula();
    expect(kayit().editorFontBoyu).toBe(14);
    expect(d.durum).toMatchObject({ ice: null, durum: "Settings imported" });
    expect(d.durum.kayit.editorFontBoyu).toBe(14);
  });

  it("a language change waits for the confirmation; a refusal changes nothing, also from an import", async () => {
    const { d, kayit } = kur();
    d.dilSec("tr");
    await vi.waitFor(() => expect(d.durum.onay).not.toBeNull());
    expect(d.mesgul).toBe(true);
    d.durum.onay!.coz(false);
    await vi.waitFor(() => expect(d.durum.onay).toBeNull());
    expect(d.durum.kayit.dil).toBe("en");

    d.iceAc();
    d.iceMetinYaz('{"dil":"tr","editorFontBoyu":14}');
    const uygula = d.iceUygula();
    await vi.waitFor(() => expect(d.durum.onay).not.toBeNull());
    d.durum.onay!.coz(true);
    await uygula;
    expect(kayit()).toMatchObject({ dil: "tr", editorFontBoyu: 14 });
    // The windows reload in the new language; the box stays as it was until then.
    expect(d.durum.ice).not.toBeNull();
  });

  it("reset reloads the record and says so; export copies it indented", () => {
    const { d, c } = kur({ editorFontBoyu: 16 });
    d.sifirlaSor(true);
    d.sifirla();
    expect(d.durum).toMatchObject({ sifirlaSoru: false, kayit: { ...VARSAYILAN, dil: "en" } });
    expect(c.mesaj).toHaveBeenLastCalledWith("Settings restored to defaults");
    d.disaAktar();
    expect(c.panoyaYaz).toHaveBeenCalledWith(JSON.stringify(d.durum.kayit, null, 2));
  });

  it("theme and zoom: a pick goes out, a change from elsewhere only shows", () => {
    const { d, c } = kur();
    d.temaSec("koyu");
    d.zoomSec(125);
    expect(c.temaModuAyarla).toHaveBeenCalledWith("koyu");
    expect(c.zoomIste).toHaveBeenCalledWith(125);
    d.temaDegisti("acik");
    d.zoomDegisti(90);
    expect(d.durum).toMatchObject({ temaModu: "acik", zoom: 90 });
    expect(c.temaModuAyarla).toHaveBeenCalledTimes(1);
  });

  it("the monitoring row shows what the file holds; an answer after the window went is dropped", async () => {
    const a = kur();
    a.d.ac();
    a.izleme.coz({ depo: { boyutBayt: 3 * 1048576 }, aktifler: [] });
    await vi.waitFor(() => expect(a.d.durum.izlemeAlani).not.toBeNull());
    expect(satirIpucu(satir("izlemeBoyutMb"), a.d.durum, null)).toContain("3.0 MB");

    const b = kur();
    b.d.ac();
    b.d.kapat();
    b.izleme.coz({ depo: { boyutBayt: 1 }, aktifler: [] });
    await b.izleme.soz;
    await Promise.resolve();
    expect(b.d.durum.izlemeAlani).toBeNull();
  });

  it("hints: a customised shortcut names the profile's key, the metadata row the connection", () => {
    const { d } = kur({ kisayolOzel: { debugDevam: "f9" } });
    expect(satirIpucu(satir("kisayol:debugDevam"), d.durum, null)).toBe("Profile default: F8");
    const meta = KATEGORILER.flatMap((k) => k.gruplar.flatMap((g) => g.satirlar)).find((s) => s.kontrol.tur === "metadata")!;
    expect(satirIpucu(meta, d.durum, "HR")).not.toBe(satirIpucu(meta, d.durum, null));
    expect(satirIpucu(meta, d.durum, "HR")).toContain("HR");
  });
});
