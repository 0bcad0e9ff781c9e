// The Git views that live in windows of their own; each loads when its window first shows it.
import { gorunumKaydet } from "../pencere/gorunumler";
import { tembelGorunum } from "../pencere/tembel";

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
