// The window shells and the page's start-up: the main window, a detached worksheet and the auxiliary windows' frame.
export { AnaPencere, ANA_BASLIK } from "./AnaPencere";
export { AyrikWorksheet, AYRIK_EYLEMLER } from "./AyrikWorksheet";
export { BosCerceve } from "./kabuklar";
export { PencereKoku, sayfaBaslat } from "./baslangic";
