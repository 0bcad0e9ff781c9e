import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cagriDurumunuSifirla } from "./komut";
import { eklentiOlayDinle, olayDinle, olayKancasi, olayYay } from "./olaylar";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "./sahte-kabuk";

let kabuk: SahteKabuk;
beforeEach(() => {
  cagriDurumunuSifirla();
  kabuk = sahteKabukKur();
});
afterEach(() => {
  vi.useRealTimers();
  sahteKabukKaldir();
});
const bekle = async (n = 3) => {
  for (let i = 0; i < n; i++) await new Promise((c) => setTimeout(c, 0));
};
const sayi = (cmd: string) => kabuk.giden.filter((g) => g.cmd === cmd).length;

describe("olayDinle", () => {
  it("calls the handler with each payload until the end function is called", async () => {
    const gelen: unknown[] = [];
    const bitir = olayDinle("senkron", (y) => gelen.push(y));
    await bekle();
    kabuk.olay("senkron", { alinan: 1 });
    kabuk.olay("baska", 1);
    bitir();
    kabuk.olay("senkron", { alinan: 2 });
    await bekle();
    expect(gelen).toEqual([{ alinan: 1 }]);
    expect(sayi("plugin:event|unlisten")).toBe(1);
  });

  it("releases a subscription ended before the shell admitted it, and calls no handler", async () => {
    let kabulEt: () => void = () => {};
    kabuk.yanitlayici = (cmd) =>
      cmd === "plugin:event|listen" ? new Promise<null>((c) => (kabulEt = () => c(null))) : null;
    const isleyici = vi.fn();
    const bitir = olayDinle("senkron", isleyici);
    bitir();
    await bekle();
    expect(sayi("plugin:event|unlisten")).toBe(0);
    kabulEt();
    await bekle();
    kabuk.olay("senkron", 1);
    expect(sayi("plugin:event|unlisten")).toBe(1);
    expect(isleyici).not.toHaveBeenCalled();
  });

  it.each([
    ["stops at the first success", 3, 4],
    ["gives up silently after 10 attempts", 99, 10],
  ])("a refused release is tried again every 50 ms: %s", async (_, red, deneme) => {
    let reddedilen = 0;
    kabuk.yanitlayici = (cmd) => {
      if (cmd === "plugin:event|unlisten" && reddedilen < red) {
        reddedilen++;
        throw "window busy";
      }
      return null;
    };
    const bitir = olayDinle("x", () => {});
    await bekle();
    vi.useFakeTimers();
    bitir();
    await vi.advanceTimersByTimeAsync(49);
    expect(sayi("plugin:event|unlisten")).toBe(1);
    await vi.advanceTimersByTimeAsync(1000);
    expect(sayi("plugin:event|unlisten")).toBe(deneme);
  });

  it("names the plug-in progress event by the plug-in's id", async () => {
    const gelen: unknown[] = [];
    eklentiOlayDinle("talbrtune", (y) => gelen.push(y));
    await bekle();
    kabuk.olay("eklenti://talbrtune/ilerleme", { yuzde: 5 });
    expect(gelen).toEqual([{ yuzde: 5 }]);
  });
});

it("olayYay reaches every window, this one included, with null for a missing payload", async () => {
  const gelen: unknown[] = [];
  olayDinle("ay-yeniden-yukle", (y) => gelen.push(y));
  await bekle();
  await olayYay("ay-yeniden-yukle");
  expect(gelen).toEqual([null]);
  kabuk.yanitlayici = () => Promise.reject("not allowed");
  await expect(olayYay("x", 1)).rejects.toBe("not allowed");
});

describe("olayKancasi", () => {
  it("follows the view: newest handler, re-subscribing on a new name, off while not etkin, released on unmount", async () => {
    const a = vi.fn();
    const b = vi.fn();
    const { rerender, unmount } = renderHook(
      ({ ad, isleyici, etkin }: { ad: string; isleyici: (y: unknown) => void; etkin: boolean }) =>
        olayKancasi(ad, isleyici, etkin),
      { initialProps: { ad: "e1", isleyici: a, etkin: true } },
    );
    await act(() => bekle());
    rerender({ ad: "e1", isleyici: b, etkin: true });
    kabuk.olay("e1", 1);
    expect(a).not.toHaveBeenCalled();
    expect(b).toHaveBeenCalledWith(1);
    expect(sayi("plugin:event|listen")).toBe(1);

    rerender({ ad: "e2", isleyici: b, etkin: true });
    await act(() => bekle());
    kabuk.olay("e1", 2);
    kabuk.olay("e2", 3);
    expect(b.mock.calls).toEqual([[1], [3]]);

    rerender({ ad: "e2", isleyici: b, etkin: false });
    await act(() => bekle());
    kabuk.olay("e2", 4);
    expect(b).toHaveBeenCalledTimes(2);

    rerender({ ad: "e2", isleyici: b, etkin: true });
    await act(() => bekle());
    unmount();
    await act(() => bekle());
    expect(sayi("plugin:event|listen")).toBe(3);
    expect(sayi("plugin:event|unlisten")).toBe(3);
  });
});
