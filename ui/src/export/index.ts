// The schema export wizard, mounted by the export window (and over the main window); it loads when first shown.
import { gorunumKaydet } from "../pencere/gorunumler";
import { tembelGorunum } from "../pencere/tembel";

gorunumKaydet("export", tembelGorunum(() => import("./DisaAktarmaSihirbazi").then((m) => m.DisaAktarmaSihirbazi)));
