import { describe, expect, it, vi } from "vitest";
import type { BaglantiEylemleri } from "./baglantiEylemleri";
import { eldenVerilenleriOlustur, type EldenOrtami } from "./eldenVerilenler";

function sahne(aktif: string | null = "dev") {
  const istekler: [string, unknown][] = [];
  const mesajlar: [string, string | undefined][] = [];
  const bekleyen: unknown[] = [];
  const cagri = {
    topluDerle: vi.fn(async (): Promise<unknown> => ({ basarili: 1, toplam: 1, basarisiz: [] })),
    kaynakGetir: vi.fn(async (): Promise<unknown> => ({ icerik: "CREATE OR REPLACE PROCEDURE p(a IN NUMBER) IS BEGIN NULL; END;" })),
    exportPencereAc: vi.fn(async () => null),
    baglantiSil: vi.fn(async () => []),
    olcumKaydet: vi.fn(async () => {}),
    ekPencereAc: vi.fn(async () => null),
  };
  const baglanti = { sec: vi.fn(async () => null), yoneticiAc: vi.fn() } as unknown as BaglantiEylemleri;
  const o: EldenOrtami = {
    iste: (tur, yuk) => istekler.push([tur, yuk]),
    baglanti,
    aktifBaglanti: () => aktif,
    mesaj: (m, s) => mesajlar.push([m, s]),
    disaAktarimBekleyen: (x) => bekleyen.push(x),
    cagri,
    sonIslem: () => {},
    gitDurumTazele: () => {},
    paneldeGoster: () => {},
  };
  return { e: eldenVerilenleriOlustur(o), istekler, mesajlar, bekleyen, cagri, baglanti };
}

describe("hand-outs", () => {
  it("Query data runs the quoted table at once", () => {
    const s = sahne();
    s.e.onVeriSorgula("HR", 'EMP"X');
    expect(s.istekler).toEqual([
      ["sorguIstek", { sql: 'SELECT * FROM "HR"."EMPX" FETCH FIRST 100 ROWS ONLY', baslik: 'HR.EMP"X (data)' }],
    ]);
  });

  it("Dependencies runs the dependency query titled with the object", () => {
    const s = sahne();
    s.e.onBagimliliklar("HR", "VIEW", "V'1");
    const [tur, yuk] = s.istekler[0]! as [string, { sql: string; baslik: string }];
    expect(tur).toBe("sorguIstek");
    expect(yuk.baslik).toBe("Dependencies: HR.V'1");
    expect(yuk.sql).toContain("name = 'V''1'");
  });

  it("a Recent entry opens unrun, titled with its collapsed text", () => {
    const s = sahne();
    s.e.onSonSqlAc("select  1\n from dual");
    expect(s.istekler).toEqual([["kayitliSorguIstek", { sql: "select  1\n from dual", baslik: "select 1 from dual" }]]);
  });

  it.each([
    { aktif: "dev", tip: "TABLE", ad: "T", pencere: true, onceden: { semalar: ["HR"], tipler: [], objeler: [{ owner: "HR", tip: "TABLE", ad: "T" }] } },
    { aktif: "dev", tip: "VIEW", ad: null, pencere: true, onceden: { semalar: ["HR"], tipler: ["VIEW"], objeler: [] } },
    { aktif: "dev", tip: "DATABASE LINK", ad: null, pencere: true, onceden: { semalar: ["HR"], tipler: ["DB LINK"], objeler: [] } },
    { aktif: null, tip: null, ad: null, pencere: false, onceden: { semalar: ["HR"], tipler: [], objeler: [] } },
  ])("export of HR $tip $ad with connection $aktif", ({ aktif, tip, ad, pencere, onceden }) => {
    const s = sahne(aktif);
    s.e.onDisaAktar("HR", tip, ad);
    if (pencere) expect(s.cagri.exportPencereAc).toHaveBeenCalledWith(aktif, onceden);
    else expect(s.bekleyen).toEqual([onceden]);
  });

  it.each([
    [{ basarili: 1, toplam: 1, basarisiz: [] }, "HR.P compiled", "bilgi"],
    [{ basarili: 0, toplam: 1, basarisiz: [{ hata: "PLS-00103" }] }, "HR.P did not compile: PLS-00103", "hata"],
  ])("compile of one object answers %j", async (yanit, metin, seviye) => {
    const s = sahne();
    s.cagri.topluDerle.mockResolvedValueOnce(yanit);
    s.e.onDerle("dev", "HR", "PROCEDURE", "P");
    await vi.waitFor(() => expect(s.mesajlar).toEqual([[metin, seviye]]));
    expect(s.cagri.topluDerle).toHaveBeenCalledWith("dev", [{ owner: "HR", tip: "PROCEDURE", ad: "P" }]);
  });

  it("the tree's test block opens a worksheet that waits for a run; a unit without a header says so", async () => {
    const s = sahne();
    s.e.onTestBlogu("dev", "HR", "PROCEDURE", "P");
    await vi.waitFor(() => expect(s.istekler).toHaveLength(1));
    const [tur, yuk] = s.istekler[0] as [string, { sql: string; baslik: string; kip: boolean }];
    expect([tur, yuk.baslik, yuk.kip]).toEqual(["sorguIstek", "test · P", false]);
    expect(yuk.sql).toContain("HR.p(\n      a => :a);");
    expect(s.cagri.kaynakGetir).toHaveBeenCalledWith("dev", "HR", "PROCEDURE", "P");
    s.cagri.kaynakGetir.mockResolvedValueOnce({ icerik: "CREATE VIEW v AS SELECT 1 FROM dual" });
    s.e.onTestBlogu("dev", "HR", "PROCEDURE", "V");
    await vi.waitFor(() => expect(s.mesajlar.at(-1)?.[1]).toBe("uyari"));
  });

  it("connection hand-outs open the manager with the selection and the action", () => {
    const s = sahne();
    s.e.onBaglan();
    s.e.onBaglantiDuzenle("a");
    s.e.onBaglantiCogalt("b");
    expect(vi.mocked(s.baglanti.yoneticiAc).mock.calls).toEqual([
      [null, null, null],
      ["a", null, null],
      ["b", "cogalt", null],
    ]);
  });
});
