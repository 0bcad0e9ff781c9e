import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { aktifBaglantiAyarla, cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk, type Yanitlayici } from "../cagri/sahte-kabuk";
import { arayuzMetin } from "../dil/metin";
import { Palet } from "./Palet";

let kabuk: SahteKabuk;
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  kabuk = sahteKabukKur("main");
  aktifBaglantiAyarla("HR");
});
afterEach(() => {
  cleanup();
  aktifBaglantiAyarla(null);
  sahteKabukKaldir();
});

function palet(y: Yanitlayici, aktifAcik = true) {
  kabuk.yanitlayici = y;
  const acilan: string[] = [];
  let kapandi = 0;
  render(<Palet kapat={() => kapandi++} aktifAcik={aktifAcik} onObjeAc={(o, t, a, h) => acilan.push(`${o}.${t}.${a}${h ? `@${h}` : ""}`)} />);
  const giris = screen.getByRole("textbox");
  return { acilan, giris, kapandi: () => kapandi };
}
// The searches a keystroke sent (the palette's opening asks for the list with an empty text, apart).
const cagrilar = (ad: string) =>
  kabuk.komutlar().filter((k) => k.cmd === ad && !(ad === "palet_ara" && (k.args as { aranan?: string }).aranan === ""));

describe("the palette", () => {
  it.each([
    [true, 1],
    [false, 0],
  ])("opening it has the core load the open connection's list before the first key (open %s)", async (acik, n) => {
    palet(() => [], acik);
    await waitFor(() => expect(kabuk.komutlar().filter((k) => k.cmd === "palet_ara")).toHaveLength(n));
    if (n) expect(kabuk.komutlar().find((k) => k.cmd === "palet_ara")!.args).toMatchObject({ baglanti: "HR", aranan: "" });
  });


  it("t:emp searches tables for emp; Enter opens the first hit and closes", async () => {
    const p = palet((cmd) => (cmd === "palet_ara" ? [{ owner: "HR", tip: "TABLE", ad: "EMPLOYEES", durum: "VALID" }] : null));
    fireEvent.change(p.giris, { target: { value: "t:emp" } });
    await screen.findByText("EMPLOYEES");
    expect(cagrilar("palet_ara")[0]!.args).toMatchObject({ baglanti: "HR", aranan: "emp", tip: "TABLE" });
    fireEvent.keyDown(p.giris, { key: "Enter" });
    expect(p.acilan).toEqual(["HR.TABLE.EMPLOYEES"]);
    expect(p.kapandi()).toBe(1);
  });

  it.each([
    ["en", "PACKAGE BODY"],
    ["tr", "Paket gövdesi (PACKAGE BODY)"],
  ] as const)("a package and its body are two rows told apart by the body's mark and type (%s)", async (dil, govde) => {
    ayarlariGuncelle({ dil });
    palet((cmd) =>
      cmd === "palet_ara"
        ? [
            { owner: "HR", tip: "PACKAGE", ad: "EMP_PKG", durum: "VALID" },
            { owner: "HR", tip: "PACKAGE BODY", ad: "EMP_PKG", durum: "VALID" },
          ]
        : null,
    );
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "emp_pkg" } });
    await waitFor(() => expect(screen.getAllByRole("option")).toHaveLength(2));
    const satirlar = screen.getAllByRole("option").map((o) => o.textContent);
    expect(satirlar).toEqual(["▣EMP_PKGHR", `▤EMP_PKG${govde}HR`]);
  });

  it("a keystroke's new hits rewrite the rows drawn in place, each row wholly its new hit's", async () => {
    const p = palet((_cmd, a) =>
      a!.aranan === "e"
        ? [
            { owner: "HR", tip: "PACKAGE BODY", ad: "EMP_PKG", durum: "INVALID" },
            { owner: "HR", tip: "TABLE", ad: "EMPLOYEES", durum: "VALID" },
          ]
        : [{ owner: "SCOTT", tip: "VIEW", ad: "EMP_V", durum: "VALID" }],
    );
    fireEvent.change(p.giris, { target: { value: "e" } });
    await waitFor(() => expect(screen.getAllByRole("option")).toHaveLength(2));
    const ilk = screen.getAllByRole("option")[0]!;
    expect(ilk.className).toContain("gecersiz");
    fireEvent.change(p.giris, { target: { value: "em" } });
    await screen.findByText("EMP_V");
    const satirlar = screen.getAllByRole("option");
    expect(satirlar).toHaveLength(1);
    expect(satirlar[0]).toBe(ilk);
    expect(ilk.className).not.toContain("gecersiz");
    expect(ilk.textContent).toBe("◫EMP_VSCOTT");
    fireEvent.click(ilk);
    expect(p.acilan).toEqual(["SCOTT.VIEW.EMP_V"]);
  });

  it("drops an older request's answer", async () => {
    let eski!: (v: unknown) => void;
    const p = palet((_cmd, a) =>
      a!.aranan === "e" ? new Promise((r) => (eski = r)) : [{ owner: "HR", tip: "TABLE", ad: "EMP" }],
    );
    fireEvent.change(p.giris, { target: { value: "e" } });
    fireEvent.change(p.giris, { target: { value: "em" } });
    await screen.findByText("EMP");
    await act(async () => eski([{ owner: "HR", tip: "VIEW", ad: "OLD_VIEW" }]));
    expect(screen.queryByText("OLD_VIEW")).toBeNull();
  });

  it("k:abc adds database hits the index lacks; a time-out keeps the index hits", async () => {
    const p = palet((cmd) => {
      if (cmd === "kaynak_ara") return [{ owner: "HR", ad: "PKG_A", parca: "abc := 1" }];
      if (cmd === "kaynak_ara_db") return Promise.reject("kaynak-ara-zaman-asimi:30");
      return null;
    });
    fireEvent.change(p.giris, { target: { value: "k:abc" } });
    await screen.findByText(arayuzMetin("palet.db-zaman-asimi", 30));
    expect(screen.getByText("PKG_A")).toBeTruthy();
    fireEvent.click(screen.getByText("PKG_A"));
    expect(p.acilan).toEqual(["HR.PACKAGE BODY.PKG_A@abc"]);
  });

  it("k:ab searches the index only; k:abc also the database, without the hits it already has", async () => {
    const p = palet((cmd) => {
      if (cmd === "kaynak_ara") return [{ owner: "HR", ad: "PKG_A", parca: "x" }];
      if (cmd === "kaynak_ara_db")
        return [
          { owner: "HR", ad: "PKG_A", parca: "x" },
          { owner: "HR", ad: "PKG_DB", parca: "y" },
        ];
      return null;
    });
    fireEvent.change(p.giris, { target: { value: "k:ab" } });
    await screen.findByText("PKG_A");
    expect(cagrilar("kaynak_ara_db")).toHaveLength(0);
    fireEvent.change(p.giris, { target: { value: "k:abc" } });
    await screen.findByText("PKG_DB");
    expect(screen.getAllByText("PKG_A")).toHaveLength(1);
    expect(screen.getByText(arayuzMetin("palet.sonuc-sayisi", 2))).toBeTruthy();
  });

  it("k: asks the database only once the index answered, and never for a text typed over meanwhile", async () => {
    const bekleyen = new Map<string, (v: unknown) => void>();
    const p = palet((cmd, a) => {
      if (cmd === "kaynak_ara") return new Promise((r) => bekleyen.set(String(a!.aranan), r));
      if (cmd === "kaynak_ara_db") return [{ owner: "HR", ad: "PKG_DB", parca: "y" }];
      return null;
    });
    fireEvent.change(p.giris, { target: { value: "k:abc" } });
    fireEvent.change(p.giris, { target: { value: "k:abcd" } });
    await waitFor(() => expect(bekleyen.has("abcd")).toBe(true));
    await act(async () => bekleyen.get("abc")!([{ owner: "HR", ad: "PKG_OLD", parca: "x" }]));
    expect(cagrilar("kaynak_ara_db")).toHaveLength(0);
    expect(screen.getByText(arayuzMetin("palet.db-ariyor"))).toBeTruthy();
    await act(async () => bekleyen.get("abcd")!([{ owner: "HR", ad: "PKG_A", parca: "x" }]));
    await screen.findByText("PKG_DB");
    expect(cagrilar("kaynak_ara_db").map((c) => c.args!.aranan)).toEqual(["abcd"]);
    expect(screen.getAllByRole("option").map((o) => o.querySelector(".palet-ad")!.textContent)).toEqual(["PKG_A", "PKG_DB"]);
    expect(screen.queryByText("PKG_OLD")).toBeNull();
  });

  it.each([
    ["indeks-yok", true, "palet.indeks-yok"],
    ["indeks-yok", false, "palet.baglanti-yok"],
    ["kaynak-ara-bos", true, "palet.arama-hatasi"],
  ])("a failure %s (open %s) reads %s and records it", async (hata, acik, anahtar) => {
    const p = palet((cmd) => (cmd === "olcum_kaydet" ? null : Promise.reject(hata)), acik);
    fireEvent.change(p.giris, { target: { value: "k:" } });
    await screen.findByText(arayuzMetin(anahtar));
    await waitFor(() => expect(cagrilar("olcum_kaydet").some((c) => c.args!.olay === "palet_ara_hata")).toBe(true));
  });

  describe("with rows laid out 20 px high in a 768 px window", () => {
    let asil: typeof HTMLElement.prototype.getBoundingClientRect;
    beforeEach(() => {
      asil = HTMLElement.prototype.getBoundingClientRect;
      HTMLElement.prototype.getBoundingClientRect = function (this: HTMLElement) {
        return { ...asil.call(this), height: this.classList.contains("palet-hit") ? 20 : 0 } as DOMRect;
      };
    });
    afterEach(() => {
      HTMLElement.prototype.getBoundingClientRect = asil;
    });
    const yuz = Array.from({ length: 100 }, (_, i) => ({ owner: "HR", tip: "TABLE", ad: `T${i}` }));
    const cizilen = () => screen.getAllByRole("option").map((o) => Number(o.getAttribute("data-sira")));
    const bosluklar = () => [...document.querySelectorAll<HTMLElement>('.palet-liste > [aria-hidden="true"]')].map((d) => d.style.height);

    it("draws the rows in view and a few more; spacers stand for the rest, a scroll draws the rows it reaches", async () => {
      const p = palet((cmd) => (cmd === "palet_ara" ? yuz : null));
      fireEvent.change(p.giris, { target: { value: "t" } });
      await screen.findByText("T0");
      // 768 / 20 rows fit, and 4 more below.
      expect(cizilen()).toEqual(Array.from({ length: 43 }, (_, i) => i));
      expect(bosluklar()).toEqual([`${57 * 20}px`]);
      expect(screen.getByText(arayuzMetin("palet.sonuc-sayisi", 100))).toBeTruthy();
      const liste = screen.getByRole("listbox");
      liste.scrollTop = 1000;
      fireEvent.scroll(liste);
      expect(cizilen()).toEqual(Array.from({ length: 93 - 46 }, (_, i) => 46 + i));
      expect(bosluklar()).toEqual([`${46 * 20}px`, `${7 * 20}px`]);
      fireEvent.click(screen.getByText("T60"));
      expect(p.acilan).toEqual(["HR.TABLE.T60"]);
    });

    it("the arrow keys scroll the selected row into view; Enter opens it", async () => {
      const p = palet((cmd) => (cmd === "palet_ara" ? yuz : null));
      fireEvent.change(p.giris, { target: { value: "t" } });
      await screen.findByText("T0");
      const liste = screen.getByRole("listbox");
      Object.defineProperty(liste, "clientHeight", { configurable: true, value: 200 });
      for (let i = 0; i < 12; i++) fireEvent.keyDown(p.giris, { key: "ArrowDown" });
      // Row 12 ends at 260 px: the list scrolls by what the 200 px view lacks.
      expect(liste.scrollTop).toBe(60);
      expect(screen.getByRole("option", { selected: true }).textContent).toContain("T12");
      fireEvent.keyDown(p.giris, { key: "Enter" });
      expect(p.acilan).toEqual(["HR.TABLE.T12"]);
    });
  });

  it("Escape closes", () => {
    const p = palet(() => []);
    fireEvent.keyDown(p.giris, { key: "Escape" });
    expect(p.kapandi()).toBe(1);
  });
});
