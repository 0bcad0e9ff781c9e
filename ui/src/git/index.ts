// The Git tab kind of the main window, kept while hidden since the page's state lives as long as the tab (it loads
// when the tab first opens, or once the main window is up), and the Git views that live in windows of their own
// (each loads when its window first shows it).
import { gorunumKaydet } from "../pencere/gorunumler";
import { sekmeTuruKaydet } from "../pencere/sekme-turleri";
import { tembelGorunum } from "../pencere/tembel";

sekmeTuruKaydet("git", {
  govde: tembelGorunum(() => import("./sekme-govdesi").then((m) => m.default)),
  gizlideKalir: true,
});

// Views of their own windows: the main window does not load them ahead.
const BASKA_PENCERE = { onceden: false };

gorunumKaydet(
  "git-izlenen",
  tembelGorunum(() => import("./IzlenenYonetici").then((m) => m.IzlenenYonetici), BASKA_PENCERE),
);
gorunumKaydet(
  "git-ayarlar",
  tembelGorunum(() => import("./ayar/GitAyarlari").then((m) => m.GitAyarlari), BASKA_PENCERE),
);
