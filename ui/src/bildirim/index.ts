// Notification cards and the message sink of the main window.
export {
  anaMesajlar,
  AYRIK_MESAJ_SINIRI,
  bildirimDinle,
  bildirimGoster,
  bildirimKapat,
  bildirimler,
  durumMesajiDinle,
  jsHatasiMesaji,
  mesajEkle,
  mesajKancalariniAyarla,
  MesajListesi,
  mesajSeviyesi,
  sonDurumMesaji,
  type Bildirim,
  type BildirimEylemi,
  type BildirimIstegi,
  type Mesaj,
  type MesajKancalari,
  type MesajSeviyesi,
  type MesajTuru,
} from "./depo";
export { BildirimYigini } from "./BildirimYigini";
