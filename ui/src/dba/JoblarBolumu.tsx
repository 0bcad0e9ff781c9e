// The scheduler jobs: a filter, "failed only", the server-time note, the list with failures and late runs marked,
// a switch per job through the shared confirmation, and the recent runs of the selected job with a jump to the
// alert log.
import { useEffect, useRef, useState } from "react";
import { hucre, liste, type Satir } from "../cagri/yanit-satirlari";
import { dbaJobCalismalari, dbaJobDegistir } from "../cagri/sarmalayicilar";
import { arayuzMetin, arayuzYereli } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import type { DbaDenetcisi, DbaDurumu } from "./denetci";
import { alertAramasi, jobAdi, jobEtkin, jobGecikmis, jobSorunlu, jobSuz } from "./depolama";
import { EylemOnayi } from "./EylemOnayi";
import { sunucuDilimi, yerelDilim } from "./gorunum";

type Mesaj = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

interface SeciliJob {
  owner: string;
  job: string;
  calismalar: Satir[] | null;
  hata: string | null;
}

export function JoblarBolumu({ d, durum, prod, onMesaj }: { d: DbaDenetcisi; durum: DbaDurumu; prod: boolean; onMesaj: Mesaj }) {
  const [filtre, setFiltre] = useState("");
  const [yalnizHatali, setYalnizHatali] = useState(false);
  const [secili, setSecili] = useState<SeciliJob | null>(null);
  const [onay, setOnay] = useState<Satir | null>(null);
  const secimNo = useRef(0);
  const pano = useRef<HTMLDivElement>(null);
  const satirlar = liste(durum.veriler.joblar);
  const gorunen = jobSuz(satirlar, filtre, yalnizHatali, arayuzYereli());
  const dilim = sunucuDilimi(satirlar, yerelDilim());
  const gecikmis = satirlar.filter(jobGecikmis).length;
  const seciliAnahtar = secili ? `${secili.owner}.${secili.job}` : null;

  useEffect(() => {
    if (seciliAnahtar) pano.current?.scrollIntoView?.({ block: "nearest" });
  }, [seciliAnahtar]);

  const sec = (s: Satir) => {
    const b = durum.baglanti;
    if (!b) return;
    const owner = hucre(s, "OWNER");
    const job = hucre(s, "JOB_NAME");
    const no = ++secimNo.current;
    setSecili({ owner, job, calismalar: null, hata: null });
    dbaJobCalismalari(b, owner, job).then(
      (y) => no === secimNo.current && setSecili({ owner, job, calismalar: liste(y), hata: null }),
      (e: unknown) => no === secimNo.current && setSecili({ owner, job, calismalar: [], hata: hataMetni(e) }),
    );
  };

  const onayBaslik = (s: Satir) => arayuzMetin(jobEtkin(s) ? "dba.job-durdur-baslik" : "dba.job-etkinlestir-baslik");
  const degistir = async (s: Satir) => {
    const b = durum.baglanti;
    setOnay(null);
    if (!b) return;
    try {
      const y = await dbaJobDegistir(b, hucre(s, "OWNER"), hucre(s, "JOB_NAME"), !jobEtkin(s));
      onMesaj(typeof y === "string" ? y : String(y ?? ""), "bilgi");
    } catch (e) {
      onMesaj(arayuzMetin("dba.eylem-hatasi", onayBaslik(s), hataMetni(e)), "hata");
    }
    void d.yenile();
  };

  return (
    <div className="dba-bolum dba-joblar-bolum">
      <div className="dba-arac">
        <input
          type="search"
          className="dba-ara"
          placeholder={arayuzMetin("dba.job-filtre")}
          aria-label={arayuzMetin("dba.job-filtre")}
          value={filtre}
          onChange={(e) => setFiltre(e.target.value)}
        />
        <label>
          <input type="checkbox" checked={yalnizHatali} onChange={(e) => setYalnizHatali(e.target.checked)} />
          {arayuzMetin("dba.job-yalniz-hatali")}
        </label>
        {dilim && <span className="dba-soluk">{arayuzMetin("dba.sunucu-saati", `UTC${dilim}`)}</span>}
      </div>
      {satirlar.length === 0 ? (
        <div className="dba-bos">{arayuzMetin("dba.job-bos")}</div>
      ) : (
        <table className="dba-tablo dba-joblar">
          <thead>
            <tr>
              {["ortak.owner", "dba.job", "ortak.durum", "dba.job-hata", "dba.job-son", "dba.job-sonraki", "dba.job-aralik"].map((k) => (
                <th key={k}>{arayuzMetin(k)}</th>
              ))}
              <th />
            </tr>
          </thead>
          <tbody>
            {gorunen.map((s) => {
              const anahtar = jobAdi(s);
              const sinif = [jobSorunlu(s) ? "bloklu" : "", anahtar === seciliAnahtar ? "secili" : ""].filter(Boolean).join(" ");
              const gec = jobGecikmis(s);
              const ipucu = arayuzMetin(jobEtkin(s) ? "dba.job-durdur-ipucu" : "dba.job-etkinlestir-ipucu");
              return (
                <tr key={anahtar} className={sinif || undefined} data-job={anahtar} onClick={() => sec(s)}>
                  <td>{hucre(s, "OWNER")}</td>
                  <td>{hucre(s, "JOB_NAME")}</td>
                  <td>{hucre(s, "STATE")}</td>
                  <td className={`sayi${Number(s.FAILURE_COUNT) > 0 ? " dba-sorun" : ""}`}>{hucre(s, "FAILURE_COUNT")}</td>
                  <td className="dba-soluk">{hucre(s, "SON_CALISMA")}</td>
                  <td className={gec ? "dba-sorun" : undefined} title={gec ? arayuzMetin("dba.job-gecikmis") : undefined}>
                    {hucre(s, "SONRAKI_CALISMA")}
                    {gec ? " ⚠" : ""}
                  </td>
                  <td className="dba-soluk">{hucre(s, "REPEAT_INTERVAL")}</td>
                  <td>
                    <button
                      type="button"
                      className="dba-job-anahtar"
                      title={ipucu}
                      aria-label={ipucu}
                      onClick={(e) => {
                        e.stopPropagation();
                        setOnay(s);
                      }}
                    >
                      ⏻
                    </button>
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
      {secili && (
        <div ref={pano} className="dba-job-pano">
          <div className="dba-job-pano-baslik">
            <strong>
              {secili.owner}.{secili.job}
            </strong>{" "}
            <span className="dba-soluk">{arayuzMetin("dba.job-son-calismalar")}</span>
            <span className="dba-bosluk" />
            <button type="button" disabled={secili.calismalar === null} onClick={() => d.alertAc(alertAramasi(secili.calismalar ?? [], secili.job))}>
              {arayuzMetin("dba.job-alert-ara")}
            </button>
            <button
              type="button"
              aria-label={arayuzMetin("ortak.kapat")}
              title={arayuzMetin("ortak.kapat")}
              onClick={() => {
                secimNo.current++;
                setSecili(null);
              }}
            >
              ×
            </button>
          </div>
          {secili.hata !== null ? (
            <div className="dba-hata">{secili.hata}</div>
          ) : secili.calismalar === null ? (
            <div className="dba-soluk">{arayuzMetin("ortak.yukleniyor")}</div>
          ) : secili.calismalar.length === 0 ? (
            <div className="dba-bos">{arayuzMetin("dba.job-calisma-yok")}</div>
          ) : (
            <table className="dba-tablo dba-job-calismalar">
              <thead>
                <tr>
                  <th>{arayuzMetin("dba.job-zaman")}</th>
                  <th>{arayuzMetin("ortak.durum")}</th>
                  <th>ORA</th>
                  <th>{arayuzMetin("dba.job-sure")}</th>
                  <th>{arayuzMetin("dba.job-bilgi")}</th>
                </tr>
              </thead>
              <tbody>
                {secili.calismalar.map((c, i) => {
                  const ora = Number(c.HATA_NO);
                  return (
                    <tr key={i} className={hucre(c, "DURUM") !== "SUCCEEDED" ? "bloklu" : undefined}>
                      <td className="dba-soluk">{hucre(c, "ZAMAN")}</td>
                      <td>{hucre(c, "DURUM")}</td>
                      <td>{Number.isFinite(ora) && ora !== 0 ? String(ora) : ""}</td>
                      <td>{hucre(c, "SURE")}</td>
                      <td>
                        <pre className="dba-job-bilgi">{hucre(c, "BILGI")}</pre>
                      </td>
                    </tr>
                  );
                })}
              </tbody>
            </table>
          )}
        </div>
      )}
      {gecikmis > 0 && <div className="dba-uyari-satir">{arayuzMetin("dba.job-gecikmis-uyari", gecikmis)}</div>}
      {onay && (
        <EylemOnayi
          baslik={onayBaslik(onay)}
          detay={arayuzMetin(jobEtkin(onay) ? "dba.job-durdur-detay" : "dba.job-etkinlestir-detay", jobAdi(onay))}
          prod={prod}
          onOnay={() => void degistir(onay)}
          onVazgec={() => setOnay(null)}
        />
      )}
    </div>
  );
}
