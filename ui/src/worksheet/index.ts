// The worksheet view's registration as the "worksheet" view of detached worksheet windows; the view itself loads
// when such a window first shows it.
import { gorunumKaydet } from "../pencere/gorunumler";
import { tembelGorunum } from "../pencere/tembel";

gorunumKaydet(
  "worksheet",
  tembelGorunum(() => import("./AyrikWorksheetGorunumu").then((m) => m.AyrikWorksheetGorunumu), {
    onceden: false,
  }),
);
