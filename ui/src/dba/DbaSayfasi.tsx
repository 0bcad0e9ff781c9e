// The DBA tab: the grouped section toolbar, the header with the connection, refresh and auto-refresh, the error
// line and the current section. It always shows the main window's active connection.
import { useEffect, useRef, useState, useSyncExternalStore } from "react";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import {
  dbaAddmRapor,
  dbaAlertLog,
  dbaAudit,
  dbaAwrRapor,
  dbaAwrSnapshotlar,
  dbaJoblar,
  dbaKilitler,
  dbaKill,
  dbaKullanicilar,
  dbaOturumDetay,
  dbaOturumlar,
  dbaOzet,
  dbaRecyclebin,
  dbaRedoUndoTemp,
  dbaResourceManager,
  dbaRman,
  dbaTablespace,
} from "../cagri/sarmalayicilar";
import { arayuzMetin, arayuzYereli } from "../dil/metin";
import { EklentiDugmeleri, EklentiPaneli, useDbaEklentiGrubu } from "../eklentiler/DbaEklentileri";
import { hataMetni } from "../hata/aciklama";
import { tembelGorunum } from "../pencere/tembel";
import { AlertBolumu } from "./AlertBolumu";
import { AqBolumu } from "./AqBolumu";
import { AuditBolumu } from "./AuditBolumu";
import { AwrBolumu } from "./AwrBolumu";
import { AwrDenetcisi } from "./awr-denetci";
import { CopBolumu } from "./CopBolumu";
import { dbaGorunumGruplari, bolumBul } from "./bolumler";
import { DBA_EKLENTI_ONEKI } from "./DbaPaneli";
import { DbaDenetcisi, OTO_SECENEKLERI, type DbaCagrilari } from "./denetci";
import { InvalidBolumu } from "./InvalidBolumu";
import { JoblarBolumu } from "./JoblarBolumu";
import { KilitlerBolumu } from "./KilitlerBolumu";
import { KullanicilarBolumu } from "./KullanicilarBolumu";
import { OturumlarBolumu } from "./OturumlarBolumu";
import { OzetBolumu } from "./OzetBolumu";
import { ParametreBolumu } from "./ParametreBolumu";
import { ProfilerBolumu } from "./ProfilerBolumu";
import { RaporlarBolumu } from "./RaporlarBolumu";
import { RedoUndoBolumu } from "./RedoUndoBolumu";
import { ResourceManagerBolumu } from "./ResourceManagerBolumu";
import { RmanBolumu } from "./RmanBolumu";
import { TablespaceBolumu } from "./TablespaceBolumu";
import "./dba.css";

export type DbaMesaji = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export interface DbaSayfasiOzellikleri {
  aktifMi: boolean;
  aktifBaglanti: string | null;
  prodMu: boolean;
  kimlik: { kul: string; db: string } | null;
  ortam: string;
  istenenGorunum: { g: string; n: number } | null;
  onMesaj: DbaMesaji;
  onOlcum(etiket: string, ms: number, detay: string): void;
  cagrilar?: Partial<DbaCagrilari>;
  // Opens a statement in a new worksheet, as text or with its plan or the tuning advisor.
  onSqlAc?(metin: string, sqlId: string, kip?: "plan" | "tuning"): void;
}

const sessiz = () => {};

// The Instance Viewer and its chart library load when the section is first opened.
const InstanceViewer = tembelGorunum(() => import("../izleme/InstanceViewer").then((m) => m.InstanceViewer));

export function DbaSayfasi(p: DbaSayfasiOzellikleri) {
  const pRef = useRef(p);
  pRef.current = p;
  const [d] = useState(
    () =>
      new DbaDenetcisi({
        ozet: dbaOzet,
        oturumlar: dbaOturumlar,
        kilitler: dbaKilitler,
        alert: dbaAlertLog,
        detay: dbaOturumDetay,
        kill: dbaKill,
        tablespace: dbaTablespace,
        joblar: dbaJoblar,
        cop: dbaRecyclebin,
        redoundo: dbaRedoUndoTemp,
        kullanicilar: dbaKullanicilar,
        rman: dbaRman,
        resourceManager: dbaResourceManager,
        audit: dbaAudit,
        olcum: (e, ms, a) => pRef.current.onOlcum(e, ms, a),
        hataMetni,
        simdi: () => Date.now(),
        ...p.cagrilar,
      }),
  );
  // The AWR section keeps its list and report while another section is shown; a connection change clears them.
  const [awr] = useState(() => new AwrDenetcisi({ snapshotlar: dbaAwrSnapshotlar, awrRapor: dbaAwrRapor, addmRapor: dbaAddmRapor, hataMetni, simdi: () => Date.now() }));
  useEffect(() => awr.baglantiAyarla(p.aktifBaglanti), [awr, p.aktifBaglanti]);
  const g = useSyncExternalStore(d.dinle, d.anlik);
  // In the icon-only toolbar style no short label shows at all; in the labelled style every label stays and the
  // toolbar wraps onto a second row, so each section is found by its name without hovering.
  const etiketli = useSyncExternalStore(ayarDinle, ayarlar).aracCubuguStili !== "ikon";
  useEffect(() => () => d.kapat(), [d]);
  useEffect(() => d.baglantiAyarla(p.aktifBaglanti), [d, p.aktifBaglanti]);
  // The plug-in group: a selected plugin's run panel stands in the body until a section is chosen.
  const eklentiler = useDbaEklentiGrubu((m) => pRef.current.onMesaj(m, "hata"));
  const [eklenti, setEklenti] = useState<string | null>(null);
  useEffect(() => {
    if (!p.istenenGorunum) return;
    const { g, n } = p.istenenGorunum;
    if (g.startsWith(DBA_EKLENTI_ONEKI)) setEklenti(g.slice(DBA_EKLENTI_ONEKI.length));
    else {
      setEklenti(null);
      d.istek(g, n);
    }
  }, [d, p.istenenGorunum]);
  const onceAktif = useRef(p.aktifMi);
  useEffect(() => {
    if (p.aktifMi && !onceAktif.current) d.gorunurOldu();
    onceAktif.current = p.aktifMi;
  }, [d, p.aktifMi]);

  const [arama, setArama] = useState("");
  if (!p.aktifBaglanti)
    return (
      <div className="dba-sayfa">
        <div className="dba-bos">{arayuzMetin("dba.baglanti")}</div>
      </div>
    );
  const zaman = g.sonYenileme ? new Date(g.sonYenileme).toLocaleTimeString(arayuzYereli()) : null;
  const yenileIpucu = zaman ? `${arayuzMetin("ortak.yenile")} · ${arayuzMetin("dba.son-yenileme", zaman)}` : arayuzMetin("ortak.yenile");
  const bolum = bolumBul(g.bolum);
  return (
    <div className="dba-sayfa">
      <nav className={`dba-cubuk kisalt-${etiketli ? 0 : 3}`} aria-label="DBA">
        {dbaGorunumGruplari.map((grup) => (
          <div key={grup.baslik} className="dba-grup" role="group" aria-label={arayuzMetin(grup.baslik)}>
            {grup.bolumler.map((b) => (
              <button
                key={b.id}
                type="button"
                data-dba-bolum={b.id}
                aria-pressed={b.id === g.bolum && !eklenti}
                className={`${b.id === g.bolum && !eklenti ? "secili " : ""}oncelik-${b.oncelik}`}
                title={b.hazir ? arayuzMetin(b.baslik) : `${arayuzMetin(b.baslik)} — ${arayuzMetin("uygulama.bu-surumde-yok")}`}
                aria-label={arayuzMetin(b.baslik)}
                disabled={!b.hazir}
                onClick={() => {
                  setEklenti(null);
                  d.bolumSec(b.id);
                }}
              >
                <span className="dba-ikon" aria-hidden="true">
                  {b.ikon}
                </span>
                <span className="dba-kisa">{arayuzMetin(`dba.kisa.${b.id}`)}</span>
              </button>
            ))}
          </div>
        ))}
        <EklentiDugmeleri g={eklentiler} secili={eklenti} onSec={setEklenti} />
      </nav>
      <header className={`dba-baslik ortam-${p.ortam}`}>
        <strong>{p.aktifBaglanti}</strong>
        {p.kimlik && <span className="dba-kimlik">{p.kimlik.kul ? `${p.kimlik.kul}@${p.kimlik.db}` : p.kimlik.db}</span>}
        {["prod", "test", "dev"].includes(p.ortam) && <span className={`ortam-rozet ortam-${p.ortam}`}>{arayuzMetin(`ortam.${p.ortam}`)}</span>}
        {p.prodMu && <span className="dba-prod-uyari">{arayuzMetin("dba.prod-uyari")}</span>}
        <span className="dba-bosluk" />
        {g.bolum === "oturumlar" && (
          <>
            <label>
              <input type="checkbox" checked={g.yalnizAktif} onChange={(e) => d.yalnizAktifAyarla(e.target.checked)} />
              {arayuzMetin("dba.yalniz-aktif")}
            </label>
            <input type="search" className="dba-ara" placeholder={arayuzMetin("dba.ara")} value={arama} onChange={(e) => setArama(e.target.value)} />
          </>
        )}
        {/* The Instance Viewer redraws on its own clock with its own refresh choice: one control, not two. */}
        {g.bolum !== "izleme" && (
          <>
            {zaman && <span className="dba-zaman">{arayuzMetin("dba.son-yenileme", zaman)}</span>}
            <button type="button" title={yenileIpucu} disabled={g.yukleniyor} onClick={() => void d.yenile()}>
              {arayuzMetin("ortak.yenile")}
            </button>
            <select aria-label={arayuzMetin("dba.otoyenile-yok")} value={g.oto} onChange={(e) => d.otoAyarla(Number(e.target.value))}>
              {OTO_SECENEKLERI.map((n) => (
                <option key={n} value={n}>
                  {n === 0 ? arayuzMetin("dba.otoyenile-yok") : arayuzMetin("dba.otoyenile-sn", n)}
                </option>
              ))}
            </select>
          </>
        )}
      </header>
      {g.hata !== null && (
        <div className="dba-hata" role="alert">
          {g.hata}
        </div>
      )}
      {eklenti !== null ? (
        <section className="dba-govde" aria-label={arayuzMetin("dba.grup-eklenti")}>
          <EklentiPaneli g={eklentiler} id={eklenti} baglanti={p.aktifBaglanti} onMesaj={(m, t) => p.onMesaj(m, t)} />
        </section>
      ) : (
      <section className="dba-govde" aria-label={bolum ? arayuzMetin(bolum.baslik) : g.bolum}>
        {g.bolum === "izleme" && (
          <InstanceViewer aktifBaglanti={p.aktifBaglanti} prodMu={p.prodMu} onMesaj={p.onMesaj} onGorunum={(id: string) => d.bolumSec(id)} onSqlAc={p.onSqlAc} />
        )}
        {g.bolum === "ozet" && <OzetBolumu veri={g.veriler.ozet} hataVar={g.hata !== null} />}
        {g.bolum === "oturumlar" && <OturumlarBolumu d={d} durum={g} arama={arama} prod={p.prodMu} onMesaj={p.onMesaj} />}
        {g.bolum === "kilitler" && <KilitlerBolumu veri={g.veriler.kilitler} />}
        {g.bolum === "alert" && <AlertBolumu d={d} durum={g} />}
        {g.bolum === "joblar" && <JoblarBolumu d={d} durum={g} prod={p.prodMu} onMesaj={p.onMesaj} />}
        {g.bolum === "cop" && <CopBolumu veri={g.veriler.cop} baglanti={p.aktifBaglanti} prod={p.prodMu} onMesaj={p.onMesaj} onYenile={() => void d.yenile()} />}
        {g.bolum === "tablespace" && <TablespaceBolumu veri={g.veriler.tablespace} />}
        {g.bolum === "redoundo" && <RedoUndoBolumu veri={g.veriler.redoundo} />}
        {g.bolum === "kullanicilar" && (
          <KullanicilarBolumu veri={g.veriler.kullanicilar} baglanti={p.aktifBaglanti} prod={p.prodMu} onMesaj={p.onMesaj} onYenile={() => void d.yenile()} />
        )}
        {g.bolum === "rman" && <RmanBolumu veri={g.veriler.rman} />}
        {g.bolum === "resourceManager" && <ResourceManagerBolumu veri={g.veriler.resourceManager} />}
        {g.bolum === "audit" && <AuditBolumu d={d} durum={g} />}
        {g.bolum === "raporlar" && <RaporlarBolumu key={p.aktifBaglanti} tazele={g.kendiSayac} baglanti={p.aktifBaglanti} onMesaj={p.onMesaj} />}
        {g.bolum === "awr" && <AwrBolumu d={awr} onMesaj={p.onMesaj} />}
        {g.bolum === "aq" && <AqBolumu key={g.kendiSayac} baglanti={p.aktifBaglanti} />}
        {g.bolum === "parametre" && <ParametreBolumu key={g.kendiSayac} baglanti={p.aktifBaglanti} />}
        {g.bolum === "profiler" && <ProfilerBolumu key={`${p.aktifBaglanti}:${g.kendiSayac}`} baglanti={p.aktifBaglanti} />}
        {g.bolum === "invalid" && <InvalidBolumu key={`${p.aktifBaglanti}:${g.kendiSayac}`} baglanti={p.aktifBaglanti} prod={p.prodMu} onMesaj={p.onMesaj ?? sessiz} />}
      </section>
      )}
    </div>
  );
}
