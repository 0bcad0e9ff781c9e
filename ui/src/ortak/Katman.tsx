// The modal layer of the larger dialogs: a titled box over a dimmed backdrop; Escape or a press on the backdrop
// cancels.
import { useEffect, useRef } from "react";
import "./ortak.css";

export function Katman({ baslik, onVazgec, children }: { baslik: string; onVazgec(): void; children: React.ReactNode }) {
  const son = useRef(onVazgec);
  son.current = onVazgec;
  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if (e.key !== "Escape") return;
      e.preventDefault();
      e.stopPropagation();
      son.current();
    };
    window.addEventListener("keydown", tus, true);
    return () => window.removeEventListener("keydown", tus, true);
  }, []);
  return (
    <div className="palet-fon" onMouseDown={(e) => e.target === e.currentTarget && son.current()}>
      <div className="onay-diyalogu ws-diyalog" role="dialog" aria-modal="true" aria-label={baslik}>
        <h2>{baslik}</h2>
        {children}
      </div>
    </div>
  );
}
