// The audit trail: an applied search (Enter or Search; typing alone loads nothing), a row limit, and the entries
// with failed actions marked.
import { useState } from "react";
import { hucre, liste } from "../cagri/yanit-satirlari";
import { arayuzMetin } from "../dil/metin";
import type { DbaDenetcisi, DbaDurumu } from "./denetci";
import { AUDIT_SATIR_SECENEKLERI, auditObje, auditSorunlu } from "./yonetim";

export function AuditBolumu({ d, durum }: { d: DbaDenetcisi; durum: DbaDurumu }) {
  const [metin, setMetin] = useState(durum.auditArama);
  const satirlar = liste(durum.veriler.audit);
  const uygula = () => d.auditAyarla(metin.trim(), durum.auditSatir);
  return (
    <div className="dba-bolum dba-audit-bolum">
      <div className="dba-arac">
        <input
          type="search"
          className="dba-ara"
          placeholder={arayuzMetin("dba.audit-ara")}
          aria-label={arayuzMetin("dba.audit-ara")}
          value={metin}
          onChange={(e) => setMetin(e.target.value)}
          onKeyDown={(e) => e.key === "Enter" && uygula()}
        />
        <button type="button" onClick={uygula}>
          {arayuzMetin("dba.alert-yenile")}
        </button>
        <select
          aria-label={arayuzMetin("dba.alert-satir")}
          value={durum.auditSatir}
          onChange={(e) => d.auditAyarla(durum.auditArama, Number(e.target.value))}
        >
          {AUDIT_SATIR_SECENEKLERI.map((n) => (
            <option key={n} value={n}>
              {n} {arayuzMetin("dba.alert-satir")}
            </option>
          ))}
        </select>
      </div>
      {satirlar.length === 0 ? (
        <div className="dba-bos">{arayuzMetin("dba.audit-bos")}</div>
      ) : (
        <table className="dba-tablo dba-audit">
          <thead>
            <tr>
              {["dba.audit-zaman", "dba.o-kullanici", "dba.audit-eylem", "dba.audit-obje", "dba.audit-sonuc", "dba.audit-os-kullanici", "dba.audit-terminal"].map((x) => (
                <th key={x}>{arayuzMetin(x)}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {satirlar.map((s, i) => {
              const sorun = auditSorunlu(s);
              return (
                <tr key={i} className={sorun ? "bloklu" : undefined}>
                  <td className="dba-soluk">{hucre(s, "ZAMAN")}</td>
                  <td>{hucre(s, "USERNAME")}</td>
                  <td>{hucre(s, "ACTION_NAME")}</td>
                  <td>{auditObje(s)}</td>
                  <td className={`sayi${sorun ? " dba-sorun" : ""}`}>{hucre(s, "RETURNCODE")}</td>
                  <td>{hucre(s, "OS_USERNAME")}</td>
                  <td>{hucre(s, "TERMINAL")}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </div>
  );
}
