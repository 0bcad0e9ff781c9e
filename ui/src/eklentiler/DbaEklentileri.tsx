// The DBA page's plug-in group: one toolbar button per installed plugin (a dot while it runs) and, for the
// selected one, its run panel: the running or stopped badge, start or stop, why it cannot start yet, and the
// plugin's own form while it runs.
import { useEffect, useState, useSyncExternalStore } from "react";
import { eklentiBaslat, eklentiDurdur, eklentiListele } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { baslatilabilir, baslatmaEngeli, DbaEklentiGrubu, type DbaEklentiCagrilari } from "./dba-grubu";
import { TuningFormu } from "./TuningFormu";
import "./eklentiler.css";

export function useDbaEklentiGrubu(mesaj: (m: string) => void, cagrilar?: Partial<DbaEklentiCagrilari>): DbaEklentiGrubu {
  const [g] = useState(() => new DbaEklentiGrubu({ listele: eklentiListele, baslat: eklentiBaslat, durdur: eklentiDurdur, hataMetni, mesaj, ...cagrilar }));
  useEffect(() => {
    g.ac();
    return () => g.kapat();
  }, [g]);
  return g;
}

export function EklentiDugmeleri({ g, secili, onSec }: { g: DbaEklentiGrubu; secili: string | null; onSec(id: string): void }) {
  const d = useSyncExternalStore(g.dinle, g.anlik);
  if (d.liste.length === 0) return null;
  return (
    <div className="dba-grup" role="group" aria-label={arayuzMetin("dba.grup-eklenti")}>
      <span className="dba-grup-ad">{arayuzMetin("dba.grup-eklenti")}</span>
      {d.liste.map((e) => (
        <button key={e.id} type="button" data-dba-eklenti={e.id} aria-pressed={e.id === secili} className={e.id === secili ? "secili" : ""} title={e.ad} onClick={() => onSec(e.id)}>
          {e.ad}
          {e.calisiyor && <span className="dba-eklenti-nokta" aria-label={arayuzMetin("eklentiler.durum-calisiyor")} />}
        </button>
      ))}
    </div>
  );
}

export interface EklentiPaneliOzellikleri {
  g: DbaEklentiGrubu;
  id: string;
  baglanti: string | null;
  onMesaj(metin: string, tur?: "hata" | "bilgi"): void;
}

export function EklentiPaneli({ g, id, baglanti, onMesaj }: EklentiPaneliOzellikleri) {
  const d = useSyncExternalStore(g.dinle, g.anlik);
  const e = d.liste.find((x) => x.id === id);
  if (!e) return <p className="eklenti-not">{arayuzMetin("eklentiler.detay-sec")}</p>;
  const engel = e.calisiyor ? null : baslatmaEngeli(e);
  const basliyor = e.baslatiliyor === true || d.baslatiliyor.has(e.id);
  return (
    <div className="eklenti-panel">
      <div className="eklenti-panel-baslik">
        <h3>{e.ad}</h3>
        <span className={`eklenti-rozet ${e.calisiyor ? "calisiyor" : ""}`}>{arayuzMetin(e.calisiyor ? "eklentiler.durum-calisiyor" : "eklentiler.durum-durdu")}</span>
        {e.calisiyor ? (
          <button type="button" onClick={() => void g.durdur(e.id)}>
            {arayuzMetin("eklentiler.durdur-buton")}
          </button>
        ) : (
          <button type="button" className="birincil" disabled={!baslatilabilir(e, d)} onClick={() => void g.baslat(e.id)}>
            {arayuzMetin(basliyor ? "eklentiler.calisiyor-etiket" : "eklentiler.baslat")}
          </button>
        )}
        {engel && <span className="eklenti-not">{arayuzMetin(engel)}</span>}
      </div>
      {e.calisiyor && (
        <TuningFormu
          eklentiId={e.id}
          baglanti={baglanti ?? ""}
          formAlanlari={Array.isArray(e.sekme?.form_alanlari) && e.sekme.form_alanlari.length > 0 ? e.sekme.form_alanlari : ["sql", "sqlid"]}
          onMesaj={onMesaj}
        />
      )}
    </div>
  );
}
