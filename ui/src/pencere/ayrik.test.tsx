import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk, type Yanitlayici } from "../cagri/sahte-kabuk";
import { ayrikYoneticiKur, kosanlariSifirla, type AyrikKancalari, type AyrikSekme, type AyrikYonetici } from "./ayrik";
import { AyrikWorksheet, varsayilanAyrikIstek } from "../pencereler/AyrikWorksheet";
import { gosterimiSifirla } from "./goster";
import { gorunumKaydet, type AyrikWorksheetOzellikleri } from "./gorunumler";

const bekle = async (n = 6) => {
  for (let i = 0; i < n; i++) await act(() => new Promise((c) => setTimeout(c, 0)));
};

let kabuk: SahteKabuk;
const yayilanlar = () =>
  kabuk.giden.filter((g) => g.cmd === "plugin:event|emit").map((g) => [g.args!.event, g.args!.payload]);

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  gosterimiSifirla();
  kosanlariSifirla();
});
afterEach(async () => {
  cleanup();
  await new Promise((c) => setTimeout(c, 80));
  sahteKabukKaldir();
  vi.restoreAllMocks();
});

describe("main's side", () => {
  let y: AyrikYonetici;
  let olanlar: string[];
  let acik: string[];
  let debugSekmesi: string | null;
  const sekme = (id: string, wsId: number, ek: Partial<AyrikSekme> = {}): AyrikSekme => ({
    id,
    wsId,
    baslik: `Worksheet ${wsId}`,
    baglanti: null,
    oneri: null,
    yol: null,
    kirli: false,
    ...ek,
  });

  function kur(yanitlayici: Yanitlayici = () => null) {
    kabuk = sahteKabukKur("main", yanitlayici);
    olanlar = [];
    acik = ["HR"];
    debugSekmesi = null;
    const k: AyrikKancalari = {
      acikBaglantilar: () => acik,
      kimlikler: () => ({ HR: { db: "ORCL", kul: "HR" } }),
      tanimlar: () => [{ ad: "HR" }, { ad: "SALES" }, { ad: "PROD", tip: "prod" }],
      debugSekmesi: () => debugSekmesi,
      sekmeMetni: (s) => `text of ${s.id}`,
      sekmeyiCikar: (s) => olanlar.push(`cikar ${s.id}`),
      sekmeyiGeriKoy: (s, m) => olanlar.push(`geri ${s.id} ${String(s.tasindi)} ${m}`),
      sekmeleriKaydet: () => olanlar.push("kaydet"),
      baglan: (ad) => olanlar.push(`baglan ${ad}`),
      tanimGit: (k2) => olanlar.push(`tanim ${k2}`),
      yiginAc: (o, a, s) => olanlar.push(`yigin ${o}.${a}:${s}`),
      sqlAc: (sql) => olanlar.push(`sql ${sql}`),
      menuCalistir: (id) => olanlar.push(`menu ${id}`),
      mesaj: (m) => olanlar.push(`mesaj ${m}`),
    };
    y = ayrikYoneticiKur(k);
  }
  afterEach(() => y.birak());

  it("closes leftover worksheet windows when it starts, and detaches with the tab's request", async () => {
    kur();
    await bekle();
    expect(kabuk.komutlar()[0]!.cmd).toBe("ws_pencereleri_kapat");
    expect(await y.ayir(sekme("t1", 4, { baglanti: "HR", kirli: true }))).toBe(true);
    const ac = kabuk.komutlar().find((g) => g.cmd === "ws_pencere_ac")!;
    expect(ac.args).toEqual({
      wsId: 4,
      baslik: "Worksheet 4",
      istek: {
        sekmeId: "t1",
        wsId: 4,
        baslik: "Worksheet 4",
        icerik: "text of t1",
        baglanti: "HR",
        oneri: null,
        yol: null,
        kirli: true,
        acikBaglantilar: ["HR"],
        kimlikler: { HR: { db: "ORCL", kul: "HR" } },
      },
    });
    expect(olanlar).toEqual([
      "cikar t1",
      "mesaj Worksheet 4 moved to its own window — closing that window brings it back here",
    ]);
    expect(y.liste().map((s) => [s.id, s.tasindi])).toEqual([["t1", false]]);
  });

  it("refuses what may not go, and keeps the tab when the window does not open", async () => {
    kur((cmd) => {
      if (cmd === "ws_pencere_ac") throw "geçersiz worksheet: 0";
      return null;
    });
    await y.ayir(sekme("d", 0));
    debugSekmesi = "b";
    await y.ayir(sekme("b", 2));
    kabuk.olay("wsp-kosuyor", { sekmeId: "x", kosuyor: true }, "ws-9");
    await y.ayir(sekme("c", 3));
    expect(olanlar).toEqual([
      "mesaj Only worksheets can be moved to a separate window",
      "mesaj Worksheet 2 is being debugged — finish debugging first",
      "mesaj Could not open the window: geçersiz worksheet: 0",
    ]);
    expect(y.liste()).toEqual([]);
  });

  it("acts on a tab's events only from that tab's window", async () => {
    kur();
    await y.ayir(sekme("t1", 4));
    await y.ayir(sekme("t2", 5));
    olanlar = [];
    await bekle();
    kabuk.olay("wsp-icerik", { sekmeId: "t1", metin: "forged" }, "ws-5");
    kabuk.olay("wsp-icerik", { sekmeId: "t1", metin: "forged" }, "main");
    kabuk.olay("wsp-icerik", { sekmeId: "t1", metin: "select 2" }, "ws-4");
    kabuk.olay("wsp-degisti", { sekmeId: "t2", baslik: "b.sql", yol: "/tmp/b.sql", kirli: false }, "ws-5");
    kabuk.olay("wsp-kosuyor", { sekmeId: "t1", kosuyor: true }, "ws-4");
    expect(window.__kosanSorgu).toBe(1);
    kabuk.olay("wsp-menu", "ws-yeni", "ws-7");
    kabuk.olay("wsp-menu", "ws-yeni", "ws-5");
    kabuk.olay("wsp-geri", { sekmeId: "t1", metin: "from window" }, "ws-5");
    expect(y.sonMetin("t1")).toBe("select 2");
    expect(y.liste().find((s) => s.id === "t2")).toMatchObject({ baslik: "b.sql", yol: "/tmp/b.sql" });
    kabuk.olay("wsp-geri", { sekmeId: "t1", metin: "from window" }, "ws-4");
    expect(window.__kosanSorgu).toBe(0);
    kabuk.olay("wsp-kapandi", "ws-5", "ws-5");
    kabuk.olay("wsp-kapandi", "ws-5");
    expect(olanlar).toEqual(["kaydet", "kaydet", "menu ws-yeni", "geri t1 true from window", "geri t2 true text of t2"]);
    expect(y.liste()).toEqual([]);
  });

  it("answers the status question and gives a tab a connection that is open, else connects it", async () => {
    kur();
    await y.ayir(sekme("t1", 4, { oneri: "SALES" }));
    await y.ayir(sekme("t2", 6, { baglanti: "HR" }));
    await bekle();
    kabuk.giden.length = 0;
    olanlar = [];
    kabuk.olay("wsp-durum-iste", null, "ws-4");
    kabuk.olay("wsp-durum-iste", null, "ws-99");
    kabuk.olay("wsp-baglan", { sekmeId: "t1", ad: "HR" }, "ws-4");
    kabuk.olay("wsp-baglan", { sekmeId: "t2", ad: "SALES" }, "ws-6");
    await bekle();
    expect(olanlar).toEqual(["baglan SALES"]);
    expect(yayilanlar()).toEqual([
      ["wsp-durum", { acikBaglantilar: ["HR"], kimlikler: { HR: { db: "ORCL", kul: "HR" } } }],
      ["wsp-sekme", { sekmeId: "t1", baglanti: "HR", oneri: "SALES" }],
    ]);
    // SALES opens, HR closes: both lose HR and keep it as their suggestion; the waiting t2 takes SALES.
    acik = ["SALES"];
    kabuk.giden.length = 0;
    y.baglantilarDegisti();
    await bekle();
    expect(yayilanlar()).toEqual([
      ["wsp-sekme", { sekmeId: "t1", baglanti: null, oneri: "HR" }],
      ["wsp-sekme", { sekmeId: "t2", baglanti: "SALES", oneri: "HR" }],
      ["wsp-durum", { acikBaglantilar: ["SALES"], kimlikler: { HR: { db: "ORCL", kul: "HR" } } }],
    ]);
  });

  it("a suggestion that opens is taken unless it is prod", async () => {
    kur();
    acik = [];
    y.baglantilarDegisti();
    await y.ayir(sekme("t1", 4, { oneri: "SALES" }));
    await y.ayir(sekme("t2", 5, { oneri: "PROD" }));
    acik = ["SALES", "PROD"];
    y.baglantilarDegisti();
    expect(y.liste().map((s) => [s.id, s.baglanti])).toEqual([
      ["t1", "SALES"],
      ["t2", null],
    ]);
  });
});

describe("the detached window", () => {
  let goruntu: AyrikWorksheetOzellikleri | null;
  beforeEach(() => {
    goruntu = null;
    vi.spyOn(navigator, "platform", "get").mockReturnValue("Linux");
    gorunumKaydet("worksheet", (o) => {
      goruntu = o;
      return <p>worksheet</p>;
    });
  });
  afterEach(() => gorunumKaydet("worksheet", null));

  const istek = {
    sekmeId: "t7",
    wsId: 7,
    baslik: "Worksheet 7",
    icerik: "select 1 from dual",
    baglanti: "PROD",
    oneri: null,
    yol: null,
    kirli: false,
    acikBaglantilar: ["PROD"],
    kimlikler: { PROD: { db: "PRD", kul: "APP" } },
  };

  function kur() {
    kabuk = sahteKabukKur("ws-7", (cmd) => {
      if (cmd === "ek_pencere_baslangic") return istek;
      if (cmd === "baglanti_listesi") return [{ ad: "PROD", tip: "prod" }];
      return null;
    });
    render(<AyrikWorksheet />);
  }

  it("defaults to a numbered worksheet when the core holds no request", () => {
    expect(varsayilanAyrikIstek("?pencere=ws-12")).toMatchObject({
      sekmeId: "ws-mock-12",
      wsId: 12,
      baslik: "Worksheet 12",
      icerik: "SELECT * FROM dual;",
      baglanti: null,
    });
    expect(varsayilanAyrikIstek("").wsId).toBe(1);
  });

  it("shows itself titled, with the prod strip and the identity, and asks main for the status once it listens", async () => {
    kur();
    await vi.waitFor(() => expect(goruntu).not.toBeNull());
    await bekle();
    expect(screen.getByText("PRODUCTION ENVIRONMENT — be careful")).toBeTruthy();
    expect(screen.getByText("APP@PRD")).toBeTruthy();
    const komutlar = kabuk.giden.map((g) => g.cmd);
    expect(kabuk.giden.find((g) => g.cmd === "plugin:window|set_title")?.args?.value).toBe("Tallowbracken — Worksheet 7");
    await vi.waitFor(() => expect(kabuk.giden.map((g) => g.cmd)).toContain("plugin:window|show"));
    const dinle = komutlar.indexOf("plugin:event|listen");
    expect(dinle).toBeGreaterThanOrEqual(0);
    expect(yayilanlar()).toEqual([["wsp-durum-iste", null]]);
    kabuk.olay("wsp-durum", { acikBaglantilar: [], kimlikler: {} }, "ws-3");
    kabuk.olay("wsp-sekme", { sekmeId: "t7", baglanti: null, oneri: "PROD" }, "main");
    await vi.waitFor(() => expect(goruntu?.aktifBaglanti).toBeNull());
    expect(goruntu?.acikBaglantilar).toEqual(["PROD"]);
    expect(screen.getByText("Not connected")).toBeTruthy();
  });

  it("shows the stored zoom, follows the other windows' zoom without storing it, and stores its own key steps", async () => {
    localStorage.setItem("zoom", "120");
    kur();
    await vi.waitFor(() => expect(goruntu).not.toBeNull());
    const kok = document.documentElement;
    // The stored zoom is applied by the window's set-up, which may finish after the first view.
    await vi.waitFor(() => expect(kok.style.zoom).toBe("120%"));
    act(() => void window.dispatchEvent(new CustomEvent("talbr-zoom-degisti", { detail: 150 })));
    expect([kok.style.zoom, localStorage.getItem("zoom")]).toEqual(["150%", "120"]);
    act(() => void window.dispatchEvent(new KeyboardEvent("keydown", { key: "=", code: "Equal", ctrlKey: true, bubbles: true })));
    expect(localStorage.getItem("zoom")).toBe("130");
    localStorage.removeItem("zoom");
    kok.style.zoom = "";
  });

  it("keeps main up to date: the text 300 ms after the last edit, dirty, saved, running", async () => {
    kur();
    await vi.waitFor(() => expect(goruntu).not.toBeNull());
    await bekle();
    kabuk.giden.length = 0;
    vi.useFakeTimers();
    act(() => {
      goruntu!.onKirli();
      goruntu!.onIcerikDegis("a");
      goruntu!.onIcerikDegis("ab");
    });
    await act(() => vi.advanceTimersByTimeAsync(299));
    expect(yayilanlar().map((e) => e[0])).toEqual(["wsp-degisti"]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    act(() => goruntu!.onBaslikDegis("x.sql", "/tmp/x.sql"));
    act(() => goruntu!.onKosuyorDegisti(true));
    await act(() => vi.advanceTimersByTimeAsync(0));
    vi.useRealTimers();
    expect(yayilanlar()).toEqual([
      ["wsp-degisti", { sekmeId: "t7", kirli: true }],
      ["wsp-icerik", { sekmeId: "t7", metin: "ab" }],
      ["wsp-degisti", { sekmeId: "t7", baslik: "x.sql", yol: "/tmp/x.sql", kirli: false }],
      ["wsp-kosuyor", { sekmeId: "t7", kosuyor: true }],
    ]);
    expect(kabuk.giden.filter((g) => g.cmd === "plugin:window|set_title").at(-1)?.args?.value).toBe("Tallowbracken — x.sql");
  });

  it("moving back is refused while a query runs; the frame's close then moves it back with its latest text", async () => {
    kur();
    await vi.waitFor(() => expect(goruntu).not.toBeNull());
    await bekle();
    act(() => goruntu!.onKosuyorDegisti(true));
    fireEvent.click(screen.getByText("Back to Main Window"));
    await bekle();
    expect(screen.getByText("A query is running — wait for it or cancel it before moving the worksheet back")).toBeTruthy();
    expect(yayilanlar().some((e) => e[0] === "wsp-geri")).toBe(false);
    act(() => {
      goruntu!.onKosuyorDegisti(false);
      goruntu!.onIcerikDegis("latest");
    });
    expect(kabuk.isaret.kapatma_istegi!()).toBe(true);
    await vi.waitFor(() => expect(kabuk.giden.some((g) => g.cmd === "plugin:window|destroy")).toBe(true));
    expect(yayilanlar().filter((e) => e[0] === "wsp-geri" || e[0] === "wsp-icerik")).toEqual([
      ["wsp-geri", { sekmeId: "t7", metin: "latest" }],
    ]);
  });

  it("menu selections count only for this window; its own actions stay, the others go to main", async () => {
    kur();
    await vi.waitFor(() => expect(goruntu).not.toBeNull());
    const yapilan: string[] = [];
    act(() => goruntu!.eylemKaydet((id) => (yapilan.push(id), true)));
    await bekle();
    kabuk.giden.length = 0;
    kabuk.olay("ws-menu-secim", { etiket: "ws-8", id: "kaydet" });
    kabuk.olay("ws-menu-secim", { etiket: "ws-7", id: "kaydet" }, "ws-8");
    kabuk.olay("ws-menu-secim", { etiket: "ws-7", id: "calistir-script" });
    kabuk.olay("ws-menu-secim", { etiket: "ws-7", id: "palet" });
    kabuk.olay("ws-menu-secim", { etiket: "ws-7", id: "alt-panel" });
    await bekle();
    expect(yapilan).toEqual(["calistir-script"]);
    expect(yayilanlar()).toEqual([["wsp-menu", "palet"]]);
    expect(kabuk.komutlar().map((g) => g.cmd)).toEqual(["ana_pencereyi_one_getir"]);
    expect(document.querySelector(".ayrik-alt")).toBeNull();
    kabuk.olay("wsp-geri-iste", "t7", "main");
    await vi.waitFor(() => expect(yayilanlar().at(-1)).toEqual(["wsp-geri", { sekmeId: "t7", metin: "select 1 from dual" }]));
  });
});
