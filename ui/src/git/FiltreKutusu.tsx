// The filter box of the Git views: Escape clears it while it has text; Down hands the focus on when asked.
import { forwardRef } from "react";

export interface FiltreKutusuOzellikleri {
  deger: string;
  etiket: string;
  onDegis(deger: string): void;
  onAsagi?: () => void;
}

export const FiltreKutusu = forwardRef<HTMLInputElement, FiltreKutusuOzellikleri>(function FiltreKutusu({ deger, etiket, onDegis, onAsagi }, ref) {
  return (
    <input
      ref={ref}
      type="search"
      className="git-filtre"
      placeholder={etiket}
      aria-label={etiket}
      value={deger}
      onChange={(e) => onDegis(e.target.value)}
      onKeyDown={(e) => {
        if (e.key === "Escape" && deger) {
          e.preventDefault();
          e.stopPropagation();
          onDegis("");
        } else if (e.key === "ArrowDown" && onAsagi) {
          e.preventDefault();
          onAsagi();
        }
      }}
    />
  );
});
