// The left panel stack and the panels that belong to the frame.
export { default as SolPanel, useSolPanel, type SolPanelEylemleri, type SolPanelOzellikleri } from "./SolPanel";
export { default as SorgularPaneli, type SorgularPaneliOzellikleri } from "./SorgularPaneli";
export { default as YerImleriPaneli, yerImiBasligi, type YerImleriPaneliOzellikleri } from "./YerImleriPaneli";
export { default as WorksheetlerPaneli, type WorksheetSatiri, type WorksheetlerPaneliOzellikleri } from "./WorksheetlerPaneli";
export type { SolPanelDurumu } from "./durum";
export { PANEL_KIMLIKLERI, PANELLER, GENISLIK, panelSirasiOnar, type PanelKimligi } from "../depolar/paneller";
export { HAZIR_SORGULAR, type HazirSorgu, type KayitliSorgu } from "./sorgular";
export {
  default as BaglantilarPaneli,
  BaglantilarBaslikEki,
  type BaglantilarPaneliOzellikleri,
  type BaglantiPaneliEylemleri,
} from "./BaglantilarPaneli";
export { default as SonPaneli, girdiAdi, girdiIpucu, type SonPaneliOzellikleri } from "./SonPaneli";
export { FAVORI_ANAHTARI, FAVORI_DEGISTI, favoriDegistir, favoriMi, favorileriOku } from "../depolar/favoriler";
export { otomatikRenk, grupRengi, gruplariKur, baglantiIpucu, type BaglantiGrubu } from "./baglanti-listesi";
