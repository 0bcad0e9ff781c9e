// The source tab's controller without a page: the database is a text the test sets, its answers wait when the test
// holds them, the drafts live in the page's real store, and the tab's hand-outs are recorded.
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import type { KaynakHedefi } from "../depolar/sekmeler";
import { taslakAnahtari, taslakKaydet, taslakOku } from "../depolar/taslak";
import { KaynakDenetcisi, type KaynakCagrilari, type KaynakOrtami } from "./denetci";

const PAKET: KaynakHedefi = { owner: "HR", tip: "PACKAGE BODY", obje: "PK", hedef: null, satir: null, ddl: false, uye: null };
const ESKI = "CREATE OR REPLACE PACKAGE BODY PK IS\n  PROCEDURE a IS BEGIN NULL; END;\nEND;";
const YENI = "CREATE OR REPLACE PACKAGE BODY PK IS\n  PROCEDURE a IS BEGIN NULL; END;\n  PROCEDURE b IS BEGIN NULL; END;\nEND;";

function kur(ilk: Partial<KaynakOrtami> = {}) {
  let db = ESKI;
  let nereden = "db";
  // A load waits while the test holds it.
  let tut: Promise<void> | null = null;
  const c = {
    kaynakGetir: vi.fn(async () => {
      if (tut) await tut;
      if (!o.acikBaglantilar.includes(o.baglanti ?? "")) throw new Error("DPI-1080: connection was closed");
      return { icerik: db, nereden, sure_ms: 3 };
    }),
    kaynakGetirTaze: vi.fn(async () => ({ icerik: db, nereden: "db", sure_ms: 1 })),
    ddlAl: vi.fn(async () => ({})),
    kaynakDerle: vi.fn(async (_b: string, _o: string, _t: string, _a: string, metin: string) => {
      db = metin;
      return { durum: "VALID", hatalar: [] };
    }),
    simdi: () => 0,
  } satisfies KaynakCagrilari;
  const mesajlar: [string, string | undefined][] = [];
  const kirli: boolean[] = [];
  const o: KaynakOrtami = {
    kaynak: PAKET,
    baglanti: "dev",
    acikBaglantilar: ["dev"],
    onMesaj: (m, t) => void mesajlar.push([m, t]),
    onKirli: (k) => void kirli.push(k),
    onOlcum: vi.fn(),
    onObjeAc: vi.fn(),
    onTanimGit: vi.fn(),
    onWorksheetAc: vi.fn(),
    ...ilk,
  };
  const d = new KaynakDenetcisi(c, () => o, true);
  const degisiklik = () => new Promise<void>((coz) => {
    const birak = d.dinle(() => (birak(), coz()));
  });
  const bekle = async (kosul: () => boolean) => {
    while (!kosul()) await degisiklik();
  };
  const sakin = async () => {
    for (let i = 0; i < 10; i++) await Promise.resolve();
  };
  return {
    d,
    c,
    o,
    mesajlar,
    kirli,
    bekle,
    sakin,
    dbYaz: (t: string) => (db = t),
    cacheden: () => (nereden = "cache"),
    tutar: () => {
      let birak!: () => void;
      tut = new Promise<void>((r) => (birak = r));
      return () => ((tut = null), birak());
    },
  };
}

const anahtar = taslakAnahtari("dev", PAKET);

beforeEach(() => {
  localStorage.clear();
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
});

describe("the source tab's controller", () => {
  it("shows a kept draft over the loaded text and marks the tab changed; the database's text clears it", async () => {
    taslakKaydet(anahtar, YENI);
    const { d, kirli, bekle } = kur();
    d.yukle();
    await bekle(() => d.durum.durum.tur === "yuklendi");
    expect(d.durum.editor.metin).toBe(YENI);
    expect(kirli).toEqual([true]);
    d.dbSurumu(ESKI);
    expect(d.durum.editor.metin).toBe(ESKI);
    expect(kirli).toEqual([true, false]);
    expect(taslakOku(anahtar)).toBeNull();
  });

  it("checks a cached text against the database: an untouched tab takes the new one, an edited one shows the banner", async () => {
    const a = kur();
    a.cacheden();
    a.dbYaz(ESKI);
    a.c.kaynakGetirTaze.mockResolvedValueOnce({ icerik: YENI, nereden: "db", sure_ms: 1 });
    a.d.yukle();
    await a.bekle(() => a.d.durum.editor.metin === YENI);
    expect(a.mesajlar.at(-1)).toEqual([expect.stringContaining("HR.PK"), "bilgi"]);
    expect(a.d.durum.yeniDb).toBeNull();

    const b = kur();
    b.cacheden();
    b.d.yukle();
    await b.bekle(() => b.d.durum.durum.tur === "yuklendi");
    b.d.degisti(ESKI + "\n-- mine");
    b.dbYaz(YENI);
    // Coming back to the tab reads the database again.
    b.d.aktifDegisti(false);
    b.d.aktifDegisti(true);
    await b.bekle(() => b.d.durum.yeniDb !== null);
    expect(b.d.durum.yeniDb).toBe(YENI);
    expect(b.d.guncelMetin).toBe(ESKI + "\n-- mine");
  });

  it("waits for a closed connection and loads once it opens; a late answer of an earlier load is dropped", async () => {
    const { d, o, mesajlar, bekle, tutar, sakin } = kur({ acikBaglantilar: [] });
    d.yukle();
    await bekle(() => d.durum.durum.tur === "bekliyor");
    expect(mesajlar).toEqual([]);
    // Another tab's connection changes nothing.
    o.acikBaglantilar = ["test"];
    d.baglantilarDegisti();
    expect(d.durum.durum.tur).toBe("bekliyor");

    o.acikBaglantilar = ["dev"];
    const birak = tutar();
    d.baglantilarDegisti();
    expect(d.durum.durum.tur).toBe("yukleniyor");
    // The object changes while the first load is held: only the second one's text shows.
    o.kaynak = { ...PAKET, obje: "PK2" };
    const ilkBirak = birak;
    const ikinciBirak = tutar();
    d.yukle();
    ikinciBirak();
    await bekle(() => d.durum.durum.tur === "yuklendi");
    const surum = d.durum.editor.surum;
    ilkBirak();
    await sakin();
    expect(d.durum.editor.surum).toBe(surum);
  });

  it("asks before compiling over a text changed in the database, and compiles when told to", async () => {
    const { d, c, mesajlar, kirli, bekle, dbYaz } = kur();
    d.yukle();
    await bekle(() => d.durum.durum.tur === "yuklendi");
    d.degisti(YENI);
    expect(kirli.at(-1)).toBe(true);
    dbYaz("CREATE OR REPLACE PACKAGE BODY PK IS END;");
    await d.derle();
    expect(d.durum.cakisma).toBe("CREATE OR REPLACE PACKAGE BODY PK IS END;");
    expect(c.kaynakDerle).not.toHaveBeenCalled();

    await d.derleSimdi();
    expect(c.kaynakDerle).toHaveBeenCalledWith("dev", "HR", "PACKAGE BODY", "PK", YENI);
    expect(d.durum).toMatchObject({ cakisma: null, derleniyor: false, derleme: { durum: "VALID" } });
    expect(kirli.at(-1)).toBe(false);
    expect(mesajlar.at(-1)?.[1]).toBe("bilgi");
    // The compiled text is now the loaded one: a compile of it asks nothing.
    await d.derle();
    expect(c.kaynakDerle).toHaveBeenCalledTimes(2);
  });

  it("refuses a compile without a connection, saying so", async () => {
    const { d, c, mesajlar } = kur({ baglanti: null });
    await d.derle();
    expect(c.kaynakDerle).not.toHaveBeenCalled();
    expect(mesajlar).toEqual([[expect.any(String), "uyari"]]);
  });

  it("opens a member of this package in its body and sends any other name to the window's lookup", async () => {
    const { d, o, bekle } = kur({ kaynak: { ...PAKET, tip: "PACKAGE" } });
    d.yukle();
    await bekle(() => d.durum.durum.tur === "yuklendi");
    d.tanimGit("a", null);
    expect(o.onObjeAc).toHaveBeenCalledWith({ owner: "HR", tip: "PACKAGE BODY", obje: "PK", uye: "a" });
    d.tanimGit("a", "OTHER_PKG");
    d.tanimGit("nope", null);
    expect(o.onTanimGit).toHaveBeenNthCalledWith(1, "a", "OTHER_PKG");
    expect(o.onTanimGit).toHaveBeenNthCalledWith(2, "nope", null);
  });

  it("lets the members follow the text only after typing stops", async () => {
    vi.useFakeTimers();
    try {
      const { d } = kur();
      d.yukle();
      await vi.waitFor(() => expect(d.durum.durum.tur).toBe("yuklendi"));
      d.degisti(YENI);
      expect(d.durum.gorunenMetin).toBe(ESKI);
      await vi.runAllTimersAsync();
      expect(d.durum.gorunenMetin).toBe(YENI);
      // A tab that goes drops the pending refresh.
      d.degisti(ESKI);
      d.kapat();
      await vi.runAllTimersAsync();
      expect(d.durum.gorunenMetin).toBe(YENI);
    } finally {
      vi.useRealTimers();
    }
  });
});
