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
const cagrilar = (ad: string) => kabuk.komutlar().filter((k) => k.cmd === ad);

describe("the palette", () => {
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

  it("Escape closes", () => {
    const p = palet(() => []);
    fireEvent.keyDown(p.giris, { key: "Escape" });
    expect(p.kapandi()).toBe(1);
  });
});
