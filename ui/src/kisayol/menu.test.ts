import { afterEach, describe, expect, it, vi } from "vitest";
import { kisayolHaritasi, type KisayolHaritasi } from "./harita";
import { eylemKoruyucuOlustur, kisayolKaydiOlustur } from "./kayit";
import {
  PANELLER,
  anaPencereKisayollariniKur,
  menuDagitiminiKur,
  menuDurumuOlustur,
  menuEylemleri,
  wsBaglamiDinle,
  yapilmamisMaddeler,
  type AnaPencereEylemleri,
  type PanelKimligi,
} from "./menu";

// A main window that writes down what it was asked to do.
function sahteAnaPencere(baglanti: string | null = null) {
  const yapilan: string[] = [];
  const kaydet =
    (ad: string) =>
    (...a: unknown[]) =>
      yapilan.push(a.length ? `${ad}:${a.join(",")}` : ad);
  const a = new Proxy({} as AnaPencereEylemleri, {
    get: (_, ad: string) => (ad === "aktifBaglanti" ? () => baglanti : kaydet(ad)),
  });
  return { a, yapilan };
}

function olayKaynagi() {
  const dinleyiciler = new Map<string, (yuk: unknown) => void>();
  return {
    dinle: (ad: string, d: (yuk: unknown) => void) => {
      dinleyiciler.set(ad, d);
      return () => dinleyiciler.delete(ad);
    },
    gelsin: (ad: string, yuk: unknown) => dinleyiciler.get(ad)?.(yuk),
  };
}

afterEach(() => {
  window.__aktifWorksheet = null;
  vi.restoreAllMocks();
});

describe("menu dispatch", () => {
  it("runs known ids through the guard, drops unknown ones and everything while an overlay is open", () => {
    const { a, yapilan } = sahteAnaPencere();
    let katman = false;
    let simdi = 0;
    const o = olayKaynagi();
    menuDagitiminiKur(menuEylemleri(a), { katman: () => katman, koruyucu: eylemKoruyucuOlustur(() => simdi), dinle: o.dinle });
    o.gelsin("menu-secim", "sekme-kapat");
    o.gelsin("menu-secim", "sekme-kapat");  // twice from the menu: twice
    o.gelsin("menu-secim", "hakkinda");
    o.gelsin("menu-secim", { id: "sekme-kapat" });
    o.gelsin("wsp-menu", "palet");
    katman = true;
    o.gelsin("menu-secim", "palet");
    o.gelsin("wsp-menu", "palet");
    katman = false;
    o.gelsin("menu-secim", "gorunum-panel-git");
    o.gelsin("menu-secim", "panel-git");
    expect(yapilan).toEqual(["sekme:kapat", "sekme:kapat", "palet", "panel:git", "panel:git"]);
  });

  it("sends worksheet actions to the active worksheet, or says there is none", () => {
    const { a, yapilan } = sahteAnaPencere("DEV");
    const t = menuEylemleri(a);
    t["calistir-statement"]!();
    t["editor-buyut"]!();
    const ws = { statementKos: vi.fn(), aktar: vi.fn(), buyutmeDondur: vi.fn() };
    window.__aktifWorksheet = ws;
    t["calistir-statement"]!();
    t["aktar-xlsx"]!();
    t["editor-buyut"]!();
    expect(ws.statementKos).toHaveBeenCalledOnce();
    expect(ws.aktar).toHaveBeenCalledWith("xlsx");
    expect(ws.buyutmeDondur).toHaveBeenCalledOnce();
    expect(yapilan).toEqual([
      "mesaj:This works in a worksheet — switch to or open one first",
      "mesaj:Maximise works in a worksheet — open one first",
    ]);
  });

  it("needs a connection for new objects and the export wizard", () => {
    const yok = sahteAnaPencere(null);
    menuEylemleri(yok.a)["yeni-table"]!();
    menuEylemleri(yok.a)["disa-aktar"]!();
    expect(yok.yapilan).toEqual([
      "mesaj:Connect first — new objects are created in the connected schema.",
      "mesaj:Connect to a database first — the export wizard works on a connection",
      "baglantiYoneticisi",
    ]);
    const var_ = sahteAnaPencere("PROD");
    menuEylemleri(var_.a)["yeni-dblink"]!();
    menuEylemleri(var_.a)["disa-aktar"]!();
    menuEylemleri(var_.a)["kisayollar"]!();
    expect(var_.yapilan).toEqual(["yeniObje:dblink", "disaAktar:PROD", "ayarlar:kisayollar"]);
  });

  it("keeps the items of views this build lacks disabled, and answers their keys with the not-available text", () => {
    const yapilan: string[] = [];
    const a = {
      aktifBaglanti: () => "PROD",
      mesaj: (m: string) => yapilan.push(m),
    } as unknown as AnaPencereEylemleri;
    const yok = yapilmamisMaddeler(a);
    expect([...yok].sort()).toEqual(["guncelle-kontrol", "palet", ...[...yok].filter((i) => i.startsWith("yeni-"))].sort());
    expect([...yok].filter((i) => i.startsWith("yeni-"))).toHaveLength(16);
    const t = menuEylemleri(a);
    for (const id of ["palet", "guncelle-kontrol", "yeni-table"]) t[id]!();
    expect(yapilan).toEqual(Array(3).fill("Not available in this build yet."));

    const gonderilen: [string, boolean][] = [];
    const d = menuDurumuOlustur({ etkin: async (id, e) => void gonderilen.push([id, e]), yapilmamis: yok });
    d.baglantiDegisti(true);
    d.etkinlikleriGonder(true, null);
    const son = new Map(gonderilen);
    for (const id of yok) expect(son.get(id), id).toBe(false);
    expect(gonderilen.some(([id, e]) => yok.has(id) && e)).toBe(false);
  });
});

describe("main window bindings", () => {
  it("binds the map's keys to the menu actions, pushes the accelerators and rebinds on a settings change", () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const kayit = kisayolKaydiOlustur(() => false);
    const cagrilar: string[] = [];
    const tablo = new Proxy({} as Record<string, () => void>, {
      get: (_, id: string) => () => cagrilar.push(id),
      has: () => true,
    });
    let harita: KisayolHaritasi = kisayolHaritasi("plsqldev", {}, "Linux");
    const gonderilen: Record<string, string>[] = [];
    let degisti = () => {};
    const geriAl = vi.fn();
    const bitir = anaPencereKisayollariniKur({
      tablo,
      dogrudan: { satiraGit: vi.fn(), geri: geriAl, ileri: vi.fn() },
      kayit,
      koruyucu: eylemKoruyucuOlustur(() => 0),
      harita: () => harita,
      hizlandiricilariGonder: async (h) => void gonderilen.push(h),
      ayarDinle: (d) => ((degisti = d), () => {}),
    });
    kayit.calistir("f8");
    kayit.calistir("cmd+[");
    expect(cagrilar).toEqual(["calistir-statement"]);
    expect(geriAl).toHaveBeenCalledOnce();
    expect(gonderilen[0]!["calistir-statement"]).toBe("F8");

    // The user moves Save onto F8: the later binding in the order (Save after Run) holds it.
    harita = kisayolHaritasi("plsqldev", { kaydet: "F8", statement: "CMD+E" }, "Linux");
    degisti();
    cagrilar.length = 0;
    kayit.calistir("f8");
    kayit.calistir("cmd+e");
    expect(kayit.calistir("cmd+s")).toBe(false);  // the old Save key is gone
    expect(cagrilar).toEqual(["kaydet", "calistir-statement"]);
    expect(gonderilen[1]).toMatchObject({ "calistir-statement": "CmdOrCtrl+E", kaydet: "F8" });

    bitir();
    expect(kayit.calistir("f8")).toBe(false);
  });
});

describe("menu states", () => {
  it("sends an item's enabled state only when it changes", () => {
    const gonderilen: [string, boolean][] = [];
    const d = menuDurumuOlustur({ etkin: async (id, e) => void gonderilen.push([id, e]) });
    d.etkinlikleriGonder(false, null);
    const ilk = new Map(gonderilen);
    expect(ilk.size).toBe(24);
    expect(ilk.get("calistir-statement")).toBe(false);
    gonderilen.length = 0;
    d.etkinlikleriGonder(false, null);
    expect(gonderilen).toEqual([]);
    d.etkinlikleriGonder(true, { kosuyor: true, sonucVar: true, islemAcik: true });
    expect(new Map(gonderilen)).toEqual(
      new Map([
        ["iptal", true],
        ["commit", true],
        ["rollback", true],
        ["baglanti-kapat", true],
        ["dba", true],
        ["gecmis", true],
        ["bul", true],
        ["degistir", true],
        ["bicimlendir", true],
        ["satira-git", true],
        ["yer-imi", true],
        ["yer-imi-sonraki", true],
        ["yer-imi-onceki", true],
        ["editor-buyut", true],
      ]),
    );
  });

  it("enables the sixteen New-type items exactly while a connection is active", () => {
    const gonderilen: [string, boolean][] = [];
    const d = menuDurumuOlustur({ etkin: async (id, e) => void gonderilen.push([id, e]) });
    d.baglantiDegisti(true);
    d.baglantiDegisti(true);
    d.baglantiDegisti(false);
    expect(gonderilen).toHaveLength(32);
    expect(gonderilen[0]).toEqual(["yeni-table", true]);
    expect(gonderilen.at(-1)).toEqual(["yeni-role", false]);
  });

  it("marks both items of every panel and retries a failed mark once with the state of that moment", async () => {
    const acik = new Set<PanelKimligi>(["git"]);
    const cagrilar: [string, boolean][] = [];
    let bekleyen: (() => void) | null = null;
    const d = menuDurumuOlustur({
      isaretle: (id, a) => {
        cagrilar.push([id, a]);
        return id === "panel-dba" && cagrilar.filter(([i]) => i === id).length === 1
          ? Promise.reject(new Error("no menu"))
          : Promise.resolve(null);
      },
      bekle: (ms, is) => {
        expect(ms).toBe(600);
        bekleyen = is;
      },
    });
    d.panelleriIsaretle(() => acik);
    expect(cagrilar).toHaveLength(PANELLER.length * 2);
    expect(cagrilar).toContainEqual(["panel-git", true]);
    expect(cagrilar).toContainEqual(["gorunum-panel-git", true]);
    expect(cagrilar).toContainEqual(["panel-dba", false]);
    await Promise.resolve();
    await Promise.resolve();
    acik.add("dba");
    (bekleyen as (() => void) | null)?.();
    expect(cagrilar.at(-1)).toEqual(["panel-dba", true]);
    expect(cagrilar.filter(([i]) => i === "panel-dba")).toHaveLength(2);
  });

  it("reads the worksheet context from its window event", () => {
    const gelen: unknown[] = [];
    const bitir = wsBaglamiDinle(window, (b) => gelen.push(b));
    window.dispatchEvent(new CustomEvent("talbr-ws-baglami", { detail: { kosuyor: true, sonucVar: 1 } }));
    window.dispatchEvent(new CustomEvent("talbr-ws-baglami", { detail: null }));
    bitir();
    window.dispatchEvent(new CustomEvent("talbr-ws-baglami", { detail: null }));
    expect(gelen).toEqual([{ kosuyor: true, sonucVar: false, islemAcik: false }, null]);
  });
});

describe("the key that runs a test block", () => {
  it("is the statement key of the profile in use, overrides included", async () => {
    const { calistirmaTusu } = await import(".");
    const { ayarlariGuncelle, ayarlar } = await import("../ayarlar/depo");
    const onceki = ayarlar();
    try {
      ayarlariGuncelle({ ...onceki, kisayolProfili: "plsqldev", kisayolOzel: {} });
      expect(calistirmaTusu()).toBe("F8");
      ayarlariGuncelle({ ...onceki, kisayolProfili: "tallowbracken", kisayolOzel: {} });
      expect(calistirmaTusu()).toBe("F9");
      ayarlariGuncelle({ ...onceki, kisayolProfili: "plsqldev", kisayolOzel: { statement: "cmd+enter" } });
      expect(calistirmaTusu()).toBe("Ctrl+ENTER");
    } finally {
      ayarlariGuncelle(onceki);
    }
  });
});
