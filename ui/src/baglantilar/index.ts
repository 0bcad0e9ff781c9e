// The connection manager, registered as the view of the "baglantilar" window; it loads when that window shows it.
import { gorunumKaydet } from "../pencere/gorunumler";
import { tembelGorunum } from "../pencere/tembel";

gorunumKaydet(
  "baglantilar",
  tembelGorunum(() => import("./BaglantiYoneticisi").then((m) => m.default), { onceden: false }),
);
