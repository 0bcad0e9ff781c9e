import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { bildirimler, bildirimDurumunuSifirla } from "../bildirim/depo";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur } from "../cagri/sahte-kabuk";
import { kosanlariSifirla } from "../pencere/ayrik";

const cagri = vi.hoisted(() => ({
  islemliOturumlar: vi.fn(async (_onek: string): Promise<string[]> => []),
  wsCommit: vi.fn(async (_b: string, _w: number): Promise<void> => {}),
  wsRollback: vi.fn(async (_b: string, _w: number): Promise<void> => {}),
  wsKapat: vi.fn(async (_b: string, _w: number): Promise<void> => {}),
}));
vi.mock("../cagri/sarmalayicilar", async (asil) => ({ ...(await asil<object>()), ...cagri }));

// The editor stands in as a text area: the tab area only hands it the text and hears its edits.
vi.mock("../editor/KodEditoru", () => ({
  default: (p: { icerik: string; onDegisim?: (m: string, i: number, s: null) => void; onKirli?: () => void }) => (
    <textarea
      data-testid="editor"
      defaultValue={p.icerik}
      onChange={(e) => {
        p.onKirli?.();
        p.onDegisim?.(e.target.value, 0, null);
      }}
    />
  ),
}));

import type { BaglantiKaydi, CerceveEylemleri, SekmeIstekleri, SekmeRaporlari } from "./arayuz";
import { sekmeSayfasiniSifirla, type SekmeDenetcisi } from "./denetci";
import { SekmeAlani } from "./SekmeAlani";

const bekle = async (n = 6) => {
  for (let i = 0; i < n; i++) await act(() => new Promise((c) => setTimeout(c, 0)));
};


let mesajlar: [string, string | undefined][];
let cerceve: CerceveEylemleri;
let raporlar: SekmeRaporlari & { son: Record<string, unknown> };

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  kosanlariSifirla();
  sekmeSayfasiniSifirla();
  bildirimDurumunuSifirla();
  localStorage.clear();
  sessionStorage.clear();
  sahteKabukKur("main");
  for (const f of Object.values(cagri)) f.mockClear();
  cagri.islemliOturumlar.mockImplementation(async () => []);
  cagri.wsCommit.mockImplementation(async () => {});
  mesajlar = [];
  cerceve = {
    mesajEkle: (m, s) => mesajlar.push([m, s]),
    baglantiSec: vi.fn(async () => null),
    baglantiYoneticisiAc: vi.fn(),
    paneldeGoster: vi.fn(),
    onImlec: () => {},
    onCikti: () => {},
    onOlcum: () => {},
  };
  const son: Record<string, unknown> = {};
  raporlar = {
    son,
    onEtkinSekme: (b) => (son.etkin = b),
    onWorksheetBaglantilari: (a) => (son.baglantilar = a),
    onWorksheetListesi: (l) => (son.liste = l),
  };
});
afterEach(async () => {
  cleanup();
  await new Promise((c) => setTimeout(c, 20));
  sahteKabukKaldir();
});

interface Sahne {
  istekler?: SekmeIstekleri;
  baglantilar?: BaglantiKaydi[];
  acik?: string[];
  aktif?: string | null;
  yuklendi?: boolean;
}

function ac(s: Sahne = {}) {
  const ref: { current: SekmeDenetcisi | null } = { current: null };
  const oz = (x: Sahne) => ({
    istekler: x.istekler ?? {},
    baglantilar: x.baglantilar ?? [],
    baglantilarYuklendi: x.yuklendi ?? true,
    acikBaglantilar: x.acik ?? [],
    aktifBaglanti: x.aktif ?? null,
    kimlikler: {},
    cerceve,
    raporlar,
    denetciRef: ref,
  });
  const r = render(<SekmeAlani {...oz(s)} />);
  return { r, d: () => ref.current!, yenile: (x: Sahne) => r.rerender(<SekmeAlani {...oz({ ...s, ...x })} />) };
}

const sekmeAdlari = () => screen.getAllByRole("tab").map((t) => t.querySelector(".sekme-baslik")?.textContent ?? "");
const aktifAd = () => screen.getByRole("tab", { selected: true }).querySelector(".sekme-baslik")?.textContent;
const sekmeBul = (ad: string) => screen.getAllByRole("tab").find((t) => t.querySelector(".sekme-baslik")?.textContent === ad)!;
const menuAc = (ad: string) => fireEvent.contextMenu(sekmeBul(ad));
const menuSec = (etiket: string) => fireEvent.click(within(screen.getByRole("menu")).getByText(etiket));

describe("start and restore", () => {
  it("an unreadable stored list gives the welcome tab alone, active", () => {
    localStorage.setItem("acik-worksheetler", "[{broken");
    ac();
    expect(sekmeAdlari()).toEqual(["Welcome"]);
    expect(aktifAd()).toBe("Welcome");
  });

  it("restores after the welcome tab, renumbering duplicates, and the welcome tab is active", () => {
    localStorage.setItem(
      "acik-worksheetler",
      JSON.stringify([
        { tur: "worksheet", baslik: "Worksheet 1", icerik: "a", wsId: 1 },
        { tur: "worksheet", baslik: "Worksheet 1", icerik: "b", wsId: 1 },
      ]),
    );
    ac();
    expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 1", "Worksheet 2"]);
    expect(aktifAd()).toBe("Welcome");
  });

  it("restores nothing when the setting is off", () => {
    ayarlariGuncelle({ oturumGeriYukle: false });
    localStorage.setItem("acik-worksheetler", JSON.stringify([{ tur: "dba", baslik: "DBA" }]));
    ac();
    expect(sekmeAdlari()).toEqual(["Welcome"]);
  });

  it("writes the tabs 300 ms after a change, with the latest text and without the welcome tab", async () => {
    vi.useFakeTimers();
    try {
      const { d } = ac();
      act(() => void d().yeniWorksheet());
      fireEvent.change(screen.getAllByTestId("editor")[0]!, { target: { value: "select 2 from dual" } });
      act(() => vi.advanceTimersByTime(299));
      expect(localStorage.getItem("acik-worksheetler")).toBeNull();
      act(() => vi.advanceTimersByTime(1));
      const yazilan = JSON.parse(localStorage.getItem("acik-worksheetler")!);
      expect(yazilan).toMatchObject([{ tur: "worksheet", baslik: "Worksheet 1", icerik: "select 2 from dual", kirli: true, wsId: 1 }]);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("new worksheets", () => {
  it.each([
    ["en", "-- Tallowbracken sample worksheet ⚡"],
    ["tr", "-- Tallowbracken örnek worksheet ⚡"],
  ] as const)("the first gets the sample text in the UI language (%s), the next is empty", async (dil, ilkSatir) => {
    ayarlariGuncelle({ dil });
    ac({ istekler: {}, aktif: "DEV", acik: ["DEV"] });
    fireEvent.click(screen.getAllByRole("button", { name: dil === "en" ? "New worksheet" : "Yeni worksheet" })[0]!);
    fireEvent.click(screen.getAllByRole("button", { name: dil === "en" ? "New worksheet" : "Yeni worksheet" })[0]!);
    const [bir, iki] = screen.getAllByTestId("editor") as HTMLTextAreaElement[];
    expect(bir!.value.split("\n")[0]).toBe(ilkSatir);
    expect(bir!.value.split("\n")).toHaveLength(23);
    expect(iki!.value).toBe("");
    expect(sekmeAdlari().slice(1)).toEqual(["Worksheet 1", "Worksheet 2"]);
  });

  it("a page that restored a worksheet gives no sample", () => {
    localStorage.setItem("acik-worksheetler", JSON.stringify([{ tur: "worksheet", baslik: "Mine", icerik: "x", wsId: 4 }]));
    const { d } = ac();
    act(() => void d().yeniWorksheet({ ornek: true }));
    expect(sekmeAdlari()).toEqual(["Welcome", "Mine", "Worksheet 1"]);
    expect((screen.getAllByTestId("editor")[1] as HTMLTextAreaElement).value).toBe("");
  });

  it("takes requests once per counter", () => {
    const { yenile } = ac({ istekler: { worksheetIstek: { n: 1 } } });
    yenile({ istekler: { worksheetIstek: { n: 1 } } });
    expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 1"]);
    yenile({ istekler: { worksheetIstek: { n: 2 } } });
    expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 1", "Worksheet 2"]);
  });

  it("a file already open switches to its tab", () => {
    const dosya = { ad: "a.sql", icerik: "select 1", yol: "/t/a.sql" };
    const { yenile } = ac({ istekler: { dosyaIstek: { n: 1, dosyalar: [dosya] } } });
    act(() => screen.getByText("Welcome").click());
    yenile({ istekler: { dosyaIstek: { n: 2, dosyalar: [dosya] } } });
    expect(sekmeAdlari()).toEqual(["Welcome", "a.sql"]);
    expect(aktifAd()).toBe("a.sql");
    expect(mesajlar.at(-1)![0]).toBe("a.sql is already open — switched to its tab");
  });
});

describe("closing", () => {
  it("closing the last tab brings back the welcome tab, closing the welcome tab alone too", async () => {
    const { d } = ac();
    act(() => void d().yeniWorksheet());
    fireEvent.click(within(sekmeBul("Welcome")).getByRole("button", { name: "Close" }));
    await bekle();
    expect(sekmeAdlari()).toEqual(["Worksheet 1"]);
    fireEvent.click(within(sekmeBul("Worksheet 1")).getByRole("button", { name: "Close" }));
    await bekle();
    expect(sekmeAdlari()).toEqual(["Welcome"]);
    fireEvent.click(within(sekmeBul("Welcome")).getByRole("button", { name: "Close" }));
    await bekle();
    expect(sekmeAdlari()).toEqual(["Welcome"]);
  });

  it.each([
    ["Close all", ["Worksheet 2"]],
    ["Close others", ["Worksheet 2", "Worksheet 3"]],
  ])("a pinned tab survives %s, with a notice", async (eylem, kalan) => {
    const { d } = ac();
    act(() => {
      for (let i = 0; i < 3; i++) d().yeniWorksheet();
    });
    menuAc("Worksheet 2");
    menuSec("Pin");
    menuAc("Worksheet 3");
    menuSec(eylem);
    await bekle();
    expect(sekmeAdlari()).toEqual(kalan);
    expect(sekmeBul("Worksheet 2").textContent).toContain("📌");
    expect(mesajlar).toContainEqual(['"Worksheet 2" was not closed — it is pinned', "uyari"]);
  });

  it("a pinned tab refuses to close alone", async () => {
    const { d } = ac();
    act(() => void d().yeniWorksheet());
    act(() => d().sabitDegistir(d().durum.aktif));
    fireEvent.click(within(sekmeBul("Worksheet 1")).getByRole("button", { name: "Close" }));
    await bekle();
    expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 1"]);
    expect(mesajlar.at(-1)).toEqual(['"Worksheet 1" is pinned — unpin it first to close', "uyari"]);
  });

  it("a closed worksheet with text can be reopened, with a notification that offers it", async () => {
    const { d } = ac({ acik: ["DEV"], aktif: "DEV" });
    act(() => void d().yeniWorksheet({ icerik: "select 1 from dual" }));
    fireEvent.click(within(sekmeBul("Worksheet 1")).getByRole("button", { name: "Close" }));
    await bekle();
    expect(cagri.wsKapat).toHaveBeenCalledWith("DEV", 1);
    const kart = bildirimler().at(-1)!;
    expect(kart.metin).toMatch(/^Worksheet 1 closed — /);
    act(() => kart.eylem!.yap());
    expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 1"]);
    expect((screen.getAllByTestId("editor")[0] as HTMLTextAreaElement).value).toBe("select 1 from dual");
    act(() => d().geriAc());
    expect(mesajlar.at(-1)).toEqual(["No closed worksheet to reopen", "durum"]);
  });

  describe("with an open transaction", () => {
    beforeEach(() => cagri.islemliOturumlar.mockImplementation(async () => ["DEV::ws1"]));

    const islemliAc = async () => {
      const r = ac({ acik: ["DEV"], aktif: "DEV" });
      act(() => void r.d().yeniWorksheet({ icerik: "update t set x = 1" }));
      fireEvent.click(within(sekmeBul("Worksheet 1")).getByRole("button", { name: "Close" }));
      await bekle();
      return r;
    };

    it("offers commit or roll back; commit closes the tab and its session", async () => {
      await islemliAc();
      const diyalog = screen.getByRole("dialog", { name: "Uncommitted transaction" });
      expect(within(diyalog).getAllByRole("button").map((b) => b.textContent)).toEqual([
        "Commit and close",
        "Roll back and close",
        "Cancel",
      ]);
      fireEvent.click(within(diyalog).getByText("Commit and close"));
      await bekle();
      expect(cagri.wsCommit).toHaveBeenCalledWith("DEV", 1);
      expect(sekmeAdlari()).toEqual(["Welcome"]);
      expect(cagri.wsKapat).toHaveBeenCalledWith("DEV", 1);
    });

    it("a failed commit keeps the tab and its session and shows the error", async () => {
      cagri.wsCommit.mockImplementation(async () => {
        throw new Error("connection lost");
      });
      await islemliAc();
      fireEvent.click(screen.getByText("Commit and close"));
      await bekle();
      expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 1"]);
      expect(cagri.wsKapat).not.toHaveBeenCalled();
      expect(mesajlar).toContainEqual(["Commit error: connection lost", "hata"]);
      expect(screen.queryByRole("dialog")).toBeNull();
    });

    it("Cancel keeps everything", async () => {
      await islemliAc();
      fireEvent.click(screen.getByText("Cancel"));
      await bekle();
      expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 1"]);
      expect(cagri.wsCommit).not.toHaveBeenCalled();
      expect(cagri.wsRollback).not.toHaveBeenCalled();
    });
  });
});

describe("opening objects", () => {
  it("the same object twice activates its tab; a table opens its describe tab, as DDL a source tab", () => {
    const { yenile } = ac({ acik: ["DEV"], aktif: "DEV" });
    const obje = (n: number, tip: string, obje: string, ddl = false) =>
      yenile({ istekler: { disIstek: { n, owner: "HR", tip, obje, ddl } } });
    obje(1, "PACKAGE", "PKG");
    obje(2, "TABLE", "EMP");
    obje(3, "TABLE", "EMP", true);
    expect(sekmeAdlari()).toEqual(["Welcome", "PKG (spec)", "EMP (describe)", "EMP (DDL)"]);
    obje(4, "PACKAGE", "PKG");
    expect(sekmeAdlari()).toHaveLength(4);
    expect(aktifAd()).toBe("PKG (spec)");
    obje(5, "JOB", "NIGHTLY");
    expect(sekmeAdlari()).toHaveLength(4);
    expect(mesajlar.at(-1)![0]).toContain("HR.NIGHTLY · JOB");
    // Only the non-DDL opens join the Recent list, newest first.
    expect(JSON.parse(localStorage.getItem("son-acilanlar")!).map((g: { ad: string }) => g.ad)).toEqual(["PKG", "EMP"]);
  });

  it("back after three opens returns to the second; a new open then drops the third", () => {
    const { yenile } = ac();
    let n = 0;
    const obje = (ad: string) => yenile({ istekler: { disIstek: { n: ++n, owner: "HR", tip: "VIEW", obje: ad } } });
    const gez = (yon: "geri" | "ileri") => yenile({ istekler: { gezinmeIstek: { n: ++n, yon } } });
    obje("A");
    obje("B");
    obje("C");
    gez("geri");
    expect(aktifAd()).toBe("B");
    obje("D");
    gez("ileri");
    expect(aktifAd()).toBe("D");
    gez("geri");
    expect(aktifAd()).toBe("B");
    gez("ileri");
    expect(aktifAd()).toBe("D");
  });
});

describe("reports to the frame", () => {
  it("names the active tab's connection kind and lists the worksheets", () => {
    const { d } = ac({ acik: ["DEV"], aktif: "DEV" });
    expect(raporlar.son.etkin).toEqual({ kendiBaglantisi: false, baglanti: null });
    act(() => void d().yeniWorksheet());
    expect(raporlar.son.etkin).toEqual({ kendiBaglantisi: true, baglanti: "DEV" });
    expect(raporlar.son.baglantilar).toEqual(["DEV"]);
    expect(raporlar.son.liste).toMatchObject([{ baslik: "Worksheet 1", wsId: 1, aktif: true, kirli: false, sabit: false }]);
  });

  it("a worksheet whose connection closes keeps it as the suggestion and takes it back when it opens", () => {
    const baglantilar = [{ ad: "DEV", tip: "dev" }];
    const { d, yenile } = ac({ acik: ["DEV"], aktif: "DEV", baglantilar });
    act(() => void d().yeniWorksheet());
    const id = d().durum.aktif;
    yenile({ acik: [], aktif: null });
    expect(d().sekme(id)).toMatchObject({ baglanti: null, oneri: "DEV" });
    yenile({ acik: ["DEV"], aktif: "DEV" });
    expect(d().sekme(id)).toMatchObject({ baglanti: "DEV" });
  });
});
