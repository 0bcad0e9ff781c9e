// The confirmation dialog every window shares: a title, a message whose line breaks are kept, the caller's buttons
// in order and a Cancel button that has the focus. Escape closes only the overlay opened last; a click on the
// backdrop cancels.
import { useEffect, useRef } from "react";
import { arayuzMetin } from "../dil/metin";
import { useKatmanKacisi } from "./katman-yigini";
import "./ortak.css";

export interface OnayDugmesi {
  etiket: string;
  tur?: "birincil" | "tehlike";
  yap: () => void;
}

export interface OnayDiyaloguOzellikleri {
  baslik?: string;
  mesaj: string;
  dugmeler: OnayDugmesi[];
  onVazgec: () => void;
}

export function OnayDiyalogu({ baslik, mesaj, dugmeler, onVazgec }: OnayDiyaloguOzellikleri) {
  const vazgecRef = useRef<HTMLButtonElement>(null);
  const son = useRef(onVazgec);
  son.current = onVazgec;
  useKatmanKacisi(() => son.current());
  useEffect(() => {
    vazgecRef.current?.focus();
  }, []);
  const vazgecEtiketi = arayuzMetin("ortak.vazgec");
  const vazgecVar = dugmeler.some((d) => d.etiket === vazgecEtiketi);
  return (
    <div
      className="palet-fon"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) son.current();
      }}
    >
      <div className="onay-diyalogu" role="dialog" aria-modal="true" aria-label={baslik ?? arayuzMetin("islem.onay-baslik")}>
        <h2>{baslik ?? arayuzMetin("islem.onay-baslik")}</h2>
        <p className="onay-mesaj">{mesaj}</p>
        <div className="onay-dugmeler">
          {dugmeler.map((d, i) => (
            <button
              key={i}
              type="button"
              className={d.tur}
              ref={d.etiket === vazgecEtiketi ? vazgecRef : undefined}
              onClick={d.yap}
            >
              {d.etiket}
            </button>
          ))}
          {!vazgecVar && (
            <button type="button" ref={vazgecRef} onClick={() => son.current()}>
              {vazgecEtiketi}
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
