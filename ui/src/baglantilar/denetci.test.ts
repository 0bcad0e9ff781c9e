// The connection manager's controller without a page: the core is a list in memory whose saves, tests and deletes
// answer when the test says so, and the main window a record of what reached it.
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { formDegisti, formOzeti, gruplariTopla, sifreSuresiDoldu, YoneticiDenetcisi, type YoneticiCagrilari, type YoneticiIstegi } from "./denetci";
import { VARSAYILAN_KULLANICI, yeniTanim, type Tanim } from "./tanim";

function sozHazir<T>() {
  let coz!: (v: T) => void;
  let red!: (e: unknown) => void;
  const soz = new Promise<T>((c, r) => ((coz = c), (red = r)));
  return { soz, coz, red };
}

// A saved definition as the core lists it: a new one's defaults with a server and an account.
const tanim = (ad: string, ek: Partial<Tanim> = {}): Tanim => ({
  ...yeniTanim(),
  ...{ ad, host: "db01", servis: "ORCL", kullanici: "hr", tns_yol: null, grup: null },
  ...ek,
});

function kur(istek: Partial<YoneticiIstegi> = {}, baslangic = [tanim("HR"), tanim("SALES", { grup: " Ekip " })]) {
  let liste: Tanim[] = baslangic;
  const giden: unknown[][] = [];
  // A save waits when the test holds one; a failing name throws.
  const tutulan: { kayit: ReturnType<typeof sozHazir<void>> | null; test: ReturnType<typeof sozHazir<unknown>>[] } = {
    kayit: null,
    test: [],
  };
  const bozuk = new Set<string>();
  const c = {
    baglantiListesi: vi.fn(async () => liste),
    baglantiKaydet: vi.fn(async (t: Tanim, _s: string | null, eskiAd: string | null) => {
      if (tutulan.kayit) await tutulan.kayit.soz;
      if (bozuk.has(t.ad)) throw new Error(`ORA-01031: insufficient privileges`);
      liste = [...liste.filter((x) => x.ad !== (eskiAd ?? t.ad) && x.ad !== t.ad), t];
      return liste;
    }),
    baglantiSil: vi.fn(async (ad: string) => {
      if (bozuk.has(ad)) throw new Error("silinemedi");
      liste = liste.filter((x) => x.ad !== ad);
      return liste;
    }),
    baglantiTestEt: vi.fn(() => {
      const s = sozHazir<unknown>();
      tutulan.test.push(s);
      return s.soz;
    }),
    dosyaKaydet: vi.fn(async (_metin: string, _yol: null, _onerilen: string) => ({ yol: "/tmp/baglantilar.json" })),
    iceAktarDosyasiAc: vi.fn(async () => null),
    ayarlar: () => ({ ...VARSAYILAN, dil: "en" as const }),
    listeGitti: (l: unknown[]) => void giden.push(l),
    mesaj: vi.fn(),
    baglan: vi.fn(async () => null as string | null),
    kapat: vi.fn(),
  } satisfies YoneticiCagrilari;
  const d = new YoneticiDenetcisi(c, { secim: null, eylem: null, hata: null, ...istek });
  const degisiklik = () => new Promise<void>((coz) => {
    const birak = d.dinle(() => (birak(), coz()));
  });
  // Waits until the state says what the test needs.
  const bekle = async (kosul: () => boolean) => {
    while (!kosul()) await degisiklik();
  };
  return { d, c, giden, tutulan, bozuk, bekle, liste: () => liste };
}

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

describe("the connection manager's controller", () => {
  it.each([
    ["a definition that is gone", { secim: "GONE" }, "", false, null],
    ["no choice", {}, "", true, null],
    ["a definition", { secim: "HR" }, "HR", false, null],
    ["a duplicate", { secim: "HR", eylem: "cogalt" }, "HR (kopya)", true, null],
    ["a definition with its connect error", { secim: "HR", hata: "ORA-12541: TNS:no listener" }, "HR", false, "ORA-12541: TNS:no listener"],
  ])("opens on %s as the request asks, once", async (_ad, istek, formAdi, taslak, not) => {
    const { d, c, bekle } = kur(istek);
    d.listeyiGetir();
    await bekle(() => d.durum.liste !== null);
    expect(d.durum.form.alanlar.ad).toBe(formAdi);
    expect(d.durum.form.taslak).toBe(taslak);
    expect(d.durum.form.not?.metin ?? null).toBe(not);
    // A refresh takes the list again and leaves the form alone.
    const nesil = d.durum.form.nesil;
    d.listeyiGetir();
    await bekle(() => c.baglantiListesi.mock.calls.length === 2 && d.durum.liste !== null);
    await Promise.resolve();
    expect(d.durum.form.nesil).toBe(nesil);
  });

  it("asks before unsaved changes are left: discard loads the other, save saves first, cancel stays", async () => {
    const { d, c, bekle } = kur({ secim: "HR" });
    d.listeyiGetir();
    await bekle(() => d.durum.form.yuklenenAd === "HR");

    d.alanYaz({ host: "db02" });
    expect(formDegisti(d.durum.form)).toBe(true);
    let secim = d.sec("SALES");
    await bekle(() => d.durum.soru !== null);
    const soru = d.durum.soru;
    if (soru?.tur !== "ayril") throw new Error("no question");
    soru.coz(null);
    expect(await secim).toBe(false);
    expect(d.durum.form.alanlar.host).toBe("db02");
    expect(d.durum.soru).toBeNull();

    secim = d.sec("SALES");
    await bekle(() => d.durum.soru !== null);
    (d.durum.soru as { coz(c: string): void }).coz("kaydet");
    expect(await secim).toBe(true);
    expect(c.baglantiKaydet).toHaveBeenCalledTimes(1);
    expect(c.baglantiKaydet.mock.calls[0]![0]).toMatchObject({ ad: "HR", host: "db02" });
    expect(d.durum.form.yuklenenAd).toBe("SALES");

    d.alanYaz({ host: "db03" });
    secim = d.sec("HR");
    await bekle(() => d.durum.soru !== null);
    (d.durum.soru as { coz(c: string): void }).coz("at");
    expect(await secim).toBe(true);
    expect(d.durum.form.alanlar).toMatchObject({ ad: "HR", host: "db02" });
    expect(c.baglantiKaydet).toHaveBeenCalledTimes(1);
  });

  it("refuses a save the checks refuse, marking the field, and sends nothing", async () => {
    const { d, c, bekle } = kur();
    d.listeyiGetir();
    await bekle(() => d.durum.liste !== null);
    d.alanYaz({ ad: "", host: "db09" });
    expect(await d.kaydet()).toBe(false);
    expect(d.durum.form.alanHatasi).toBe("ad");
    expect(d.durum.form.not?.tur).toBe("hata");
    expect(c.baglantiKaydet).not.toHaveBeenCalled();
    // Typing in the marked field clears the mark.
    d.alanYaz({ ad: "NEW" });
    expect(d.durum.form.alanHatasi).toBeNull();
  });

  it("drops a test result that arrives after another definition was loaded", async () => {
    const { d, tutulan, bekle } = kur({ secim: "HR" });
    d.listeyiGetir();
    await bekle(() => d.durum.form.yuklenenAd === "HR");
    d.test();
    expect(d.durum.mesgul.test).toBe(true);
    await d.sec("SALES");
    tutulan.test[0]!.coz({ db: { DB: "ORCL" } });
    await bekle(() => !d.durum.mesgul.test);
    expect(d.durum.form.not).toBeNull();

    d.test();
    tutulan.test[1]!.coz({ db: { DB: "ORCL" } });
    await bekle(() => d.durum.form.not !== null);
    expect(d.durum.form.not).toEqual({ tur: "basari", metin: expect.stringContaining("ORCL") });
  });

  it("waits for a save under way when the window closes, and tells main when it failed", async () => {
    const { d, c, tutulan, bozuk, bekle } = kur({ secim: "HR" });
    d.listeyiGetir();
    await bekle(() => d.durum.form.yuklenenAd === "HR");
    bozuk.add("HR");
    tutulan.kayit = sozHazir<void>();
    d.alanYaz({ host: "db02" });
    void d.kaydet();
    let kapandi: boolean | null = null;
    void d.kapanabilir().then((k) => (kapandi = k));
    await Promise.resolve();
    expect(kapandi).toBeNull();
    tutulan.kayit.coz();
    await bekle(() => !d.durum.mesgul.kayit);
    await Promise.resolve();
    expect(kapandi).toBe(true);
    expect(c.mesaj).toHaveBeenCalledWith(expect.stringContaining("ORA-01031"));
  });

  it("goes on past a failing item in bulk work, counts it, takes the list again and unchecks the deleted", async () => {
    const { d, c, giden, bozuk, bekle, liste } = kur({}, [tanim("A"), tanim("B"), tanim("C")]);
    d.listeyiGetir();
    await bekle(() => d.durum.liste !== null);
    d.cokluYap(true);
    d.tumunuSec(true, ["A", "B", "C"]);
    bozuk.add("B");
    d.topluSilSor();
    expect(d.katman).toBe(true);
    const soru = d.durum.soru;
    if (soru?.tur !== "toplu-sil") throw new Error("no question");
    expect(soru.adlar).toEqual(["A", "B", "C"]);
    d.topluSil(soru.adlar);
    expect(d.katman).toBe(false);
    await bekle(() => d.durum.listeNotu !== null);
    expect(c.baglantiSil).toHaveBeenCalledTimes(3);
    expect(liste().map((t) => t.ad)).toEqual(["B"]);
    expect(d.durum.listeNotu?.tur).toBe("hata");
    expect([...d.durum.kutular]).toEqual(["B"]);
    expect(giden.at(-1)).toEqual(liste());

    // Group assignment goes through the same path, trimmed.
    d.tumunuSec(true, ["B"]);
    bozuk.clear();
    d.grupAta("Ekip");
    await bekle(() => !d.durum.listeMesgul && d.durum.listeNotu?.tur === "bilgi");
    expect(liste()[0]!.grup).toBe("Ekip");
  });

  it("lets an unchanged form follow the list, empties one whose definition went, keeps a changed one", async () => {
    const { d, bekle } = kur({ secim: "HR" });
    d.listeyiGetir();
    await bekle(() => d.durum.form.yuklenenAd === "HR");
    d.kutuDegistir("HR");
    d.grupAta("X");
    await bekle(() => !d.durum.listeMesgul && d.durum.listeNotu !== null);
    expect(d.durum.form.alanlar.grup).toBe("X");
    expect(formDegisti(d.durum.form)).toBe(false);

    d.alanYaz({ host: "db02" });
    d.grupAta("Y");
    await bekle(() => !d.durum.listeMesgul && d.durum.listeNotu !== null);
    expect(d.durum.form.alanlar).toMatchObject({ host: "db02", grup: "X" });
    d.alanYaz({ host: "db01" });

    d.sil();
    await bekle(() => !d.durum.mesgul.silme);
    expect(d.durum.form.yuklenenAd).toBeNull();
    expect(d.durum.form.taslak).toBe(false);
    expect(d.durum.tanimlar.map((t) => t.ad)).toEqual(["SALES"]);
  });

  it("connects from the form after saving a new definition, and shows main's refusal", async () => {
    const { d, c, bekle } = kur();
    d.listeyiGetir();
    await bekle(() => d.durum.liste !== null);
    d.alanYaz({ ad: "NEW", host: "db05", servis: "X" });
    c.baglan.mockResolvedValueOnce("ORA-01017: invalid username/password; logon denied");
    await d.baglanFormdan("yeni");
    expect(c.baglantiKaydet).toHaveBeenCalledTimes(1);
    expect(c.baglan).toHaveBeenCalledWith("NEW", "yeni");
    expect(d.durum.mesgul.baglanti).toBe(false);
    expect(d.durum.form.not?.metin).toContain("ORA-01017");
  });

  it("exports the checked or the whole list and says where it went", async () => {
    const { d, c, bekle } = kur();
    d.listeyiGetir();
    await bekle(() => d.durum.liste !== null);
    d.kutuDegistir("SALES");
    await d.disaAktar(false);
    expect(JSON.stringify(c.dosyaKaydet.mock.calls[0]![0])).toContain("SALES");
    expect(String(c.dosyaKaydet.mock.calls[0]![0])).not.toContain('"HR"');
    expect(d.durum.listeNotu?.metin).toContain("/tmp/baglantilar.json");
    await d.disaAktar(true);
    expect(String(c.dosyaKaydet.mock.calls[1]![0])).toContain('"HR"');
    expect(gruplariTopla(d.durum.tanimlar)).toEqual(["Ekip"]);
  });
});

describe("the form's header line and the expired password", () => {
  it.each([
    { ad: "a new one with nothing typed", f: { alanlar: yeniTanim(), yeni: true }, beklenen: ["not saved", VARSAYILAN_KULLANICI] },
    {
      ad: "a saved, connected one with an edit and the port being typed",
      f: { alanlar: tanim("HR", { port: 1521 }), portMetni: "1600", degisti: true, acik: true },
      beklenen: ["connected", "unsaved changes", "hr", "db01:1600/ORCL"],
    },
    { ad: "a saved one as it was", f: { alanlar: tanim("HR", { kullanici: "  " }) }, beklenen: [VARSAYILAN_KULLANICI, "db01:1521/ORCL"] },
  ])("$ad", ({ f, beklenen }) => {
    const g = { portMetni: String(f.alanlar.port), yeni: false, degisti: false, acik: false, ...f };
    expect(formOzeti(g)).toEqual(beklenen);
  });

  it.each([
    { not: { tur: "hata" as const, metin: "ORA-28001: the password has expired" }, alan: null, beklenen: true },
    { not: { tur: "hata" as const, metin: "ORA-28001: the password has expired" }, alan: "ad" as const, beklenen: false },
    { not: { tur: "basari" as const, metin: "ORA-28001" }, alan: null, beklenen: false },
    { not: { tur: "hata" as const, metin: "ORA-01017: invalid username/password" }, alan: null, beklenen: false },
    { not: null, alan: null, beklenen: false },
  ])("a note $not.metin on field $alan asks for a new password: $beklenen", ({ not, alan, beklenen }) => {
    expect(sifreSuresiDoldu(not, alan)).toBe(beklenen);
  });
});
