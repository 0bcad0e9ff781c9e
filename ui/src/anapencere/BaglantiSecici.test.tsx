import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import BaglantiSecici from "./BaglantiSecici";

const LISTE = [
  { ad: "alfa", tip: "dev" },
  { ad: "beta", tip: "test" },
  { ad: "bora", tip: "dev" },
  { ad: "canli", tip: "prod" },
];

function kur(deger: string | null = null, acik: string[] = []) {
  const onSec = vi.fn();
  const onYonet = vi.fn();
  render(<BaglantiSecici baglantilar={LISTE} acikBaglantilar={acik} deger={deger} onSec={onSec} onYonet={onYonet} />);
  const dugme = screen.getByRole("combobox");
  const tus = (key: string) => fireEvent.keyDown(dugme, { key });
  const vurgulu = () => document.querySelector(".baglanti-secici-oge.vurgulu")?.textContent ?? null;
  return { onSec, onYonet, dugme, tus, vurgulu };
}

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));
afterEach(cleanup);

describe("the connection selector", () => {
  it("lists the groups under their headings, a prod entry with its suffix", () => {
    const s = kur("beta", ["beta"]);
    fireEvent.pointerDown(s.dugme, { button: 0 });
    expect(screen.getAllByRole("listbox")[0]!.textContent).toBe(
      "no connectionOpen connectionsbetaPRODcanli  — PRODSavedalfabora" + "Manage connections…",
    );
    expect(s.dugme.textContent).toContain("beta");
  });

  it.each([
    { ad: "ArrowDown opens on the current entry, Enter chooses", tuslar: ["ArrowDown", "ArrowDown", "Enter"], secilen: "alfa" },
    { ad: "a printable key opens and jumps", tuslar: ["b", "Enter"], secilen: "beta" },
    { ad: "the same letter steps on", tuslar: ["b", "b", "Enter"], secilen: "bora" },
    { ad: "End and Enter reach Manage connections", tuslar: ["F4", "End", "Enter"], secilen: "yonet" },
    { ad: "Home and Enter clear the choice", tuslar: [" ", "Home", "Enter"], secilen: null },
  ])("$ad", ({ tuslar, secilen }) => {
    const s = kur("canli");
    for (const t of tuslar) s.tus(t);
    if (secilen === "yonet") {
      expect(s.onYonet).toHaveBeenCalledOnce();
      expect(s.onSec).not.toHaveBeenCalled();
    } else expect(s.onSec).toHaveBeenCalledWith(secilen);
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  it("headings are skipped by the arrows; Escape closes without choosing", () => {
    const s = kur(null);
    s.tus("ArrowDown");
    expect(s.vurgulu()).toBe("no connection");
    s.tus("ArrowDown");
    expect(s.vurgulu()).toBe("canli  — PROD");
    s.tus("ArrowDown");
    expect(s.vurgulu()).toBe("alfa");
    s.tus("ArrowUp");
    s.tus("ArrowUp");
    expect(s.vurgulu()).toBe("no connection");
    s.tus("Escape");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(s.onSec).not.toHaveBeenCalled();
  });

  it("a press outside closes the list", () => {
    const s = kur(null);
    fireEvent.pointerDown(s.dugme, { button: 0 });
    expect(screen.getByRole("listbox")).toBeTruthy();
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(s.onSec).not.toHaveBeenCalled();
  });

  it("Escape closes the open list alone, not an overlay opened before it", () => {
    const altKapat = vi.fn();
    function Alttaki() {
      useKatmanKacisi(altKapat);
      return null;
    }
    render(<Alttaki />);
    const s = kur("beta");
    fireEvent.pointerDown(s.dugme, { button: 0 });
    s.tus("Escape");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(altKapat).not.toHaveBeenCalled();
    s.tus("Escape");
    expect(altKapat).toHaveBeenCalledOnce();
  });
});
