import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { olayYay } from "../cagri/olaylar";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { httpTasima } from "../kabuk/http";
import type { Alicilar } from "../kabuk/tasima";
import { denetliDinle, gonderenGecerli, wsEtiketiMi } from "./gonderen";

const bekle = async (n = 3) => {
  for (let i = 0; i < n; i++) await new Promise((c) => setTimeout(c, 0));
};

describe("gonderenGecerli", () => {
  it.each([
    ["by-baglan", "baglantilar", true],
    ["by-baglan", "main", false],
    ["by-baglan", "ayarlar", false],
    ["by-baglan", "", false],
    ["by-liste", "baglantilar", true],
    ["by-mesaj", "ws-1", false],
    ["by-acik", "main", true],
    ["by-acik", "baglantilar", false],
    ["by-baglan-sonuc", "baglantilar", false],
    ["ay-yeniden-yukle", "ayarlar", true],
    ["ay-yeniden-yukle", "baglantilar", false],
    ["ay-yeniden-yukle", "ayarlar2", false],
    ["ay-metadata", "git-ayarlar", false],
    ["ay-durum-sor", "ayarlar", true],
    ["ay-durum", "main", true],
    ["ay-durum", "ayarlar", false],
    ["ay-aktif", "main", true],
    ["ga-projeler", "git-ayarlar", true],
    ["ga-kapandi", "git-izlenen", false],
    ["gi-degisti", "git-izlenen", true],
    ["gi-obje-ac", "git-ayarlar", false],
    ["wsp-geri", "ws-12", true],
    ["wsp-geri", "ws-", false],
    ["wsp-geri", "ws-1x", false],
    ["wsp-geri", "main", false],
    ["wsp-icerik", "ws-3", true],
    ["wsp-durum", "main", true],
    ["wsp-durum", "ws-3", false],
    ["wsp-geri-iste", "ws-3", false],
    ["wsp-kapandi", "", true],
    ["wsp-kapandi", "ws-3", false],
    ["cikis-istegi", "", true],
    ["cikis-istegi", "ayarlar", false],
    ["ek-pencere-ac", "", true],
    ["ek-pencere-ac", "main", false],
    ["ws-menu-secim", "ws-1", false],
    ["menu-secim", "", true],
    ["ek-mesaj", "ayarlar", true],
    ["hata-bildir-iste", "ws-2", true],
    ["senkron", "", true],
  ])("%s from %j: %s", (olay, gonderen, beklenen) => expect(gonderenGecerli(olay, gonderen)).toBe(beklenen));

  it.each([
    ["ws-1", true],
    ["ws-007", true],
    ["ws-x", false],
    ["ws-1 ", false],
    ["xws-1", false],
    [null, false],
  ])("wsEtiketiMi(%j) is %s", (e, b) => expect(wsEtiketiMi(e)).toBe(b));
});

describe("the sender on the page", () => {
  let kabuk: SahteKabuk;
  beforeEach(() => {
    cagriDurumunuSifirla();
    kabuk = sahteKabukKur("main");
  });
  afterEach(() => sahteKabukKaldir());

  it("reaches the listeners from the GTK back end's delivery, empty when the core sent the event", async () => {
    const gelen: [unknown, string][] = [];
    denetliDinle("ay-yeniden-yukle", (y, g) => gelen.push([y, g]));
    const hepsi: string[] = [];
    denetliDinle("senkron", (_y, g) => hepsi.push(g));
    await bekle();
    kabuk.olay("ay-yeniden-yukle", 1, "ayarlar");
    kabuk.olay("ay-yeniden-yukle", 2, "baglantilar");
    kabuk.olay("ay-yeniden-yukle", 3);
    kabuk.isaret.olay!("senkron", null);
    expect(gelen).toEqual([[1, "ayarlar"]]);
    expect(hepsi).toEqual([""]);
  });

  it("is this window's own label on what it emits itself", async () => {
    const gelen: string[] = [];
    denetliDinle("wsp-durum", (_y, g) => gelen.push(g));
    await bekle();
    await olayYay("wsp-durum", {});
    expect(gelen).toEqual(["main"]);
  });

  it("comes with the browser host's stream", () => {
    class Akis extends EventTarget {
      static son: Akis;
      constructor() {
        super();
        Akis.son = this;
      }
      close() {}
    }
    const olaylar: [string, unknown, string][] = [];
    const alicilar: Alicilar = { olay: (ad, yuk, g) => olaylar.push([ad, yuk, g]), kapatmaIstegi: () => false };
    httpTasima({ tur: "http", pencere: "main", taban: "/t/" }, alicilar, {
      EventSource: Akis as unknown as typeof EventSource,
      fetch: vi.fn() as unknown as typeof fetch,
    });
    const ver = (veri: unknown) => Akis.son.dispatchEvent(new MessageEvent("olay", { data: JSON.stringify(veri) }));
    ver({ ad: "by-baglan", p: "{}", g: "baglantilar" });
    ver({ ad: "indeks-degisti", p: "1", g: "" });
    ver({ ad: "eski", p: "2" });
    expect(olaylar).toEqual([
      ["by-baglan", {}, "baglantilar"],
      ["indeks-degisti", 1, ""],
      ["eski", 2, ""],
    ]);
  });
});
