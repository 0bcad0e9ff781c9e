// Error display: explaining Oracle and driver errors, the error card, the error boundary and script error capture.
export {
  aciklamasizMetin,
  hataAciklamasi,
  hataAilesi,
  hataAyristir,
  hataKodu,
  hataMetni,
  hataNeYapmali,
  kodAciklamasi,
  ozelNeYapmali,
  yardimAdresi,
  type AyrismisHata,
  type HataAilesi,
} from "./aciklama";
export { HataKarti } from "./HataKarti";
export { HataSiniri } from "./HataSiniri";
export { RaporDugmesi, raporDugmesiniAyarla, type RaporDugmesiOzellikleri } from "./rapor";
export { hataYakalamaKur, jsHatasiKaydet, JS_HATA_OLAYI, type JsHataAyrintisi, type JsHataTuru } from "./yakalama";
