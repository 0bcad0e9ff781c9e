// The worksheet view, and its registration as the "worksheet" view of detached worksheet windows.
import { gorunumKaydet } from "../pencere/gorunumler";
import { AyrikWorksheetGorunumu } from "./AyrikWorksheetGorunumu";

export { WorksheetGorunumu, type WorksheetGorunumuOzellikleri } from "./WorksheetGorunumu";
export { WorksheetDenetcisi } from "./denetci";
export { AyrikWorksheetGorunumu };

gorunumKaydet("worksheet", AyrikWorksheetGorunumu);
