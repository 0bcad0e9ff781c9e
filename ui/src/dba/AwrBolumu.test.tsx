import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { DbaSayfasi } from "./DbaSayfasi";

const GEC_ACIK =
  "The licensed monitoring layer is off (Diagnostics/Tuning Pack). No query was built — enable it under Settings → Monitoring; on an unlicensed database this carries audit risk.";
const SNAPLAR = [
  { SNAP_ID: 125, BASLANGIC: "2026-12-16 12:00", BITIS: "2026-12-16 12:30", DAKIKA: 30 },
  { SNAP_ID: 120, BASLANGIC: "2026-12-16 09:00", BITIS: "2026-12-16 10:00", DAKIKA: 60 },
];
const HTML = '<html><body><a href="#s">go</a><h2 id="s">Top SQL</h2><script>parent.yazildi = 1</script></body></html>';

let k: SahteKabuk;
let yanitlar: Record<string, (a: Record<string, unknown> | null) => unknown>;
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  yanitlar = {
    dba_awr_snapshotlar: () => SNAPLAR,
    dba_awr_rapor: (a) => (a?.bicim === "metin" ? "WORKLOAD REPOSITORY report" : HTML),
    dba_addm_rapor: () => "ADDM Report for Task 'TALBR_ADDM_120_125'",
    dosya_kaydet: (a) => ({ ad: a?.onerilenAd, yol: `/tmp/${String(a?.onerilenAd)}` }),
  };
  k = sahteKabukKur("main", (cmd, a) => (yanitlar[cmd] ? yanitlar[cmd](a) : null));
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
});

const cagrilar = (cmd: string) => k.komutlar().filter((g) => g.cmd === cmd).map((g) => g.args);
const bolum = () => document.querySelector<HTMLElement>('[data-testid="awr-bolumu"]')!;
const dugme = (ad: string) => screen.getByRole("button", { name: ad }) as HTMLButtonElement;
const secici = (etiket: string) => screen.getByLabelText(etiket) as HTMLSelectElement;

async function sayfa(baglanti = "HR", mesaj = vi.fn()) {
  const r = render(
    <DbaSayfasi aktifMi aktifBaglanti={baglanti} prodMu={false} kimlik={null} ortam="dev" istenenGorunum={null} onMesaj={mesaj} onOlcum={() => {}} />,
  );
  await act(async () => fireEvent.click(document.querySelector('[data-dba-bolum="awr"]')!));
  return { ...r, mesaj };
}
async function yukle() {
  await act(async () => fireEvent.click(dugme("Load snapshot list")));
}

describe("the AWR / ADDM section", () => {
  it("is built: the toolbar's button is on and loads nothing until asked; the licence note is on top", async () => {
    await sayfa();
    expect((document.querySelector('[data-dba-bolum="awr"]') as HTMLButtonElement).disabled).toBe(false);
    expect(bolum().firstElementChild!.textContent).toBe("⚠ Requires the Oracle Diagnostics Pack license (AWR/ADDM are separately licensed Enterprise Edition options).");
    expect(cagrilar("dba_awr_snapshotlar")).toEqual([]);
    expect(bolum().textContent).toContain("▥ No report yet — pick a snapshot range and generate one");
  });

  it("loads the list once, preselects 120 → 125 with its duration; an HTML AWR report shows in a frame without allow-scripts; save as awr_120_125.html", async () => {
    const { mesaj } = await sayfa();
    await yukle();
    expect(cagrilar("dba_awr_snapshotlar")).toEqual([{ baglanti: "HR" }]);
    expect(screen.queryByRole("button", { name: "Load snapshot list" })).toBeNull();
    expect(secici("Begin snapshot").value).toBe("120");
    expect(secici("End snapshot").value).toBe("125");
    expect([...secici("End snapshot").options].map((o) => o.textContent)).toEqual(["#125 — 2026-12-16 12:00 · 30 min", "#120 — 2026-12-16 09:00 · 60 min"]);
    expect(bolum().querySelector(".dba-awr-sure")!.textContent).toBe("Duration: 2h 30m");
    await act(async () => fireEvent.click(dugme("▶ AWR report")));
    expect(cagrilar("dba_awr_rapor")).toEqual([{ baglanti: "HR", baslangicSnap: 120, bitisSnap: 125, bicim: "html" }]);
    const f = bolum().querySelector("iframe")!;
    expect(f.getAttribute("sandbox")).toBe("allow-same-origin");
    expect(f.getAttribute("sandbox")).not.toMatch(/allow-scripts/);
    expect(f.getAttribute("srcdoc")).toContain('<base href="about:srcdoc">');
    expect(f.getAttribute("srcdoc")).toContain('<h2 id="s">Top SQL</h2>');
    expect(bolum().querySelector(".dba-awr-rapor-bar")!.textContent).toMatch(/^AWR ReportSnapshot #120 → #125 · Generated \d\d:\d\d:\d\dCopySave$/);
    await act(async () => fireEvent.click(dugme("Save")));
    expect(cagrilar("dosya_kaydet")).toEqual([{ icerik: HTML, yol: null, onerilenAd: "awr_120_125.html" }]);
    expect(mesaj).toHaveBeenCalledWith("Saved: /tmp/awr_120_125.html", "bilgi");
  });

  it("ADDM is always text, whatever the format says, and saves as addm_120_125.txt; a text AWR report is text too", async () => {
    const kopya = vi.fn(async () => {});
    Object.defineProperty(navigator, "clipboard", { value: { writeText: kopya }, configurable: true });
    await sayfa();
    await yukle();
    expect(secici("Format").value).toBe("html");
    await act(async () => fireEvent.click(dugme("▶ ADDM report")));
    expect(cagrilar("dba_addm_rapor")).toEqual([{ baglanti: "HR", baslangicSnap: 120, bitisSnap: 125 }]);
    expect(bolum().querySelector("iframe")).toBeNull();
    expect(bolum().querySelector("pre.dba-awr-metin")!.textContent).toBe("ADDM Report for Task 'TALBR_ADDM_120_125'");
    expect(bolum().querySelector(".dba-awr-rapor-bar strong")!.textContent).toBe("ADDM Report");
    await act(async () => fireEvent.click(dugme("Save")));
    await act(async () => fireEvent.click(dugme("Copy")));
    expect(cagrilar("dosya_kaydet").at(-1)).toEqual({ icerik: "ADDM Report for Task 'TALBR_ADDM_120_125'", yol: null, onerilenAd: "addm_120_125.txt" });
    expect(kopya).toHaveBeenCalledWith("ADDM Report for Task 'TALBR_ADDM_120_125'");

    await act(async () => fireEvent.change(secici("Format"), { target: { value: "metin" } }));
    await act(async () => fireEvent.click(dugme("▶ AWR report")));
    expect(cagrilar("dba_awr_rapor").at(-1)).toMatchObject({ bicim: "metin" });
    expect(bolum().querySelector("pre.dba-awr-metin")!.textContent).toBe("WORKLOAD REPOSITORY report");
    await act(async () => fireEvent.click(dugme("Save")));
    expect(cagrilar("dosya_kaydet").at(-1)).toMatchObject({ onerilenAd: "awr_120_125.txt" });
  });

  it("one snapshot disables both buttons with the range line; begin 125 → end 120 disables, 120 → 125 enables", async () => {
    yanitlar.dba_awr_snapshotlar = () => SNAPLAR.slice(0, 1);
    const { unmount } = await sayfa();
    await yukle();
    expect([secici("Begin snapshot").value, secici("End snapshot").value]).toEqual(["125", "125"]);
    expect(dugme("▶ AWR report").disabled).toBe(true);
    expect(dugme("▶ ADDM report").disabled).toBe(true);
    expect(bolum().textContent).toContain("End snapshot must come after the begin snapshot");
    unmount();

    yanitlar.dba_awr_snapshotlar = () => SNAPLAR;
    await sayfa("PRD");
    await yukle();
    await act(async () => fireEvent.change(secici("Begin snapshot"), { target: { value: "125" } }));
    await act(async () => fireEvent.change(secici("End snapshot"), { target: { value: "120" } }));
    expect(dugme("▶ AWR report").disabled).toBe(true);
    expect(dugme("▶ ADDM report").disabled).toBe(true);
    expect(bolum().querySelector(".dba-awr-sure")).toBeNull();
    await act(async () => fireEvent.change(secici("Begin snapshot"), { target: { value: "120" } }));
    await act(async () => fireEvent.change(secici("End snapshot"), { target: { value: "125" } }));
    expect(dugme("▶ AWR report").disabled).toBe(false);
    expect(dugme("▶ ADDM report").disabled).toBe(false);
    expect(bolum().textContent).not.toContain("End snapshot must come after");
  });

  it("an empty list shows 'no snapshots' and no selectors; an empty report shows 'no report yet', not an empty frame", async () => {
    yanitlar.dba_awr_snapshotlar = () => [];
    const { unmount } = await sayfa();
    await yukle();
    expect(bolum().textContent).toContain("No AWR snapshots found.");
    expect(screen.queryByLabelText("Begin snapshot")).toBeNull();
    expect(screen.queryByRole("button", { name: "Load snapshot list" })).toBeNull();
    unmount();

    yanitlar.dba_awr_snapshotlar = () => SNAPLAR;
    yanitlar.dba_awr_rapor = () => "";
    await sayfa();
    await yukle();
    await act(async () => fireEvent.click(dugme("▶ AWR report")));
    expect(bolum().querySelector("iframe")).toBeNull();
    expect(bolum().textContent).toContain("No report yet — pick a snapshot range and generate one");
  });

  it("with the packs setting off the core's gate text is the section's error, and the load button stays", async () => {
    yanitlar.dba_awr_snapshotlar = () => {
      throw GEC_ACIK;
    };
    await sayfa();
    await yukle();
    const hata = bolum().querySelector('[role="alert"]')!;
    expect(hata.firstChild!.textContent).toBe(`Report failed: ${GEC_ACIK}`);
    expect(dugme("Load snapshot list").disabled).toBe(false);
    // The message carries the way to the switch: the settings window on its monitoring page.
    await act(async () => fireEvent.click(dugme("Open Settings ▸ Monitoring ▸ Licensed layer")));
    expect(cagrilar("ek_pencere_ac")).toEqual([{ etiket: "ayarlar", istek: { kategori: "izleme" } }]);
    cleanup();
    // With the layer on, an error of another kind has no such button.
    ayarlariGuncelle({ ...VARSAYILAN, dil: "en", izlemeLisansliKatman: true });
    await sayfa();
    await yukle();
    expect(bolum().querySelector('[role="alert"]')!.textContent).toBe(`Report failed: ${GEC_ACIK}`);
    // The page's own error line stays empty: the error is the section's.
    expect(document.querySelector(".dba-sayfa > .dba-hata")).toBeNull();
  });

  it("a failed report takes the report's place in the area; the next attempt clears it", async () => {
    await sayfa();
    await yukle();
    await act(async () => fireEvent.click(dugme("▶ AWR report")));
    yanitlar.dba_awr_rapor = () => {
      throw "ORA-13516: AWR Operation failed: SWRF Schema not initialized\u001fdetay";
    };
    await act(async () => fireEvent.click(dugme("▶ AWR report")));
    expect(bolum().querySelector("iframe")).toBeNull();
    expect(bolum().querySelector(".dba-awr-alan [role=alert]")!.textContent).toMatch(/^Report failed: ORA-13516: AWR Operation failed: SWRF Schema not initialized/);
    expect(bolum().textContent).not.toContain("detay");
    yanitlar.dba_awr_rapor = () => HTML;
    await act(async () => fireEvent.click(dugme("▶ AWR report")));
    expect(bolum().querySelector("[role=alert]")).toBeNull();
    expect(bolum().querySelector("iframe")).not.toBeNull();
  });

  it.each(["en", "tr"] as const)("draws every text of its states in %s, none missing", async (dil) => {
    ayarlariGuncelle({ ...VARSAYILAN, dil });
    yanitlar.dba_awr_snapshotlar = () => SNAPLAR.slice(0, 1);
    await sayfa();
    const anahtarsiz = () => expect(bolum().textContent).not.toMatch(/\b(dba|ortak|ws)\.[a-z]/);
    anahtarsiz();
    await act(async () => fireEvent.click(bolum().querySelector("button")!));
    anahtarsiz();
    expect(bolum().textContent).toContain(dil === "tr" ? "Bitiş snapshot, başlangıçtan sonra olmalı" : "End snapshot must come after the begin snapshot");
  });

  it("keeps its list and report across another section; a connection change clears them", async () => {
    const { rerender } = await sayfa();
    await yukle();
    await act(async () => fireEvent.click(dugme("▶ AWR report")));
    await act(async () => fireEvent.click(document.querySelector('[data-dba-bolum="tablespace"]')!));
    await act(async () => fireEvent.click(document.querySelector('[data-dba-bolum="awr"]')!));
    expect(bolum().querySelector("iframe")).not.toBeNull();
    expect(cagrilar("dba_awr_snapshotlar")).toHaveLength(1);
    await act(async () =>
      rerender(<DbaSayfasi aktifMi aktifBaglanti="PRD" prodMu={false} kimlik={null} ortam="dev" istenenGorunum={null} onMesaj={() => {}} onOlcum={() => {}} />),
    );
    expect(bolum().querySelector("iframe")).toBeNull();
    expect(screen.getByRole("button", { name: "Load snapshot list" })).toBeTruthy();
    expect(screen.queryByLabelText("Begin snapshot")).toBeNull();
  });
});
