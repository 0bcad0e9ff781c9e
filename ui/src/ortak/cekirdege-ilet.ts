// The settings the core needs for every session. Only the main window sends them: at its start and after every
// change of the record, whichever key changed; a failed push is dropped, the core keeps its previous values.
import { derlemeAyarla, izlemeLisans, nlsAyarla, oracleRpc, surucuAyarla } from "../cagri/sarmalayicilar";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import type { AyarKaydi } from "../ayarlar/kayit";

const UYARILAR: Record<string, string> = {
  hepsi: "ENABLE:ALL",
  severe: "ENABLE:SEVERE",
  performance: "ENABLE:PERFORMANCE",
  informational: "ENABLE:INFORMATIONAL",
  kapali: "DISABLE:ALL",
};

const sessiz = (p: Promise<unknown>) => {
  p.catch(() => {});
};

export function cekirdekAyarlariniGonder(k: AyarKaydi = ayarlar()): void {
  sessiz(nlsAyarla(k.tarihFormati, k.zamanDamgasiFormati));
  sessiz(
    derlemeAyarla(
      UYARILAR[k.plsqlUyarilar] ?? "ENABLE:ALL",
      k.plsqlOptimizasyon,
      k.plscope === "hepsi" ? "IDENTIFIERS:ALL" : "IDENTIFIERS:NONE",
      k.plsqlDebugBilgisi,
    ),
  );
  sessiz(izlemeLisans(k.izlemeLisansliKatman));
  // 0 ms stands for no limit.
  sessiz(oracleRpc("zamanAsimi", { ms: (Number(k.sorguZamanAsimiSn) || 0) * 1000 }));
}

// The main window's root calls this when it mounts; the returned function stops the pushes.
export function cekirdekAyarIletimiKur(): () => void {
  cekirdekAyarlariniGonder();
  return ayarDinle((k) => cekirdekAyarlariniGonder(k));
}

// The driver mode is fixed; sent once at the main window's first start, before the sidecar is first pinged.
export function surucuModunuBildir(): Promise<void> {
  return surucuAyarla("thin", "").then(
    () => undefined,
    () => undefined,
  );
}
