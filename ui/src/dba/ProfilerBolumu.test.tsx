import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ProfilerBolumu, type ProfilerCagrilari } from "./ProfilerBolumu";

afterEach(cleanup);

const SATIRLAR = [
  { ID: 1, UST: 0, AD: "__plsql_vm", SELF_US: 5, TOTAL_US: 1000, ALT_CAGRI: 1 },
  { ID: 2, UST: 1, AD: "HR.API.A", SELF_US: 50, TOTAL_US: 500, ALT_CAGRI: 1 },
  { ID: 3, UST: 1, AD: "HR.API.B", SELF_US: 45, TOTAL_US: 495, ALT_CAGRI: 1 },
  { ID: 4, UST: 2, AD: "HR.LOG.W", TIP: "PACKAGE BODY", SEMA: "HR", SELF_US: "450", TOTAL_US: "450", ALT_CAGRI: 3 },
  { ID: 4, UST: 3, AD: "HR.LOG.W", TIP: "PACKAGE BODY", SEMA: "HR", SELF_US: "450", TOTAL_US: "450", ALT_CAGRI: 9 },
];

const yaz = (blok: string) => fireEvent.change(screen.getByPlaceholderText("BEGIN My_Api.Do_Something(1); END;"), { target: { value: blok } });

describe("the profiler section", () => {
  it("without the package shows only the note and never profiles", async () => {
    const c: ProfilerCagrilari = { profilYetenek: vi.fn(async () => ({ hprof: false, tablolar: false, eksikler: ["EXECUTE ON SYS.DBMS_HPROF"] })), profilKos: vi.fn() };
    render(<ProfilerBolumu baglanti="HR" cagri={c} />);
    yaz("BEGIN api.run; END;");
    fireEvent.click(screen.getByText("Profile"));
    expect(await screen.findByText("Profiling is unavailable on this database: EXECUTE ON SYS.DBMS_HPROF")).toBeTruthy();
    expect(c.profilKos).not.toHaveBeenCalled();
    expect(screen.queryByText("Write a PL/SQL block and press Profile.")).toBeNull();
    expect((screen.getByText("Profile") as HTMLButtonElement).disabled).toBe(true);
  });

  it("a blank block sends nothing; a run shows the tree with the hottest subprogram on every line", async () => {
    const c: ProfilerCagrilari = {
      profilYetenek: vi.fn(async () => ({ hprof: true, tablolar: true, eksikler: [] })),
      profilKos: vi.fn(async () => ({ runid: 3, satirlar: SATIRLAR, sureMs: 42, geriAlindi: true })),
    };
    render(<ProfilerBolumu baglanti="HR" cagri={c} />);
    yaz("   ");
    fireEvent.click(screen.getByText("Profile"));
    expect(c.profilYetenek).not.toHaveBeenCalled();
    yaz("  BEGIN api.run; END;  ");
    fireEvent.click(screen.getByText("Profile"));
    await screen.findByText(/subprograms · total/);
    expect(c.profilKos).toHaveBeenCalledWith("HR", "BEGIN api.run; END;");
    expect(screen.getByText("5 subprograms · total 1.0 ms · hottest HR.LOG.W (%45 own time) · 42 ms")).toBeTruthy();
    expect(screen.getByText("Changes made by the block were rolled back (the profiler does not modify data)")).toBeTruthy();
    const satirlar = [...document.querySelectorAll(".profiler-tablo tbody tr")];
    expect(satirlar.map((r) => r.querySelector("td")!.textContent)).toEqual(["__plsql_vm", "HR.API.A", "HR.LOG.W", "HR.API.B", "HR.LOG.W"]);
    expect(satirlar.map((r) => r.classList.contains("sicak"))).toEqual([false, false, true, false, true]);
    expect(satirlar[2]!.getAttribute("title")).toBe("HR.HR.LOG.W · PACKAGE BODY");
    expect((satirlar[2]!.querySelector("td") as HTMLElement).style.paddingLeft).toBe("36px");
  });

  it("a failed run shows the error box and clears the rows", async () => {
    const c: ProfilerCagrilari = {
      profilYetenek: vi.fn(async () => ({ hprof: true, tablolar: true, eksikler: [] })),
      profilKos: vi.fn().mockResolvedValueOnce({ satirlar: SATIRLAR, sureMs: 1, geriAlindi: false }).mockRejectedValueOnce("ORA-06550: line 1, column 7:\nPLS-00201: identifier 'API.RUN' must be declared"),
    };
    render(<ProfilerBolumu baglanti="HR" cagri={c} />);
    yaz("BEGIN api.run; END;");
    fireEvent.click(screen.getByText("Profile"));
    await screen.findByText(/subprograms · total/);
    expect(screen.queryByText(/were rolled back/)).toBeNull();
    fireEvent.click(screen.getByText("Profile"));
    expect(await screen.findByText("Profiling failed")).toBeTruthy();
    expect(document.querySelectorAll(".profiler-tablo")).toHaveLength(0);
    expect(c.profilYetenek).toHaveBeenCalledTimes(1);
  });
});
