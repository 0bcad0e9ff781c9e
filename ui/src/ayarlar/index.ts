// The settings store, its import check, the bridge between windows and the pushes to the core.
export { VARSAYILAN, ayarlariDogrula, type AyarKaydi } from "./kayit";
export {
  DEPO_ANAHTARI,
  ayarDinle,
  ayarlar,
  ayarlariDepodanYukle,
  ayarlariGuncelle,
  ayarlariSifirla,
  uygula,
  type AyarDinleyici,
} from "./depo";
export { ayarKoprusuKur, KOPRU_OLAYI, type KopruIletisi } from "./kopru";
export { cekirdekAyarIletimiKur, cekirdekAyarlariniGonder, surucuModunuBildir } from "./cekirdege-ilet";
export { platformAdi } from "./platform";
