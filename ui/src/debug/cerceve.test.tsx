import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur } from "../cagri/sahte-kabuk";
import { debugDeposu, useKaynakDebugu } from ".";
import { useDebugCercevesi, type DebugCerceveBaglami } from "./cerceve";

const GOVDE = "PACKAGE BODY PKG AS\n  PROCEDURE p IS\n    v NUMBER := 0;\n  BEGIN\n    v := 1;\n    v := 2;\n    v := 3;\n  END;\nEND;";
const durak = (satir: number) => ({
  durum: "Durdu",
  konum: { owner: "HR", ad: "PKG", namespace: 2, satir, derinlik: 2, sebepAdi: "satir" },
});

let satir = 5;
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  sahteKabukKur("main", (cmd) => {
    if (cmd === "debug_baslat") return durak(satir);
    if (cmd === "debug_adim") return { ...durak(++satir), yigin: [{ no: 1, program: "HR.PKG", satir }], degerler: [["V", String(satir), 0]] };
    if (cmd === "debug_yigin") return [{ no: 1, program: "HR.PKG", satir }];
    if (cmd === "debug_degerler") return [["V", String(satir), 0]];
    if (cmd === "tanim_bul") return [{ owner: "HR", tip: "PACKAGE BODY", ad: "PKG" }];
    if (cmd === "kaynak_getir") return { icerik: GOVDE };
    if (cmd === "debug_hepsini_durdur") return 0;
    if (cmd === "debug_derlenenler") return [];
    return null;
  });
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
});

describe("the debugger in the main window's frame", () => {
  it("a step in the unit whose tab is in front redraws neither the frame nor the tab area, and adds no tab opening", async () => {
    const bolum = { deger: "mesajlar" as DebugCerceveBaglami["bolum"], acik: false };
    const baglam = {
      mesaj: vi.fn(),
      ciktiEkle: vi.fn(),
      objeAc: vi.fn(),
      worksheetSatir: vi.fn(),
      bolumSec: vi.fn((b: DebugCerceveBaglami["bolum"]) => (bolum.deger = b)),
      paneliAc: vi.fn(() => (bolum.acik = true)),
      onayIste: vi.fn(async () => true),
      worksheetler: [{ id: "ws1", wsId: 1, baslik: "Worksheet 1", aktif: true }],
      etkinSekme: { kendiBaglantisi: false, baglanti: null },
      worksheetAktif: vi.fn(),
    };
    let cerceveCizimi = 0;
    function Cerceve() {
      cerceveCizimi++;
      const d = useDebugCercevesi({ ...baglam, bolum: bolum.deger, simdiki: () => ({ bolum: bolum.deger, panelAcik: bolum.acik }) }, ["HR"]);
      return <div data-rozet={d.ekBolumler.find((b) => b.id === "degiskenler")?.rozet ?? -1} />;
    }
    let duran: number | null = null;
    function KaynakSekmesi() {
      duran = useKaynakDebugu("HR", "PACKAGE BODY", "PKG", "HR", true).duranSatir;
      return null;
    }
    const r = render(<Cerceve />);
    const depo = debugDeposu();
    const baslatma = { blok: "begin hr.pkg.p; end;", ilkSatirdaDur: true, zamanAsimiSn: 60, otomatik: false, wsId: 1, derlemeOnayi: [], derlemeRed: [] };
    await act(() => depo.baslat("HR", baslatma));
    await vi.waitFor(() => expect(baglam.objeAc).toHaveBeenCalledTimes(1));
    expect(baglam.objeAc).toHaveBeenCalledWith("HR", "PACKAGE BODY", "PKG", null);
    expect(baglam.bolumSec).toHaveBeenCalledWith("degiskenler");
    expect(baglam.paneliAc).toHaveBeenCalledTimes(1);

    // The unit's tab is open and in front now.
    r.rerender(
      <>
        <Cerceve />
        <KaynakSekmesi />
      </>,
    );
    const once = cerceveCizimi;
    for (let i = 0; i < 3; i++) await act(() => depo.adim("atla"));
    expect(duran).toBe(8);
    expect(depo.anlik().oturum?.degiskenler.map((d) => d.deger)).toEqual(["8"]);
    expect(cerceveCizimi).toBe(once);
    expect(baglam.objeAc).toHaveBeenCalledTimes(1);
    expect(baglam.bolumSec).toHaveBeenCalledTimes(1);
    expect(baglam.paneliAc).toHaveBeenCalledTimes(1);

    // Messages brought forward meanwhile (an error told): the next stop shows Variables again.
    bolum.deger = "mesajlar";
    await act(() => depo.adim("atla"));
    expect(baglam.bolumSec).toHaveBeenCalledTimes(2);
    expect(bolum.deger).toBe("degiskenler");
    expect(baglam.paneliAc).toHaveBeenCalledTimes(1);

    // A stop when another tab is in front brings the unit's tab back.
    r.rerender(<Cerceve />);
    await act(() => depo.adim("atla"));
    await vi.waitFor(() => expect(baglam.objeAc).toHaveBeenCalledTimes(2));
    await act(() => depo.durdur());
  });
});
