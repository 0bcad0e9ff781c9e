import { cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { gorunurAralik, SanalListe } from "./SanalListe";

describe("the rows a windowed list draws", () => {
  it.each([
    // count, offset, view, row height, margin → first, end
    [50, 0, 500, 25, 4, 0, 24],
    [50, 250, 500, 25, 4, 6, 34],
    [50, 800, 500, 25, 4, 28, 50],
    [10, 0, 500, 25, 4, 0, 10],
    [50, 2000, 500, 25, 4, 50, 50],
    [0, 0, 500, 25, 4, 0, 0],
    [50, 0, 500, 0, 4, 0, 50],
    [50, 0, 0, 25, 4, 0, 50],
    // The Git panel's lists: 26 px rows, 12 spare on each side.
    [1000, 0, 260, 26, 12, 0, 22],
    [1000, 2600, 260, 26, 12, 88, 122],
    [1000, 25948, 260, 26, 12, 986, 1000],
    [0, 0, 0, 26, 12, 0, 0],
    // The object tree: 22 px rows, ten spare.
    [5000, 0, 400, 22, 10, 0, 29],
    [5000, 2200, 220, 22, 10, 90, 120],
    [3, 0, 400, 22, 10, 0, 3],
    // The result grid: a block of eight 24 px rows beyond the view, eight spare.
    [1000, 192, 192 + 600, 24, 8, 0, 49],
    [1000, 4800, 192 + 600, 24, 8, 192, 241],
    // A list that shrank under a scrolled view draws nothing past its end.
    [5, 2200, 220, 22, 10, 5, 5],
  ])("%i rows at %i px in %i px of %i px rows, %i more each side", (adet, ust, gorunen, satir, pay, bas, son) =>
    expect(gorunurAralik(adet, ust, gorunen, satir, pay)).toEqual({ bas, son }),
  );
});

describe("the windowed list", () => {
  afterEach(cleanup);

  it("puts only the rows near the view in the page and follows its scrolling", () => {
    const satirlar = Array.from({ length: 1000 }, (_, i) => `s${i}`);
    const ciz = (s: string) => (
      <div key={s} className="s">
        {s}
      </div>
    );
    const { container, rerender } = render(<SanalListe satirlar={satirlar} boy={26} enFazla={260} ciz={ciz} />);
    const liste = container.querySelector<HTMLElement>(".sanal-liste")!;
    expect(liste.style.height).toBe("260px");
    const adlar = () => [...container.querySelectorAll(".s")].map((e) => e.textContent);
    expect(adlar()).toHaveLength(22);
    expect(adlar()[0]).toBe("s0");
    liste.scrollTop = 2600;
    fireEvent.scroll(liste);
    expect(adlar()[0]).toBe("s88");
    expect(adlar().at(-1)).toBe("s121");
    // The rows drawn stand where they belong in the scrolled area.
    expect((liste.firstElementChild!.firstElementChild as HTMLElement).style.top).toBe(`${88 * 26}px`);
    // A short list is as high as its rows.
    rerender(<SanalListe satirlar={satirlar.slice(0, 3)} boy={26} ciz={ciz} />);
    expect(liste.style.height).toBe("78px");
  });
});
