import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "./aciklama";
import { HataKarti } from "./HataKarti";
import { HataSiniri } from "./HataSiniri";
import { raporDugmesiniAyarla } from "./rapor";
import { hataYakalamaKur, jsHatasiKaydet, JS_HATA_OLAYI, type JsHataAyrintisi } from "./yakalama";

let kabuk: SahteKabuk;
const raporlar: string[] = [];
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  kabuk = sahteKabukKur("main");
  raporlar.length = 0;
  raporDugmesiniAyarla(({ baglam }) => (
    <button type="button" onClick={() => raporlar.push(baglam)}>
      report
    </button>
  ));
  window.__jsHatalari = [];
});
afterEach(() => {
  cleanup();
  raporDugmesiniAyarla(null);
  sahteKabukKaldir();
  vi.restoreAllMocks();
});

describe("HataKarti", () => {
  it("explains a coded error, folds the text away without the appended explanation, and reports the whole text", () => {
    const metin = hataMetni("ORA-00942: table or view does not exist");
    render(<HataKarti metin={metin} />);
    const kart = screen.getByRole("alert");
    expect(kart.querySelector(".hata-karti-aciklama")!.textContent).toBe(arayuzMetin("ora.ORA-00942"));
    expect(kart.querySelector(".hata-karti-ne")!.textContent).toBe(`What to do: ${arayuzMetin("ora-ne.ORA-00942")}`);
    expect(kart.querySelector("summary")!.textContent).toBe("ORA-00942 · Oracle's message");
    expect(kart.querySelector("details pre")!.textContent).toBe("ORA-00942: table or view does not exist");
    fireEvent.click(screen.getByText("report"));
    expect(raporlar).toEqual([metin]);
  });

  it("shows a text without a code as it is", () => {
    render(<HataKarti metin="the file is locked" />);
    expect(screen.getByRole("alert").querySelector(".hata-karti-duz")!.textContent).toBe("the file is locked");
    expect(screen.getByRole("alert").querySelector("details")).toBeNull();
  });
});

describe("HataSiniri", () => {
  function Patlayan(): never {
    throw new TypeError("x is undefined");
  }

  it("replaces the interface with the recovery card and keeps it", () => {
    const konsol = vi.spyOn(console, "error").mockImplementation(() => {});
    const yenile = vi.fn();
    const { rerender } = render(
      <HataSiniri yenile={yenile}>
        <Patlayan />
      </HataSiniri>,
    );
    expect(screen.getByRole("heading").textContent).toBe("Something went wrong");
    expect(screen.getByText("TypeError: x is undefined")).toBeTruthy();
    expect(konsol.mock.calls.some((c) => c[0] === "[HataSiniri]")).toBe(true);
    fireEvent.click(screen.getByText("report"));
    expect(raporlar[0]).toMatch(/^TypeError: x is undefined\n[\s\S]*\n--- component stack ---[\s\S]*Patlayan/);
    fireEvent.click(screen.getByText("Reload"));
    expect(yenile).toHaveBeenCalledOnce();
    rerender(
      <HataSiniri yenile={yenile}>
        <p>fine again</p>
      </HataSiniri>,
    );
    expect(screen.queryByText("fine again")).toBeNull();
  });

  it("renders its children while nothing failed", () => {
    render(
      <HataSiniri>
        <p>content</p>
      </HataSiniri>,
    );
    expect(screen.getByText("content")).toBeTruthy();
  });
});

describe("script error capture", () => {
  const olcumler = () => kabuk.komutlar().filter((g) => g.cmd === "olcum_kaydet").map((g) => g.args);

  it("keeps the error, writes a timing line and announces it in the window", async () => {
    const duyurulan: JsHataAyrintisi[] = [];
    const dinle = (e: Event) => duyurulan.push((e as CustomEvent<JsHataAyrintisi>).detail);
    window.addEventListener(JS_HATA_OLAYI, dinle);
    const hata = new RangeError("bad");
    hata.stack = "RangeError: bad\n    at a\n    at b\n    at c\n    at d\n    at e";
    jsHatasiKaydet("error", hata);
    jsHatasiKaydet("unhandledrejection", "plain reason");
    window.removeEventListener(JS_HATA_OLAYI, dinle);
    const beklenen = "RangeError: bad\nRangeError: bad\n    at a\n    at b\n    at c";
    expect(window.__jsHatalari).toEqual([`error: ${beklenen}`, "unhandledrejection: plain reason"]);
    expect(duyurulan).toEqual([
      { tur: "error", metin: beklenen },
      { tur: "unhandledrejection", metin: "plain reason" },
    ]);
    await vi.waitFor(() => expect(olcumler()).toHaveLength(2));
    expect(olcumler()[0]).toEqual({ olay: "js_hata", sureMs: 0, detay: `error | ${beklenen}` });
  });

  it("cuts the timing detail at 900 characters and survives a failing log call", async () => {
    kabuk.yanitlayici = (cmd) => {
      if (cmd === "olcum_kaydet") throw "log is gone";
      return null;
    };
    jsHatasiKaydet("unhandledrejection", "x".repeat(2000));
    await vi.waitFor(() => expect(olcumler()).toHaveLength(1));
    expect((olcumler()[0]!.detay as string).length).toBe("unhandledrejection | ".length + 900);
    expect(window.__jsHatalari![0]!.length).toBe("unhandledrejection: ".length + 2000);
  });

  it("does not announce a command of a subsystem this build lacks as an unexpected error", () => {
    const duyurulan: JsHataAyrintisi[] = [];
    const dinle = (e: Event) => duyurulan.push((e as CustomEvent<JsHataAyrintisi>).detail);
    window.addEventListener(JS_HATA_OLAYI, dinle);
    const bilgi = vi.spyOn(console, "info").mockImplementation(() => {});
    jsHatasiKaydet("unhandledrejection", "git_proje_listesi: not available in this build");
    jsHatasiKaydet("unhandledrejection", "plugin:menu|new: not available in this build");
    jsHatasiKaydet("unhandledrejection", "Bu sürümde henüz yok: Git entegrasyonu.\u001fgit_proje_listesi: not available in this build");
    // Only the router's exact text counts: a real failure that mentions it is still a fault.
    jsHatasiKaydet("unhandledrejection", "git_proje_listesi: not available in this build\nand then it broke");
    window.removeEventListener(JS_HATA_OLAYI, dinle);
    expect(duyurulan.map((d) => d.metin)).toEqual(["git_proje_listesi: not available in this build\nand then it broke"]);
    expect(bilgi).toHaveBeenCalledTimes(3);
    expect(olcumler()).toHaveLength(0);
  });

  it("ignores the resize-observer noise and the editor's cancellation", () => {
    // The test runner treats an error event nobody handled as its own failure.
    const tut = (e: Event) => e.preventDefault();
    window.addEventListener("error", tut);
    const kaldir = hataYakalamaKur(window);
    window.dispatchEvent(new ErrorEvent("error", { message: "ResizeObserver loop completed with undelivered notifications." }));
    window.dispatchEvent(new ErrorEvent("error", { message: "resizeobserver LOOP limit exceeded" }));
    const iptal = new Error("Canceled");
    iptal.name = "Canceled";
    const red = new Event("unhandledrejection") as PromiseRejectionEvent;
    Object.defineProperty(red, "reason", { value: iptal });
    window.dispatchEvent(red);
    expect(window.__jsHatalari).toEqual([]);
    window.dispatchEvent(new ErrorEvent("error", { message: "boom", error: new Error("boom"), cancelable: true }));
    kaldir();
    window.dispatchEvent(new ErrorEvent("error", { message: "after", error: new Error("after"), cancelable: true }));
    window.removeEventListener("error", tut);
    expect(window.__jsHatalari!.map((s) => s.split("\n")[0])).toEqual(["error: Error: boom"]);
  });
});
