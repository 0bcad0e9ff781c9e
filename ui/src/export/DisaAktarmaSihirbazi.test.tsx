import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { DisaAktarmaSihirbazi } from "./DisaAktarmaSihirbazi";

type Yanitlar = Record<string, unknown | ((args: Record<string, unknown>) => unknown)>;

let kabuk: SahteKabuk;
function kur(yanitlar: Yanitlar) {
  kabuk = sahteKabukKur("export", (cmd, args) => {
    const y = yanitlar[cmd];
    const d = typeof y === "function" ? (y as (a: Record<string, unknown>) => unknown)(args ?? {}) : y;
    if (d instanceof Error) throw d.message;
    return d ?? null;
  });
}
const cagrilar = (cmd: string) => kabuk.komutlar().filter((g) => g.cmd === cmd).map((g) => g.args as Record<string, any>);
const SAYIM = { toplam: 42, invalid: 1, gruplar: [{ owner: "HR", tip: "TABLE", adet: 42, invalid: 1 }], ornekler: [{ owner: "HR", ad: "EMP", tip: "TABLE" }], sureMs: 3.2 };
const SEMALAR = [{ owner: "HR", adet: 42 }, { owner: "SALES", adet: 7 }];
const uzun = { timeout: 4000 };

beforeEach(() => cagriDurumunuSifirla());
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
});

describe("the export wizard", () => {
  it("keeps a prefilled scope over the automatic profile and takes every other setting from the profile", async () => {
    const oto = { ad: "__son@HR", baglanti: "HR", sonKullanim: "", ayarlar: { kapsam: { semalar: ["SALES"] }, cikti: { paralel: 2, dizin: "/out" } } };
    kur({ export_semalar: SEMALAR, export_profiller: [oto], export_sayim: SAYIM, export_kosular: [] });
    const onceden = { semalar: ["HR"], tipler: [], objeler: [{ owner: "HR", ad: "EMP", tip: "TABLE" }] };
    render(<DisaAktarmaSihirbazi baglanti="HR" onceden={onceden} onMesaj={vi.fn()} onKapat={vi.fn()} />);
    await vi.waitFor(() => expect(cagrilar("export_sayim")).toHaveLength(1), uzun);
    expect(cagrilar("export_sayim")[0]!.kapsam).toMatchObject({ semalar: ["HR"], tipler: [], seciliObjeler: onceden.objeler, bagimlilar: false });
    await screen.findByText("Start export (42 objects)");
    expect(screen.getByText("/out/{baglanti}_{tarih}")).toBeTruthy();
  });

  it("shows a broken regular expression under the filter and asks for no count; the last count stays", async () => {
    kur({ export_semalar: SEMALAR, export_profiller: [], export_sayim: SAYIM });
    render(<DisaAktarmaSihirbazi baglanti="HR" onceden={null} onMesaj={vi.fn()} onKapat={vi.fn()} />);
    await vi.waitFor(() => expect(cagrilar("export_sayim")).toHaveLength(1), uzun);
    // Without a profile or prefill the largest schema is taken.
    expect(cagrilar("export_sayim")[0]!.kapsam.semalar).toEqual(["HR"]);
    fireEvent.change(screen.getByPlaceholderText("CUSTOMER_ORDER%, INVOICE%"), { target: { value: "re:(" } });
    await vi.waitFor(() => expect(screen.getByTestId("exp-sayim-hata").textContent).not.toBe(""), uzun);
    expect(cagrilar("export_sayim")).toHaveLength(1);
    expect((screen.getByTestId("exp-ana-dugme") as HTMLButtonElement).disabled).toBe(false);
  });

  it("a start without a folder opens the picker; cancelled, it warns and moves to the Output step without starting", async () => {
    kur({ export_semalar: SEMALAR, export_profiller: [], export_sayim: SAYIM, export_dizin_sec: null });
    const onMesaj = vi.fn();
    render(<DisaAktarmaSihirbazi baglanti="HR" onceden={null} onMesaj={onMesaj} onKapat={vi.fn()} />);
    const dugme = await screen.findByText("Start export (42 objects)", {}, uzun);
    fireEvent.click(dugme);
    await vi.waitFor(() => expect(onMesaj).toHaveBeenCalledWith("Choose an output folder first."));
    expect(screen.getByTestId("exp-adim-cikti")).toBeTruthy();
    expect(cagrilar("export_dizin_sec")).toHaveLength(1);
    expect(cagrilar("export_baslat")).toHaveLength(0);
  });

  it("asks about existing files, sends the choice, keeps 'sor' in the automatic profile and follows the run", async () => {
    let durum: unknown = null;
    kur({
      export_semalar: SEMALAR,
      export_profiller: [{ ad: "__son@HR", baglanti: "HR", sonKullanim: "", ayarlar: { cikti: { dizin: "/out" } } }],
      export_sayim: SAYIM,
      export_kosular: [],
      export_cakisma: { dizin: "/out/HR_1", sayi: 12, ornekler: ["a.sql", "b.sql"] },
      export_baslat: () => {
        durum = { toplam: 4, biten: 4, bitti: false, dizin: "/out/HR_1", satirlar: [{ is: "1", obje: "HR.EMP", asama: "Ddl", durum: "tamam" }] };
        return { dizin: "/out/HR_1" };
      },
      export_durum: () => durum,
    });
    const onMesaj = vi.fn();
    render(<DisaAktarmaSihirbazi baglanti="HR" onceden={null} onMesaj={onMesaj} onKapat={vi.fn()} />);
    fireEvent.click(await screen.findByText("Start export (42 objects)", {}, uzun));
    const dialog = await screen.findByRole("dialog");
    expect(dialog.textContent).toContain("12 output file(s) already exist in /out/HR_1:");
    expect(dialog.textContent).toContain("…");
    expect(cagrilar("export_baslat")).toHaveLength(0);
    fireEvent.click(screen.getByText("Write numbered copies"));
    await vi.waitFor(() => expect(cagrilar("export_baslat")).toHaveLength(1));
    expect(cagrilar("export_baslat")[0]).toMatchObject({ baglanti: "HR", devamDizini: null, ayarlar: { cikti: { mevcutDosya: "numarala" } } });
    await vi.waitFor(() => expect(onMesaj).toHaveBeenCalledWith("Export started: /out/HR_1"));
    const kayitlar = cagrilar("export_profil_kaydet").map((a) => a.profil);
    expect(kayitlar.at(-1)).toMatchObject({ ad: "__son@HR", baglanti: "HR", sonKullanim: "", ayarlar: { cikti: { mevcutDosya: "sor" } } });
    // Every job is done but the core has not said ended: the percentage holds at 99.
    const ilerleme = await screen.findByTestId("exp-ilerleme");
    expect(ilerleme.textContent).toContain("99%");
    expect(screen.queryByTestId("exp-ana-dugme")).toBeNull();
    durum = { ...(durum as object), bitti: true, sureMs: 1200 };
    await vi.waitFor(() => expect(screen.getByTestId("exp-ilerleme").textContent).toContain("Export finished: /out/HR_1"), uzun);
    expect(screen.getByTestId("exp-ilerleme").textContent).toContain("100%");
    fireEvent.click(screen.getByText("New export"));
    expect(await screen.findByTestId("exp-adim-kapsam")).toBeTruthy();
  });

  it("reopened during a run goes straight to the progress view", async () => {
    kur({
      export_semalar: SEMALAR,
      export_profiller: [],
      export_sayim: SAYIM,
      export_durum: { toplam: 10, biten: 3, bitti: false, sureMs: 3000, dizin: "/out/HR_1", duraklatildi: true, satirlar: [] },
    });
    render(<DisaAktarmaSihirbazi baglanti="HR" onceden={null} onMesaj={vi.fn()} onKapat={vi.fn()} />);
    const ilerleme = await screen.findByTestId("exp-ilerleme", {}, uzun);
    expect(ilerleme.textContent).toContain("Exporting HR → /out/HR_1");
    expect(ilerleme.textContent).toContain("about 0:07 left");
    expect(ilerleme.textContent).toContain("Paused");
    fireEvent.click(screen.getByText("Resume"));
    await vi.waitFor(() => expect(cagrilar("export_duraklat")).toEqual([{ durum: false }]));
    fireEvent.click(screen.getByText("Cancel run"));
    fireEvent.click(screen.getByText("Yes, cancel"));
    await vi.waitFor(() => expect(cagrilar("export_iptal")).toHaveLength(1));
  });

  it("offers an unfinished run's resumption and deletes a run only once confirmed", async () => {
    const kosu = (ad: string, p: object) => ({ dizin: `/out/${ad}`, ad, baglanti: "HR", baslangic: "2026-12-15 18:00:00", bitis: null, toplam: 10, biten: 3, hatali: 0, boyutBayt: 2048, ayarVar: true, hatalar: [], ...p });
    kur({
      export_semalar: SEMALAR,
      export_profiller: [{ ad: "__son@HR", baglanti: "HR", sonKullanim: "", ayarlar: { cikti: { dizin: "/out" } } }],
      export_sayim: SAYIM,
      export_kosular: [kosu("HR_1", {}), kosu("HR_0", { bitis: "2026-12-14 19:00:00", hatali: 2, hatalar: [{ is: "ddl:HR.V", hata: "ORA-00942" }] }), kosu("OLD", { ayarVar: false })],
      export_kosu_sil: null,
    });
    const onMesaj = vi.fn();
    render(<DisaAktarmaSihirbazi baglanti="HR" onceden={null} onMesaj={onMesaj} onKapat={vi.fn()} />);
    fireEvent.click(await screen.findByText("Runs", { selector: ".exp-adim-ad" }, uzun));
    const satir = (ad: string) => document.querySelector(`[data-kosu="${ad}"]`)!;
    await vi.waitFor(() => expect(satir("HR_1")).not.toBeNull(), uzun);
    expect(satir("HR_1").getAttribute("data-durum")).toBe("yarim");
    expect(satir("HR_1").textContent).toContain("Resume (7 left)");
    expect(satir("HR_0").getAttribute("data-durum")).toBe("hatali");
    expect(satir("OLD").textContent).not.toContain("Resume");
    fireEvent.click(screen.getByText("Show errors (2)"));
    expect(await screen.findByText("ddl:HR.V — ORA-00942")).toBeTruthy();
    fireEvent.click(satir("HR_0").querySelector("button:last-child")!);
    expect(screen.getByText(/Delete this run's folder with all its files\? HR_0/)).toBeTruthy();
    expect(cagrilar("export_kosu_sil")).toHaveLength(0);
    fireEvent.click(screen.getByText("Yes, delete"));
    await vi.waitFor(() => expect(onMesaj).toHaveBeenCalledWith("Run deleted: HR_0"));
    expect(cagrilar("export_kosu_sil")).toEqual([{ dizin: "/out/HR_0" }]);
    expect(satir("HR_0")).toBeNull();
  });
});
