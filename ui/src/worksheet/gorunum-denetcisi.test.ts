// The worksheet view's own decisions without a page: everything it calls is a recording stand-in.
import { describe, expect, it, vi } from "vitest";
import { arayuzMetin } from "../dil/metin";
import type { EditorKontrolu } from "../editor/KodEditoru";
import type { IzgaraEylemleri } from "../izgara";
import type { SonucSekmesi } from "./denetci";
import { BILGI_SATIRI_MS, WsGorunumDenetcisi, type GorunumOrtami, type GorunumOzu } from "./gorunum-denetcisi";

function kur(ilk: Partial<GorunumOzu> = {}, o: { plan?: boolean; izgara?: Partial<IzgaraEylemleri> | null } = {}) {
  const mesajlar: [string, string | undefined][] = [];
  const oz: GorunumOzu = {
    wsId: 3,
    baglanti: "HR",
    acikBaglantilar: ["HR"],
    baglantilar: [{ ad: "HR", tip: "dev" }, { ad: "CANLI", tip: "prod" }],
    onMesaj: (m, t) => mesajlar.push([m, t]),
    ...ilk,
  };
  const ws = {
    calistir: vi.fn(async () => {}),
    iptal: vi.fn(async () => {}),
    bitir: vi.fn(async () => {}),
    planSekmesi: vi.fn(() => o.plan ?? true),
    sekmeSec: vi.fn(),
    bindleriSor: vi.fn(async () => ({})),
    durum: { kosuyor: false } as GorunumOrtami["ws"]["durum"],
    o: { metin: () => "select 1 from dual", secim: () => ({ bas: 0, son: 8 }) },
  };
  const kontrol = { icerikDegistir: vi.fn(), araligiSec: vi.fn() };
  let metin = "select 1 from dual";
  // Timers run when the test says so.
  const zamanlar: { f: () => void; ms: number; iptal: boolean }[] = [];
  const debug = vi.fn();
  const tuning = vi.fn();
  const g = new WsGorunumDenetcisi({
    oz: () => oz,
    ws,
    kontrol: () => kontrol as unknown as EditorKontrolu,
    metin: { oku: () => metin, yaz: (m) => (metin = m) },
    izgara: () => (o.izgara === undefined ? null : (o.izgara as IzgaraEylemleri | null)),
    tuning,
    debugBaslat: debug,
    zamanla: (f, ms) => {
      const z = { f, ms, iptal: false };
      zamanlar.push(z);
      return () => void (z.iptal = true);
    },
  });
  const zamaniGecir = () => {
    for (const z of zamanlar.splice(0)) if (!z.iptal) z.f();
  };
  return { g, oz, ws, kontrol, mesajlar, zamanlar, zamaniGecir, debug, tuning, metin: () => metin };
}

const sekme = (s: Partial<SonucSekmesi>): SonucSekmesi => ({ id: 1, etiket: "1", bas: 0, son: 0, sql: "select * from t", kosu: 1, ...s });

describe("maximise", () => {
  it("goes round editor, result, both, saying each on the status line", () => {
    const k = kur();
    const yol: string[] = [];
    for (let i = 0; i < 4; i++) {
      k.g.buyutmeDondur();
      yol.push(k.g.durum.buyutme);
    }
    expect(yol).toEqual(["editor", "sonuc", "normal", "editor"]);
    expect(k.mesajlar.map(([m]) => m)).toEqual(
      ["buyut.durum-editor", "buyut.durum-sonuc", "buyut.durum-normal", "buyut.durum-editor"].map((a) => arayuzMetin(a)),
    );
    expect(k.mesajlar.every(([, t]) => t === "durum")).toBe(true);
  });

  it("a run shows its result: a maximised editor goes back to both, a maximised result stays", () => {
    const k = kur();
    k.g.kosuBasladi();
    expect(k.mesajlar).toEqual([]);
    k.g.buyutmeDondur();
    k.g.kosuBasladi();
    expect(k.g.durum.buyutme).toBe("normal");
    expect(k.mesajlar.at(-1)).toEqual([arayuzMetin("buyut.kosu-normal"), "durum"]);
    k.g.buyutmeDondur();
    k.g.buyutmeDondur();
    k.g.kosuBasladi();
    expect(k.g.durum.buyutme).toBe("sonuc");
  });
});

describe("the file's message line", () => {
  it("a note goes after a while, an error stays, and a new line is not cleared by the note before it", () => {
    const k = kur();
    k.g.satirYaz("saved", "bilgi");
    expect(k.zamanlar.map((z) => z.ms)).toEqual([BILGI_SATIRI_MS]);
    k.g.satirYaz("could not write", "hata");
    k.zamaniGecir();
    expect(k.g.durum.satir).toEqual({ metin: "could not write", tur: "hata" });
    k.g.satirYaz("saved again", "bilgi");
    k.zamaniGecir();
    expect(k.g.durum.satir).toBeNull();
  });

  it("the worksheet's own file writes through the line; without one the container's save runs", async () => {
    const kaydet = vi.fn(async (satir: (m: string, t: "hata" | "uyari" | "bilgi") => void) => satir("written", "bilgi"));
    const k = kur({ dosya: { kaydet } });
    k.g.dosyaKaydet();
    await Promise.resolve();
    expect(k.g.durum.satir).toEqual({ metin: "written", tur: "bilgi" });
    const kapKaydet = vi.fn();
    kur({ tutamac: { kaydet: kapKaydet } }).g.dosyaKaydet();
    expect(kapKaydet).toHaveBeenCalledOnce();
  });
});

describe("history", () => {
  it("opens only on a connection", () => {
    const k = kur({ baglanti: null });
    k.g.gecmisAc();
    expect(k.g.durum.gecmisAcik).toBe(false);
    expect(k.mesajlar).toEqual([[arayuzMetin("ws.gecmis-baglanti"), "uyari"]]);
    const b = kur();
    b.g.gecmisAc();
    expect(b.g.durum.gecmisAcik).toBe(true);
    b.g.gecmisKapat();
    expect(b.g.durum.gecmisAcik).toBe(false);
  });

  it("a chosen statement goes below the text, selected; a failed one puts the cursor on its error", () => {
    const k = kur();
    k.g.gecmistenEkle("select 2 from dual", null);
    const beklenen = "select 1 from dual;\n\nselect 2 from dual";
    expect(k.metin()).toBe(beklenen);
    expect(k.kontrol.icerikDegistir).toHaveBeenLastCalledWith(beklenen);
    expect(k.kontrol.araligiSec).toHaveBeenLastCalledWith(21, beklenen.length);
    k.g.gecmistenEkle("select x from yok", 7);
    const bas = beklenen.length + 3;
    expect(k.kontrol.araligiSec).toHaveBeenLastCalledWith(bas + 7, bas + 8, true);
  });
});

describe("export all", () => {
  it.each([
    ["no connection", { baglanti: null }, sekme({ sonuc: { kolonlar: ["A"] } })],
    ["no result tab", {}, null],
    ["a result without columns", {}, sekme({ sonuc: { kolonlar: [] } })],
    ["a blank statement", {}, sekme({ sql: "  ", sonuc: { kolonlar: ["A"] } })],
  ] as const)("is not offered with %s", (_, oz, t) => {
    expect(kur(oz).g.tumunuAktarici(t)).toBeNull();
  });

  it("runs the tab's statement again on the worksheet's own session", () => {
    const k = kur();
    k.g.tumunuAktarici(sekme({ sonuc: { kolonlar: ["A"] }, insertTablo: "EMP" }))!();
    expect(k.g.durum.tumunuIstek).toMatchObject({ baglanti: "HR", sql: "select * from t", oturum: "HR::ws3" });
    expect(k.g.durum.tumunuIstek?.onerilenAd).toMatch(/^EMP.*\.xlsx$/);
    k.g.tumunuKapat();
    expect(k.g.durum.tumunuIstek).toBeNull();
  });
});

describe("the window's handle", () => {
  it("keeps the container's own actions and sends the run actions to this worksheet", () => {
    const bul = vi.fn();
    const k = kur({ tutamac: { bul, kaydet: () => {} } });
    const h = k.g.tutamac();
    h.bul?.();
    h.statementKos?.();
    h.scriptKos?.();
    h.iptal?.();
    h.commit?.();
    h.rollback?.();
    h.tuning?.();
    expect(bul).toHaveBeenCalledOnce();
    expect(k.ws.calistir.mock.calls).toEqual([["statement"], ["script"]]);
    expect(k.ws.iptal).toHaveBeenCalledOnce();
    expect(k.ws.bitir.mock.calls).toEqual([["commit"], ["rollback"]]);
    expect(k.tuning).toHaveBeenCalledOnce();
  });

  it.each([
    ["no grid", null, "csv", "ws.aktar-sonuc-yok"],
    ["a grid that cannot export all", { aktar: (): boolean => false }, "tumu", "ws.aktar-tumu-yok"],
    ["a grid that cannot export", { aktar: (): boolean => false }, "csv", "ws.aktar-sonuc-yok"],
  ] as const)("export with %s says why", (_, izgara, tur, anahtar) => {
    const k = kur({}, { izgara });
    k.g.tutamac().aktar?.(tur);
    expect(k.mesajlar).toEqual([[arayuzMetin(anahtar), "uyari"]]);
  });

  it("the plan asks for a connection and a statement", () => {
    const yok = kur({ baglanti: null });
    yok.g.tutamac().planGoster?.();
    expect(yok.mesajlar).toEqual([[arayuzMetin("plan.baglanti"), "uyari"]]);
    expect(yok.ws.planSekmesi).not.toHaveBeenCalled();
    const bos = kur({}, { plan: false });
    bos.g.planGoster();
    expect(bos.mesajlar).toEqual([[arayuzMetin("ws.plan-statement-yok"), "uyari"]]);
  });

  it("the debugger's request reads the connection as it is when asked", () => {
    const k = kur();
    const h = k.g.tutamac();
    k.oz.baglanti = "CANLI";
    k.oz.acikBaglantilar = [];
    h.debug?.();
    const istek = k.debug.mock.calls[0]![0];
    expect(istek).toMatchObject({ baglanti: "CANLI", acik: false, prod: true, wsId: 3, metin: "select 1 from dual", secim: { bas: 0, son: 8 } });
    istek.mesaj("x");
    expect(k.mesajlar.at(-1)).toEqual(["x", "uyari"]);
  });
});

describe("result tabs", () => {
  it("selecting a tab highlights its statement, unless it has none", () => {
    const k = kur();
    k.g.sekmeSec(sekme({ id: 4, bas: 5, son: 9 }));
    k.g.sekmeSec(sekme({ id: 5, bas: 0, son: 0 }));
    expect(k.ws.sekmeSec.mock.calls).toEqual([[4], [5]]);
    expect(k.kontrol.araligiSec.mock.calls).toEqual([[5, 9, true]]);
  });
});
