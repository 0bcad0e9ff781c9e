// RMAN backups: the backup jobs with every one that did not complete marked, and the datafile backups with
// corrupt ones marked.
import { hucre } from "../cagri/yanit-satirlari";
import { arayuzMetin, sayiMetni } from "../dil/metin";
import { datafileBozuk, mbHucresi, rmanOku, rmanSorunlu, sayiHucresi } from "./yonetim";

export function RmanBolumu({ veri }: { veri: unknown }) {
  const r = rmanOku(veri);
  if (!r) return null;
  return (
    <div className="dba-bolum dba-rman">
      <h3>{arayuzMetin("dba.rman-job-baslik")}</h3>
      {r.joblar.length === 0 ? (
        <div className="dba-bos">{arayuzMetin("dba.rman-job-yok")}</div>
      ) : (
        <table className="dba-tablo dba-rman-joblar">
          <thead>
            <tr>
              {["dba.rman-oturum", "dba.rman-baslangic", "dba.rman-bitis", "ortak.durum", "dba.rman-tip", "dba.rman-girdi", "dba.rman-cikti", "dba.rman-sure"].map((x) => (
                <th key={x}>{arayuzMetin(x)}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {r.joblar.map((s, i) => {
              const sorun = rmanSorunlu(s);
              return (
                <tr key={i} className={sorun ? "bloklu" : undefined}>
                  <td className="sayi">{hucre(s, "SESSION_KEY")}</td>
                  <td className="dba-soluk">{hucre(s, "BASLANGIC")}</td>
                  <td className="dba-soluk">{hucre(s, "BITIS")}</td>
                  <td className={sorun ? "dba-sorun" : undefined}>{hucre(s, "STATUS")}</td>
                  <td>{hucre(s, "INPUT_TYPE")}</td>
                  <td className="sayi">{mbHucresi(s.INPUT_MB, sayiMetni)}</td>
                  <td className="sayi">{mbHucresi(s.OUTPUT_MB, sayiMetni)}</td>
                  <td className="sayi">{sayiHucresi(s.DAKIKA, sayiMetni)}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}

      <h3>{arayuzMetin("dba.rman-datafile-baslik")}</h3>
      {r.datafileler.length === 0 ? (
        <div className="dba-bos">{arayuzMetin("dba.rman-datafile-yok")}</div>
      ) : (
        <table className="dba-tablo dba-rman-datafile">
          <thead>
            <tr>
              {["dba.rman-dosya", "dba.rman-tamamlanma", "dba.ts-toplam", "dba.rman-seviye", "ortak.durum"].map((x) => (
                <th key={x}>{arayuzMetin(x)}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {r.datafileler.map((s, i) => {
              const bozuk = datafileBozuk(s);
              return (
                <tr key={i}>
                  <td className="sayi">{hucre(s, "FILE#")}</td>
                  <td className="dba-soluk">{hucre(s, "TAMAMLANMA")}</td>
                  <td className="sayi">{mbHucresi(s.MB, sayiMetni)}</td>
                  <td className="sayi">{hucre(s, "INCREMENTAL_LEVEL")}</td>
                  <td className={bozuk ? "dba-sorun" : "dba-soluk"}>{bozuk ? "CORRUPT" : "OK"}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </div>
  );
}
