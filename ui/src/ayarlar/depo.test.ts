import { describe, expect, it, vi } from "vitest";
import { ayarDeposuOlustur, DEPO_ANAHTARI } from "./depo";
import { ESKI_VARSAYILAN_FONT, VARSAYILAN, VARSAYILAN_FONT } from "./kayit";

// The storage the windows share, and one window's document element.
function ortam(icerik: Record<string, string> = {}) {
  const harita = new Map(Object.entries(icerik));
  const depolama = {
    getItem: (k: string) => harita.get(k) ?? null,
    setItem: (k: string, v: string) => void harita.set(k, v),
    removeItem: (k: string) => void harita.delete(k),
  } as Storage;
  const kok = document.createElement("html");
  return { harita, depolama, kok, depo: () => ayarDeposuOlustur({ depolama: () => depolama, kok: () => kok }) };
}

describe("loading the record", () => {
  it.each([
    ["a fresh profile", {}],
    ["text that is not JSON", { [DEPO_ANAHTARI]: "{bozuk" }],
    ["JSON that is not an object", { [DEPO_ANAHTARI]: "[1,2]" }],
    ["JSON null", { [DEPO_ANAHTARI]: "null" }],
  ])("%s yields exactly the defaults", (_, icerik) => {
    expect(ortam(icerik).depo().ayarlar()).toEqual(VARSAYILAN);
  });

  it("yields the defaults when the storage cannot be read", () => {
    const depo = ayarDeposuOlustur({
      depolama: () =>
        ({
          getItem: () => {
            throw new Error("denied");
          },
        }) as unknown as Storage,
      kok: () => null,
    });
    expect(depo.ayarlar()).toEqual(VARSAYILAN);
  });

  it("lays stored keys over the defaults as they are, unknown keys and wrong types included", () => {
    const { depo } = ortam({ [DEPO_ANAHTARI]: JSON.stringify({ editorFontBoyu: "14", yeniAyar: [1], dil: "tr" }) });
    expect(depo().ayarlar()).toEqual({ ...VARSAYILAN, editorFontBoyu: "14", yeniAyar: [1], dil: "tr" });
  });

  it("starts in the core's stored language when the record has none of its own, and keeps it", () => {
    const { depolama, kok, harita } = ortam();
    const depo = ayarDeposuOlustur({ depolama: () => depolama, kok: () => kok, cekirdekDili: () => "tr" });
    expect(depo.ayarlar().dil).toBe("tr");
    depo.guncelle({ otomatikCommit: true });
    expect(JSON.parse(harita.get(DEPO_ANAHTARI)!).dil).toBe("tr");
    // A language the user chose wins over the core's.
    const secili = ortam({ [DEPO_ANAHTARI]: JSON.stringify({ dil: "en" }) });
    const d2 = ayarDeposuOlustur({ depolama: () => secili.depolama, kok: () => secili.kok, cekirdekDili: () => "tr" });
    expect(d2.ayarlar().dil).toBe("en");
  });

  it("reads the core's language from the marker the host puts into the page", () => {
    const meta = document.createElement("meta");
    meta.name = "talbr-dil";
    meta.content = "tr";
    document.head.append(meta);
    try {
      expect(ortam().depo().ayarlar().dil).toBe("tr");
      meta.content = "de";
      expect(ortam().depo().ayarlar().dil).toBe(VARSAYILAN.dil);
    } finally {
      meta.remove();
    }
    expect(ortam().depo().ayarlar().dil).toBe(VARSAYILAN.dil);
  });

  it("reads the old default font list as the current one, without writing", () => {
    const o = ortam({ [DEPO_ANAHTARI]: JSON.stringify({ editorFontAilesi: ESKI_VARSAYILAN_FONT }) });
    expect(o.depo().ayarlar().editorFontAilesi).toBe(VARSAYILAN_FONT);
    expect(JSON.parse(o.harita.get(DEPO_ANAHTARI)!)).toEqual({ editorFontAilesi: ESKI_VARSAYILAN_FONT });
  });
});

describe("changing the record", () => {
  it("merges, writes the whole record, keeps unknown keys and tells subscribers in order after the write", () => {
    const o = ortam({ [DEPO_ANAHTARI]: JSON.stringify({ yeniAyar: 1 }) });
    const depo = o.depo();
    const gorulen: string[] = [];
    depo.dinle((k) => gorulen.push(`a:${k.fetchTampon}:${JSON.parse(o.harita.get(DEPO_ANAHTARI)!).fetchTampon}`));
    const birak = depo.dinle(() => gorulen.push("b"));
    const once = depo.ayarlar();
    expect(depo.ayarlar()).toBe(once);
    depo.guncelle({ fetchTampon: 2000 });
    expect(depo.ayarlar()).not.toBe(once);
    birak();
    depo.guncelle({ bosDegerGoster: false });
    expect(gorulen).toEqual(["a:2000:2000", "b", "a:2000:2000"]);
    expect(JSON.parse(o.harita.get(DEPO_ANAHTARI)!)).toEqual({
      ...VARSAYILAN,
      yeniAyar: 1,
      fetchTampon: 2000,
      bosDegerGoster: false,
    });
  });

  it("a failing subscriber does not keep the others from hearing", () => {
    const depo = ortam().depo();
    const sonraki = vi.fn();
    vi.spyOn(console, "error").mockImplementation(() => {});
    depo.dinle(() => {
      throw new Error("view gone");
    });
    depo.dinle(sonraki);
    depo.guncelle({ dil: "tr" });
    expect(sonraki).toHaveBeenCalledOnce();
  });

  it("reset returns every key to its default except the language, and leaves other storage keys alone", () => {
    const o = ortam({ tema: "koyu", zoom: "120" });
    const depo = o.depo();
    depo.guncelle({ dil: "tr", vurguRengi: "mor", fetchTampon: 200 });
    depo.sifirla();
    expect(depo.ayarlar()).toEqual({ ...VARSAYILAN, dil: "tr" });
    expect([o.harita.get("tema"), o.harita.get("zoom")]).toEqual(["koyu", "120"]);
  });

  it("reloading from storage announces without writing", () => {
    const o = ortam();
    const depo = o.depo();
    const dinleyici = vi.fn();
    depo.dinle(dinleyici);
    o.harita.set(DEPO_ANAHTARI, JSON.stringify({ koyuStil: "neon" }));
    const yazilan = o.harita.get(DEPO_ANAHTARI);
    depo.depodanYukle();
    expect(dinleyici).toHaveBeenCalledWith(expect.objectContaining({ koyuStil: "neon" }));
    expect(o.harita.get(DEPO_ANAHTARI)).toBe(yazilan);
    expect(o.kok.getAttribute("data-koyu-stil")).toBe("neon");
  });
});

describe("page attributes", () => {
  it.each([
    [{}, null, null],
    [{ vurguRengi: "mavi", koyuStil: "monokai" }, "mavi", "monokai"],
    [{ vurguRengi: "amber", koyuStil: "tallowbracken" }, null, null],
  ] as const)("%j", (kismi, vurgu, stil) => {
    const o = ortam({ [DEPO_ANAHTARI]: JSON.stringify({ vurguRengi: "yesil", koyuStil: "neon" }) });
    const depo = o.depo();
    expect(o.kok.getAttribute("data-vurgu")).toBe("yesil");
    depo.guncelle({ vurguRengi: "amber", koyuStil: "tallowbracken", ...kismi });
    expect([o.kok.getAttribute("data-vurgu"), o.kok.getAttribute("data-koyu-stil")]).toEqual([vurgu, stil]);
  });
});

describe("the line-end default", () => {
  it.each([
    ["Linux x86_64", "lf"],
    ["MacIntel", "lf"],
    ["Win32", "crlf"],
  ])("on %s is %s", async (platform, beklenen) => {
    vi.resetModules();
    const ozellik = vi.spyOn(navigator, "platform", "get").mockReturnValue(platform);
    const { VARSAYILAN: v } = await import("./kayit");
    expect(v.aktarSatirSonu).toBe(beklenen);
    ozellik.mockRestore();
  });
});
