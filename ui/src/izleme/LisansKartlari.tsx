// The cards of the licensed layer: ASH activity and SQL Monitor, shown only while the layer is on.
import { arayuzMetin } from "../dil/metin";
import { AlanGrafigi } from "./grafikler";
import { Bos, Kart } from "./kart";
import { metin } from "./turetilen";
import type { IvGorunum } from "./gorunum";

export function LisansKartlari({ v }: { v: IvGorunum }) {
  const { g, t, simdi, ash, kelime, menuAc } = v;
  return (
    <>
      <Kart sinif="genis" testid="iv-ash" baslik={arayuzMetin("iv.ash")} sag={arayuzMetin("iv.ash-alt")} onMenu={(e) => menuAc(e, "oturumlar")}>
        {g.lisansHata !== null ? (
          <div className="iv-hata">{arayuzMetin("iv.lisans-hata", g.lisansHata)}</div>
        ) : ash.zaman.length > 0 ? (
          <AlanGrafigi testid="iv-ash-grafik" zaman={ash.zaman} seriler={ash.seriler} yukseklik={150} referans={t.cekirdek !== null ? { deger: t.cekirdek } : null} simdi={simdi} etiketler={kelime} />
        ) : (
          <Bos metin={arayuzMetin("iv.bos")} />
        )}
      </Kart>
      <Kart sinif="dar" testid="iv-sqlmon" baslik={arayuzMetin("iv.sqlmon")} onMenu={(e) => menuAc(e, "sql")}>
        {g.sqlmon.length === 0 ? (
          g.lisansHata !== null ? (
            <div className="iv-hata">{arayuzMetin("iv.lisans-hata", g.lisansHata)}</div>
          ) : (
            <Bos metin={arayuzMetin("iv.bos")} />
          )
        ) : (
          <div className="iv-tablo-kap">
          <table className="iv-tablo iv-sqlmon-tablo">
            <colgroup>
              <col className="iv-sqlmon-durum" />
              <col />
              <col className="iv-sqlmon-sure" />
              <col className="iv-sqlmon-bas" />
            </colgroup>
            <thead>
              <tr>
                <th>{arayuzMetin("iv.kolon-durum")}</th>
                <th>{arayuzMetin("iv.kolon-sql")}</th>
                <th>{arayuzMetin("iv.kolon-sure")}</th>
                <th>{arayuzMetin("iv.kolon-baslangic")}</th>
              </tr>
            </thead>
            <tbody>
              {g.sqlmon.slice(0, 8).map((r, i) => {
                const durum = metin(r.STATUS).replace(/ \(ALL ROWS\)$/, "");
                return (
                  <tr key={i} title={metin(r.METIN)}>
                    <td className={durum === "EXECUTING" ? "iv-calisiyor" : undefined}>{durum}</td>
                    <td className="iv-sql-metin">{metin(r.METIN) || metin(r.SQL_ID)}</td>
                    <td>{metin(r.SURE_SN)} s</td>
                    <td>{metin(r.BASLANGIC)}</td>
                  </tr>
                );
              })}
            </tbody>
          </table>
          </div>
        )}
      </Kart>
    </>
  );
}
