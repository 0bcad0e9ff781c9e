// The lock picture: the wait chain two levels deep and the locked objects.
import { hucre, liste, tek } from "../cagri/yanit-satirlari";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import { zincirAgaci } from "./gorunum";

export function KilitlerBolumu({ veri }: { veri: unknown }) {
  const o = tek(veri);
  const zincir = zincirAgaci(liste(o?.zincir));
  const objeler = liste(o?.objeler);
  const objeHata = typeof o?.objelerHata === "string" ? o.objelerHata : null;
  return (
    <div className="dba-kilitler">
      <h4>{arayuzMetin("dba.bekleme-zinciri")}</h4>
      {zincir.length === 0 ? (
        <div className="dba-bos">{arayuzMetin("dba.zincir-yok")}</div>
      ) : (
        <ul className="dba-zincir">
          {zincir.map(({ bas, bekleyenler }) => (
            <li key={hucre(bas, "SID")} className="dba-zincir-bas">
              <div>
                <span aria-hidden="true">🔒 </span>
                <b>
                  {hucre(bas, "SID")},{hucre(bas, "SERIAL_NO")}
                </b>{" "}
                · {hucre(bas, "USERNAME")} ({hucre(bas, "MACHINE")}) — <span className="dba-sorun">{arayuzMetin("dba.bekleten")}</span>
                {hucre(bas, "MODULE") && (
                  <span className="dba-soluk">
                    {" "}
                    {hucre(bas, "MODULE")} · {hucre(bas, "ACTION")}
                  </span>
                )}
              </div>
              <code className="dba-sql">{hucre(bas, "SQL_TEXT") || arayuzMetin("dba.sql-yok")}</code>
              <ul>
                {bekleyenler.map((w) => (
                  <li key={hucre(w, "SID")} className="dba-zincir-bekleyen">
                    <div>
                      ↳ {hucre(w, "SID")},{hucre(w, "SERIAL_NO")} · {hucre(w, "USERNAME")} — {hucre(w, "EVENT")} ({hucre(w, "SECONDS_IN_WAIT")} sn)
                    </div>
                    <code className="dba-sql">{hucre(w, "SQL_TEXT") || arayuzMetin("dba.sql-yok")}</code>
                  </li>
                ))}
              </ul>
            </li>
          ))}
        </ul>
      )}
      <h4>{arayuzMetin("dba.kilitli-objeler")}</h4>
      {objeler.length === 0 ? (
        <div className={objeHata ? "dba-hata" : "dba-bos"}>{objeHata ?? arayuzMetin("dba.kilitli-yok")}</div>
      ) : (
        <table className="dba-tablo">
          <thead>
            <tr>
              <th>SID</th>
              <th>{arayuzMetin("ortak.owner")}</th>
              <th>{arayuzMetin("dba.obje")}</th>
              <th>{arayuzMetin("ortak.tip")}</th>
              <th>{arayuzMetin("dba.kilit-modu")}</th>
            </tr>
          </thead>
          <tbody>
            {objeler.map((r, i) => (
              <tr key={i}>
                <td>{hucre(r, "SID")}</td>
                <td>{hucre(r, "OWNER")}</td>
                <td>{hucre(r, "OBJECT_NAME")}</td>
                <td>{objeTipiAdi(hucre(r, "OBJECT_TYPE"))}</td>
                <td>{hucre(r, "KILIT_MODU")}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}
