// The advisor's answer over the worksheet: one card per recommendation (or per finding), the kept task's note and
// the raw report. Shown while a run is pending or a result is held.
import { useRef } from "react";
import { arayuzMetin } from "../dil/metin";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import { baslikTuru, kartlar, sureYazisi, type Kart, type TuningSonucu } from "./kurallar";
import "./tuning.css";

export interface TuningPaneliOzellikleri {
  kosuyor: boolean;
  sonuc: TuningSonucu | null;
  ham: boolean;
  onHam(): void;
  onKapat(): void;
  // Opens a statement in a new worksheet; absent where the view cannot open one.
  onWorksheet?: ((sql: string) => void) | null;
}

export function TuningPaneli(p: TuningPaneliOzellikleri) {
  const kapat = useRef(p.onKapat);
  kapat.current = p.onKapat;
  useKatmanKacisi(() => kapat.current());
  const s = p.sonuc;
  const liste = s ? kartlar(s) : [];
  return (
    <div className="palet-fon" onMouseDown={(e) => e.target === e.currentTarget && kapat.current()}>
      <div className="tuning-paneli" role="dialog" aria-modal="true" aria-label={arayuzMetin("tuning.baslik")} data-testid="tuning-paneli">
        <div className="tuning-ust">
          <h2>{arayuzMetin("tuning.baslik")}</h2>
          <button type="button" className="tuning-x" aria-label={arayuzMetin("ortak.kapat")} onClick={() => kapat.current()}>
            ×
          </button>
        </div>
        <div className="tuning-govde">
          {p.kosuyor && (
            <div className="tuning-kosuyor" role="status">
              {arayuzMetin("tuning.kosuyor")}
            </div>
          )}
          {s && (
            <>
              <div className="tuning-sure">{arayuzMetin("tuning.sure", sureYazisi(s.sureMs))}</div>
              {liste.length === 0 && <div className="tuning-bos">{arayuzMetin("tuning.bulgu-yok")}</div>}
              {liste.map((k, i) => (
                <KartGorunumu key={i} k={k} onWorksheet={p.onWorksheet ?? null} />
              ))}
              {s.korunanGorev && <div className="tuning-not">{arayuzMetin("tuning.gorev-korundu", s.korunanGorev)}</div>}
              <button type="button" className="tuning-ham" onClick={p.onHam}>
                {arayuzMetin(p.ham ? "tuning.rapor-kapat" : "tuning.rapor-ac")}
              </button>
              {p.ham && <pre className="tuning-rapor">{s.rapor}</pre>}
            </>
          )}
        </div>
        <div className="tuning-alt">
          <button type="button" onClick={() => kapat.current()}>
            {arayuzMetin("ortak.kapat")}
          </button>
        </div>
      </div>
    </div>
  );
}

export default TuningPaneli;

const kazancYazisi = (n: number) => new Intl.NumberFormat(document.documentElement.lang || undefined, { maximumFractionDigits: 2 }).format(n);

function KartGorunumu({ k, onWorksheet }: { k: Kart; onWorksheet: ((sql: string) => void) | null }) {
  const tur = baslikTuru(k.baslik);
  return (
    <div className="tuning-kart" data-testid="tuning-kart">
      <div className="tuning-kart-ust">
        {k.kazanc !== null && <span className="tuning-etki">{arayuzMetin("tuning.etki", kazancYazisi(k.kazanc))}</span>}
        {tur ? (
          <div>
            <strong>{arayuzMetin(tur)}</strong>
            <div className="tuning-kucuk">
              {arayuzMetin("tuning.oracle-aciklama")}: {k.mesaj}
            </div>
          </div>
        ) : (
          <div>
            <div>{k.mesaj}</div>
            {k.baslik && <div className="tuning-kucuk">{k.baslik}</div>}
          </div>
        )}
      </div>
      {k.ifadeler.map((sql, i) => (
        <div className="tuning-ifade" key={i}>
          <pre>{sql}</pre>
          <div className="tuning-ifade-dugmeler">
            <button type="button" onClick={() => void navigator.clipboard?.writeText(sql).catch(() => {})}>
              {arayuzMetin("tuning.kopyala")}
            </button>
            {onWorksheet && (
              <button type="button" onClick={() => onWorksheet(sql)}>
                {arayuzMetin("tuning.worksheete")}
              </button>
            )}
          </div>
        </div>
      ))}
    </div>
  );
}
