import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { DbaSayfasi } from "../dba/DbaSayfasi";
import { EklentilerSayfasi } from "./EklentilerSayfasi";

const AYAR = { id: "talbrtune", ad: "Tune", surum: "1.2", calisiyor: false, llm_sunucu: { model_dosyasi: "m.gguf", model_url: "http://x/m" }, model_hazir: false, model_indiriliyor: true, model_duraklatilmis: false, sekme: { form_alanlari: ["sql", "sqlid"] } };
let yanit: Record<string, unknown>;
let k: SahteKabuk;

beforeEach(() => {
  cagriDurumunuSifirla();
  yanit = { eklenti_listele: [AYAR], eklenti_model_durumu: { var: false, boyut: null, indiriliyor: false, duraklatilmis: false } };
  k = sahteKabukKur("main", (cmd) => {
    const y = yanit[cmd];
    if (y instanceof Error) throw y.message;
    return y ?? null;
  });
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
  ayarlariGuncelle({ ...VARSAYILAN });
});

describe("the plug-ins tab", () => {
  it("shows the Turkish description, the size rounded, and an error through its code tail", async () => {
    ayarlariGuncelle({ ...VARSAYILAN, dil: "tr" });
    yanit.magaza_katalog_getir = [{ id: "p", ad: "Paket", surum: "2", aciklama: "English", aciklama_tr: "Türkçe", boyut_mb: 12.6 }];
    yanit.magaza_indir = new Error("Disk dolu\u001f{\"kod\":\"ENOSPC\"}");
    const mesajlar: string[] = [];
    render(<EklentilerSayfasi onMesaj={(m) => mesajlar.push(m)} />);
    fireEvent.click(screen.getByRole("button", { name: "Mağaza" }));
    fireEvent.click(await screen.findByText("Paket"));
    expect(screen.getByText("Türkçe")).toBeTruthy();
    expect(screen.getByText("~13 MB")).toBeTruthy();
    expect(screen.queryByText("English")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "İndir" }));
    await waitFor(() => expect(mesajlar).toEqual(["Disk dolu"]));
    // The install button comes only with a verified download.
    expect(screen.queryByRole("button", { name: "Kur…" })).toBeNull();
    act(() => k.olay("magaza://p/ilerleme", { ev: "indirme-dogrulandi", dosya: "/i/p.run", sha256: "ab12" }));
    fireEvent.click(screen.getByRole("button", { name: "Kur…" }));
    expect(screen.getByRole("dialog", { name: "Paket kurulsun mu?" }).textContent).toContain("ab12");
  });

  it("a store that is not configured says so in the list", async () => {
    yanit.magaza_katalog_getir = new Error("The store is not configured");
    render(<EklentilerSayfasi onMesaj={() => {}} />);
    fireEvent.click(screen.getByRole("button", { name: "Store" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Store unavailable: The store is not configured");
  });
});

describe("a plug-in where no sandbox can run", () => {
  it("says what full rights mean, starts nowhere until accepted, and asks the core once accepted", async () => {
    const YALIN = { id: "yalin", ad: "Yalın", surum: "0.1", calisiyor: false, llm_sunucu: null, korumali: false, tam_yetki_onayli: false };
    yanit.eklenti_listele = [YALIN];
    render(<EklentilerSayfasi onMesaj={() => {}} />);
    fireEvent.click(await screen.findByText("Yalın"));
    expect(screen.getByRole("alert").textContent).toContain("full rights");
    yanit.eklenti_listele = [{ ...YALIN, tam_yetki_onayli: true }];
    fireEvent.click(screen.getByRole("button", { name: "Accept full rights for this plug-in" }));
    await waitFor(() => expect(screen.queryByRole("button", { name: "Accept full rights for this plug-in" })).toBeNull());
    expect(k.giden.some((c) => c.cmd === "eklenti_tam_yetki_onayla" && c.args?.id === "yalin")).toBe(true);
    expect(screen.getByText("Runs with your full rights: you accepted this, and removing the plug-in takes it back.")).toBeTruthy();
  });

  it("keeps Start off on the DBA page until then", async () => {
    yanit.eklenti_listele = [{ id: "yalin", ad: "Yalın", surum: "0.1", calisiyor: false, llm_sunucu: null, korumali: false, tam_yetki_onayli: false }];
    render(<DbaSayfasi aktifMi aktifBaglanti="HR" prodMu={false} kimlik={null} ortam="dev" istenenGorunum={null} onMesaj={() => {}} onOlcum={() => {}} />);
    fireEvent.click(await screen.findByRole("button", { name: "Yalın" }));
    expect((screen.getByRole("button", { name: "Start" }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByText(/Accept full rights for this plug-in in the Plug-ins tab first/)).toBeTruthy();
  });
});

describe("the DBA page's plug-in group", () => {
  it("lists the plugins after the sections; start stays off while the model is not ready", async () => {
    render(<DbaSayfasi aktifMi aktifBaglanti="HR" prodMu={false} kimlik={null} ortam="dev" istenenGorunum={null} onMesaj={() => {}} onOlcum={() => {}} />);
    const dugme = await screen.findByRole("button", { name: "Tune" });
    expect(dugme.closest('[role="group"]')?.getAttribute("aria-label")).toBe("PLUGINS");
    fireEvent.click(dugme);
    expect((screen.getByRole("button", { name: "Start" }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByText("The model is still downloading — the plugin can start once it is complete.")).toBeTruthy();
    // A section button brings the section back.
    fireEvent.click(document.querySelector('[data-dba-bolum="ozet"]')!);
    expect(screen.queryByRole("button", { name: "Start" })).toBeNull();
  });
});
