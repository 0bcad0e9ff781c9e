import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { arayuzMetin } from "../dil/metin";
import { KIMLIK_EKSIK, objeAnahtari, projeListesiOku, type DurumOzeti } from "./model";
import { GitSayfasiDenetcisi, sayfaGorunumu, type SayfaCagrilari, type SayfaDurumu } from "./sayfa-denetci";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

const bekle = async () => {
  for (let i = 0; i < 20; i++) await Promise.resolve();
};

const ozet = (o: Partial<DurumOzeti> = {}): DurumOzeti => ({ degisen_sayisi: 1, ileride: 0, geride: 0, fetch_hata: null, ...o });

function kur(ek: Partial<SayfaCagrilari> = {}) {
  let durum: unknown[] = [
    { yol: "a.sql", durum: "degisti", staged: true },
    { yol: "b.sql", durum: "yeni", staged: false },
  ];
  const mesajlar: [string, string | undefined][] = [];
  let oz = ozet();
  let gorunur = true;
  let saat = 100_000;
  const cagri: SayfaCagrilari = {
    durum: vi.fn(async () => durum),
    durumDetay: vi.fn(async () => []),
    izlenenListesi: vi.fn(async () => []),
    dalBilgisi: vi.fn(async () => ({ aktif: "main" })),
    diff: vi.fn(async (_p: string, yol: string) => ({ eski: `old ${yol}`, yeni: `new ${yol}` })),
    kaynakGetirTaze: vi.fn(async () => ({ icerik: "db" })),
    projeSenkronla: vi.fn(async () => ({ yazilan: 2 })),
    stage: vi.fn(async () => ({})),
    unstage: vi.fn(async () => ({})),
    commit: vi.fn(async () => ({})),
    push: vi.fn(async () => ({})),
    pull: vi.fn(async () => ({ degisti: false })),
    kimlikAyarla: vi.fn(async () => ({})),
    dosyaGeriAl: vi.fn(async () => ({})),
    ayarlariAc: vi.fn(async () => ({})),
    izlenenYoneticisiAc: vi.fn(async () => ({})),
    ...ek,
  };
  const ozetTazele = vi.fn(async () => oz);
  const d = new GitSayfasiDenetcisi({
    cagri,
    mesaj: (m, t) => mesajlar.push([m, t]),
    ozetTazele,
    gorunur: () => gorunur,
    simdi: () => saat,
  });
  d.proje = projeListesiOku([{ ad: "P", baglanti: "HR", klasor_yolu: "/r", remote_url: "file:///x" }])[0]!;
  return {
    d,
    cagri,
    mesajlar,
    ozetTazele,
    durumAyarla: (l: unknown[]) => (durum = l),
    ozetAyarla: (o: DurumOzeti) => (oz = o),
    gizle: () => (gorunur = false),
    ileri: (ms: number) => (saat += ms),
  };
}

describe("the Git tab's reads", () => {
  it("reads the list, the branch, the conflict rows and the summary when the project starts", async () => {
    const { d, cagri, ozetTazele } = kur();
    d.projeDegisti();
    expect(d.durum.listeYukleniyor).toBe(true);
    await bekle();
    expect(d.durum.liste.map((f) => f.yol)).toEqual(["a.sql", "b.sql"]);
    expect(d.durum.dal).toBe("main");
    expect(cagri.durumDetay).toHaveBeenCalledWith("P");
    expect(ozetTazele).toHaveBeenCalledWith("P");
  });

  it("keeps only the latest list reply, and none for a project it no longer shows", async () => {
    const bekleyen: ((x: unknown) => void)[] = [];
    const { d } = kur({ durum: vi.fn(() => new Promise((c) => bekleyen.push(c))) });
    d.projeDegisti();
    void d.listeOku("P", true);
    bekleyen[1]!([{ yol: "yeni.sql", durum: "yeni" }]);
    bekleyen[0]!([{ yol: "eski.sql", durum: "yeni" }]);
    await bekle();
    expect(d.durum.liste.map((f) => f.yol)).toEqual(["yeni.sql"]);
    d.proje = null;
    void d.listeOku("P", true);
    bekleyen[2]!([]);
    await bekle();
    expect(d.durum.liste.map((f) => f.yol)).toEqual(["yeni.sql"]);
  });

  it("a quiet reread refreshes the open diff, or drops it when its file is gone; a target opens once listed", async () => {
    const { d, cagri, durumAyarla } = kur();
    d.projeDegisti();
    await bekle();
    await d.diffAc("P", "b.sql", "yeni", false);
    expect(d.durum.secim).toMatchObject({ yol: "b.sql", eski: "old b.sql", yeni: "new b.sql" });
    vi.mocked(cagri.diff).mockResolvedValueOnce({ eski: "old", yeni: "newer" });
    await d.listeOku("P", true);
    await bekle();
    expect(d.durum.secim?.yeni).toBe("newer");
    durumAyarla([{ yol: "a.sql", durum: "degisti", staged: true }]);
    await d.listeOku("P", true);
    expect(d.durum.secim).toBeNull();
    d.hedefAl("c.sql", "P", true);
    await bekle();
    expect(d.durum.secim).toBeNull();
    durumAyarla([{ yol: "c.sql", durum: "yeni" }]);
    await d.listeOku("P", true);
    await bekle();
    expect(d.durum.secim?.yol).toBe("c.sql");
  });

  it("compares a conflict row with the database's source on the project's connection", async () => {
    const { d, cagri } = kur();
    d.projeDegisti();
    await d.diffAc("P", "SCOTT/PACKAGE/PKG.SQL", null, true);
    expect(cagri.kaynakGetirTaze).toHaveBeenCalledWith("HR", "SCOTT", "PACKAGE", "PKG");
    expect(d.durum.secim).toMatchObject({ vt: true, yeni: "db" });
  });

  it("on focus reads again only while shown, and not twice within the interval", async () => {
    const { d, cagri, gizle, ileri } = kur();
    d.odakTazele();
    d.odakTazele();
    expect(cagri.durum).toHaveBeenCalledTimes(1);
    ileri(60_000);
    gizle();
    d.odakTazele();
    expect(cagri.durum).toHaveBeenCalledTimes(1);
  });
});

describe("the Git tab's actions", () => {
  it("a commit without an identity asks for one, then commits the same message and files", async () => {
    const { d, cagri, mesajlar } = kur({ commit: vi.fn().mockRejectedValueOnce(`git-e-kimlik: ${KIMLIK_EKSIK}`).mockResolvedValue({}) });
    d.projeDegisti();
    await bekle();
    d.commitMesajiAyarla("  fix it ");
    await d.commitYap(false);
    expect(d.durum.kimlik).toEqual({ ad: "", eposta: "", push: false });
    expect(d.durum.mesgul.commit).toBe(false);
    d.kimlikYaz(" Ada ", "ada@x ");
    await d.kimlikKaydet();
    expect(cagri.kimlikAyarla).toHaveBeenCalledWith("P", "Ada", "ada@x");
    expect(vi.mocked(cagri.commit).mock.calls).toEqual([
      ["P", ["a.sql"], "fix it"],
      ["P", ["a.sql"], "fix it"],
    ]);
    expect(d.durum.kimlik).toBeNull();
    expect(d.durum.commitMesaji).toBe("");
    expect(mesajlar.at(-1)?.[1]).toBe("bilgi");
  });

  it("a commit whose push fails says the commit went in and shows the push's error", async () => {
    const { d, mesajlar } = kur({ push: vi.fn(async () => Promise.reject("git-e-ag: unreachable")) });
    d.projeDegisti();
    await bekle();
    d.commitMesajiAyarla("m");
    d.commitPushSor();
    d.durum.onay!.dugmeler[0]!.yap();
    await bekle();
    expect(mesajlar.map((m) => m[1])).toEqual(["bilgi", "hata"]);
    expect(d.durum.bant).not.toBeNull();
    expect(d.durum.mesgul.commit).toBe(false);
  });

  it("a fetch says whether the branch is up to date, ahead or behind, or why it failed", async () => {
    const { d, mesajlar, ozetAyarla } = kur();
    d.projeDegisti();
    await bekle();
    await d.fetchYap();
    expect(d.durum.fetchGuncel).toBe(true);
    ozetAyarla(ozet({ ileride: 1, geride: 2 }));
    await d.fetchYap();
    expect(d.durum.fetchGuncel).toBe(false);
    ozetAyarla(ozet({ fetch_hata: "git-e-ag: unreachable" }));
    await d.fetchYap();
    expect(mesajlar.map((m) => m[1])).toEqual(["bilgi", "bilgi", "uyari"]);
  });

  it("reverts after the question and lets go of that file's diff", async () => {
    const { d, cagri } = kur();
    d.projeDegisti();
    await bekle();
    await d.diffAc("P", "b.sql", "yeni", false);
    d.geriAl({ yol: "b.sql", durum: "yeni" });
    expect(cagri.dosyaGeriAl).not.toHaveBeenCalled();
    d.durum.onay!.dugmeler[0]!.yap();
    expect(d.durum.onay).toBeNull();
    expect(d.durum.mesgul.revert).toBe(true);
    await bekle();
    expect(cagri.dosyaGeriAl).toHaveBeenCalledWith("P", "b.sql");
    expect(d.durum.secim).toBeNull();
    expect(d.durum.mesgul.revert).toBe(false);
  });

  it("a sync runs once at a time and reads everything again after it", async () => {
    let bitir!: (x: unknown) => void;
    const { d, cagri, mesajlar } = kur({ projeSenkronla: vi.fn(() => new Promise((c) => (bitir = c))) });
    d.projeDegisti();
    await bekle();
    const ilk = d.senkronla();
    void d.senkronla();
    expect(cagri.projeSenkronla).toHaveBeenCalledTimes(1);
    bitir({ yazilan: 3 });
    await ilk;
    expect(mesajlar.at(-1)?.[0]).toContain("3");
    expect(d.durum.mesgul.senkron).toBe(false);
    expect(cagri.durum).toHaveBeenCalledTimes(2);
  });
});

describe("what the Git tab draws from its state", () => {
  const proje = (remote: string | null, izlenen: unknown[] = []) =>
    projeListesiOku([{ ad: "P", baglanti: "HR", klasor_yolu: "/r", remote_url: remote, tracked_objects: izlenen }])[0]!;
  const durum = (p: Partial<SayfaDurumu> = {}): SayfaDurumu => ({
    ...new GitSayfasiDenetcisi({ cagri: {} as SayfaCagrilari, mesaj: () => {}, ozetTazele: async () => null, gorunur: () => true })
      .durum,
    liste: [
      { yol: "HR/PACKAGE/PKG_A.sql", durum: "degisti", staged: true },
      { yol: "HR/VIEW/V_B.sql", durum: "yeni", staged: false },
      { yol: "notes.txt", durum: "degisti", staged: false },
    ],
    ...p,
  });
  const pushYok = (): string => arayuzMetin("git.g1-push-yok");
  const remoteYok = (): string => arayuzMetin("git.push-remote-yok");

  it.each([
    ["no remote", null, ozet({ ileride: 2 }), {}, true, remoteYok],
    ["nothing ahead", "file:///x", ozet(), {}, true, pushYok],
    ["commits ahead", "file:///x", ozet({ ileride: 2 }), {}, false, (): string | undefined => undefined],
    ["a failed fetch (ahead unknown)", "file:///x", ozet({ fetch_hata: "unreachable" }), {}, false, (): string | undefined => undefined],
    ["a push running", "file:///x", ozet({ ileride: 2 }), { push: true }, true, (): string | undefined => undefined],
  ])("push with %s", (_ad, remote, oz, mesgul, kapali, ipucu) => {
    const t = sayfaGorunumu(durum({ mesgul }), proje(remote), oz);
    expect(t.pushKapali).toBe(kapali);
    expect(t.pushIpucu).toBe(ipucu());
    expect(t.remoteIpucu).toBe(remote ? undefined : remoteYok());
  });

  it("commits only with something staged, a message and nothing running", () => {
    const p = proje("file:///x");
    expect(sayfaGorunumu(durum({ commitMesaji: "  " }), p, null).commitHazir).toBe(false);
    expect(sayfaGorunumu(durum({ commitMesaji: "fix" }), p, null).commitHazir).toBe(true);
    expect(sayfaGorunumu(durum({ commitMesaji: "fix", mesgul: { kimlik: true } }), p, null).commitHazir).toBe(false);
    const hicStaged = durum({ commitMesaji: "fix", liste: [{ yol: "a.sql", durum: "yeni", staged: false }] });
    expect(sayfaGorunumu(hicStaged, p, null).commitHazir).toBe(false);
  });

  it("splits the lists, filters them and counts shown of total only while a filter is on", () => {
    const p = proje("file:///x");
    const t = sayfaGorunumu(durum(), p, null);
    expect(t.degisenler.map((f) => f.yol)).toEqual(["HR/VIEW/V_B.sql", "notes.txt"]);
    expect(t.sayac(t.gorunenDegisen.length, t.degisenler.length)).toBe("2");
    const s = sayfaGorunumu(durum({ filtre: " V_b " }), p, null);
    expect(s.gorunenDegisen.map((f) => f.yol)).toEqual(["HR/VIEW/V_B.sql"]);
    expect(s.gorunenStaged).toEqual([]);
    expect(s.sayac(s.gorunenDegisen.length, s.degisenler.length)).toBe("1/2");
    // A failed read counts nothing; a first read still running shows the summary's count.
    expect(sayfaGorunumu(durum({ listeHata: "x" }), p, ozet({ degisen_sayisi: 7 })).sayi).toBe(0);
    expect(sayfaGorunumu(durum({ liste: [], listeYukleniyor: true }), p, ozet({ degisen_sayisi: 7 })).sayi).toBe(7);
  });

  it("names the chosen object's last DDL time: this session's sync, else the project's record, else why not", () => {
    const p = proje("file:///x", [
      { owner: "HR", tip: "PACKAGE", ad: "PKG_A", last_ddl_time: "2026-01-02 10:00" },
      { owner: "HR", tip: "VIEW", ad: "V_B", last_ddl_time: null },
      { owner: "HR", tip: "VIEW", ad: "V_C", etkin: false },
    ]);
    const sec = (yol: string, ek: Partial<SayfaDurumu> = {}) =>
      sayfaGorunumu(durum({ secim: { yol, durum: "degisti", vt: false, eski: "", yeni: "" }, ...ek }), p, null);
    expect(sec("HR/PACKAGE/PKG_A.sql").sonDdl()).toBe("2026-01-02 10:00");
    expect(sec("HR/VIEW/V_B.sql").sonDdl()).toBe(arayuzMetin("git.g1-son-db-yok"));
    expect(sec("notes.txt").sonDdl()).toBe(arayuzMetin("git.g1-izlenmiyor"));
    expect(sec("HR/TABLE/T.sql").sonDdl()).toBe(arayuzMetin("git.g1-izlenmiyor"));
    const pkg = { owner: "HR", tip: "PACKAGE", ad: "PKG_A" };
    expect(sec("HR/PACKAGE/PKG_A.sql").secimObjesi).toEqual(pkg);
    const oturum = (z: string | null) => ({ ddlZamanlari: new Map([[objeAnahtari(pkg), z]]) });
    expect(sec("HR/PACKAGE/PKG_A.sql", oturum("2026-03-03 09:00")).sonDdl()).toBe("2026-03-03 09:00");
    expect(sec("HR/PACKAGE/PKG_A.sql", oturum(null)).sonDdl()).toBe(arayuzMetin("git.g1-son-db-yok"));
    expect(sec("HR/PACKAGE/PKG_A.sql").secimDosyasi?.staged).toBe(true);
    // The enabled tracked objects only are counted.
    expect(sec("notes.txt").izlenenToplam).toBe(2);
  });

  it("marks the conflicts with the database and whether the chosen file is one", () => {
    const g = durum({
      satirlar: [
        { owner: "HR", tip: "VIEW", ad: "V_B", durum: "catisma" },
        { owner: "HR", tip: "PACKAGE", ad: "PKG_A", durum: "ayni" },
      ] as SayfaDurumu["satirlar"],
      secim: { yol: "HR/VIEW/V_B.sql", durum: null, vt: true, eski: "", yeni: "" },
    });
    const t = sayfaGorunumu(g, proje("file:///x"), null);
    expect([...t.catismaYollari]).toEqual(["HR/VIEW/V_B.sql"]);
    expect(t.secimCatisma).toBe(true);
    expect(t.secimDosyasi).toBeUndefined();
  });
});
