import { act, cleanup, render } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../../ayarlar";
import { GitKartlari } from "./GitKartlari";
import { olayiIsle, type DegisiklikOlayi, type GitKarti } from "./kartlar";

beforeEach(() => {
  ayarlariGuncelle({ ...VARSAYILAN, dil: "en" });
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const A = { owner: "HR", tip: "PACKAGE", ad: "A" };
const B = { owner: "HR", tip: "VIEW", ad: "B" };
const olay = (o: Partial<DegisiklikOlayi>): DegisiklikOlayi => ({ proje: "hr", objeler: [A], toplam: 1, bildirim: true, otomatik: null, ...o });

// The stack over a list the test feeds events into, as the main window does.
function kur() {
  let gonder: (o: DegisiklikOlayi) => void = () => {};
  let no = 0;
  function Yigin() {
    const [l, setL] = useState<GitKarti[]>([]);
    gonder = (o) => setL((k) => olayiIsle(k, o, ++no).kartlar);
    return (
      <GitKartlari kartlar={l} projeler={[]} onIncele={() => {}} onKapat={(id) => setL((k) => k.filter((x) => x.id !== id))} onCommitPush={async () => {}} />
    );
  }
  const r = render(<Yigin />);
  return { olay: (o: DegisiklikOlayi) => act(() => gonder(o)), kartlar: () => r.container.querySelectorAll("[data-git-kart]"), r };
}

describe("the Git card stack", () => {
  it("restarts a card's ten seconds when a second event merges into it", () => {
    const y = kur();
    y.olay(olay({}));
    act(() => void vi.advanceTimersByTime(8000));
    y.olay(olay({ objeler: [B] }));
    expect(y.kartlar()).toHaveLength(1);
    expect(y.kartlar()[0]!.textContent).toContain("2 tracked objects changed");
    act(() => void vi.advanceTimersByTime(8000));
    expect(y.kartlar()).toHaveLength(1);
    act(() => void vi.advanceTimersByTime(2000));
    expect(y.kartlar()).toHaveLength(0);
  });

  it("keeps a failed push's card past a later success until it is closed", () => {
    const y = kur();
    y.olay(olay({ otomatik: { stage_edilen: [], commit: "0123456789", push_edildi: false, hata_asama: "push", hata: "remote-yok" } }));
    y.olay(olay({ otomatik: { stage_edilen: [], commit: "abcdef0123", push_edildi: true, hata_asama: null, hata: null } }));
    act(() => void vi.advanceTimersByTime(60_000));
    expect(y.kartlar()).toHaveLength(1);
    expect(y.kartlar()[0]!.getAttribute("role")).toBe("alert");
    expect(y.kartlar()[0]!.textContent).toContain("Not pushed: the project has no remote");
  });

  it("clears its timers when the stack goes", () => {
    const y = kur();
    y.olay(olay({}));
    y.r.unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});
