import { act, cleanup, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { yerImiDeposuOlustur } from "../editor/yer-imleri";
import SolPanel, { useSolPanel } from "./SolPanel";
import SorgularPaneli from "./SorgularPaneli";
import YerImleriPaneli from "./YerImleriPaneli";

afterEach(() => {
  cleanup();
  localStorage.clear();
});

function Yigin({ genislik = 260, onGenislik = () => {} }: { genislik?: number; onGenislik?: (g: number) => void }) {
  const [durum, eylemler] = useSolPanel(localStorage);
  (globalThis as { eylemler?: typeof eylemler }).eylemler = eylemler;
  return (
    <SolPanel durum={durum} eylemler={eylemler} genislik={genislik} onGenislik={onGenislik} icerik={(id) => <p>içerik {id}</p>} />
  );
}
const eylemler = () => (globalThis as { eylemler?: ReturnType<typeof useSolPanel>[1] }).eylemler!;
const basliklar = () => [...document.querySelectorAll(".solpanel-baslik-ad")].map((b) => b.textContent);

describe("the panel stack", () => {
  it("shows the open panels in order, shares the height between two and scrolls from three", () => {
    localStorage.setItem("solpanel-acik-paneller", '["git","baglantilar"]');
    localStorage.setItem("solpanel-panel-sirasi", '["git", "baglantilar"]');
    render(<Yigin />);
    expect(basliklar()).toEqual(["Git folder", "Connections"]);
    const panel = (id: string) => document.querySelector<HTMLElement>(`[data-panel="${id}"]`)!;
    expect(panel("git").style.flex).toBe("200 1 0px");
    act(() => eylemler().panel("son"));
    expect(basliklar()).toEqual(["Git folder", "Connections", "Recent"]);
    expect(document.querySelector(".solpanel-yigin.kaydirmali")).not.toBeNull();
    expect(panel("son").style.height).toBe("200px");
    expect(JSON.parse(localStorage.getItem("solpanel-acik-paneller")!)).toEqual(["git", "baglantilar", "son"]);
  });

  it("moves a panel from its header menu and remembers the order", () => {
    localStorage.setItem("solpanel-acik-paneller", '["baglantilar","son"]');
    render(<Yigin />);
    fireEvent.contextMenu(screen.getByText("Connections"));
    fireEvent.click(screen.getByRole("menuitem", { name: "Move panel down" }));
    expect(basliklar()).toEqual(["Recent", "Connections"]);
    expect(JSON.parse(localStorage.getItem("solpanel-panel-sirasi")!).slice(0, 3)).toEqual(["dba", "son", "baglantilar"]);
  });

  it("hides when the last panel closes", () => {
    render(<Yigin />);
    fireEvent.click(screen.getByRole("button", { name: "Close panel" }));
    expect(document.querySelector(".solpanel-kap")).toBeNull();
    act(() => eylemler().yanPanel());
    expect(basliklar()).toEqual(["Connections"]);
  });

  it("changes its width from the keyboard", () => {
    const genislik = vi.fn();
    render(<Yigin onGenislik={genislik} />);
    const ayirici = document.querySelector(".solpanel-genislik")!;
    fireEvent.keyDown(ayirici, { key: "ArrowRight", shiftKey: true });
    fireEvent.keyDown(ayirici, { key: "Home" });
    expect(genislik.mock.calls).toEqual([[324], [180]]);
  });

  it("stores the heights of a panel in scroll mode", () => {
    const { result } = renderHook(() => useSolPanel(localStorage));
    act(() => result.current[1].boy("git", 20));
    expect(JSON.parse(localStorage.getItem("solpanel-panel-boylari")!)).toEqual({ git: 84 });
  });
});

describe("the Queries panel", () => {
  it("opens a built-in query under its display name, without running it", () => {
    const ac = vi.fn();
    render(<SorgularPaneli onKayitliSorguAc={ac} depo={localStorage} />);
    fireEvent.click(screen.getByText("Tablespace usage"));
    expect(ac).toHaveBeenCalledWith(expect.stringContaining("t.block_size / 1048576"), "Tablespace usage");
    expect(screen.getByText("Storage")).toBeTruthy();
  });

  it("saves a query under General when no category is given, and deletes it after asking", async () => {
    const onay = vi.fn(() => true);
    render(<SorgularPaneli onKayitliSorguAc={() => {}} onayIste={onay} depo={localStorage} />);
    fireEvent.click(screen.getByText("+ Save a query"));
    const [ad, , sql] = screen.getAllByRole("textbox");
    fireEvent.change(ad!, { target: { value: " Boyutlar " } });
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Save" }).disabled).toBe(true);
    fireEvent.change(sql!, { target: { value: "select 1 from dual" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    const kayit = JSON.parse(localStorage.getItem("kayitli-sorgular")!);
    expect(kayit).toMatchObject([{ ad: "Boyutlar", kategori: "General", sql: "select 1 from dual" }]);
    expect(screen.getByText("General")).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByTitle("Delete")));
    expect(onay).toHaveBeenCalledWith("Delete the saved query Boyutlar?");
    expect(JSON.parse(localStorage.getItem("kayitli-sorgular")!)).toEqual([]);
  });
});

describe("the Bookmarks panel", () => {
  it("heads each editor's bookmarks, removes one with its button and clears all", () => {
    const depo = yerImiDeposuOlustur(() => localStorage);
    depo.yaz("ws:2", [{ satir: 4, metin: "" }]);
    depo.yaz("ws:3", [{ satir: 1, metin: "select 1" }]);
    depo.yaz("kaynak:HR.PKG", [{ satir: 10, metin: "begin" }]);
    const git = vi.fn();
    render(<YerImleriPaneli worksheetler={[{ id: 2, baslik: "Raporlar" }, { id: 3 }]} onYerImineGit={git} depo={depo} />);
    expect([...document.querySelectorAll(".yer-imi-baslik")].map((b) => b.textContent)).toEqual(["Raporlar", "Worksheet 3", "HR.PKG"]);
    expect(screen.getByText("…")).toBeTruthy();
    fireEvent.click(screen.getByText("begin"));
    expect(git).toHaveBeenCalledWith("kaynak:HR.PKG", 10);
    fireEvent.click(screen.getAllByTitle("Delete")[0]!);
    expect(depo.oku("ws:2")).toEqual([]);
    expect(document.querySelectorAll(".yer-imi-baslik")).toHaveLength(2);
    fireEvent.click(screen.getByText("Clear list"));
    expect(screen.getByText("No bookmarks")).toBeTruthy();
  });
});
