// The overlays open in this window, dialogs and floating menus alike, the last opened last: Escape closes the one
// opened last only, so a dialog over a dialog, or a menu over a dialog, closes alone.
import { useEffect, useRef } from "react";

const acikKatmanlar: object[] = [];

// While `acik`, this overlay is on the stack and Escape calls its `kapat` when it is the top one.
export function useKatmanKacisi(kapat: () => void, acik = true): void {
  const son = useRef(kapat);
  son.current = kapat;
  useEffect(() => {
    if (!acik) return;
    const ben = {};
    acikKatmanlar.push(ben);
    const tus = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || acikKatmanlar[acikKatmanlar.length - 1] !== ben) return;
      e.preventDefault();
      e.stopPropagation();
      son.current();
    };
    window.addEventListener("keydown", tus, true);
    return () => {
      window.removeEventListener("keydown", tus, true);
      const i = acikKatmanlar.indexOf(ben);
      if (i >= 0) acikKatmanlar.splice(i, 1);
    };
  }, [acik]);
}
