import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { TuningPaneli } from "./TuningPaneli";
import type { TuningSonucu } from "./kurallar";

afterEach(cleanup);

const SONUC: TuningSonucu = {
  rapor: "GENERAL INFORMATION SECTION",
  bulgular: null,
  eylemler: null,
  oneriler: [
    { baslik: "SQL Profile Finding (see explain plans section below)", mesaj: "A better plan was found.", kazanc: 40, ifadeler: ["execute dbms_sqltune.accept_sql_profile(task_name => 'TALBR_TUNE_42');"] },
    { baslik: "Miscellaneous", mesaj: "Something else.", kazanc: null, ifadeler: [] },
  ],
  korunanGorev: "TALBR_TUNE_42",
  sureMs: 1234,
};

describe("the tuning panel", () => {
  it("shows the cards, the kept task, the raw report and opens a statement in a worksheet", () => {
    const onWorksheet = vi.fn();
    const onHam = vi.fn();
    const { rerender } = render(<TuningPaneli kosuyor={false} sonuc={SONUC} ham={false} onHam={onHam} onKapat={() => {}} onWorksheet={onWorksheet} />);
    expect(screen.getAllByTestId("tuning-kart")).toHaveLength(2);
    expect(screen.getByText("took 1.23 s")).toBeTruthy();
    expect(screen.getByText("40% benefit")).toBeTruthy();
    expect(screen.getByText("SQL Profile: a better plan was found; accepting the profile makes Oracle use it.")).toBeTruthy();
    expect(screen.getByText("Oracle's text: A better plan was found.")).toBeTruthy();
    expect(screen.getByText("Miscellaneous")).toBeTruthy();
    expect(screen.getByText(/Advisor task TALBR_TUNE_42 was kept/).textContent).toContain("DROP_TUNING_TASK('TALBR_TUNE_42')");
    fireEvent.click(screen.getByText("Open in worksheet"));
    expect(onWorksheet).toHaveBeenCalledWith("execute dbms_sqltune.accept_sql_profile(task_name => 'TALBR_TUNE_42');");
    fireEvent.click(screen.getByText("Show raw report"));
    expect(onHam).toHaveBeenCalled();
    rerender(<TuningPaneli kosuyor={false} sonuc={SONUC} ham onHam={onHam} onKapat={() => {}} onWorksheet={null} />);
    expect(screen.getByText("GENERAL INFORMATION SECTION")).toBeTruthy();
    expect(screen.getByText("Hide raw report")).toBeTruthy();
    expect(screen.queryByText("Open in worksheet")).toBeNull();
  });

  it("empty recommendations with two findings give two cards; null findings give the nothing-found note", () => {
    const s = { ...SONUC, oneriler: [], korunanGorev: null };
    const { rerender } = render(
      <TuningPaneli kosuyor={false} sonuc={{ ...s, bulgular: [{ TIP: "INDEXES", MESAJ: "an index helps" }, { TIP: "STATISTICS", MESAJ: "stale" }] }} ham={false} onHam={() => {}} onKapat={() => {}} />,
    );
    expect(screen.getAllByTestId("tuning-kart")).toHaveLength(2);
    expect(screen.getByText("Index: a new index would speed up this statement.")).toBeTruthy();
    rerender(<TuningPaneli kosuyor={false} sonuc={{ ...s, bulgular: null }} ham={false} onHam={() => {}} onKapat={() => {}} />);
    expect(screen.queryAllByTestId("tuning-kart")).toHaveLength(0);
    expect(screen.getByText("Advisor found nothing to improve.")).toBeTruthy();
  });

  it("while running shows the running note; the backdrop and Escape close it", () => {
    const onKapat = vi.fn();
    render(<TuningPaneli kosuyor sonuc={null} ham={false} onHam={() => {}} onKapat={onKapat} />);
    expect(screen.getByText("Advisor is running… (this can take a while)")).toBeTruthy();
    fireEvent.keyDown(window, { key: "Escape" });
    fireEvent.mouseDown(document.querySelector(".palet-fon")!);
    expect(onKapat).toHaveBeenCalledTimes(2);
  });
});
