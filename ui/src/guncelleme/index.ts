// Updates: the check at start and from the menu, the update dialogs and the install with its progress.
export {
  PROGRAM_SURUMU,
  guncellemeDenetle,
  guncellemeKontrolEt,
  guncellemeKurVeYenidenBaslat,
  ilerlemeSayaci,
  type DenetimIsleyicileri,
  type GuncellemeTeklifi,
  type IlerlemeOlayi,
} from "./guncelleme";
export { GuncelPenceresi, GuncellemePenceresi, notBloklari, surumNotlari } from "./GuncellemePenceresi";
