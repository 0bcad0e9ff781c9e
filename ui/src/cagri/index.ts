// The call layer: every view reaches the core through these wrappers and events.
export {
  aktifBaglantiAyarla,
  aktifBaglantiAdi,
  aktifKullaniciAyarla,
  aktifKullaniciAdiGetir,
  aktifKullaniciSysMu,
  bolgeAdliMi,
  dilAyarla,
} from "./komut";
export * from "./sarmalayicilar";
export * from "./hata-kuyrugu";
export { ddlHedefleri, type DdlHedefi } from "./ddl-hedefleri";
export {
  altProgramImzalari,
  imzaAyristiriciAyarla,
  paketUyeleri,
  type AltProgramImzasi,
  type AltProgramParametresi,
  type ImzaAyristirici,
} from "./editor-onbellek";
export * from "./olaylar";
