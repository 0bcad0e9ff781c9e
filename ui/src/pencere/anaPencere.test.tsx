import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { anaMesajlar, bildirimDurumunuSifirla, bildirimler } from "../bildirim/depo";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk, type Yanitlayici } from "../cagri/sahte-kabuk";
import { jsHatasiKaydet } from "../hata/yakalama";
import { anaPencereBaslat, anaPencereyiSifirla, surucuMesajlari, uzunIsBittiMesaji, type AnaPencereKancalari } from "./anaPencere";
import { AnaPencere, anaGosterimiSifirla } from "../pencereler/AnaPencere";
import { cikisiSifirla } from "./cikis";
import { gorunumKaydet } from "./gorunumler";

vi.mock("../editor/Editor", () => ({ default: () => <div data-testid="editor" /> }));

const bekle = async (n = 6) => {
  for (let i = 0; i < n; i++) await act(() => new Promise((c) => setTimeout(c, 0)));
};
let kabuk: SahteKabuk;
const mesajlar = () => anaMesajlar.liste.map((m) => m.metin);
const yayilanlar = () =>
  kabuk.giden.filter((g) => g.cmd === "plugin:event|emit").map((g) => [g.args!.event, g.args!.payload]);

function kur(yanitlar: Record<string, unknown> = {}) {
  const y: Yanitlayici = (cmd) => {
    if (!(cmd in yanitlar)) return null;
    const d = yanitlar[cmd];
    if (d instanceof Error) throw d.message;
    return d;
  };
  kabuk = sahteKabukKur("main", y);
}

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  bildirimDurumunuSifirla();
  anaPencereyiSifirla();
  anaGosterimiSifirla();
  vi.spyOn(navigator, "platform", "get").mockReturnValue("Linux");
});
afterEach(() => {
  cleanup();
  cikisiSifirla();
  sahteKabukKaldir();
  vi.restoreAllMocks();
});

describe("the main window's start", () => {
  it("pushes the settings, checks the database and the driver once, and reports what it found", async () => {
    kur({
      bekleyen_dosyalari_al: [
        { yol: "/a/x.sql", ad: "x.sql" },
        { yol: "/a/y.bin", ad: "y.bin", hata: "not supported" },
      ],
      debug_hepsini_durdur: 2,
      db_ping: new Error("disk I/O error"),
      oracle_rpc: { surum: "26.0", thin: true, istemciSurumu: null, thickHata: null },
    });
    const acilan: unknown[] = [];
    const birak = anaPencereBaslat({ dosyalariAc: (d) => acilan.push(...d) });
    anaPencereBaslat()();
    await bekle();
    const komutlar = kabuk.komutlar().map((g) => g.cmd);
    for (const k of ["nls_ayarla", "derleme_ayarla", "izleme_lisans", "debug_hepsini_durdur", "db_ping", "izleme_durum", "git_proje_listesi"])
      expect(komutlar).toContain(k);
    expect(komutlar.filter((k) => k === "db_ping")).toHaveLength(1);
    expect(komutlar.indexOf("surucu_ayarla")).toBeLessThan(komutlar.lastIndexOf("oracle_rpc"));
    expect(kabuk.komutlar().find((g) => g.cmd === "surucu_ayarla")?.args).toEqual({ modu: "thin", dizin: "" });
    const olcum = kabuk.komutlar().find((g) => g.cmd === "olcum_kaydet")?.args;
    expect(olcum).toMatchObject({ olay: "ui_acilis", detay: "M0.3 layout" });
    expect(acilan).toEqual([{ yol: "/a/x.sql", ad: "x.sql" }]);
    expect(mesajlar()).toEqual(
      expect.arrayContaining([
        "y.bin: not supported",
        "Stopped 2 leftover debug session(s) from before the reload.",
        "db_ping: disk I/O error",
        "Oracle driver ready (v26.0, no Instant Client needed)",
      ]),
    );
    kabuk.olay("bekleyen-dosyalar", null);
    await bekle();
    expect(acilan).toHaveLength(2);
    birak();
  });

  it.each([
    [{ surum: "26.1", thin: false, istemciSurumu: "23.5" }, ["Oracle driver ready (v26.1, thick mode / Instant Client 23.5)"]],
    [
      { surum: "26.1", thin: true, thickHata: "DPI-1047: no lib" },
      [
        "Oracle driver ready (v26.1, no Instant Client needed)",
        "Thick mode could not start (DPI-1047: no lib) — continuing in thin mode. Check the Instant Client folder in Settings → Data.",
      ],
    ],
  ])("driver ping %j", (yanit, beklenen) => expect(surucuMesajlari(yanit)).toEqual(beklenen));

  it.each([
    [{ id: 4, etiket: "Export", satir: 1200, sureMs: 15340 }, "Job #4 finished · Export · 1200 rows · 15.3 s"],
    [{ id: 5, etiket: "DDL", sureMs: 800 }, "Job #5 finished · DDL · 0.8 s"],
  ])("long job %j", (yuk, beklenen) => expect(uzunIsBittiMesaji(yuk)).toBe(beklenen));

  it("a failing driver ping says so", async () => {
    kur({ oracle_rpc: new Error("sidecar exited") });
    const birak = anaPencereBaslat();
    await bekle();
    expect(mesajlar()).toContain("Driver error: sidecar exited");
    birak();
  });

  it("runs the menu choices the core held while this page reloaded after a language change", async () => {
    kur({ menu_bekleyen_al: ["hata-bildir"] });
    const secilen: string[] = [];
    const birak = anaPencereBaslat({ menuSecimi: (id) => secilen.push(id) });
    await bekle();
    expect(secilen).toEqual(["hata-bildir"]);
    birak();
  });

  it("turns core events into messages and hands the others on", async () => {
    kur();
    const secilen: string[] = [];
    const birak = anaPencereBaslat({ menuSecimi: (id) => secilen.push(id) });
    const indeks = vi.fn();
    window.addEventListener("talbr-indeks-degisti", indeks);
    await bekle();
    kabuk.olay("eski-oturum", { mesaj: "old session killed" });
    kabuk.olay("uzun-is-mesaj", { mesaj: "job note" });
    kabuk.olay("menu-secim", "palet");
    kabuk.olay("menu-secim", "cik", "ws-2");
    kabuk.olay("indeks-degisti", { baglanti: "HR" });
    expect(mesajlar()).toEqual(expect.arrayContaining(["old session killed", "job note"]));
    expect(secilen).toEqual(["palet"]);
    expect((indeks.mock.calls[0]![0] as CustomEvent).detail).toEqual({ baglanti: "HR" });
    window.removeEventListener("talbr-indeks-degisti", indeks);
    birak();
  });
});

describe("events from the other windows", () => {
  let k: Required<Pick<AnaPencereKancalari, "metadataYenile" | "gitProjelerDegisti" | "izlenenObjeAc" | "yenile">> &
    AnaPencereKancalari;
  let birak: () => void;
  beforeEach(async () => {
    kur();
    k = {
      metadataYenile: vi.fn(),
      gitProjelerDegisti: vi.fn(),
      izlenenObjeAc: vi.fn(),
      yenile: vi.fn(),
      baglan: vi.fn(async (ad: string) => (ad === "HR" ? null : "ORA-01017: invalid")),
      kosanSayisi: () => 3,
      debugBaglantisi: () => "HR",
      hataBildirIste: vi.fn(),
    };
    birak = anaPencereBaslat(k);
    await bekle();
    kabuk.giden.length = 0;
    anaMesajlar.temizle();
  });
  afterEach(() => birak());

  it.each([
    ["ay-yeniden-yukle", null, "ayarlar", "baglantilar"],
    ["ay-metadata", null, "ayarlar", "git-ayarlar"],
    ["ga-projeler", [{ ad: "p" }], "git-ayarlar", "git-izlenen"],
    ["gi-obje-ac", { owner: "HR", tip: "TABLE", ad: "EMP" }, "git-izlenen", "ws-1"],
  ] as const)("%s acts only when it comes from its own window", async (olay, yuk, dogru, yanlis) => {
    const etki = {
      "ay-yeniden-yukle": k.yenile,
      "ay-metadata": k.metadataYenile,
      "ga-projeler": k.gitProjelerDegisti,
      "gi-obje-ac": k.izlenenObjeAc,
    }[olay];
    vi.spyOn(console, "warn").mockImplementation(() => {});
    kabuk.olay(olay, yuk, yanlis);
    kabuk.olay(olay, yuk, "main");
    kabuk.olay(olay, yuk);
    await bekle();
    expect(etki).not.toHaveBeenCalled();
    kabuk.olay(olay, yuk, dogru);
    await vi.waitFor(() => expect(etki).toHaveBeenCalledOnce());
  });

  it("connects for the connection manager only, and answers with the same number", async () => {
    kabuk.olay("by-baglan", { no: 1, ad: "HR", yeniSifre: "forged" }, "ayarlar");
    kabuk.olay("by-baglan", { no: 2, ad: "HR", yeniSifre: null }, "baglantilar");
    kabuk.olay("by-baglan", { no: 3, ad: "SALES", yeniSifre: "x" }, "baglantilar");
    await bekle();
    expect(k.baglan).toHaveBeenCalledTimes(2);
    expect(k.baglan).toHaveBeenCalledWith("SALES", "x");
    expect(yayilanlar()).toEqual([
      ["by-baglan-sonuc", { no: 2, hata: null }],
      ["by-baglan-sonuc", { no: 3, hata: "ORA-01017: invalid" }],
    ]);
    expect(kabuk.giden.filter((g) => g.cmd === "plugin:window|set_focus")).toHaveLength(2);
  });

  it("answers the settings window's status question with what runs", async () => {
    kabuk.olay("ay-durum-sor", { no: 4 }, "ayarlar");
    kabuk.olay("ay-durum-sor", { no: 5 }, "hata-bildir");
    await bekle();
    expect(yayilanlar()).toEqual([["ay-durum", { no: 4, kosan: 3, debugVar: true }]]);
  });

  it("lists the messages of the other windows, and takes error reports from any window but itself", async () => {
    kabuk.olay("ek-mesaj", "Settings saved", "ayarlar");
    kabuk.olay("by-mesaj", "Connection saved", "baglantilar");
    kabuk.olay("by-mesaj", "forged", "ayarlar");
    kabuk.olay("hata-bildir-iste", { baglam: "x" }, "main");
    kabuk.olay("hata-bildir-iste", { baglam: "y" }, "ws-3");
    expect(mesajlar()).toEqual(["Settings saved", "Connection saved"]);
    expect(k.hataBildirIste).toHaveBeenCalledExactlyOnceWith("y");
  });
});

describe("AnaPencere", () => {
  it("shows the editor, and a script error as an error notification", async () => {
    kur();
    render(<AnaPencere kendiniGoster={false} />);
    expect(screen.getByTestId("editor")).toBeTruthy();
    await bekle();
    act(() => jsHatasiKaydet("error", new TypeError("boom")));
    expect(bildirimler().map((b) => [b.seviye, b.metin])).toEqual([["hata", "Unexpected error (details in the log): TypeError: boom"]]);
    expect(screen.getByRole("alert").textContent).toContain("TypeError: boom");
    expect(kabuk.giden.some((g) => g.cmd.startsWith("plugin:window|show"))).toBe(false);
  });

  it("replaces the layout with the recovery card when it fails to render", async () => {
    kur();
    vi.spyOn(console, "error").mockImplementation(() => {});
    gorunumKaydet("ana", () => {
      throw new Error("layout broke");
    });
    try {
      render(<AnaPencere kendiniGoster={false} />);
      expect(screen.getByText("Something went wrong")).toBeTruthy();
      expect(screen.getByText("Error: layout broke")).toBeTruthy();
    } finally {
      gorunumKaydet("ana", null);
    }
  });
});
