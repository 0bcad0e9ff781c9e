// The confirmation every DBA action shares: its title and detail; on a production connection the box
// "dba.prod-kabul" must be ticked before Confirm is enabled. Cancel, Escape and the backdrop close it.
import { useState } from "react";
import { arayuzMetin } from "../dil/metin";
import { Katman } from "../ortak/Katman";
import "./dba.css";

export function EylemOnayi({
  baslik,
  detay,
  prod,
  onOnay,
  onVazgec,
}: {
  baslik: string;
  detay: string;
  prod: boolean;
  onOnay(): void;
  onVazgec(): void;
}) {
  const [kabul, setKabul] = useState(false);
  return (
    <Katman baslik={baslik} onVazgec={onVazgec}>
      <div className="dba-kill">
        <p className="onay-mesaj">{detay}</p>
        {prod && (
          <label className="dba-kill-prod">
            <input type="checkbox" checked={kabul} onChange={(e) => setKabul(e.target.checked)} />
            {arayuzMetin("dba.prod-kabul")}
          </label>
        )}
        <div className="onay-dugmeler">
          <button type="button" className="birincil" disabled={prod && !kabul} onClick={onOnay}>
            {arayuzMetin("ortak.onayla")}
          </button>
          <button type="button" onClick={onVazgec}>
            {arayuzMetin("ortak.vazgec")}
          </button>
        </div>
      </div>
    </Katman>
  );
}
