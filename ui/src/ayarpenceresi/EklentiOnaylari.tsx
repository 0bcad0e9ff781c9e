// The settings window's list of connection approvals: which plugin may use which connection's login, since when,
// and a Revoke button for each. Read again whenever the window comes forward, since the approvals are given in the
// main window.
import { useCallback, useEffect, useRef, useState } from "react";
import { eklentiBaglantiOnayla, eklentiOnaylariListele } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { onayAnahtari, onaylariCoz, onayZamaniMetni, type EklentiOnayi } from "./eklenti-onaylari";
import "./eklenti-onaylari.css";

export interface EklentiOnaylariOzellikleri {
  onMesaj(metin: string): void;
}

export function EklentiOnaylari(p: EklentiOnaylariOzellikleri) {
  const [liste, setListe] = useState<EklentiOnayi[] | null>(null);
  const [hata, setHata] = useState<string | null>(null);
  const [geriAlinan, setGeriAlinan] = useState<string | null>(null);
  // Only the last read's reply counts; none lands after the section goes.
  const sira = useRef(0);
  const acik = useRef(true);

  const yukle = useCallback(async () => {
    const n = ++sira.current;
    try {
      const l = onaylariCoz(await eklentiOnaylariListele());
      if (!acik.current || n !== sira.current) return;
      setListe(l);
      setHata(null);
    } catch (e) {
      if (!acik.current || n !== sira.current) return;
      setHata(arayuzMetin("ayar.onay-liste-hata", hataMetni(e)));
    }
  }, []);

  useEffect(() => {
    acik.current = true;
    void yukle();
    const one = () => void yukle();
    window.addEventListener("focus", one);
    return () => {
      acik.current = false;
      window.removeEventListener("focus", one);
    };
  }, [yukle]);

  const geriAl = async (o: EklentiOnayi) => {
    setGeriAlinan(onayAnahtari(o));
    let basarili = false;
    try {
      await eklentiBaglantiOnayla(o.eklenti, o.baglanti, false);
      basarili = true;
    } catch (e) {
      if (acik.current) setHata(arayuzMetin("ayar.onay-geri-al-hata", hataMetni(e)));
    }
    if (!acik.current) return;
    setGeriAlinan(null);
    if (basarili) {
      p.onMesaj(arayuzMetin("ayar.onay-geri-alindi", o.eklenti, o.baglanti));
      await yukle();
    }
  };

  return (
    <div className="ayar-grup eklenti-onaylari" data-bolum="eklenti-onaylari">
      <h3 className="ayar-grup-baslik">{arayuzMetin("ayar.grup-eklenti-onaylari")}</h3>
      {hata && (
        <p className="eklenti-onay-hata" role="alert">
          {hata}
        </p>
      )}
      {liste === null ? (
        !hata && <p className="eklenti-onay-bos">{arayuzMetin("ortak.yukleniyor")}</p>
      ) : liste.length === 0 ? (
        <p className="eklenti-onay-bos">{arayuzMetin("ayar.onay-bos")}</p>
      ) : (
        <table className="eklenti-onay-tablo">
          <thead>
            <tr>
              <th scope="col">{arayuzMetin("ayar.onay-eklenti")}</th>
              <th scope="col">{arayuzMetin("ayar.onay-baglanti")}</th>
              <th scope="col">{arayuzMetin("ayar.onay-zaman")}</th>
              <th scope="col" aria-label={arayuzMetin("ayar.onay-geri-al")} />
            </tr>
          </thead>
          <tbody>
            {liste.map((o) => (
              <tr key={onayAnahtari(o)} data-eklenti={o.eklenti} data-baglanti={o.baglanti}>
                <td className="mono">{o.eklenti}</td>
                <td>{o.baglanti}</td>
                <td className={o.zaman === null ? "eklenti-onay-zamansiz" : undefined} title={o.zaman ?? undefined}>
                  {onayZamaniMetni(o.zaman)}
                </td>
                <td className="eklenti-onay-eylem">
                  <button
                    type="button"
                    className="ayar-dugme tehlike"
                    aria-label={arayuzMetin("ayar.onay-geri-al-etiket", o.eklenti, o.baglanti)}
                    disabled={geriAlinan !== null}
                    onClick={() => void geriAl(o)}
                  >
                    {arayuzMetin("ayar.onay-geri-al")}
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}
