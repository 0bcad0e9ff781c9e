// Top SQL of the window or of the picked slice: sortable by CPU or samples, a row opens its statement.
import { arayuzMetin } from "../dil/metin";
import { kisaSayi } from "./grafik-hesap";
import { aralikMetni, Bos, Kart } from "./kart";
import { metin, sayi } from "./turetilen";
import type { IvGorunum } from "./gorunum";

export function TopSqlKarti({ v }: { v: IvGorunum }) {
  const { p, d, g, top, sqller, rel, sakinYaDaBos, menuAc, sqlAc, ilkAdet } = v;
  return (
    <Kart
      sinif="genis"
      testid="iv-top-sql"
      baslik={arayuzMetin("iv.top-sql")}
      sag={
        g.dilim
          ? arayuzMetin("iv.top-sql-dilim", rel(top.bas), rel(top.son), top.ornek)
          : arayuzMetin("iv.top-sql-alt", aralikMetni(g.dakika))
      }
      onMenu={(e) => menuAc(e, "sql")}
    >
      {sqller.length === 0 ? (
        <Bos metin={sakinYaDaBos} />
      ) : (
        <div className="iv-tablo-kap">
        <table className="iv-tablo iv-top-tablo">
          <colgroup>
            <col className="iv-top-sira" />
            <col />
            <col className="iv-top-cpu" />
            <col className="iv-top-ornek" />
            <col className="iv-top-aas" />
            <col className="iv-top-cal" />
            <col className="iv-top-sure" />
            <col className="iv-top-modul" />
          </colgroup>
          <thead>
            <tr>
              <th>#</th>
              <th>{arayuzMetin("iv.kolon-sql")}</th>
              <th className="siralanir" title={arayuzMetin("iv.sirala", "CPU")} aria-sort={g.siralama === "cpu" ? "descending" : undefined} onClick={() => d.siralamaAyarla("cpu")}>
                {arayuzMetin("iv.kolon-cpu")}
              </th>
              <th
                className="siralanir"
                title={arayuzMetin("iv.sirala", arayuzMetin("iv.kolon-ornek"))}
                aria-sort={g.siralama === "adet" ? "descending" : undefined}
                onClick={() => d.siralamaAyarla("adet")}
              >
                {arayuzMetin("iv.kolon-ornek")}
              </th>
              <th>{arayuzMetin("iv.kolon-aas")}</th>
              <th>{arayuzMetin("iv.kolon-calistirma")}</th>
              <th>{arayuzMetin("iv.kolon-sure")}</th>
              <th>{arayuzMetin("iv.kolon-modul")}</th>
            </tr>
          </thead>
          <tbody>
            {sqller.map((s, i) => {
              const k = g.sqlMetinleri[s.sqlId] ?? {};
              const m = metin(k.METIN);
              const cal = sayi(k.CALISTIRMA);
              const sure = metin(k.SURE_SN);
              return (
                <tr
                  key={s.sqlId || i}
                  data-sql-id={s.sqlId}
                  title={m || s.sqlId}
                  onDoubleClick={() => p.onSqlAc && void sqlAc(s.sqlId)}
                  onContextMenu={(e) => menuAc(e, "sql", s.sqlId, { id: s.sqlId, metin: m })}
                >
                  <td>{i + 1}</td>
                  <td className="iv-sql">
                    {p.onSqlAc && (
                      <button type="button" className="iv-ac" title={arayuzMetin("iv.sql-worksheet")} onClick={() => void sqlAc(s.sqlId)}>
                        ↗
                      </button>
                    )}
                    <code>{s.sqlId}</code> <span className="iv-sql-metin">{m}</span>
                  </td>
                  <td>
                    <span className="iv-bar" style={{ width: Math.max(2, (s.cpu / Math.max(1, s.adet)) * 40), background: "var(--wc-cpu)" }} />
                    {s.adet > 0 ? Math.round((100 * s.cpu) / s.adet) : 0}%
                  </td>
                  <td>
                    <span className="iv-bar" style={{ width: Math.max(2, (s.adet / Math.max(1, ilkAdet)) * 36), background: "var(--wc-uio)" }} />
                    {s.adet}
                  </td>
                  <td>{top.ornek > 0 ? (s.adet / top.ornek).toFixed(2) : "—"}</td>
                  <td>{cal === null ? "—" : kisaSayi(cal)}</td>
                  <td>{sure ? `${sure} s` : "—"}</td>
                  <td title={metin(k.MODUL) || s.kullanici}>{metin(k.MODUL) || s.kullanici}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
        </div>
      )}
    </Kart>
  );
}
