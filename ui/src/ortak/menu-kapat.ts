// A small floating menu closes on a press outside it and on Escape. It is an overlay like the dialogs: Escape
// closes it alone when it was opened last.
import { useEffect } from "react";
import { useKatmanKacisi } from "./katman-yigini";

export function useMenuKapat(acik: boolean, menuSinifi: string, kapat: () => void): void {
  useKatmanKacisi(kapat, acik);
  useEffect(() => {
    if (!acik) return;
    const bas = (e: MouseEvent) => {
      if (!(e.target instanceof Element) || !e.target.closest("." + menuSinifi)) kapat();
    };
    document.addEventListener("mousedown", bas, true);
    return () => document.removeEventListener("mousedown", bas, true);
  }, [acik, menuSinifi, kapat]);
}
