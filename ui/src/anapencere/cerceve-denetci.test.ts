import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { bildirimDurumunuSifirla, mesajEkle } from "../bildirim/depo";
import type { BaglantiKaydi, IslemRaporu } from "../sekme/arayuz";
import { BASLANGIC_DURUMU, baglantiIndirgeyici, type BaglantiDurumu } from "./baglantiDurumu";
import {
  ALT_ICERIK,
  CerceveDenetcisi,
  cerceveGorunumu,
  DURUM_SURESI_MS,
  HATA_ALT_BOY,
  izlemeCoz,
  SON_BAGLANTI,
  type CerceveCagrilari,
} from "./cerceve-denetci";

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  bildirimDurumunuSifirla();
});
afterEach(() => bildirimDurumunuSifirla());

const bekle = async () => {
  for (let i = 0; i < 10; i++) await Promise.resolve();
};

function depoKur(ilk: Record<string, string> = {}): Storage {
  const m = new Map(Object.entries(ilk));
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

function kur(ek: Partial<CerceveCagrilari> = {}, depo: Storage = depoKur()) {
  const mesajlar: [string, string | undefined][] = [];
  const olaylar: [string, unknown][] = [];
  const sol = { ac: vi.fn(), panel: vi.fn(), yanPanel: vi.fn() };
  const cagri: CerceveCagrilari = {
    baglantiAc: vi.fn(async () => ({ db: { KUL: "HR" } })),
    baglantiKapat: vi.fn(async () => ({})),
    baglantiKaydet: vi.fn(async () => ({})),
    islemliOturumlar: vi.fn(async () => []),
    baglantiPencereAc: vi.fn(async () => ({})),
    senkronBaslat: vi.fn(async () => ({})),
    olcumKaydet: vi.fn(async () => ({})),
    topluDerle: vi.fn(async () => ({})),
    kaynakGetir: vi.fn(async () => ({})),
    exportPencereAc: vi.fn(async () => ({})),
    baglantiSil: vi.fn(async () => ({})),
    ekPencereAc: vi.fn(async () => ({})),
    baglantiListesi: vi.fn(async () => []),
    dosyaAc: vi.fn(async () => null),
    olayYay: vi.fn(async (ad: string, yuk: unknown) => void olaylar.push([ad, yuk])),
    aktifBaglantiAyarla: vi.fn(),
    aktifKullaniciAyarla: vi.fn(),
    guncellemeDenetle: vi.fn(async () => {}),
    cikisIste: vi.fn(),
    ...ek,
  };
  const c = new CerceveDenetcisi({ cagri, depo: () => depo, otomatikSenkron: () => false, dil: () => "en", simdi: () => 0 });
  c.baglam = {
    mesaj: (m, s) => mesajlar.push([m, s]),
    sol: sol as never,
    git: { listeyiAl: vi.fn(), ozetTazele: vi.fn(), izlenenDegisti: vi.fn(), ayarlarKapandi: vi.fn() },
    temaDegistir: vi.fn(),
  };
  return { c, cagri, mesajlar, olaylar, sol, depo };
}

const LISTE: BaglantiKaydi[] = [
  { ad: "dev1", tip: "dev" } as BaglantiKaydi,
  { ad: "canli", tip: "prod" } as BaglantiKaydi,
];

// A connection state with the list loaded, `acik` open and `aktif` active.
function baglantiDurumu(acik: string[], aktif: string | null, baglaniyor: string | null = null): BaglantiDurumu {
  let d = baglantiIndirgeyici(BASLANGIC_DURUMU, { tur: "yuklendi", liste: LISTE, sonBaglanti: null });
  d = { ...d, acikBaglantilar: acik, aktifBaglanti: aktif, baglaniyor };
  return d;
}

describe("the frame's controller", () => {
  it("asks its confirmation questions one after the other, each answered to its own asker", async () => {
    const { c } = kur();
    const birinci = c.onay({ mesaj: "first?", dugmeler: [{ id: "a", etiket: "A" }] });
    const ikinci = c.onayIste("second?", "Delete");
    expect(c.durum.onaylar.map((o) => o.istek.mesaj)).toEqual(["first?", "second?"]);
    c.onayCevapla("a");
    expect(c.durum.onaylar.map((o) => o.istek.mesaj)).toEqual(["second?"]);
    expect(c.durum.onaylar[0]!.istek.dugmeler).toEqual([{ id: "evet", etiket: "Delete", tur: "tehlike" }]);
    await expect(birinci).resolves.toBe("a");
    c.onayCevapla(null);
    await expect(ikinci).resolves.toBe(false);
    expect(c.durum.onaylar).toEqual([]);
    // An answer with nothing asked changes nothing.
    c.onayCevapla("a");
    expect(c.durum.onaylar).toEqual([]);
  });

  it("numbers its requests to the tab area across kinds, so the same request twice is seen twice", () => {
    const { c } = kur();
    c.iste("worksheetIstek", {});
    c.iste("sekmeIstek", { eylem: "ayir" });
    c.iste("worksheetIstek", {});
    c.dalYenile();
    c.dalYenile();
    expect(c.durum.istekler).toEqual({ worksheetIstek: { n: 3 }, sekmeIstek: { eylem: "ayir", n: 2 }, dalYenileTetik: 2 });
    // The menu's tab actions reach the tab area under the tab area's names.
    c.anaEylemler.sekme?.("digerleriniKapat");
    expect(c.durum.istekler.sekmeIstek).toEqual({ eylem: "digerleri", n: 4 });
  });

  it("an error message opens the bottom panel's content, raising it to its least height only when lower", () => {
    const depo = depoKur({ [ALT_ICERIK]: "0" });
    const { c } = kur({}, depo);
    const birak = c.mesajKancalariniKur();
    try {
      c.altBoyAyarla(60);
      c.anaEylemler.altPanel?.();
      expect(c.durum.altGorunur).toBe(false);
      mesajEkle("ORA-00942: table or view does not exist", "hata");
      expect(c.durum).toMatchObject({ altGorunur: true, icerikAcik: true, altBoy: HATA_ALT_BOY });
      expect(depo.getItem(ALT_ICERIK)).toBe("1");
      c.altBoyAyarla(300);
      mesajEkle("ORA-01017: invalid username/password", "hata");
      expect(c.durum.altBoy).toBe(300);
    } finally {
      birak();
    }
  });

  it("a status text stays for its time, a newer one restarting it, and goes when the frame's hooks are undone", () => {
    vi.useFakeTimers();
    const { c } = kur();
    const birak = c.mesajKancalariniKur();
    try {
      mesajEkle("saved", "durum");
      vi.advanceTimersByTime(DURUM_SURESI_MS - 1);
      mesajEkle("saved again", "durum");
      vi.advanceTimersByTime(DURUM_SURESI_MS - 1);
      expect(c.durum.durumMetni).toBe("saved again");
      vi.advanceTimersByTime(1);
      expect(c.durum.durumMetni).toBe("");
      mesajEkle("late", "durum");
      birak();
      vi.advanceTimersByTime(DURUM_SURESI_MS);
      expect(c.durum.durumMetni).toBe("late");
      // Undone: the sink no longer reaches this frame.
      mesajEkle("after", "durum");
      expect(c.durum.durumMetni).toBe("late");
    } finally {
      vi.useRealTimers();
    }
  });

  it("counts messages as seen only while the Messages list is on show", () => {
    const { c } = kur();
    c.mesajlarGoruldu(5);
    expect(c.durum.sonGorulen).toBe(0);
    c.mesajlariGoster();
    expect(c.durum).toMatchObject({ altGorunur: true, bolum: "mesajlar", icerikAcik: true });
    c.mesajlarGoruldu(5);
    c.mesajlarGoruldu(3);
    c.mesajlarGoruldu(undefined);
    expect(c.durum.sonGorulen).toBe(5);
    c.bolumSec("cikti");
    c.mesajlarGoruldu(9);
    expect(c.durum.sonGorulen).toBe(5);
  });

  it("an export asked without an active connection opens its wizard once one is active, each time a new one", () => {
    const { c } = kur();
    const onceden = { semalar: ["HR"], tipler: [], objeler: [] };
    c.elden.onDisaAktar("HR");
    expect(c.durum.bekleyenDisaAktarim).toEqual(onceden);
    c.bekleyenDisaAktarimiAc();
    expect(c.durum.disaAktarimDiyalogu).toBeNull();
    c.dagit({ tur: "yuklendi", liste: LISTE, sonBaglanti: null });
    c.dagit({ tur: "baglandi", ad: "dev1", kimlik: { kul: "HR" } as never });
    c.dagit({ tur: "aktif", ad: "dev1" });
    c.bekleyenDisaAktarimiAc();
    expect(c.durum.disaAktarimDiyalogu).toEqual({ baglanti: "dev1", onceden, n: 1 });
    expect(c.durum.bekleyenDisaAktarim).toBeNull();
    c.disaAktarimKapat();
    expect(c.durum.disaAktarimDiyalogu).toBeNull();
  });

  it("loads the saved connections with the last one remembered, and an empty list with the error when the core fails", async () => {
    const ok = kur({ baglantiListesi: vi.fn(async () => LISTE) }, depoKur({ [SON_BAGLANTI]: "canli" }));
    ok.c.kancalar.baglantilariYukle?.();
    await bekle();
    // The one used last comes first.
    expect(ok.c.durum.baglanti.baglantilarYuklendi).toBe(true);
    expect(ok.c.durum.baglanti.baglantilar.map((b) => b.ad)).toEqual(["canli", "dev1"]);

    const hatali = kur({ baglantiListesi: vi.fn(async () => Promise.reject("the data folder cannot be read")) });
    hatali.c.kancalar.baglantilariYukle?.();
    await bekle();
    expect(hatali.c.durum.baglanti).toMatchObject({ baglantilarYuklendi: true, baglantilar: [] });
    expect(hatali.mesajlar).toEqual([[expect.stringContaining("the data folder cannot be read"), "hata"]]);
  });

  it("opens a picked file in a tab, and says why when the pick fails", async () => {
    const dosyaAc = vi.fn<() => Promise<unknown>>();
    const { c, mesajlar } = kur({ dosyaAc });
    dosyaAc.mockResolvedValueOnce({ ad: "a.sql", icerik: "SELECT 1 FROM dual;", yol: "/tmp/a.sql" });
    c.dosyaAcAkisi();
    await bekle();
    expect(c.durum.istekler.dosyaIstek).toEqual({ dosyalar: [{ ad: "a.sql", icerik: "SELECT 1 FROM dual;", yol: "/tmp/a.sql" }], n: 1 });
    // Cancelled: nothing.
    dosyaAc.mockResolvedValueOnce(null);
    c.dosyaAcAkisi();
    await bekle();
    expect(c.durum.istekler.dosyaIstek?.n).toBe(1);
    dosyaAc.mockRejectedValueOnce("permission denied");
    c.dosyaAcAkisi();
    await bekle();
    expect(mesajlar).toEqual([[expect.stringContaining("permission denied"), "hata"]]);
  });

  it("shows a path in the Git panel by opening it and raising its request", () => {
    const { c, sol } = kur();
    c.paneldeGoster("pkg/a.pkb");
    c.cerceve.paneldeGoster("pkg/b.sql");
    expect(sol.ac.mock.calls).toEqual([["git"], ["git"]]);
    expect(c.durum.gitGosterIstek).toEqual({ n: 2, yol: "pkg/b.sql" });
  });

  it("tells the call layer and the other windows the active connection and the open ones", async () => {
    const { c, cagri, olaylar } = kur();
    c.dagit({ tur: "yuklendi", liste: LISTE, sonBaglanti: null });
    c.dagit({ tur: "baglandi", ad: "dev1", kimlik: { kul: "HR" } as never });
    c.dagit({ tur: "aktif", ad: "dev1" });
    c.aktifDegisti();
    c.aktifYayinla();
    c.acikBaglantilarDegisti();
    await bekle();
    expect(cagri.aktifBaglantiAyarla).toHaveBeenLastCalledWith("dev1");
    expect(cagri.aktifKullaniciAyarla).toHaveBeenLastCalledWith("HR");
    expect(olaylar).toEqual([
      ["ay-aktif", "dev1"],
      ["by-acik", ["dev1"]],
    ]);
  });
});

describe("what the frame draws of its state", () => {
  const rapor = (baglanti: string, islemSayisi: number): IslemRaporu => ({ baglanti, islemSayisi, bekleyenSatir: 0 }) as IslemRaporu;
  it.each([
    ["no connection", baglantiDurumu([], null), { kendiBaglantisi: false, baglanti: null }, null, "no connection", "kapali", false],
    ["the active connection", baglantiDurumu(["dev1"], "dev1"), { kendiBaglantisi: false, baglanti: null }, "dev1", "dev1", "bagli", false],
    ["a tab's own open connection", baglantiDurumu(["dev1", "canli"], "dev1"), { kendiBaglantisi: true, baglanti: "canli" }, "canli", "canli", "bagli", false],
    ["a tab's own closed connection", baglantiDurumu(["dev1"], "dev1"), { kendiBaglantisi: true, baglanti: "canli" }, "canli", "this tab is not connected", "kapali", true],
    ["a tab without a connection", baglantiDurumu(["dev1"], "dev1"), { kendiBaglantisi: true, baglanti: null }, null, "this tab is not connected", "kapali", true],
    ["connecting", baglantiDurumu([], null, "canli"), { kendiBaglantisi: false, baglanti: null }, null, "connecting to canli…", "baglaniyor", false],
  ] as const)("%s", (_, baglanti, etkinSekme, etkin, metin, nokta, bagsiz) => {
    const g = cerceveGorunumu({ baglanti, etkinSekme, islemRaporlari: [rapor("canli", 2), rapor("dev1", 1)] });
    expect(g.etkinBaglanti).toBe(etkin);
    expect(g.sekmeBagsiz).toBe(bagsiz);
    expect(g.durumNoktasi).toBe(nokta);
    expect(g.durumBaglantisi).toBe(metin);
    // The prod strip follows the connection in use, with that connection's transactions.
    expect(g.prodBaglanti).toBe(etkin === "canli" ? "canli" : null);
    expect(g.prodRapor?.baglanti ?? null).toBe(etkin === "canli" ? "canli" : null);
  });

  it("reads the monitoring status, anything of another shape as nothing monitored", () => {
    expect(izlemeCoz({ aktifler: [{ baglanti: "a", backoff: false }, { baglanti: "b", backoff: true }, { ad: "c" }, null] })).toEqual({
      baglantilar: ["a", "b"],
      backoff: true,
    });
    expect(izlemeCoz(["a"])).toEqual({ baglantilar: [], backoff: false });
  });
});
