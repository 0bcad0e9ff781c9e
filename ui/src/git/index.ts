// The Git views that live in windows of their own; each loads when its window first shows it.
import { gorunumKaydet } from "../pencere/gorunumler";
import { tembelGorunum } from "../pencere/tembel";

gorunumKaydet("git-izlenen", tembelGorunum(() => import("./IzlenenYonetici").then((m) => m.IzlenenYonetici)));
gorunumKaydet("git-ayarlar", tembelGorunum(() => import("./ayar/GitAyarlari").then((m) => m.GitAyarlari)));
