import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { etkinTema, kayitliTema, temaModuAyarla, useTema, type TemaOrtami } from "./tema";

// A system appearance the test can switch.
function sistem(koyu: boolean) {
  const dinleyiciler = new Set<() => void>();
  const mq = {
    get matches() {
      return koyu;
    },
    addEventListener: (_: string, d: () => void) => dinleyiciler.add(d),
    removeEventListener: (_: string, d: () => void) => dinleyiciler.delete(d),
  };
  vi.spyOn(window, "matchMedia").mockImplementation(() => mq as unknown as MediaQueryList);
  return (yeni: boolean) => {
    koyu = yeni;
    for (const d of dinleyiciler) d();
  };
}

const ortam: TemaOrtami = { depolama: () => localStorage, pencere: () => window };
const tema = () => document.documentElement.getAttribute("data-tema");

beforeEach(() => {
  localStorage.clear();
  window.matchMedia ??= (() => ({})) as never;
});
afterEach(() => {
  // A hook left mounted would take the next test's announcements, and update after the file's window is gone.
  cleanup();
  vi.restoreAllMocks();
  document.documentElement.removeAttribute("data-tema");
});

describe("light and dark mode", () => {
  it("follows the system until the toggle stores a mode, and again once the settings choose the system", async () => {
    const degistir = sistem(false);
    const { result } = renderHook(() => useTema(ortam));
    expect(result.current[0]).toBe("acik");
    act(() => degistir(true));
    expect(result.current[0]).toBe("koyu");
    expect(tema()).toBe("koyu");

    // The toggle announces on the next task: its announcement is awaited here, not left to a later test.
    await act(async () => {
      result.current[1]();
      await new Promise((c) => setTimeout(c, 0));
    });
    expect(result.current[0]).toBe("acik");
    expect(localStorage.getItem("tema")).toBe("acik");
    expect(tema()).toBeNull();
    act(() => degistir(false));
    act(() => degistir(true));
    expect(result.current[0]).toBe("acik");

    act(() => temaModuAyarla("sistem", ortam));
    expect(localStorage.getItem("tema")).toBeNull();
    expect(result.current[0]).toBe("koyu");
  });

  it("counts any other stored text as nothing stored", () => {
    sistem(true);
    for (const [deger, kayitli, etkin] of [
      ["koyu", "koyu", "koyu"],
      ["acik", "acik", "acik"],
      ["dark", "sistem", "koyu"],
      ["", "sistem", "koyu"],
    ] as const) {
      localStorage.setItem("tema", deger);
      expect(kayitliTema(ortam), deger).toBe(kayitli);
      expect(etkinTema(ortam), deger).toBe(etkin);
    }
  });

  it("re-reads the stored mode when another window announces a change", () => {
    sistem(false);
    const { result } = renderHook(() => useTema(ortam));
    localStorage.setItem("tema", "koyu");
    act(() => void window.dispatchEvent(new Event("talbr-tema-modu")));
    expect(result.current[0]).toBe("koyu");
  });

  it("does not let the toggle's later announcement overtake a choice made before it went", async () => {
    sistem(true);
    const { result } = renderHook(() => useTema(ortam));
    await act(async () => {
      result.current[1]();
      temaModuAyarla("sistem", ortam);
      await new Promise((c) => setTimeout(c, 0));
    });
    expect(localStorage.getItem("tema")).toBeNull();
    expect(result.current[0]).toBe("koyu");
  });

  it("takes the choice an announcement carries over a storage that does not have it yet", () => {
    sistem(true);
    const { result } = renderHook(() => useTema(ortam));
    localStorage.setItem("tema", "koyu");
    for (const [secim, etkin] of [["acik", "acik"], ["sistem", "koyu"], ["koyu", "koyu"], ["bozuk", "koyu"]] as const) {
      act(() => void window.dispatchEvent(new CustomEvent("talbr-tema-modu", { detail: secim })));
      expect(result.current[0], secim).toBe(etkin);
    }
    localStorage.setItem("tema", "acik");
    act(() => void window.dispatchEvent(new CustomEvent("talbr-tema-modu", { detail: "koyu" })));
    expect(result.current[0]).toBe("koyu");
  });
});
