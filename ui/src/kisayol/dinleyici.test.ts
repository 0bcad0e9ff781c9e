import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { tusDinleyicisiKur } from "./dinleyici";
import { kisayolKaydiOlustur, type KisayolKaydi } from "./kayit";

let katman = false;
let kayit: KisayolKaydi;
let bitir: () => void;
// What the native menu's Undo and Redo call: the shell's edit handler.
let duzenle: ((komut: string) => boolean) | null = null;

function kur(platform: string) {
  bitir?.();
  bitir = tusDinleyicisiKur(window, {
    kayit,
    katman: () => katman,
    platform,
    duzenlemeDinle: (i) => {
      duzenle = i;
      return () => void (duzenle === i && (duzenle = null));
    },
  });
}

function bas(hedef: Element, key: string, k: { ctrlKey?: boolean; shiftKey?: boolean } = {}): KeyboardEvent {
  const e = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...k });
  hedef.dispatchEvent(e);
  return e;
}

beforeEach(() => {
  katman = false;
  kayit = kisayolKaydiOlustur(() => katman);
  kur("Linux x86_64");
});
afterEach(() => {
  bitir();
  document.body.innerHTML = "";
  window.__aktifEditor = null;
  window.__editorler = new Set();
});

describe("the key handler", () => {
  it("runs a bound key and keeps the webview's own meaning of browser keys off macOS", () => {
    const t = vi.fn();
    kayit.kaydet("cmd+t", t);
    expect(bas(document.body, "t", { ctrlKey: true }).defaultPrevented).toBe(true);
    expect(t).toHaveBeenCalledOnce();
    expect(bas(document.body, "r", { ctrlKey: true }).defaultPrevented).toBe(true);  // no reload
    expect(bas(document.body, "F5").defaultPrevented).toBe(true);
    expect(bas(document.body, "k", { ctrlKey: true }).defaultPrevented).toBe(false);
    kur("MacIntel");
    expect(bas(document.body, "F5").defaultPrevented).toBe(false);
  });

  it("lets only the zoom keys through an overlay", () => {
    const t = vi.fn();
    const z = vi.fn();
    kayit.kaydet("cmd+t", t);
    kayit.kaydet("cmd+=", z);
    katman = true;
    bas(document.body, "t", { ctrlKey: true });
    bas(document.body, "=", { ctrlKey: true });
    expect(t).not.toHaveBeenCalled();
    expect(z).toHaveBeenCalledOnce();
    expect(bas(document.body, "p", { ctrlKey: true }).defaultPrevented).toBe(true);  // still no print
  });

  it("leaves a key to the focused view that answers it itself, and only there", () => {
    const bul = vi.fn();
    kayit.kaydet("cmd+f", bul);
    kayit.kaydet("cmd+t", bul);
    document.body.innerHTML = `<div data-kendi-tuslari="cmd+f" tabindex="0"><span id="hucre">1</span></div><p id="dis"></p>`;
    const hucre = document.getElementById("hucre")!;
    let gorunum = 0;
    hucre.parentElement!.addEventListener("keydown", () => gorunum++);
    expect(bas(hucre, "f", { ctrlKey: true }).defaultPrevented).toBe(true);  // nor the webview's find
    expect(gorunum).toBe(1);
    expect(bul).not.toHaveBeenCalled();
    bas(hucre, "t", { ctrlKey: true });
    bas(document.getElementById("dis")!, "f", { ctrlKey: true });
    expect(bul).toHaveBeenCalledTimes(2);
  });

  it("sends Edit › Undo and Redo to the visible editor wherever the focus is, except a text field of its own", () => {
    document.body.innerHTML = `<input id="filtre"><div class="izgara-kaydirma" tabindex="0"></div>
      <div id="ed" class="monaco-editor"><textarea id="edalan"></textarea></div>`;
    const ed = { getDomNode: () => document.getElementById("ed"), focus: vi.fn(), trigger: vi.fn() };
    window.__editorler = new Set([ed as never]);
    const odakla = (id: string | null) => (id ? document.getElementById(id)!.focus() : (document.activeElement as HTMLElement | null)?.blur());
    const durumlar: [string, string | null, string, boolean][] = [
      ["the body", null, "undo", true],
      ["the result grid", null, "redo", true],
      ["the code editor", "edalan", "undo", true],
      ["the tree filter", "filtre", "undo", false],
    ];
    for (const [ad, odak, komut, editorde] of durumlar) {
      ed.trigger.mockClear();
      if (ad === "the result grid") document.querySelector<HTMLElement>(".izgara-kaydirma")!.focus();
      else odakla(odak);
      expect(duzenle!(komut), ad).toBe(editorde);
      expect(ed.trigger.mock.calls, ad).toEqual(editorde ? [["menu", komut, null]] : []);
    }
    expect(duzenle!("copy")).toBe(false);
    katman = true;
    odakla(null);
    expect(duzenle!("undo")).toBe(false);  // a dialog's field, if any, keeps the webview's own
    bitir();
    expect(duzenle).toBeNull();
    kur("Linux x86_64");
  });

  it("selects all by where the user is: a text field, a result grid, else the visible editor", () => {
    document.body.innerHTML = `<input id="alan"><div class="izgara-kaydirma" tabindex="0"><span id="hucre">1</span></div>
      <div id="ed" class="monaco-editor"><textarea id="edalan"></textarea></div>`;
    const alan = document.getElementById("alan")!;
    expect(bas(alan, "a", { ctrlKey: true }).defaultPrevented).toBe(false);

    const izgara = document.querySelector<HTMLElement>(".izgara-kaydirma")!;
    const secildi = vi.fn();
    izgara.addEventListener("grid-tumunu-sec", secildi);
    expect(bas(document.getElementById("hucre")!, "a", { ctrlKey: true }).defaultPrevented).toBe(true);
    expect(secildi).toHaveBeenCalledOnce();
    expect(document.activeElement).toBe(izgara);

    // Clicked in the grid, then the key from elsewhere: the grid still takes it.
    document.getElementById("hucre")!.dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));
    bas(document.body, "a", { ctrlKey: true });
    expect(secildi).toHaveBeenCalledTimes(2);

    const ed = { getDomNode: () => document.getElementById("ed"), focus: vi.fn(), trigger: vi.fn() };
    window.__editorler = new Set([ed as never]);
    bas(document.getElementById("edalan")!, "a", { ctrlKey: true });
    expect(ed.trigger).toHaveBeenCalledWith("klavye", "editor.action.selectAll", null);
    expect(secildi).toHaveBeenCalledTimes(2);

    katman = true;
    expect(bas(document.body, "a", { ctrlKey: true }).defaultPrevented).toBe(false);
    expect(ed.trigger).toHaveBeenCalledOnce();
  });
});
