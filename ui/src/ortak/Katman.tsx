// The modal layer of the larger dialogs: a titled box over a dimmed backdrop; a press on the backdrop cancels, and
// so does Escape while no overlay opened after it is open.
import { useRef } from "react";
import { useKatmanKacisi } from "./katman-yigini";
import "./ortak.css";

export function Katman({ baslik, onVazgec, children }: { baslik: string; onVazgec(): void; children: React.ReactNode }) {
  const son = useRef(onVazgec);
  son.current = onVazgec;
  useKatmanKacisi(() => son.current());
  return (
    <div className="palet-fon" onMouseDown={(e) => e.target === e.currentTarget && son.current()}>
      <div className="onay-diyalogu ws-diyalog" role="dialog" aria-modal="true" aria-label={baslik}>
        <h2>{baslik}</h2>
        {children}
      </div>
    </div>
  );
}
