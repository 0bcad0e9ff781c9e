// The alert log: an applied search, a row limit, "problems only", and the server-time hint.
import { useState } from "react";
import { hucre, liste } from "../cagri/yanit-satirlari";
import { arayuzMetin } from "../dil/metin";
import type { DbaDenetcisi, DbaDurumu } from "./denetci";
import { alertSinifi, sunucuDilimi, yerelDilim } from "./gorunum";

const SINIRLAR = [50, 200, 500, 1000];

export function AlertBolumu({ d, durum }: { d: DbaDenetcisi; durum: DbaDurumu }) {
  const [metin, setMetin] = useState(durum.alertArama);
  const [yalnizSorun, setYalnizSorun] = useState(false);
  const satirlar = liste(durum.veriler.alert);
  const gorunen = yalnizSorun ? satirlar.filter((s) => alertSinifi(s) !== "normal") : satirlar;
  const dilim = sunucuDilimi(satirlar, yerelDilim());
  const uygula = () => d.alertAyarla(metin.trim(), durum.alertSatir);
  const seviye = (v: string) => (["1", "2", "8", "16"].includes(v) ? arayuzMetin(`dba.alert-seviye-${v}`) : v);
  return (
    <div className="dba-bolum">
      <div className="dba-arac">
        <input
          type="search"
          className="dba-ara"
          placeholder={arayuzMetin("dba.alert-ara")}
          value={metin}
          onChange={(e) => setMetin(e.target.value)}
          onKeyDown={(e) => e.key === "Enter" && uygula()}
        />
        <button type="button" onClick={uygula}>
          {arayuzMetin("dba.alert-yenile")}
        </button>
        <label>
          <select value={durum.alertSatir} onChange={(e) => d.alertAyarla(durum.alertArama, Number(e.target.value))}>
            {SINIRLAR.map((n) => (
              <option key={n} value={n}>
                {n}
              </option>
            ))}
          </select>{" "}
          {arayuzMetin("dba.alert-satir")}
        </label>
        <label>
          <input type="checkbox" checked={yalnizSorun} onChange={(e) => setYalnizSorun(e.target.checked)} />
          {arayuzMetin("dba.alert-yalniz-hata")}
        </label>
        {dilim && <span className="dba-soluk">{arayuzMetin("dba.sunucu-saati", `UTC${dilim}`)}</span>}
      </div>
      {gorunen.length === 0 ? (
        <div className="dba-bos">{arayuzMetin("dba.alert-bos")}</div>
      ) : (
        <table className="dba-tablo dba-alert">
          <thead>
            <tr>
              <th>{arayuzMetin("dba.alert-zaman")}</th>
              <th>{arayuzMetin("dba.alert-seviye")}</th>
              <th>{arayuzMetin("dba.alert-mesaj")}</th>
            </tr>
          </thead>
          <tbody>
            {gorunen.map((s, i) => (
              <tr key={i} className={alertSinifi(s)}>
                <td className="dba-soluk">{hucre(s, "ZAMAN")}</td>
                <td title={hucre(s, "SEVIYE")}>{seviye(hucre(s, "SEVIYE").trim())}</td>
                <td className="dba-mesaj">{hucre(s, "MESAJ")}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}
