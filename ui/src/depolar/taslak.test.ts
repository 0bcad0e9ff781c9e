import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { acikKaydet, taslakAnahtari, taslakBosalt, taslakIptal, taslakKaydet, taslakOku, taslakPlanla, taslakSil, TASLAK_ANAHTARI } from "./taslak";

const k = (obje: string) => ({ owner: "HR", tip: "PACKAGE BODY", obje });

describe("drafts", () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => vi.useRealTimers());

  it("keys carry the connection (empty when none); unreadable content is an empty store", () => {
    expect(taslakAnahtari("dev", k("PK"))).toBe("dev::HR.PACKAGE BODY.PK");
    expect(taslakAnahtari(null, k("PK"))).toBe("::HR.PACKAGE BODY.PK");
    localStorage.setItem(TASLAK_ANAHTARI, "{bozuk");
    expect(taslakOku("x")).toBeNull();
    taslakKaydet("x", "metin", 5);
    expect(taslakOku("x")).toEqual({ metin: "metin", zaman: 5 });
  });

  it("the 51st draft pushes out the oldest closed one, never one whose tab is open", () => {
    for (let i = 0; i < 50; i++) taslakKaydet(`t${i}`, "x", 1000 + i);
    const birak = acikKaydet("t0");
    taslakKaydet("yeni", "x", 5000);
    expect(taslakOku("t0")).not.toBeNull();
    expect(taslakOku("t1")).toBeNull();
    expect(Object.keys(JSON.parse(localStorage.getItem(TASLAK_ANAHTARI)!))).toHaveLength(50);
    birak();
    taslakKaydet("daha", "x", 6000);
    expect(taslakOku("t0")).toBeNull();
  });

  it("a write waits 300 ms and restarts on a change; hiding writes at once; a dropped write never lands", () => {
    vi.useFakeTimers();
    const a = "dev::HR.PACKAGE BODY.PK";
    const birak = acikKaydet(a);
    taslakPlanla(a, () => taslakKaydet(a, "bir"));
    vi.advanceTimersByTime(200);
    // Undo back to the loaded text: the next write removes the draft.
    taslakKaydet(a, "eski");
    taslakPlanla(a, () => taslakSil(a));
    vi.advanceTimersByTime(299);
    expect(taslakOku(a)?.metin).toBe("eski");
    vi.advanceTimersByTime(1);
    expect(taslakOku(a)).toBeNull();
    taslakPlanla(a, () => taslakKaydet(a, "iki"));
    taslakBosalt(a);
    expect(taslakOku(a)?.metin).toBe("iki");
    taslakPlanla(a, () => taslakKaydet(a, "uc"));
    taslakIptal(a);
    vi.advanceTimersByTime(1000);
    expect(taslakOku(a)?.metin).toBe("iki");
    birak();
  });
});
