import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import { FAVORI_ANAHTARI } from "../depolar/favoriler";
import { NesneAgaci } from "./NesneAgaci";

let kabuk: SahteKabuk;
let ara: (aranan: string) => unknown;
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  localStorage.clear();
  ara = () => [];
  kabuk = sahteKabukKur("main", (cmd, a) => {
    switch (cmd) {
      case "agac_ownerlar":
        return [
          { owner: "HR", sayi: 1002 },
          { owner: "SYS", sayi: 50 },
        ];
      case "agac_tipler":
        return [
          { tip: "VIEW", sayi: 2 },
          { tip: "TABLE", sayi: 1000 },
        ];
      case "agac_objeler": {
        const off = Number(a!.offset);
        return Array.from({ length: 200 }, (_, i) => ({ id: off + i, ad: `T${String(off + i).padStart(4, "0")}`, durum: "VALID" }));
      }
      case "agac_ara":
        return ara(String(a!.aranan));
      case "agac_ara_toplam":
        return 600;
      case "ddl_al":
        return { ddl: "", ek: "", hatalar: { ddl: "ORA-31603: object \"X\" of type TABLE not found" } };
      default:
        return null;
    }
  });
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
  vi.restoreAllMocks();
});

const cagrilar = (ad: string) => kabuk.komutlar().filter((k) => k.cmd === ad);

function agac(kullanici: string | null = "HR") {
  const mesajlar: string[] = [];
  const acilan: string[] = [];
  render(
    <NesneAgaci
      baglanti="HR"
      kullanici={kullanici}
      onObjeAc={(o, t, a) => acilan.push(`${o}.${t}.${a}`)}
      onMesaj={(m) => mesajlar.push(m)}
    />,
  );
  return { mesajlar, acilan };
}

describe("the object tree", () => {
  it("shows the own schema expanded; SYS sees every owner, none expanded", async () => {
    agac("hr");
    await screen.findByText(objeTipiAdi("TABLE"));
    expect(screen.queryByText("SYS")).toBeNull();
    expect(cagrilar("agac_tipler").map((c) => c.args!.owner)).toEqual(["HR"]);
    cleanup();
    agac("SYS");
    await screen.findByText("SYS");
    expect(screen.getByText("HR")).toBeTruthy();
    expect(cagrilar("agac_tipler")).toHaveLength(1);
  });

  it("scrolling into a type of 1,000 asks each page once, with the favourite names of that type", async () => {
    localStorage.setItem(
      FAVORI_ANAHTARI,
      JSON.stringify([
        { owner: "HR", tip: "TABLE", ad: "T0999" },
        { owner: "HR", tip: "VIEW", ad: "V1" },
      ]),
    );
    agac();
    fireEvent.click(await screen.findByText(objeTipiAdi("TABLE")));
    await screen.findByText("T0000");
    const liste = screen.getByRole("tree");
    for (let y = 0; y <= 1003 * 22; y += 400) {
      liste.scrollTop = y;
      fireEvent.scroll(liste);
    }
    await waitFor(() => expect(cagrilar("agac_objeler")).toHaveLength(5));
    expect(cagrilar("agac_objeler").map((c) => c.args!.offset)).toEqual([0, 200, 400, 600, 800]);
    expect(cagrilar("agac_objeler").every((c) => JSON.stringify(c.args!.favoriler) === '["T0999"]')).toBe(true);
    // Scrolling back asks nothing again.
    liste.scrollTop = 0;
    fireEvent.scroll(liste);
    expect(cagrilar("agac_objeler")).toHaveLength(5);
  });

  it("one filter character keeps the hierarchy, two switch to hits with the cap line", async () => {
    ara = () => Array.from({ length: 500 }, (_, i) => ({ owner: "HR", tip: "TABLE", ad: `EMP${i}` }));
    agac();
    await screen.findByText("HR");
    const filtre = screen.getByRole("searchbox");
    fireEvent.change(filtre, { target: { value: "E" } });
    expect(cagrilar("agac_ara")).toHaveLength(0);
    fireEvent.change(filtre, { target: { value: " EM " } });
    await screen.findByText("EMP0");
    expect(cagrilar("agac_ara").at(-1)!.args!.aranan).toBe("EM");
    await screen.findByText(arayuzMetin("agac.tavan", "500", "600"));
    expect(screen.queryByText(objeTipiAdi("TABLE"))).toBeNull();
  });

  it("a package and its body among the filter hits are told apart by the body's mark and type", async () => {
    ara = () => [
      { owner: "HR", tip: "PACKAGE", ad: "EMP_PKG" },
      { owner: "HR", tip: "PACKAGE BODY", ad: "EMP_PKG" },
      { owner: "HR", tip: "TYPE", ad: "ADRES_T" },
      { owner: "HR", tip: "TYPE BODY", ad: "ADRES_T" },
    ];
    agac();
    await screen.findByText("HR");
    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "EMP" } });
    await waitFor(() => expect(screen.getAllByText("EMP_PKG")).toHaveLength(2));
    const satirlar = screen.getAllByRole("treeitem").map((s) => s.textContent);
    expect(satirlar.filter((t) => /EMP_PKG|ADRES_T/.test(t ?? ""))).toEqual([
      "▣EMP_PKGHR",
      "▤EMP_PKGPACKAGE BODYHR",
      "◇ADRES_THR",
      "◈ADRES_TTYPE BODYHR",
    ]);
  });

  it("drops the answer of an older filter text", async () => {
    let bitir!: (v: unknown) => void;
    ara = (t) => (t === "AB" ? new Promise((r) => (bitir = r)) : [{ owner: "HR", tip: "VIEW", ad: "ABC_V" }]);
    agac();
    await screen.findByText("HR");
    const filtre = screen.getByRole("searchbox");
    fireEvent.change(filtre, { target: { value: "AB" } });
    fireEvent.change(filtre, { target: { value: "ABC" } });
    await screen.findByText("ABC_V");
    await act(async () => bitir([{ owner: "HR", tip: "TABLE", ad: "AB_OLD" }]));
    expect(screen.queryByText("AB_OLD")).toBeNull();
  });

  it("type-ahead E, M, P moves to EMP; Enter opens the object", async () => {
    kabuk.yanitlayici = (cmd) =>
      cmd === "agac_ara"
        ? [
            { owner: "HR", tip: "TABLE", ad: "DEPT" },
            { owner: "HR", tip: "TABLE", ad: "EMP" },
          ]
        : cmd === "agac_ownerlar"
          ? [{ owner: "HR", sayi: 2 }]
          : cmd === "agac_ara_toplam"
            ? 2
            : [];
    const { acilan } = agac();
    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "HR" } });
    await screen.findByText("DEPT");
    const liste = screen.getByRole("tree");
    for (const [k, t] of [["E", 0], ["M", 100], ["P", 200]] as const) fireEvent.keyDown(liste, { key: k, timeStamp: t });
    fireEvent.keyDown(liste, { key: "Enter" });
    expect(acilan).toEqual(["HR.TABLE.EMP"]);
  });

  it("Copy DDL of an object whose DDL failed copies nothing and shows the error", async () => {
    const yaz = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, "clipboard", { value: { writeText: yaz }, configurable: true });
    const { mesajlar } = agac();
    fireEvent.click(await screen.findByText(objeTipiAdi("TABLE")));
    fireEvent.contextMenu(await screen.findByText("T0001"));
    fireEvent.click(screen.getByText(arayuzMetin("agac.ddl-kopyala")));
    await waitFor(() => expect(mesajlar.some((m) => m.includes("ORA-31603"))).toBe(true));
    expect(yaz).not.toHaveBeenCalled();
    expect(cagrilar("ddl_al")[0]!.args).toMatchObject({ baglanti: "HR", owner: "HR", tip: "TABLE", obje: "T0001" });
  });

  it("Export… of an object, a type and an owner row hands over what the row names", async () => {
    const disaAktar = vi.fn();
    render(<NesneAgaci baglanti="HR" kullanici="HR" onObjeAc={() => {}} onMesaj={() => {}} onDisaAktar={disaAktar} />);
    const tip = await screen.findByText(objeTipiAdi("TABLE"));
    fireEvent.click(tip);
    for (const satir of [await screen.findByText("T0001"), tip, screen.getByText("HR")]) {
      fireEvent.contextMenu(satir);
      fireEvent.click(screen.getByText(arayuzMetin("agac.disa-aktar")));
    }
    expect(disaAktar.mock.calls).toEqual([
      ["HR", "TABLE", "T0001"],
      ["HR", "TABLE", null],
      ["HR", null, null],
    ]);
  });

  it("shows the sync progress line while a synchronisation runs", async () => {
    agac();
    await screen.findByText("HR");
    act(() => void window.dispatchEvent(new CustomEvent("talbr-senkron", { detail: { alinan: 1200, toplam: 5000, baglanti: "X" } })));
    expect(screen.getByText(arayuzMetin("agac.senkron-suruyor", "1,200", "5,000"))).toBeTruthy();
    act(() => void window.dispatchEvent(new CustomEvent("talbr-senkron", { detail: null })));
    expect(screen.queryByText(/Metadata sync in progress/)).toBeNull();
  });

  it("an index change of its connection refreshes that owner's pages and counts", async () => {
    agac();
    fireEvent.click(await screen.findByText(objeTipiAdi("TABLE")));
    await screen.findByText("T0000");
    const once = cagrilar("agac_objeler").length;
    act(() => void window.dispatchEvent(new CustomEvent("talbr-indeks-degisti", { detail: { baglanti: "HR", owner: "HR", ad: "T0000", var: false } })));
    await waitFor(() => expect(cagrilar("agac_objeler").length).toBe(once + 1));
    expect(cagrilar("agac_ownerlar")).toHaveLength(2);
    // Another connection's change is not ours.
    act(() => void window.dispatchEvent(new CustomEvent("talbr-indeks-degisti", { detail: { baglanti: "B", owner: "HR" } })));
    expect(cagrilar("agac_ownerlar")).toHaveLength(2);
  });

  it("without an index it says so", async () => {
    kabuk.yanitlayici = () => Promise.reject("indeks-yok");
    agac();
    await screen.findByText(arayuzMetin("agac.indeks-yok"));
  });
});
