import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { ROWID_KOLONU, type BicimAyari } from "../aktar/bicim";
import { BOS_DUZEN, type Duzen } from "./duzen";
import { IzgaraDenetcisi, SONA_YAKIN, type IzgaraCizimi } from "./izgara-denetci";
import type { Satir } from "./model";
import type { IzgaraDuzeni, SonucIzgarasiOzellikleri } from "./SonucIzgarasi";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

const AYAR: BicimAyari = { bosDegerGoster: true, sayiBicimi: "", tarihFormati: "YYYY-MM-DD", zamanDamgasiFormati: "YYYY-MM-DD HH24:MI:SS", dil: "en" } as BicimAyari;

const bekle = async () => {
  for (let i = 0; i < 10; i++) await Promise.resolve();
};

function depoKur(): Storage {
  const m = new Map<string, string>();
  return {
    getItem: (k) => m.get(k) ?? null,
    setItem: (k, v) => void m.set(k, String(v)),
    removeItem: (k) => void m.delete(k),
    clear: () => m.clear(),
    key: (i) => [...m.keys()][i] ?? null,
    get length() {
      return m.size;
    },
  };
}

// A grid over `satirlar` with every row shown in order, as the view would derive it without sort or filter.
function kur(satirlar: Satir[], kolonlar: string[], ek: Partial<SonucIzgarasiOzellikleri> = {}) {
  const pano: string[] = [];
  const gosterilen: [number, number][] = [];
  const depo = depoKur();
  const o: SonucIzgarasiOzellikleri = { kolonlar, satirlar, ...ek };
  const d = new IzgaraDenetcisi(
    {
      goster: (r, c) => void gosterilen.push([r, c]),
      odakla: vi.fn(),
      bulaOdaklan: vi.fn(),
      pano: async (m) => void pano.push(m),
      depo: () => depo,
    },
    o,
    "genislik:test",
  );
  const ciz = (p: Partial<IzgaraCizimi> = {}) => {
    const siralar = satirlar.map((_, i) => i);
    d.cizim = { kolonlar, tumSatirlar: satirlar, yuklu: siralar, siralar, tipler: kolonlar.map(() => undefined), isabetler: [], gorunenSatir: 10, ...p };
  };
  ciz();
  return { d, pano, gosterilen, depo, ciz };
}

const satirlar = (n: number): Satir[] => Array.from({ length: n }, (_, i) => ({ ID: i + 1, AD: `ad ${i + 1}` }));
const tus = (key: string, ek: Partial<{ ctrlKey: boolean; shiftKey: boolean; metaKey: boolean }> = {}) => ({
  key,
  ctrlKey: false,
  shiftKey: false,
  metaKey: false,
  ...ek,
});

describe("the grid's controller", () => {
  it("asks for more rows near the end only, one request at a time, and not under a filter", async () => {
    let coz: () => void = () => {};
    const dahaFazla = vi.fn(() => new Promise<void>((c) => (coz = c)));
    const { d } = kur(satirlar(500), ["ID", "AD"], { bittiMi: false, dahaFazla });
    d.sayfala(500 - SONA_YAKIN - 1);
    expect(dahaFazla).not.toHaveBeenCalled();
    d.sayfala(500 - SONA_YAKIN);
    d.sayfala(499);
    expect(dahaFazla).toHaveBeenCalledTimes(1);
    expect(d.durum.yukleniyor).toBe(true);
    coz();
    await bekle();
    expect(d.durum.yukleniyor).toBe(false);
    d.filtreYaz("AD", "ad 4");
    d.sayfala(499);
    expect(dahaFazla).toHaveBeenCalledTimes(1);
    // An emptied filter is no filter.
    d.filtreYaz("AD", "");
    d.sayfala(499);
    expect(dahaFazla).toHaveBeenCalledTimes(2);
  });

  it("fetches all in turns until the host says it is done", async () => {
    const o: Partial<SonucIzgarasiOzellikleri> = { bittiMi: false };
    let kalan = 3;
    o.dahaFazla = vi.fn(async () => {
      if (--kalan === 0) d.o = { ...d.o, bittiMi: true };
    });
    const { d } = kur(satirlar(10), ["ID"], o);
    const is = d.tumunuGetir();
    expect(d.durum.tumuGetiriliyor).toBe(true);
    await is;
    expect(o.dahaFazla).toHaveBeenCalledTimes(3);
    expect(d.durum.tumuGetiriliyor).toBe(false);
  });

  it("steps through the hits round the list both ways, Enter starting at the first and Shift+Enter at the last", () => {
    const { d, gosterilen, ciz } = kur(satirlar(5), ["ID", "AD"]);
    const isabetler = [
      { satir: 0, kolon: 1 },
      { satir: 2, kolon: 1 },
      { satir: 4, kolon: 0 },
    ];
    ciz({ isabetler });
    d.isabetIlerle(true);
    expect(d.durum.isabet).toBe(2);
    d.isabetIlerle(false);
    expect(d.durum.isabet).toBe(0);
    d.isabetSec(-4);
    expect(d.durum.isabet).toBe(2);
    expect(d.durum.secim).toEqual({ bas: { r: 4, c: 0 }, son: { r: 4, c: 0 } });
    expect(gosterilen.at(-1)).toEqual([4, 0]);
    // A new search text starts again from the first hit.
    d.arananYaz("ad");
    d.isabetIlerle(false);
    expect(d.durum.isabet).toBe(0);
    // No hits: nothing moves.
    ciz({ isabetler: [] });
    d.isabetIlerle(false);
    expect(d.durum.isabet).toBe(0);
  });

  it("takes its keys: copy, find open and close, moves; and leaves the others", async () => {
    const { d, pano } = kur(satirlar(3), ["ID", "AD"]);
    expect(d.tus(tus("ArrowDown"), AYAR)).toEqual({ yayma: true });
    expect(d.durum.secim?.son).toEqual({ r: 1, c: 0 });
    d.tus(tus("ArrowRight", { shiftKey: true }), AYAR);
    expect(d.tus(tus("c", { ctrlKey: true }), AYAR)).toEqual({ yayma: false });
    await bekle();
    expect(pano).toEqual(["2\tad 2"]);
    expect(d.tus(tus("f", { metaKey: true }), AYAR)).toEqual({ yayma: true });
    expect(d.durum.bulAcik).toBe(true);
    expect(d.tus(tus("Escape"), AYAR)).toEqual({ yayma: true });
    expect(d.durum.bulAcik).toBe(false);
    // Escape with find closed, and a letter, are not the grid's.
    expect(d.tus(tus("Escape"), AYAR)).toBeNull();
    expect(d.tus(tus("x"), AYAR)).toBeNull();
  });

  it("extends the selection only while the button is held, and a move within the same cell changes nothing", () => {
    const { d } = kur(satirlar(5), ["ID", "AD"]);
    let bildirim = 0;
    d.dinle(() => bildirim++);
    d.hucreUzerinde(2, 1);
    expect(d.durum.secim).toBeNull();
    d.hucreBas(0, false, 1, 0);
    d.hucreUzerinde(3, 1);
    const once = bildirim;
    d.hucreUzerinde(3, 1);
    expect(bildirim).toBe(once);
    expect(d.durum.secim).toEqual({ bas: { r: 1, c: 0 }, son: { r: 3, c: 1 } });
    d.surukleBitti();
    d.hucreUzerinde(4, 1);
    expect(d.durum.secim?.son).toEqual({ r: 3, c: 1 });
    // A right click inside the selection keeps it; outside, it selects that cell.
    d.hucreBas(2, false, 2, 1);
    expect(d.durum.secim).toEqual({ bas: { r: 1, c: 0 }, son: { r: 3, c: 1 } });
    d.hucreBas(2, false, 4, 0);
    expect(d.durum.secim).toEqual({ bas: { r: 4, c: 0 }, son: { r: 4, c: 0 } });
    // Shift with the first button extends from the anchor.
    d.hucreBas(0, true, 0, 1);
    expect(d.durum.secim).toEqual({ bas: { r: 4, c: 0 }, son: { r: 0, c: 1 } });
  });

  it("stores the column widths under the column set's key, and clears them on reset", () => {
    const { d, depo } = kur(satirlar(1), ["ID", "AD"]);
    d.genislikGoster("AD", 200);
    expect(depo.getItem("genislik:test")).toBeNull();
    d.genislikKaydet({ ...d.durum.genislikler, AD: 200 });
    expect(JSON.parse(depo.getItem("genislik:test")!)).toEqual({ AD: 200 });
    const yeni = kur(satirlar(1), ["ID", "AD"]);
    expect(yeni.d.durum.genislikler).toEqual({});
    d.genislikKaydet({});
    expect(depo.getItem("genislik:test")).toBeNull();
  });

  it("never hides the last shown column, and hiding one drops the selection", () => {
    const { d, ciz } = kur(satirlar(2), ["ID", "AD"]);
    d.sec({ bas: { r: 0, c: 0 }, son: { r: 0, c: 0 } });
    d.kolonGizle("AD");
    expect([...d.durum.gizli]).toEqual(["AD"]);
    expect(d.durum.secim).toBeNull();
    ciz({ kolonlar: ["ID"] });
    d.kolonGizle("ID");
    expect([...d.durum.gizli]).toEqual(["AD"]);
  });
});

describe("the grid's context menu and partial-result note", () => {
  const anahtarlar = (d: IzgaraDenetcisi) => d.menuOgeleri(AYAR).map((m) => (m.length === 3 ? `${m[0]}:${m[2]}` : m[0]));

  it("offers the copies on a cell, the viewer on a selection; on a header the column's choices", async () => {
    const { d, pano, ciz } = kur(satirlar(3), ["ID", "AD", "NOT"]);
    expect(d.menuOgeleri(AYAR)).toEqual([]);
    d.menuAc({ x: 1, y: 1, tur: "hucre" });
    const kopyalar = ["grid.kopyala-secim", "grid.kopyala-secim-baslikli", "grid.kopyala-satir", "grid.kopyala-hepsi", "grid.kopyala-duz"];
    expect(anahtarlar(d)).toEqual(kopyalar);
    d.sec({ bas: { r: 1, c: 1 }, son: { r: 1, c: 1 } });
    expect(anahtarlar(d)).toEqual([...kopyalar, "grid.menu-hucre-goster"]);
    d.menuOgeleri(AYAR)[0]![1]();
    await bekle();
    expect(pano).toEqual(["ad 2"]);

    d.menuAc({ x: 1, y: 1, tur: "baslik", kolon: "AD" });
    expect(anahtarlar(d)).toEqual(["grid.kolon-sec", "grid.kolon-gizle", "grid.dondur", "grid.genislik-sifirla"]);
    d.menuOgeleri(AYAR).find((m) => m[0] === "grid.kolon-gizle")![1]();
    ciz({ kolonlar: ["ID", "NOT"] });
    d.menuAc({ x: 1, y: 1, tur: "baslik", kolon: "ID" });
    d.menuOgeleri(AYAR).find((m) => m[0] === "grid.dondur")![1]();
    // With a hidden column "show" carries their count; a frozen column turns freezing into unfreezing.
    expect(anahtarlar(d)).toEqual(["grid.kolon-sec", "grid.kolon-gizle", "grid.kolon-goster:1", "grid.dondur-kaldir", "grid.genislik-sifirla"]);
    expect(d.durum.donuk).toBe(1);
  });

  it("names what the loaded rows' sort or filter leaves out only while more rows exist", () => {
    const dahaFazla = async () => {};
    const { d } = kur(satirlar(3), ["ID", "AD"], { bittiMi: false, dahaFazla });
    expect(d.kismiAnahtari()).toBeNull();
    d.siralamaDegistir("ID");
    expect(d.kismiAnahtari()).toBe("grid.kismi-siralama");
    d.filtreYaz("AD", "2");
    expect(d.kismiAnahtari()).toBe("grid.kismi-ikisi");
    d.siralamaDegistir("ID");
    d.siralamaDegistir("ID");
    expect(d.durum.siralama).toBeNull();
    expect(d.kismiAnahtari()).toBe("grid.kismi-filtre");
    d.o = { ...d.o, bittiMi: true };
    expect(d.kismiAnahtari()).toBeNull();
  });
});

describe("the grid's inline editing", () => {
  const ROWS: Satir[] = [
    { [ROWID_KOLONU]: "AAA1", ID: 1, AD: "a" },
    { [ROWID_KOLONU]: "AAA2", ID: 2, AD: "b" },
    { [ROWID_KOLONU]: "AAA3", ID: 3, AD: "c" },
  ];
  const KOLONLAR = [ROWID_KOLONU, "ID", "AD"];

  function duzenleyen(duzen: Duzen = BOS_DUZEN) {
    const degisen: [string, string, string][] = [];
    const eklenen: Record<string, string>[][] = [];
    const silinen: string[][] = [];
    const duzenleme: IzgaraDuzeni = {
      duzen,
      hucreDegistir: (id, kolon, metin) => void degisen.push([id, kolon, metin]),
      satirEkle: (s) => void eklenen.push(s),
      satirSil: (idler) => void silinen.push(idler),
      uygula: vi.fn(),
      vazgec: vi.fn(),
    };
    // The shown columns without the row id; the blank row ends the list.
    const tum = [...ROWS, { [ROWID_KOLONU]: "+yeni1" }];
    const t = kur(tum, KOLONLAR, { satirlar: ROWS, duzenleme });
    t.ciz({ kolonlar: ["ID", "AD"], tumSatirlar: tum, siralar: [0, 1, 2, 3], yuklu: [0, 1, 2] });
    return { ...t, degisen, eklenen, silinen };
  }

  it("Tab walks cell by cell across rows, Shift+Tab back; Escape keeps nothing; the closing blur stores nothing twice", () => {
    const { d, degisen } = duzenleyen();
    d.alanAc(0, 1);
    expect(d.durum.alan).toEqual({ i: 0, c: 1, r: 0, metin: "a" });
    d.alanYaz("x");
    d.alanBitir(true, 1);
    expect(d.durum.secim?.son).toEqual({ r: 1, c: 0 });
    // The blur of the field that is already closed.
    d.alanBitir(true);
    expect(degisen).toEqual([["AAA1", "AD", "x"]]);
    d.alanAc(1, 0);
    d.alanBitir(true, -1);
    expect(d.durum.secim?.son).toEqual({ r: 0, c: 1 });
    d.alanAc(2, 1);
    d.alanYaz("dropped");
    d.alanBitir(false);
    expect(degisen).toEqual([
      ["AAA1", "AD", "x"],
      ["AAA2", "ID", "2"],
    ]);
    // Enter on a selected cell opens its field.
    d.sec({ bas: { r: 2, c: 0 }, son: { r: 2, c: 0 } });
    expect(d.tus(tus("Enter"), AYAR)).toEqual({ yayma: false });
    expect(d.durum.alan).toMatchObject({ i: 2, c: 0, metin: "3" });
  });

  it("offers editing the cell and deleting the rows in the cell menu of a selection", () => {
    const { d, silinen } = duzenleyen();
    d.menuAc({ x: 1, y: 1, tur: "hucre" });
    expect(d.menuOgeleri(AYAR).map((m) => m[0])).not.toContain("grid.menu-duzenle");
    d.sec({ bas: { r: 1, c: 0 }, son: { r: 2, c: 1 } });
    const ogeler = d.menuOgeleri(AYAR);
    expect(ogeler.slice(-2).map((m) => m[0])).toEqual(["grid.menu-duzenle", "grid.menu-satir-sil"]);
    ogeler.at(-1)![1]();
    expect(silinen).toEqual([["AAA2", "AAA3"]]);
    ogeler.at(-2)![1]();
    expect(d.durum.alan).toMatchObject({ i: 2, c: 1, metin: "c" });
  });

  it("opens no field on a row marked for deletion, and editing ending closes an open field", () => {
    const { d } = duzenleyen({ degisenler: new Map(), silinenler: ["AAA2"] });
    d.alanAc(1, 0);
    expect(d.durum.alan).toBeNull();
    d.alanAc(0, 0);
    expect(d.durum.alan).not.toBeNull();
    d.o = { ...d.o, duzenleme: null };
    d.duzenlemeDegisti();
    expect(d.durum.alan).toBeNull();
  });

  it("deletes the selected rows but the blank one at the end, and pastes lines from the selected column on", () => {
    const { d, silinen, eklenen } = duzenleyen();
    d.sec({ bas: { r: 1, c: 0 }, son: { r: 3, c: 1 } });
    d.seciliSatirlariSil();
    expect(silinen).toEqual([["AAA2", "AAA3"]]);
    d.sec({ bas: { r: 0, c: 1 }, son: { r: 0, c: 1 } });
    expect(d.yapistir("p\nq")).toBe(true);
    expect(eklenen).toEqual([[{ AD: "p" }, { AD: "q" }]]);
    expect(d.yapistir("")).toBe(false);
  });

  it("selects a row added from the toolbar once the list has it", () => {
    const { d, eklenen, ciz } = duzenleyen();
    d.satirSayisiDegisti();
    expect(d.durum.secim).toBeNull();
    d.satirEkle();
    expect(eklenen).toEqual([[{}]]);
    ciz({ kolonlar: ["ID", "AD"], siralar: [0, 1, 2, 3, 4] });
    d.satirSayisiDegisti();
    expect(d.durum.secim).toEqual({ bas: { r: 3, c: 0 }, son: { r: 3, c: 0 } });
  });
});
