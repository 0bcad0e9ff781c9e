import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { kisayolKaydiOlustur } from "../kisayol/kayit";
import { anaPencereZoomKur, kayitliZoom, wsPencereZoomKur, zoomCoz } from "./zoom";

const zoom = () => document.documentElement.style.zoom;
let bitir: () => void = () => {};

beforeEach(() => localStorage.clear());
afterEach(() => {
  bitir();
  document.documentElement.style.zoom = "";
});

describe("zoom", () => {
  it("steps by 10 within 50 and 200, resets to 100 and shows the new value", () => {
    const kayit = kisayolKaydiOlustur(() => false);
    const durum: string[] = [];
    localStorage.setItem("zoom", "190");
    bitir = anaPencereZoomKur({ kayit, durum: (m) => durum.push(m) });
    expect(zoom()).toBe("190%");
    const adimlar: [string, number][] = [
      ["cmd+=", 200],
      ["cmd+shift+=", 200],
      ["cmd+0", 100],
      ...Array.from({ length: 6 }, () => ["cmd+-", 0] as [string, number]),
    ];
    const sonuclar = adimlar.map(([k]) => (kayit.calistir(k), kayitliZoom()));
    expect(sonuclar).toEqual([200, 200, 100, 90, 80, 70, 60, 50, 50]);
    expect(zoom()).toBe("50%");
    expect(durum.at(-1)).toBe("Zoom: 50%");
  });

  it("reads a requested zoom: missing, zero or unreadable is 100, the rest is clamped", () => {
    const durumlar: [unknown, number][] = [
      [undefined, 100],
      [null, 100],
      [0, 100],
      ["abc", 100],
      [Number.NaN, 100],
      [150, 150],
      ["125", 125],
      [20, 50],
      [999, 200],
    ];
    for (const [deger, n] of durumlar) expect(zoomCoz(deger), String(deger)).toBe(n);
  });

  it("stores what the settings ask for in the main window; a worksheet window follows without storing", () => {
    const duyurulan: unknown[] = [];
    window.addEventListener("talbr-zoom-degisti", (e) => duyurulan.push((e as CustomEvent).detail));
    bitir = anaPencereZoomKur({ kayit: kisayolKaydiOlustur(() => false) });
    window.dispatchEvent(new CustomEvent("talbr-zoom", { detail: 150 }));
    expect(localStorage.getItem("zoom")).toBe("150");
    expect(zoom()).toBe("150%");
    expect(duyurulan.at(-1)).toBe(150);
    bitir();

    localStorage.setItem("zoom", "110");
    const kayit = kisayolKaydiOlustur(() => false);
    const sayi = duyurulan.length;
    bitir = wsPencereZoomKur({ kayit });
    expect(zoom()).toBe("110%");
    expect(duyurulan).toHaveLength(sayi);  // opening announces nothing
    window.dispatchEvent(new CustomEvent("talbr-zoom-degisti", { detail: 175 }));
    expect(zoom()).toBe("175%");
    expect(localStorage.getItem("zoom")).toBe("110");
    kayit.calistir("cmd+=");  // its own key stores the step from the stored zoom and asks everyone for it
    expect(localStorage.getItem("zoom")).toBe("120");
    expect(zoom()).toBe("120%");
  });
});
