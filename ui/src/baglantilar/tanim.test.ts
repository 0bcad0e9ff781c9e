// The form model's rules: the changed test over the canonical form, the port and user defaults, the checks before a
// save, the duplicate's name and the export file.
import { describe, expect, it } from "vitest";
import golden from "./ornekler/tns-disa-aktar.json?raw";
import { disaAktarmaMetni } from "./disa-aktar";
import { kopyaAdi } from "./kopya";
import { degisti, denetle, kanonik, normallestir, portCoz, tanimOku, yeniTanim, type Tanim } from "./tanim";

const kayitli: Tanim = tanimOku({
  ad: "HR",
  host: "db01",
  port: 1521,
  servis: "ORCL",
  kullanici: "hr",
  tip: "test",
  rol: "normal",
  baglanti_turu: "servis",
  tns_yol: null,
  grup: null,
});

describe("the changed test", () => {
  it.each<[string, Partial<Tanim>, boolean]>([
    ["nothing changed", {}, false],
    ["a group of blanks is no group", { grup: "  " }, false],
    ["a group with blanks around it is the trimmed group", { grup: " G " }, true],
    ["an absent path is an empty path", { tns_yol: undefined }, false],
    ["an absent role is normal", { rol: undefined }, false],
    ["an absent kind is servis", { baglanti_turu: undefined }, false],
    ["another port", { port: 1522 }, true],
    ["another environment", { tip: "prod" }, true],
  ])("%s", (_, fark, beklenen) => expect(degisti({ ...kayitli, ...fark }, kayitli, null, "")).toBe(beklenen));

  it("counts a typed password as a change, and a form equal to the last save attempt as none", () => {
    expect(degisti(kayitli, kayitli, null, "x")).toBe(true);
    const deneme = { ...kayitli, host: "db02" };
    expect(degisti(deneme, kayitli, deneme, "")).toBe(false);
    expect(degisti({ ...deneme, host: "db03" }, kayitli, deneme, "")).toBe(true);
  });

  it("keeps one key order, whatever order the record came in", () => {
    const ters = Object.fromEntries(Object.entries(kayitli).reverse()) as unknown as Tanim;
    expect(kanonik(ters)).toBe(kanonik(kayitli));
  });
});

describe("defaults and checks", () => {
  it.each([
    ["", 1521],
    ["0", 1521],
    [0, 1521],
    ["  1522 ", 1522],
    ["15.5", 1521],
    [1600, 1600],
  ])("port %j gives %d", (x, n) => expect(portCoz(x)).toBe(n));

  it("refuses a blank name, host or service for the kinds that need them, naming the field", () => {
    const yeni = yeniTanim();
    expect(denetle(yeni)).toEqual({ alan: "ad", anahtar: "by.ad-gerekli" });
    expect(denetle({ ...yeni, ad: "X" })).toEqual({ alan: "host", anahtar: "by.host-gerekli" });
    expect(denetle({ ...yeni, ad: "X", host: "h", baglanti_turu: "sid" })).toEqual({ alan: "servis", anahtar: "by.servis-gerekli" });
    expect(denetle({ ...yeni, ad: "X", baglanti_turu: "tnsnames" })).toBeNull();
    expect(denetle({ ...yeni, ad: "X", host: "h", servis: "S" })).toBeNull();
  });

  it("sends a blank user as ZEDEZU and a proxy user unchanged, the group trimmed or left out", () => {
    const { grup: _, ...grupsuz } = kayitli;
    expect(normallestir({ ...kayitli, kullanici: "  ", grup: "  " })).toStrictEqual({ ...grupsuz, kullanici: "ZEDEZU" });
    const n = normallestir({ ...kayitli, kullanici: "app[hr]", grup: " G " });
    expect([n.kullanici, n.grup]).toEqual(["app[hr]", "G"]);
  });
});

describe("the duplicate's name", () => {
  it.each([
    ["HR", [], "HR (kopya)"],
    ["HR", ["HR (kopya)"], "HR (kopya 2)"],
    ["HR (kopya)", ["HR", "HR (kopya)"], "HR (kopya 2)"],
    ["HR (kopya 2)", ["HR (kopya)", "HR (kopya 2)", "HR (kopya 3)"], "HR (kopya 4)"],
    ["HR (kopyası)", [], "HR (kopyası) (kopya)"],
  ])("%s with %j taken is %s", (ad, alinan, beklenen) => expect(kopyaAdi(ad, alinan)).toBe(beklenen));
});

describe("the export file", () => {
  it("writes a TNS definition with its alias and no host, and a SID one with its host and port, as the golden file", () => {
    const metin = disaAktarmaMetni([
      tanimOku({
        ad: "RAPOR",
        host: "",
        port: 1521,
        servis: "PRODDB",
        kullanici: "raporcu",
        tip: "prod",
        rol: "normal",
        baglanti_turu: "tnsnames",
        tns_yol: "/etc/oracle/tnsnames.ora",
        grup: "Raporlar",
      }),
      tanimOku({ ad: "HR", host: "db01", port: 1522, servis: "ORCL", kullanici: "sys", tip: "test", rol: "sysdba", baglanti_turu: "sid" }),
    ]);
    expect(metin).toBe(golden);
    const tns = JSON.parse(metin).connections[0].info;
    expect(tns.OracleConnectionType).toBe("TNS");
    expect("hostname" in tns).toBe(false);
    expect(metin).not.toMatch(/"password"/i);
  });
});
