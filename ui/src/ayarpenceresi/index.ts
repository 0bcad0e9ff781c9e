// The settings panel, registered as the view of the "ayarlar" window; it loads when that window shows it.
import { gorunumKaydet } from "../pencere/gorunumler";
import { tembelGorunum } from "../pencere/tembel";

gorunumKaydet("ayarlar", tembelGorunum(() => import("./AyarlarPaneli").then((m) => m.default), { onceden: false }));
