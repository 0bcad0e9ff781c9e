import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import {
  pencereDiliniKur,
  YENIDEN_YUKLEME_ONCESI,
  yenidenYukle,
  YUKLEME_ARASI_ANAHTARI,
  yuklemeArasiAl,
  yuklemeArasiSakla,
} from "./yeniden-yukleme";

let kabuk: SahteKabuk;
beforeEach(() => {
  sessionStorage.clear();
  cagriDurumunuSifirla();
  ayarlariGuncelle({ ...VARSAYILAN });
  kabuk = sahteKabukKur();
});
afterEach(() => {
  vi.restoreAllMocks();
  sahteKabukKaldir();
});

describe("the reload carry-over", () => {
  it("gives each slot back once", () => {
    yuklemeArasiSakla("baglantilar", { acik: ["A", "B"], aktif: "B" });
    yuklemeArasiSakla("paneller", { turler: ["dba", "git"], aktif: "git" });
    expect(yuklemeArasiAl("baglantilar")).toEqual({ acik: ["A", "B"], aktif: "B" });
    expect(yuklemeArasiAl("baglantilar")).toBeNull();
    expect(yuklemeArasiAl("paneller")).toEqual({ turler: ["dba", "git"], aktif: "git" });
    expect(sessionStorage.getItem(YUKLEME_ARASI_ANAHTARI)).toBeNull();
  });

  it.each(["{bozuk", "[1]", '"metin"'])("does nothing over stored text %s that is not a JSON object", (ham) => {
    sessionStorage.setItem(YUKLEME_ARASI_ANAHTARI, ham);
    yuklemeArasiSakla("baglantilar", { acik: ["A"], aktif: null });
    expect(sessionStorage.getItem(YUKLEME_ARASI_ANAHTARI)).toBe(ham);
    expect(yuklemeArasiAl("baglantilar")).toBeNull();
  });

  it("does nothing when the storage refuses", () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("QuotaExceededError");
    });
    expect(() => yuklemeArasiSakla("baglantilar", { acik: [], aktif: null })).not.toThrow();
    expect(yuklemeArasiAl("baglantilar")).toBeNull();
  });
});

describe("yenidenYukle", () => {
  it("tells the core the language, lets the views save their slots, then reloads", async () => {
    ayarlariGuncelle({ dil: "tr" });
    const sira: string[] = [];
    kabuk.yanitlayici = (cmd, args) => {
      sira.push(`${cmd} ${JSON.stringify(args)}`);
      return Promise.reject("core busy");
    };
    window.addEventListener(
      YENIDEN_YUKLEME_ONCESI,
      () => {
        sira.push("oncesi");
        yuklemeArasiSakla("baglantilar", { acik: ["A"], aktif: "A" });
      },
      { once: true },
    );
    await yenidenYukle(() => sira.push("yenile"));
    expect(sira).toEqual(['dil_ayarla {"dil":"tr"}', "oncesi", "yenile"]);
    expect(yuklemeArasiAl("baglantilar")).toEqual({ acik: ["A"], aktif: "A" });
  });
});

describe("pencereDiliniKur", () => {
  it("sets the page's language, tells the core, and notes nothing when every entry is translated", async () => {
    vi.spyOn(navigator, "language", "get").mockReturnValue("tr-TR");
    ayarlariGuncelle({ dil: "sistem" });
    const uyari = vi.spyOn(console, "warn");
    pencereDiliniKur();
    await new Promise((c) => setTimeout(c, 0));
    expect(document.documentElement.lang).toBe("tr");
    expect(kabuk.komutlar().map((g) => [g.cmd, g.args])).toEqual([["dil_ayarla", { dil: "tr" }]]);
    expect(uyari).not.toHaveBeenCalled();
    expect(window.__dilDenetim?.()).toEqual([]);
  });
});
