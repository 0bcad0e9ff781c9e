// Pieces every view may use: the confirmation dialog and the overlays' Escape order, the closing of a floating
// menu, the panel icons, and the settings' bridge between windows and their pushes to the core.
export { OnayDiyalogu, type OnayDiyaloguOzellikleri, type OnayDugmesi } from "./OnayDiyalogu";
export { useKatmanKacisi } from "./katman-yigini";
export { Katman } from "./Katman";
export { useMenuKapat } from "./menu-kapat";
export { ayarKoprusuKur, KOPRU_OLAYI, type KopruIletisi } from "./ayar-koprusu";
export { cekirdekAyarIletimiKur, cekirdekAyarlariniGonder, surucuModunuBildir } from "./cekirdege-ilet";
