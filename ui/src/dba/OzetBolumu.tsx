// The overview: the instance card, the six counters and the active waits.
import { hucre, liste, tek, type Satir } from "../cagri/yanit-satirlari";
import { arayuzMetin, sayiMetni } from "../dil/metin";
import { sayacKartlari } from "./gorunum";

export function OzetBolumu({ veri, hataVar }: { veri: unknown; hataVar: boolean }) {
  const o = tek(veri);
  if (!o) return hataVar ? <div className="dba-bos">{arayuzMetin("dba.ozet-veri-yok")}</div> : null;
  const inst: Satir | undefined = liste(o.instance)[0];
  const sayac: Satir | undefined = liste(o.sayaclar)[0];
  const bekleyenler = liste(o.bekleyenler);
  return (
    <div className="dba-ozet">
      {inst && (
        <div className="dba-kart genis">
          <div className="dba-kart-baslik">
            {hucre(inst, "DB_NAME")} · {hucre(inst, "INSTANCE_NAME")}
          </div>
          <div className="dba-soluk">
            {hucre(inst, "HOST_NAME")} · Oracle {hucre(inst, "VERSION")} · {hucre(inst, "OPEN_MODE")}
            {hucre(inst, "DATABASE_ROLE") ? ` · ${hucre(inst, "DATABASE_ROLE")}` : ""}
          </div>
          <div className="dba-soluk">{arayuzMetin("dba.acilis", hucre(inst, "ACILIS"), hucre(inst, "GUN"))}</div>
        </div>
      )}
      {sayac && (
        <div className="dba-kartlar">
          {sayacKartlari(sayac).map((k) => (
            <div key={k.etiket} className={`dba-kart${k.kritik ? " kritik" : ""}`} data-kritik={k.kritik || undefined}>
              <div className="dba-kart-sayi">{sayiMetni(k.deger)}</div>
              <div className="dba-soluk">{arayuzMetin(k.etiket)}</div>
            </div>
          ))}
        </div>
      )}
      {bekleyenler.length ? (
        <table className="dba-tablo">
          <caption>{arayuzMetin("dba.aktif-beklemeler")}</caption>
          <thead>
            <tr>
              <th>EVENT</th>
              <th>#</th>
            </tr>
          </thead>
          <tbody>
            {bekleyenler.map((b, i) => (
              <tr key={i}>
                <td>{hucre(b, "EVENT")}</td>
                <td>{hucre(b, "ADET")}</td>
              </tr>
            ))}
          </tbody>
        </table>
      ) : (
        <div className="dba-bos">{arayuzMetin("dba.bekleyen-yok")}</div>
      )}
    </div>
  );
}
