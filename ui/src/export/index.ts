// The schema export wizard, mounted by the export window.
import { gorunumKaydet } from "../pencere/gorunumler";
import { DisaAktarmaSihirbazi } from "./DisaAktarmaSihirbazi";

gorunumKaydet("export", DisaAktarmaSihirbazi);
