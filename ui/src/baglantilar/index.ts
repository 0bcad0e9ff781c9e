// The connection manager, registered as the view of the "baglantilar" window; it loads when that window shows it.
import { gorunumKaydet } from "../pencere/gorunumler";
import { tembelGorunum } from "../pencere/tembel";

// Exported for the tests, which load it before they open the window (`BaglantiYoneticisiGorunumu.hazirla()`).
export const BaglantiYoneticisiGorunumu = tembelGorunum(() => import("./BaglantiYoneticisi").then((m) => m.default), {
  onceden: false,
});
gorunumKaydet("baglantilar", BaglantiYoneticisiGorunumu);
