import { act, cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { DurumKaynagi } from "./durum-kaynagi";
import { sigEsit, useSecim } from "./durum-secimi";

class Sayac extends DurumKaynagi<{ a: number; b: number; liste: number[] }> {
  ayarla(p: Partial<{ a: number; b: number; liste: number[] }>) {
    this.guncelle(p);
  }
}

afterEach(cleanup);

describe("useSecim", () => {
  it("draws again only when the selected part changes, and follows a new selection without a change of state", () => {
    const k = new Sayac({ a: 1, b: 1, liste: [1] });
    let cizim = 0;
    function Gorunum({ alan }: { alan: "a" | "b" }) {
      cizim++;
      const { deger, uzunluk } = useSecim(k, (t) => ({ deger: t[alan], uzunluk: t.liste.length }));
      return <span data-testid="d">{`${deger}/${uzunluk}`}</span>;
    }
    const r = render(<Gorunum alan="a" />);
    const ilk = cizim;
    act(() => k.ayarla({ b: 2 }));
    act(() => k.ayarla({ liste: [7] }));
    expect(cizim).toBe(ilk);
    act(() => k.ayarla({ a: 5 }));
    expect(cizim).toBe(ilk + 1);
    expect(r.getByTestId("d").textContent).toBe("5/1");
    r.rerender(<Gorunum alan="b" />);
    expect(r.getByTestId("d").textContent).toBe("2/1");
    act(() => k.ayarla({ liste: [1, 2] }));
    expect(r.getByTestId("d").textContent).toBe("2/2");
  });

  it("compares parts key by key, one level deep", () => {
    const o = {};
    expect(sigEsit({ a: 1, b: o }, { a: 1, b: o })).toBe(true);
    expect(sigEsit({ a: 1, b: {} }, { a: 1, b: {} })).toBe(false);
    expect(sigEsit({ a: 1 }, { a: 1, b: undefined })).toBe(false);
    expect(sigEsit([1, 2], [1, 2])).toBe(true);
    expect(sigEsit([1], { 0: 1 })).toBe(false);
    expect(sigEsit(null, null)).toBe(true);
    expect(sigEsit<unknown>(null, {})).toBe(false);
  });
});
