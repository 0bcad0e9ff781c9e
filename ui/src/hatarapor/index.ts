// Error reports: the report button beside every error, the start of a report from any window, the launcher the
// main window mounts, and the report window's view (loaded when that window first shows it).
import { raporDugmesiniAyarla } from "../hata/rapor";
import { gorunumKaydet } from "../pencere/gorunumler";
import { tembelGorunum } from "../pencere/tembel";
import { HataBildirDugmesi } from "./HataBildirDugmesi";

export { HataBildirBaslatici } from "./HataBildirBaslatici";
export { HataBildirDugmesi } from "./HataBildirDugmesi";
export {
  HATA_BILDIR_AC,
  hataBaglamiSaglayici,
  hataBildirBaslat,
  mesajMetinleri,
  raporGirdisiKur,
  type HataBaglami,
} from "./baslat";

raporDugmesiniAyarla(HataBildirDugmesi);

gorunumKaydet(
  "hata-bildir",
  tembelGorunum(() => import("./HataBildirGorunumu").then((m) => m.HataBildirGorunumu), { onceden: false }),
);
