// The tablespaces, fullest first: a fill bar (warning colour from 85 %), used and total size, the growth rate the
// core measured from its local samples, files, autoextend and status.
import { hucre, liste } from "../cagri/yanit-satirlari";
import { arayuzMetin, sayiMetni } from "../dil/metin";
import { buyume, doluluk } from "./depolama";

const mb = (v: unknown) => `${sayiMetni(Number(v) || 0)} MB`;

export function TablespaceBolumu({ veri }: { veri: unknown }) {
  const satirlar = liste(veri);
  return (
    <div className="dba-bolum">
      <table className="dba-tablo dba-ts">
        <thead>
          <tr>
            {["dba.tablespace", "dba.ts-doluluk", "dba.ts-kullanilan", "dba.ts-toplam", "dba.ts-buyume", "dba.ts-dosya", "dba.ts-autoextend", "ortak.durum"].map((k) => (
              <th key={k}>{arayuzMetin(k)}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {satirlar.map((s, i) => {
            const d = doluluk(s.DOLULUK);
            const b = buyume(s);
            return (
              <tr key={i}>
                <td>{hucre(s, "TABLESPACE_NAME")}</td>
                <td className="dba-ts-doluluk">
                  <span className={`dba-ts-bar${d.kritik ? " kritik" : ""}`} aria-hidden="true">
                    <span style={{ width: `${d.genislik}%` }} />
                  </span>
                  <span className={d.kritik ? "dba-sorun" : "dba-soluk"}>%{d.yuzde}</span>
                </td>
                <td className="sayi">{mb(s.KULLANILAN_MB)}</td>
                <td className="sayi">{mb(s.TOPLAM_MB)}</td>
                {b ? (
                  <td title={arayuzMetin("dba.ts-trend-kaynak", b.gun)}>{arayuzMetin("dba.ts-mb-gun", b.oran)}</td>
                ) : (
                  <td className="dba-soluk" title={arayuzMetin("dba.ts-trend-yok")}>
                    —
                  </td>
                )}
                <td className="sayi">{hucre(s, "DOSYA_SAYISI")}</td>
                <td>{hucre(s, "AUTOEXTEND")}</td>
                <td>{hucre(s, "STATUS")}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
