import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { duzTirnak, girdiDavranisiniKur } from "./girdi";
import { ipucuKatmaniKur, ipucuKonumu } from "./ipucu";

const PENCERE = { width: 800, height: 600 };

describe("ipucuKonumu", () => {
  it.each([
    ["below, centred", { left: 100, top: 100, bottom: 120, width: 40 }, { width: 60, height: 20 }, { left: 90, top: 126 }],
    ["above when it would reach the bottom", { left: 100, top: 560, bottom: 580, width: 40 }, { width: 60, height: 20 }, { left: 90, top: 534 }],
    ["never above the top", { left: 100, top: 10, bottom: 590, width: 40 }, { width: 60, height: 30 }, { left: 90, top: 4 }],
    ["kept inside the left side", { left: 0, top: 100, bottom: 120, width: 10 }, { width: 100, height: 20 }, { left: 4, top: 126 }],
    ["kept inside the right side", { left: 790, top: 100, bottom: 120, width: 10 }, { width: 100, height: 20 }, { left: 696, top: 126 }],
    ["whole pixels", { left: 10.3, top: 10, bottom: 20.4, width: 5 }, { width: 3, height: 3 }, { left: 11, top: 26 }],
  ])("%s", (_ad, hedef, boyut, beklenen) => expect(ipucuKonumu(hedef, boyut, PENCERE)).toEqual(beklenen));
});

describe("the tooltip layer", () => {
  let kaldir: () => void;
  let saat: number;
  const katman = () => document.querySelector<HTMLElement>(".ipucu-katmani")!;
  const uzerine = (el: Element) => el.dispatchEvent(new Event("pointerover", { bubbles: true }));
  const disina = (el: Element, sonraki: Element | null = document.body) =>
    el.dispatchEvent(Object.assign(new Event("pointerout", { bubbles: true }), { relatedTarget: sonraki }));

  beforeEach(() => {
    vi.useFakeTimers();
    saat = 1000;
    document.body.innerHTML = `
      <button id="a" title="Save the file"><span id="ic">icon</span></button>
      <button id="b" title="Run">run</button>
      <button id="bos" title="">empty</button>
      <div class="monaco-editor"><span id="ed" title="editor thing">x</span></div>`;
    kaldir = ipucuKatmaniKur(document, { simdi: () => saat });
  });
  afterEach(() => {
    kaldir();
    vi.useRealTimers();
  });

  it("moves the title aside, shows it 300 ms later and puts it back when the pointer leaves", () => {
    const a = document.getElementById("a")!;
    expect(katman().getAttribute("role")).toBe("tooltip");
    uzerine(document.getElementById("ic")!);
    expect(a.hasAttribute("title")).toBe(false);
    expect(a.getAttribute("data-ipucu-asil")).toBe("Save the file");
    vi.advanceTimersByTime(299);
    expect(katman().hidden).toBe(true);
    vi.advanceTimersByTime(1);
    expect(katman().hidden).toBe(false);
    expect(katman().textContent).toBe("Save the file");
    disina(document.getElementById("ic")!, a);
    expect(katman().hidden).toBe(false);
    disina(a);
    expect(katman().hidden).toBe(true);
    expect(a.getAttribute("title")).toBe("Save the file");
    expect(a.hasAttribute("data-ipucu-asil")).toBe(false);
  });

  it("shows at once right after another one was hidden, and a new target hides the old first", () => {
    const a = document.getElementById("a")!;
    const b = document.getElementById("b")!;
    uzerine(a);
    vi.advanceTimersByTime(300);
    saat += 100;
    uzerine(b);
    expect(a.getAttribute("title")).toBe("Save the file");
    expect(katman().hidden).toBe(false);
    expect(katman().textContent).toBe("Run");
    disina(b);
    saat += 700;
    uzerine(a);
    expect(katman().hidden).toBe(true);
  });

  it("a title changed while shown updates the text and is not lost", async () => {
    const a = document.getElementById("a")!;
    uzerine(a);
    vi.advanceTimersByTime(300);
    a.setAttribute("title", "Save as…");
    await Promise.resolve();
    expect(katman().textContent).toBe("Save as…");
    expect(a.hasAttribute("title")).toBe(false);
    window.dispatchEvent(new Event("blur"));
    expect(a.getAttribute("title")).toBe("Save as…");
  });

  it.each(["mousedown", "keydown", "wheel", "scroll"])("%s hides it", (tur) => {
    uzerine(document.getElementById("b")!);
    vi.advanceTimersByTime(300);
    document.dispatchEvent(new Event(tur));
    expect(katman().hidden).toBe(true);
  });

  it("ignores the code editor and empty titles", () => {
    uzerine(document.getElementById("ed")!);
    uzerine(document.getElementById("bos")!);
    vi.advanceTimersByTime(1000);
    expect(katman().hidden).toBe(true);
    expect(document.getElementById("ed")!.getAttribute("title")).toBe("editor thing");
  });

  it("leaves nothing behind once taken down", () => {
    kaldir();
    expect(document.querySelector(".ipucu-katmani")).toBeNull();
    kaldir = () => {};
  });
});

describe("input behaviour", () => {
  let kaldir: () => void;
  beforeEach(() => {
    document.body.innerHTML = `
      <input id="duz">
      <input id="ara" type="search" spellcheck="true" autocomplete="on">
      <input id="sayi" type="number">
      <input id="oneri" data-sistem-oneri="acik">
      <textarea id="not"></textarea>
      <div class="sihirbaz"><input id="sih"></div>
      <div data-sql><textarea id="sql"></textarea></div>
      <div id="duzenlenebilir" contenteditable="true">x</div>
      <p id="yazi">text</p>`;
    kaldir = girdiDavranisiniKur(document);
  });
  afterEach(() => kaldir());
  const el = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

  it("turns the browser's suggestions and spell-checking off in text fields, unless asked to keep them", () => {
    for (const id of ["duz", "ara", "sayi", "oneri", "not"]) el(id).dispatchEvent(new FocusEvent("focusin", { bubbles: true }));
    expect(["autocomplete", "autocorrect", "autocapitalize"].map((a) => el("duz").getAttribute(a))).toEqual(["off", "off", "off"]);
    expect(el<HTMLInputElement>("duz").spellcheck).toBe(false);
    expect(el("ara").getAttribute("autocomplete")).toBe("on");
    expect(el("ara").getAttribute("spellcheck")).toBe("true");
    expect(el("ara").getAttribute("autocorrect")).toBe("off");
    expect(el("not").getAttribute("autocapitalize")).toBe("off");
    expect(el("sayi").hasAttribute("autocorrect")).toBe(false);
    expect(el("oneri").hasAttribute("autocorrect")).toBe(false);
  });

  it("straightens typographic quotes in wizard and SQL fields, keeping the selection", () => {
    const sql = el<HTMLTextAreaElement>("sql");
    sql.value = "select \u2018a\u2019, \u201Cb\u201D from \u201Ex\u201F where c = \u201A\u201B";
    sql.setSelectionRange(9, 12);
    sql.dispatchEvent(new Event("input", { bubbles: true }));
    expect(sql.value).toBe(`select 'a', "b" from "x" where c = ''`);
    expect([sql.selectionStart, sql.selectionEnd]).toEqual([9, 12]);
    const sih = el<HTMLInputElement>("sih");
    sih.value = "\u2019x\u2019";
    sih.dispatchEvent(new Event("input", { bubbles: true }));
    expect(sih.value).toBe("'x'");
    const not = el<HTMLTextAreaElement>("not");
    not.value = "\u201Cquoted\u201D";
    not.dispatchEvent(new Event("input", { bubbles: true }));
    expect(not.value).toBe("\u201Cquoted\u201D");
    expect(duzTirnak("\u2018\u2019\u201A\u201B\u201C\u201D\u201E\u201F")).toBe(`''''""""`);
  });

  it("suppresses the webview's context menu outside editable places", () => {
    const menu = (id: string) => {
      const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      el(id).dispatchEvent(e);
      return e.defaultPrevented;
    };
    expect(menu("yazi")).toBe(true);
    expect(menu("duz")).toBe(false);
    expect(menu("not")).toBe(false);
    expect(menu("duzenlenebilir")).toBe(false);
  });
});
