// The source tab kind; its view loads the first time such a tab opens (or once the main window is up).
// Kept while hidden, like worksheets: the editor, the loaded text and the compile result survive a tab switch.
import { sekmeTuruKaydet } from "../pencere/sekme-turleri";
import { tembelGorunum } from "../pencere/tembel";

sekmeTuruKaydet("kaynak", {
  govde: tembelGorunum(() => import("./sekme-govdesi").then((m) => m.default)),
  gizlideKalir: true,
});
