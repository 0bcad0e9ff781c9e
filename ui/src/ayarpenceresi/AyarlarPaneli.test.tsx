// The settings panel in its window shell against a scripted core: number fields and their range warning, the
// shortcut capture's refusals, the search, import, reset and the category a request opens.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlar, ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { AyarlarKabugu } from "../pencereler/kabuklar";
import { kayitliTema, temaModuAyarla } from "../tema/tema";
import { kayitliZoom } from "../tema/zoom";
import { AyarlarGorunumu } from "./index";

let kabuk: SahteKabuk;

// The panel is loaded before the tests, which are about the panel, not about its loading: a wait for the window's
// view would otherwise race the transform of the panel's module on a busy machine.
beforeAll(async () => {
  await AyarlarGorunumu.hazirla();
});

function ac(istek: Record<string, unknown> = {}) {
  kabuk = sahteKabukKur("ayarlar", (cmd) => (cmd === "ek_pencere_baslangic" ? istek : null));
  render(<AyarlarKabugu />);
  return waitFor(() => expect(document.querySelector('[data-gorunum="ayarlar"]')).not.toBeNull());
}

const yayilan = (olay: string) =>
  kabuk.giden
    .filter((g) => g.cmd === "plugin:event|emit" && (g.args as { event: string }).event === olay)
    .map((g) => (g.args as { payload: unknown }).payload);

const alan = (anahtar: string) => document.querySelector<HTMLInputElement>(`input[data-anahtar="${anahtar}"]`)!;

// Typing as the browser reports it: the value changes and the input event says it was typed.
function yaz(el: HTMLInputElement, metin: string) {
  const ayarla = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
  ayarla.call(el, metin);
  el.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: metin === "" ? "deleteContentBackward" : "insertText" }));
}

beforeEach(() => {
  localStorage.clear();
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
  cagriDurumunuSifirla();
  vi.useRealTimers();
});

describe("number fields", () => {
  it("keeps typed text pending, then clamps on leaving and on Enter with the range warning", async () => {
    await ac();
    const f = alan("editorFontBoyu");
    yaz(f, "25");
    expect(ayarlar().editorFontBoyu).toBe(12.5);
    fireEvent.blur(f);
    expect(ayarlar().editorFontBoyu).toBe(18);
    expect(screen.getByRole("status").textContent).toBe("Allowed range 10–18; set to 18");

    yaz(f, "");
    expect(screen.queryByRole("status")).toBeNull();
    fireEvent.keyDown(f, { key: "Enter" });
    expect(ayarlar().editorFontBoyu).toBe(10);
    expect(screen.getByRole("status").textContent).toBe("Allowed range 10–18; set to 10");

    yaz(f, "12,5");
    fireEvent.keyDown(f, { key: "Enter" });
    expect(ayarlar().editorFontBoyu).toBe(12.5);
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("steps with the arrow keys, drops pending text on Escape, and a non-number takes the fallback", async () => {
    await ac({ kategori: "davranis" });
    const f = alan("bostaOturumDk");
    fireEvent.keyDown(f, { key: "ArrowUp" });
    expect(ayarlar().bostaOturumDk).toBe(11);
    yaz(f, "99");
    fireEvent.keyDown(f, { key: "Escape" });
    expect(f.value).toBe("11");
    // Escape with pending text does not close the window.
    expect(kabuk.giden.some((g) => g.cmd.startsWith("plugin:window|destroy"))).toBe(false);
    yaz(f, "abc");
    fireEvent.blur(f);
    expect(ayarlar().bostaOturumDk).toBe(0);
    expect(screen.getByRole("status").textContent).toBe("Allowed range 0–120; set to 0");
  });
});

describe("shortcut capture", () => {
  const yakala = async (eylem: string, tus: Partial<KeyboardEventInit> & { key: string }) => {
    fireEvent.click(document.querySelector(`button[data-eylem="${eylem}"]`)!);
    const f = await screen.findByDisplayValue("press a key… (Esc cancels)");
    fireEvent.keyDown(f, tus);
  };

  it("refuses another action's key with its label and a fixed key, and lets a debugger step share the run key", async () => {
    ayarlariGuncelle({ kisayolProfili: "tallowbracken" });
    await ac({ kategori: "kisayollar" });
    expect(document.querySelector(".ayar-kategori-dugme.aktif")?.getAttribute("data-kategori")).toBe("kisayollar");

    await yakala("kaydet", { key: "t", ctrlKey: true });
    expect(screen.getByRole("alert").textContent).toBe('Ctrl+T is already used for "New worksheet"');
    expect(ayarlar().kisayolOzel).toEqual({});

    await yakala("kaydet", { key: "=", ctrlKey: true });
    expect(screen.getByRole("alert").textContent).toBe("Ctrl+= is a fixed shortcut");

    // A modifier alone is ignored; the capture goes on.
    await yakala("debugDevam", { key: "Shift", shiftKey: true });
    fireEvent.keyDown(screen.getByDisplayValue("press a key… (Esc cancels)"), { key: "F9" });
    expect(ayarlar().kisayolOzel).toEqual({ debugDevam: "f9" });
    expect(screen.queryByRole("alert")).toBeNull();
    const satir = document.querySelector('[data-satir="kisayol:debugDevam"]')!;
    expect(satir.classList.contains("ozel")).toBe(true);
    expect(satir.textContent).toContain("Profile default: F8");

    fireEvent.click(satir.querySelector(".ayar-geri")!);
    expect(ayarlar().kisayolOzel).toEqual({});
  });
});

describe("search", () => {
  it("finds the one time-out row under its category and group, and says when nothing matches", async () => {
    await ac();
    const ara = screen.getByRole("searchbox");
    fireEvent.change(ara, { target: { value: "  TimeOut " } });
    const satirlar = [...document.querySelectorAll(".ayar-satir")].map((s) => s.getAttribute("data-satir"));
    expect(satirlar).toEqual(["sorguZamanAsimiSn"]);
    expect([...document.querySelectorAll(".ayar-grup-baslik")].map((h) => h.textContent)).toEqual([
      "Behavior › Transactions and sessions",
    ]);
    expect(document.querySelector(".ayar-kategori-dugme.aktif")).toBeNull();

    fireEvent.change(ara, { target: { value: "zzqq" } });
    expect(document.querySelector(".ayar-eslesme-yok p")?.textContent).toBe('No results for "zzqq"');
    fireEvent.click(screen.getByRole("button", { name: "Clear search" }));
    expect(document.querySelector('.ayar-kategori[data-kategori="gorunum"]')).not.toBeNull();
  });
});

describe("import, export and reset", () => {
  it("refuses an import with a wrongly typed value and changes nothing; a valid one is applied", async () => {
    await ac();
    fireEvent.click(within(document.querySelector(".ayar-alt")!).getByRole("button", { name: "Import" }));
    const metin = document.querySelector("textarea")!;
    fireEvent.change(metin, { target: { value: '{"editorFontBoyu":"14"}' } });
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    await screen.findByText("This is not a valid settings JSON — nothing was changed", { selector: ".ayar-ice-sonuc" });
    expect(ayarlar().editorFontBoyu).toBe(12.5);
    expect(yayilan("ek-mesaj")).toContain("This is not a valid settings JSON — nothing was changed");

    fireEvent.change(metin, { target: { value: '{"editorFontBoyu":14,"bilinmeyen":1}' } });
    fireEvent.click(screen.getByRole("button", { name: "Apply" }));
    await waitFor(() => expect(ayarlar().editorFontBoyu).toBe(14));
    expect(document.querySelector("textarea")).toBeNull();
    expect(document.querySelector(".ayar-durum")?.textContent).toBe("Settings imported");
    expect(alan("editorFontBoyu").value).toBe("14");
  });

  it("resets everything but the language, the theme mode and the zoom, and the counters go", async () => {
    ayarlariGuncelle({ dil: "tr", editorFontBoyu: 16, otomatikCommit: true, kisayolOzel: { kaydet: "f4" } });
    temaModuAyarla("koyu");
    localStorage.setItem("zoom", "125");
    await ac();
    expect(document.querySelectorAll(".ayar-sayac")).toHaveLength(3);
    fireEvent.click(screen.getByRole("button", { name: "Sıfırla…" }));
    fireEvent.click(screen.getByRole("button", { name: "Evet, sıfırla" }));
    expect(ayarlar()).toEqual({ ...VARSAYILAN, dil: "tr" });
    expect(kayitliTema()).toBe("koyu");
    expect(kayitliZoom()).toBe(125);
    expect(document.querySelectorAll(".ayar-sayac")).toHaveLength(0);
    expect(yayilan("ek-mesaj")).toContain("Ayarlar varsayılana döndü");
  });

  it("copies the record to the clipboard as indented JSON", async () => {
    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText } });
    await ac();
    fireEvent.click(document.querySelector(".ayar-alt")!.querySelector("button")!);
    expect(writeText).toHaveBeenCalledWith(JSON.stringify(ayarlar(), null, 2));
    expect(yayilan("ek-mesaj")).toContain("Settings copied to clipboard (JSON)");
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: undefined });
  });
});

describe("the window", () => {
  it("switches category on a new request while open and closes on Escape once the search is empty", async () => {
    await ac();
    expect(document.querySelector('.ayar-kategori[data-kategori="gorunum"]')).not.toBeNull();
    act(() => kabuk.olay("ek-pencere-ac", { etiket: "ayarlar", istek: { kategori: "kisayollar" } }));
    await waitFor(() => expect(document.querySelector('.ayar-kategori[data-kategori="kisayollar"]')).not.toBeNull());

    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "font" } });
    fireEvent.keyDown(window, { key: "Escape" });
    expect((screen.getByRole("searchbox") as HTMLInputElement).value).toBe("");
    fireEvent.keyDown(window, { key: "Escape" });
    await waitFor(() => expect(kabuk.giden.some((g) => g.cmd === "plugin:window|destroy")).toBe(true));
  });

  it("picking the current language neither asks nor reloads", async () => {
    await ac();
    const dil = document.querySelector<HTMLSelectElement>('select[data-anahtar="dil"]')!;
    fireEvent.change(dil, { target: { value: "en" } });
    await Promise.resolve();
    expect(yayilan("ay-durum-sor")).toEqual([]);
    expect(yayilan("ay-yeniden-yukle")).toEqual([]);
  });
});

describe("monitoring size", () => {
  it("shows beside its bound what the telemetry file and each recording connection hold now", async () => {
    kabuk = sahteKabukKur("ayarlar", (cmd) =>
      cmd === "ek_pencere_baslangic"
        ? { kategori: "izleme" }
        : cmd === "izleme_durum"
          ? { depo: { boyutBayt: 13 * 1048576 }, aktifler: [{ baglanti: "HR", kullanilanBayt: 10.5 * 1048576 }] }
          : null,
    );
    render(<AyarlarKabugu />);
    const satir = () => document.querySelector('.ayar-satir[data-satir="izlemeBoyutMb"]');
    await waitFor(() =>
      expect(satir()?.querySelector(".ayar-ipucu")?.textContent).toBe(
        "past this the oldest samples go first; more keeps more history and makes week-wide charts slower · in use now: 13.0 MB in the telemetry file (HR 10.5 MB)",
      ),
    );
    expect(alan("izlemeBoyutMb").value).toBe("16");
  });
});
