// The worksheet's query history: searched 150 ms after the last key, cleared, and a double-clicked row appended
// to the worksheet. An answer to an older search that arrives after a newer one was sent is dropped.
import { useEffect, useRef, useState } from "react";
import { gecmisListesi, gecmisTemizle } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import { gecmisSatirlari, ozetSatiri, type GecmisSatiri } from "./gecmis";

export const ARAMA_GECIKMESI_MS = 150;

export interface GecmisCagrilari {
  liste(baglanti: string, aranan: string | null): Promise<unknown>;
  temizle(baglanti: string): Promise<unknown>;
}
const VARSAYILAN: GecmisCagrilari = { liste: gecmisListesi, temizle: gecmisTemizle };

export function GecmisDiyalogu({
  baglanti,
  onSec,
  onKapat,
  onHata,
  cagri = VARSAYILAN,
}: {
  baglanti: string;
  // The statement, and for a failed one the offset of its error into it (null when none was given).
  onSec(sql: string, hataKonumu: number | null): void;
  onKapat(): void;
  // A failed clear: its text goes to the messages.
  onHata(metin: string): void;
  cagri?: GecmisCagrilari;
}) {
  const [aranan, setAranan] = useState("");
  const [satirlar, setSatirlar] = useState<GecmisSatiri[]>([]);
  const [bekliyor, setBekliyor] = useState(true);
  const no = useRef(0);
  const girdi = useRef<HTMLInputElement>(null);
  useKatmanKacisi(onKapat);
  useEffect(() => girdi.current?.focus(), []);

  useEffect(() => {
    setBekliyor(true);
    const z = setTimeout(() => {
      const benim = ++no.current;
      cagri.liste(baglanti, aranan === "" ? null : aranan).then(
        (y) => {
          if (benim !== no.current) return;
          setSatirlar(gecmisSatirlari(y));
          setBekliyor(false);
        },
        () => {
          if (benim !== no.current) return;
          setSatirlar([]);
          setBekliyor(false);
        },
      );
    }, ARAMA_GECIKMESI_MS);
    return () => clearTimeout(z);
  }, [aranan, baglanti, cagri]);

  const temizle = () => {
    // Answers still out belong to the list that is gone.
    no.current++;
    setSatirlar([]);
    setBekliyor(false);
    Promise.resolve()
      .then(() => cagri.temizle(baglanti))
      .catch((e: unknown) => onHata(hataMetni(e)));
  };

  const ipucu = arayuzMetin("ws.gecmis-cift-tik");
  return (
    <div className="palet-fon" onMouseDown={(e) => e.target === e.currentTarget && onKapat()}>
      <div className="gecmis-diyalogu" role="dialog" aria-modal="true" aria-label={arayuzMetin("ws.gecmis-baslik", baglanti)}>
        <div className="gecmis-ust">
          <h2>{arayuzMetin("ws.gecmis-baslik", baglanti)}</h2>
          <button type="button" className="tehlike" onClick={temizle}>
            {arayuzMetin("ortak.temizle")}
          </button>
          <button type="button" className="kapat" aria-label={arayuzMetin("ortak.kapat")} onClick={onKapat}>
            ×
          </button>
        </div>
        <input
          ref={girdi}
          className="gecmis-ara"
          type="search"
          value={aranan}
          placeholder={arayuzMetin("ws.gecmis-ara")}
          aria-label={arayuzMetin("ws.gecmis-ara")}
          onChange={(e) => setAranan(e.currentTarget.value)}
        />
        <div className="gecmis-liste" role="list">
          {satirlar.length === 0 && !bekliyor && <p className="gecmis-bos">{arayuzMetin("ws.gecmis-bos")}</p>}
          {satirlar.map((s) => (
            <div
              key={s.id}
              role="listitem"
              className={`gecmis-satir${s.durum === "hata" || s.durum === "iptal" ? ` ${s.durum}` : ""}`}
              title={s.hata ? `${s.hata}\n\n${ipucu}` : ipucu}
              onDoubleClick={() => {
                onSec(s.sql_metin, s.hataKonumu);
                onKapat();
              }}
            >
              <div className="gecmis-sql">{ozetSatiri(s.sql_metin)}</div>
              <div className="gecmis-bilgi">
                {s.durum === "hata" && <span className="gecmis-rozet">{arayuzMetin("ws.gecmis-hata")}</span>}
                {s.durum === "iptal" && <span className="gecmis-rozet">{arayuzMetin("ws.gecmis-iptal")}</span>}
                {s.zaman}
                {s.durum !== "hata" && s.durum !== "iptal" && ` · ${Math.round(s.sure_ms)} ms`}
                {s.hata && ` · ${s.hata}`}
              </div>
            </div>
          ))}
        </div>
      </div>
    </div>
  );
}
