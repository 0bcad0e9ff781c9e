// A small floating menu closes on a press outside it and on Escape.
import { useEffect } from "react";

export function useMenuKapat(acik: boolean, menuSinifi: string, kapat: () => void): void {
  useEffect(() => {
    if (!acik) return;
    const bas = (e: MouseEvent) => {
      if (!(e.target instanceof Element) || !e.target.closest("." + menuSinifi)) kapat();
    };
    const tus = (e: KeyboardEvent) => {
      if (e.key === "Escape") kapat();
    };
    document.addEventListener("mousedown", bas, true);
    document.addEventListener("keydown", tus, true);
    return () => {
      document.removeEventListener("mousedown", bas, true);
      document.removeEventListener("keydown", tus, true);
    };
  }, [acik, menuSinifi, kapat]);
}
