import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { arayuzMetin } from "../dil/metin";
import { AgacDenetcisi, type AgacCagrilari, type NesneAgaciOzellikleri } from "./denetci";
import { hitSatirlari, satirlariKur, type Satir } from "./model";

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  localStorage.clear();
});

const bekle = async () => {
  for (let i = 0; i < 10; i++) await Promise.resolve();
};

// An index of two owners: HR with two views and 450 tables, SYS with 50 tables.
function kur(ozellik: Partial<NesneAgaciOzellikleri> = {}, ek: Partial<AgacCagrilari> = {}) {
  const mesajlar: [string, string | undefined][] = [];
  const acilan: string[] = [];
  const kopyalar: string[] = [];
  const olcumler: string[] = [];
  const gorunen: number[] = [];
  const cagri: AgacCagrilari = {
    ownerlar: vi.fn(async () => [
      { owner: "HR", sayi: 452 },
      { owner: "SYS", sayi: 50 },
    ]),
    tipler: vi.fn(async () => [
      { tip: "VIEW", sayi: 2 },
      { tip: "TABLE", sayi: 450 },
    ]),
    objeler: vi.fn(async (_o: string, tip: string, bas: number, adet: number) =>
      Array.from({ length: Math.min(adet, (tip === "VIEW" ? 2 : 450) - bas) }, (_, i) => ({ ad: `${tip[0]}${bas + i}` })),
    ),
    ara: vi.fn(async () => []),
    araToplam: vi.fn(async () => 0),
    ddl: vi.fn(async () => ({ ddl: "CREATE TABLE T0 (A NUMBER)", ek: "" })),
    olcum: vi.fn(async (ad: string) => void olcumler.push(ad)),
    ...ek,
  };
  const o: NesneAgaciOzellikleri = {
    baglanti: "HR",
    kullanici: "HR",
    onObjeAc: (owner, tip, ad, hedef) => acilan.push(`${owner}.${tip}.${ad}${hedef ? `#${hedef}` : ""}`),
    onMesaj: (m, t) => mesajlar.push([m, t]),
    ...ozellik,
  };
  const d = new AgacDenetcisi({
    cagri,
    ozellik: () => o,
    pano: () => ({ writeText: async (m: string) => void kopyalar.push(m) }),
    gorunureGetir: (i) => gorunen.push(i),
    simdi: () => 0,
    sonrakiKare: (f) => f(),
  });
  const satirlar = (): Satir[] => {
    const g = d.durum;
    return g.hitler ? hitSatirlari(g.hitler.hitler) : satirlariKur({ ...g, ownerlar: g.ownerlar ?? [] });
  };
  const tus = (key: string, ek: Partial<{ shiftKey: boolean; ctrlKey: boolean }> = {}) =>
    d.tus({ key, shiftKey: false, ctrlKey: false, metaKey: false, altKey: false, timeStamp: 1, ...ek }, satirlar());
  return { d, cagri, o, mesajlar, acilan, kopyalar, olcumler, gorunen, satirlar, tus };
}

const ozet = (l: readonly Satir[]) =>
  l.map((r) => (r.tur === "owner" ? r.owner : r.tur === "tip" ? `${r.owner}/${r.tip}` : r.tur === "obje" ? (r.obje?.ad ?? "…") : r.hit.ad));

describe("AgacDenetcisi", () => {
  it("opens the own schema with its types and records the opening; a late answer after closing changes nothing", async () => {
    const k = kur();
    k.d.ac();
    await bekle();
    expect(ozet(k.satirlar())).toEqual(["HR", "HR/VIEW", "HR/TABLE"]);
    expect(k.olcumler).toEqual(["agac_acilis"]);

    const gec = kur();
    gec.d.ac();
    gec.d.birak();
    await bekle();
    expect(gec.d.durum.ownerlar).toBeNull();
  });

  it("asks each page once as its rows come into view; a failed page stays at … and is not asked again", async () => {
    let bozuk = true;
    const k = kur({}, {
      objeler: vi.fn(async (_o: string, _t: string, bas: number) => {
        if (bas === 200 && bozuk) throw new Error("gone");
        return Array.from({ length: 200 }, (_, i) => ({ ad: `T${bas + i}` }));
      }),
    });
    k.d.ac();
    await bekle();
    k.d.tipTersle("HR", "TABLE", 450);
    expect(k.olcumler).toContain("agac_genislet");
    k.d.sayfalariIste(k.satirlar(), 0, 250);
    await bekle();
    k.d.sayfalariIste(k.satirlar(), 0, 250);
    expect((k.cagri.objeler as ReturnType<typeof vi.fn>).mock.calls.map((c) => c[2])).toEqual([0, 200]);
    bozuk = false;
    const l = k.satirlar();
    expect(ozet(l)[3]).toBe("T0");
    expect(ozet(l)[3 + 200]).toBe("…");

    // An index change of another connection leaves the pages; of its own, the owner's pages are read again.
    k.d.indeksDegisti({ baglanti: "X", owner: "HR" });
    expect(k.d.durum.sayfalar.size).toBe(1);
    k.d.indeksDegisti({ baglanti: "HR", owner: "HR" });
    expect(k.d.durum.sayfalar.size).toBe(0);
    k.d.sayfalariIste(k.satirlar(), 0, 250);
    await bekle();
    expect(ozet(k.satirlar())[3 + 200]).toBe("T200");
  });

  it("keys: arrows move and open, Left goes to the parent, Shift extends, Ctrl+C copies the loaded names", async () => {
    const k = kur();
    k.d.ac();
    await bekle();
    k.tus("ArrowDown"); // HR/VIEW
    k.tus("ArrowRight"); // opens VIEW
    k.d.sayfalariIste(k.satirlar(), 0, 10);
    await bekle();
    expect(ozet(k.satirlar()).slice(0, 5)).toEqual(["HR", "HR/VIEW", "V0", "V1", "HR/TABLE"]);
    k.tus("ArrowRight"); // an open type: to its first object
    k.tus("ArrowDown", { shiftKey: true });
    expect([...k.d.durum.secili]).toEqual([2, 3]);
    expect(k.tus("c", { ctrlKey: true })).toBe(true);
    await bekle();
    expect(k.kopyalar).toEqual(["V0\nV1"]);
    k.tus("ArrowLeft"); // from an object to its type
    expect(k.d.durum.imlec).toBe(1);
    k.tus("ArrowLeft"); // an open type closes
    expect(ozet(k.satirlar())).toEqual(["HR", "HR/VIEW", "HR/TABLE"]);
    k.tus("ArrowLeft"); // a closed type: to its owner
    expect(k.d.durum.imlec).toBe(0);
    expect(k.gorunen.at(-1)).toBe(0);
    expect(k.tus("F5")).toBe(false);
  });

  it("a filter under two characters keeps the hierarchy; the hits reset the cursor and are never asked for pages", async () => {
    const k = kur({}, { ara: vi.fn(async () => [{ owner: "HR", tip: "TABLE", ad: "EMP" }]), araToplam: vi.fn(async () => 1) });
    k.d.ac();
    await bekle();
    k.d.imleceGit(2, false, 3);
    k.d.filtreAyarla("E");
    k.d.ara();
    expect(k.cagri.ara).not.toHaveBeenCalled();
    k.d.filtreAyarla("EM");
    k.d.ara();
    await bekle();
    expect(ozet(k.satirlar())).toEqual(["EMP"]);
    expect(k.d.durum.imlec).toBe(0);
    expect(k.olcumler).toContain("agac_filtre");
    k.d.sayfalariIste(k.satirlar(), 0, 1);
    expect(k.cagri.objeler).not.toHaveBeenCalled();
    k.tus("Enter");
    expect(k.acilan).toEqual(["HR.TABLE.EMP"]);
    k.d.filtreAyarla("");
    k.d.ara();
    expect(k.d.durum.hitler).toBeNull();
  });

  // The object menu: which items a type shows, with every frame action given and a connection.
  const HEPSI: Partial<NesneAgaciOzellikleri> = {
    onVeriSorgula: () => {},
    onDerle: () => {},
    onBagimliliklar: () => {},
    onDisaAktar: () => {},
    onDdlAc: () => {},
    onTestBlogu: () => {},
    onVeriAktar: () => {},
  };
  it.each([
    ["TABLE", ["agac.veri-sorgula", "agac.describe", "agac.veri-aktar", "agac.ddl-kopyala", "agac.ddl-ac"], ["agac.derle", "agac.test-blogu"]],
    ["PROCEDURE", ["agac.derle", "agac.test-blogu", "agac.bagimliliklar", "agac.ddl-ac", "agac.kaynak-ac"], ["agac.veri-sorgula", "agac.describe"]],
    ["PACKAGE BODY", ["agac.derle", "agac.spec-ac", "agac.body-ac"], ["agac.test-blogu", "agac.kaynak-ac"]],
    ["VIEW", ["agac.veri-sorgula", "agac.derle", "agac.tanim-ac"], ["agac.describe", "agac.kaynak-ac"]],
    ["INDEX", ["agac.ddl-ac", "agac.favori-ekle", "agac.disa-aktar"], ["agac.derle", "agac.veri-sorgula"]],
  ])("the menu of a %s shows what applies to it", (tip, var_, yok) => {
    const k = kur(HEPSI);
    const metinler = k.d.objeMenusu("HR", tip, "X").map((m) => m.metin);
    for (const a of var_) expect(metinler, a).toContain(arayuzMetin(a));
    for (const a of yok) expect(metinler, a).not.toContain(arayuzMetin(a));
  });

  it("without a connection: no compile, copy DDL or data import; owner rows and unloaded objects have no menu", async () => {
    const k = kur({ ...HEPSI, baglanti: null });
    const metinler = k.d.objeMenusu("HR", "TABLE", "T").map((m) => m.metin);
    for (const a of ["agac.ddl-kopyala", "agac.veri-aktar"]) expect(metinler).not.toContain(arayuzMetin(a));
    expect(k.d.objeMenusu("HR", "PROCEDURE", "P").map((m) => m.metin)).not.toContain(arayuzMetin("agac.derle"));
    k.d.menuAc({ tur: "owner", owner: "HR", sayi: 1, acik: false }, 0, 5, 5, 3);
    expect(k.d.durum.menu).toBeNull();
    const b = kur();
    b.d.menuAc({ tur: "obje", owner: "HR", tip: "TABLE", sira: 0, obje: null }, 0, 5, 5, 3);
    expect(b.d.durum.menu).toBeNull();
  });

  it("a menu item makes the tree's connection active first, a wizard goes to the tree's connection, Copy DDL copies", async () => {
    const etkin: string[] = [];
    const sihirbaz = vi.fn();
    const veri: string[] = [];
    const k = kur({
      etkinlestir: () => etkin.push("HR"),
      sihirbazAc: sihirbaz,
      onVeriSorgula: (o, t) => veri.push(`${etkin.length}:${o}.${t}`),
    });
    k.d.menuAc({ tur: "hit", hit: { owner: "HR", tip: "TABLE", ad: "EMP" } }, 4, 10, 20, 9);
    const menu = k.d.durum.menu!;
    expect(menu).toMatchObject({ x: 10, y: 20 });
    expect(k.d.durum.imlec).toBe(4);
    const sec = (anahtar: string) => k.d.menuSec(menu.ogeler.find((m) => m.metin === arayuzMetin(anahtar))!);
    sec("agac.veri-sorgula");
    expect(veri).toEqual(["1:HR.EMP"]);
    expect(k.d.durum.menu).toBeNull();
    sec("agac.bagimliliklar");
    expect(k.acilan).toEqual(["HR.TABLE.EMP#bagimliliklar"]);
    sec("kolon.ekle-menu");
    expect(sihirbaz).toHaveBeenCalledWith(expect.objectContaining({ tur: "kolon", owner: "HR", tablo: "EMP", baglanti: "HR" }));
    sec("agac.ddl-kopyala");
    await bekle();
    expect(k.kopyalar).toEqual(["CREATE TABLE T0 (A NUMBER)"]);
    expect(k.mesajlar.at(-1)).toEqual([arayuzMetin("agac.ddl-kopyalandi", "HR.EMP"), undefined]);
    sec("agac.favori-ekle");
    expect(k.mesajlar.at(-1)?.[0]).toBe(arayuzMetin("agac.favori-eklendi", "HR.EMP"));
    expect(k.d.objeMenusu("HR", "TABLE", "EMP").map((m) => m.metin)).toContain(arayuzMetin("agac.favori-cikar"));
  });
});
