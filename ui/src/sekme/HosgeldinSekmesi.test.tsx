import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import type { BaglantiKaydi } from "./arayuz";
import { HosgeldinSekmesi, type HosgeldinSekmesiOzellikleri } from "./HosgeldinSekmesi";

beforeEach(() => {
  // The key texts are those of Linux, where this runs.
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en", kisayolProfili: "tallowbracken", kisayolOzel: {} });
  localStorage.clear();
});
afterEach(cleanup);

function ac(oz: Partial<HosgeldinSekmesiOzellikleri> = {}) {
  const olanlar = { yeni: vi.fn(), dosya: vi.fn(), yonetici: vi.fn(), sec: vi.fn() };
  const r = render(
    <HosgeldinSekmesi
      baglantilarYuklendi
      baglantilar={[]}
      acikBaglantilar={[]}
      onYeniWorksheet={olanlar.yeni}
      onDosyaAc={olanlar.dosya}
      onBaglantiYoneticisi={olanlar.yonetici}
      onBaglantiSec={olanlar.sec}
      {...oz}
    />,
  );
  return { r, olanlar };
}

const baglanBolumu = () => screen.getByRole("heading", { name: "Connect" }).parentElement!;
const baglantiAdlari = () =>
  within(baglanBolumu())
    .queryAllByRole("button")
    .map((b) => b.querySelector("span:nth-of-type(2)")?.textContent);

describe("the Connect section", () => {
  const sekiz: BaglantiKaydi[] = [
    { ad: "A", tip: "dev" },
    { ad: "B", tip: "test" },
    { ad: "C", tip: "prod" },
    { ad: "D" },
    { ad: "E" },
    { ad: "F", tip: "dev" },
    { ad: "G" },
    { ad: "H", tip: "test" },
  ];

  it("eight saved, two open, one last used: the open ones, the last used, then the first three of the rest", () => {
    localStorage.setItem("son-baglanti", "G");
    ac({ baglantilar: sekiz, acikBaglantilar: ["F", "B"] });
    expect(baglantiAdlari()).toEqual(["B", "F", "G", "A", "C", "D"]);
    const f = within(baglanBolumu()).getAllByRole("button")[1]!;
    expect(f.textContent).toContain("DEV");
    expect(f.textContent).toContain(" · connected");
    expect(f.querySelector(".baglanti-nokta")!.className).toBe("baglanti-nokta tip-dev bagli");
    expect(f.querySelector(".baglanti-nokta")!.getAttribute("aria-label")).toBe("DEV · connected");
    const c = within(baglanBolumu()).getAllByRole("button")[4]!;
    expect(c.querySelector(".baglanti-nokta")!.getAttribute("aria-label")).toBe("PROD · not connected");
  });

  it("a click selects the connection", () => {
    const { olanlar } = ac({ baglantilar: sekiz.slice(0, 2) });
    fireEvent.click(within(baglanBolumu()).getAllByRole("button")[1]!);
    expect(olanlar.sec).toHaveBeenCalledWith("B");
  });

  it.each([
    [false, "Loading saved connections…"],
    [true, 'No saved connections — add one with "Manage connections"'],
  ])("loaded %s, with no connections, shows its text", (yuklendi, metin) => {
    ac({ baglantilarYuklendi: yuklendi });
    expect(baglanBolumu().textContent).toContain(metin);
  });
});

describe("the Start section", () => {
  it("runs its three actions", () => {
    const { olanlar } = ac();
    fireEvent.click(screen.getByRole("button", { name: /New worksheet/ }));
    fireEvent.click(screen.getByRole("button", { name: /Open SQL file/ }));
    fireEvent.click(screen.getByRole("button", { name: /Manage connections/ }));
    expect([olanlar.yeni, olanlar.dosya, olanlar.yonetici].map((f) => f.mock.calls.length)).toEqual([1, 1, 1]);
  });

  it("shows the current keys, and a changed override at once", () => {
    ac();
    const tus = (ad: RegExp) => screen.getByRole("button", { name: ad }).querySelector("kbd")?.textContent;
    expect(tus(/New worksheet/)).toBe("Ctrl+T");
    expect(tus(/Open SQL file/)).toBe("Ctrl+O");
    expect(screen.getByRole("button", { name: /Manage connections/ }).querySelector("kbd")).toBeNull();
    act(() => ayarlariGuncelle({ kisayolOzel: { yeniWorksheet: "cmd+shift+n" } }));
    expect(tus(/New worksheet/)).toBe("Ctrl+Shift+N");
  });

  it("follows the UI language", () => {
    ac();
    act(() => ayarlariGuncelle({ dil: "tr" }));
    expect(screen.getByRole("button", { name: /Yeni worksheet/ })).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Bağlan" })).toBeTruthy();
  });
});
