// Window shells and start-up: the label-to-view table, auxiliary requests, the main window's start, detached
// worksheets, the quit flow, the shared confirmation dialog, and the sender rules of events between windows.
export { gorunumKaydet, gorunum } from "./gorunumler";
export type * from "./gorunumler";
export { gorunumSec, pencereEtiketi, sorguEtiketi, wsNumarasi, type GorunumTuru } from "./etiket";
export { ekPencereIstegi, ekPencereAcIstegi, type EkIstekSecenekleri, type EkPencereIstegiDurumu } from "./ekPencereIstegi";
export { pencereyiGoster, zamanindaGoster } from "./goster";
export { anaPencereBaslat, kosanSorguSayisi, type AnaPencereKancalari, type BekleyenDosya } from "./anaPencere";
export { AnaPencere, ANA_BASLIK, MESAJLARI_GOSTER } from "./AnaPencere";
export {
  ayrikYoneticiKur,
  kosuyorAyarla,
  kosuyorMu,
  type AyrikIstek,
  type AyrikKancalari,
  type AyrikSekme,
  type AyrikYonetici,
} from "./ayrik";
export { AyrikWorksheet, AYRIK_EYLEMLER } from "./AyrikWorksheet";
export {
  cikisDiyalogu,
  cikisEngelleri,
  cikisIste,
  cikisKayitRef,
  type CikisKaydi,
  type KirliSekme,
} from "./cikis";
export { OnayDiyalogu, type OnayDiyaloguOzellikleri, type OnayDugmesi } from "./OnayDiyalogu";
export { denetliDinle, denetliAbone, gonderenGecerli, wsEtiketiMi } from "./gonderen";
export { BosCerceve } from "./kabuklar";
