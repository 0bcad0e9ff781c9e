// The tuning panel, loaded the first time the advisor answers.
import { tembelGorunum } from "../pencere/tembel";
import type { TuningPaneliOzellikleri } from "./TuningPaneli";

export const TuningPaneli = tembelGorunum<TuningPaneliOzellikleri>(() => import("./TuningPaneli").then((m) => m.TuningPaneli), { katman: true });
