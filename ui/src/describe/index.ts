// The describe tab kind; its view loads the first time such a tab opens (or once the main window is up).
// Kept while hidden: its data tab may hold a session with an open transaction.
import { sekmeTuruKaydet } from "../pencere/sekme-turleri";
import { tembelGorunum } from "../pencere/tembel";

sekmeTuruKaydet("describe", {
  govde: tembelGorunum(() => import("./sekme-govdesi").then((m) => m.default)),
  gizlideKalir: true,
});
