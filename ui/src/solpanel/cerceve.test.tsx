// The Connections, Recent and Favorites panels inside the real main window frame, over the fake shell: what
// reaches the core and the tab area when the user works in them.
import { fireEvent, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { SURUCU } from "../hata/surucu-test-ortami";
import { ac as cerceveAc, bekle, cagrilar, cerceveTestiKur, sekme, yanitlar } from "../pencereler/cerceve-test-ortami";

vi.mock("../editor/Editor", () => ({ default: () => <div data-testid="editor" /> }));
vi.mock("../sekme", () => ({ SekmeAlani: () => null }));

const LISTE = [
  { ad: "dev1", tip: "dev", grup: "ekip", kullanici: "hr", host: "h", port: 1521, servis: "S", baglanti_turu: "servis", rol: "normal" },
  { ad: "dev2", tip: "test", grup: "ekip", kullanici: "hr", host: "h", port: 1521, servis: "S", baglanti_turu: "servis", rol: "normal" },
];

const panel = (id: string) => document.querySelector<HTMLElement>(`.solpanel-panel[data-panel="${id}"]`)!;
const satir = (ad: string) => document.querySelector<HTMLElement>(`.baglanti-kap[data-ad="${ad}"]`)!;

// Opens the main window with these panels open.
async function ac(paneller: string[] = ["baglantilar"]) {
  localStorage.setItem("solpanel-acik-paneller", JSON.stringify(paneller));
  await cerceveAc();
}

cerceveTestiKur(() => LISTE);

describe("the Connections panel in the main window", () => {
  it("a double-click connects, and the row then shows the connection as active", async () => {
    await ac();
    fireEvent.doubleClick(satir("dev2").querySelector(".baglanti-satiri")!);
    await bekle();
    expect(cagrilar("baglanti_ac").map((g) => g.args)).toEqual([{ ad: "dev2", yeniSifre: null }]);
    expect(sekme?.aktifBaglanti).toBe("dev2");
    expect(satir("dev2").textContent).toContain(" · connected");
  });

  it("a failed connect keeps its error on the row until dismissed", async () => {
    // A listener that accepts and closes: the connection never opened, so it was not lost either.
    yanitlar.baglanti_ac = () => Promise.reject(SURUCU.kapandi);
    await ac();
    fireEvent.doubleClick(satir("dev1").querySelector(".baglanti-satiri")!);
    await bekle();
    const hata = within(satir("dev1")).getByRole("alert");
    expect(hata.textContent).toContain("NJS-500: connection to Oracle Database was closed or broken — Could not connect:");
    expect(hata.textContent).toContain("NJS-521: connection to host db1 port 1521 received end-of-file");
    expect(hata.textContent).not.toContain("was lost");
    fireEvent.click(within(hata).getByRole("button", { name: "Close" }));
    expect(within(satir("dev1")).queryByRole("alert")).toBeNull();
  });

  it("Delete asks first; only the confirmation deletes and replaces the list", async () => {
    yanitlar.baglanti_sil = () => [LISTE[0]];
    await ac();
    const sil = async () => {
      fireEvent.contextMenu(satir("dev2").querySelector(".baglanti-satiri")!);
      fireEvent.click(screen.getByRole("menuitem", { name: "Delete…" }));
      await bekle();
    };
    await sil();
    expect(screen.getByRole("dialog").textContent).toContain("Delete the connection dev2? Its saved password is removed too.");
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    await bekle();
    expect(cagrilar("baglanti_sil")).toHaveLength(0);
    await sil();
    fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Delete" }));
    await bekle();
    expect(cagrilar("baglanti_sil").map((g) => g.args)).toEqual([{ ad: "dev2" }]);
    expect(satir("dev2")).toBeNull();
    expect(sekme?.baglantilar.map((b) => b.ad)).toEqual(["dev1"]);
  });

  it("the header's buttons open the search and the connection manager", async () => {
    await ac();
    const baslik = panel("baglantilar").querySelector("header")!;
    fireEvent.click(within(baslik).getByRole("button", { name: "Search connections" }));
    await bekle(1);
    expect(document.activeElement).toBe(screen.getByRole("searchbox"));
    fireEvent.click(within(baslik).getByRole("button", { name: "New connection…" }));
    await bekle();
    expect(cagrilar("baglanti_pencere_ac").map((g) => g.args)).toEqual([
      { istek: { secim: null, eylem: null, hata: null, acik: [] } },
    ]);
  });

  it("a group that asks before connecting asks in the frame's dialog", async () => {
    await ac();
    fireEvent.contextMenu(document.querySelector('.baglanti-grup-baslik[data-grup="ekip"]')!);
    fireEvent.click(screen.getByRole("menuitemcheckbox", { name: "Ask before connecting" }));
    fireEvent.doubleClick(satir("dev1").querySelector(".baglanti-satiri")!);
    await bekle();
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(cagrilar("baglanti_ac")).toHaveLength(0);
  });
});

describe("the Recent and Favorites panels in the main window", () => {
  const son = () => panel("son");
  const satirBul = (ad: string) => [...son().querySelectorAll<HTMLElement>(".son-satir")].find((s) => s.textContent?.includes(ad))!;

  beforeEach(() => {
    localStorage.setItem(
      "son-acilanlar",
      JSON.stringify([
        { owner: "HR", tip: "TABLE", ad: "EMPLOYEES" },
        { owner: "dev1", tip: "SQL", ad: "select 1 from dual", sql: "select 1\nfrom   dual" },
        { owner: "proje", tip: "DOSYA", ad: "HR/a.sql" },
      ]),
    );
  });

  it("a click opens an object, a statement or a file in the tab area", async () => {
    yanitlar.git_dosya_oku = () => ({ ad: "a.sql", icerik: "select 2 from dual", yol: "/r/HR/a.sql" });
    await ac(["son", "favori"]);
    fireEvent.click(satirBul("EMPLOYEES"));
    expect(sekme?.istekler.disIstek).toMatchObject({ owner: "HR", tip: "TABLE", obje: "EMPLOYEES" });
    fireEvent.click(satirBul("select 1"));
    expect(sekme?.istekler.kayitliSorguIstek).toMatchObject({ sql: "select 1\nfrom   dual", baslik: "select 1 from dual" });
    fireEvent.click(satirBul("a.sql"));
    await bekle();
    expect(cagrilar("git_dosya_oku").map((g) => g.args)).toEqual([{ projeAd: "proje", yol: "HR/a.sql" }]);
    expect(sekme?.istekler.dosyaIstek?.dosyalar).toEqual([{ ad: "a.sql", icerik: "select 2 from dual", yol: "/r/HR/a.sql" }]);
  });

  it("the star in Recent fills the Favorites panel; Clear list asks with the count in the frame's dialog", async () => {
    await ac(["son", "favori"]);
    expect(panel("favori").textContent).toContain("No favorites");
    fireEvent.click(within(satirBul("EMPLOYEES")).getByRole("button", { name: "Add to favorites" }));
    expect(panel("favori").querySelector(".son-ad")?.textContent).toBe("EMPLOYEES");
    fireEvent.click(within(son()).getByRole("button", { name: "Clear list" }));
    await bekle();
    const d = screen.getByRole("dialog");
    expect(d.textContent).toContain("Clear all 3 recently opened items? This cannot be undone.");
    fireEvent.click(within(d).getByRole("button", { name: "Clear list" }));
    await bekle();
    expect(son().textContent).toContain("No objects opened yet");
    // The favourite stays.
    expect(panel("favori").querySelector(".son-ad")?.textContent).toBe("EMPLOYEES");
  });
});
