// The settings panel, registered as the view of the "ayarlar" window; it loads when that window shows it.
import { gorunumKaydet } from "../pencere/gorunumler";
import { tembelGorunum } from "../pencere/tembel";

// Exported for the tests, which load it before they open the window (`AyarlarGorunumu.hazirla()`).
export const AyarlarGorunumu = tembelGorunum(() => import("./AyarlarPaneli").then((m) => m.default), { onceden: false });
gorunumKaydet("ayarlar", AyarlarGorunumu);
