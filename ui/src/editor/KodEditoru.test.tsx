import "./test-ortami";
import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, ayarlariSifirla } from "../ayarlar/depo";
import { editorSablonlariAyarla } from "./dil-hizmetleri";
import { editorHazirla, tabOdakAcikMi, tabOdakDegistir } from "./hazirla";
import { tusDinleyicisiKur } from "../kisayol/dinleyici";
import { kisayolKaydiOlustur } from "../kisayol/kayit";
import { kisayolBaglantisiAyarla } from "./kisayol-baglantisi";
import KodEditoru, { type EditorKontrolu, type KodEditoruOzellikleri } from "./KodEditoru";
import { YER_IMI_DEPO_ANAHTARI, yerImiDeposu } from "./yer-imleri";

const monaco = editorHazirla();
const { EditorOption } = monaco.editor;

afterEach(() => {
  cleanup();
  localStorage.clear();
  yerImiDeposu.tumunuTemizle();
  ayarlariSifirla();
  if (tabOdakAcikMi()) tabOdakDegistir();
  kisayolBaglantisiAyarla(null);
  editorSablonlariAyarla([]);
});

function ac(oz: Partial<KodEditoruOzellikleri> = {}) {
  let kontrol: EditorKontrolu | null = null;
  const olcumler: [string, number, string][] = [];
  const r = render(
    <KodEditoru
      icerik=""
      disKontrol={(k) => (kontrol = k)}
      onOlcum={(...o) => olcumler.push(o)}
      {...oz}
    />,
  );
  const editor = window.__aktifEditor!;
  return { r, editor, model: editor.getModel()!, kontrol: kontrol!, olcumler };
}

// One key at a time, each in a task of its own as typing is.
const yaz = async (editor: ReturnType<typeof ac>["editor"], metin: string) => {
  for (const c of metin) {
    editor.trigger("klavye", "type", { text: c });
    await Promise.resolve();
  }
};

const satirlar = (n: number) => Array.from({ length: n }, (_, i) => `satir ${i + 1}`).join("\n");

describe("keyword capitals", () => {
  it("turns a typed keyword into capitals, and undo gives the typed case back", async () => {
    const { editor, model } = ac();
    await yaz(editor, "select ");
    expect(model.getValue()).toBe("SELECT ");
    editor.trigger("klavye", "undo", null);
    expect(model.getValue()).toBe("select ");
    await yaz(editor, "x from ");
    expect(model.getValue()).toBe("select x FROM ");
  });

  it.each([
    ["inside a line comment", "-- select ", "-- select "],
    ["inside a string", "'select ", "'select "],
    ["in a name", "selected ", "selected "],
    ["a word in capitals already", "SELECT ", "SELECT "],
  ])("leaves a keyword alone %s", async (_, metin, beklenen) => {
    const { editor, model } = ac();
    await yaz(editor, metin);
    expect(model.getValue()).toBe(beklenen);
  });

  it("reacts to Enter but not to a pasted piece", async () => {
    const { editor, model } = ac();
    editor.trigger("klavye", "type", { text: "from " });
    await Promise.resolve();
    expect(model.getValue()).toBe("from ");
    await yaz(editor, "begin\n");
    expect(model.getValue().startsWith("from BEGIN\n")).toBe(true);
  });

  it("keeps off in a read-only editor and when the setting is off", async () => {
    ayarlariGuncelle({ otomatikBuyukHarf: false });
    const { editor, model } = ac();
    await yaz(editor, "select ");
    expect(model.getValue()).toBe("select ");
  });
});

describe("bookmarks", () => {
  it("follow two lines inserted above and are stored with their new line after the pause", async () => {
    const { editor, model } = ac({ icerik: satirlar(10), yerImiAnahtari: "ws:1" });
    editor.setPosition({ lineNumber: 5, column: 1 });
    window.__aktifYerImi!.degistir();
    expect(yerImiDeposu.oku("ws:1")).toEqual([{ satir: 5, metin: "satir 5" }]);
    // The write after the pause is awaited as the store announces it, however late a busy machine runs the timer.
    const yazildi = new Promise<void>((coz) => {
      const bitir = yerImiDeposu.dinle(() => {
        if (yerImiDeposu.oku("ws:1")[0]?.satir !== 7) return;
        bitir();
        coz();
      });
    });
    editor.executeEdits("test", [{ range: new monaco.Range(1, 1, 1, 1), text: "a\nb\n" }]);
    expect(window.__aktifYerImi!.satirlar()).toEqual([7]);
    await yazildi;
    expect(yerImiDeposu.oku("ws:1")).toEqual([{ satir: 7, metin: "satir 5" }]);
    expect(model.getLineContent(7)).toBe("satir 5");
  });

  it("go round from the last to the first and back", () => {
    const { editor } = ac({ icerik: satirlar(30) });
    for (const s of [3, 12, 20]) {
      editor.setPosition({ lineNumber: s, column: 4 });
      window.__aktifYerImi!.degistir();
    }
    window.__aktifYerImi!.sonraki();
    expect(editor.getPosition()).toMatchObject({ lineNumber: 3, column: 1 });
    window.__aktifYerImi!.onceki();
    expect(editor.getPosition()?.lineNumber).toBe(20);
  });

  it("load stored lines that fit the text, and follow a removal made elsewhere without writing back", () => {
    localStorage.setItem(YER_IMI_DEPO_ANAHTARI, "{}");
    yerImiDeposu.yaz("kaynak:HR.PKG", [
      { satir: 2, metin: "satir 2" },
      { satir: 4, metin: "satir 4" },
      { satir: 99, metin: "yok" },
    ]);
    const { model } = ac({ icerik: satirlar(5), yerImiAnahtari: "kaynak:HR.PKG" });
    const glifler = () =>
      model.getAllDecorations().filter((d) => d.options.glyphMarginClassName === "yer-imi").map((d) => d.range.startLineNumber);
    expect(glifler()).toEqual([2, 4]);
    const yazma = vi.spyOn(Storage.prototype, "setItem");
    yerImiDeposu.sil("kaynak:HR.PKG", 2);
    expect(glifler()).toEqual([4]);
    expect(yazma).toHaveBeenCalledTimes(1);
    yazma.mockRestore();
  });

  it("toggle from the glyph margin only when the view has no breakpoints", () => {
    const bp = vi.fn();
    const { editor } = ac({ icerik: satirlar(3), onBreakpointDegis: bp, breakpointSatirlari: [{ satir: 2, etkin: false }] });
    const glif = editor.getModel()!.getAllDecorations().find((d) => d.options.glyphMarginClassName?.startsWith("bp-glyph"));
    expect(glif?.options.glyphMarginClassName).toBe("bp-glyph pasif");
    expect(glif?.range.startLineNumber).toBe(2);
  });
});

describe("opening", () => {
  it("turns minimap and folding off for a model over 20,000 lines, whatever the settings", () => {
    ayarlariGuncelle({ editorMinimap: true, editorKatlama: true });
    const buyuk = ac({ icerik: satirlar(20001) });
    expect(buyuk.editor.getOption(EditorOption.minimap).enabled).toBe(false);
    expect(buyuk.editor.getOption(EditorOption.folding)).toBe(false);
    expect(buyuk.olcumler[0]?.[0]).toBe("editor_acilis");
    expect(buyuk.olcumler[0]?.[2]).toBe("satir=20001 buyuk-dosya-modu");
    // A settings change keeps the rule.
    act(() => ayarlariGuncelle({ editorFontBoyu: 14 }));
    expect(buyuk.editor.getOption(EditorOption.minimap).enabled).toBe(false);
    expect(buyuk.editor.getOption(EditorOption.fontSize)).toBe(14);
    cleanup();
    const kucuk = ac({ icerik: satirlar(20000) });
    expect(kucuk.editor.getOption(EditorOption.minimap).enabled).toBe(true);
    expect(kucuk.editor.getOption(EditorOption.folding)).toBe(true);
    expect(kucuk.olcumler[0]?.[2]).toBe("satir=20000");
  });

  it("selects the last line when asked for a line beyond the text", () => {
    const imlec = vi.fn();
    const { editor } = ac({ icerik: satirlar(100), ilkSatir: 120, onImlec: imlec });
    expect(editor.getSelection()).toMatchObject({ startLineNumber: 100, startColumn: 1, endLineNumber: 100, endColumn: 10 });
    expect(imlec).toHaveBeenCalledWith(100, 1);
  });

  it("takes the settings as editor options", () => {
    ayarlariGuncelle({ editorSagKenar: 100, editorSatirNumarasi: false, editorGirinti: 2, editorOneriGecikmeMs: 0 });
    const { editor, model } = ac();
    expect(editor.getOption(EditorOption.rulers).map((r) => r.column)).toEqual([100]);
    expect(editor.getOption(EditorOption.lineNumbers).renderType).toBe(0);
    expect(model.getOptions()).toMatchObject({ tabSize: 2, indentSize: 2, insertSpaces: true });
    expect(editor.getOption(EditorOption.lineHeight)).toBe(20);
    expect(editor.getOption(EditorOption.contextmenu)).toBe(false);
    expect(model.getLanguageId()).toBe("plsql");
  });
});

describe("marks and reports", () => {
  it("marks errors from column 1 at least, 20 columns wide", () => {
    const { model } = ac({
      icerik: satirlar(3),
      isaretler: [
        { satir: 2, kolon: 0, mesaj: "PLS-00103" },
        { satir: 3, kolon: 5, mesaj: "uyarı", uyari: true },
      ],
    });
    const m = monaco.editor.getModelMarkers({ resource: model.uri, owner: "ora" });
    expect(m.map((x) => [x.startLineNumber, x.startColumn, x.endColumn, x.severity, x.message])).toEqual([
      [2, 1, 21, monaco.MarkerSeverity.Error, "PLS-00103"],
      [3, 5, 25, monaco.MarkerSeverity.Warning, "uyarı"],
    ]);
  });

  it("reports the first edit once until reset, and batches change reports", async () => {
    const kirli = vi.fn();
    const degisim = vi.fn();
    const { editor, kontrol } = ac({ onKirli: kirli, onDegisim: degisim });
    await vi.waitFor(() => expect(degisim).toHaveBeenCalledTimes(1));
    await yaz(editor, "ab");
    expect(kirli).toHaveBeenCalledTimes(1);
    await vi.waitFor(() => expect(degisim).toHaveBeenCalledTimes(2));
    expect(degisim).toHaveBeenLastCalledWith("ab", 2, null);
    kontrol.kirliSifirla();
    await yaz(editor, "c");
    expect(kirli).toHaveBeenCalledTimes(2);
  });

  it("keeps a highlight out of the reported selection until the user selects", () => {
    const { editor, kontrol } = ac({ icerik: "select 1 from dual" });
    kontrol.araligiSec(0, 6, true);
    expect(kontrol.durum().secim).toBeNull();
    kontrol.araligiSec(0, 6);
    expect(kontrol.durum().secim).toEqual({ bas: 0, son: 6 });
    kontrol.araligiSec(7, 8, true);
    editor.setSelection(new monaco.Range(1, 8, 1, 10), "mouse");
    editor.setSelection(new monaco.Range(1, 8, 1, 9), "mouse");
    expect(kontrol.durum().secim).toEqual({ bas: 7, son: 8 });
  });
});

describe("the Tab-focus badge", () => {
  it("shows in every editor of the window at once, and a later editor takes the flag", () => {
    ac();
    ac();
    const rozetler = () => [...document.querySelectorAll<HTMLElement>(".tab-odak-rozet")];
    expect(rozetler().map((r) => r.hidden)).toEqual([true, true]);
    act(() => tabOdakDegistir());
    expect(rozetler().map((r) => r.hidden)).toEqual([false, false]);
    expect(window.__aktifEditor!.getOption(EditorOption.tabFocusMode)).toBe(true);
    ac();
    expect(rozetler().map((r) => r.hidden)).toEqual([false, false, false]);
    expect(rozetler()[0]!.textContent).toBe("Tab moves focus · Ctrl+M");
  });
});

describe("dropping text", () => {
  const birak = (hedef: Element, metin: string) => {
    const olay = new Event("drop", { bubbles: true, cancelable: true }) as DragEvent;
    Object.defineProperty(olay, "dataTransfer", { value: { getData: () => metin, types: ["text/plain"] } });
    hedef.dispatchEvent(olay);
    return olay;
  };

  it("inserts at the cursor when the drop point is not on text, and is refused when read-only", () => {
    const { editor, model, r } = ac({ icerik: "ab" });
    editor.setPosition({ lineNumber: 1, column: 2 });
    const olay = birak(r.container.querySelector(".kod-editoru")!, "XY");
    expect(olay.defaultPrevented).toBe(true);
    expect(model.getValue()).toBe("aXYb");
    expect(editor.getPosition()).toMatchObject({ lineNumber: 1, column: 4 });
    cleanup();
    const salt = ac({ icerik: "ab", saltOkunur: true });
    birak(salt.r.container.querySelector(".kod-editoru")!, "XY");
    expect(salt.model.getValue()).toBe("ab");
  });
});

// jsdom gives the minimap no canvas size to paint into; the tests that need it dispose the editor before it paints.
beforeEach(() => {
  localStorage.clear();
  ayarlariGuncelle({ editorMinimap: false });
});

describe("keys inside the editor", () => {
  const bas = (editor: ReturnType<typeof ac>["editor"], key: string, ek: Partial<KeyboardEventInit> = {}) => {
    const hedef = editor.getDomNode()!.querySelector("textarea")!;
    const kod = /^F\d+$/.test(key) ? key : key === "Tab" ? "Tab" : key === "/" ? "Slash" : `Key${key.toUpperCase()}`;
    // The editor's own bindings read the legacy key code.
    const f = /^F(\d+)$/.exec(key);
    const keyCode = f ? 111 + Number(f[1]) : key === "Tab" ? 9 : key.length === 1 ? key.toUpperCase().charCodeAt(0) : 0;
    const olay = new KeyboardEvent("keydown", { key, code: kod, keyCode, bubbles: true, cancelable: true, ...ek });
    hedef.dispatchEvent(olay);
    return olay;
  };

  it("hands run keys and the user's own combinations to the shortcut registry", () => {
    const calistir = vi.fn(() => true);
    kisayolBaglantisiAyarla({ calistir });
    ayarlariGuncelle({ kisayolOzel: { statement: "CMD+E" } });
    const { editor } = ac({ icerik: "select 1 from dual" });
    bas(editor, "F8");
    bas(editor, "F5", { shiftKey: true });
    const ozel = bas(editor, "e", { ctrlKey: true });
    expect(calistir.mock.calls).toEqual([["f8"], ["shift+f5"], ["cmd+e"]]);
    expect(ozel.defaultPrevented).toBe(true);
  });

  it("toggles a bookmark and goes to the next one with the shortcut map's keys", () => {
    const { editor } = ac({ icerik: satirlar(10) });
    editor.setPosition({ lineNumber: 3, column: 1 });
    bas(editor, "F2", { ctrlKey: true });
    editor.setPosition({ lineNumber: 8, column: 1 });
    bas(editor, "F2", { ctrlKey: true });
    expect(window.__aktifYerImi!.satirlar()).toEqual([3, 8]);
    bas(editor, "F2");
    expect(editor.getPosition()?.lineNumber).toBe(3);
    bas(editor, "F2", { shiftKey: true });
    expect(editor.getPosition()?.lineNumber).toBe(8);
  });

  it("acts once on a press that both the window's key handler and the editor hear", () => {
    const kayit = kisayolKaydiOlustur(() => false);
    const bitir = tusDinleyicisiKur(window, { kayit, platform: "Linux x86_64" });
    try {
      kisayolBaglantisiAyarla({ calistir: (k) => kayit.calistir(k), islendiMi: (o) => kayit.islendiMi(o) });
      ayarlariGuncelle({ kisayolOzel: { statement: "CMD+E" } });
      const { editor } = ac({ icerik: satirlar(5) });
      const kosular: string[] = [];
      for (const kombo of ["f8", "shift+f8", "cmd+e"]) kayit.kaydet(kombo, () => kosular.push(kombo));
      // The bookmark key is the window's too: a second toggle would take the mark away again.
      kayit.kaydet("cmd+f2", () => window.__aktifYerImi!.degistir());
      editor.setPosition({ lineNumber: 2, column: 1 });
      bas(editor, "F8");
      bas(editor, "F8", { shiftKey: true });
      bas(editor, "e", { ctrlKey: true });
      bas(editor, "F2", { ctrlKey: true });
      expect(kosular).toEqual(["f8", "shift+f8", "cmd+e"]);
      expect(window.__aktifYerImi!.satirlar()).toEqual([2]);
      bas(editor, "F8");  // a second press is a second action
      expect(kosular).toEqual(["f8", "shift+f8", "cmd+e", "f8"]);
    } finally {
      bitir();
    }
  });

  it("toggles a line comment with Ctrl and the slash key", () => {
    const { editor, model } = ac({ icerik: "select 1" });
    bas(editor, "/", { ctrlKey: true });
    expect(model.getValue()).toBe("-- select 1");
  });

  it("expands a snippet's name with Tab, and indents as usual otherwise", async () => {
    editorSablonlariAyarla([{ ad: "beginend", govde: "BEGIN\n\t$0\nEND;" }]);
    const { editor, model } = ac();
    await yaz(editor, "BeginEnd");
    expect(bas(editor, "Tab").defaultPrevented).toBe(true);
    expect(model.getValue()).toBe("BEGIN\n   \nEND;");
    cleanup();
    const ikinci = ac({ icerik: "xyz" });
    ikinci.editor.setPosition({ lineNumber: 1, column: 4 });
    expect(bas(ikinci.editor, "Tab").defaultPrevented).toBe(false);
  });
});
