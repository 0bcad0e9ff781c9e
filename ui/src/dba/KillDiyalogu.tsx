// The confirmation before a session is killed: the SID must be typed, a production connection needs its box ticked,
// IMMEDIATE is on unless the user clears it. Cancel, Escape and the backdrop close it without a call.
import { useState } from "react";
import { arayuzMetin } from "../dil/metin";
import { Katman } from "../ortak/Katman";
import { killEtkin, type KillHedefi } from "./kill";
import "./dba.css";

export function KillDiyalogu({
  hedef,
  prod,
  onOnay,
  onVazgec,
}: {
  hedef: KillHedefi;
  prod: boolean;
  onOnay(hemen: boolean): void;
  onVazgec(): void;
}) {
  const [yazilan, setYazilan] = useState("");
  const [prodOnay, setProdOnay] = useState(false);
  const [hemen, setHemen] = useState(true);
  const etkin = killEtkin(yazilan, hedef.sid, prod, prodOnay);
  return (
    <Katman baslik={arayuzMetin("dba.kill-baslik")} onVazgec={onVazgec}>
      <div className="dba-kill">
        <p className="dba-kill-ozet">
          <b>
            {hedef.sid},{hedef.serial}
          </b>{" "}
          · {hedef.kullanici}@{hedef.makine}
        </p>
        <p className="dba-kill-alt">
          {hedef.program} · {hedef.olay}
        </p>
        {prod && (
          <label className="dba-kill-prod">
            <input type="checkbox" checked={prodOnay} onChange={(e) => setProdOnay(e.target.checked)} />
            {arayuzMetin("dba.kill-prod")}
          </label>
        )}
        <label className="dba-kill-sid">
          {arayuzMetin("dba.kill-sid-yaz", String(hedef.sid))}
          <input
            autoFocus
            value={yazilan}
            onChange={(e) => setYazilan(e.target.value)}
            onKeyDown={(e) => e.key === "Enter" && etkin && onOnay(hemen)}
          />
        </label>
        <label>
          <input type="checkbox" checked={hemen} onChange={(e) => setHemen(e.target.checked)} />
          IMMEDIATE
        </label>
        <div className="onay-dugmeler">
          <button type="button" className="tehlike" disabled={!etkin} onClick={() => onOnay(hemen)}>
            {arayuzMetin("dba.kill-onayla")}
          </button>
          <button type="button" onClick={onVazgec}>
            {arayuzMetin("ortak.vazgec")}
          </button>
        </div>
      </div>
    </Katman>
  );
}
