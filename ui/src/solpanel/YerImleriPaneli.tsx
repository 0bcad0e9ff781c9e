// The Bookmarks panel: every editor's bookmarks from the shared store, by editor; a click goes to one.
import { useEffect, useState } from "react";
import { arayuzMetin } from "../dil/metin";
import { yerImiDeposu, type YerImiDeposu } from "../editor/yer-imleri";

export interface YerImleriPaneliOzellikleri {
  // Titles of the open worksheets, for headings of "ws:" keys.
  worksheetler: readonly { id: number | string; baslik?: string | null }[];
  onYerImineGit: (anahtar: string, satir: number) => void;
  depo?: YerImiDeposu;
}

export function yerImiBasligi(anahtar: string, worksheetler: YerImleriPaneliOzellikleri["worksheetler"]): string {
  const ws = /^ws:(\d+)$/.exec(anahtar);
  if (ws) {
    const no = ws[1]!;
    const baslik = worksheetler.find((w) => String(w.id) === no)?.baslik;
    return baslik || arayuzMetin("ws.baslik", no);
  }
  return anahtar.replace(/^kaynak:/, "");
}

export default function YerImleriPaneli({ worksheetler, onYerImineGit, depo = yerImiDeposu }: YerImleriPaneliOzellikleri) {
  const [tumu, setTumu] = useState(() => depo.tumu());
  useEffect(() => {
    setTumu({ ...depo.tumu() });
    return depo.dinle((t) => setTumu({ ...t }));
  }, [depo]);
  const anahtarlar = Object.keys(tumu);
  if (anahtarlar.length === 0) return <div className="solpanel-bos">{arayuzMetin("solpanel.yer-imi-yok")}</div>;
  return (
    <div className="yer-imleri-paneli">
      {anahtarlar.map((anahtar) => (
        <div key={anahtar} className="yer-imi-grubu">
          <div className="yer-imi-baslik">{yerImiBasligi(anahtar, worksheetler)}</div>
          {(tumu[anahtar] ?? []).map((y) => (
            <div
              key={y.satir}
              className="yer-imi-satiri"
              role="button"
              tabIndex={0}
              onClick={() => onYerImineGit(anahtar, y.satir)}
              onKeyDown={(e) => e.key === "Enter" && onYerImineGit(anahtar, y.satir)}
            >
              <span className="yer-imi-no">{y.satir}</span>
              <span className="yer-imi-metin">{y.metin || "…"}</span>
              <button
                type="button"
                className="yer-imi-sil"
                title={arayuzMetin("ortak.sil")}
                onClick={(e) => {
                  e.stopPropagation();
                  depo.sil(anahtar, y.satir);
                }}
              >
                ×
              </button>
            </div>
          ))}
        </div>
      ))}
      <button type="button" className="solpanel-temizle" onClick={() => depo.tumunuTemizle()}>
        {arayuzMetin("solpanel.listeyi-temizle")}
      </button>
    </div>
  );
}
