// The stack of notification cards near the main window's top right corner. Rendered once by the main window.
import { useEffect, useState, useSyncExternalStore } from "react";
import { arayuzMetin } from "../dil/metin";
import { bildirimDinle, bildirimKapat, bildirimler, type Bildirim } from "./depo";
import "./bildirim.css";

function Kart({ kart, onAyrinti }: { kart: Bildirim; onAyrinti: () => void }) {
  const [ustunde, setUstunde] = useState(false);
  // A new id (a merged card) starts a full time again; the pointer on the card holds it.
  useEffect(() => {
    if (ustunde) return;
    const zaman = setTimeout(() => bildirimKapat(kart.id), kart.sureMs);
    return () => clearTimeout(zaman);
  }, [kart.id, kart.sureMs, ustunde]);
  const hata = kart.seviye === "hata";
  return (
    <div
      className={hata ? "bildirim-kart bildirim-hata" : "bildirim-kart"}
      role={hata ? "alert" : "status"}
      data-id={kart.id}
      onMouseEnter={() => setUstunde(true)}
      onMouseLeave={() => setUstunde(false)}
    >
      <div className="bildirim-metin">
        {kart.metin}
        {kart.adet > 1 && <span className="bildirim-adet">×{kart.adet}</span>}
      </div>
      <div className="bildirim-dugmeler">
        {kart.eylem && (
          <button
            type="button"
            className="birincil"
            onClick={() => {
              bildirimKapat(kart.id);
              kart.eylem?.yap();
            }}
          >
            {kart.eylem.etiket}
          </button>
        )}
        {hata && (
          <button
            type="button"
            onClick={() => {
              bildirimKapat(kart.id);
              onAyrinti();
            }}
          >
            {arayuzMetin("bildirim.ayrinti")}
          </button>
        )}
        <button type="button" onClick={() => bildirimKapat(kart.id)}>
          {arayuzMetin("ortak.kapat")}
        </button>
      </div>
    </div>
  );
}

export function BildirimYigini({ onAyrinti }: { onAyrinti: () => void }) {
  const liste = useSyncExternalStore(bildirimDinle, bildirimler);
  if (liste.length === 0) return null;
  return (
    <div className="bildirim-yigini">
      {liste.map((k) => (
        <Kart key={k.yer} kart={k} onAyrinti={onAyrinti} />
      ))}
    </div>
  );
}
