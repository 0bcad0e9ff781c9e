// The front end's texts: lookup, formatting helpers, the untranslated-entry check and the language switch.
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
export {
  anaPencereDilDinleyicileriniKur,
  dilDegistir,
  type AnaPencereDurumu,
  type DilDegisimiSecenekleri,
  type DilOnayi,
} from "./dil-degisimi";
export { METINLER, type MetinAnahtari } from "./metinler";
