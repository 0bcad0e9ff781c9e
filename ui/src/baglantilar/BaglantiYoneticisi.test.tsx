// The manager in its window shell against a scripted core: what the request opens, the unsaved-changes question,
// late test results, bulk work, the alias list's wait and a save that fails while the window closes.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { BaglantilarKabugu } from "../pencereler/kabuklar";
import { BaglantiYoneticisiGorunumu } from "./index";
import { SURUCU } from "../hata/surucu-test-ortami";

// The manager is loaded before the tests, which are about the manager, not about its loading: a wait for the
// window's view would otherwise race the transform of the manager's module on a busy machine.
beforeAll(async () => {
  await BaglantiYoneticisiGorunumu.hazirla();
});

const tanim = (ad: string, ek: Record<string, unknown> = {}) => ({
  ad,
  host: "db01",
  port: 1521,
  servis: "ORCL",
  kullanici: "hr",
  tip: "test",
  rol: "normal",
  baglanti_turu: "servis",
  tns_yol: null,
  grup: null,
  ...ek,
});

let kabuk: SahteKabuk;
let liste: ReturnType<typeof tanim>[];
const yanitlar: Record<string, (a: Record<string, unknown>) => unknown> = {};

function kur(istek: unknown, baslangic = [tanim("HR"), tanim("HR (kopya)"), tanim("SALES", { grup: "Ekip" })]) {
  liste = baslangic;
  kabuk = sahteKabukKur("baglantilar", (cmd, args) => {
    const a = args ?? {};
    if (yanitlar[cmd]) return yanitlar[cmd]!(a);
    switch (cmd) {
      case "baglanti_pencere_baslangic":
        return istek;
      case "baglanti_listesi":
        return liste;
      case "baglanti_kaydet": {
        const t = a.tanim as ReturnType<typeof tanim>;
        const eski = (a.eskiAd as string | null) ?? t.ad;
        liste = [...liste.filter((x) => x.ad !== eski && x.ad !== t.ad), t];
        return liste;
      }
      default:
        return null;
    }
  });
}

const cagrilar = (cmd: string) => kabuk.komutlar().filter((g) => g.cmd === cmd).map((g) => g.args);
const yayilan = (olay: string) =>
  kabuk.giden
    .filter((g) => g.cmd === "plugin:event|emit" && (g.args as { event: string }).event === olay)
    .map((g) => (g.args as { payload: unknown }).payload);
const alan = (id: string) => document.getElementById(id) as HTMLInputElement;
const satir = (ad: string) => document.querySelector<HTMLElement>(`.by-satir-oge[data-ad="${ad}"]`)!;

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
  for (const k of Object.keys(yanitlar)) delete yanitlar[k];
  vi.useRealTimers();
});

describe("the connection manager", () => {
  it("opens on a definition that is gone with an empty form and no provisional row; without a choice with one", async () => {
    kur({ secim: "GONE", acik: [] });
    render(<BaglantilarKabugu />);
    await waitFor(() => expect(satir("HR")).toBeTruthy());
    expect(document.querySelector(".by-satir-oge.taslak")).toBeNull();
    expect(alan("by-ad").value).toBe("");
    cleanup();
    sahteKabukKaldir();

    kur(null);
    render(<BaglantilarKabugu />);
    await waitFor(() => expect(document.querySelector(".by-satir-oge.taslak")?.textContent).toBe("New connection (not saved)"));
  });

  it("duplicates the requested definition under the first free copy name, as a new unsaved one", async () => {
    kur({ secim: "HR (kopya)", eylem: "cogalt", acik: [] });
    render(<BaglantilarKabugu />);
    await waitFor(() => expect(alan("by-ad").value).toBe("HR (kopya 2)"));
    expect(alan("by-host").value).toBe("db01");
    expect(document.querySelector(".by-ozet")?.textContent).toMatch(/^not saved/);
  });

  it("the header follows the Port field as it is typed", async () => {
    kur({ secim: "HR", acik: [] });
    render(<BaglantilarKabugu />);
    await waitFor(() => expect(alan("by-ad").value).toBe("HR"));
    const once = document.querySelector(".by-ozet")!.textContent!;
    expect(once).toContain(`db01:${alan("by-port").value}/`);
    fireEvent.change(alan("by-port"), { target: { value: "1599" } });
    expect(document.querySelector(".by-ozet")!.textContent).toContain("db01:1599/");
  });

  it("asks before leaving changes: Cancel stays, Save saves and then moves, with the old name on a rename", async () => {
    kur({ secim: "HR", acik: [] });
    render(<BaglantilarKabugu />);
    await waitFor(() => expect(alan("by-ad").value).toBe("HR"));
    fireEvent.change(alan("by-ad"), { target: { value: "HR2" } });
    fireEvent.click(satir("SALES"));
    const soru = await screen.findByRole("dialog", { name: "Discard unsaved changes?" });
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(alan("by-ad").value).toBe("HR2");
    expect(soru).toBeTruthy();

    fireEvent.click(satir("SALES"));
    const ikinci = await screen.findByRole("dialog");
    fireEvent.click(within(ikinci).getByRole("button", { name: "Save" }));
    await waitFor(() => expect(alan("by-ad").value).toBe("SALES"));
    expect(cagrilar("baglanti_kaydet")).toEqual([{ tanim: expect.objectContaining({ ad: "HR2" }), sifre: null, eskiAd: "HR" }]);
    expect(yayilan("by-liste").at(-1)).toEqual(liste);
    expect(satir("HR")).toBeNull();
  });

  it("drops a test result that comes after another definition was loaded", async () => {
    let cevap: (y: unknown) => void = () => {};
    yanitlar.baglanti_test_et = () => new Promise((c) => (cevap = c));
    kur({ secim: "HR", acik: [] });
    render(<BaglantilarKabugu />);
    await waitFor(() => expect(alan("by-ad").value).toBe("HR"));
    fireEvent.click(screen.getByRole("button", { name: "Test" }));
    fireEvent.click(satir("SALES"));
    await waitFor(() => expect(alan("by-ad").value).toBe("SALES"));
    await act(async () => cevap({ db: { DB: "ORCL" } }));
    expect(document.querySelector(".by-not-satir")).toBeNull();
  });

  it.each([
    ["en", "Could not connect: the server at this host and port accepted the connection and closed it at once", "was lost"],
    ["tr", "Bağlanılamadı: bu sunucu ve porttaki karşı taraf bağlantıyı kabul edip hemen kapattı", "koptu"],
  ] as const)("a test that the listener accepts and closes reads as a failed connect (%s)", async (dil, beklenen, kopma) => {
    ayarlariGuncelle({ dil });
    yanitlar.baglanti_test_et = () => Promise.reject(SURUCU.kapandi);
    kur({ secim: "HR", acik: [] });
    render(<BaglantilarKabugu />);
    await waitFor(() => expect(alan("by-ad").value).toBe("HR"));
    fireEvent.click(screen.getByRole("button", { name: dil === "en" ? "Test" : "Test et" }));
    const not = await screen.findByRole("alert");
    expect(not.textContent).toContain(`NJS-500: connection to Oracle Database was closed or broken — ${beklenen}`);
    expect(not.textContent).not.toContain(kopma);
  });

  it("assigns a group to the selection one by one, counts a failure, and takes the list again", async () => {
    yanitlar.baglanti_kaydet = (a) => {
      const t = a.tanim as ReturnType<typeof tanim>;
      if (t.ad === "SALES") throw "baglantilar.json bozuk: x";
      liste = liste.map((x) => (x.ad === t.ad ? t : x));
      return liste;
    };
    kur({ acik: [] });
    render(<BaglantilarKabugu />);
    await waitFor(() => expect(satir("HR")).toBeTruthy());
    fireEvent.click(screen.getByRole("button", { name: "Multi-select" }));
    fireEvent.click(screen.getByLabelText("Select all"));
    fireEvent.change(screen.getByLabelText("Group name"), { target: { value: " Yeni " } });
    fireEvent.click(screen.getByRole("button", { name: "Assign group" }));
    await screen.findByText("2 of 3 done, 1 failed");
    expect(cagrilar("baglanti_kaydet").map((a) => [(a!.tanim as { ad: string; grup?: string }).ad, (a!.tanim as { grup?: string }).grup, a!.sifre])).toEqual([
      ["HR", "Yeni", null],
      ["HR (kopya)", "Yeni", null],
      ["SALES", "Yeni", null],
    ]);
    expect(yayilan("by-liste").at(-1)).toEqual(liste);
    expect(document.querySelector('.by-grup-baslik[data-grup="Yeni"]')?.textContent).toMatch(/Yeni2$/);
  });

  it("asks for the TNS aliases 300 ms after the last change of the path", async () => {
    yanitlar.tns_takma_adlar = () => ({ dosya: "/etc/tnsnames.ora", girdiler: [{ ad: "PRODDB", ozet: "db9:1521/PROD" }] });
    kur({ acik: [] });
    render(<BaglantilarKabugu />);
    await waitFor(() => expect(satir("HR")).toBeTruthy());
    // Only the alias list's wait runs on these timers; the scripted core answers in microtasks.
    vi.useFakeTimers();
    const ilerlet = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)));
    fireEvent.change(alan("by-tur"), { target: { value: "tnsnames" } });
    for (const y of ["/e", "/et", "/etc"]) {
      fireEvent.change(alan("by-tns-yol"), { target: { value: y } });
      await ilerlet(200);
    }
    expect(cagrilar("tns_takma_adlar")).toEqual([]);
    await ilerlet(150);
    expect(cagrilar("tns_takma_adlar")).toEqual([{ yol: "/etc" }]);
    await ilerlet(0);
    expect(screen.getByRole("option", { name: "PRODDB · db9:1521/PROD" })).toBeTruthy();
    expect(screen.getByText(/read from \/etc\/tnsnames\.ora/)).toBeTruthy();
  });

  it("a close request while a save runs waits for it; a failed save is reported to main, and the window goes", async () => {
    let red: (e: unknown) => void = () => {};
    yanitlar.baglanti_kaydet = () => new Promise((_, r) => (red = r));
    kur({ secim: "HR", acik: [] });
    render(<BaglantilarKabugu />);
    await waitFor(() => expect(alan("by-ad").value).toBe("HR"));
    fireEvent.change(alan("by-host"), { target: { value: "db02" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await waitFor(() => expect(cagrilar("baglanti_kaydet")).toHaveLength(1));
    kabuk.isaret.kapatma_istegi!();
    await act(async () => new Promise((c) => setTimeout(c, 10)));
    expect(kabuk.giden.some((g) => g.cmd === "plugin:window|destroy")).toBe(false);
    await act(async () => red("ORA-01031: insufficient privileges"));
    await waitFor(() => expect(kabuk.giden.some((g) => g.cmd === "plugin:window|destroy")).toBe(true));
    const mesajlar = yayilan("by-mesaj");
    expect(mesajlar).toHaveLength(1);
    expect(mesajlar[0]).toMatch(/^HR could not be saved after the connection manager closed: ORA-01031: insufficient privileges/);
  });
});
