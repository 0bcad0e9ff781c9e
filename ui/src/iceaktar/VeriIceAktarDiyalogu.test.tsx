import { cleanup, configure, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { VeriIceAktarDiyalogu } from "./VeriIceAktarDiyalogu";

// The waits are for events; on a busy machine they may take longer than the library's default second.
configure({ asyncUtilTimeout: 5000 });

const KOLONLAR = [
  { COLUMN_NAME: "ID", DATA_TYPE: "NUMBER", NULLABLE: "N", DATA_DEFAULT: null, DATA_LENGTH: 22, CHAR_LENGTH: 0 },
  { COLUMN_NAME: "AD", DATA_TYPE: "VARCHAR2", NULLABLE: "Y", DATA_LENGTH: 10, CHAR_LENGTH: 10 },
];
const b64 = (m: string) => btoa(String.fromCharCode(...new TextEncoder().encode(m)));

let kabuk: SahteKabuk;
let dosya: { ad: string; icerikB64: string } | null;
let acmaHatasi: string | null = null;
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  kabuk = sahteKabukKur("main", (cmd, a) => {
    if (cmd === "describe_getir") return { kolonlar: KOLONLAR };
    if (cmd === "veri_dosyasi_ac") {
      if (acmaHatasi) throw acmaHatasi;
      return dosya ? { yol: `/tmp/${dosya.ad}`, ...dosya } : null;
    }
    if (cmd === "veri_ice_aktar") return { eklenen: (a?.satirlar as unknown[]).length, sureMs: 12 };
    return null;
  });
});
afterEach(() => {
  acmaHatasi = null;
  cleanup();
  sahteKabukKaldir();
});

function ac(prod = false) {
  const onBitti = vi.fn();
  const onKapat = vi.fn();
  render(<VeriIceAktarDiyalogu baglanti="HR" owner="HR" tablo="T" prod={prod} onKapat={onKapat} onBitti={onBitti} />);
  return { onBitti, onKapat };
}
const calistir = () => screen.getByRole("button", { name: "Import" }) as HTMLButtonElement;
const sec = async (ad: string, metin: string) => {
  dosya = { ad, icerikB64: b64(metin) };
  fireEvent.click(screen.getByRole("button", { name: /Choose file/ }));
  await screen.findByText(`/tmp/${ad}`.slice(5));
};

describe("data import wizard", () => {
  it("an unmapped required column disables the run and is named; mapping it lets one call carry all rows", async () => {
    const { onBitti, onKapat } = ac();
    await screen.findByText("ID *");
    await sec("a.csv", "NO;AD\n1;x\n2;y\n");
    expect(screen.getByText(/Unmapped NOT NULL columns: ID/)).toBeTruthy();
    expect(calistir().disabled).toBe(true);
    fireEvent.change(screen.getByRole("combobox", { name: "ID" }), { target: { value: "0" } });
    expect(calistir().disabled).toBe(false);
    fireEvent.click(calistir());
    await waitFor(() => expect(onBitti).toHaveBeenCalledWith("2 rows imported into HR.T (12 ms)"));
    expect(onKapat).toHaveBeenCalled();
    const giden = kabuk.komutlar().filter((k) => k.cmd === "veri_ice_aktar");
    expect(giden).toHaveLength(1);
    expect(giden[0]!.args).toEqual({ baglanti: "HR", sql: 'INSERT INTO "HR"."T" ("ID", "AD") VALUES (:1, :2)', satirlar: [["1", "x"], ["2", "y"]] });
  });

  it("another file with the same names rebuilds the mapping over the user's choice", async () => {
    ac();
    await screen.findByText("ID *");
    await sec("a.csv", "ID,AD\n1,x\n");
    const ad = () => (screen.getByRole("combobox", { name: "AD" }) as HTMLSelectElement).value;
    expect(ad()).toBe("1");
    fireEvent.change(screen.getByRole("combobox", { name: "AD" }), { target: { value: "-1" } });
    expect(ad()).toBe("-1");
    await sec("b.csv", "ID,AD\n2,y\n");
    await waitFor(() => expect(ad()).toBe("1"));
  });

  it("erroneous rows block until skipped; production needs its tick", async () => {
    ac(true);
    await screen.findByText("ID *");
    await sec("b.csv", "ID,AD\n1,ok\nx,toolongvalue\n");
    expect(screen.getByText(/^1 rows don't fit the target column type/)).toBeTruthy();
    expect(screen.getByTitle("ID: not a number").textContent).toBe("x");
    expect(screen.getByTitle("AD: longer than 10 characters").textContent).toBe("toolongvalue");
    expect(calistir().disabled).toBe(true);
    fireEvent.click(screen.getByRole("checkbox", { name: "Skip these rows" }));
    expect(calistir().disabled).toBe(true);
    fireEvent.click(screen.getByRole("checkbox", { name: /PRODUCTION/ }));
    expect(calistir().disabled).toBe(false);
  });

  it("a file that is not a workbook shows the ZIP text; an empty one says it has no rows", async () => {
    ac();
    await screen.findByText("ID *");
    dosya = { ad: "bad.XLSX", icerikB64: b64("not a zip") };
    fireEvent.click(screen.getByRole("button", { name: /Choose file/ }));
    await screen.findByText("The file could not be parsed: zip: end of central directory not found");
    dosya = { ad: "bos.csv", icerikB64: b64("\n\n") };
    fireEvent.click(screen.getByRole("button", { name: /Choose file/ }));
    await screen.findByText("The file has no rows");
  });

  it.each([
    ["the file cannot be read", () => (acmaHatasi = "Permission denied"), "Permission denied"],
    ["it is no workbook", () => (dosya = { ad: "bad.xlsx", icerikB64: b64("not a zip") }), /^The file could not be parsed/],
    ["it has no rows", () => (dosya = { ad: "bos.csv", icerikB64: b64("\n") }), "The file has no rows"],
  ])("a failed pick (%s) drops the file picked before and disables Import", async (_, bozuk, metin) => {
    ac();
    await screen.findByText("ID *");
    await sec("a.csv", "ID,AD\n1,x\n");
    expect(calistir().disabled).toBe(false);
    bozuk();
    fireEvent.click(screen.getByRole("button", { name: /Choose file/ }));
    await screen.findByText(metin);
    expect(screen.queryByText("a.csv")).toBeNull();
    expect(calistir().disabled).toBe(true);
    fireEvent.click(calistir());
    expect(kabuk.komutlar().filter((k) => k.cmd === "veri_ice_aktar")).toHaveLength(0);
  });

  it("a cancelled pick keeps the file", async () => {
    ac();
    await screen.findByText("ID *");
    await sec("a.csv", "ID,AD\n1,x\n");
    dosya = null;
    fireEvent.click(screen.getByRole("button", { name: /Choose file/ }));
    await waitFor(() => expect(kabuk.komutlar().filter((k) => k.cmd === "veri_dosyasi_ac")).toHaveLength(2));
    expect(screen.getByText("a.csv")).toBeTruthy();
    expect(calistir().disabled).toBe(false);
  });
});
