import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { cekirdekAyarIletimiKur, cekirdekAyarlariniGonder, surucuModunuBildir } from "./cekirdege-ilet";
import { ayarlariGuncelle } from "../ayarlar/depo";
import { VARSAYILAN } from "../ayarlar/kayit";

let kabuk: SahteKabuk;
beforeEach(() => {
  cagriDurumunuSifirla();
  ayarlariGuncelle({ ...VARSAYILAN });
  kabuk = sahteKabukKur();
});
afterEach(() => sahteKabukKaldir());
const bekle = () => new Promise((c) => setTimeout(c, 0));
const gidenler = () => kabuk.komutlar().map((g) => [g.cmd, g.args]);

describe("pushing settings to the core", () => {
  it.each([
    ["hepsi", "kapali", "ENABLE:ALL", "IDENTIFIERS:NONE"],
    ["severe", "hepsi", "ENABLE:SEVERE", "IDENTIFIERS:ALL"],
    ["performance", "bilinmeyen", "ENABLE:PERFORMANCE", "IDENTIFIERS:NONE"],
    ["informational", "kapali", "ENABLE:INFORMATIONAL", "IDENTIFIERS:NONE"],
    ["kapali", "kapali", "DISABLE:ALL", "IDENTIFIERS:NONE"],
  ])("warnings %s and PL/Scope %s", async (uyari, plscope, uyarilar, ps) => {
    cekirdekAyarlariniGonder({
      ...VARSAYILAN,
      plsqlUyarilar: uyari as never,
      plscope: plscope as never,
      plsqlOptimizasyon: 3,
      plsqlDebugBilgisi: true,
      tarihFormati: "DD.MM.YYYY",
      izlemeLisansliKatman: true,
      sorguZamanAsimiSn: 90,
    });
    await bekle();
    expect(gidenler()).toEqual([
      ["nls_ayarla", { tarih: "DD.MM.YYYY", zaman: "YYYY-MM-DD HH24:MI:SS.FF3" }],
      ["derleme_ayarla", { uyarilar, optimizasyon: 3, plscope: ps, debugBilgisi: true }],
      ["izleme_lisans", { acik: true }],
      ["oracle_rpc", { metod: "zamanAsimi", params: { ms: 90000 } }],
    ]);
  });

  it("sends a zero or missing time-out as 0 ms, which is no limit", async () => {
    cekirdekAyarlariniGonder({ ...VARSAYILAN, sorguZamanAsimiSn: undefined as never });
    await bekle();
    expect(gidenler().at(-1)).toEqual(["oracle_rpc", { metod: "zamanAsimi", params: { ms: 0 } }]);
  });

  it("sends everything at start and again on every change, whichever key changed, ignoring failures", async () => {
    kabuk.yanitlayici = () => Promise.reject("sidecar not running");
    const durdur = cekirdekAyarIletimiKur();
    await bekle();
    expect(gidenler()).toHaveLength(4);
    ayarlariGuncelle({ vurguRengi: "mor" });
    await bekle();
    expect(gidenler().map(([c]) => c)).toEqual([
      "nls_ayarla",
      "derleme_ayarla",
      "izleme_lisans",
      "oracle_rpc",
      "nls_ayarla",
      "derleme_ayarla",
      "izleme_lisans",
      "oracle_rpc",
    ]);
    durdur();
    ayarlariGuncelle({ vurguRengi: "mavi" });
    await bekle();
    expect(gidenler()).toHaveLength(8);
  });

  it("tells the core the fixed driver mode and never fails", async () => {
    kabuk.yanitlayici = () => Promise.reject("no");
    await expect(surucuModunuBildir()).resolves.toBeUndefined();
    expect(gidenler()).toEqual([["surucu_ayarla", { modu: "thin", dizin: "" }]]);
  });
});
