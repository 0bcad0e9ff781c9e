// What every window's views share: the label-to-view table, auxiliary requests, the main window's start, detached
// worksheets, the quit flow, the language switch and the sender rules of events between windows. The window
// shells themselves are in pencereler/.
export { gorunumKaydet, gorunum } from "./gorunumler";
export type * from "./gorunumler";
export { gorunumSec, pencereEtiketi, sorguEtiketi, wsNumarasi, type GorunumTuru } from "./etiket";
export { ekPencereIstegi, ekPencereAcIstegi, type EkIstekSecenekleri, type EkPencereIstegiDurumu } from "./ekPencereIstegi";
export { pencereyiGoster, zamanindaGoster } from "./goster";
export { MESAJLARI_GOSTER, anaPencereBaslat, kosanSorguSayisi, type AnaPencereKancalari, type BekleyenDosya } from "./anaPencere";
export {
  ayrikYoneticiKur,
  kosuyorAyarla,
  kosuyorMu,
  type AyrikIstek,
  type AyrikKancalari,
  type AyrikSekme,
  type AyrikYonetici,
} from "./ayrik";
export {
  cikisDiyalogu,
  cikisEngelleri,
  cikisIste,
  cikisKayitRef,
  type CikisKaydi,
  type KirliSekme,
} from "./cikis";
export { denetliDinle, denetliAbone, gonderenGecerli, wsEtiketiMi } from "./gonderen";
