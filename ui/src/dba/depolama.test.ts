import { describe, expect, test } from "vitest";
import { adKullanimda, alertAramasi, buyume, copBoyut, doluluk, jobSuz, onerilenAd } from "./depolama";

describe("tablespace fill and growth", () => {
  test.each([
    [85.0, 85, true],
    [84.9, 84.9, false],
    [130, 100, true],
    [null, 0, false],
  ])("fill %s: bar %s %%, critical %s", (v, genislik, kritik) => {
    expect(doluluk(v)).toMatchObject({ genislik, kritik });
  });

  test("growth only with TREND_MB_GUN; an arrow only for a positive rate", () => {
    expect(buyume({ TABLESPACE_NAME: "USERS" })).toBeNull();
    expect(buyume({ TREND_MB_GUN: null, TREND_GUN: "3.0" })).toBeNull();
    expect(buyume({ TREND_MB_GUN: "12.5", TREND_GUN: "3.2" })).toEqual({ oran: "↑12.5", gun: "3.2" });
    expect(buyume({ TREND_MB_GUN: "0.0", TREND_GUN: "1.0" })?.oran).toBe("0.0");
    expect(buyume({ TREND_MB_GUN: "-4.1", TREND_GUN: "1.0" })?.oran).toBe("-4.1");
  });
});

describe("scheduler jobs", () => {
  const satirlar = [
    { OWNER: "HR", JOB_NAME: "NIGHT_LOAD", STATE: "SCHEDULED", FAILURE_COUNT: 2 },
    { OWNER: "HR", JOB_NAME: "PURGE", STATE: "BROKEN", FAILURE_COUNT: 0 },
    { OWNER: "APP", JOB_NAME: "NIGHT_STATS", STATE: "SCHEDULED", FAILURE_COUNT: 0 },
  ];
  const adlar = (r: Record<string, unknown>[]) => r.map((s) => s.JOB_NAME);
  test.each([
    ["", false, ["NIGHT_LOAD", "PURGE", "NIGHT_STATS"]],
    ["", true, ["NIGHT_LOAD", "PURGE"]],
    ["hr.night", false, ["NIGHT_LOAD"]],
    [" broken ", false, ["PURGE"]],
    ["night", true, ["NIGHT_LOAD"]],
  ])("filter %j, failed only %s", (filtre, yalniz, beklenen) => {
    expect(adlar(jobSuz(satirlar, filtre, yalniz, "en-US"))).toEqual(beklenen);
  });

  test("the alert search takes the first ORA- code of the runs, else the job name", () => {
    expect(alertAramasi([{ BILGI: "fine" }, { BILGI: "ORA-01555: snapshot too old; ORA-06512" }], "NIGHT_LOAD")).toBe("ORA-01555");
    expect(alertAramasi([{ BILGI: null }, { BILGI: "ORA-1555" }], "NIGHT_LOAD")).toBe("NIGHT_LOAD");
  });
});

describe("recycle bin", () => {
  const bicim = (n: number) => new Intl.NumberFormat("en-US").format(n);
  test.each([
    [0.3, "307 KB"],
    [2048.6, "2,049 MB"],
    [1, "1 MB"],
    [null, ""],
  ])("size %s → %j", (mb, metin) => expect(copBoyut(mb, bicim)).toBe(metin));

  test("the proposed name ends in _ESKI and is cut to 128 characters; ORA-38312 means the name is taken", () => {
    expect(onerilenAd("ORDERS")).toBe("ORDERS_ESKI");
    expect(onerilenAd("X".repeat(126))).toBe("X".repeat(126) + "_E");
    expect(onerilenAd("X".repeat(126))).toHaveLength(128);
    expect(adKullanimda("ORA-38312: original name is used by an existing object")).toBe(true);
    expect(adKullanimda("ORA-00942: table or view does not exist")).toBe(false);
  });
});
