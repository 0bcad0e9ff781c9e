import { describe, expect, it } from "vitest";
import { kuyrukSatiri, parametreDegeri, parametreSuz } from "./model";

const P = [
  { NAME: "sga_target", VALUE: "0", DISPLAY_VALUE: "0", ISDEFAULT: "TRUE" },
  { NAME: "sga_max_size", VALUE: "2147483648", DISPLAY_VALUE: "2G", ISDEFAULT: "FALSE" },
  { NAME: "processes", VALUE: "300", DISPLAY_VALUE: null, ISDEFAULT: "FALSE" },
  { NAME: "pga_aggregate_target", VALUE: "0", ISDEFAULT: "TRUE" },
];

describe("parameter section", () => {
  it("starts non-default only; cleared and searched for SGA it lists the names containing sga", () => {
    expect(parametreSuz(P, true, "").map((p) => p.NAME)).toEqual(["sga_max_size", "processes"]);
    expect(parametreSuz(P, false, "  SGA ").map((p) => p.NAME)).toEqual(["sga_target", "sga_max_size"]);
    expect(parametreSuz(P, true, "sga").map((p) => p.NAME)).toEqual(["sga_max_size"]);
  });
  it("shows the display value, else the value", () => {
    expect(parametreDegeri(P[1]!)).toBe("2G");
    expect(parametreDegeri(P[2]!)).toBe("300");
  });
});

describe("queue section", () => {
  it.each([
    [{ QUEUE_TYPE: "NORMAL_QUEUE", HAZIR: 5, SURESI_GECMIS: 0 }, false],
    [{ QUEUE_TYPE: "NORMAL_QUEUE", HAZIR: 0, SURESI_GECMIS: 2 }, true],
    [{ QUEUE_TYPE: "EXCEPTION_QUEUE", HAZIR: 1, SURESI_GECMIS: 0 }, true],
    [{ QUEUE_TYPE: "EXCEPTION_QUEUE", HAZIR: null, SURESI_GECMIS: null }, false],
  ])("%o blocked: %s", (s, b) => expect(kuyrukSatiri(s).tikali).toBe(b));
  it("missing counts are 0 and the switches read enqueue/dequeue", () => {
    const k = kuyrukSatiri({ OWNER: "APP", KUYRUK: "Q1", ENQUEUE_ENABLED: "YES", DEQUEUE_ENABLED: "NO" });
    expect([k.hazir, k.bekleyen, k.gecmis, k.enqDeq]).toEqual([0, 0, 0, "YES/NO"]);
  });
});
