// The DBA page's invalid-objects section: every schema's invalid objects, a schema filter, and one batch compile of
// the rows shown after a confirmation.
import { useEffect, useState } from "react";
import { invalidListesi, topluDerle } from "../cagri/sarmalayicilar";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { EylemOnayi } from "./EylemOnayi";
import { invalidSatirlari, onayDetayi, sahipler, suz, topluMesajlar, topluOgeler, type InvalidSatiri } from "./invalid";

type Mesaj = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export interface InvalidBolumuOzellikleri {
  baglanti: string | null;
  onMesaj: Mesaj;
  prod?: boolean;
}

export function InvalidBolumu({ baglanti, onMesaj, prod = false }: InvalidBolumuOzellikleri) {
  const [satirlar, setSatirlar] = useState<InvalidSatiri[] | null>(null);
  const [hata, setHata] = useState<string | null>(null);
  const [sema, setSema] = useState<string | null>(null);
  const [yenile, setYenile] = useState(0);
  const [onay, setOnay] = useState(false);
  const [kosuyor, setKosuyor] = useState(false);

  useEffect(() => {
    let gecerli = true;
    setHata(null);
    if (!baglanti) {
      setSatirlar(null);
      return;
    }
    // A failure empties the list and shows the decoded error, as every section of the page does.
    invalidListesi(baglanti, null).then(
      (y) => gecerli && setSatirlar(invalidSatirlari(y)),
      (e: unknown) => {
        if (!gecerli) return;
        setSatirlar([]);
        setHata(hataMetni(e));
      },
    );
    return () => {
      gecerli = false;
    };
  }, [baglanti, yenile]);

  const tum = satirlar ?? [];
  const semalar = sahipler(tum);
  const secili = sema !== null && semalar.includes(sema) ? sema : null;
  const gorunen = suz(tum, secili);
  const baslik = arayuzMetin("dba.toplu-derle-baslik");

  const calistir = async () => {
    if (!baglanti) return;
    setOnay(false);
    setKosuyor(true);
    try {
      const m = topluMesajlar(await topluDerle(baglanti, topluOgeler(gorunen)));
      for (const s of m.satirlar) onMesaj(s, "uyari");
      onMesaj(m.sonuc, "bilgi");
      setYenile((n) => n + 1);
    } catch (e) {
      onMesaj(arayuzMetin("dba.eylem-hatasi", baslik, hataMetni(e)), "hata");
    } finally {
      setKosuyor(false);
    }
  };

  return (
    <section className="dba-bolum" data-testid="dba-invalid-panel">
      <div className="dba-arac">
        <span>{arayuzMetin("dba.invalid-sayi", gorunen.length)}</span>
        <select data-testid="invalid-sema" value={secili ?? ""} onChange={(e) => setSema(e.target.value === "" ? null : e.target.value)}>
          <option value="">{arayuzMetin("dba.invalid-tum-semalar", semalar.length)}</option>
          {semalar.map((s) => (
            <option key={s} value={s}>
              {s}
            </option>
          ))}
        </select>
        <button
          type="button"
          className="birincil"
          data-testid="toplu-derle"
          disabled={kosuyor || gorunen.length === 0 || !baglanti}
          onClick={() => setOnay(true)}
        >
          {arayuzMetin(kosuyor ? "dba.derleniyor" : "dba.hepsini-derle")}
        </button>
      </div>
      {hata !== null && <div className="dba-hata">{hata}</div>}
      <table className="dba-tablo">
        <thead>
          <tr>
            <th>{arayuzMetin("ortak.owner")}</th>
            <th>{arayuzMetin("dba.obje")}</th>
            <th>{arayuzMetin("ortak.tip")}</th>
            <th>{arayuzMetin("dba.son-ddl")}</th>
          </tr>
        </thead>
        <tbody>
          {gorunen.map((r) => (
            <tr key={`${r.OWNER}.${r.OBJECT_TYPE}.${r.OBJECT_NAME}`} className="bloklu">
              <td>{r.OWNER}</td>
              <td>{r.OBJECT_NAME}</td>
              <td>{objeTipiAdi(r.OBJECT_TYPE)}</td>
              <td>{r.SON_DDL}</td>
            </tr>
          ))}
        </tbody>
      </table>
      {!baglanti && <div className="dba-bos">{arayuzMetin("dba.baglanti")}</div>}
      {satirlar !== null && satirlar.length === 0 && hata === null && <div className="dba-bos">{arayuzMetin("dba.invalid-yok")}</div>}
      {onay && (
        <EylemOnayi baslik={baslik} detay={onayDetayi(gorunen)} prod={prod} onOnay={() => void calistir()} onVazgec={() => setOnay(false)} />
      )}
    </section>
  );
}
