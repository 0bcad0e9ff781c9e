// The Git settings controller without a page: the core's answers are held until the test lets them go, so an
// answer that comes back after the selection moved on can be tried; the window is a record of what reached it.
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../../ayarlar";
import { GitAyarDenetcisi, type GitAyarCagrilari } from "./denetci";

function sozHazir() {
  let coz!: (v: unknown) => void;
  let red!: (e: unknown) => void;
  const soz = new Promise<unknown>((c, r) => ((coz = c), (red = r)));
  return { soz, coz, red };
}

const proje = (ad: string) => ({ ad, baglanti: "HR", klasor_yolu: `/r/${ad}`, remote_url: "https://h/r.git", auth: { tur: "yok" } });

function kur(projeler = [proje("A"), proje("B")], baslangic: string | null = "A") {
  // Every call waits in its own queue until the test answers it.
  const bekleyen: { ad: string; argumanlar: unknown[]; s: ReturnType<typeof sozHazir> }[] = [];
  const cagri =
    (ad: string) =>
    (...argumanlar: unknown[]) => {
      const s = sozHazir();
      bekleyen.push({ ad, argumanlar, s });
      return s.soz;
    };
  const c = Object.fromEntries(
    [
      "gitBaglantiTestEt",
      "gitDalBilgisi",
      "gitDalBilgisiYenile",
      "gitDalDegistir",
      "gitDalOlustur",
      "gitDalUzaktanGetir",
      "gitDurumOzet",
      "gitKlasorAc",
      "gitProjeSil",
      "gitPull",
    ].map((ad) => [ad, vi.fn(cagri(ad))]),
  ) as unknown as GitAyarCagrilari;
  const pencere = { listeler: [] as unknown[][], tazelenen: [] as string[], mesajlar: [] as string[] };
  const d = new GitAyarDenetcisi(
    c,
    () => ({
      onProjeler: (l) => pencere.listeler.push(l),
      onDurumTazele: (ad) => pencere.tazelenen.push(ad),
      onMesaj: (m) => pencere.mesajlar.push(m),
    }),
    projeler,
    baslangic,
  );
  // Answers the oldest waiting call of that name.
  const yanitla = async (ad: string, deger: unknown, hata = false) => {
    const i = bekleyen.findIndex((b) => b.ad === ad);
    if (i < 0) throw new Error(`no waiting ${ad}`);
    const [b] = bekleyen.splice(i, 1);
    if (hata) b!.s.red(deger);
    else b!.s.coz(deger);
    await new Promise((r) => setTimeout(r, 0));
    return b!.argumanlar;
  };
  return { d, c, pencere, bekleyen, yanitla };
}

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

describe("Git settings controller", () => {
  it("opens on the asked project, else the first; with none the form is open at once", () => {
    expect(kur(undefined, "B").d.durum.secili).toBe("B");
    expect(kur(undefined, "Z").d.durum.secili).toBe("A");
    const bos = kur([], "A").d.durum;
    expect(bos.secili).toBeNull();
    expect(bos.form).toEqual({ duzenlenen: null });
  });

  it("an answer for a project no longer selected is dropped; the selected one's lists show", async () => {
    const { d, yanitla } = kur();
    d.basla();
    d.fetch(d.durum.projeler[0]!);
    d.sec("B");
    await yanitla("gitDalBilgisiYenile", { aktif: "eski", dallar: ["eski"], yalniz_uzak_dallar: [] });
    expect(d.durum.dallar.dallar).toEqual([]);
    await yanitla("gitDurumOzet", new Error("A's failure"), true);
    expect(d.durum.bant).toBeNull();
    expect(d.durum.mesgul.fetch).toBe(false);
    await yanitla("gitDalBilgisiYenile", { aktif: "main", dallar: ["main"], yalniz_uzak_dallar: ["dev"], fetch_hata: "refused" });
    expect(d.durum.dallar).toEqual({ aktif: "main", dallar: ["main"], uzak: ["dev"] });
    // The lists are the last fetch's; the failed fetch says so.
    expect(d.durum.bant?.mesaj).toContain("refused");
  });

  it.each([
    { dal: "dev", cagri: "gitDalUzaktanGetir" },
    { dal: "main", cagri: "gitDalDegistir" },
  ])("switching to $dal goes through $cagri; a refusal names the branch and the lists are read again", async ({ dal, cagri }) => {
    const { d, c, yanitla, pencere } = kur();
    d.basla();
    await yanitla("gitDalBilgisiYenile", { aktif: "x", dallar: ["x", "main"], yalniz_uzak_dallar: ["dev"] });
    d.dalSec(dal);
    d.dalGec(d.durum.projeler[0]!, dal);
    expect(d.durum.mesgul.dal).toBe(true);
    expect(await yanitla(cagri, new Error("working tree is dirty"), true)).toEqual(["A", dal]);
    expect(d.durum.bant?.mesaj).toContain(dal);
    expect(d.durum.bant?.mesaj).toContain("working tree is dirty");
    expect(d.durum.secilenDal).toBeNull();
    expect(d.durum.mesgul.dal).toBe(false);
    expect(c.gitDalBilgisi).toHaveBeenCalledWith("A");
    expect(pencere.tazelenen).toEqual([]);
  });

  it("deleting the selected project sends the new list and selects the first left, whose branches are fetched", async () => {
    const { d, yanitla, pencere, c } = kur();
    d.basla();
    d.silSor(true);
    d.sil(d.durum.projeler[0]!);
    expect(d.durum.silOnay).toBe(false);
    await yanitla("gitProjeSil", [proje("B")]);
    expect(pencere.listeler).toEqual([[proje("B")]]);
    expect(d.durum.projeler.map((p) => p.ad)).toEqual(["B"]);
    expect(d.durum.secili).toBe("B");
    expect(c.gitDalBilgisiYenile).toHaveBeenLastCalledWith("B");
    expect(d.durum.mesgul.sil).toBe(false);
  });

  it("a failed deletion is told and the list stays", async () => {
    const { d, yanitla, pencere } = kur();
    d.sil(d.durum.projeler[0]!);
    await yanitla("gitProjeSil", new Error("locked"), true);
    expect(pencere.listeler).toEqual([]);
    expect(d.durum.projeler).toHaveLength(2);
    expect(pencere.mesajlar.join("\n")).toContain("locked");
  });

  it.each([
    { ad: "A", secili: "A" },
    { ad: "B", secili: "B" },
  ])("a save of $ad closes the form, selects it and fetches its branches once", ({ ad, secili }) => {
    const { d, c, pencere } = kur();
    d.formAc(ad);
    c.gitDalBilgisiYenile = vi.fn(c.gitDalBilgisiYenile);
    d.kaydedildi([proje("A"), proje("B")], ad);
    expect(d.durum.form).toBeNull();
    expect(d.durum.secili).toBe(secili);
    expect(c.gitDalBilgisiYenile).toHaveBeenCalledTimes(1);
    expect(c.gitDalBilgisiYenile).toHaveBeenCalledWith(ad);
    expect(pencere.tazelenen).toEqual([ad]);
  });
});
