// The worksheet view's registrations: the main window's worksheet tab kind, kept while hidden so the text, undo
// and cursor survive a tab switch (it loads when the first worksheet tab opens, or once the main window is up),
// and the "worksheet" view of detached worksheet windows (it loads when such a window first shows it).
import { gorunumKaydet } from "../pencere/gorunumler";
import { sekmeTuruKaydet } from "../pencere/sekme-turleri";
import { tembelGorunum } from "../pencere/tembel";

sekmeTuruKaydet("worksheet", {
  govde: tembelGorunum(() => import("./sekme-govdesi").then((m) => m.default)),
  gizlideKalir: true,
});

gorunumKaydet(
  "worksheet",
  tembelGorunum(() => import("./AyrikWorksheetGorunumu").then((m) => m.AyrikWorksheetGorunumu), {
    onceden: false,
  }),
);
