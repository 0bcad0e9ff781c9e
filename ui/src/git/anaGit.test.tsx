import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { gitAyarlariniAc, useAnaGit, type AnaGitSecenekleri } from "./anaGit";

let kabuk: SahteKabuk;
const ozetler: Record<string, unknown> = {};

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  kabuk = sahteKabukKur("main", (cmd, a) => {
    const p = String(a?.projeAd ?? "");
    if (cmd === "git_durum_ozet") {
      const o = ozetler[p];
      if (o instanceof Error) throw o.message;
      return o;
    }
    if (cmd === "git_izlenen_listesi") return [{ owner: "HR", tip: "VIEW", ad: "V" }];
    if (cmd === "ek_pencere_ac") return null;
    return null;
  });
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
});

const PROJELER = [
  { ad: "a", baglanti: "DEV", klasor_yolu: "/a", tracked_objects: [{ owner: "HR", tip: "PACKAGE", ad: "P" }] },
  { ad: "b", baglanti: "TEST", klasor_yolu: "/b", tracked_objects: [] },
];

function kur(aktif: string | null = "DEV") {
  const s: AnaGitSecenekleri = { aktifBaglanti: aktif, mesaj: vi.fn(), hedef: vi.fn(), dalYenile: vi.fn() };
  const h = renderHook((o: AnaGitSecenekleri) => useAnaGit(o), { initialProps: s });
  act(() => h.result.current.listeyiAl(PROJELER));
  return { ...h, s };
}

const sorulan = () => kabuk.komutlar().filter((k) => k.cmd === "git_durum_ozet").map((k) => k.args?.projeAd);

describe("the main window's Git state", () => {
  it("asks for the active connection's summaries only, and a failed one keeps its count without ahead and behind", async () => {
    ozetler.a = { degisen_sayisi: 4, ileride: 1, geride: 2, fetch_hata: null };
    const h = kur();
    await waitFor(() => expect(h.result.current.ozetler.a?.degisen_sayisi).toBe(4));
    expect(sorulan()).toEqual(["a"]);
    const once = h.result.current.tazeleAnahtari;
    ozetler.a = new Error("Error: failed to resolve address for git.example");
    await act(() => h.result.current.ozetTazele("a"));
    expect(h.result.current.ozetler.a).toEqual({
      degisen_sayisi: 4,
      ileride: null,
      geride: null,
      fetch_hata: "failed to resolve address for git.example",
    });
    expect(h.result.current.tazeleAnahtari).toBeGreaterThan(once);
    // A connection change asks for that connection's projects.
    ozetler.b = { degisen_sayisi: 1, ileride: 0, geride: 0, fetch_hata: null };
    h.rerender({ ...h.s, aktifBaglanti: "TEST" });
    await waitFor(() => expect(h.result.current.sayilar).toEqual({ a: 4, b: 1 }));
  });

  it("patches a project's tracked objects when its window reports a change", async () => {
    const h = kur(null);
    act(() => h.result.current.izlenenDegisti("a"));
    await waitFor(() => expect(h.result.current.projeler[0]!.tracked_objects).toEqual([{ owner: "HR", tip: "VIEW", ad: "V" }]));
    expect(h.result.current.projeler[1]!.tracked_objects).toEqual([]);
  });

  it("moves the Git page to the project the settings window closed on, without its tab, when it was opened for another", async () => {
    const h = kur(null);
    await gitAyarlariniAc("a", "DEV");
    act(() => h.result.current.ayarlarKapandi("a"));
    expect(h.s.dalYenile).toHaveBeenCalledTimes(1);
    expect(h.s.hedef).not.toHaveBeenCalled();
    act(() => h.result.current.ayarlarKapandi("b"));
    expect(h.s.hedef).toHaveBeenCalledWith({ proje: "b", obje: null, yol: null, sekmeAcma: true });
    act(() => h.result.current.ayarlarKapandi(null));
    expect(h.s.hedef).toHaveBeenCalledTimes(1);
    expect(h.s.dalYenile).toHaveBeenCalledTimes(3);
  });

  it("turns a change event into a card, a panel line and a summary refresh", async () => {
    ozetler.a = { degisen_sayisi: 0, ileride: 0, geride: 0, fetch_hata: null };
    const h = kur(null);
    // The listener is in place once the shell has taken its subscription.
    await waitFor(() => expect(kabuk.giden.some((g) => g.cmd === "plugin:event|listen" && JSON.stringify(g.args).includes("git-degisiklik"))).toBe(true));
    act(() =>
      kabuk.olay("git-degisiklik", {
        proje_id: "a",
        degisen_objeler: [{ owner: "HR", tip: "PACKAGE", ad: "P" }],
        toplam_sayi: 1,
        bildirim: false,
        otomatik: { stage_edilen: [], commit: "0123456789abcdef", push_edildi: false, hata_asama: "push", hata: "remote-yok" },
      }),
    );
    expect(h.result.current.kartlar).toHaveLength(1);
    expect(h.s.mesaj).toHaveBeenCalledWith("Git (a): Not pushed: the project has no remote", "uyari");
    await waitFor(() => expect(sorulan()).toEqual(["a"]));
  });
});
