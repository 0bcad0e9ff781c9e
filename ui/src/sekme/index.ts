// The main window's tab area and its welcome tab, with the records the frame and the tab area hand each other
// and the pure helpers behind them.
export type * from "./arayuz";
export { SekmeAlani, default, type SekmeAlaniTumOzellikleri } from "./SekmeAlani";
export { HosgeldinSekmesi, IKON_YOLU, type HosgeldinSekmesiOzellikleri } from "./HosgeldinSekmesi";
export { SekmeDenetcisi, KAYIT_GECIKMESI_MS, KALICI_BOSALT, sekmeSayfasiniSifirla, type SekmeGorunumu, type TopluKapatma } from "./denetci";
export {
  DEPO_ANAHTARI,
  HOSGELDIN_ID,
  TEK_SEKMELER,
  basliktakiNumara,
  describeBasligi,
  describeSekmeId,
  geriYukle,
  hosgeldinSekmesi,
  kaynakBasligi,
  kaynakSekmeId,
  kullanilanNumaralar,
  saklanacak,
  saklanacakListe,
  tekSekme,
  worksheetSekmesi,
  yeniNumara,
  type DescribeHedefi,
  type KaynakHedefi,
  type SaklananSekme,
  type Sekme,
  type SekmeTuru,
  type TekSekmeTuru,
} from "../depolar/sekmeler";
export { GERI_ACMA_SINIRI, GeriAcmaYigini, GezinmeGecmisi, type KapatilanWorksheet } from "./yigin";
export { DDL_TIPLERI, KAYNAK_TIPLERI, objeKarari, tanimKarari, tanimListesi, yiginKarari, type ObjeAcma, type ObjeKarari, type Tanim } from "./obje";
export { HOSGELDIN_EN_COK, SON_BAGLANTI_ANAHTARI, hosgeldinSiralamasi, sonBaglanti } from "./hosgeldin-sira";
export { bagimlilikSorgusu, nitelikliAd, sqlAdi, sqlDizgisi, veriSorgusu } from "./sql";
export { baglantilariIzle, type BaglantiDegisimi } from "./baglanti-izle";
export { birlikteKapatilacaklar, kapanisIsleri, kapatilabilirMi, oturumAdi, type KapatmaOrtami, type Soru, type SoruDugmesi } from "./kapatma";
export { SON_ANAHTARI, SON_EN_COK, sonAcilanaEkle, sonaEkle, type SonGirdi } from "../depolar/son-acilanlar";
