import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { bildirimler, bildirimDurumunuSifirla } from "../bildirim/depo";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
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

import type { BaglantiKaydi, CerceveEylemleri, CikisKayitIslemleri, SekmeIstekleri, SekmeRaporlari } from "./arayuz";
import { sekmeSayfasiniSifirla, type SekmeDenetcisi } from "./denetci";
import { SekmeAlani } from "./SekmeAlani";
// The tab kinds register themselves as the page loads them.
import "../worksheet";
import "../describe";
import "../kaynak";
import "../dba";
import "../git";
import { editorYukle } from "../editor/TembelEditor";
import { tembelleriHazirla } from "../pencere/tembel";

// The tab kinds' views and the editor are loaded before the tests, which are about the tab area, not about the
// loading: a worksheet's editor is then there in the frame that opens the worksheet.
beforeAll(async () => {
  await editorYukle();
  await tembelleriHazirla();
});

const bekle = async (n = 6) => {
  for (let i = 0; i < n; i++) await act(() => new Promise((c) => setTimeout(c, 0)));
};


let kabuk: SahteKabuk;
let yanitla: (cmd: string, args: Record<string, unknown> | null) => unknown;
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
  kabuk = sahteKabukKur("main", (cmd, args) => yanitla(cmd, args));
  yanitla = () => null;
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
  const cikis: { current: CikisKayitIslemleri | null } = { current: null };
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
    cikisKayitRef: cikis,
  });
  const r = render(<SekmeAlani {...oz(s)} />);
  return { r, cikis, d: () => ref.current!, yenile: (x: Sahne) => r.rerender(<SekmeAlani {...oz({ ...s, ...x })} />) };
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

  it.each([
    ["tallowbracken", {}, "F9 = statement at the cursor, F5 = script"],
    ["plsqldev", {}, "F8 = statement at the cursor, Shift+F8 = script"],
    ["tallowbracken", { statement: "shift+f6" }, "Shift+F6 = statement at the cursor, F5 = script"],
  ] as const)("the sample names the keys of the active profile (%s %o)", (kisayolProfili, kisayolOzel, satir) => {
    ayarlariGuncelle({ dil: "en", kisayolProfili, kisayolOzel });
    const { d } = ac();
    act(() => void d().yeniWorksheet({ ornek: true }));
    const metin = (screen.getAllByTestId("editor")[0] as HTMLTextAreaElement).value;
    expect(metin).toContain(satir);
    expect(metin).not.toMatch(/\{\d\}/);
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

    it("a second question cancels the first", async () => {
      cagri.islemliOturumlar.mockImplementation(async () => ["DEV::ws1", "DEV::ws2"]);
      const { d } = await islemliAc();
      act(() => void d().yeniWorksheet({ icerik: "delete t" }));
      fireEvent.click(within(sekmeBul("Worksheet 2")).getByRole("button", { name: "Close" }));
      await bekle();
      expect(screen.getAllByRole("dialog")).toHaveLength(1);
      fireEvent.click(screen.getByText("Commit and close"));
      await bekle();
      expect(cagri.wsCommit.mock.calls).toEqual([["DEV", 2]]);
      expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 1"]);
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

describe("saving worksheets", () => {
  const dosyalar = () => kabuk.komutlar().filter((k) => k.cmd === "dosya_kaydet").map((k) => k.args);

  it("a dirty file worksheet saves to its file before it closes", async () => {
    yanitla = (cmd, a) => (cmd === "dosya_kaydet" ? { yol: a!.yol, ad: "a.sql" } : null);
    ac({ istekler: { dosyaIstek: { n: 1, dosyalar: [{ ad: "a.sql", icerik: "select 1", yol: "/t/a.sql" }] } } });
    fireEvent.change(screen.getAllByTestId("editor")[0]!, { target: { value: "select 2" } });
    expect(sekmeBul("a.sql").textContent).toContain("●");
    fireEvent.click(within(sekmeBul("a.sql")).getByRole("button", { name: "Close" }));
    await bekle();
    fireEvent.click(screen.getByText("Save and close"));
    await bekle();
    expect(dosyalar()).toEqual([{ icerik: "select 2", yol: "/t/a.sql", onerilenAd: null }]);
    expect(sekmeAdlari()).toEqual(["Welcome"]);
  });

  it("says so when the core had to save a Windows-1254 file as UTF-8", async () => {
    yanitla = (cmd, a) => (cmd === "dosya_kaydet" ? { yol: a!.yol, ad: "tr.sql", utf8eCevrildi: true } : null);
    ac({ istekler: { dosyaIstek: { n: 1, dosyalar: [{ ad: "tr.sql", icerik: "select 'ş'", yol: "/t/tr.sql" }] } } });
    fireEvent.change(screen.getAllByTestId("editor")[0]!, { target: { value: "select '→'" } });
    await act(async () => window.__aktifWorksheet!.kaydet!());
    await bekle();
    expect(mesajlar.at(-1)).toEqual([
      "tr.sql holds a character that its Windows-1254 encoding cannot store, so the file was saved as UTF-8.",
      "uyari",
    ]);
    expect(sekmeBul("tr.sql").textContent).not.toContain("●");
  });

  it("a failed save keeps the tab and says why", async () => {
    yanitla = (cmd) => {
      if (cmd === "dosya_kaydet") throw "disk full";
      return null;
    };
    ac({ istekler: { dosyaIstek: { n: 1, dosyalar: [{ ad: "a.sql", icerik: "x", yol: "/t/a.sql" }] } } });
    fireEvent.change(screen.getAllByTestId("editor")[0]!, { target: { value: "y" } });
    fireEvent.click(within(sekmeBul("a.sql")).getByRole("button", { name: "Close" }));
    await bekle();
    fireEvent.click(screen.getByText("Save and close"));
    await bekle();
    expect(sekmeAdlari()).toEqual(["Welcome", "a.sql"]);
    expect(mesajlar.at(-1)).toEqual(["Save error: disk full", "hata"]);
  });

  it("hands the quit flow the dirty file worksheets and saves them in turn", async () => {
    yanitla = (cmd, a) => (cmd === "dosya_kaydet" ? { yol: a!.yol, ad: "x" } : null);
    const { cikis } = ac({
      istekler: {
        dosyaIstek: {
          n: 1,
          dosyalar: [
            { ad: "a.sql", icerik: "a", yol: "/t/a.sql" },
            { ad: "b.sql", icerik: "b", yol: "/t/b.sql" },
          ],
        },
        worksheetIstek: { n: 1 },
      },
    });
    for (const e of screen.getAllByTestId("editor")) fireEvent.change(e, { target: { value: "changed" } });
    expect(cikis.current!.basliklar()).toEqual(["a.sql", "b.sql"]);
    expect(await act(() => cikis.current!.hepsiniKaydet())).toBe(true);
    expect(dosyalar().map((a) => a!.yol)).toEqual(["/t/a.sql", "/t/b.sql"]);
    expect(cikis.current!.basliklar()).toEqual([]);
  });
});

describe("the bar", () => {
  it("renames a worksheet by double click: Enter applies a trimmed title, Escape and a blank one keep it", () => {
    const { d } = ac();
    act(() => void d().yeniWorksheet());
    const adlandir = (deger: string, tus: string) => {
      fireEvent.doubleClick(screen.getAllByRole("tab")[1]!);
      const girdi = document.querySelector<HTMLInputElement>(".sekme-ad-girdi")!;
      fireEvent.change(girdi, { target: { value: deger } });
      fireEvent.keyDown(girdi, { key: tus });
    };
    adlandir("  Sales  ", "Enter");
    expect(sekmeAdlari()[1]).toBe("Sales");
    adlandir("Other", "Escape");
    expect(sekmeAdlari()[1]).toBe("Sales");
    adlandir("   ", "Enter");
    expect(sekmeAdlari()[1]).toBe("Sales");
  });

  it("arrow keys, Home and End move the active tab", () => {
    const { d } = ac();
    act(() => {
      d().yeniWorksheet();
      d().yeniWorksheet();
    });
    const liste = screen.getByRole("tablist");
    for (const [tus, ad] of [["ArrowLeft", "Worksheet 1"], ["Home", "Welcome"], ["ArrowRight", "Worksheet 1"], ["End", "Worksheet 2"]]) {
      fireEvent.keyDown(liste, { key: tus });
      expect(aktifAd()).toBe(ad);
    }
  });

  it("a dragged tab takes the place of the tab it is dropped on; a pinned one stays", () => {
    const { d } = ac();
    act(() => {
      for (let i = 0; i < 3; i++) d().yeniWorksheet();
    });
    const veri = new Map<string, string>();
    const aktarim = {
      setData: (t: string, v: string) => veri.set(t, v),
      getData: (t: string) => veri.get(t) ?? "",
      get types() {
        return [...veri.keys()];
      },
      effectAllowed: "",
    };
    const surukle = (ad: string, hedef: string) => {
      veri.clear();
      fireEvent.dragStart(sekmeBul(ad), { dataTransfer: aktarim });
      fireEvent.drop(sekmeBul(hedef), { dataTransfer: aktarim });
    };
    surukle("Worksheet 3", "Worksheet 1");
    expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 3", "Worksheet 1", "Worksheet 2"]);
    act(() => d().sabitDegistir(d().durum.sekmeler[1]!.id));
    surukle("Worksheet 3", "Welcome");
    expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 3", "Worksheet 1", "Worksheet 2"]);
  });

  it("the split shows the last other tab; clicking it swaps the two; the action closes it", () => {
    const { d } = ac();
    act(() => {
      d().yeniWorksheet();
      d().yeniWorksheet();
    });
    act(() => screen.getByText("Welcome").click());
    fireEvent.click(screen.getByRole("button", { name: "Split view" }));
    expect(sekmeBul("Worksheet 2").className).toContain("bolmede");
    fireEvent.click(sekmeBul("Worksheet 2"));
    expect(aktifAd()).toBe("Worksheet 2");
    expect(sekmeBul("Welcome").className).toContain("bolmede");
    fireEvent.click(screen.getByRole("button", { name: "Close split" }));
    expect(document.querySelector(".bolmede")).toBeNull();
  });

  it("the split button is off with a single tab", () => {
    ac();
    expect((screen.getByRole("button", { name: "Split view" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("duplicates a worksheet with its text and connection", () => {
    const { d } = ac({ acik: ["DEV"], aktif: "DEV" });
    act(() => void d().yeniWorksheet({ icerik: "select 9" }));
    menuAc("Worksheet 1");
    menuSec("Duplicate");
    expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 1", "Worksheet 1 (copy)"]);
    expect(d().sekme(d().durum.aktif)).toMatchObject({ icerik: "select 9", baglanti: "DEV", wsId: 2 });
  });
});

describe("a worksheet in a window of its own", () => {
  it("leaves the bar when detached and comes back last and active with its latest text", async () => {
    const { d } = ac({ acik: ["DEV"], aktif: "DEV" });
    act(() => {
      d().yeniWorksheet({ icerik: "select 1" });
      d().yeniWorksheet();
    });
    act(() => d().etkinlestir(d().durum.sekmeler[1]!.id));
    menuAc("Worksheet 1");
    menuSec("Move to New Window");
    await bekle();
    expect(kabuk.komutlar().find((k) => k.cmd === "ws_pencere_ac")?.args).toMatchObject({ wsId: 1, baslik: "Worksheet 1" });
    expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 2"]);
    expect(aktifAd()).toBe("Welcome");
    expect(raporlar.son.liste).toContainEqual(expect.objectContaining({ baslik: "Worksheet 1", ayrik: true }));
    // A new worksheet does not take the detached one's number.
    act(() => void d().yeniWorksheet());
    expect(sekmeAdlari().at(-1)).toBe("Worksheet 3");
    const id = (raporlar.son.liste as { id: string; ayrik?: boolean }[]).find((s) => s.ayrik)!.id;
    act(() => kabuk.olay("wsp-geri", { sekmeId: id, metin: "select 42" }, "ws-1"));
    await bekle();
    expect(sekmeAdlari()).toEqual(["Welcome", "Worksheet 2", "Worksheet 3", "Worksheet 1"]);
    expect(aktifAd()).toBe("Worksheet 1");
    expect(d().metin(id)).toBe("select 42");
  });

  it("a source tab cannot be detached", async () => {
    const { d } = ac();
    act(() => d().objeAc({ owner: "HR", tip: "VIEW", obje: "V" }));
    await act(() => d().ayir(d().durum.aktif));
    expect(kabuk.komutlar().some((k) => k.cmd === "ws_pencere_ac")).toBe(false);
    expect(sekmeAdlari()).toEqual(["Welcome", "V"]);
  });
});

describe("bookmarks and definitions", () => {
  it("a worksheet bookmark activates that worksheet; a source bookmark opens the object", () => {
    const { d, yenile } = ac();
    act(() => {
      d().yeniWorksheet();
      d().yeniWorksheet();
    });
    yenile({ istekler: { yerImiIstek: { n: 1, anahtar: "ws:1", satir: 3 } } });
    expect(aktifAd()).toBe("Worksheet 1");
    yenile({ istekler: { yerImiIstek: { n: 2, anahtar: "kaynak:HR.PACKAGE BODY.PKG", satir: 10 } } });
    expect(aktifAd()).toBe("PKG (body)");
    expect(d().sekme(d().durum.aktif)!.kaynak).toMatchObject({ owner: "HR", tip: "PACKAGE BODY", obje: "PKG", satir: 10 });
  });

  it("go-to-definition opens what the index names, or says it found nothing", async () => {
    yanitla = (cmd, a) => (cmd === "tanim_bul" && a!.kelime === "RUN" ? [{ owner: "HR", tip: "PROCEDURE", ad: "RUN" }] : []);
    const { d } = ac({ acik: ["DEV"], aktif: "DEV" });
    await act(() => d().tanimGit("RUN", null));
    expect(aktifAd()).toBe("RUN");
    await act(() => d().tanimGit("NOPE", "PKG"));
    expect(mesajlar.at(-1)).toEqual(["Definition not found: PKG.NOPE", "uyari"]);
  });

  it("the debugger's location falls back to the first type whose source is not blank", async () => {
    const sorulan: string[] = [];
    yanitla = (cmd, a) => {
      if (cmd === "tanim_bul") return [];
      if (cmd !== "kaynak_getir") return null;
      sorulan.push(String(a!.tip));
      return { icerik: a!.tip === "FUNCTION" ? "function f return number is begin return 1; end;" : "  " };
    };
    const { d } = ac({ acik: ["DEV"], aktif: "DEV" });
    expect(await act(() => d().konumaGit("HR", "F", false, 7))).toBe(true);
    // The probes in order; the opened tab then loads its own text.
    expect(sorulan.slice(0, 3)).toEqual(["PACKAGE BODY", "PROCEDURE", "FUNCTION"]);
    expect(sorulan.slice(3).every((t) => t === "FUNCTION")).toBe(true);
    expect(d().sekme(d().durum.aktif)!.kaynak).toMatchObject({ owner: "HR", tip: "FUNCTION", obje: "F", satir: 7 });
  });
});

describe("the welcome tab in the tab area", () => {
  it.each([
    ["a chosen file opens as a worksheet", { ad: "q.sql", icerik: "select 3", yol: "/t/q.sql" }, ["Welcome", "q.sql"], null],
    ["a cancelled choice does nothing", { ad: null, yol: null }, ["Welcome"], null],
    ["a failure says so", "permission denied", ["Welcome"], "Open error: permission denied"],
  ] as const)("%s", async (_ad, yanit, sekmeler, mesaj) => {
    yanitla = (cmd) => {
      if (cmd !== "dosya_ac") return null;
      if (typeof yanit === "string") throw yanit;
      return yanit;
    };
    ac();
    fireEvent.click(screen.getByRole("button", { name: /Open SQL file/ }));
    await bekle();
    expect(sekmeAdlari()).toEqual(sekmeler);
    if (mesaj) expect(mesajlar.at(-1)).toEqual([mesaj, "hata"]);
  });

  it("connects and manages connections through the frame", () => {
    ac({ baglantilar: [{ ad: "DEV", tip: "dev" }] });
    fireEvent.click(screen.getByRole("button", { name: /Manage connections/ }));
    fireEvent.click(screen.getByRole("button", { name: /DEV/ }));
    expect(cerceve.baglantiYoneticisiAc).toHaveBeenCalledTimes(1);
    expect(cerceve.baglantiSec).toHaveBeenCalledWith("DEV");
  });
});

describe("a tab whose view is not registered", () => {
  // The tab area alone, without the features' registrations: a tab kind with no view says so under its name.
  it("the Plug-ins tab, unregistered here, says under its name that it is not available", () => {
    const { d } = ac();
    act(() => d().tekSekmeAc("eklentiler"));
    expect(aktifAd()).toBe("Plugins");
    const govde = document.querySelector<HTMLElement>('[role="tabpanel"]:not([hidden]) .sekme-govde-bos');
    expect(govde?.textContent).toBe("PluginsNot available in this build yet.");
  });
});

describe("the window's worksheet handle", () => {
  it("belongs to the active worksheet and saves it", async () => {
    yanitla = (cmd) => (cmd === "dosya_kaydet" ? { yol: "/t/new.sql", ad: "new.sql" } : null);
    const { d } = ac();
    act(() => void d().yeniWorksheet({ icerik: "select 5" }));
    expect(window.__aktifWorksheet?.kaydet).toBeTypeOf("function");
    await act(async () => window.__aktifWorksheet!.kaydet!());
    await bekle();
    expect(kabuk.komutlar().find((k) => k.cmd === "dosya_kaydet")?.args).toEqual({ icerik: "select 5", yol: null, onerilenAd: null });
    expect(sekmeAdlari()).toEqual(["Welcome", "new.sql"]);
    act(() => screen.getByText("Welcome").click());
    expect(window.__aktifWorksheet ?? null).toBeNull();
  });
});

describe("open into this worksheet", () => {
  const acilan = { ad: "b.sql", yol: "/t/b.sql", icerik: "select 'b'" };
  it.each([
    ["a clean worksheet opens the file at once", false, [], null, true],
    // Unsaved changes without a file are asked about too: replacing them silently would lose them.
    ["unsaved changes without a file: open without saving", true, ["Open without saving"], null, true],
    ["unsaved changes: save and open whose save is cancelled leaves the worksheet as it was", true, ["Save and open"], null, false],
    ["unsaved changes: save and open saves first", true, ["Save and open"], { yol: "/t/new.sql", ad: "new.sql" }, true],
  ] as const)("%s", async (_, kirli, dugmeler, kayit, acildi) => {
    yanitla = (cmd) => (cmd === "dosya_ac" ? acilan : cmd === "dosya_kaydet" ? kayit : null);
    const { d } = ac();
    act(() => void d().yeniWorksheet({ icerik: "select 5" }));
    if (kirli) fireEvent.change(screen.getAllByTestId("editor")[0]!, { target: { value: "select 6" } });
    fireEvent.click(screen.getByRole("button", { name: /^Open file \(/ }));
    await bekle();
    for (const b of dugmeler) {
      fireEvent.click(screen.getByText(b));
      await bekle();
    }
    const kaydedilen = kabuk.komutlar().filter((k) => k.cmd === "dosya_kaydet").map((k) => k.args);
    expect(kaydedilen).toEqual((dugmeler as readonly string[]).includes("Save and open") ? [{ icerik: "select 6", yol: null, onerilenAd: null }] : []);
    expect(kabuk.komutlar().some((k) => k.cmd === "dosya_ac")).toBe(acildi);
    const s = d().anlik().sekmeler.find((x) => x.tur === "worksheet")!;
    expect({ baslik: s.baslik, yol: s.yol, kirli: s.kirli, metin: d().metin(s.id), wsId: s.wsId }).toEqual(
      acildi ? { baslik: "b.sql", yol: "/t/b.sql", kirli: false, metin: "select 'b'", wsId: 1 } : { baslik: "Worksheet 1", yol: null, kirli: true, metin: "select 6", wsId: 1 },
    );
  });
});

describe("across a reload and a page hide", () => {
  it("the carried single tabs come back and the stored one is active; the slot is written before a reload", () => {
    sessionStorage.setItem("talbr-yeniden-yukleme", JSON.stringify({ paneller: { turler: ["git", "dba"], aktif: "git" } }));
    const { d } = ac();
    expect(sekmeAdlari()).toEqual(["Welcome", "Git", "DBA"]);
    expect(aktifAd()).toBe("Git");
    act(() => {
      d().tekSekmeAc("eklentiler");
      d().tekSekmeAc("dba");
    });
    window.dispatchEvent(new Event("talbr-yeniden-yukleme-oncesi"));
    expect(JSON.parse(sessionStorage.getItem("talbr-yeniden-yukleme")!).paneller).toEqual({
      turler: ["git", "dba", "eklentiler"],
      aktif: "dba",
    });
  });

  it("writes the tabs at once when asked to flush", () => {
    const { d } = ac();
    act(() => void d().yeniWorksheet({ icerik: "x" }));
    window.dispatchEvent(new Event("talbr-kalici-bosalt"));
    expect(JSON.parse(localStorage.getItem("acik-worksheetler")!)).toHaveLength(1);
  });
});

describe("the idle-session notices", () => {
  it.each([
    [["Worksheet 1"], "Worksheet 1: idle session closed (reopens on the next run)"],
    [["A", "B"], "Idle sessions of 2 worksheets closed (reopen on the next run): A, B"],
  ])("%j", (basliklar, metin) => {
    const { d } = ac();
    d().bostaKapandi(basliklar);
    expect(mesajlar.at(-1)).toEqual([metin, "bilgi"]);
  });
});
