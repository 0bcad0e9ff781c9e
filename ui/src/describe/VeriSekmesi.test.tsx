import { cleanup, configure, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { kapanisIsleri } from "../sekme/kapatma";
import { GeriAcmaYigini } from "../sekme/yigin";
import { VeriSekmesi, type VeriOzellikleri } from "./VeriSekmesi";

// The waits are for events; on a busy machine they may take longer than the library's default second.
configure({ asyncUtilTimeout: 5000 });

let kabuk: SahteKabuk;
beforeEach(() => {
  // jsdom has no layout: the grid's size watcher gets a stand-in that never reports.
  vi.stubGlobal(
    "ResizeObserver",
    class {
      observe() {}
      unobserve() {}
      disconnect() {}
    },
  );
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  kabuk = sahteKabukKur("main", (cmd, a) => {
    if (cmd === "ws_calistir") return { kolonlar: ["N"], tipler: ["NUMBER"], satirlar: [{ N: String(a?.baglanti) === "HR" ? 1 : 2 }], bitti: true };
    return null;
  });
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
  vi.unstubAllGlobals();
});

const cagrilar = (cmd: string) => kabuk.komutlar().filter((k) => k.cmd === cmd).map((k) => k.args);

function goster(x: Partial<VeriOzellikleri>) {
  const oz: VeriOzellikleri = {
    owner: "HR",
    ad: "EMP",
    baglanti: "HR",
    wsId: 3,
    prod: false,
    secili: false,
    yenileTetik: 0,
    onMesaj: vi.fn(),
    onOturum: vi.fn(),
    onSayi: vi.fn(),
    ...x,
  };
  const r = render(<VeriSekmesi {...oz} />);
  return { oz, yeniden: (y: Partial<VeriOzellikleri>) => r.rerender(<VeriSekmesi {...oz} {...y} />) };
}

describe("data tab", () => {
  it("loads on its first showing on the tab's worksheet session and reports the session and the row count", async () => {
    const { oz, yeniden } = goster({});
    expect(cagrilar("ws_calistir")).toEqual([]);
    yeniden({ secili: true });
    await waitFor(() => expect(oz.onSayi).toHaveBeenLastCalledWith(1));
    expect(cagrilar("ws_calistir")[0]).toMatchObject({ baglanti: "HR", ws: 3, sql: 'SELECT * FROM "HR"."EMP"', degiskenler: {}, onayli: false });
    expect(oz.onOturum).toHaveBeenLastCalledWith("HR");
  });

  it("another active connection closes the old session and drops its rows; shown again it loads on the new one", async () => {
    const { oz, yeniden } = goster({ secili: true });
    await waitFor(() => expect(oz.onSayi).toHaveBeenLastCalledWith(1));
    yeniden({ secili: true, baglanti: "TEST" });
    await waitFor(() => expect(cagrilar("ws_kapat")).toEqual([{ baglanti: "HR", ws: 3 }]));
    await waitFor(() => expect(cagrilar("ws_calistir").map((a) => a?.baglanti)).toEqual(["HR", "TEST"]));
    await screen.findByText("2");
    expect(vi.mocked(oz.onOturum).mock.calls.map((c) => c[0])).toEqual(["HR", null, "TEST"]);
  });

  it("closing a describe tab closes its data session; one that never ran a query closes nothing", async () => {
    const temel = { id: "d-HR.EMP", baslik: "EMP (describe)", tur: "describe" as const, icerik: "", oneri: null, yol: null, sabit: false, kirli: false, wsId: 3 };
    expect(kapanisIsleri({ ...temel, baglanti: null }, "", new GeriAcmaYigini())).toBe(false);
    expect(cagrilar("ws_kapat")).toEqual([]);
    kapanisIsleri({ ...temel, baglanti: "HR" }, "", new GeriAcmaYigini());
    await waitFor(() => expect(cagrilar("ws_kapat")).toEqual([{ baglanti: "HR", ws: 3 }]));
  });
});
