import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { KaynakHedefi } from "../depolar/sekmeler";

const cagri = vi.hoisted(() => ({
  kaynakGetir: vi.fn(async (..._a: unknown[]): Promise<unknown> => ({ icerik: "", nereden: "cache", sure_ms: 1 })),
  kaynakGetirTaze: vi.fn(async (..._a: unknown[]): Promise<unknown> => ({ icerik: "", nereden: "db", sure_ms: 1 })),
  kaynakDerle: vi.fn(async (..._a: unknown[]): Promise<unknown> => ({ durum: "VALID", hatalar: [] })),
  ddlAl: vi.fn(async (..._a: unknown[]): Promise<unknown> => ({})),
}));
vi.mock("../cagri/sarmalayicilar", async (asil) => ({ ...(await asil<object>()), ...cagri }));

// The editor stands in as a text area that reports its text and shows its markers.
vi.mock("../editor/KodEditoru", () => ({
  default: (p: { icerik: string; saltOkunur?: boolean; isaretler?: { satir: number }[]; onDegisim?: (m: string) => void }) => (
    <textarea
      data-testid="editor"
      data-isaret={(p.isaretler ?? []).map((i) => i.satir).join(",")}
      readOnly={p.saltOkunur}
      defaultValue={p.icerik}
      onChange={(e) => p.onDegisim?.(e.target.value)}
    />
  ),
}));

import { editorYukle } from "../editor/TembelEditor";
import { KaynakGorunumu, type KaynakGorunumuOzellikleri } from "./KaynakGorunumu";
import { TASLAK_ANAHTARI } from "../depolar/taslak";

const PAKET: KaynakHedefi = { owner: "HR", tip: "PACKAGE BODY", obje: "PK", hedef: null, satir: null, ddl: false, uye: null };
const ESKI = "CREATE OR REPLACE PACKAGE BODY PK IS\n  PROCEDURE a IS BEGIN NULL; END;\nEND;";
const YENI = "CREATE OR REPLACE PACKAGE BODY PK IS\n  PROCEDURE a IS BEGIN NULL; END;\n  PROCEDURE b IS BEGIN NULL; END;\nEND;";

function ac(o: Partial<KaynakGorunumuOzellikleri> = {}) {
  const mesajlar: string[] = [];
  const kirli: boolean[] = [];
  const olcumler: [string, number, string][] = [];
  const oz: KaynakGorunumuOzellikleri = {
    kaynak: PAKET,
    baglanti: "dev",
    acikBaglantilar: ["dev"],
    aktif: true,
    onMesaj: (m) => mesajlar.push(m),
    onKirli: (k) => kirli.push(k),
    onOlcum: (e, ms, a) => olcumler.push([e, ms, a]),
    onImlec: () => {},
    onObjeAc: vi.fn(),
    onTanimGit: vi.fn(),
    onWorksheetAc: vi.fn(),
    ...o,
  };
  const r = render(<KaynakGorunumu {...oz} />);
  return { ...r, oz, mesajlar, kirli, olcumler, yeniden: (x: Partial<KaynakGorunumuOzellikleri>) => r.rerender(<KaynakGorunumu {...oz} {...x} />) };
}

const editor = () => screen.getByTestId("editor") as HTMLTextAreaElement;
const taslaklar = () => JSON.parse(localStorage.getItem(TASLAK_ANAHTARI) ?? "{}") as Record<string, { metin: string }>;

// The editor is loaded before the tests, which are about the view, not about the editor's loading: a wait for the
// editor's text would otherwise race the load of its module on a busy machine.
beforeAll(async () => {
  await editorYukle();
});

describe("the source view", () => {
  beforeEach(() => {
    localStorage.clear();
    for (const f of Object.values(cagri)) f.mockReset();
    cagri.kaynakGetir.mockResolvedValue({ icerik: ESKI, nereden: "cache", sure_ms: 3 });
    cagri.kaynakGetirTaze.mockResolvedValue({ icerik: ESKI, nereden: "db", sure_ms: 9 });
  });
  afterEach(cleanup);

  it("a cached text that changed in the database is replaced while untouched, with a notice and the timing", async () => {
    cagri.kaynakGetirTaze.mockResolvedValue({ icerik: YENI, nereden: "db", sure_ms: 9 });
    const s = ac();
    await vi.waitFor(() => expect(editor().value).toBe(YENI));
    expect(s.mesajlar).toEqual(["HR.PK was changed in the database — tab refreshed"]);
    expect(s.olcumler).toEqual([["kaynak_ui", 3, "HR.PK cache"]]);
    expect(cagri.kaynakGetir).toHaveBeenCalledWith("dev", "HR", "PACKAGE BODY", "PK");
  });

  it("with edits the newer text waits behind the banner; loading it drops the draft", async () => {
    const s = ac();
    await vi.waitFor(() => expect(editor().value).toBe(ESKI));
    fireEvent.change(editor(), { target: { value: ESKI + "\n-- mine" } });
    expect(s.kirli).toEqual([true]);
    cagri.kaynakGetirTaze.mockResolvedValue({ icerik: YENI, nereden: "db", sure_ms: 9 });
    // Coming back to the tab checks again.
    s.yeniden({ aktif: false });
    s.yeniden({ aktif: true });
    await screen.findByText("HR.PK was changed in the database after you opened it (you have unsaved edits here).");
    fireEvent.click(screen.getByText("Load database version"));
    expect(editor().value).toBe(YENI);
    expect(s.kirli).toEqual([true, false]);
    expect(taslaklar()).toEqual({});
  });

  it("an edit is kept as a draft after 300 ms; undoing back to the loaded text removes it", async () => {
    const s = ac();
    await vi.waitFor(() => expect(editor().value).toBe(ESKI));
    fireEvent.change(editor(), { target: { value: ESKI + "x" } });
    await vi.waitFor(() => expect(taslaklar()["dev::HR.PACKAGE BODY.PK"]?.metin).toBe(ESKI + "x"));
    fireEvent.change(editor(), { target: { value: ESKI } });
    expect(taslaklar()["dev::HR.PACKAGE BODY.PK"]).toBeDefined();
    await vi.waitFor(() => expect(taslaklar()).toEqual({}));
    expect(s.kirli).toEqual([true, false]);
    // Reopened with a draft: shown at once, dirty.
    cleanup();
    localStorage.setItem(TASLAK_ANAHTARI, JSON.stringify({ "dev::HR.PACKAGE BODY.PK": { metin: "taslak", zaman: 1 } }));
    const t = ac();
    await vi.waitFor(() => expect(editor().value).toBe("taslak"));
    expect(t.kirli).toEqual([true]);
  });

  it("compile: two errors and a warning give one message, three rows and three markers", async () => {
    cagri.kaynakDerle.mockResolvedValue({
      durum: "INVALID",
      hatalar: [
        { LINE: 2, POSITION: 3, ATTRIBUTE: "ERROR", TEXT: "PLS-00103: x" },
        { LINE: 3, POSITION: 1, ATTRIBUTE: "ERROR", TEXT: "PLS-00201: y" },
        { LINE: 1, POSITION: 1, ATTRIBUTE: "WARNING", TEXT: "PLW-05018: z" },
      ],
    });
    const s = ac();
    await vi.waitFor(() => expect(editor().value).toBe(ESKI));
    expect(screen.queryByTestId("kaynak-derle")).toBeNull();
    fireEvent.click(screen.getByText("🔒 Read-only"));
    fireEvent.change(editor(), { target: { value: ESKI + " " } });
    await act(async () => fireEvent.click(screen.getByTestId("kaynak-derle")));
    await screen.findByTestId("derleme-durum");
    expect(cagri.kaynakDerle).toHaveBeenCalledWith("dev", "HR", "PACKAGE BODY", "PK", ESKI + " ");
    expect(s.mesajlar).toEqual(["HR.PK compiled: INVALID — 2 errors — 1 warnings"]);
    expect(screen.getByTestId("derleme-durum").className).toContain("rozet-invalid");
    expect(document.querySelectorAll(".derleme-satir.hata")).toHaveLength(2);
    expect(document.querySelectorAll(".derleme-satir.uyari")).toHaveLength(1);
    expect(editor().dataset.isaret).toBe("2,3,1");
    expect(s.kirli).toEqual([true, false]);
  });

  it("a newer database text at compile time asks, and compiling anyway sends the edit; without a connection nothing is sent", async () => {
    const s = ac();
    await vi.waitFor(() => expect(editor().value).toBe(ESKI));
    fireEvent.click(screen.getByText("🔒 Read-only"));
    fireEvent.change(editor(), { target: { value: "benim" } });
    cagri.kaynakGetirTaze.mockResolvedValue({ icerik: YENI, nereden: "db", sure_ms: 1 });
    await act(async () => fireEvent.click(screen.getByTestId("kaynak-derle")));
    await screen.findByText("Newer code in the database");
    expect(cagri.kaynakDerle).not.toHaveBeenCalled();
    await act(async () => fireEvent.click(screen.getByText("Compile anyway (overwrite)")));
    await vi.waitFor(() => expect(cagri.kaynakDerle).toHaveBeenCalledWith("dev", "HR", "PACKAGE BODY", "PK", "benim"));
    expect(s.mesajlar.at(-1)).toBe("HR.PK compiled: VALID");
    // No connection: nothing is sent.
    cleanup();
    const b = ac({ baglanti: null, acikBaglantilar: [] });
    await vi.waitFor(() => expect(screen.getByTestId("editor")).toBeTruthy());
    fireEvent.click(screen.getByText("🔒 Read-only"));
    await act(async () => fireEvent.click(screen.getByTestId("kaynak-derle")));
    expect(b.mesajlar).toEqual(["Compiling needs a connection"]);
  });

  it("a closed connection waits and loads once it opens; an open one shows the error", async () => {
    cagri.kaynakGetir.mockRejectedValueOnce("not connected");
    const s = ac({ acikBaglantilar: [] });
    await screen.findByText("Will load once dev is connected");
    expect(s.mesajlar).toEqual([]);
    s.yeniden({ acikBaglantilar: ["dev"] });
    await vi.waitFor(() => expect(editor().value).toBe(ESKI));
    cleanup();
    cagri.kaynakGetir.mockRejectedValueOnce("ORA-04043: object PK does not exist");
    const h = ac();
    await screen.findByText(/ORA-04043/);
    expect(h.mesajlar[0]).toMatch(/^Could not open source \(HR\.PK\): ORA-04043/);
  });

  it("the DDL tab shows the fetch's own error, and without a connection says it needs one", async () => {
    cagri.ddlAl.mockResolvedValue({ ddl: "", ek: "", hatalar: { ddl: "ORA-31603: object not found" } });
    ac({ kaynak: { ...PAKET, ddl: true } });
    await screen.findByText("ORA-31603: object not found");
    cleanup();
    ac({ kaynak: { ...PAKET, ddl: true }, baglanti: null });
    await screen.findByText("Opening DDL needs a connection");
  });

  it("▶ in the members panel opens the member's test block", async () => {
    const s = ac();
    await vi.waitFor(() => expect(editor().value).toBe(ESKI));
    fireEvent.click(screen.getByText("☰ Contents"));
    fireEvent.click(screen.getByLabelText("Generate a test block (opens a worksheet with binds)"));
    expect(s.oz.onWorksheetAc).toHaveBeenCalledWith(expect.stringContaining("   HR.PK.a;"), "test · a");
  });
});
