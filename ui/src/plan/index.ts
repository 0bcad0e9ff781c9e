// The plan pane, loaded the first time a plan is shown.
import { tembelGorunum } from "../pencere/tembel";
import type { PlanPaneliOzellikleri } from "./PlanPaneli";

export const PlanPaneli = tembelGorunum<PlanPaneliOzellikleri>(() => import("./PlanPaneli").then((m) => m.PlanPaneli));
