// The Connections panel's controller without a page: a store in memory, the frame's choice recorded, a clock the
// test moves.
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import type { BaglantiKaydi } from "../sekme/arayuz";
import { DEPO_GRUP_KAPALI, DEPO_GRUP_ONAYI, DEPO_GRUP_RENKLERI } from "./baglanti-listesi";
import { BaglantiPaneliDenetcisi, panelGorunumu, type Tus } from "./baglantilar-denetci";
import { YAZARAK_BUL_ARALIGI_MS } from "./secici";

const bag = (ad: string, grup: string | null = null, tip = "test") => ({ ad, grup, tip }) as unknown as BaglantiKaydi;
const LISTE = [bag("HR", "Ekip"), bag("PROD-A", "Ekip", "prod"), bag("RAPOR", "Raporlar"), bag("SALES")];

function kur(kayitli: Record<string, string> = {}) {
  const ham = new Map(Object.entries(kayitli));
  const depo = { getItem: (k: string) => ham.get(k) ?? null, setItem: (k: string, v: string) => void ham.set(k, v) } as Storage;
  let saat = 10_000;
  const c = { depo, sec: vi.fn(), grupDegisti: vi.fn(), simdi: () => saat };
  const d = new BaglantiPaneliDenetcisi(c);
  const v = () => panelGorunumu(d.durum, LISTE);
  const tus = (key: string, ek: Partial<Tus> = {}) => d.listeTusu({ key, ctrlKey: false, metaKey: false, altKey: false, ...ek }, v());
  const odak = () => d.durum.odak;
  return { d, c, ham, v, tus, odak, ileri: (ms: number) => (saat += ms) };
}

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

describe("the Connections panel's controller", () => {
  it("walks groups and rows with the arrows, folds a group with Enter and Left/Right, connects a row with Enter", () => {
    const { d, c, tus, odak, ham } = kur();
    expect(tus("ArrowUp")).toBe(true);
    expect(odak()).toEqual({ tur: "grup", grup: "Ekip" });
    tus("ArrowDown");
    expect(odak()).toEqual({ tur: "baglanti", ad: "HR" });
    tus("Enter");
    expect(c.sec).toHaveBeenCalledWith("HR");

    d.odakla({ tur: "grup", grup: "Ekip" });
    expect(tus("ArrowLeft")).toBe(true);
    expect(d.durum.kapali).toEqual(["Ekip"]);
    // Left again leaves it folded; the fold is kept in the store.
    tus("ArrowLeft");
    expect(d.durum.kapali).toEqual(["Ekip"]);
    expect(JSON.parse(ham.get(DEPO_GRUP_KAPALI)!)).toEqual(["Ekip"]);
    // A folded group's rows are skipped.
    tus("ArrowDown");
    expect(odak()).toEqual({ tur: "grup", grup: "Raporlar" });
    tus("ArrowUp");
    tus("Enter");
    expect(d.durum.kapali).toEqual([]);
    tus("ArrowRight");
    expect(d.durum.kapali).toEqual([]);

    // The last row stays the last; Enter with nothing focused is not used.
    for (let i = 0; i < 10; i++) tus("ArrowDown");
    expect(odak()).toEqual({ tur: "baglanti", ad: "SALES" });
    d.odakla(null);
    expect(tus("Enter")).toBe(false);
    expect(c.sec).toHaveBeenCalledTimes(1);
  });

  it("finds a connection by typing its first letters, starting again after a pause", () => {
    const { tus, odak, ileri } = kur();
    expect(tus("r")).toBe(true);
    expect(odak()).toEqual({ tur: "baglanti", ad: "RAPOR" });
    ileri(YAZARAK_BUL_ARALIGI_MS + 1);
    tus("p");
    expect(odak()).toEqual({ tur: "baglanti", ad: "PROD-A" });
    // A modifier is a shortcut, not a search.
    expect(tus("s", { ctrlKey: true })).toBe(false);
    expect(odak()).toEqual({ tur: "baglanti", ad: "PROD-A" });
  });

  it("opens a search's only match with Enter, and only when the search is the only match", () => {
    const { d, c, v, odak } = kur();
    d.aramaAc();
    d.aramaYaz("rap");
    expect(v().aramaVar).toBe(true);
    d.aramadanListeye(true, v());
    expect(odak()).toEqual({ tur: "baglanti", ad: "RAPOR" });
    expect(c.sec).toHaveBeenCalledWith("RAPOR");

    d.aramaYaz("a");
    d.aramadanListeye(true, v());
    expect(c.sec).toHaveBeenCalledTimes(1);
    // A search shows folded groups' rows too; closing it clears the text.
    d.grupKatla("Ekip");
    d.aramaYaz("h");
    expect(v().listelenenler.map((x) => x.ad)).toContain("HR");
    d.aramayiKapat();
    expect(d.durum).toMatchObject({ aramaAcik: false, aranan: "" });
    expect(v().listelenenler.map((x) => x.ad)).not.toContain("HR");
  });

  it("keeps a group's colour and confirmation in the store, tells the window and closes the menu", () => {
    const { d, c, ham } = kur({ [DEPO_GRUP_ONAYI]: JSON.stringify(["Ekip"]) });
    expect(d.durum.onayli).toEqual(["Ekip"]);
    d.menuAc({ tur: "grup", grup: "Raporlar", x: 1, y: 2 });
    d.grupRengiYaz("Raporlar", 4);
    expect(JSON.parse(ham.get(DEPO_GRUP_RENKLERI)!)).toEqual({ Raporlar: 4 });
    expect(c.grupDegisti).toHaveBeenCalledTimes(1);
    expect(d.durum.menu).toBeNull();
    // The controller's own state follows only when the window says so (every view reads at once).
    expect(d.durum.renkler).toEqual({});
    d.grupOku();
    expect(d.durum.renkler).toEqual({ Raporlar: 4 });

    d.grupOnayiDegistir("Ekip");
    d.grupOku();
    expect(d.durum.onayli).toEqual([]);
    expect(new BaglantiPaneliDenetcisi(c).durum.renkler).toEqual({ Raporlar: 4 });
  });

  it("a closed connection's arrow shows the hint; an open one's folds and unfolds its tree", () => {
    const { d } = kur();
    d.okTikla("HR", false);
    expect(d.durum.ipucu).toBe("HR");
    expect(d.durum.katli.size).toBe(0);
    d.ipucuKapat();
    d.okTikla("HR", true);
    d.okTikla("SALES", true);
    expect([...d.durum.katli]).toEqual(["HR", "SALES"]);
    d.okTikla("HR", true);
    expect([...d.durum.katli]).toEqual(["SALES"]);
    expect(d.durum.ipucu).toBeNull();
  });
});
