import { describe, expect, it } from "vitest";
import tablo from "../../../tests/veri/sifre_maskesi_durumlari.json";
import { sifreyiMaskele } from "./maske";

describe("password masking against the core's case table", () => {
  const satirlar = tablo.durumlar.filter((d) => !("onyuz" in d) || d.onyuz !== false);
  it.each(satirlar.map((d) => [d.ad, d.girdi, d.beklenen, ("sirlar" in d ? d.sirlar : undefined) ?? []] as const))("%s", (_ad, girdi, beklenen, sirlar) => {
    const maskeli = sifreyiMaskele(girdi);
    expect(maskeli).toBe(beklenen);
    expect(sifreyiMaskele(maskeli)).toBe(maskeli);
    for (const sir of sirlar) expect(maskeli).not.toContain(sir);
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
