// The settings window's Plug-ins category against a scripted core: the approvals listed with their local time (an
// old one without a time), a revoke that reaches the core and reloads the list, the empty state, and the
// failures of the listing and of a revoke shown in the section; Turkish texts.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { AyarlarKabugu } from "../pencereler/kabuklar";
import { onaylariCoz } from "./eklenti-onaylari";
import { AyarlarGorunumu } from "./index";

interface Onay {
  eklenti: string;
  baglanti: string;
  zaman: string | null;
}

let kabuk: SahteKabuk;
let onaylar: Onay[];
// The next listing or revoke fails with this text.
let listeHatasi: string | null;
let geriAlmaHatasi: string | null;

const ZAMAN = "2026-03-04T05:06:07Z";

beforeAll(async () => {
  await AyarlarGorunumu.hazirla();
});

function ac(istek: Record<string, unknown> = {}) {
  kabuk = sahteKabukKur("ayarlar", (cmd, args) => {
    if (cmd === "ek_pencere_baslangic") return istek;
    if (cmd === "eklenti_onaylari_listele") {
      if (listeHatasi) throw listeHatasi;
      return onaylar.map((o) => ({ ...o }));
    }
    if (cmd === "eklenti_baglanti_onayla") {
      if (geriAlmaHatasi) throw geriAlmaHatasi;
      const a = args as { id: string; baglanti: string; onay: boolean };
      onaylar = onaylar.filter((o) => !(o.eklenti === a.id && o.baglanti === a.baglanti));
      return null;
    }
    return null;
  });
  render(<AyarlarKabugu />);
  return waitFor(() => expect(document.querySelector('[data-gorunum="ayarlar"]')).not.toBeNull());
}

const bolum = () => document.querySelector<HTMLElement>('[data-bolum="eklenti-onaylari"]')!;
const satirlar = () =>
  [...bolum().querySelectorAll("tbody tr")].map((tr) => [...tr.querySelectorAll("td")].map((td) => td.textContent));
const cagrilar = (ad: string) => kabuk.komutlar().filter((g) => g.cmd === ad);
const mesajlar = () =>
  kabuk.giden
    .filter((g) => g.cmd === "plugin:event|emit" && (g.args as { event: string }).event === "ek-mesaj")
    .map((g) => (g.args as { payload: unknown }).payload);

beforeEach(() => {
  localStorage.clear();
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  onaylar = [
    { eklenti: "talbrtune", baglanti: "HR", zaman: ZAMAN },
    { eklenti: "talbrtune", baglanti: "PROD", zaman: null },
  ];
  listeHatasi = null;
  geriAlmaHatasi = null;
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
  cagriDurumunuSifirla();
});

describe("the plugins' connection approvals", () => {
  it("lists plugin, connection and local time from the Plug-ins category, and a revoke removes the row", async () => {
    await ac();
    fireEvent.click(document.querySelector('.ayar-kategori-dugme[data-kategori="eklentiler"]')!);
    await waitFor(() => expect(satirlar()).toHaveLength(2));
    expect(within(bolum()).getAllByRole("columnheader").map((h) => h.textContent)).toEqual(["Plugin", "Connection", "Approved", ""]);
    const yerel = new Date(ZAMAN).toLocaleString("en-US", { dateStyle: "medium", timeStyle: "short" });
    expect(satirlar()).toEqual([
      ["talbrtune", "HR", yerel, "Revoke"],
      ["talbrtune", "PROD", "Unknown", "Revoke"],
    ]);
    expect(screen.getByRole("heading", { level: 2 }).textContent).toContain("Plug-ins");

    fireEvent.click(screen.getByRole("button", { name: "Revoke the approval of talbrtune for HR" }));
    await waitFor(() => expect(satirlar()).toEqual([["talbrtune", "PROD", "Unknown", "Revoke"]]));
    expect(cagrilar("eklenti_baglanti_onayla").map((g) => g.args)).toEqual([{ id: "talbrtune", baglanti: "HR", onay: false }]);
    expect(cagrilar("eklenti_onaylari_listele")).toHaveLength(2);
    expect(mesajlar()).toEqual(["Approval revoked: talbrtune · HR"]);

    fireEvent.click(screen.getByRole("button", { name: "Revoke the approval of talbrtune for PROD" }));
    await within(bolum()).findByText("No plugin may use a connection's login yet. A plugin asks the first time it needs one.");
    expect(bolum().querySelector("table")).toBeNull();
  });

  it("shows a failed listing and a failed revoke in the section, keeps the rows, and reads again when the window comes forward", async () => {
    listeHatasi = "eklenti-onaylari.json: parse error at line 1";
    await ac({ kategori: "eklentiler" });
    const uyari = await within(bolum()).findByRole("alert");
    expect(uyari.textContent).toBe("The approvals could not be read: eklenti-onaylari.json: parse error at line 1");
    expect(bolum().querySelector("table")).toBeNull();

    listeHatasi = null;
    act(() => {
      window.dispatchEvent(new Event("focus"));
    });
    await waitFor(() => expect(satirlar()).toHaveLength(2));
    expect(within(bolum()).queryByRole("alert")).toBeNull();

    geriAlmaHatasi = "dosya yazılamadı: disk full";
    fireEvent.click(screen.getByRole("button", { name: "Revoke the approval of talbrtune for HR" }));
    await within(bolum()).findByText("The approval could not be revoked: dosya yazılamadı: disk full");
    expect(satirlar()).toHaveLength(2);
    expect(mesajlar()).toEqual([]);
    for (const b of within(bolum()).getAllByRole("button", { name: /^Revoke the approval/ })) expect((b as HTMLButtonElement).disabled).toBe(false);
  });

  it("speaks Turkish, with the time in the Turkish form", async () => {
    ayarlariGuncelle({ dil: "tr" });
    await ac({ kategori: "eklentiler" });
    await waitFor(() => expect(satirlar()).toHaveLength(2));
    expect(within(bolum()).getAllByRole("columnheader").map((h) => h.textContent)).toEqual(["Eklenti", "Bağlantı", "Onaylandı", ""]);
    const yerel = new Date(ZAMAN).toLocaleString("tr-TR", { dateStyle: "medium", timeStyle: "short" });
    expect(satirlar()).toEqual([
      ["talbrtune", "HR", yerel, "Geri al"],
      ["talbrtune", "PROD", "Bilinmiyor", "Geri al"],
    ]);
    expect(screen.getByRole("button", { name: "talbrtune eklentisinin HR onayını geri al" })).toBeTruthy();
  });
});

describe("reading the core's reply", () => {
  it.each([
    ["not a list", { eklenti: "a" }, []],
    ["entries of another shape dropped", [null, 5, { eklenti: "a" }, { eklenti: "a", baglanti: 3 }], []],
    ["a time that does not parse counts as unknown", [{ eklenti: "a", baglanti: "B", zaman: "dün" }], [{ eklenti: "a", baglanti: "B", zaman: null }]],
    ["a missing time too", [{ eklenti: "a", baglanti: "B" }], [{ eklenti: "a", baglanti: "B", zaman: null }]],
    ["the core's order kept", [{ eklenti: "z", baglanti: "A", zaman: ZAMAN }, { eklenti: "a", baglanti: "B", zaman: null }], [{ eklenti: "z", baglanti: "A", zaman: ZAMAN }, { eklenti: "a", baglanti: "B", zaman: null }]],
  ])("%s", (_, ham, beklenen) => {
    expect(onaylariCoz(ham)).toEqual(beklenen);
  });
});
