import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { Katman } from "./Katman";
import { useMenuKapat } from "./menu-kapat";
import { OnayDiyalogu } from "./OnayDiyalogu";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));
afterEach(cleanup);

type Tur = "katman" | "onay" | "menu";

function Menu({ onKapat }: { onKapat(): void }) {
  useMenuKapat(true, "deneme-menu", onKapat);
  return <div className="deneme-menu" role="menu" aria-label="menu" />;
}

// The overlays in the order given, each opened after the one before it; each one that cancels closes.
function Katmanlar({ sira }: { sira: readonly Tur[] }) {
  const [kapali, setKapali] = useState<ReadonlySet<number>>(new Set());
  const kapat = (i: number) => () => setKapali((k) => new Set([...k, i]));
  return (
    <>
      {sira.map((t, i) =>
        kapali.has(i) ? null :
        t === "katman" ? (
          <Katman key={i} baslik={`katman ${i}`} onVazgec={kapat(i)}>
            <p>{i}</p>
          </Katman>
        ) : t === "onay" ? (
          <OnayDiyalogu key={i} baslik={`onay ${i}`} mesaj="?" dugmeler={[]} onVazgec={kapat(i)} />
        ) : (
          <Menu key={i} onKapat={kapat(i)} />
        ),
      )}
    </>
  );
}

const acikOlanlar = () => [...screen.queryAllByRole("dialog"), ...screen.queryAllByRole("menu")].map((e) => e.getAttribute("aria-label"));
const kacis = () => act(() => void fireEvent.keyDown(window, { key: "Escape" }));

describe("one Escape closes only the overlay opened last", () => {
  it.each([
    [["katman", "onay"], ["katman 0"]],
    [["onay", "katman"], ["onay 0"]],
    [["katman", "menu"], ["katman 0"]],
    [["onay", "katman", "menu"], ["onay 0", "katman 1"]],
  ] as const)("%j → %j", (sira, kalan) => {
    render(<Katmanlar sira={sira} />);
    expect(acikOlanlar()).toHaveLength(sira.length);
    kacis();
    expect(acikOlanlar().filter((a) => a !== "menu")).toEqual(kalan);
    expect(acikOlanlar()).toHaveLength(sira.length - 1);
  });

  it("the next Escape closes the next one down, until none is left", () => {
    render(<Katmanlar sira={["katman", "onay", "katman"]} />);
    for (const kalan of [["katman 0", "onay 1"], ["katman 0"], []]) {
      kacis();
      expect(acikOlanlar()).toEqual(kalan);
    }
  });

  it("a menu that is closed without unmounting leaves the stack", () => {
    function KapaliMenu({ onKatmanKapat }: { onKatmanKapat(): void }) {
      useMenuKapat(false, "deneme-menu", () => {
        throw new Error("a closed menu took the Escape");
      });
      return (
        <Katman baslik="alt" onVazgec={onKatmanKapat}>
          <p />
        </Katman>
      );
    }
    let kapandi = 0;
    render(<KapaliMenu onKatmanKapat={() => kapandi++} />);
    kacis();
    expect(kapandi).toBe(1);
  });
});
