import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { GitPaneliDenetcisi, satirlariKur, type PanelCagrilari, type Satir } from "./panel-denetci";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

// A working folder: folders by path ("" the root) with their entries, file texts and statuses.
interface Agac {
  klasorler: Record<string, { ad: string; yol: string; klasor?: boolean }[]>;
  durumlar?: { yol: string; durum: string }[];
  metinler?: Record<string, string>;
}

const AGAC: Agac = {
  klasorler: {
    "": [
      { ad: "pkg", yol: "pkg", klasor: true },
      { ad: "README.md", yol: "README.md" },
    ],
    pkg: [
      { ad: "sub", yol: "pkg/sub", klasor: true },
      { ad: "a.pkb", yol: "pkg/a.pkb" },
      { ad: "b.sql", yol: "pkg/b.sql" },
    ],
    "pkg/sub": [{ ad: "c.vw", yol: "pkg/sub/c.vw" }],
  },
  durumlar: [{ yol: "pkg/a.pkb", durum: "degisti" }],
  metinler: { "pkg/a.pkb": "BODY A", "pkg/b.sql": "SELECT 1 FROM dual;" },
};

const bekle = async () => {
  for (let i = 0; i < 10; i++) await Promise.resolve();
};

function kur(agac: Agac = AGAC, ek: Partial<PanelCagrilari> = {}) {
  const mesajlar: [string, string | undefined][] = [];
  const acilan: { ad: string; icerik: string; yol: string }[] = [];
  const betikler: [string, string][] = [];
  const sayfalar: [string, string | null][] = [];
  const kopyalar: string[] = [];
  let odak = 0;
  let saat = 10_000;
  const cagri: PanelCagrilari = {
    klasorListele: vi.fn(async (_p: string, yol: string) => {
      const l = agac.klasorler[yol];
      if (!l) throw `git-e-yol: ${yol}`;
      return l;
    }),
    dosyaDurumlari: vi.fn(async () => agac.durumlar ?? []),
    tumDosyalar: vi.fn(async () => Object.values(agac.klasorler).flatMap((l) => l.filter((g) => !g.klasor).map((g) => g.yol))),
    dosyaOku: vi.fn(async (_p: string, yol: string) => ({ ad: yol.split("/").pop(), icerik: agac.metinler?.[yol] ?? "", yol: `/repo/${yol}` })),
    dosyaOlustur: vi.fn(async () => ({})),
    dosyaYenidenAdlandir: vi.fn(async () => ({})),
    dosyaSil: vi.fn(async () => ({})),
    dosyaGeriAl: vi.fn(async () => ({})),
    stage: vi.fn(async () => ({})),
    diff: vi.fn(async () => ({ eski: "old", yeni: "new" })),
    dosyaGecmisi: vi.fn(async () => [{ oid: "abc" }]),
    dosyaGoster: vi.fn(async () => ({})),
    ...ek,
  };
  const d = new GitPaneliDenetcisi({
    cagri,
    mesaj: (m, t) => mesajlar.push([m, t]),
    dosyaAc: (x) => acilan.push(x),
    betikAc: (b, sql) => betikler.push([b, sql]),
    gitSayfasi: (p, yol) => sayfalar.push([p, yol]),
    filtreOdak: () => void odak++,
    pano: () => ({ writeText: async (m: string) => void kopyalar.push(m) }),
    simdi: () => saat,
  });
  d.proje = { ad: "P", klasor: "/repo/" };
  const satirlar = () => satirlariKur(d.durum, d.proje !== null);
  const satir = (yol: string) => satirlar().find((s) => s.yol === yol && s.tur !== "yukleniyor")!;
  return { d, cagri, mesajlar, acilan, betikler, sayfalar, kopyalar, odak: () => odak, satirlar, satir, ileri: (ms: number) => (saat += ms) };
}

// The project started and the given folders opened and read.
async function acilmis(...klasorler: string[]) {
  const k = kur();
  k.d.projeDegisti();
  await bekle();
  for (const y of klasorler) k.d.klasorDegistir(y);
  await bekle();
  return k;
}

const yollar = (l: readonly Satir[]) => l.map((s) => (s.tur === "yukleniyor" ? `…${s.yol}` : s.yol));

describe("the Git panel's reads", () => {
  it("reads the root and the statuses when the project starts, and each folder the first time it opens", async () => {
    const { d, cagri, satir, satirlar } = kur();
    d.projeDegisti();
    await bekle();
    expect(yollar(satirlar())).toEqual(["", "pkg", "README.md"]);
    expect(d.durum.durumlar.get("pkg/a.pkb")).toBe("degisti");
    d.tikla(satir("pkg"), { tersle: false, shift: false }, satirlar());
    expect(yollar(satirlar())).toEqual(["", "pkg", "…pkg", "README.md"]);
    await bekle();
    expect(yollar(satirlar())).toEqual(["", "pkg", "pkg/sub", "pkg/a.pkb", "pkg/b.sql", "README.md"]);
    d.klasorDegistir("pkg");
    d.klasorDegistir("pkg");
    await bekle();
    expect(vi.mocked(cagri.klasorListele).mock.calls.map((c) => c[1])).toEqual(["", "pkg"]);
  });

  it("drops the replies meant for a project it no longer shows", async () => {
    let birak!: (x: unknown) => void;
    const { d, satirlar } = kur(AGAC, { klasorListele: vi.fn(() => new Promise((c) => (birak = c))) });
    d.projeDegisti();
    d.proje = { ad: "Q", klasor: "/q" };
    birak(AGAC.klasorler[""]);
    await bekle();
    expect(d.durum.klasorler.size).toBe(0);
    expect(yollar(satirlar())).toEqual([""]);
  });

  it("shows a root that cannot be read in the tree's place, a folder that cannot as empty with a message", async () => {
    const { d, mesajlar } = kur({ klasorler: { pkg: [] } });
    d.projeDegisti();
    await bekle();
    expect(d.durum.kokHata).toContain("git-e-yol");
    expect(mesajlar).toEqual([]);
    d.klasorDegistir("yok");
    await bekle();
    expect(d.durum.klasorler.get("yok")).toEqual([]);
    expect(mesajlar).toHaveLength(1);
    expect(mesajlar[0]![1]).toBe("hata");
  });

  it("reads everything again on focus, but not within two seconds of the last full read", async () => {
    const { d, cagri, ileri } = kur();
    d.projeDegisti();
    await bekle();
    d.klasorDegistir("pkg");
    await bekle();
    d.odaklandi();
    expect(cagri.klasorListele).toHaveBeenCalledTimes(2);
    ileri(2001);
    d.odaklandi();
    await bekle();
    expect(vi.mocked(cagri.klasorListele).mock.calls.map((c) => c[1])).toEqual(["", "pkg", "", "pkg"]);
  });

  it("reads the all-files list once the type view or a filter needs it", async () => {
    const { d, cagri, satirlar } = kur();
    d.projeDegisti();
    d.tumGerekirseOku();
    expect(cagri.tumDosyalar).not.toHaveBeenCalled();
    d.filtreAyarla("  b.S ");
    d.tumGerekirseOku();
    await bekle();
    expect(yollar(satirlar())).toEqual(["", "pkg/b.sql"]);
    d.tumGerekirseOku();
    expect(cagri.tumDosyalar).toHaveBeenCalledTimes(1);
    d.filtreAyarla("");
    d.gorunumSec("tur");
    expect(yollar(satirlar())).toEqual(["", "#plsql", "#views", "#diger"]);
  });
});

describe("the Git panel's selection", () => {
  it("a click selects a file alone and opens it; the toggle key adds and removes; Shift takes the range from the anchor", async () => {
    const { d, satir, satirlar, acilan } = await acilmis("pkg");
    d.tikla(satir("pkg/a.pkb"), { tersle: false, shift: false }, satirlar());
    await bekle();
    expect(acilan).toEqual([{ ad: "a.pkb", icerik: "BODY A", yol: "/repo/pkg/a.pkb" }]);
    d.tikla(satir("README.md"), { tersle: true, shift: false }, satirlar());
    expect([...d.durum.secim]).toEqual(["pkg/a.pkb", "README.md"]);
    d.tikla(satir("pkg/a.pkb"), { tersle: true, shift: false }, satirlar());
    expect([...d.durum.secim]).toEqual(["README.md"]);
    // The anchor is the row toggled last.
    d.tikla(satir("README.md"), { tersle: false, shift: true }, satirlar());
    expect([...d.durum.secim]).toEqual(["pkg/a.pkb", "pkg/b.sql", "README.md"]);
    d.tikla(satir("pkg/sub"), { tersle: false, shift: true }, satirlar());
    expect([...d.durum.secim]).toEqual(["pkg/sub", "pkg/a.pkb"]);
    expect(acilan).toHaveLength(1);
    // A menu over several rows acts on the selected files among them.
    expect(d.hedefDosyalar(satir("pkg/sub"), satirlar())).toEqual(["pkg/a.pkb"]);
    expect(d.hedefler(satir("pkg/sub"))).toEqual(["pkg/sub", "pkg/a.pkb"]);
  });

  it("keys move the selection into view, open and close folders and go up to the parent", async () => {
    const { d, satir, satirlar } = await acilmis("pkg");
    d.tikla(satir("pkg/a.pkb"), { tersle: false, shift: false }, satirlar());
    expect(d.tus("ArrowDown", satirlar())).toBe(true);
    expect(d.durum.capa).toBe("pkg/b.sql");
    expect(d.durum.kaydir).toEqual({ yol: "pkg/b.sql", n: -1 });
    d.tus("ArrowLeft", satirlar());
    expect([...d.durum.secim]).toEqual(["pkg"]);
    d.tus("ArrowLeft", satirlar());
    expect(d.durum.acik.has("pkg")).toBe(false);
    d.tus("ArrowRight", satirlar());
    expect(d.durum.acik.has("pkg")).toBe(true);
    expect(d.tus("a", satirlar())).toBe(false);
  });

  it("shows a file of the project: its folders open, it is selected and scrolled to; a path outside is refused", async () => {
    const { d, cagri, mesajlar } = kur();
    d.projeDegisti();
    await bekle();
    d.filtreAyarla("x");
    d.panelde("/repo/pkg/sub/c.vw");
    await bekle();
    expect(d.durum.filtre).toBe("");
    expect([...d.durum.acik]).toEqual(["pkg", "pkg/sub"]);
    expect(vi.mocked(cagri.klasorListele).mock.calls.map((c) => c[1])).toEqual(["", "pkg", "pkg/sub"]);
    expect([...d.durum.secim]).toEqual(["pkg/sub/c.vw"]);
    expect(d.durum.kaydir).toEqual({ yol: "pkg/sub/c.vw", n: 1 });
    d.panelde("/elsewhere/x.sql");
    d.panelde(null);
    expect(mesajlar.map((m) => m[1])).toEqual(["uyari", "uyari"]);
  });
});

describe("the Git panel's file work", () => {
  it("deletes after the question: each file, then the parents read again and the deleted folder forgotten", async () => {
    const { d, cagri, mesajlar } = await acilmis("pkg", "pkg/sub");
    d.sil(["pkg/sub", "README.md"]);
    expect(cagri.dosyaSil).not.toHaveBeenCalled();
    expect(d.durum.onay?.mesaj).toContain("2");
    d.durum.onay!.dugmeler[0]!.yap();
    expect(d.durum.onay).toBeNull();
    await bekle();
    expect(vi.mocked(cagri.dosyaSil).mock.calls.map((c) => c[1])).toEqual(["pkg/sub", "README.md"]);
    expect(d.durum.klasorler.has("pkg/sub")).toBe(false);
    expect(vi.mocked(cagri.klasorListele).mock.calls.slice(3).map((c) => c[1]).sort()).toEqual(["", "pkg"]);
    expect(d.durum.secim.size).toBe(0);
    expect(mesajlar.at(-1)?.[1]).toBe("bilgi");
  });

  it("a delete that fails is not counted as deleted, and the message comes once the parent folders answered", async () => {
    const { d, cagri, mesajlar } = await acilmis("pkg", "pkg/sub");
    vi.mocked(cagri.dosyaSil).mockImplementation(async (_p: string, y: string) => {
      if (y === "pkg/sub") throw "git-e-yol: pkg/sub";
      return {};
    });
    let listeyeIzin = () => {};
    const izin = new Promise<void>((c) => (listeyeIzin = c));
    const liste = vi.mocked(cagri.klasorListele).getMockImplementation()!;
    vi.mocked(cagri.klasorListele).mockImplementation(async (p: string, y: string) => {
      await izin;
      return liste(p, y);
    });
    d.sil(["pkg/sub", "README.md"]);
    d.durum.onay!.dugmeler[0]!.yap();
    await bekle();
    // The failure is said; nothing claims a deletion while the folders have not answered.
    expect(mesajlar.map((m) => m[1])).toEqual(["hata"]);
    expect(d.durum.klasorler.has("pkg/sub")).toBe(true);
    listeyeIzin();
    await bekle();
    expect(mesajlar.map((m) => m[0])).toEqual([expect.stringContaining("pkg/sub"), "1 item(s) deleted"]);
  });

  it("a name that is not valid stays in the dialog; a rename forgets the old folder and selects the new name", async () => {
    const { d, cagri, mesajlar } = await acilmis("pkg", "pkg/sub");
    d.adDiyaloguAc({ tur: "adlandir", ust: "pkg", eski: "pkg/sub", metin: "a/b" });
    await d.adOnayla();
    expect(d.durum.adDiyalogu).not.toBeNull();
    expect(mesajlar.at(-1)?.[1]).toBe("uyari");
    d.adMetni("yeni");
    await d.adOnayla();
    expect(cagri.dosyaYenidenAdlandir).toHaveBeenCalledWith("P", "pkg/sub", "pkg/yeni");
    expect(d.durum.adDiyalogu).toBeNull();
    expect(d.durum.klasorler.has("pkg/sub")).toBe(false);
    expect([...d.durum.secim]).toEqual(["pkg/yeni"]);
  });

  it("deploys the deployable files as one script, on production only after the question", async () => {
    const { d, betikler, mesajlar } = kur();
    d.projeDegisti();
    await bekle();
    await d.deploy(["README.md"], { baglanti: "HR", prod: false });
    await d.deploy(["pkg/a.pkb"], { baglanti: null, prod: false });
    expect(mesajlar.map((m) => m[1])).toEqual(["uyari", "uyari"]);
    await d.deploy(["pkg/a.pkb", "pkg/b.sql", "README.md"], { baglanti: "HR", prod: true });
    expect(betikler).toEqual([]);
    d.durum.onay!.dugmeler[0]!.yap();
    await bekle();
    expect(betikler).toHaveLength(1);
    expect(betikler[0]![1]).toContain("BODY A");
    expect(betikler[0]![1]).toContain("SELECT 1 FROM dual;");
  });

  it("offers the new and changed deployable files, all ticked, and deploys the ticked ones", async () => {
    const { d, betikler } = kur({ ...AGAC, durumlar: [{ yol: "pkg/b.sql", durum: "yeni" }, { yol: "pkg/a.pkb", durum: "degisti" }, { yol: "README.md", durum: "degisti" }] });
    d.projeDegisti();
    await bekle();
    d.degisenleriDeploy();
    expect(d.durum.degisenDeploy?.yollar).toEqual(["pkg/a.pkb", "pkg/b.sql"]);
    d.degisenSecimi("pkg/a.pkb");
    d.degisenSecilenleriDeploy({ baglanti: "HR", prod: false });
    await bekle();
    expect(d.durum.degisenDeploy).toBeNull();
    expect(betikler[0]![1]).toContain("SELECT 1 FROM dual;");
    expect(betikler[0]![1]).not.toContain("BODY A");
  });
});

describe("the Git panel's context menu", () => {
  const anahtarlar = (l: { anahtar: string }[]) => l.map((m) => m.anahtar);
  const BAGLAM = () => ({ baglanti: "HR", prod: false });

  // Which items a row shows: a changed deployable file, an unchanged file that is not deployable, a folder, the root.
  it.each([
    ["pkg/a.pkb", ["gitpanel.ac", "gitpanel.adlandir", "solpanel.favori-ekle", "gitpanel.git-diff", "gitpanel.git-geri-al", "gitpanel.git-gecmis", "gitpanel.deploy"], []],
    ["README.md", ["gitpanel.ac", "gitpanel.git-diff", "gitpanel.git-gecmis"], ["gitpanel.git-geri-al", "gitpanel.deploy"]],
    ["pkg", ["gitpanel.yeni-dosya", "gitpanel.adlandir", "gitpanel.git-ekle"], ["gitpanel.ac", "gitpanel.git-diff", "solpanel.favori-ekle", "gitpanel.deploy"]],
    ["", ["gitpanel.yeni-dosya", "ortak.sil"], ["gitpanel.adlandir", "gitpanel.ac"]],
  ])("the menu of %j shows what applies to it", async (yol, var_, yok) => {
    const k = await acilmis("pkg");
    const l = anahtarlar(k.d.menuOgeleri(k.satir(yol), k.satirlar(), BAGLAM));
    for (const a of var_) expect(l, a).toContain(a);
    for (const a of yok) expect(l, a).not.toContain(a);
  });

  it("over a selection of several rows it acts on them all: open the files, copy every path, deploy with the connection of the moment", async () => {
    const k = await acilmis("pkg");
    const satirlar = k.satirlar();
    k.d.tikla(k.satir("pkg/a.pkb"), { tersle: false, shift: false }, satirlar);
    k.d.tikla(k.satir("pkg/b.sql"), { tersle: true, shift: false }, satirlar);
    await bekle();
    k.acilan.length = 0;
    let baglanti: string | null = null;
    const l = k.d.menuOgeleri(k.satir("pkg/b.sql"), satirlar, () => ({ baglanti, prod: false }));
    const sec = (a: string) => l.find((m) => m.anahtar === a)!.yap();
    expect(anahtarlar(l)).not.toContain("gitpanel.adlandir");
    expect(anahtarlar(l)).toContain("gitpanel.deploy-secilenler");
    sec("gitpanel.ac");
    await bekle();
    expect(k.acilan.map((a) => a.yol)).toEqual(["/repo/pkg/a.pkb", "/repo/pkg/b.sql"]);
    sec("gitpanel.yol-kopyala");
    await bekle();
    expect(k.kopyalar).toEqual(["/repo/pkg/a.pkb\n/repo/pkg/b.sql"]);
    baglanti = "HR";
    sec("gitpanel.deploy-secilenler");
    await bekle();
    expect(k.betikler).toHaveLength(1);
    sec("gitpanel.git-commit");
    sec("gitpanel.dosya-bul");
    expect(k.sayfalar).toEqual([["P", null]]);
    expect(k.odak()).toBe(1);
  });

  it("a single file: commit opens the Git page at it, show-in-folder asks the core and a failure is shown", async () => {
    const k = await acilmis("pkg");
    k.cagri.dosyaGoster = vi.fn(async () => {
      throw "git-e-yol: pkg/a.pkb";
    });
    const l = k.d.menuOgeleri(k.satir("pkg/a.pkb"), k.satirlar(), BAGLAM);
    const sec = (a: string) => l.find((m) => m.anahtar === a)!.yap();
    sec("gitpanel.git-commit");
    expect(k.sayfalar).toEqual([["P", "pkg/a.pkb"]]);
    l.find((m) => /finder|explorer/.test(m.anahtar))!.yap();
    await bekle();
    expect(k.cagri.dosyaGoster).toHaveBeenCalledWith("P", "pkg/a.pkb");
    expect(k.mesajlar.at(-1)?.[1]).toBe("hata");
    sec("solpanel.favori-ekle");
    expect(anahtarlar(k.d.menuOgeleri(k.satir("pkg/a.pkb"), k.satirlar(), BAGLAM))).toContain("solpanel.favori-cikar");
  });
});
