import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { SURUCU } from "../hata/surucu-test-ortami";
import type { BaglantiKaydi } from "../sekme/arayuz";
import BaglantilarPaneli, { type BaglantilarPaneliOzellikleri, type BaglantiPaneliEylemleri } from "./BaglantilarPaneli";

const LISTE: BaglantiKaydi[] = [
  { ad: "hr-dev", tip: "dev", grup: "Ekip", kullanici: "hr", host: "db1", port: 1521, servis: "PDB1", baglanti_turu: "servis", rol: "normal" },
  { ad: "hr-test", tip: "test", grup: "Ekip", kullanici: "hr", host: "db2", port: 1521, servis: "PDB2", baglanti_turu: "servis", rol: "normal" },
  { ad: "canli", tip: "prod", grup: "Canlı", kullanici: "sys", host: "db9", port: 1521, servis: "PRD", baglanti_turu: "servis", rol: "sysdba" },
  { ad: "yerel", tip: "dev", grup: null as unknown as string, kullanici: "scott", servis: "XE", baglanti_turu: "tnsnames" },
];

let eylemler: { [K in keyof BaglantiPaneliEylemleri]: ReturnType<typeof vi.fn> };

function ciz(o: Partial<BaglantilarPaneliOzellikleri> = {}) {
  const p: BaglantilarPaneliOzellikleri = {
    baglantilar: LISTE,
    yuklendi: true,
    acikBaglantilar: [],
    aktifBaglanti: null,
    baglaniyor: null,
    hatalar: {},
    eylemler: eylemler as unknown as BaglantiPaneliEylemleri,
    ...o,
  };
  const r = render(<BaglantilarPaneli {...p} />);
  return { ...r, yeniden: (y: Partial<BaglantilarPaneliOzellikleri>) => r.rerender(<BaglantilarPaneli {...p} {...y} />) };
}

const satir = (ad: string) => document.querySelector<HTMLElement>(`.baglanti-kap[data-ad="${ad}"] .baglanti-satiri`)!;
const baslik = (grup: string) => document.querySelector<HTMLElement>(`.baglanti-grup-baslik[data-grup="${grup}"]`)!;
// What the list shows, top to bottom: "#group" headings and connection names.
const gorunen = () =>
  [...document.querySelectorAll<HTMLElement>(".baglanti-grup-baslik, .baglanti-satiri")].map((e) =>
    e.classList.contains("baglanti-grup-baslik") ? `#${e.dataset.grup}` : e.querySelector(".baglanti-ad")!.textContent,
  );
const liste = () => screen.getByRole("tree");
const menuOgeleri = () => screen.getAllByRole("menuitem").map((m) => m.textContent);

beforeEach(() => {
  localStorage.clear();
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  eylemler = {
    onBaglan: vi.fn(),
    onBaglantiDuzenle: vi.fn(),
    onBaglantiCogalt: vi.fn(),
    onBaglantiSil: vi.fn(),
    onBaglantiSec: vi.fn(),
    onBaglantiKes: vi.fn(),
    onBaglantiYenile: vi.fn(),
    onGrupBaglan: vi.fn(),
    onWorksheetAc: vi.fn(),
    onMetadataYenile: vi.fn(),
    onHataKapat: vi.fn(),
  };
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("the Connections panel", () => {
  it("lists groups by name, members by name, the ungrouped ones last without a heading", () => {
    ciz();
    expect(gorunen()).toEqual(["#Canlı", "canli", "#Ekip", "hr-dev", "hr-test", "yerel"]);
    expect(baslik("Ekip").querySelector(".grup-sayi")?.textContent).toBe("2");
    expect(satir("canli").title.split("\n")).toEqual(["sys@db9:1521/PRD AS SYSDBA", "PROD · Canlı", "Double-click: connect"]);
  });

  it.each([
    [false, {}, "Loading saved connections…"],
    [true, { baglantilar: [] }, "No saved connections yet — add one with +"],
  ])("loaded %s: shows its empty text", (yuklendi, o, metin) => {
    ciz({ yuklendi, ...o });
    expect(liste().textContent).toBe(metin);
  });

  it("a double-click without modifiers connects", () => {
    ciz();
    fireEvent.doubleClick(satir("hr-dev"), { shiftKey: true });
    expect(eylemler.onBaglantiSec).not.toHaveBeenCalled();
    fireEvent.doubleClick(satir("hr-dev"));
    expect(eylemler.onBaglantiSec).toHaveBeenCalledWith("hr-dev");
  });

  it("shows the row's state: dot, badge, the active one's note and the refresh button of open ones", () => {
    ciz({ acikBaglantilar: ["hr-dev", "hr-test"], aktifBaglanti: "hr-dev", baglaniyor: "canli", hatalar: { yerel: SURUCU.reddedildi } });
    const nokta = (ad: string) => satir(ad).querySelector(".baglanti-nokta")!.className.split(" ").filter(Boolean);
    expect(nokta("hr-dev")).toContain("bagli");
    expect(nokta("canli")).toContain("baglaniyor");
    expect(nokta("yerel")).toContain("hatali");
    expect(satir("hr-dev").textContent).toContain(" · connected");
    expect(satir("hr-test").textContent).not.toContain("connected");
    expect(satir("canli").querySelector(".ortam-rozet")?.textContent).toBe("PROD");
    fireEvent.click(within(satir("hr-test")).getByRole("button", { name: "Refresh metadata (resync)" }));
    expect(eylemler.onMetadataYenile).toHaveBeenCalledWith("hr-test");
    expect(within(satir("canli")).queryByRole("button", { name: "Refresh metadata (resync)" })).toBeNull();
  });

  it("a kept error shows on its row with edit and dismiss", () => {
    ciz({ hatalar: { "hr-test": "ORA-01017: invalid username/password" } });
    const kutu = document.querySelector<HTMLElement>('.baglanti-kap[data-ad="hr-test"]')!;
    const hata = within(kutu).getByRole("alert");
    expect(hata.textContent).toContain("Could not connect: ORA-01017: invalid username/password");
    fireEvent.click(within(hata).getByRole("button", { name: "Edit connection" }));
    // The manager shows the kept error with the definition.
    expect(eylemler.onBaglantiDuzenle).toHaveBeenCalledWith("hr-test", "ORA-01017: invalid username/password");
    fireEvent.click(within(hata).getByRole("button", { name: "Close" }));
    expect(eylemler.onHataKapat).toHaveBeenCalledWith("hr-test");
  });

  it("a heading click collapses the group and the choice is remembered", () => {
    const { unmount } = ciz();
    fireEvent.click(baslik("Ekip"));
    expect(gorunen()).toEqual(["#Canlı", "canli", "#Ekip", "yerel"]);
    expect(JSON.parse(localStorage.getItem("baglanti-grup-kapali")!)).toEqual(["Ekip"]);
    unmount();
    ciz();
    expect(gorunen()).toEqual(["#Canlı", "canli", "#Ekip", "yerel"]);
    fireEvent.click(baslik("Ekip"));
    expect(gorunen()).toContain("hr-dev");
    expect(JSON.parse(localStorage.getItem("baglanti-grup-kapali")!)).toEqual([]);
  });

  it("the group-connect button connects the group, and is off when every member is prod", () => {
    ciz();
    const ekip = within(baslik("Ekip")).getByRole("button", { name: "Connect to all" });
    fireEvent.click(ekip);
    expect(eylemler.onGrupBaglan).toHaveBeenCalledWith("Ekip");
    // The click did not also fold the group.
    expect(gorunen()).toContain("hr-dev");
    const canli = within(baslik("Canlı")).getByRole("button", { name: "Connect to all" }) as HTMLButtonElement;
    expect(canli.disabled).toBe(true);
    expect(canli.title).toBe("Every connection of this group is PROD — connect to each one separately");
  });

  it("the group menu sets a colour, back to automatic, and asks before connecting, announcing each change", () => {
    const duyuru = vi.fn();
    window.addEventListener("talbr-grup-renk", duyuru);
    ciz();
    const bant = () => (baslik("Ekip").querySelector(".grup-bant") as HTMLElement).style.background;
    // "Ekip" hashes to colour 4 by itself.
    expect(bant()).toBe("var(--grup-4)");
    fireEvent.contextMenu(baslik("Ekip"));
    fireEvent.click(screen.getByRole("menuitemradio", { name: "Color 2" }));
    expect(bant()).toBe("var(--grup-2)");
    expect(JSON.parse(localStorage.getItem("grup-renkleri")!)).toEqual({ Ekip: 2 });
    fireEvent.contextMenu(baslik("Ekip"));
    fireEvent.click(screen.getByRole("menuitemradio", { name: "Automatic" }));
    expect(bant()).toBe("var(--grup-4)");
    expect(JSON.parse(localStorage.getItem("grup-renkleri")!)).toEqual({});
    fireEvent.contextMenu(baslik("Ekip"));
    fireEvent.click(screen.getByRole("menuitemcheckbox", { name: "Ask before connecting" }));
    expect(JSON.parse(localStorage.getItem("grup-baglanma-onayi")!)).toEqual(["Ekip"]);
    fireEvent.contextMenu(baslik("Ekip"));
    const onay = screen.getByRole("menuitemcheckbox", { name: "✓ Ask before connecting" });
    expect(onay.getAttribute("aria-checked")).toBe("true");
    fireEvent.click(onay);
    expect(JSON.parse(localStorage.getItem("grup-baglanma-onayi")!)).toEqual([]);
    expect(duyuru).toHaveBeenCalledTimes(4);
    window.removeEventListener("talbr-grup-renk", duyuru);
  });

  it("the row menu offers the open connection's items only when it is open; empty space offers a new connection", () => {
    ciz({ acikBaglantilar: ["hr-dev"], aktifBaglanti: "hr-dev" });
    fireEvent.contextMenu(satir("hr-test"));
    expect(menuOgeleri()).toEqual(["New connection…", "Connect", "Edit…", "Open worksheet", "Duplicate…", "Delete…"]);
    fireEvent.click(screen.getByRole("menuitem", { name: "Delete…" }));
    expect(eylemler.onBaglantiSil).toHaveBeenCalledWith("hr-test");
    fireEvent.contextMenu(satir("hr-dev"));
    expect(menuOgeleri()).toEqual([
      "New connection…",
      "Connect",
      "Edit…",
      "Open worksheet",
      "Refresh metadata (resync)",
      "Reconnect",
      "Disconnect",
      "Duplicate…",
      "Delete…",
    ]);
    for (const [oge, eylem] of [
      ["Open worksheet", eylemler.onWorksheetAc],
      ["Reconnect", eylemler.onBaglantiYenile],
      ["Disconnect", eylemler.onBaglantiKes],
      ["Duplicate…", eylemler.onBaglantiCogalt],
      ["Edit…", eylemler.onBaglantiDuzenle],
    ] as const) {
      fireEvent.contextMenu(satir("hr-dev"));
      fireEvent.click(screen.getByRole("menuitem", { name: oge }));
      expect(eylem).toHaveBeenLastCalledWith("hr-dev");
    }
    fireEvent.contextMenu(liste());
    expect(menuOgeleri()).toEqual(["New connection…"]);
    fireEvent.click(screen.getByRole("menuitem", { name: "New connection…" }));
    expect(eylemler.onBaglan).toHaveBeenCalled();
  });

  it("the arrow folds an open connection's tree, and on a closed one hints for 2.5 s", () => {
    vi.useFakeTimers();
    const agac = vi.fn((ad: string) => <div data-testid={`agac-${ad}`} />);
    ciz({ acikBaglantilar: ["hr-dev", "hr-test"], aktifBaglanti: "hr-test", agac });
    expect(screen.getByTestId("agac-hr-dev")).toBeTruthy();
    expect(screen.getByTestId("agac-hr-test")).toBeTruthy();
    fireEvent.click(within(satir("hr-dev")).getByRole("button", { name: "Collapse object tree" }));
    expect(screen.queryByTestId("agac-hr-dev")).toBeNull();
    fireEvent.click(satir("hr-dev").querySelector(".baglanti-ok")!);
    expect(screen.getByTestId("agac-hr-dev")).toBeTruthy();
    fireEvent.click(satir("yerel").querySelector(".baglanti-ok")!);
    expect(screen.getByRole("status").textContent).toBe("Double-click to connect");
    act(() => vi.advanceTimersByTime(2400));
    expect(screen.queryByRole("status")).not.toBeNull();
    act(() => vi.advanceTimersByTime(200));
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("a tree action on an open connection that is not the active one makes it active first", () => {
    let etkin: (() => void) | null = null;
    ciz({
      acikBaglantilar: ["hr-dev", "hr-test"],
      aktifBaglanti: "hr-test",
      agac: (ad, e) => {
        if (ad === "hr-dev") etkin = e;
        return null;
      },
    });
    etkin!();
    expect(eylemler.onBaglantiSec).toHaveBeenCalledWith("hr-dev");
  });
});

describe("the Connections panel's search", () => {
  const ara = (r: ReturnType<typeof ciz>, n = 1) => r.yeniden({ aramaIstegi: n });
  const alan = () => screen.getByRole("searchbox") as HTMLInputElement;

  it("the header's request opens and focuses the field; a group name shows a collapsed group with all members", () => {
    localStorage.setItem("baglanti-grup-kapali", JSON.stringify(["Ekip"]));
    const r = ciz();
    expect(screen.queryByRole("searchbox")).toBeNull();
    ara(r);
    expect(document.activeElement).toBe(alan());
    expect(alan().placeholder).toBe("Connection or group name…");
    fireEvent.change(alan(), { target: { value: "EKİP" } });
    expect(gorunen()).toEqual(["#Ekip", "hr-dev", "hr-test"]);
    fireEvent.change(alan(), { target: { value: "yok" } });
    expect(liste().textContent).toBe("No matching connection");
  });

  it("Enter with one hit connects it; with several it only moves to the first", () => {
    const r = ciz();
    ara(r);
    fireEvent.change(alan(), { target: { value: "hr-" } });
    fireEvent.keyDown(alan(), { key: "Enter" });
    expect(eylemler.onBaglantiSec).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(liste());
    expect(satir("hr-dev").getAttribute("aria-selected")).toBe("true");
    ara(r, 2);
    expect(document.activeElement).toBe(alan());
    fireEvent.change(alan(), { target: { value: "test" } });
    fireEvent.keyDown(alan(), { key: "Enter" });
    expect(eylemler.onBaglantiSec).toHaveBeenCalledWith("hr-test");
  });

  it("Escape closes the search, shows everything again and focuses the panel", () => {
    const r = ciz();
    ara(r);
    fireEvent.change(alan(), { target: { value: "canli" } });
    fireEvent.keyDown(alan(), { key: "Escape" });
    expect(screen.queryByRole("searchbox")).toBeNull();
    expect(document.activeElement).toBe(liste());
    expect(gorunen()).toHaveLength(6);
  });
});

describe("the Connections panel's keys", () => {
  const tus = (key: string, o: object = {}) => fireEvent.keyDown(liste(), { key, ...o });
  const secili = () => document.querySelector('[aria-selected="true"]')?.textContent;

  it("arrows walk headings and members; Enter connects or folds; Right and Left expand and collapse", () => {
    ciz();
    tus("ArrowDown");
    expect(secili()).toContain("Canlı");
    tus("ArrowDown");
    tus("ArrowDown");
    expect(secili()).toContain("Ekip");
    tus("ArrowLeft");
    expect(gorunen()).toEqual(["#Canlı", "canli", "#Ekip", "yerel"]);
    tus("ArrowLeft");
    expect(gorunen()).toEqual(["#Canlı", "canli", "#Ekip", "yerel"]);
    tus("ArrowRight");
    expect(gorunen()).toContain("hr-dev");
    tus("Enter");
    expect(gorunen()).not.toContain("hr-dev");
    tus("Enter");
    tus("ArrowDown");
    expect(secili()).toContain("hr-dev");
    tus("Enter");
    expect(eylemler.onBaglantiSec).toHaveBeenCalledWith("hr-dev");
    tus("ArrowUp");
    tus("ArrowUp");
    tus("ArrowUp");
    tus("ArrowUp");
    expect(secili()).toContain("Canlı");
  });

  it("typing steps through the names that start with the key", () => {
    let saat = 1000;
    vi.spyOn(performance, "now").mockImplementation(() => saat);
    ciz();
    tus("h");
    expect(secili()).toContain("hr-dev");
    saat = 1100;
    tus("h");
    expect(secili()).toContain("hr-test");
    // Within the interval the keys add up: "hr-d" goes back to hr-dev.
    saat = 1200;
    tus("r");
    expect(secili()).toContain("hr-test");
    saat = 1300;
    tus("-");
    saat = 1400;
    tus("d");
    expect(secili()).toContain("hr-dev");
    saat = 5000;
    tus("y");
    expect(secili()).toContain("yerel");
    tus("Enter");
    expect(eylemler.onBaglantiSec).toHaveBeenCalledWith("yerel");
  });
});
