// Keyboard shortcuts and the native menu's dispatch: one vocabulary of actions for keys, menu items and buttons.
import { ayarlar } from "../ayarlar/depo";
import { kisayolBaglantisiAyarla, kisayolGorunumu } from "../editor/kisayol-baglantisi";
import { kisayolHaritasi } from "./harita";
import { kisayolCalistir, kisayolIslendiMi } from "./kayit";

export * from "./harita";
export * from "./kayit";
export { tusDinleyicisiKur, type DinleyiciSecenekleri } from "./dinleyici";
export * from "./menu";

// The key that runs the statement at the cursor in the profile in use, as shown ("F8", "Ctrl+Enter").
export function calistirmaTusu(): string {
  return kisayolGorunumu(kisayolHaritasi(ayarlar().kisayolProfili, ayarlar().kisayolOzel).statement ?? "");
}

// Hands the code editor this window's registry and the map of the current settings.
export function editorKisayollariniBagla(): void {
  kisayolBaglantisiAyarla({
    calistir: kisayolCalistir,
    islendiMi: kisayolIslendiMi,
    harita: () => kisayolHaritasi(ayarlar().kisayolProfili, ayarlar().kisayolOzel),
  });
}
