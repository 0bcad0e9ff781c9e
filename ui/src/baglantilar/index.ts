// The connection manager, registered as the view of the "baglantilar" window.
import { gorunumKaydet } from "../pencere/gorunumler";
import BaglantiYoneticisi from "./BaglantiYoneticisi";

export { default as BaglantiYoneticisi } from "./BaglantiYoneticisi";

gorunumKaydet("baglantilar", BaglantiYoneticisi);
