// Resource Manager: the active plan (and whether it is the top plan), the defined plans and their directives;
// long comments are cut with the whole text as the tooltip.
import { hucre } from "../cagri/yanit-satirlari";
import { arayuzMetin } from "../dil/metin";
import { kisalt, resourceManagerOku, ustPlan, yuzdeHucresi } from "./yonetim";

const Aciklama = ({ metin }: { metin: string }) => {
  const kisa = kisalt(metin);
  return <td title={kisa !== metin ? metin : undefined}>{kisa}</td>;
};

export function ResourceManagerBolumu({ veri }: { veri: unknown }) {
  const r = resourceManagerOku(veri);
  if (!r) return null;
  return (
    <div className="dba-bolum dba-rm">
      <h3>{arayuzMetin("dba.rm-aktif-plan-baslik")}</h3>
      {r.aktifPlan.length === 0 ? (
        <div className="dba-bos">{arayuzMetin("dba.rm-aktif-plan-yok")}</div>
      ) : (
        <ul className="dba-rm-aktif">
          {r.aktifPlan.map((s, i) => (
            <li key={i}>
              <strong>{hucre(s, "NAME")}</strong>
              {ustPlan(s) && <span className="dba-soluk"> ({arayuzMetin("dba.rm-top-plan")})</span>}
            </li>
          ))}
        </ul>
      )}

      <h3>{arayuzMetin("dba.rm-planlar-baslik")}</h3>
      {r.planlar.length === 0 ? (
        <div className="dba-bos">{arayuzMetin("dba.rm-planlar-yok")}</div>
      ) : (
        <table className="dba-tablo dba-rm-planlar">
          <thead>
            <tr>
              {["dba.rm-plan", "dba.rm-zorunlu", "ortak.aciklama"].map((x) => (
                <th key={x}>{arayuzMetin(x)}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {r.planlar.map((s, i) => (
              <tr key={i}>
                <td>{hucre(s, "PLAN")}</td>
                <td>{hucre(s, "MANDATORY")}</td>
                <Aciklama metin={hucre(s, "COMMENTS")} />
              </tr>
            ))}
          </tbody>
        </table>
      )}

      <h3>{arayuzMetin("dba.rm-directif-baslik")}</h3>
      {r.directifler.length === 0 ? (
        <div className="dba-bos">{arayuzMetin("dba.rm-directif-yok")}</div>
      ) : (
        <table className="dba-tablo dba-rm-directifler">
          <thead>
            <tr>
              {["dba.rm-plan", "dba.rm-grup", "dba.rm-cpu-p1", "dba.rm-paralel-limit", "ortak.aciklama"].map((x) => (
                <th key={x}>{arayuzMetin(x)}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {r.directifler.map((s, i) => (
              <tr key={i}>
                <td>{hucre(s, "PLAN")}</td>
                <td>{hucre(s, "GROUP_OR_SUBPLAN")}</td>
                <td className="sayi">{yuzdeHucresi(s.MGMT_P1)}</td>
                <td className="sayi">{hucre(s, "PARALLEL_DEGREE_LIMIT_P1")}</td>
                <Aciklama metin={hucre(s, "COMMENTS")} />
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}
