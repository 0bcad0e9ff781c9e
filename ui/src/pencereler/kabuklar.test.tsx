import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk, type Yanitlayici } from "../cagri/sahte-kabuk";
import { PencereKoku } from "./baslangic";
import { gorunumSec, wsNumarasi } from "../pencere/etiket";
import { gosterimiSifirla } from "../pencere/goster";
import { gorunumKaydet, type AyarlarOzellikleri, type BaglantilarOzellikleri } from "../pencere/gorunumler";
import {
  AyarlarKabugu,
  BaglantilarKabugu,
  ExportKabugu,
  GitAyarlarKabugu,
  GitIzlenenKabugu,
  HataBildirKabugu,
} from "./kabuklar";

const bekle = async (n = 6) => {
  for (let i = 0; i < n; i++) await act(() => new Promise((c) => setTimeout(c, 0)));
};

describe("gorunumSec", () => {
  it.each([
    [null, "ws-12", "ws"],
    [null, "ws-x", "main"],
    [null, null, "main"],
    ["main", "ayarlar", "main"],
    ["ayarlar", null, "ayarlar"],
    ["git-izlenen", null, "git-izlenen"],
    ["export", null, "export"],
    ["baglantilar", null, "baglantilar"],
    ["hata-bildir", null, "hata-bildir"],
    ["ws-3", null, "ws"],
    ["Ayarlar", null, "main"],
    ["bilinmeyen", "ayarlar", "main"],
  ])("metadata %j, address %j → %s", (meta, sorgu, tur) => expect(gorunumSec(meta, sorgu)).toBe(tur));

  it("numbers a worksheet window", () => {
    expect(wsNumarasi("ws-42")).toBe(42);
    expect(wsNumarasi("ws-")).toBeNull();
  });
});

describe("window shells", () => {
  let kabuk: SahteKabuk;
  const pencereKomutlari = () => kabuk.giden.filter((g) => g.cmd.startsWith("plugin:window|")).map((g) => g.cmd);

  function kur(etiket: string, yanitlar: Record<string, unknown> = {}) {
    const yanitlayici: Yanitlayici = (cmd) => {
      if (cmd in yanitlar) {
        const y = yanitlar[cmd];
        if (y instanceof Error) throw y.message;
        return y;
      }
      return null;
    };
    kabuk = sahteKabukKur(etiket, yanitlayici);
  }

  beforeEach(() => {
    ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
    cagriDurumunuSifirla();
    gosterimiSifirla();
    vi.spyOn(navigator, "platform", "get").mockReturnValue("Linux x86_64");
  });
  afterEach(async () => {
    cleanup();
    // A show still waiting for its frames goes to this test's shell, not the next one's.
    await new Promise((c) => setTimeout(c, 80));
    sahteKabukKaldir();
    vi.restoreAllMocks();
    for (const ad of ["ayarlar", "baglantilar"] as const) gorunumKaydet(ad, null);
  });

  it("an unregistered view shows an empty frame with its title; the window shows itself once", async () => {
    kur("ayarlar", { ek_pencere_baslangic: { kategori: "gorunum" } });
    render(<AyarlarKabugu />);
    await vi.waitFor(() => expect(screen.getByRole("heading").textContent).toBe("Settings"));
    await vi.waitFor(() => expect(pencereKomutlari()).toEqual(["plugin:window|show", "plugin:window|set_focus"]));
    kabuk.olay("ek-pencere-ac", { etiket: "ayarlar", istek: {} });
    await bekle();
    expect(document.querySelector("[data-nesil]")?.getAttribute("data-nesil")).toBe("1");
    expect(pencereKomutlari()).toHaveLength(2);
  });

  it("a request for this window rebuilds the view with it; one for another window, or not from the core, changes nothing", async () => {
    kur("ayarlar", { ek_pencere_baslangic: { kategori: "a", aktifBaglanti: "HR" } });
    const goruntuler: AyarlarOzellikleri[] = [];
    gorunumKaydet("ayarlar", (o) => {
      goruntuler.push(o);
      return <p>{o.kategori}</p>;
    });
    render(<AyarlarKabugu />);
    await vi.waitFor(() => expect(goruntuler.at(-1)?.kategori).toBe("a"));
    expect(goruntuler.at(-1)?.aktifBaglanti).toBe("HR");
    kabuk.olay("ek-pencere-ac", { etiket: "git-ayarlar", istek: { kategori: "b" } });
    kabuk.olay("ek-pencere-ac", { etiket: "ayarlar", istek: { kategori: "c" } }, "main");
    await bekle();
    expect(goruntuler.at(-1)?.kategori).toBe("a");
    kabuk.olay("ek-pencere-ac", { etiket: "ayarlar", istek: { kategori: "d" } });
    await vi.waitFor(() => expect(goruntuler.at(-1)?.kategori).toBe("d"));
    kabuk.olay("ay-aktif", "SALES", "main");
    kabuk.olay("ay-aktif", "FORGED", "baglantilar");
    await vi.waitFor(() => expect(goruntuler.at(-1)?.aktifBaglanti).toBe("SALES"));
    act(() => goruntuler.at(-1)!.onMesaj("hello"));
    act(() => goruntuler.at(-1)!.onMetadata());
    await bekle();
    const yayilan = kabuk.giden.filter((g) => g.cmd === "plugin:event|emit").map((g) => g.args);
    expect(yayilan).toEqual([
      { event: "ek-mesaj", payload: "hello" },
      { event: "ay-metadata", payload: null },
    ]);
  });

  it("a window other than main follows a mode change made in another window", async () => {
    kur("ayarlar", { ek_pencere_baslangic: { kategori: "gorunum" } });
    localStorage.setItem("tema", "acik");
    render(<PencereKoku tur="ayarlar" metaEtiket="ayarlar" />);
    await bekle();
    expect(document.documentElement.getAttribute("data-tema")).toBeNull();
    localStorage.setItem("tema", "koyu");
    act(() => void window.dispatchEvent(new Event("talbr-tema-modu")));
    expect(document.documentElement.getAttribute("data-tema")).toBe("koyu");
    localStorage.removeItem("tema");
  });

  it("the error-report window ignores later requests", async () => {
    kur("hata-bildir", { ek_pencere_baslangic: null });
    render(<HataBildirKabugu />);
    await vi.waitFor(() => expect(screen.getByRole("heading").textContent).toBe("Report a bug"));
    await bekle();
    expect(kabuk.giden.filter((g) => g.cmd === "plugin:event|listen")).toEqual([]);
  });

  it.each([
    ["en", "Report a bug", "Not available in this build yet."],
    ["tr", "Hata bildir", "Bu sürümde henüz yok."],
  ] as const)("the error-report window without its view says in %s that it is not available yet", async (dil, baslik, satir) => {
    ayarlariGuncelle({ dil });
    kur("hata-bildir", { ek_pencere_baslangic: null });
    render(<HataBildirKabugu />);
    await vi.waitFor(() => expect(screen.getByRole("heading").textContent).toBe(baslik));
    expect(document.querySelector(".pencere-bos")?.textContent).toBe(baslik + satir);
  });

  it("Git settings shows its window only once the project list is in", async () => {
    let projeler: (v: unknown) => void = () => {};
    kabuk = sahteKabukKur("git-ayarlar", (cmd) =>
      cmd === "git_proje_listesi" ? new Promise((c) => (projeler = c)) : cmd === "baglanti_listesi" ? [] : null,
    );
    render(<GitAyarlarKabugu />);
    await bekle();
    expect(pencereKomutlari()).toEqual([]);
    projeler([{ ad: "p" }]);
    await vi.waitFor(() => expect(pencereKomutlari()).toEqual(["plugin:window|show", "plugin:window|set_focus"]));
    expect(screen.getByRole("heading").textContent).toBe("Git Settings");
  });

  it("the tracked-objects window shows nothing without a request", async () => {
    kur("git-izlenen", { ek_pencere_baslangic: null });
    const { container } = render(<GitIzlenenKabugu />);
    await bekle();
    expect(container.innerHTML).toBe("");
  });

  it("the export window without a request asks for a connection, and does not show itself", async () => {
    kur("export", { export_pencere_baslangic: null });
    render(<ExportKabugu />);
    await vi.waitFor(() => expect(document.querySelector(".export-pencere-bos")?.textContent).toMatch(/^Connect to a database first/));
    await bekle();
    expect(pencereKomutlari()).toEqual([]);
  });

  it("the connection manager connects through main and goes once main answers without an error", async () => {
    kur("baglantilar", { baglanti_pencere_baslangic: { secim: "HR", acik: ["HR"] } });
    let son: BaglantilarOzellikleri | null = null;
    gorunumKaydet("baglantilar", (o) => {
      son = o;
      return <p>{o.acik.join(",")}</p>;
    });
    render(<BaglantilarKabugu />);
    await vi.waitFor(() => expect(son?.secim).toBe("HR"));
    kabuk.olay("by-acik", ["HR", "SALES"], "main");
    kabuk.olay("by-acik", ["FORGED"], "ws-1");
    await vi.waitFor(() => expect(son?.acik).toEqual(["HR", "SALES"]));
    let sonuc1: string | null | undefined;
    void son!.baglan("SALES", "new").then((h) => (sonuc1 = h));
    await vi.waitFor(() =>
      expect(kabuk.giden.find((g) => g.cmd === "plugin:event|emit")?.args).toEqual({
        event: "by-baglan",
        payload: { no: 1, ad: "SALES", yeniSifre: "new" },
      }),
    );
    kabuk.olay("by-baglan-sonuc", { no: 1, hata: "ORA-01017" }, "baglantilar");
    kabuk.olay("by-baglan-sonuc", { no: 9, hata: null }, "main");
    await bekle();
    expect(sonuc1).toBeUndefined();
    kabuk.olay("by-baglan-sonuc", { no: 1, hata: "ORA-01017" }, "main");
    await vi.waitFor(() => expect(sonuc1).toBe("ORA-01017"));
    expect(pencereKomutlari()).not.toContain("plugin:window|destroy");
    let sonuc2: string | null | undefined;
    void son!.baglan("SALES", null).then((h) => (sonuc2 = h));
    await bekle();
    kabuk.olay("by-baglan-sonuc", { no: 2, hata: null }, "main");
    await vi.waitFor(() => expect(sonuc2).toBeNull());
    await vi.waitFor(() => expect(pencereKomutlari()).toContain("plugin:window|destroy"));
  });
});
