// The Worksheets panel: one row per worksheet tab and per detached worksheet.
import { arayuzMetin } from "../dil/metin";

export interface WorksheetSatiri {
  id: string;
  baslik: string;
  sabit?: boolean;
  kirli?: boolean;
  ayri?: boolean;
}

export interface WorksheetlerPaneliOzellikleri {
  satirlar: readonly WorksheetSatiri[];
  // A detached one is brought forward.
  onSec: (id: string) => void;
  onKapat: (id: string) => void;
  onGeriAl: (id: string) => void;
}

export default function WorksheetlerPaneli({ satirlar, onSec, onKapat, onGeriAl }: WorksheetlerPaneliOzellikleri) {
  if (satirlar.length === 0) return <div className="solpanel-bos">{arayuzMetin("solpanel.worksheet-yok")}</div>;
  return (
    <div className="worksheetler-paneli">
      {satirlar.map((w) => (
        <div key={w.id} className="worksheet-satiri" role="button" tabIndex={0} onClick={() => onSec(w.id)}>
          {w.sabit && <span className="worksheet-sabit">📌</span>}
          <span className="worksheet-baslik">{w.baslik}</span>
          {w.kirli && <span className="worksheet-kirli">{" ●"}</span>}
          {w.ayri && <span title={arayuzMetin("wsp.ayri-pencerede")}>{" ↗"}</span>}
          {w.ayri ? (
            <button
              type="button"
              title={arayuzMetin("wsp.geri-al")}
              onClick={(e) => {
                e.stopPropagation();
                onGeriAl(w.id);
              }}
            >
              ⇱
            </button>
          ) : (
            <button
              type="button"
              title={arayuzMetin("sekme.kapat")}
              onClick={(e) => {
                e.stopPropagation();
                onKapat(w.id);
              }}
            >
              ×
            </button>
          )}
        </div>
      ))}
    </div>
  );
}
