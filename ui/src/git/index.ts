// The Git views that live in windows of their own.
import { gorunumKaydet } from "../pencere/gorunumler";
import { GitAyarlari } from "./ayar/GitAyarlari";
import { IzlenenYonetici } from "./IzlenenYonetici";

gorunumKaydet("git-izlenen", IzlenenYonetici);
gorunumKaydet("git-ayarlar", GitAyarlari);
