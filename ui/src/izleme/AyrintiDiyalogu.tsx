// The details dialog: every Top SQL row of the window, or the sessions of the last sample.
import { createPortal } from "react-dom";
import { arayuzMetin } from "../dil/metin";
import { aralikMetni } from "./kart";
import { metin } from "./turetilen";
import type { IvGorunum } from "./gorunum";

export function AyrintiDiyalogu({ v }: { v: IvGorunum }) {
  const { p, g, ayrinti, setAyrinti, sqller, canli, sqlMetni } = v;
  return (
    <>
      {ayrinti &&
        createPortal(
        <div className="iv-perde" onClick={() => setAyrinti(null)}>
          <div className="iv-diyalog" role="dialog" aria-modal="true" onClick={(e) => e.stopPropagation()}>
            <header>
              <h3>{ayrinti === "sql" ? arayuzMetin("iv.ayrinti-sql", aralikMetni(g.dakika)) : arayuzMetin("iv.ayrinti-oturumlar")}</h3>
              <button type="button" aria-label={arayuzMetin("ortak.kapat")} title={arayuzMetin("ortak.kapat")} onClick={() => setAyrinti(null)}>
                ✕
              </button>
            </header>
            <div className="iv-diyalog-govde">
              {ayrinti === "sql" ? (
                <table className="iv-tablo">
                  <thead>
                    <tr>
                      {["#", "iv.kolon-sql-id", "iv.kolon-sql", "iv.kolon-ornek", "iv.kolon-cpu", "iv.kolon-oturum", "iv.kolon-calistirma", "iv.kolon-sure", "iv.kolon-modul"].map((k) => (
                        <th key={k}>{k === "#" ? k : arayuzMetin(k)}</th>
                      ))}
                    </tr>
                  </thead>
                  <tbody>
                    {sqller.map((s, i) => {
                      const k = g.sqlMetinleri[s.sqlId] ?? {};
                      return (
                        <tr key={s.sqlId || i}>
                          <td>{i + 1}</td>
                          <td>
                            <code>{s.sqlId}</code>
                          </td>
                          <td className="iv-sql-metin">{sqlMetni(s.sqlId)}</td>
                          <td>{s.adet}</td>
                          <td>{s.cpu}</td>
                          <td>{s.oturum ?? "—"}</td>
                          <td>{metin(k.CALISTIRMA) || "—"}</td>
                          <td>{metin(k.SURE_SN) ? `${metin(k.SURE_SN)} s` : "—"}</td>
                          <td title={metin(k.MODUL) || s.kullanici}>{metin(k.MODUL) || s.kullanici}</td>
                        </tr>
                      );
                    })}
                  </tbody>
                </table>
              ) : (
                <table className="iv-tablo">
                  <thead>
                    <tr>
                      {["SID", "iv.kolon-kullanici", "iv.kolon-program", "iv.kolon-modul", "iv.kolon-sinif", "iv.kolon-olay", "SQL_ID", "iv.kolon-bloklayan"].map((k) => (
                        <th key={k}>{k.startsWith("iv.") ? arayuzMetin(k) : k}</th>
                      ))}
                    </tr>
                  </thead>
                  <tbody>
                    {canli.map((r, i) => (
                      <tr key={i}>
                        {["sid", "kullanici", "program", "modul", "sinif", "olay", "sqlId", "bloklayan"].map((c) => (
                          <td key={c}>{metin(r[c])}</td>
                        ))}
                      </tr>
                    ))}
                  </tbody>
                </table>
              )}
            </div>
            <footer>
              <span>{arayuzMetin(p.prodMu ? "iv.ayrinti-not" : "iv.ayrinti-not-test")}</span>
              {ayrinti === "oturumlar" && p.onGorunum && (
                <button
                  type="button"
                  onClick={() => {
                    setAyrinti(null);
                    p.onGorunum?.("oturumlar");
                  }}
                >
                  {arayuzMetin("iv.tam-sayfa")}
                </button>
              )}
            </footer>
          </div>
        </div>,
          document.body,
        )}
    </>
  );
}
