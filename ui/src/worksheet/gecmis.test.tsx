import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { GecmisDiyalogu, type GecmisCagrilari } from "./GecmisDiyalogu";
import { gecmiseEkle, ozetSatiri } from "./gecmis";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("appending from the history", () => {
  it.each([
    ["select 1 from dual  \n", "select 2\nfrom t", "select 1 from dual;\n\nselect 2\nfrom t"],
    ["select 1;", "x", "select 1;\n\nx"],
    ["  \n", "a\r\nb", "a\nb"],
    ["a\r\nb", "c\nd", "a\r\nb;\r\n\r\nc\r\nd"],
  ])("%j + %j", (metin, ifade, beklenen) => {
    const y = gecmiseEkle(metin, ifade);
    expect(y.metin).toBe(beklenen);
    expect(y.metin.slice(y.bas, y.son)).toBe(ifade.replace(/\r?\n/g, metin.includes("\r\n") ? "\r\n" : "\n"));
  });

  it.each([
    // An offset into the statement lands on the same character after the ";" and the line breaks put before it.
    ["select 1", "select x\nfrom nope", 14, "n"],
    ["a\r\nb", "select x\nfrom nope", 14, "n"],
    // Past the end (Oracle may point just behind the text): its last character.
    ["", "select", 6, "t"],
  ])("an error offset into %j + %j: %i", (metin, ifade, ofset, karakter) => {
    const y = gecmiseEkle(metin, ifade, ofset);
    expect(y.isaret).not.toBeNull();
    expect(y.metin[y.isaret!]).toBe(karakter);
    expect(gecmiseEkle(metin, ifade).isaret).toBeNull();
  });

  it("summarises a row on one line of at most 120 characters", () => {
    expect(ozetSatiri("select\n  a,\tb   from t")).toBe("select a, b from t");
    expect(ozetSatiri("x ".repeat(100))).toHaveLength(120);
  });
});

const satir = (id: number, sql: string, durum = "tamam", hata: string | null = null) => ({ id, sql_metin: sql, sure_ms: 12.4, zaman: "2026-12-15 10:00:00", durum, hata });

describe("the history dialog", () => {
  function ac(cagri: GecmisCagrilari) {
    const onSec = vi.fn();
    const onKapat = vi.fn();
    const onHata = vi.fn();
    render(<GecmisDiyalogu baglanti="HR" cagri={cagri} onSec={onSec} onKapat={onKapat} onHata={onHata} />);
    return { onSec, onKapat, onHata, ara: () => screen.getByPlaceholderText("Search history…") };
  }

  it("searches once, 150 ms after the last key, and drops an older answer that comes late", async () => {
    vi.useFakeTimers();
    const bekleyen: ((x: unknown) => void)[] = [];
    const liste = vi.fn((_b: string, _a: string | null) => new Promise<unknown>((c) => bekleyen.push(c)));
    const { ara } = ac({ liste, temizle: vi.fn() });
    await act(async () => vi.advanceTimersByTime(150));
    expect(liste.mock.calls).toEqual([["HR", null]]);
    for (const m of ["s", "se", "sel"]) {
      fireEvent.change(ara(), { target: { value: m } });
      await act(async () => vi.advanceTimersByTime(100));
    }
    expect(liste).toHaveBeenCalledTimes(1);
    await act(async () => vi.advanceTimersByTime(50));
    expect(liste.mock.calls[1]).toEqual(["HR", "sel"]);
    await act(async () => bekleyen[1]!([satir(2, "select   *\nfrom t")]));
    await act(async () => bekleyen[0]!([satir(1, "old one")]));
    expect(screen.getAllByRole("listitem").map((e) => e.querySelector(".gecmis-sql")!.textContent)).toEqual(["select * from t"]);
  });

  it("shows badges, times and error texts; a double-click hands the statement over and closes", async () => {
    const { onSec, onKapat } = ac({
      liste: async () => [satir(1, "select 1"), satir(2, "bad", "hata", "ORA-00942"), satir(3, "long", "iptal"), satir(4, "select * from nope", "hata", "ORA-00942: table or view does not exist\u001f14")],
      temizle: vi.fn(),
    });
    await act(async () => new Promise((c) => setTimeout(c, 200)));
    const [a, b, c, d] = screen.getAllByRole("listitem");
    expect(a!.textContent).toContain("2026-12-15 10:00:00 · 12 ms");
    expect(b!.className).toContain("hata");
    expect(b!.textContent).toContain("error2026-12-15 10:00:00 · ORA-00942");
    expect(b!.getAttribute("title")).toBe("ORA-00942\n\nDouble-click: append to worksheet");
    expect(c!.textContent).toContain("cancelled");
    // The error's position marker is no part of its text; the offset goes with the statement.
    expect(d!.textContent).toContain("· ORA-00942: table or view does not exist");
    expect(d!.textContent).not.toContain("\u001f");
    expect(d!.textContent).not.toMatch(/exist.?14/);
    expect(d!.getAttribute("title")).toBe("ORA-00942: table or view does not exist\n\nDouble-click: append to worksheet");
    fireEvent.doubleClick(d!);
    expect(onSec).toHaveBeenLastCalledWith("select * from nope", 14);
    fireEvent.doubleClick(a!);
    expect(onSec).toHaveBeenLastCalledWith("select 1", null);
    expect(onKapat).toHaveBeenCalled();
  });

  it("Clear empties the list even when the core fails, and posts the error", async () => {
    const { onHata } = ac({ liste: async () => [satir(1, "select 1")], temizle: async () => Promise.reject("disk full") });
    await act(async () => new Promise((c) => setTimeout(c, 200)));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Clear" })));
    expect(screen.queryAllByRole("listitem")).toHaveLength(0);
    expect(screen.getByText("History is empty — executed queries pile up here")).toBeTruthy();
    expect(onHata).toHaveBeenCalledWith(expect.stringContaining("disk full"));
  });
});
