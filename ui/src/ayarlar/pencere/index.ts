// The settings panel, registered as the view of the "ayarlar" window.
import { gorunumKaydet } from "../../pencere/gorunumler";
import AyarlarPaneli from "./AyarlarPaneli";

export { default as AyarlarPaneli } from "./AyarlarPaneli";

gorunumKaydet("ayarlar", AyarlarPaneli);
