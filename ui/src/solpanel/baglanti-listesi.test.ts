import { describe, expect, it } from "vitest";
import {
  agacGorunur,
  baglantiIpucu,
  grupBaglanabilir,
  grupRengi,
  gruplariKur,
  klavyeSirasi,
  otomatikRenk,
  renkleriOku,
  renkYaz,
  adListesindeDegistir,
  adListesiOku,
  DEPO_GRUP_RENKLERI,
} from "./baglanti-listesi";

const b = (ad: string, grup: string | null = null, tip = "dev") => ({ ad, grup: grup ?? undefined, tip });

const LISTE = [
  b("İzmir-dev", "Ege"),
  b("IRMAK", "Ege"),
  b("ılgaz", null),
  b("istanbul", "Marmara", "prod"),
  b("bursa10", "Marmara"),
  b("bursa9", "Marmara"),
  b("ankara", null),
  // A blank group and the core's null both count as no group.
  { ad: "boş", grup: "  ", tip: "dev" },
  { ad: "hiç", grup: null as unknown as string, tip: "dev" },
];

// Groups as short texts: "#group: members", "-: members" for the ungrouped ones.
const goster = (aranan: string) =>
  gruplariKur(LISTE, aranan, "tr").map((g) => `${g.grup === null ? "-" : "#" + g.grup}: ${g.uyeler.map((u) => u.ad).join(" ")}`);

describe("grouping and filtering the connections", () => {
  it.each([
    ["", ["#Ege: IRMAK İzmir-dev", "#Marmara: bursa9 bursa10 istanbul", "-: ankara boş hiç ılgaz"]],
    // Turkish case: "i" is the small of "İ", "ı" the small of "I".
    ["izmir", ["#Ege: İzmir-dev"]],
    ["İZMİR", ["#Ege: İzmir-dev"]],
    ["ır", ["#Ege: IRMAK"]],
    ["IRMAK", ["#Ege: IRMAK"]],
    ["irmak", []],
    ["ı", ["#Ege: IRMAK", "-: ılgaz"]],
    // A group name match keeps every member of the group.
    ["marmara", ["#Marmara: bursa9 bursa10 istanbul"]],
    ["EGE", ["#Ege: IRMAK İzmir-dev"]],
    ["  ank ", ["-: ankara"]],
    ["yok", []],
  ])("search %j", (aranan, beklenen) => {
    expect(goster(aranan)).toEqual(beklenen);
  });

  it("sorts groups by name in the UI language's collation", () => {
    const l = [b("x", "Çorum"), b("y", "Zonguldak"), b("z", "Denizli"), b("w", "Cide")];
    expect(gruplariKur(l, "", "tr").map((g) => g.grup)).toEqual(["Cide", "Çorum", "Denizli", "Zonguldak"]);
  });
});

describe("group colours", () => {
  // Expected values worked out apart from the code: h = (h * 31 + code point) mod 2^32, colour h mod 6 + 1.
  it.each([
    ["a", 2],
    ["ab", 4],
    ["Muhasebe", 5],
    ["İstanbul", 4],
    ["ğüşöç", 6],
    // A character outside the basic plane counts once, by its code point.
    ["😀x", 5],
    // Long enough to wrap round 2^32.
    ["a".repeat(40), 5],
  ])("%j hashes to colour %i", (ad, renk) => {
    expect(otomatikRenk(ad)).toBe(renk);
  });

  it("a chosen colour wins, a bad one falls back to the hash, and the store drops what is not 1–6", () => {
    expect(grupRengi("a", { a: 6 })).toBe(6);
    expect(grupRengi("a", { a: 7 })).toBe(2);
    const depo = new Map<string, string>();
    const s = { getItem: (k: string) => depo.get(k) ?? null, setItem: (k: string, v: string) => void depo.set(k, v) } as Storage;
    depo.set(DEPO_GRUP_RENKLERI, JSON.stringify({ a: 3, b: 0, c: 2.5, d: "4", e: 6 }));
    expect(renkleriOku(s)).toEqual({ a: 3, e: 6 });
    expect(renkYaz(s, "x", 1)).toEqual({ a: 3, e: 6, x: 1 });
    expect(renkYaz(s, "a", null)).toEqual({ e: 6, x: 1 });
    expect(JSON.parse(depo.get(DEPO_GRUP_RENKLERI)!)).toEqual({ e: 6, x: 1 });
    depo.set(DEPO_GRUP_RENKLERI, "{bozuk");
    expect(renkleriOku(s)).toEqual({});
  });

  it("a name list toggles one name and reads only texts", () => {
    const depo = new Map<string, string>([["k", JSON.stringify(["a", 3, "b", "a"])]]);
    const s = { getItem: (k: string) => depo.get(k) ?? null, setItem: (k: string, v: string) => void depo.set(k, v) } as Storage;
    expect(adListesiOku(s, "k")).toEqual(["a", "b"]);
    expect(adListesindeDegistir(s, "k", "c")).toEqual(["a", "b", "c"]);
    expect(adListesindeDegistir(s, "k", "a")).toEqual(["b", "c"]);
    expect(adListesiOku(null, "k")).toEqual([]);
  });
});

describe("a connection row's tooltip", () => {
  const t = (o: Record<string, unknown>) => baglantiIpucu({ ad: "x", ...o }, "Double-click: connect").split("\n");
  it.each([
    [
      { kullanici: "hr", host: "db1", port: 1521, servis: "ORCLPDB", baglanti_turu: "servis", tip: "dev", rol: "normal", grup: "Ekip" },
      ["hr@db1:1521/ORCLPDB", "DEV · Ekip", "Double-click: connect"],
    ],
    [
      { kullanici: "sys", host: "db2", port: 1522, servis: "ORCL", baglanti_turu: "sid", tip: "prod", rol: "sysdba" },
      ["sys@db2:1522/ORCL AS SYSDBA", "PROD", "Double-click: connect"],
    ],
    [
      { kullanici: "app", host: "ignored", port: 1521, servis: "PROD_TNS", baglanti_turu: "tnsnames", tip: "test", grup: null },
      ["app@PROD_TNS", "TEST", "Double-click: connect"],
    ],
    [
      {
        kullanici: "u",
        host: "h",
        port: 1,
        servis: "(DESCRIPTION=(ADDRESS=(HOST=h)(PORT=1))(CONNECT_DATA=(SERVICE_NAME=s)))",
        baglanti_turu: "ozel",
        tip: "dev",
        rol: "SYSOPER",
      },
      ["u@(DESCRIPTION=(ADDRESS=(HOST=h)(PORT=1))(CONNECT_DATA=(SERVICE_NAME=s))) AS SYSOPER", "DEV", "Double-click: connect"],
    ],
  ])("%j", (kayit, satirlar) => {
    expect(t(kayit)).toEqual(satirlar);
  });
});

describe("trees, group connect and the keyboard order", () => {
  it.each([
    // name, open, active, folded, shown
    ["a", ["a", "b"], "b", [], true],
    ["a", ["a", "b"], "b", ["a"], false],
    ["c", ["a", "b"], "b", [], false],
    ["a", ["a"], null, [], false],
    ["a", [], "a", [], true],
    ["b", [], "a", [], false],
  ] as const)("tree of %s with open %j, active %s, folded %j: %s", (ad, acik, aktif, katli, beklenen) => {
    expect(agacGorunur(ad, acik, aktif, new Set(katli))).toBe(beklenen);
  });

  it("a group of only production members cannot be connected at once", () => {
    expect(grupBaglanabilir([b("p", "g", "prod"), b("q", "g", "prod")])).toBe(false);
    expect(grupBaglanabilir([b("p", "g", "prod"), b("t", "g", "test")])).toBe(true);
  });

  it("walks headings and members, skipping folded groups unless searching", () => {
    const g = gruplariKur(LISTE, "", "tr");
    const kisa = (l: ReturnType<typeof klavyeSirasi>) => l.map((o) => (o.tur === "grup" ? "#" + o.grup : o.ad));
    expect(kisa(klavyeSirasi(g, new Set(["Marmara"]), false))).toEqual([
      "#Ege",
      "IRMAK",
      "İzmir-dev",
      "#Marmara",
      "ankara",
      "boş",
      "hiç",
      "ılgaz",
    ]);
    expect(kisa(klavyeSirasi(gruplariKur(LISTE, "mar", "tr"), new Set(["Marmara"]), true))).toEqual([
      "#Marmara",
      "bursa9",
      "bursa10",
      "istanbul",
    ]);
  });
});
