import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { sonAcilanaEkle, type SonGirdi } from "../depolar/son-acilanlar";
import SonPaneli, { type SonPaneliOzellikleri } from "./SonPaneli";

const gitDosyaOku = vi.fn();
vi.mock("../cagri/sarmalayicilar", () => ({ gitDosyaOku: (...a: unknown[]) => gitDosyaOku(...a) }));

const TABLO: SonGirdi = { owner: "HR", tip: "TABLE", ad: "EMPLOYEES" };
const PAKET: SonGirdi = { owner: "HR", tip: "PACKAGE BODY", ad: "PAYROLL" };
const SQL: SonGirdi = { owner: "hr-dev", tip: "SQL", ad: "select * from dual", sql: "select *\n  from dual" };
const DOSYA: SonGirdi = { owner: "proje", tip: "DOSYA", ad: "HR/PACKAGE/PAYROLL.sql" };

let p: { [K in Exclude<keyof SonPaneliOzellikleri, "tur" | "depo">]-?: ReturnType<typeof vi.fn> };

const ciz = (tur: "son" | "favori") => render(<SonPaneli tur={tur} {...(p as unknown as Omit<SonPaneliOzellikleri, "tur">)} />);
const satirlar = () => [...document.querySelectorAll<HTMLElement>(".son-satir")];
const satirMetni = () => satirlar().map((s) => `${s.querySelector(".son-ad")!.textContent}${s.querySelector(".son-not")!.textContent}`);
const satir = (ad: string) => satirlar().find((s) => s.querySelector(".son-ad")!.textContent === ad)!;
const menu = (s: HTMLElement) => {
  fireEvent.contextMenu(s);
  return screen.getAllByRole("menuitem").map((m) => m.textContent);
};
const sakla = (anahtar: string, l: SonGirdi[]) => localStorage.setItem(anahtar, JSON.stringify(l));
const bekle = () => act(() => new Promise((c) => setTimeout(c, 0)));

beforeEach(() => {
  localStorage.clear();
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  gitDosyaOku.mockReset();
  p = {
    onObjeAc: vi.fn(),
    onSonSqlAc: vi.fn(),
    onDosyaAc: vi.fn(),
    onVeriSorgula: vi.fn(),
    onDisaAktar: vi.fn(),
    onMesaj: vi.fn(),
    onayIste: vi.fn(),
  };
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("the Recent panel", () => {
  it("shows each kind's name, type and owner, and its tooltip", () => {
    sakla("son-acilanlar", [TABLO, SQL, DOSYA, PAKET]);
    ciz("son");
    expect(satirMetni()).toEqual([
      "EMPLOYEES · TABLE · HR",
      "select * from dual · hr-dev",
      "PAYROLL.sql · proje",
      "PAYROLL · PACKAGE BODY · HR",
    ]);
    expect(satirlar().map((s) => s.title)).toEqual([
      "HR.EMPLOYEES · TABLE",
      "select *\n  from dual",
      "proje · HR/PACKAGE/PAYROLL.sql",
      "HR.PAYROLL · PACKAGE BODY",
    ]);
  });

  it("in Turkish the type is named with the Oracle name beside it", () => {
    ayarlariGuncelle({ ...VARSAYILAN, dil: "tr" });
    sakla("son-acilanlar", [TABLO]);
    ciz("son");
    expect(satirMetni()).toEqual(["EMPLOYEES · Tablo (TABLE) · HR"]);
    expect(within(satir("EMPLOYEES")).getByRole("button").title).toBe("Favorilere ekle");
  });

  it.each([
    ["son", "No objects opened yet — they will be listed here"],
    ["favori", "No favorites — add one with ☆ in the Recent list"],
  ] as const)("%s shows its empty text; an unreadable list counts as empty", (tur, metin) => {
    localStorage.setItem("son-acilanlar", "{bozuk");
    localStorage.setItem("favoriler", JSON.stringify([{ owner: "HR", tip: 3, ad: "X" }]));
    ciz(tur);
    expect(document.querySelector(".solpanel-bos")?.textContent).toBe(metin);
  });

  it("a click opens an object, a statement, or a file read from its project", async () => {
    sakla("son-acilanlar", [TABLO, SQL, DOSYA]);
    gitDosyaOku.mockResolvedValue({ ad: "PAYROLL.sql", icerik: "create package body…", yol: "/repo/HR/PACKAGE/PAYROLL.sql" });
    ciz("son");
    fireEvent.click(satir("EMPLOYEES"));
    expect(p.onObjeAc).toHaveBeenCalledWith("HR", "TABLE", "EMPLOYEES");
    fireEvent.click(satir("select * from dual"));
    expect(p.onSonSqlAc).toHaveBeenCalledWith("select *\n  from dual");
    fireEvent.keyDown(satir("PAYROLL.sql"), { key: "Enter" });
    await bekle();
    expect(gitDosyaOku).toHaveBeenCalledWith("proje", "HR/PACKAGE/PAYROLL.sql");
    expect(p.onDosyaAc).toHaveBeenCalledWith("PAYROLL.sql", "create package body…", "/repo/HR/PACKAGE/PAYROLL.sql");
    expect(p.onObjeAc).toHaveBeenCalledTimes(1);
  });

  it("a file that cannot be read gives the Git folder error and opens nothing", async () => {
    sakla("son-acilanlar", [DOSYA]);
    gitDosyaOku.mockRejectedValue("could not read: no such file");
    ciz("son");
    fireEvent.click(satir("PAYROLL.sql"));
    await bekle();
    expect(p.onMesaj).toHaveBeenCalledWith("Git folder: could not read: no such file", "hata");
    expect(p.onDosyaAc).not.toHaveBeenCalled();
  });

  it("the star toggles the favourite, announces it, and the Favorites panel follows", () => {
    sakla("son-acilanlar", [TABLO, PAKET]);
    const duyuru = vi.fn();
    window.addEventListener("talbr-favori-degisti", duyuru);
    ciz("son");
    ciz("favori");
    const yildiz = () => within(satirlar().find((s) => s.closest('[data-tur="son"]') && s.textContent?.includes("PAYROLL"))!).getByRole("button");
    expect(yildiz().textContent).toBe("☆");
    expect(yildiz().title).toBe("Add to favorites");
    fireEvent.click(yildiz());
    expect(duyuru).toHaveBeenCalledTimes(1);
    expect(JSON.parse(localStorage.getItem("favoriler")!)).toEqual([PAKET]);
    expect(yildiz().textContent).toBe("★");
    expect(yildiz().title).toBe("Remove from favorites");
    // The star's click does not open the entry.
    expect(p.onObjeAc).not.toHaveBeenCalled();
    const favori = document.querySelector('[data-tur="favori"]')!;
    expect([...favori.querySelectorAll(".son-ad")].map((e) => e.textContent)).toEqual(["PAYROLL"]);
    fireEvent.click(within(favori as HTMLElement).getByRole("button", { name: "Remove from favorites" }));
    expect(duyuru).toHaveBeenCalledTimes(2);
    expect(JSON.parse(localStorage.getItem("favoriler")!)).toEqual([]);
    expect(yildiz().textContent).toBe("☆");
    window.removeEventListener("talbr-favori-degisti", duyuru);
  });

  it("re-reads when the recent list changes or another view toggles a favourite", () => {
    ciz("son");
    expect(satirlar()).toHaveLength(0);
    act(() => sonAcilanaEkle(PAKET));
    expect(satirMetni()).toEqual(["PAYROLL · PACKAGE BODY · HR"]);
    act(() => {
      sakla("favoriler", [PAKET]);
      window.dispatchEvent(new Event("talbr-favori-degisti"));
    });
    expect(within(satir("PAYROLL")).getByRole("button").textContent).toBe("★");
  });

  it("the context menu fits the kind of entry", () => {
    sakla("son-acilanlar", [TABLO, SQL, DOSYA, PAKET]);
    sakla("favoriler", [{ owner: "hr-dev", tip: "SQL", ad: "other shortening", sql: "select *\n  from dual" }]);
    ciz("son");
    expect(menu(satir("EMPLOYEES"))).toEqual([
      "Open",
      "Query data",
      "Export…",
      "Add to favorites",
      "Remove from list",
      "Copy name",
    ]);
    // A statement counts as a favourite by its text.
    expect(menu(satir("select * from dual"))).toEqual(["Open", "Remove from favorites", "Remove from list", "Copy SQL"]);
    expect(menu(satir("PAYROLL.sql"))).toEqual(["Open", "Add to favorites", "Remove from list", "Copy name"]);
    expect(menu(satir("PAYROLL"))).toEqual(["Open", "Export…", "Add to favorites", "Remove from list", "Copy name"]);
  });

  it("the menu's actions: query data, export, copy, remove", async () => {
    sakla("son-acilanlar", [TABLO, SQL, PAKET]);
    const yaz = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, "clipboard", { value: { writeText: yaz }, configurable: true });
    ciz("son");
    const sec = (ad: string, oge: string) => {
      fireEvent.contextMenu(satir(ad));
      fireEvent.click(screen.getByRole("menuitem", { name: oge }));
    };
    sec("EMPLOYEES", "Query data");
    expect(p.onVeriSorgula).toHaveBeenCalledWith("HR", "EMPLOYEES");
    sec("PAYROLL", "Export…");
    expect(p.onDisaAktar).toHaveBeenCalledWith("HR", "PACKAGE BODY", "PAYROLL");
    sec("EMPLOYEES", "Copy name");
    sec("select * from dual", "Copy SQL");
    expect(yaz.mock.calls).toEqual([["HR.EMPLOYEES"], ["select *\n  from dual"]]);
    sec("EMPLOYEES", "Remove from list");
    expect(satirMetni()).toEqual(["select * from dual · hr-dev", "PAYROLL · PACKAGE BODY · HR"]);
    expect(JSON.parse(localStorage.getItem("son-acilanlar")!)).toEqual([SQL, PAKET]);
    // A refused clipboard is said, not swallowed.
    yaz.mockRejectedValueOnce(new Error("denied"));
    sec("PAYROLL", "Copy name");
    await bekle();
    expect(p.onMesaj).toHaveBeenCalledWith(expect.stringContaining("denied"), "hata");
  });

  it("Clear list asks with the count, and only a yes empties it", async () => {
    sakla("son-acilanlar", [TABLO, SQL, PAKET]);
    p.onayIste.mockResolvedValueOnce(false).mockResolvedValueOnce(true);
    ciz("son");
    const temizle = screen.getByRole("button", { name: "Clear list" });
    fireEvent.click(temizle);
    await bekle();
    expect(p.onayIste).toHaveBeenCalledWith("Clear all 3 recently opened items? This cannot be undone.", "Clear list");
    expect(satirlar()).toHaveLength(3);
    fireEvent.click(temizle);
    await bekle();
    expect(JSON.parse(localStorage.getItem("son-acilanlar")!)).toEqual([]);
    expect(document.querySelector(".solpanel-bos")?.textContent).toBe("No objects opened yet — they will be listed here");
  });

  it("the Favorites panel has no remove-from-list item and no clear button", () => {
    sakla("favoriler", [TABLO]);
    ciz("favori");
    expect(menu(satir("EMPLOYEES"))).toEqual(["Open", "Query data", "Export…", "Remove from favorites", "Copy name"]);
    expect(screen.queryByRole("button", { name: "Clear list" })).toBeNull();
  });
});
