import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { cagriDurumunuSifirla } from "../cagri/komut";
import { sahteKabukKaldir, sahteKabukKur, type SahteKabuk } from "../cagri/sahte-kabuk";
import { OnizlemeKutusu } from "./OnizlemeKutusu";
import { TehlikeOnayi } from "./TehlikeOnayi";
import { onayOgeleri } from "../sql/tehlike";

let kabuk: SahteKabuk;
beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  cagriDurumunuSifirla();
  kabuk = sahteKabukKur("main", (cmd) => {
    if (cmd === "plan_al") throw "not available in this build";
    return null;
  });
});
afterEach(() => {
  cleanup();
  sahteKabukKaldir();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const calistir = () => screen.getByRole("button", { name: "Run" }) as HTMLButtonElement;

function ac(ifadeler: string[], prod: boolean, satirTahmini?: (b: string, sql: string) => Promise<unknown>) {
  const onOnay = vi.fn();
  const onVazgec = vi.fn();
  render(
    <TehlikeOnayi
      ogeler={onayOgeleri(ifadeler, prod)}
      ifadeSayisi={ifadeler.length}
      prod={prod}
      baglanti="HR"
      onOnay={onOnay}
      onVazgec={onVazgec}
      satirTahmini={satirTahmini}
    />,
  );
  return { onOnay, onVazgec };
}

describe("confirmation dialog", () => {
  it("lists only the statements that need confirmation, with their place, class and text", () => {
    const { onOnay } = ac(["select 1 from dual", "delete from emp", "commit"], false);
    expect(screen.getByRole("dialog", { name: "Confirm dangerous statement" })).toBeTruthy();
    expect(screen.getByText("The script has 3 statements; 1 need confirmation. Nothing runs until you confirm.")).toBeTruthy();
    expect(screen.getByText("Statement 2 · DELETE/UPDATE without WHERE — every row")).toBeTruthy();
    expect(screen.getByText("delete from emp;")).toBeTruthy();
    expect(screen.queryByText(/select 1/)).toBeNull();
    expect(screen.getByText(/may not be undoable/)).toBeTruthy();
    // Cancel has the focus; Run is styled dangerous and needs no tick off production.
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Cancel" }));
    expect(calistir().className).toBe("tehlike");
    fireEvent.click(calistir());
    expect(onOnay).toHaveBeenCalledOnce();
    // Nothing was sent to the core: no estimates off production.
    expect(kabuk.komutlar()).toEqual([]);
  });

  it("on production a destructive run needs the acceptance tick; DML shows the optimizer's estimate", async () => {
    const tahmin = vi.fn((_b: string, sql: string) =>
      sql.startsWith("update") ? Promise.resolve([{ ID: 0, CARDINALITY: 1234 }]) : Promise.resolve([]),
    );
    const { onOnay } = ac(["update emp set sal = 1 where id = 2", "drop table t", "delete from emp"], true, tahmin);
    await waitFor(() => expect(screen.getByText(/Statement 1 · changes data · ≈ 1234 rows/)).toBeTruthy());
    await waitFor(() => expect(screen.getByText(/Statement 3 · .* · ≈ \? rows/)).toBeTruthy());
    expect(screen.getByText("Statement 2 · drops/empties an object")).toBeTruthy();
    // Fetched once each, for the DML items only.
    expect(tahmin.mock.calls.map((c) => c[1])).toEqual(["update emp set sal = 1 where id = 2", "delete from emp"]);
    expect(calistir().disabled).toBe(true);
    fireEvent.click(calistir());
    expect(onOnay).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("checkbox", { name: /PRODUCTION database/ }));
    expect(calistir().disabled).toBe(false);
    fireEvent.click(calistir());
    expect(onOnay).toHaveBeenCalledOnce();
  });

  it("production DML alone: the production title, no warning, no tick, and '?' when the plan fails", async () => {
    ac(["update emp set sal = 1 where id = 2"], true);
    expect(screen.getByRole("dialog", { name: "Confirm change on PRODUCTION" })).toBeTruthy();
    expect(screen.queryByText(/The script has/)).toBeNull();
    expect(screen.queryByRole("checkbox")).toBeNull();
    expect(screen.queryByText(/may not be undoable/)).toBeNull();
    expect(calistir().className).toBe("birincil");
    await waitFor(() => expect(screen.getByText(/≈ \? rows/)).toBeTruthy());
    expect(kabuk.komutlar().map((k) => [k.cmd, k.args])).toEqual([
      ["plan_al", { baglanti: "HR", sql: "update emp set sal = 1 where id = 2" }],
    ]);
  });

  it.each<[string, (d: HTMLElement) => void]>([
    ["Escape", () => fireEvent.keyDown(window, { key: "Escape" })],
    ["the close button", () => fireEvent.click(screen.getByRole("button", { name: "Close" }))],
    ["a click outside", (d) => fireEvent.mouseDown(d.parentElement!)],
    ["Cancel", () => fireEvent.click(screen.getByRole("button", { name: "Cancel" }))],
  ])("%s cancels", (_ad, yap) => {
    const { onOnay, onVazgec } = ac(["truncate table t"], false);
    yap(screen.getByRole("dialog"));
    expect(onVazgec).toHaveBeenCalledOnce();
    expect(onOnay).not.toHaveBeenCalled();
  });

  it("a password in a statement is masked in the preview", () => {
    ac(["alter user bob identified by S3cret"], false);
    expect(screen.getByText("alter user bob identified by '***';")).toBeTruthy();
    expect(document.body.textContent).not.toContain("S3cret");
  });
});

describe("preview box", () => {
  it("copies the masked text and says so for a moment", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const yaz = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, "clipboard", { value: { writeText: yaz }, configurable: true });
    render(<OnizlemeKutusu sql="create user u identified by pw" not="HR" />);
    expect(screen.getByText("Statement to run · HR")).toBeTruthy();
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Copy" }));
    });
    expect(yaz).toHaveBeenCalledWith("create user u identified by '***'");
    expect(screen.getByRole("button", { name: "Copied" })).toBeTruthy();
    act(() => vi.advanceTimersByTime(1500));
    expect(screen.getByRole("button", { name: "Copy" })).toBeTruthy();
  });

  it("with an error shows it instead of the statement and cannot copy", () => {
    render(<OnizlemeKutusu sql="select 1 from dual" hata="ORA-00942" />);
    expect(screen.getByText("-- ORA-00942")).toBeTruthy();
    expect((screen.getByRole("button", { name: "Copy" }) as HTMLButtonElement).disabled).toBe(true);
  });
});
