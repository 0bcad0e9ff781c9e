// The DBA page's profiler section: a PL/SQL block run under the hierarchical profiler, its call tree with own and
// subtree times, the hottest subprogram highlighted.
import { useEffect, useMemo, useRef, useState } from "react";
import { profilKos, profilYetenek } from "../cagri/sarmalayicilar";
import { arayuzDili, arayuzMetin, objeTipiAdi, sayiMetni } from "../dil/metin";
import { hataAyristir, hataMetni } from "../hata/aciklama";
import { agacKur, ozetle, satirEsle, usYazisi, type ProfilSatiri } from "./profiler-agac";
import "./profiler.css";

interface ProfilYetenek {
  hprof: boolean;
  tablolar: boolean;
  eksikler: string[];
}

export interface ProfilerCagrilari {
  profilYetenek(baglanti: string): Promise<unknown>;
  profilKos(baglanti: string, blok: string): Promise<unknown>;
}

export interface ProfilerBolumuOzellikleri {
  baglanti: string | null;
  cagri?: ProfilerCagrilari;
}

const CAGRILAR: ProfilerCagrilari = { profilYetenek, profilKos };

export function ProfilerBolumu({ baglanti, cagri = CAGRILAR }: ProfilerBolumuOzellikleri) {
  const [blok, setBlok] = useState("");
  const [kosuyor, setKosuyor] = useState(false);
  const [hata, setHata] = useState<string | null>(null);
  const [satirlar, setSatirlar] = useState<ProfilSatiri[]>([]);
  const [sure, setSure] = useState(0);
  const [geriAlindi, setGeriAlindi] = useState(true);
  const [yetenek, setYetenek] = useState<ProfilYetenek | null>(null);
  const yetenekRef = useRef<ProfilYetenek | null>(null);
  useEffect(() => {
    yetenekRef.current = null;
    setYetenek(null);
  }, [baglanti]);

  const calistir = async () => {
    if (!baglanti || !blok.trim()) return;
    setKosuyor(true);
    setHata(null);
    try {
      let y = yetenekRef.current;
      if (!y) {
        y = (await cagri.profilYetenek(baglanti)) as ProfilYetenek;
        yetenekRef.current = y;
        setYetenek(y);
      }
      if (!y.hprof) return;
      const r = (await cagri.profilKos(baglanti, blok.trim())) as { satirlar?: unknown; sureMs?: unknown; geriAlindi?: unknown } | null;
      setSatirlar(Array.isArray(r?.satirlar) ? (r.satirlar as Record<string, unknown>[]).map(satirEsle) : []);
      setSure(typeof r?.sureMs === "number" ? r.sureMs : 0);
      setGeriAlindi(r?.geriAlindi !== false);
    } catch (e) {
      setHata(hataMetni(e));
      setSatirlar([]);
    } finally {
      setKosuyor(false);
    }
  };

  const agac = useMemo(() => agacKur(satirlar), [satirlar]);
  const ozet = useMemo(() => ozetle(satirlar, agac.kokler), [satirlar, agac]);
  const yok = yetenek && !yetenek.hprof ? arayuzMetin("profiler.yetenek-yok", yetenek.eksikler.join(", ") || "DBMS_HPROF") : null;
  const etkin = !!baglanti && !kosuyor && (yetenek === null || yetenek.hprof);
  const tur = (t: string) => (arayuzDili() === "tr" ? `${objeTipiAdi(t)} (${t})` : t);
  const ayrik = hata ? hataAyristir(hata) : null;

  return (
    <div className="profiler-bolumu" data-testid="profiler-bolumu">
      <p className="profiler-aciklama">{arayuzMetin("profiler.aciklama")}</p>
      <textarea rows={3} spellCheck={false} placeholder={arayuzMetin("profiler.blok-ipucu")} value={blok} onChange={(e) => setBlok(e.target.value)} />
      <div className="profiler-arac">
        <button type="button" disabled={!etkin} title={yok ?? undefined} onClick={() => void calistir()}>
          {arayuzMetin(kosuyor ? "profiler.kosuyor" : "profiler.calistir")}
        </button>
        {yok && <span className="profiler-not">{yok}</span>}
      </div>
      {ayrik && (
        <div className="profiler-hata" role="alert">
          <h4>{arayuzMetin("profiler.hata-baslik")}</h4>
          {ayrik.aciklama && <p>{ayrik.aciklama}</p>}
          {ayrik.neYapmali && (
            <p>
              <strong>{arayuzMetin("hata.ne-baslik")}:</strong> {ayrik.neYapmali}
            </p>
          )}
          <pre>{ayrik.ilkSatir}</pre>
          {ayrik.teknik && (
            <details>
              <summary>{arayuzMetin("ws.hata-teknik")}</summary>
              <pre>{ayrik.teknik}</pre>
            </details>
          )}
        </div>
      )}
      {!hata && satirlar.length === 0 && !yok && <div className="profiler-bos">{arayuzMetin("profiler.bos")}</div>}
      {satirlar.length > 0 && (
        <>
          {geriAlindi && <div className="profiler-geri">{arayuzMetin("profiler.geri-alindi")}</div>}
          <div className="profiler-ozet">
            {arayuzMetin("profiler.ozet", satirlar.length, usYazisi(ozet.toplamUs), ozet.enSicak?.ad ?? "", sayiMetni(ozet.pay(ozet.enSicak?.selfUs ?? 0)))}
            {sure > 0 && ` · ${sure} ms`}
          </div>
          <table className="profiler-tablo">
            <thead>
              <tr>
                <th>{arayuzMetin("profiler.sutun-ad")}</th>
                <th>{arayuzMetin("profiler.sutun-cagri")}</th>
                <th>{arayuzMetin("profiler.sutun-self")}</th>
                <th>{arayuzMetin("profiler.sutun-total")}</th>
              </tr>
            </thead>
            <tbody>
              {agac.liste.map((a) => (
                <tr
                  key={a.anahtar}
                  className={ozet.enSicak && a.s.id === ozet.enSicak.id ? "sicak" : undefined}
                  title={`${a.s.sema ? a.s.sema + "." : ""}${a.s.ad}${a.s.tip ? " · " + tur(a.s.tip) : ""}`}
                >
                  <td style={{ paddingLeft: 4 + a.derinlik * 16 }}>{a.s.ad}</td>
                  <td>{sayiMetni(a.s.altCagri)}</td>
                  <td>
                    {usYazisi(a.s.selfUs)} <small>{ozet.pay(a.s.selfUs)} %</small>
                  </td>
                  <td>{usYazisi(a.s.totalUs)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </>
      )}
    </div>
  );
}

export default ProfilerBolumu;
