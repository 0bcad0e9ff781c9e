// The plug-ins tab kind; its view loads the first time the tab opens (or once the main window is up).
import { sekmeTuruKaydet } from "../pencere/sekme-turleri";
import { tembelGorunum } from "../pencere/tembel";

sekmeTuruKaydet("eklentiler", {
  govde: tembelGorunum(() => import("./sekme-govdesi").then((m) => m.default)),
  gizlideKalir: true,
});
