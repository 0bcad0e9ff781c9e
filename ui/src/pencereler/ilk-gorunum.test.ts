import { readFileSync } from "node:fs";
import path from "node:path";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  ILK_GORUNUM_DEPOSU,
  ILK_GORUNUM_SINIRI,
  ilkGorunumuBirak,
  ilkGorunumuSakla,
} from "./ilk-gorunum";

// The page's own scripts, run as the page runs them: the head script (theme, first-paint messages) and the body
// script that puts the kept first view back and starts the application's script.
const SAYFA = readFileSync(path.join(process.cwd(), "index.html"), "utf8");
const betik = (desen: RegExp) => {
  const m = desen.exec(SAYFA);
  if (!m?.[1]) throw new Error(`index.html: no script matching ${desen}`);
  return m[1];
};
const BAS_BETIGI = betik(/<title>[^<]*<\/title>\s*<script>([\s\S]*?)<\/script>/);
const GOVDE_BETIGI = betik(/<div id="root"><\/div>\s*<script>([\s\S]*?)<\/script>/);

const GIRIS = "./assets/index-Aa1.js";
const ILK_VIEW = '<main class="uygulama ana-cerceve" data-hazir="1"><header>Tallowbracken</header><p>Loading…</p></main>';

type Kabuk = { tur: string; pencere: string };
interface Sayfa {
  kabuk?: Kabuk | null;
  giris?: string;
  dil?: string;
  tema?: "koyu" | null;
  bekleyenStil?: boolean;
  // The first views the build draws, written after the root.
  sablonlar?: boolean;
}

let kareler: FrameRequestCallback[] = [];
let mesajlar: unknown[] = [];

// A fresh page: the head the build writes (entry preload, inlined style sheet, the core's language), then the two
// scripts in their order.
const EN_VIEW = '<main class="uygulama ana-cerceve"><p>Loading saved connections…</p><img src="./assets/ikon-1.png"></main>';
const TR_VIEW = '<main class="uygulama ana-cerceve"><p>Kayıtlı bağlantılar yükleniyor…</p></main>';
const SABLONLAR =
  `<template class="talbr-ilk-gorunum" data-anahtar="en/acik en/koyu" data-fontlar="{&quot;--font-ui&quot;:&quot;sans-serif&quot;}">${EN_VIEW}</template>` +
  `<template class="talbr-ilk-gorunum" data-anahtar="tr/acik" data-fontlar="{}">${TR_VIEW}</template>`;

function sayfaAc({
  kabuk = { tur: "webkit", pencere: "main" },
  giris = GIRIS,
  dil = "en",
  tema = null,
  bekleyenStil = false,
  sablonlar = false,
}: Sayfa = {}) {
  mesajlar = [];
  document.documentElement.removeAttribute("data-tema");
  document.documentElement.removeAttribute("style");
  if (tema) localStorage.setItem("tema", tema);
  document.head.innerHTML =
    `<meta name="talbr-dil" content="${dil}"><link rel="preload" as="script" crossorigin href="${giris}" id="talbr-giris">` +
    `<style data-kaynak="./assets/index-Ss2.css">main{display:block}</style>` +
    (bekleyenStil ? '<link rel="stylesheet" href="./assets/gec.css">' : "");
  document.body.innerHTML = '<div id="root"></div>' + (sablonlar ? SABLONLAR : "");
  const w = window as unknown as Record<string, unknown>;
  if (kabuk) w.__TALBR_KABUK__ = kabuk;
  else delete w.__TALBR_KABUK__;
  w.webkit = { messageHandlers: { ilkBoya: { postMessage: (m: unknown) => mesajlar.push(m) } } };
  (0, eval)(BAS_BETIGI);
  (0, eval)(GOVDE_BETIGI);
  return document.getElementById("root")!;
}

const girisBetikleri = () => [...document.head.querySelectorAll<HTMLScriptElement>('script[type="module"]')];
const kareleriCalistir = () => {
  const k = kareler;
  kareler = [];
  for (const f of k) f(0);
};

// What the first render of a start leaves behind: its first view in the root, the font lists narrowed on the
// document element, and the record written after the first frame.
function ilkGorunumCiz(kok: HTMLElement) {
  kok.innerHTML = ILK_VIEW;
  document.documentElement.style.setProperty("--font-ui", "sans-serif");
  document.documentElement.style.setProperty("--font-mono", '"DejaVu Sans Mono", monospace');
  ilkGorunumuSakla(kok, (yaz) => yaz());
}

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  kareler = [];
  mesajlar = [];
  vi.stubGlobal("requestAnimationFrame", (f: FrameRequestCallback) => kareler.push(f));
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  delete (window as { __talbrIlkGorunum?: unknown }).__talbrIlkGorunum;
});

describe("the main window's kept first view", () => {
  it("goes back before the first paint as an inert picture with its font lists; the script starts after that frame", () => {
    ilkGorunumCiz(sayfaAc());
    const kayit = JSON.parse(localStorage.getItem(ILK_GORUNUM_DEPOSU)!);
    expect(kayit.html).toBe(ILK_VIEW);

    const kok = sayfaAc();
    expect(kok.innerHTML).toBe(ILK_VIEW);
    expect(kok.hasAttribute("inert")).toBe(true);
    expect(kok.getAttribute("aria-busy")).toBe("true");
    expect(document.documentElement.style.getPropertyValue("--font-mono")).toBe('"DejaVu Sans Mono", monospace');
    expect(window.__talbrIlkGorunum?.gosterildi).toBe(true);
    // The window is shown at the page's first paint, in the theme's colour, as without a kept view.
    expect(mesajlar).toEqual(["#f5f6f8"]);
    expect(girisBetikleri()).toHaveLength(0);
    kareleriCalistir();
    vi.advanceTimersByTime(0);
    vi.advanceTimersByTime(200);
    // Once, from the preload's address, however many of the ways to start it came.
    expect(girisBetikleri().map((b) => b.getAttribute("src") && new URL(b.src).pathname)).toEqual(["/assets/index-Aa1.js"]);
    (window as unknown as { __talbrIlkBoya(): void }).__talbrIlkBoya();
    expect(mesajlar.at(-1)).toEqual({ renk: "#f5f6f8", goster: true, onceki: true, varsayilan: false });
  });

  it("is handed over to the first render in one step: picture, inert mark and font lists go, its fall-backs end", () => {
    ilkGorunumCiz(sayfaAc());
    const kok = sayfaAc();
    ilkGorunumuBirak(kok);
    expect(document.documentElement.style.getPropertyValue("--font-ui")).toBe("");
    expect(kok.childNodes).toHaveLength(0);
    expect(kok.hasAttribute("inert") || kok.hasAttribute("aria-busy")).toBe(false);
    kok.innerHTML = "<main>the application</main>";
    window.dispatchEvent(new Event("error"));
    vi.advanceTimersByTime(20000);
    expect(kok.innerHTML).toBe("<main>the application</main>");
  });

  it.each([
    ["a load error", () => window.dispatchEvent(new Event("error"))],
    ["no render within 10 s", () => vi.advanceTimersByTime(10000)],
  ])("gives way to the bare background on %s", (_ad, olay) => {
    ilkGorunumCiz(sayfaAc());
    const kok = sayfaAc();
    olay();
    expect(kok.childNodes).toHaveLength(0);
    expect(kok.hasAttribute("inert")).toBe(false);
  });

  it("waits for a style sheet still loading before it lays the picture out and starts the script", () => {
    ilkGorunumCiz(sayfaAc({ bekleyenStil: true }));
    expect(sayfaAc({ bekleyenStil: true }).innerHTML).toBe(ILK_VIEW);
    kareleriCalistir();
    vi.advanceTimersByTime(500);
    expect(girisBetikleri()).toHaveLength(0);
    document.head.querySelector('link[rel="stylesheet"]')!.dispatchEvent(new Event("load"));
    vi.advanceTimersByTime(100);
    expect(girisBetikleri()).toHaveLength(1);
  });

  it.each<[string, Sayfa | (() => void)]>([
    ["another build (its entry's address)", { giris: "./assets/index-Bb2.js" }],
    ["another theme", { tema: "koyu" }],
    ["another language from the core", { dil: "tr" }],
    ["another language setting", () => localStorage.setItem("ayarlar", JSON.stringify({ dil: "tr" }))],
    ["a worksheet window", { kabuk: { tur: "webkit", pencere: "ws-2" } }],
    ["the browser host", { kabuk: { tur: "http", pencere: "main" } }],
    ["a page without the shell", { kabuk: null }],
    ["a stored text that is not JSON", () => localStorage.setItem(ILK_GORUNUM_DEPOSU, "{not json")],
    ["a record without its view", () => {
      const k = JSON.parse(localStorage.getItem(ILK_GORUNUM_DEPOSU)!);
      localStorage.setItem(ILK_GORUNUM_DEPOSU, JSON.stringify({ anahtar: k.anahtar }));
    }],
  ])("is not used for %s: the page opens on its background and the script starts at once", (_ad, fark) => {
    ilkGorunumCiz(sayfaAc());
    const kok = typeof fark === "function" ? (fark(), sayfaAc()) : sayfaAc(fark);
    expect(kok.childNodes).toHaveLength(0);
    expect(kok.hasAttribute("inert")).toBe(false);
    expect(document.documentElement.style.getPropertyValue("--font-ui")).toBe("");
    expect(girisBetikleri()).toHaveLength(1);
    expect(window.__talbrIlkGorunum?.gosterildi).toBe(false);
  });
});

describe("the build's first view on a first start", () => {
  const linux = () => vi.spyOn(navigator, "platform", "get").mockReturnValue("Linux x86_64");
  const koyuSistem = () =>
    vi.stubGlobal("matchMedia", (q: string) => ({ matches: q.includes("dark"), addEventListener() {}, removeEventListener() {} }));

  it("is the picture when nothing is stored; the first render takes over and the next start has its own", () => {
    linux();
    const kok = sayfaAc({ sablonlar: true });
    expect(kok.innerHTML).toBe(EN_VIEW);
    expect(kok.hasAttribute("inert")).toBe(true);
    expect(kok.getAttribute("aria-busy")).toBe("true");
    expect(document.documentElement.style.getPropertyValue("--font-ui")).toBe("sans-serif");
    // The template itself stays as it was: the picture is a copy.
    expect(document.querySelector("template")!.innerHTML).toBe(EN_VIEW);
    expect(girisBetikleri()).toHaveLength(0);
    kareleriCalistir();
    vi.advanceTimersByTime(0);
    expect(girisBetikleri()).toHaveLength(1);
    (window as unknown as { __talbrIlkBoya(): void }).__talbrIlkBoya();
    expect(mesajlar.at(-1)).toEqual({ renk: "#f5f6f8", goster: true, onceki: true, varsayilan: true });

    ilkGorunumuBirak(kok);
    expect(kok.childNodes).toHaveLength(0);
    expect(kok.hasAttribute("inert")).toBe(false);
    expect(document.documentElement.style.getPropertyValue("--font-ui")).toBe("");
    ilkGorunumCiz(kok);
    const sonraki = sayfaAc({ sablonlar: true });
    expect(sonraki.innerHTML).toBe(ILK_VIEW);
    expect(window.__talbrIlkGorunum?.varsayilan).toBe(false);
  });

  it.each<[string, () => void, Sayfa, string]>([
    ["the core's language", () => {}, { dil: "tr" }, TR_VIEW],
    ["the system's dark mode", koyuSistem, {}, EN_VIEW],
  ])("follows %s", (_ad, kur, sayfa, beklenen) => {
    linux();
    kur();
    expect(sayfaAc({ ...sayfa, sablonlar: true }).innerHTML).toBe(beklenen);
  });

  it.each<[string, () => void, Sayfa]>([
    ["a start with anything stored", () => localStorage.setItem("solpanel-acik-paneller", "[]"), {}],
    ["a stored theme", () => {}, { tema: "koyu" }],
    ["a language the build drew no view for", () => {}, { dil: "de" }],
    ["a theme the build drew no view for", koyuSistem, { dil: "tr" }],
    ["another system than the one the build drew for", () => vi.spyOn(navigator, "platform", "get").mockReturnValue("MacIntel"), {}],
    ["a worksheet window", () => {}, { kabuk: { tur: "webkit", pencere: "ws-2" } }],
    ["the browser host", () => {}, { kabuk: { tur: "http", pencere: "main" } }],
  ])("is not used for %s", (_ad, kur, sayfa) => {
    linux();
    kur();
    const kok = sayfaAc({ ...sayfa, sablonlar: true });
    expect(kok.childNodes).toHaveLength(0);
    expect(document.documentElement.style.getPropertyValue("--font-ui")).toBe("");
    expect(girisBetikleri()).toHaveLength(1);
    expect(window.__talbrIlkGorunum?.gosterildi).toBe(false);
  });
});

describe("keeping the first view", () => {
  it("keeps the view as the first render left it, not as it is when the record is written", () => {
    const kok = sayfaAc();
    kok.innerHTML = ILK_VIEW;
    let yaz = () => {};
    ilkGorunumuSakla(kok, (f) => (yaz = f));
    kok.innerHTML = "<main>connections loaded</main>";
    yaz();
    expect(JSON.parse(localStorage.getItem(ILK_GORUNUM_DEPOSU)!).html).toBe(ILK_VIEW);
  });

  it("writes nothing where no view is kept, and nothing again when the record is the same", () => {
    const kok = sayfaAc({ kabuk: { tur: "http", pencere: "main" } });
    kok.innerHTML = ILK_VIEW;
    ilkGorunumuSakla(kok, (f) => f());
    expect(localStorage.getItem(ILK_GORUNUM_DEPOSU)).toBeNull();

    ilkGorunumCiz(sayfaAc());
    const yazilan = vi.spyOn(Storage.prototype, "setItem");
    ilkGorunumCiz(sayfaAc());
    expect(yazilan.mock.calls.filter(([k]) => k === ILK_GORUNUM_DEPOSU)).toHaveLength(0);
  });

  it("drops the record for a view over the size limit", () => {
    ilkGorunumCiz(sayfaAc());
    const kok = sayfaAc();
    kok.innerHTML = `<p>${"x".repeat(ILK_GORUNUM_SINIRI)}</p>`;
    ilkGorunumuSakla(kok, (f) => f());
    expect(localStorage.getItem(ILK_GORUNUM_DEPOSU)).toBeNull();
  });
});
