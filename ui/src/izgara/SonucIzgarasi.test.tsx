import "../editor/test-ortami";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { SonucIzgarasi } from "./SonucIzgarasi";
import type { Satir } from "./model";

const satirlar = (n: number): Satir[] => Array.from({ length: n }, (_, i) => ({ ID: i + 1, AD: `ad ${i + 1}` }));
const gorunenIdler = (k: HTMLElement) =>
  [...k.querySelectorAll(".izgara-satir")].map((s) => s.querySelectorAll(".izgara-h")[0]!.textContent);

afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.restoreAllMocks();
});

describe("the result grid", () => {
  it("renders only the rows in view plus the buffer, and follows the scroll", () => {
    const { container } = render(<SonucIzgarasi kolonlar={["ID", "AD"]} tipler={["NUMBER", "VARCHAR2"]} satirlar={satirlar(100000)} />);
    const ilk = gorunenIdler(container);
    // 600 px of view at 24 px a row, and 8 below.
    expect(ilk.length).toBeLessThan(45);
    expect(ilk[0]).toBe("1");
    const kap = container.querySelector<HTMLElement>(".izgara-kaydirma")!;
    kap.scrollTop = 24 * 50000;
    fireEvent.scroll(kap);
    const sonra = gorunenIdler(container);
    expect(sonra[0]).toBe(String(50000 - 8 + 1));
    expect(container.querySelector<HTMLElement>(".izgara-govde")!.style.height).toBe(`${100000 * 24}px`);
  });

  it("puts only the columns near a measured view in the page, frozen ones always, and follows sideways scrolling", () => {
    const kolonlar = Array.from({ length: 30 }, (_, i) => `K${i}`);
    const s: Satir[] = [Object.fromEntries(kolonlar.map((k) => [k, k.toLowerCase()]))];
    vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(800);
    const { container } = render(<SonucIzgarasi kolonlar={kolonlar} satirlar={s} />);
    const hucreler = () => [...container.querySelectorAll(".izgara-satir .izgara-h")].map((h) => h.textContent);
    // 800 px of view and 640 px to the right, at 160 px a column after the 56 px of row numbers.
    expect(hucreler()).toEqual(["k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8"]);
    expect(screen.getAllByRole("columnheader")).toHaveLength(30);
    const kap = container.querySelector<HTMLElement>(".izgara-kaydirma")!;
    kap.scrollLeft = 160 * 20;
    fireEvent.scroll(kap);
    expect(hucreler()[0]).toBe("k17");
    expect(hucreler()).toContain("k24");
    // The gap keeps every rendered cell at its column's place.
    expect(container.querySelector<HTMLElement>(".izgara-bosluk")!.style.width).toBe(`${17 * 160}px`);
    fireEvent.contextMenu(screen.getAllByRole("columnheader")[1]!);
    fireEvent.click(screen.getByRole("menuitem", { name: "Freeze up to this column" }));
    expect(hucreler().slice(0, 3)).toEqual(["k0", "k1", "k17"]);
  });

  it("leaves out the clip of a cell only where its text surely fits, and keeps it on long, wide, null and resized cells", () => {
    // Twenty digits measure 140 px: a 7 px advance, so 20 characters fit a 160 px column.
    const asil = HTMLElement.prototype.getBoundingClientRect;
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
      return this.classList.contains("izgara-h-olcu") ? ({ width: 140, height: 24 } as DOMRect) : asil.call(this);
    });
    const s: Satir[] = [
      { A: "x".repeat(20), B: "x".repeat(21), C: "çok kısa", D: null, E: 12345 },
    ];
    const { container } = render(<SonucIzgarasi kolonlar={["A", "B", "C", "D", "E"]} tipler={["VARCHAR2", "VARCHAR2", "VARCHAR2", "VARCHAR2", "NUMBER"]} satirlar={s} />);
    const sigar = () => [...container.querySelectorAll(".izgara-satir .izgara-h")].map((h) => h.classList.contains("sigar"));
    expect(sigar()).toEqual([true, false, false, false, true]);
    // Narrowed to 90 px (76 px of text: 10 characters), the first column's text no longer fits.
    localStorage.clear();
    const baslik = screen.getAllByRole("columnheader")[0]!;
    const tutamak = baslik.querySelector(".izgara-boyut")!;
    fireEvent.mouseDown(tutamak, { clientX: 500 });
    fireEvent.mouseMove(window, { clientX: 430 });
    fireEvent.mouseUp(window, { clientX: 430 });
    expect(sigar()[0]).toBe(false);
    expect(sigar()[4]).toBe(true);
  });

  it("asks its host for more rows once near the end, never twice at once", async () => {
    let coz: () => void = () => {};
    const dahaFazla = vi.fn(() => new Promise<void>((c) => (coz = c)));
    const { container } = render(<SonucIzgarasi kolonlar={["ID"]} satirlar={satirlar(500)} bittiMi={false} dahaFazla={dahaFazla} />);
    expect(dahaFazla).not.toHaveBeenCalled();
    const kap = container.querySelector<HTMLElement>(".izgara-kaydirma")!;
    kap.scrollTop = 24 * 470;
    fireEvent.scroll(kap);
    kap.scrollTop = 24 * 480;
    fireEvent.scroll(kap);
    expect(dahaFazla).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("status").textContent).toMatch(/500 rows · more available/);
    await act(async () => coz());
  });

  it("sorts on header clicks and filters on the filter row", () => {
    const s: Satir[] = [{ N: "10" }, { N: "9" }, { N: null }, { N: "abc" }];
    const { container } = render(<SonucIzgarasi kolonlar={["N"]} satirlar={s} />);
    const baslik = screen.getByRole("columnheader");
    fireEvent.click(baslik);
    expect(gorunenIdler(container)).toEqual(["9", "10", "abc", "(null)"]);
    fireEvent.click(baslik);
    expect(gorunenIdler(container)).toEqual(["(null)", "abc", "10", "9"]);
    fireEvent.click(screen.getByRole("button", { name: "Filter" }));
    fireEvent.change(screen.getByLabelText("Filter N…"), { target: { value: "B" } });
    expect(gorunenIdler(container)).toEqual(["abc"]);
  });

  it("counts the rows a filter leaves against the loaded ones, in the UI language", () => {
    render(<SonucIzgarasi kolonlar={["ID", "AD"]} satirlar={satirlar(1500)} />);
    const durum = () => screen.getByRole("status").textContent;
    expect(durum()).toMatch(/^1500 rows/);
    fireEvent.click(screen.getByRole("button", { name: "Filter" }));
    // "ad 1" and "ad 1…": 1 + 10 (10–19) + 100 (100–199) + 501 (1000–1500) rows.
    fireEvent.change(screen.getByLabelText("Filter AD…"), { target: { value: "ad 1" } });
    expect(durum()).toMatch(/^612 of 1500 rows/);
    act(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "tr" }));
    expect(durum()).toMatch(/^612 \/ 1500 satır/);
    act(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));
  });

  it("the window's select-all sent to the grid selects every loaded cell", () => {
    const { container } = render(<SonucIzgarasi kolonlar={["ID", "AD"]} tipler={["NUMBER", "VARCHAR2"]} satirlar={satirlar(5)} />);
    act(() => {
      container.querySelector(".izgara-kaydirma")!.dispatchEvent(new CustomEvent("grid-tumunu-sec", { bubbles: true }));
    });
    expect(container.querySelectorAll(".izgara-h.secili")).toHaveLength(10);
  });

  it("keeps the toolbar and the status line current across scrolling, new rows from the host and a new selection", () => {
    const ozellik = { kolonlar: ["ID", "AD"], tipler: ["NUMBER", "VARCHAR2"] };
    const { container, rerender } = render(<SonucIzgarasi {...ozellik} satirlar={[]} />);
    const durum = () => screen.getByRole("status").textContent;
    const kayitDugmesi = () => screen.getByRole<HTMLButtonElement>("button", { name: "Record" });
    expect(kayitDugmesi().disabled).toBe(true);
    const dahaFazla = vi.fn(() => Promise.resolve());
    rerender(<SonucIzgarasi {...ozellik} satirlar={satirlar(1000)} bittiMi={false} dahaFazla={dahaFazla} />);
    expect(durum()).toMatch(/^1000 rows · more available/);
    expect(kayitDugmesi().disabled).toBe(false);
    const kap = container.querySelector<HTMLElement>(".izgara-kaydirma")!;
    kap.scrollTop = 24 * 500;
    fireEvent.scroll(kap);
    expect(durum()).not.toContain("Σ");
    act(() => {
      kap.dispatchEvent(new CustomEvent("grid-tumunu-sec", { bubbles: true }));
    });
    expect(durum()).toContain("Σ 500,500 · avg 500.5 · n 1000");
    kap.scrollTop = 24 * 100;
    fireEvent.scroll(kap);
    rerender(<SonucIzgarasi {...ozellik} satirlar={satirlar(1000)} bittiMi />);
    expect(durum()).toMatch(/^1000 rows\b/);
    expect(durum()).not.toContain("more available");
    expect(durum()).toContain("Σ 500,500");
  });

  it("selects a range with click and shift-click, shows the Σ line and copies it as TSV", async () => {
    const yaz = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, "clipboard", { value: { writeText: yaz }, configurable: true });
    const { container } = render(<SonucIzgarasi kolonlar={["ID", "AD"]} tipler={["NUMBER", "VARCHAR2"]} satirlar={satirlar(5)} />);
    const hucre = (r: number, c: number) => container.querySelectorAll(".izgara-satir")[r]!.querySelectorAll(".izgara-h")[c]!;
    fireEvent.mouseDown(hucre(0, 0), { button: 0 });
    fireEvent.mouseUp(window);
    fireEvent.mouseDown(hucre(2, 1), { button: 0, shiftKey: true });
    fireEvent.mouseUp(window);
    expect(container.querySelectorAll(".izgara-h.secili")).toHaveLength(6);
    expect(screen.getByRole("status").textContent).toContain("Σ 6 · avg 2 · n 3");
    fireEvent.keyDown(container.querySelector(".izgara-kaydirma")!, { key: "c", ctrlKey: true });
    await act(async () => {});
    expect(yaz).toHaveBeenCalledWith("1\tad 1\n2\tad 2\n3\tad 3");
  });

  it("finds across cells and moves between hits with Enter", () => {
    const { container } = render(<SonucIzgarasi kolonlar={["ID", "AD"]} satirlar={satirlar(30)} />);
    fireEvent.keyDown(container.querySelector(".izgara-kaydirma")!, { key: "f", ctrlKey: true });
    const girdi = screen.getByRole("textbox", { name: "Find" });
    fireEvent.change(girdi, { target: { value: "ad 2" } });
    // "ad 2" and "ad 20" … "ad 29".
    expect(screen.getByText("1/11")).toBeTruthy();
    fireEvent.keyDown(girdi, { key: "Enter" });
    fireEvent.keyDown(girdi, { key: "Enter" });
    expect(container.querySelector(".izgara-h.odak")!.textContent).toBe("ad 20");
    fireEvent.keyDown(girdi, { key: "Escape" });
    expect(screen.queryByRole("textbox", { name: "Find" })).toBeNull();
  });

  it("hides and freezes columns from the header menu, and a new column set starts afresh", () => {
    const { container, rerender } = render(<SonucIzgarasi kolonlar={["ID", "AD", "TALBR$ROWID"]} satirlar={satirlar(3)} />);
    expect(screen.getAllByRole("columnheader").map((h) => h.textContent)).toEqual(["ID", "AD"]);
    fireEvent.contextMenu(screen.getAllByRole("columnheader")[0]!);
    fireEvent.click(screen.getByRole("menuitem", { name: "Hide column" }));
    expect(screen.getAllByRole("columnheader").map((h) => h.textContent)).toEqual(["AD"]);
    fireEvent.contextMenu(screen.getAllByRole("columnheader")[0]!);
    fireEvent.click(screen.getByRole("menuitem", { name: "Show hidden columns (1)" }));
    fireEvent.contextMenu(screen.getAllByRole("columnheader")[0]!);
    fireEvent.click(screen.getByRole("menuitem", { name: "Freeze up to this column" }));
    expect(container.querySelectorAll(".izgara-h.donuk")).toHaveLength(3);
    rerender(<SonucIzgarasi kolonlar={["X"]} satirlar={[{ X: 1 }]} />);
    expect(container.querySelectorAll(".izgara-h.donuk")).toHaveLength(0);
  });

  it("opens a row as a record and steps through the rows", () => {
    const { container } = render(<SonucIzgarasi kolonlar={["ID", "AD"]} satirlar={satirlar(3)} />);
    fireEvent.doubleClick(container.querySelectorAll(".izgara-no")[2]!);
    const kayit = screen.getByRole("dialog", { name: "Row 2 of 3" });
    expect(kayit.textContent).toContain("ad 2");
    fireEvent.click(screen.getByRole("button", { name: "Next ▶" }));
    expect(screen.getByRole("dialog", { name: "Row 3 of 3" }).textContent).toContain("ad 3");
  });
});

describe("editing in the grid", () => {
  const kilitli = [
    { ID: 1, AD: "Ada", "TALBR$ROWID": "AAA1" },
    { ID: 2, AD: "Bob", "TALBR$ROWID": "AAA2" },
  ];
  const duzenleme = () => ({
    duzen: { degisenler: new Map(), silinenler: [] },
    hucreDegistir: vi.fn(),
    satirEkle: vi.fn(),
    satirSil: vi.fn(),
    uygula: vi.fn(),
    vazgec: vi.fn(),
  });
  const kilit = { acik: true, duzenlenebilir: true, ac: vi.fn(), kapat: vi.fn() };

  it("a double-click opens the field; Enter stores the text, Escape drops it; pasted lines headed by the names add rows", () => {
    const d = duzenleme();
    const { container } = render(<SonucIzgarasi kolonlar={["TALBR$ROWID", "ID", "AD"]} satirlar={kilitli} kilit={kilit} duzenleme={d} />);
    // The row id stays hidden; a blank new row ends the list.
    expect(screen.getAllByRole("columnheader").map((h) => h.textContent)).toEqual(["ID", "AD"]);
    expect(container.querySelectorAll(".izgara-satir")).toHaveLength(3);
    const hucre = (r: number, c: number) => container.querySelectorAll(".izgara-satir")[r]!.querySelectorAll(".izgara-h")[c]!;
    fireEvent.doubleClick(hucre(1, 1));
    const alan = container.querySelector<HTMLInputElement>("input.izgara-alan")!;
    expect(alan.value).toBe("Bob");
    fireEvent.change(alan, { target: { value: "Bobby" } });
    fireEvent.keyDown(alan, { key: "Enter" });
    expect(d.hucreDegistir).toHaveBeenCalledWith("AAA2", "AD", "Bobby");
    fireEvent.doubleClick(hucre(0, 1));
    fireEvent.keyDown(container.querySelector("input.izgara-alan")!, { key: "Escape" });
    expect(d.hucreDegistir).toHaveBeenCalledTimes(1);
    const kap = container.querySelector<HTMLElement>(".izgara-kaydirma")!;
    fireEvent.paste(kap, { clipboardData: { getData: () => "ID\tAD\n3\tCem\n4\tDoruk\n" } });
    expect(d.satirEkle).toHaveBeenCalledWith([{ ID: "3", AD: "Cem" }, { ID: "4", AD: "Doruk" }]);
  });

  it("a selection left beyond the rows after a delete breaks nothing", () => {
    const d = duzenleme();
    const { container, rerender } = render(<SonucIzgarasi kolonlar={["TALBR$ROWID", "ID", "AD"]} satirlar={kilitli} kilit={kilit} duzenleme={d} />);
    const hucre = (r: number, c: number) => container.querySelectorAll(".izgara-satir")[r]!.querySelectorAll(".izgara-h")[c]!;
    fireEvent.mouseDown(hucre(0, 0), { button: 0 });
    fireEvent.mouseDown(hucre(1, 0), { button: 0, shiftKey: true });
    fireEvent.contextMenu(hucre(1, 0));
    fireEvent.click(screen.getByRole("menuitem", { name: "Delete selected rows" }));
    expect(d.satirSil).toHaveBeenCalledWith(["AAA1", "AAA2"]);
    rerender(<SonucIzgarasi kolonlar={["TALBR$ROWID", "ID", "AD"]} satirlar={[]} kilit={kilit} duzenleme={d} />);
    expect(container.querySelectorAll(".izgara-satir")).toHaveLength(1);
  });
});
