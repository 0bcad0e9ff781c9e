import { act, fireEvent, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { ayarlar, ayarlariGuncelle } from "../ayarlar";
import { mesajEkle } from "../bildirim/depo";
import { arayuzMetin } from "../dil/metin";
import { SURUCU } from "../hata/surucu-test-ortami";
import { ac, bekle, cagrilar, cerceveTestiKur, elden, kabuk, sekme, yanitlar } from "../pencereler/cerceve-test-ortami";

vi.mock("../editor/Editor", () => ({ default: () => <div data-testid="editor" /> }));
// The frame is given its tab area in each test; the real one (with the code editor) is not loaded.
vi.mock("../sekme", () => ({ SekmeAlani: () => null }));

const LISTE = [
  { ad: "dev1", tip: "dev", grup: "ekip" },
  { ad: "dev2", tip: "test", grup: "ekip" },
  { ad: "canli", tip: "prod", grup: "ekip" },
];

cerceveTestiKur(() => LISTE);

// Opens the selector and chooses the entry of `ad` (null: "no connection").
async function sec(ad: string | null) {
  fireEvent.pointerDown(screen.getByRole("combobox"), { button: 0 });
  const secenekler = screen.getAllByRole("option");
  const hedef = ad === null ? secenekler[0]! : secenekler.find((o) => o.getAttribute("data-ad") === ad)!;
  fireEvent.click(hedef);
  await bekle();
}

describe("the main window's frame", () => {
  it("hands the tab area the loaded list and shows the version", async () => {
    await ac();
    expect(sekme?.baglantilarYuklendi).toBe(true);
    expect(sekme?.baglantilar.map((b) => b.ad)).toEqual(["dev1", "dev2", "canli"]);
    expect(screen.getByText(/^v\d+\.\d+\.\d+$/)).toBeTruthy();
    expect(document.querySelector(".ustbar .logo-vurgu")?.textContent).toBe("bracken");
  });

  it("selecting an already open connection makes it active without a core call", async () => {
    await ac();
    await sec("dev1");
    await sec("dev2");
    expect(sekme?.acikBaglantilar).toEqual(["dev1", "dev2"]);
    expect(sekme?.aktifBaglanti).toBe("dev2");
    const once = kabuk.komutlar().length;
    await sec("dev1");
    expect(sekme?.aktifBaglanti).toBe("dev1");
    expect(cagrilar("baglanti_ac")).toHaveLength(2);
    // Nothing but the announcement of the new active connection went out.
    expect(kabuk.komutlar().slice(once).map((g) => g.cmd)).not.toContain("baglanti_ac");
    expect(localStorage.getItem("son-baglanti")).toBe("dev1");
  });

  it("closing the active connection activates the first remaining open one", async () => {
    await ac();
    await sec("dev1");
    await sec("dev2");
    fireEvent.click(screen.getByRole("button", { name: "Close dev2" }));
    await bekle();
    expect(cagrilar("islemli_oturumlar").at(-1)?.args).toEqual({ onek: "dev2::ws" });
    expect(cagrilar("baglanti_kapat").map((g) => g.args)).toEqual([{ ad: "dev2" }]);
    expect(sekme?.acikBaglantilar).toEqual(["dev1"]);
    expect(sekme?.aktifBaglanti).toBe("dev1");
  });

  it("a production connection asks first; Cancel does not connect", async () => {
    await ac();
    await sec("canli");
    expect(screen.getByRole("dialog").textContent).toContain("This is a PRODUCTION connection.");
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    await bekle();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(cagrilar("baglanti_ac")).toHaveLength(0);
    expect(sekme?.aktifBaglanti).toBeNull();
  });

  it("ORA-28001 keeps the error on the connection and opens the connection manager on it", async () => {
    yanitlar.baglanti_ac = () => {
      throw SURUCU.sifreDoldu;
    };
    await ac();
    await sec("dev1");
    const istek = cagrilar("baglanti_pencere_ac").at(-1)?.args?.istek as Record<string, unknown>;
    expect(istek).toMatchObject({ secim: "dev1", acik: [] });
    // The driver's help line is not part of what the manager is handed.
    expect(istek.hata).toBe(`ORA-28001: the password has expired — ${arayuzMetin("ora.ORA-28001")}`);
    expect(sekme?.acikBaglantilar).toEqual([]);
    fireEvent.pointerDown(screen.getByRole("combobox"), { button: 0 });
    const satir = screen.getAllByRole("option").find((o) => o.getAttribute("data-ad") === "dev1")!;
    expect(satir.getAttribute("title")).toContain("ORA-28001");
  });

  it("group connect skips the prod member, names it, and opens the others one after the other", async () => {
    await ac();
    act(() => elden!.onGrupBaglan("ekip"));
    await bekle(12);
    expect(cagrilar("baglanti_ac").map((g) => g.args?.ad)).toEqual(["dev1", "dev2"]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(sekme?.acikBaglantilar).toEqual(["dev1", "dev2"]);
    // The skipped one is named in the messages list.
    fireEvent.click(screen.getByRole("tab", { name: /Messages/ }));
    expect(screen.getByText(/PROD connections were skipped \(canli\)/)).toBeTruthy();
  });

  it("an error message opens the bottom panel's content and raises it to 140 px", async () => {
    localStorage.setItem("boyut:altpanel", "110");
    localStorage.setItem("altpanel-icerik", "0");
    await ac();
    const kap = () => document.querySelector<HTMLElement>(".altpanel-kap")!;
    expect(kap().classList.contains("kapali")).toBe(true);
    act(() => mesajEkle("ORA-00942: table or view does not exist"));
    await bekle();
    expect(kap().classList.contains("kapali")).toBe(false);
    expect(kap().style.height).toBe("140px");
    expect(localStorage.getItem("altpanel-icerik")).toBe("1");
    expect(localStorage.getItem("boyut:altpanel")).toBe("140");
  });

  it("the menu's close-connection item runs the same transaction check", async () => {
    yanitlar.islemli_oturumlar = () => ({ islemli: ["dev1::ws3"], kopuk: [] });
    await ac();
    await sec("dev1");
    act(() => kabuk.olay("menu-secim", "baglanti-kapat"));
    await bekle();
    expect(screen.getByRole("dialog").textContent).toContain("uncommitted");
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    await bekle();
    expect(cagrilar("baglanti_kapat")).toHaveLength(0);
    expect(sekme?.acikBaglantilar).toEqual(["dev1"]);
  });

  it("sync progress shows in the status bar until its connection's end or close", async () => {
    const yayinlar: unknown[] = [];
    const dinle = (e: Event) => yayinlar.push((e as CustomEvent).detail);
    window.addEventListener("talbr-senkron", dinle);
    try {
      await ac();
      await sec("dev1");
      act(() => kabuk.olay("senkron", { alinan: 3, toplam: 10, baglanti: "dev1", bitti: false }));
      await bekle();
      expect(document.querySelector(".durum-senkron")?.textContent).toBe("sync 3/10");
      // Another connection's end leaves it, and tells the tree nothing.
      act(() => kabuk.olay("senkron", { alinan: 0, toplam: 0, baglanti: "dev2", bitti: true }));
      await bekle();
      expect(document.querySelector(".durum-senkron")).not.toBeNull();
      expect(yayinlar).toEqual([{ alinan: 3, toplam: 10, baglanti: "dev1", bitti: false }]);
      fireEvent.click(screen.getByRole("button", { name: "Close dev1" }));
      await bekle();
      expect(document.querySelector(".durum-senkron")).toBeNull();
      expect(yayinlar.at(-1)).toBeNull();
    } finally {
      window.removeEventListener("talbr-senkron", dinle);
    }
  });

  it("the periodic sync skips a tick while a sync is in progress and counts the runs it starts", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    try {
      ayarlariGuncelle({ ...ayarlar(), senkronAralikDk: 15 });
      window.__periyodikSenkron = 0;
      yanitlar.senkron_baslat = () => ({ obje: 10, sureMs: 5 });
      await ac();
      await sec("dev1");
      act(() => kabuk.olay("senkron", { alinan: 1, toplam: 10, baglanti: "dev1", bitti: false }));
      await bekle();
      act(() => vi.advanceTimersByTime(15 * 60_000));
      await bekle();
      expect(cagrilar("senkron_baslat")).toHaveLength(0);
      expect(window.__periyodikSenkron).toBe(0);
      act(() => kabuk.olay("senkron", { alinan: 10, toplam: 10, baglanti: "dev1", bitti: true }));
      await bekle();
      act(() => vi.advanceTimersByTime(15 * 60_000));
      await bekle();
      expect(cagrilar("senkron_baslat").map((c) => c.args)).toEqual([{ ad: "dev1" }]);
      expect(window.__periyodikSenkron).toBe(1);
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    ["two monitored connections, one backed off", { aktifler: [{ baglanti: "dev1", backoff: false }, { baglanti: "dev2", backoff: true }] }, "REC dev1, dev2", true],
    ["one without back-off", { aktifler: [{ baglanti: "dev1", backoff: false }] }, "REC dev1", false],
    ["nothing monitored", { aktifler: [] }, null, false],
    ["an answer of another shape", ["dev1"], null, false],
  ])("the status bar's monitoring recorder: %s", async (_, yanit, metin, backoff) => {
    yanitlar.izleme_durum = () => yanit;
    await ac();
    const kayit = document.querySelector(".durum-kayit");
    expect(kayit?.firstChild?.textContent ?? null).toBe(metin);
    expect(document.querySelector(".durum-backoff")?.textContent ?? null).toBe(backoff ? "backed off" : null);
  });

  it("output lines from the tab area are listed with the gaps between their timestamps", async () => {
    await ac();
    act(() => sekme!.cerceve.onCikti(["10:00:00 start", "no stamp", "10:00:01.500 end"]));
    fireEvent.click(screen.getByRole("tab", { name: /Output/ }));
    await bekle();
    const farklar = [...document.querySelectorAll(".alt-cikti-fark")].map((e) => e.textContent);
    expect(farklar).toEqual(["", "", "+1.50 s"]);
    expect(document.querySelector(".alt-cikti-satir.en-yavas")?.textContent).toContain("end");
    expect(document.querySelector(".alt-cikti-ozet")?.textContent).toContain("3 lines · 2 with timestamp");
  });

  it("the Git badge counts the active connection's projects, asked for only when it is active, and follows a status refresh", async () => {
    const sayilar: Record<string, number> = { p1: 2, p2: 5 };
    const sorulan: string[] = [];
    yanitlar.git_proje_listesi = () => [
      { ad: "p1", baglanti: "dev1", klasor_yolu: "/p1" },
      { ad: "p2", baglanti: "dev2", klasor_yolu: "/p2" },
    ];
    yanitlar.git_durum_ozet = (a) => {
      sorulan.push(String(a?.projeAd));
      return { degisen_sayisi: sayilar[String(a?.projeAd)] };
    };
    await ac();
    const rozet = () => document.querySelector(".git-dugme .ustbar-rozet")?.textContent ?? null;
    expect(sorulan).toEqual([]);
    expect(rozet()).toBeNull();
    await sec("dev1");
    expect(sorulan).toEqual(["p1"]);
    expect(rozet()).toBe("2");
    expect(document.querySelector(".git-dugme")?.getAttribute("title")).toBe("2 uncommitted change(s) in Git");
    await sec("dev2");
    expect(rozet()).toBe("5");
    // With no connection active every project counts.
    await sec(null);
    expect(rozet()).toBe("7");
    expect(document.querySelector(".git-dugme")?.getAttribute("title")).toBe("Uncommitted changes — p1: 2 · p2: 5");
    sayilar.p1 = 0;
    act(() => kabuk.olay("git-durum-tazele", "p1", "git-ayarlar"));
    await bekle();
    expect(rozet()).toBe("5");
    // A failed summary keeps the old count.
    yanitlar.git_durum_ozet = () => {
      throw "boom";
    };
    act(() => kabuk.olay("git-durum-tazele", "p2", "git-ayarlar"));
    await bekle();
    expect(rozet()).toBe("5");
  });

  it("the prod strip shows commit and rollback only while the active worksheet holds one of its transactions", async () => {
    yanitlar.baglanti_ac = () => ({});
    await ac();
    await sec("canli");
    fireEvent.click(screen.getByRole("button", { name: "Connect" }));
    await bekle();
    const serit = () => document.querySelector(".prod-serit");
    expect(serit()?.textContent).toBe("PRODUCTION ENVIRONMENT — be careful");
    const commit = vi.fn();
    const rapor = (aktifIslemli: boolean) =>
      act(() =>
        sekme!.raporlar.onIslemRaporu!([{ baglanti: "canli", islemSayisi: 2, bekleyenSatir: 5, aktifIslemli, commit, rollback: () => {} }]),
      );
    rapor(false);
    expect(serit()?.classList.contains("islemli")).toBe(true);
    expect(serit()?.textContent).toContain("2 open transaction(s) · 5 rows awaiting commit");
    expect(serit()?.querySelectorAll("button")).toHaveLength(0);
    rapor(true);
    expect(serit()?.querySelectorAll("button")).toHaveLength(2);
    fireEvent.click(serit()!.querySelectorAll("button")[0]!);
    expect(commit).toHaveBeenCalledOnce();
    // A tab with a connection of its own decides which connection the strip is about.
    act(() => sekme!.raporlar.onEtkinSekme({ kendiBaglantisi: true, baglanti: null }));
    expect(serit()).toBeNull();
    expect(screen.getAllByText("this tab is not connected").length).toBeGreaterThan(0);
  });
});

