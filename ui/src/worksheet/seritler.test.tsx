import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import type { UzunIslemCagrilari } from "../sema/UzunIslemCubugu";
import { beklemeUygula, IfadeSeritleri, type BeklemeCagrilari } from "./IfadeSeritleri";

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const TUTAN = { B_SID: 55, B_SERIAL: 9, B_USER: "APP", B_PROGRAM: "sqlplus", B_MODULE: "", B_MACHINE: "h1", B_STATUS: "INACTIVE", B_IDLE: 125 };
const BEKLIYOR = { bekliyor: true, olay: "enq: TX - row lock contention", durum: "WAITING", saniye: 42, obje: "", tutanlar: [TUTAN] };

function kur(teshisler: unknown[]) {
  const bekleyenler: ((y: unknown) => void)[] = [];
  const bekleme: BeklemeCagrilari = {
    sidBul: vi.fn(async () => 77),
    teshis: vi.fn(
      () =>
        new Promise<unknown>((c) => {
          const y = teshisler.shift();
          if (y === "tut") bekleyenler.push(c);
          else c(y);
        }),
    ),
    kill: vi.fn(async () => "Session 55,9 has been killed"),
  };
  const uzunIslem: UzunIslemCagrilari = { sidBul: vi.fn(async () => 77), longops: vi.fn(async () => []) };
  const mesaj = vi.fn();
  render(<IfadeSeritleri baglanti="HR" oturum="HR::ws3" prod={false} onMesaj={mesaj} uzunIslem={uzunIslem} bekleme={bekleme} />);
  return { bekleme, uzunIslem, mesaj, bekleyenler };
}

describe("the worksheet's strips", () => {
  it("progress on the worksheet's session after 800 ms; the wait strip at 3000 ms, then every 2500 ms, never overlapping", async () => {
    const k = kur([BEKLIYOR, "tut", { bekliyor: false }]);
    await act(async () => vi.advanceTimersByTime(800));
    expect(k.uzunIslem.sidBul).toHaveBeenCalledWith("HR", "HR::ws3");
    expect(k.uzunIslem.longops).toHaveBeenCalledWith("HR", 77);
    expect(k.bekleme.sidBul).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(2199));
    expect(k.bekleme.sidBul).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(1));
    expect(k.bekleme.sidBul).toHaveBeenCalledWith("HR", "HR::ws3");
    expect(k.bekleme.teshis).toHaveBeenCalledWith("HR", 77);
    const serit = () => screen.getAllByRole("status").map((e) => e.textContent).join(" | ");
    expect(serit()).toContain("enq: TX - row lock contention");
    expect(serit()).toContain("42 s bekliyor");
    expect(serit()).toContain("held by session 55,9 (APP · sqlplus)");
    expect(serit()).toContain("idle 2 min 5 s");
    // The second poll is held: ticks in between send nothing.
    await act(async () => vi.advanceTimersByTime(2500));
    expect(k.bekleme.teshis).toHaveBeenCalledTimes(2);
    await act(async () => vi.advanceTimersByTime(5000));
    expect(k.bekleme.teshis).toHaveBeenCalledTimes(2);
    await act(async () => k.bekleyenler.shift()!({ bekliyor: false }));
    expect(serit()).toContain("No longer waiting — the statement is running");
    expect(serit()).not.toContain("held by");
  });

  it("a holder idle up to 60 s shows no idle time; a not-found answer with no state before shows nothing", () => {
    expect(beklemeUygula(null, { bekliyor: false })).toBeNull();
    const d = beklemeUygula(null, BEKLIYOR)!;
    expect(d).toMatchObject({ bitti: false, saniye: 42, tutanlar: [TUTAN] });
    expect(beklemeUygula(d, { bekliyor: false })).toMatchObject({ bitti: true, olay: d.olay });
    expect(beklemeUygula(d, { ...BEKLIYOR, tutanlar: "x" })!.tutanlar).toEqual([]);
  });

  it("Stop session opens the kill dialog for the holder and kills it with the typed SID", async () => {
    const k = kur([{ ...BEKLIYOR, tutanlar: [{ ...TUTAN, B_IDLE: 60 }] }]);
    await act(async () => vi.advanceTimersByTime(3000));
    expect(screen.getAllByRole("status").map((e) => e.textContent).join(" ")).not.toContain("idle");
    fireEvent.click(screen.getByRole("button", { name: "Stop session" }));
    const d = screen.getByRole("dialog", { name: "Kill session" });
    expect(d.textContent).toContain("55,9 · APP@h1");
    fireEvent.change(screen.getByLabelText("Type the SID to confirm (55)"), { target: { value: "55" } });
    fireEvent.click(screen.getByRole("button", { name: "Kill" }));
    await act(async () => {});
    expect(k.bekleme.kill).toHaveBeenCalledWith("HR", 55, 9, true);
    expect(k.mesaj).toHaveBeenCalledWith("Session 55,9 has been killed", "bilgi");
  });

  it("the area keeps the largest height it reached", async () => {
    let geri: (() => void) | null = null;
    vi.stubGlobal(
      "ResizeObserver",
      class {
        constructor(f: () => void) {
          geri = f;
        }
        observe() {}
        disconnect() {}
      },
    );
    kur([]);
    const kutu = document.querySelector(".ws-seritler") as HTMLElement;
    let boy = 90;
    Object.defineProperty(kutu, "scrollHeight", { get: () => boy });
    await act(async () => geri!());
    expect(kutu.style.minHeight).toBe("90px");
    boy = 30;
    await act(async () => geri!());
    expect(kutu.style.minHeight).toBe("90px");
  });
});
