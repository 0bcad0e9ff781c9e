import { describe, expect, it } from "vitest";
import tablo from "../../../tests/veri/sifre_maskesi_durumlari.json";
import { sifreyiMaskele } from "./maske";

describe("password masking against the core's case table", () => {
  it.each(tablo.durumlar.filter((d) => !("onyuz" in d) || d.onyuz !== false).map((d) => [d.ad, d.girdi, d.beklenen] as const))("%s", (_ad, girdi, beklenen) => {
    expect(sifreyiMaskele(girdi)).toBe(beklenen);
  });
});

describe("cases the front end masks beyond the shared table", () => {
  it.each<[string, string]>([
    ['CONNECT scott/"Pw ace91"@db', "CONNECT scott/***@db"],
    ["connect scott/Pw@At7712@db", "connect scott/***@db"],
    ["userid=scott/tiger", "userid=scott/***"],
  ])("%s", (girdi, beklenen) => {
    expect(sifreyiMaskele(girdi)).toBe(beklenen);
  });

  it("identified inside a longer word is no clause", () => {
    expect(sifreyiMaskele("select unidentified by_x from t")).toBe("select unidentified by_x from t");
  });

  it("a text whose lower case changes length keeps its positions", () => {
    expect(sifreyiMaskele("İİ alter user x identified by pw")).toBe("İİ alter user x identified by '***'");
  });
});
