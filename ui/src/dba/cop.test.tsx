import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { CopBolumu } from "./CopBolumu";

const UZUN = "T".repeat(126);
const SATIRLAR = [
  { OWNER: "HR", OBJECT_NAME: "BIN$abc==$0", ORIGINAL_NAME: "ORDERS", DROPTIME: "2026-12-15:10:00:00", CAN_UNDROP: "YES", MB: 0.3 },
  { OWNER: "HR", OBJECT_NAME: "BIN$def==$0", ORIGINAL_NAME: UZUN, DROPTIME: "2026-12-14:10:00:00", CAN_UNDROP: "YES", MB: 2048.6 },
  { OWNER: "HR", OBJECT_NAME: "BIN$ghi==$0", ORIGINAL_NAME: "GONE", DROPTIME: "2026-12-13:10:00:00", CAN_UNDROP: "NO", MB: null },
];

let k: SahteKabuk;
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  k = sahteKabukKur("main", (cmd, a) => {
    if (cmd === "dba_geri_getir" && !a?.yeniAd) throw "ORA-38312: original name is used by an existing object";
    return `${String(a?.owner)}.${String(a?.yeniAd)} restored from the recycle bin`;
  });
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
});

const geriCagrilari = () => k.komutlar().filter((g) => g.cmd === "dba_geri_getir").map((g) => g.args);

describe("the recycle bin", () => {
  it("sizes in KB and MB; restore only where the table can be undropped", () => {
    render(<CopBolumu veri={SATIRLAR} baglanti="HR" prod={false} onMesaj={() => {}} onYenile={() => {}} />);
    const satirlar = document.querySelectorAll(".dba-cop tbody tr");
    expect([...satirlar].map((s) => s.querySelectorAll("td")[3]!.textContent)).toEqual(["307 KB", "2,049 MB", ""]);
    expect([...satirlar].map((s) => s.querySelectorAll("button").length)).toEqual([1, 1, 0]);
  });

  it("ORA-38312 opens the rename dialog with _ESKI cut to 128; a blank name keeps Restore off; the name is sent trimmed", async () => {
    const mesaj = vi.fn();
    const yenile = vi.fn();
    render(<CopBolumu veri={SATIRLAR} baglanti="HR" prod={false} onMesaj={mesaj} onYenile={yenile} />);
    fireEvent.click(document.querySelectorAll(".dba-cop tbody tr")[1]!.querySelector("button")!);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Confirm" })));
    const d = await screen.findByRole("dialog", { name: "Restore under a new name" });
    expect(geriCagrilari()).toEqual([{ baglanti: "HR", owner: "HR", obje: UZUN, bin: "BIN$def==$0", yeniAd: null }]);
    const giris = d.querySelector("input")!;
    expect(giris.value).toBe(`${UZUN}_E`);
    expect(document.activeElement).toBe(giris);
    const dugme = screen.getByRole("button", { name: "Restore" }) as HTMLButtonElement;
    fireEvent.change(giris, { target: { value: "   " } });
    expect(dugme.disabled).toBe(true);
    fireEvent.change(giris, { target: { value: `  ${"N".repeat(140)}` } });
    expect(giris.value).toHaveLength(128);
    fireEvent.change(giris, { target: { value: " ORDERS_OLD " } });
    await act(async () => fireEvent.click(dugme));
    expect(geriCagrilari().at(-1)).toEqual({ baglanti: "HR", owner: "HR", obje: UZUN, bin: "BIN$def==$0", yeniAd: "ORDERS_OLD" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(mesaj).toHaveBeenCalledWith("HR.ORDERS_OLD restored from the recycle bin", "bilgi");
    expect(yenile).toHaveBeenCalledTimes(1);
  });

  it("another error goes to the messages with the restore title and opens no rename dialog", async () => {
    k.yanitlayici = () => {
      throw "ORA-01031: insufficient privileges";
    };
    const mesaj = vi.fn();
    render(<CopBolumu veri={SATIRLAR} baglanti="HR" prod onMesaj={mesaj} onYenile={() => {}} />);
    fireEvent.click(document.querySelector(".dba-cop tbody tr button")!);
    const onay = screen.getByRole("button", { name: "Confirm" }) as HTMLButtonElement;
    expect(onay.disabled).toBe(true);
    fireEvent.click(screen.getByRole("checkbox"));
    await act(async () => fireEvent.click(onay));
    expect(mesaj).toHaveBeenCalledWith(expect.stringMatching(/^Restore table error: .*ORA-01031/), "hata");
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
