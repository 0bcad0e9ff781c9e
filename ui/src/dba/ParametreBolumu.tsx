// Section "parametre": the instance's initialisation parameters, non-default ones first shown alone.
import { useState } from "react";
import { parametreler } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hucre } from "../cagri/yanit-satirlari";
import { Bolum } from "./Bolum";
import { degistirilmisMi, parametreDegeri, parametreSuz } from "./model";

export function ParametreBolumu({ baglanti }: { baglanti: string | null }) {
  const [sapan, setSapan] = useState(true);
  const [arama, setArama] = useState("");
  const arac = (
    <>
      <label>
        <input type="checkbox" checked={sapan} onChange={(e) => setSapan(e.target.checked)} /> {arayuzMetin("dba.param-sapan")}
      </label>
      <input
        type="search"
        className="dba-ara"
        placeholder={arayuzMetin("dba.param-ara")}
        aria-label={arayuzMetin("dba.param-ara")}
        value={arama}
        onChange={(e) => setArama(e.target.value)}
      />
    </>
  );
  return (
    <Bolum baglanti={baglanti} yukle={parametreler} arac={arac}>
      {(satirlar) => (
        <table className="dba-tablo dba-parametre">
          <thead>
            <tr>
              <th style={{ width: "32ch" }}>{arayuzMetin("dba.param-ad")}</th>
              <th>{arayuzMetin("dba.param-deger")}</th>
              <th style={{ width: "11ch" }}>{arayuzMetin("dba.param-varsayilan")}</th>
              <th>{arayuzMetin("dba.param-aciklama")}</th>
            </tr>
          </thead>
          <tbody>
            {parametreSuz(satirlar, sapan, arama).map((p) => {
              const degisik = degistirilmisMi(p);
              const deger = parametreDegeri(p);
              return (
                <tr key={hucre(p, "NAME")} className={degisik ? "dba-vurgu" : undefined}>
                  <td className="dba-kes" style={{ maxWidth: "32ch" }} title={hucre(p, "NAME")}>
                    {hucre(p, "NAME")}
                  </td>
                  <td className="dba-kalin" title={deger}>
                    {deger}
                  </td>
                  <td className="dba-soluk">{arayuzMetin(degisik ? "dba.param-hayir" : "dba.param-evet")}</td>
                  <td className="dba-soluk" title={hucre(p, "DESCRIPTION")}>
                    {hucre(p, "DESCRIPTION")}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </Bolum>
  );
}
