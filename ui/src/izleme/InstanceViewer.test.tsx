import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { IzlemeCagrilari } from "./denetci";

// The chart library asks for the pixel ratio's media query when it loads; the test page has none.
vi.hoisted(() => {
  if (typeof window.matchMedia !== "function")
    Object.defineProperty(window, "matchMedia", {
      value: () => ({ matches: false, addListener() {}, removeListener() {}, addEventListener() {}, removeEventListener() {} }),
    });
});
import { InstanceViewer } from "./InstanceViewer";

afterEach(cleanup);

// Every call answers; the cases replace the ones they need.
function cagrilar(b: string, ek: Partial<IzlemeCagrilari> = {}): Partial<IzlemeCagrilari> {
  return {
    durum: async () => ({ aktifler: [{ baglanti: b, backoff: false, sonSureMs: "x", aralikSn: 10 }], lisans: false }),
    baslat: async () => ({}),
    durdur: async () => ({}),
    seri: async () => ({
      zaman: [1, 2],
      kovaSn: 12,
      aktif: ["2", "abc"],
      bloklu: [null, "0"],
      siniflar: { "ON CPU": ["1", "z"] },
      metrik: { os_busy: ["", "x"], os_idle: ["5", null], exec: ["?", "?"] },
      anlik: { aktif: "two", bloklu: null, metrik: { sga: "n/a", os_cpus: "" }, olaylar: [] },
    }),
    ozet: async () => ({ canli: [] }),
    top: async () => ({ sqller: [{ sqlId: "gone1", adet: "4", cpu: "x" }], ornek: "0" }),
    sqlMetni: async () => ({}),
    lisansli: async () => [],
    longops: async () => [],
    dbaOzet: async () => ({ instance: [{ INSTANCE_NAME: "" }], sayaclar: [{ EN_DOLU_TS: "", BOZUK_JOB: "many", INVALID: null }] }),
    tablespace: async () => [],
    joblar: async () => [],
    alert: async () => [],
    ...ek,
  };
}

describe("the Instance Viewer", () => {
  it("shows — for missing or non-numeric cells, never NaN", async () => {
    const { container } = render(<InstanceViewer aktifBaglanti="IV1" prodMu={false} onMesaj={() => {}} cagrilar={cagrilar("IV1")} />);
    await screen.findByText("gone1");
    await waitFor(() => expect(screen.getByTestId("iv-joblar").textContent).toContain("—"));
    expect(container.textContent).not.toMatch(/NaN|undefined|Infinity/);
    expect(screen.getByTestId("iv-cpu").textContent).toContain("—");
    expect(screen.getByTestId("iv-ts").textContent).toContain("—");
    expect(screen.getByTestId("iv-olcum").textContent).toMatch(/^tick — ms · draw \S+ ms · sampling 10 s$/);
    // With no samples in the window the AAS column has nothing to divide by.
    expect(screen.getByTestId("iv-top-sql").querySelector("tbody tr")!.textContent).toContain("—");
  });

  it("a failing pack query shows its text in both pack cards", async () => {
    const c = cagrilar("IV2", {
      durum: async () => ({ aktifler: [{ baglanti: "IV2" }], lisans: true }),
      lisansli: async () => {
        throw new Error("ORA-13717: Diagnostics Pack not enabled");
      },
    });
    render(<InstanceViewer aktifBaglanti="IV2" prodMu={false} onMesaj={() => {}} cagrilar={c} />);
    await waitFor(() => expect(screen.getAllByText(/^Licensed layer query failed: .*ORA-13717/)).toHaveLength(2));
    expect(screen.getByTestId("iv-lisans").textContent).toBe("Licensed layer: on");
  });

  it("opening a SQL uses its full text, and says so when neither the database nor the cache has one", async () => {
    const onSqlAc = vi.fn();
    const onMesaj = vi.fn();
    const metinler: Record<string, string | null> = { gone1: null, var1: "select 1 from dual" };
    const c = cagrilar("IV3", { top: async () => ({ sqller: [{ sqlId: "gone1", adet: 4 }, { sqlId: "var1", adet: 2 }], ornek: 4 }) });
    render(
      <InstanceViewer
        aktifBaglanti="IV3"
        prodMu={false}
        onMesaj={onMesaj}
        onSqlAc={onSqlAc}
        cagrilar={c}
        sqlDetayi={async (_b, id) => (metinler[id] ? { SQL_FULLTEXT: metinler[id] } : null)}
      />,
    );
    await screen.findByText("var1");
    const ac = screen.getAllByTitle("Open this SQL in a new worksheet (double-click the row)");
    fireEvent.click(ac[0]!);
    await waitFor(() => expect(onMesaj).toHaveBeenCalledWith("SQL text for gone1 is no longer in the shared pool", "uyari"));
    expect(onSqlAc).not.toHaveBeenCalled();
    fireEvent.contextMenu(screen.getByText("var1").closest("tr")!);
    fireEvent.click(screen.getByRole("menuitem", { name: "Show execution plan" }));
    await waitFor(() => expect(onSqlAc).toHaveBeenCalledWith("-- SQL_ID: var1\nselect 1 from dual", "var1", "plan"));
  });
});
