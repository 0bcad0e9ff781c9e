import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { PlanPaneli } from "./PlanPaneli";
import type { PlanCagrilari } from "./durum";

afterEach(cleanup);

function ertelenen<T>() {
  let coz!: (v: T) => void;
  let red!: (e: unknown) => void;
  const p = new Promise<T>((a, b) => {
    coz = a;
    red = b;
  });
  return { p, coz, red };
}

const TAHMINI = [
  { ID: 0, DEPTH: 0, OPERATION: "SELECT STATEMENT", CARDINALITY: "14", COST: "4" },
  { ID: 1, PARENT_ID: 0, DEPTH: 1, OPERATION: " TABLE ACCESS", OPTIONS: "STORAGE FULL", OBJECT_NAME: "EMP", CARDINALITY: "14", COST: "4" },
];
const GERCEK = [
  { ID: 0, DEPTH: 0, OPERATION: "SELECT STATEMENT", CARDINALITY: null, COST: 3, GERCEK_SATIR: "5000", GERCEK_MS: "0" },
  { ID: 1, DEPTH: 1, OPERATION: "INDEX", OPTIONS: "FAST FULL SCAN", OBJECT_NAME: "EMP_IX", CARDINALITY: "100", COST: 3, GERCEK_SATIR: "5000", GERCEK_MS: "12" },
];

function cagrilar(c: Partial<PlanCagrilari>): PlanCagrilari {
  return {
    planAl: vi.fn(async () => TAHMINI),
    gercekPlan: vi.fn(async () => GERCEK),
    wsCalismaPlani: vi.fn(async () => "Plan hash value: 1\n| Id | Operation |"),
    ...c,
  };
}

describe("the plan pane", () => {
  it("without a connection shows the connection text and sends nothing", async () => {
    const c = cagrilar({});
    render(<PlanPaneli sql="select 1 from dual" baglanti={null} onMesaj={() => {}} cagri={c} />);
    expect(await screen.findByText("Explain plan needs a connection")).toBeTruthy();
    fireEvent.click(screen.getByText("Actual plan (v$sql_plan)"));
    expect(c.planAl).not.toHaveBeenCalled();
    expect(c.gercekPlan).not.toHaveBeenCalled();
  });

  it("draws the estimated tree with badges, cost bars and the total cost", async () => {
    render(<PlanPaneli sql="select * from emp" baglanti="HR" onMesaj={() => {}} cagri={cagrilar({})} />);
    expect(await screen.findByText("FULL SCAN")).toBeTruthy();
    expect(screen.getByText("FULL SCAN").getAttribute("title")).toBe("Full table scan — an index may be missing");
    expect(screen.getByText("total cost 4")).toBeTruthy();
    expect(screen.getByText("Rows")).toBeTruthy();
    expect(screen.queryByText("Runtime plan (DBMS_XPLAN)")).toBeNull();
    const satirlar = document.querySelectorAll(".plan-satir:not(.baslik)");
    expect(satirlar).toHaveLength(2);
    expect((satirlar[1]!.querySelector(".plan-op") as HTMLElement).style.paddingLeft).toBe("22px");
    expect(satirlar[1]!.classList.contains("riskli")).toBe(true);
    expect((satirlar[1]!.querySelector(".plan-cubuk > span") as HTMLElement).style.width).toBe("100%");
  });

  it("actual then estimated before the first answer shows only the estimated plan", async () => {
    const ilk = ertelenen<unknown>();
    const gercek = ertelenen<unknown>();
    const ikinci = ertelenen<unknown>();
    const planAl = vi.fn().mockReturnValueOnce(ilk.p).mockReturnValueOnce(ikinci.p);
    const c = cagrilar({ planAl, gercekPlan: vi.fn(() => gercek.p) });
    render(<PlanPaneli sql="select * from emp" baglanti="HR" onMesaj={() => {}} cagri={c} />);
    fireEvent.click(screen.getByText("Actual plan (v$sql_plan)"));
    fireEvent.click(screen.getByText("Estimated plan"));
    await act(async () => {
      ikinci.coz(TAHMINI);
      gercek.coz(GERCEK);
      ilk.coz([{ ID: 0, DEPTH: 0, OPERATION: "STALE" }]);
    });
    expect(screen.getByText("FULL SCAN")).toBeTruthy();
    expect(screen.queryByText("INDEX FULL")).toBeNull();
    expect(screen.queryByText("STALE")).toBeNull();
    expect(screen.queryByText("fetching plan…")).toBeNull();
  });

  it("marks misestimates and shows actual rows and times", async () => {
    render(<PlanPaneli sql="select * from emp" baglanti="HR" ws={1} onMesaj={() => {}} cagri={cagrilar({})} />);
    await screen.findByText("FULL SCAN");
    fireEvent.click(screen.getByText("Actual plan (v$sql_plan)"));
    expect(await screen.findByText("INDEX FULL")).toBeTruthy();
    expect(screen.getByText("Estimated / Actual")).toBeTruthy();
    const yanlis = document.querySelectorAll(".plan-yanlis");
    expect(yanlis).toHaveLength(1); // the root's estimate is 0: never marked
    expect(yanlis[0]!.textContent).toBe("5,000");
    expect(screen.getByText(/· 12 ms/)).toBeTruthy();
    expect(screen.queryByText("/*+ gather_plan_statistics */")).toBeNull();
  });

  it("an actual plan without row-source statistics shows the hint and estimated rows only", async () => {
    const c = cagrilar({ gercekPlan: vi.fn(async () => GERCEK.map((s) => ({ ...s, GERCEK_SATIR: null, GERCEK_MS: null }))) });
    render(<PlanPaneli sql="select * from emp" baglanti="HR" onMesaj={() => {}} cagri={c} />);
    await screen.findByText("FULL SCAN");
    fireEvent.click(screen.getByText("Actual plan (v$sql_plan)"));
    expect(await screen.findByText("/*+ gather_plan_statistics */")).toBeTruthy();
    expect(screen.getByText("Rows")).toBeTruthy();
    expect(document.querySelectorAll(".plan-satir strong")).toHaveLength(0);
  });

  it("an actual plan of a statement that never ran says so, in the pane and the bottom panel", async () => {
    const onMesaj = vi.fn();
    render(<PlanPaneli sql="select 1 from dual" baglanti="HR" onMesaj={onMesaj} cagri={cagrilar({ gercekPlan: vi.fn(async () => []) })} />);
    await screen.findByText("FULL SCAN");
    fireEvent.click(screen.getByText("Actual plan (v$sql_plan)"));
    const metin = "No actual plan found — the query may not have run yet";
    expect(await screen.findByText(metin)).toBeTruthy();
    expect(onMesaj).toHaveBeenCalledWith(metin, "uyari");
  });

  it("a failed explain shows the decoded error and clears the rows; the runtime plan keeps what was shown", async () => {
    const planAl = vi.fn().mockResolvedValueOnce(TAHMINI).mockRejectedValueOnce("ORA-00900: invalid SQL statement\u001fx");
    const wsCalismaPlani = vi.fn().mockResolvedValueOnce("Plan hash value: 1").mockRejectedValueOnce("Run the query in this worksheet first");
    render(<PlanPaneli sql="select * from emp" baglanti="HR" ws={4} onMesaj={() => {}} cagri={cagrilar({ planAl, wsCalismaPlani })} />);
    await screen.findByText("FULL SCAN");
    fireEvent.click(screen.getByText("Runtime plan (DBMS_XPLAN)"));
    expect((await screen.findByTestId("plan-calisma")).textContent).toBe("Plan hash value: 1");
    expect(wsCalismaPlani).toHaveBeenCalledWith("HR", 4, "select * from emp");
    expect(screen.queryByText("total cost 4")).toBeNull();
    fireEvent.click(screen.getByText("Runtime plan (DBMS_XPLAN)"));
    expect(await screen.findByText("Run the query in this worksheet first")).toBeTruthy();
    expect(screen.getByTestId("plan-calisma").textContent).toBe("Plan hash value: 1");
    fireEvent.click(screen.getByText("Estimated plan"));
    const hata = await screen.findByRole("alert");
    await vi.waitFor(() => expect(hata.textContent).toMatch(/^ORA-00900: invalid SQL statement — /));
    expect(hata.textContent).not.toContain("\u001f");
    expect(document.querySelectorAll(".plan-satir")).toHaveLength(0);
    expect(screen.queryByText("No plan step")).toBeNull();
  });
});
