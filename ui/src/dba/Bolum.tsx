// One section of the DBA page: its list is loaded when the section is shown or refreshed; a failure empties it and
// shows the decoded error.
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import type { Satir } from "../cagri/yanit-satirlari";

export interface BolumOzellikleri {
  baglanti: string | null;
  yukle(baglanti: string): Promise<unknown>;
  children(satirlar: Satir[]): ReactNode;
  arac?: ReactNode;
}

export function Bolum({ baglanti, yukle, children, arac }: BolumOzellikleri) {
  const [satirlar, setSatirlar] = useState<Satir[]>([]);
  const [hata, setHata] = useState<string | null>(null);
  const [yukleniyor, setYukleniyor] = useState(false);
  const istek = useRef(0);
  const yenile = useCallback(() => {
    const n = ++istek.current;
    if (!baglanti) {
      setSatirlar([]);
      return;
    }
    setYukleniyor(true);
    yukle(baglanti).then(
      (y) => {
        if (n !== istek.current) return;
        setSatirlar(Array.isArray(y) ? (y as Satir[]) : []);
        setHata(null);
        setYukleniyor(false);
      },
      (e: unknown) => {
        if (n !== istek.current) return;
        setSatirlar([]);
        setHata(hataMetni(e));
        setYukleniyor(false);
      },
    );
  }, [baglanti, yukle]);
  useEffect(() => yenile(), [yenile]);
  return (
    <div className="dba-bolum">
      <div className="dba-arac">
        {arac}
        <button type="button" onClick={yenile} disabled={yukleniyor || !baglanti}>
          {arayuzMetin("ortak.yenile")}
        </button>
      </div>
      {!baglanti && <div className="dba-bos">{arayuzMetin("dba.baglanti")}</div>}
      {hata !== null && <div className="dba-hata">{hata}</div>}
      {children(satirlar)}
    </div>
  );
}
