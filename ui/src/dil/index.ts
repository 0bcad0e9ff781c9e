// The front end's texts: lookup, formatting helpers and the untranslated-entry check (the language switch
// across windows is pencere/dil-degisimi.ts).
export {
  anahtarlikMetniUyarla,
  arayuzDili,
  arayuzMetin,
  arayuzYereli,
  kisayolMetniUyarla,
  metindenDegerler,
  objeTipiAdi,
  onekliMetin,
  sayiMetni,
  sureMetni,
  yarimCeviriler,
  type ArayuzDili,
} from "./metin";
export { dilAyarla } from "../cagri/komut";
export {
  YENIDEN_YUKLEME_ONCESI,
  pencereDiliniKur,
  yenidenYukle,
  yuklemeArasiAl,
  yuklemeArasiSakla,
  type BaglantiSlotu,
  type PanelSlotu,
  type YuklemeArasiSlotlari,
} from "./yeniden-yukleme";
export { METINLER, type MetinAnahtari } from "./metinler";
