// The settings store and its import check (the bridge between windows and the pushes to the core are in ortak/).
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
export { platformAdi } from "./platform";
