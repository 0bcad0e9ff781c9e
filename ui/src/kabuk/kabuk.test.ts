import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cagir, cagirHam, dinle, pencere, surec, tasimaAyarla, yay, yayPencereye } from "./index";
import { httpTasima, type HttpOrtami } from "./http";
import type { Alicilar, KabukIsareti } from "./tasima";

interface Giden {
  id: number;
  cmd: string;
  args: Record<string, unknown> | null;
  anahtar?: string;
}

// The GTK back end as the page sees it: a message handler that records, and the marker's receivers.
function webkitKur(etiket = "main") {
  const giden: Giden[] = [];
  const isaret: KabukIsareti = { tur: "webkit", pencere: etiket, anahtar: "pencere-anahtari" };
  window.__TALBR_KABUK__ = isaret;
  window.webkit = { messageHandlers: { ipc: { postMessage: (m: string) => giden.push(JSON.parse(m) as Giden) } } };
  tasimaAyarla(null);
  const yanitla = (i: number, ok: boolean, deger: unknown) => isaret.yanit!(giden[i]!.id, ok, deger);
  return { giden, isaret, yanitla };
}

const bekle = () => new Promise((c) => setTimeout(c, 0));

afterEach(() => {
  delete window.__TALBR_KABUK__;
  delete window.webkit;
  tasimaAyarla(null);
});

describe("transport choice", () => {
  it("rejects calls on a page that no shell opened", async () => {
    await expect(cagir("ws_calistir")).rejects.toBe("this page was not opened by the application's shell");
  });

  it("rejects calls when the host names a transport it does not know", async () => {
    window.__TALBR_KABUK__ = { tur: "baska", pencere: "main" };
    await expect(cagir("x")).rejects.toBe("this page was not opened by the application's shell");
  });
});

describe("webkit transport", () => {
  it("sends one JSON message per call and pairs answers by id, in any order", async () => {
    const { giden, yanitla } = webkitKur();
    const a = cagir("ws_calistir", { ws: 1 });
    const b = cagir("baglanti_listesi");
    expect(giden.map((g) => [g.cmd, g.args])).toEqual([
      ["ws_calistir", { ws: 1 }],
      ["baglanti_listesi", null],
    ]);
    expect(giden[0]!.id).not.toBe(giden[1]!.id);
    // Every message carries the window's key, without which the host drops it.
    expect(giden.map((g) => g.anahtar)).toEqual(["pencere-anahtari", "pencere-anahtari"]);
    yanitla(1, true, [{ ad: "x" }]);
    yanitla(0, false, "command ws_calistir missing required key sql");
    await expect(b).resolves.toEqual([{ ad: "x" }]);
    await expect(a).rejects.toBe("command ws_calistir missing required key sql");
  });

  it("ignores answers to ids it is not waiting for", async () => {
    const { isaret, giden, yanitla } = webkitKur();
    const a = cagir("x");
    isaret.yanit!(9999, true, "yabanci");
    yanitla(0, true, 5);
    yanitla(0, true, 6); // a second answer to the same call changes nothing
    await expect(a).resolves.toBe(5);
    expect(giden).toHaveLength(1);
  });

  it("fails a call at once when the message handler is missing or the arguments cannot be sent", async () => {
    webkitKur();
    const dongu: Record<string, unknown> = {};
    dongu.kendi = dongu;
    await expect(cagir("x", dongu)).rejects.toMatch(/circular|cyclic/i);
    delete window.webkit;
    await expect(cagir("x")).rejects.toBe("the page channel of the shell is missing");
  });

  it("sends raw bytes as padded base64 beside the other arguments", async () => {
    const { giden } = webkitKur();
    void cagirHam("dosya_kaydet_ikili", new Uint8Array([0, 255, 1, 2]), { ad: "a.bin" });
    expect(giden[0]!.args).toEqual({ ad: "a.bin", __ham: "AP8BAg==" });
    const buyuk = new Uint8Array(100_000).map((_, i) => i % 251);
    void cagirHam("x", buyuk);
    const geri = Uint8Array.from(atob(giden[1]!.args!.__ham as string), (c) => c.charCodeAt(0));
    expect(geri).toEqual(buyuk);
  });
});

describe("events", () => {
  it("subscribes through the shell, then delivers only its own event to the handler", async () => {
    const { giden, isaret, yanitla } = webkitKur();
    const gelen: unknown[] = [];
    const s = dinle("senkron", (y) => gelen.push(y));
    expect(giden[0]).toMatchObject({ cmd: "plugin:event|listen", args: { event: "senkron" } });
    isaret.olay!("senkron", { once: true }); // before the shell admitted the listener
    yanitla(0, true, giden[0]!.args!.handler);
    const bitir = await s;
    isaret.olay!("senkron", { alinan: 3 });
    isaret.olay!("baska", 1);
    expect(gelen).toEqual([{ alinan: 3 }]);

    const biten = bitir();
    expect(giden[1]).toMatchObject({ cmd: "plugin:event|unlisten", args: { event: "senkron", eventId: giden[0]!.args!.handler } });
    isaret.olay!("senkron", 2); // already off, even before the shell answered
    yanitla(1, true, null);
    await biten;
    expect(gelen).toEqual([{ alinan: 3 }]);
  });

  it("never registers a subscription that the shell refused", async () => {
    const { isaret, yanitla } = webkitKur("test");
    const h = vi.fn();
    const s = dinle("menu-secim", h);
    yanitla(0, false, "Command plugin:event|listen not allowed by ACL");
    await expect(s).rejects.toBe("Command plugin:event|listen not allowed by ACL");
    isaret.olay!("menu-secim", "x");
    expect(h).not.toHaveBeenCalled();
  });

  it("keeps delivering to the other listeners when one throws", async () => {
    const { giden, isaret, yanitla } = webkitKur();
    const hata = vi.spyOn(console, "error").mockImplementation(() => {});
    const h = vi.fn();
    const a = dinle("e", () => {
      throw new Error("kotu");
    });
    const b = dinle("e", h);
    yanitla(0, true, 1);
    yanitla(1, true, 2);
    await Promise.all([a, b]);
    isaret.olay!("e", 7);
    expect(h).toHaveBeenCalledWith(7);
    expect(hata).toHaveBeenCalled();
    expect(giden).toHaveLength(2);
    hata.mockRestore();
  });

  it("emits to all windows and to one, with null for a missing payload", () => {
    const { giden } = webkitKur();
    void yay("talbr-ayarlar");
    void yayPencereye("ws-3", "ws-menu-secim", { id: "kaydet" });
    expect(giden.map((g) => [g.cmd, g.args])).toEqual([
      ["plugin:event|emit", { event: "talbr-ayarlar", payload: null }],
      ["plugin:event|emit_to", { target: "ws-3", event: "ws-menu-secim", payload: { id: "kaydet" } }],
    ]);
  });
});

describe("window operations", () => {
  it("act on the page's own window and on the process", () => {
    const { giden } = webkitKur("ws-3");
    void pencere.goster();
    void pencere.odakla();
    void pencere.baslikAyarla("Worksheet 3");
    void pencere.kapat();
    void pencere.yokEt();
    void surec.cik(2);
    void surec.yenidenBaslat();
    expect(pencere.etiket()).toBe("ws-3");
    expect(giden.map((g) => [g.cmd, g.args])).toEqual([
      ["plugin:window|show", { label: "ws-3" }],
      ["plugin:window|set_focus", { label: "ws-3" }],
      ["plugin:window|set_title", { label: "ws-3", value: "Worksheet 3" }],
      ["plugin:window|close", { label: "ws-3" }],
      ["plugin:window|destroy", { label: "ws-3" }],
      ["plugin:process|exit", { code: 2 }],
      ["plugin:process|restart", {}],
    ]);
  });

  it("leaves a close request to the shell without listeners, else destroys after them unless one holds it", async () => {
    const { giden, isaret } = webkitKur();
    expect(isaret.kapatma_istegi!()).toBe(false);

    const sira: string[] = [];
    const birak = pencere.kapatmaIstegiDinle(async () => {
      await bekle();
      sira.push("dinleyici");
    });
    expect(isaret.kapatma_istegi!()).toBe(true);
    await vi.waitFor(() => expect(giden).toHaveLength(1));
    expect(sira).toEqual(["dinleyici"]);
    expect(giden[0]).toMatchObject({ cmd: "plugin:window|destroy", args: { label: "main" } });

    const tut = pencere.kapatmaIstegiDinle((i) => i.engelle());
    expect(isaret.kapatma_istegi!()).toBe(true);
    await bekle();
    await bekle();
    expect(giden).toHaveLength(1);
    birak();
    tut();
    expect(isaret.kapatma_istegi!()).toBe(false);
  });

  it("hands the native menu's Undo and Redo to the page's edit handler; without one, or when it throws, to the webview", () => {
    const { isaret } = webkitKur();
    expect(isaret.duzenle!("undo")).toBe(false);
    const gelen: string[] = [];
    const birak = pencere.duzenlemeIstegiDinle((k) => (gelen.push(k), k === "undo"));
    expect([isaret.duzenle!("undo"), isaret.duzenle!("redo")]).toEqual([true, false]);
    expect(gelen).toEqual(["undo", "redo"]);
    birak();
    expect(isaret.duzenle!("undo")).toBe(false);
    const hata = vi.spyOn(console, "error").mockImplementation(() => {});
    const birak2 = pencere.duzenlemeIstegiDinle(() => {
      throw new Error("boom");
    });
    expect(isaret.duzenle!("undo")).toBe(false);
    expect(hata).toHaveBeenCalledOnce();
    birak2();
    hata.mockRestore();
  });
});

// ---- the browser host's transport, against a scripted stream and fetch ----

class SahteAkis extends EventTarget {
  static son: SahteAkis | null = null;
  static readonly CONNECTING = 0;
  static readonly OPEN = 1;
  static readonly CLOSED = 2;
  readyState = SahteAkis.CONNECTING;
  constructor(public url: string) {
    super();
    SahteAkis.son = this;
  }
  olay(tur: string, veri: unknown = {}) {
    this.dispatchEvent(new MessageEvent(tur, { data: JSON.stringify(veri) }));
  }
  close() {}
}

describe("http transport", () => {
  let istekler: { url: string; govde: string | null }[];
  let yanitDurumu: { status: number; metin: string };
  let alicilar: Alicilar & { olaylar: [string, unknown][]; kapatmaAl: boolean };

  beforeEach(() => {
    istekler = [];
    yanitDurumu = { status: 204, metin: "" };
    alicilar = {
      olaylar: [],
      kapatmaAl: false,
      olay(ad, yuk) {
        this.olaylar.push([ad, yuk]);
      },
      kapatmaIstegi() {
        return this.kapatmaAl;
      },
    };
  });

  function kur() {
    const ortam: HttpOrtami = {
      EventSource: SahteAkis as unknown as typeof EventSource,
      fetch: (async (url: string, init?: RequestInit) => {
        istekler.push({ url, govde: (init?.body as string) ?? null });
        return new Response(yanitDurumu.status === 204 ? null : yanitDurumu.metin, { status: yanitDurumu.status });
      }) as typeof fetch,
    };
    const t = httpTasima({ tur: "http", pencere: "main", taban: "/tok/main/_kabuk/" }, alicilar, ortam);
    const akis = SahteAkis.son!;
    const istemci = new URL(akis.url, "http://h").searchParams.get("istemci");
    return { t, akis, istemci };
  }

  it("holds calls until the stream is ready, posts them with the page's id, and pairs the answers", async () => {
    const { t, akis, istemci } = kur();
    expect(akis.url).toBe(`/tok/main/_kabuk/olaylar?istemci=${istemci}`);
    const a = t.gonder(1, "plugin:app|version", {});
    await bekle();
    expect(istekler).toEqual([]);
    akis.olay("hazir");
    await vi.waitFor(() => expect(istekler).toHaveLength(1));
    expect(istekler[0]).toEqual({
      url: `/tok/main/_kabuk/cagri?istemci=${istemci}`,
      govde: JSON.stringify({ id: 1, cmd: "plugin:app|version", args: {} }),
    });
    const b = t.gonder(2, "yok", null);
    await vi.waitFor(() => expect(istekler).toHaveLength(2));
    akis.olay("yanit", { id: 2, ok: false, p: "Command yok not found" });
    akis.olay("yanit", { id: 1, ok: true, p: '"0.18.8"' });
    await expect(a).resolves.toBe("0.18.8");
    await expect(b).rejects.toBe("Command yok not found");
  });

  it("fails a call whose answer is not JSON, or that the host refused", async () => {
    const { t, akis } = kur();
    akis.olay("hazir");
    const a = t.gonder(1, "x", null);
    await vi.waitFor(() => expect(istekler).toHaveLength(1));
    akis.olay("yanit", { id: 1, ok: true, p: "{bozuk" });
    await expect(a).rejects.toMatch(/^the core sent an answer that is not JSON/);
    yanitDurumu = { status: 409, metin: "this page has no open event stream" };
    await expect(t.gonder(2, "x", null)).rejects.toBe("this page has no open event stream");
  });

  // How a dropped connection ends for a pending call: the host carries the stream over (its answer comes in the
  // replay), or it could not (a new stream, or one that lost messages), or the EventSource gave up.
  it.each([
    { durum: "carried over whole", hazir: { devam: true, tam: true }, kapali: false, sonuc: "answered" },
    { durum: "carried over with messages lost", hazir: { devam: true, tam: false }, kapali: false, sonuc: "lost" },
    { durum: "started afresh", hazir: { devam: false, tam: true }, kapali: false, sonuc: "lost" },
    { durum: "closed for good", hazir: null, kapali: true, sonuc: "lost" },
  ])("a pending call when the stream drops and is $durum", async ({ hazir, kapali, sonuc }) => {
    const { t, akis } = kur();
    akis.olay("hazir", { devam: false, tam: true });
    const a = t.gonder(1, "x", null).then(
      (deger) => ({ deger }),
      (hata: unknown) => ({ hata }),
    );
    await vi.waitFor(() => expect(istekler).toHaveLength(1));
    if (kapali) akis.readyState = SahteAkis.CLOSED;
    akis.dispatchEvent(new Event("error"));
    // New calls wait for the stream to be back.
    const b = t.gonder(2, "y", null);
    await bekle();
    expect(istekler).toHaveLength(1);
    if (hazir) {
      akis.olay("hazir", hazir);
      await vi.waitFor(() => expect(istekler).toHaveLength(2));
      if (sonuc === "answered") akis.olay("yanit", { id: 1, ok: true, p: "7" });
      akis.olay("yanit", { id: 2, ok: true, p: "null" });
      await expect(b).resolves.toBeNull();
    }
    expect(await a).toEqual(sonuc === "answered" ? { deger: 7 } : { hata: "the connection to the browser host was lost" });
  });

  it("stops talking once its window is destroyed", async () => {
    const { t, akis } = kur();
    const kapat = vi.spyOn(akis, "close");
    akis.olay("hazir");
    const a = t.gonder(1, "x", null);
    await vi.waitFor(() => expect(istekler).toHaveLength(1));
    akis.olay("yokedildi");
    await expect(a).rejects.toBe("the window was destroyed");
    expect(kapat).toHaveBeenCalled();
    void t.gonder(2, "y", null);
    await bekle();
    expect(istekler).toHaveLength(1);
  });

  it("hands events on parsed, and answers a close request it does not take with a request to go", async () => {
    const { akis, istemci } = kur();
    akis.olay("olay", { ad: "senkron", p: '{"bitti":true}' });
    expect(alicilar.olaylar).toEqual([["senkron", { bitti: true }]]);
    akis.olay("kapatma");
    expect(istekler).toEqual([{ url: `/tok/main/_kabuk/kapat?istemci=${istemci}`, govde: null }]);
    alicilar.kapatmaAl = true;
    akis.olay("kapatma");
    expect(istekler).toHaveLength(1);
  });
});
