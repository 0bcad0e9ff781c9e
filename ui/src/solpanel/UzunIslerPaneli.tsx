// The Long operations panel: one row per background job, newest first, refreshed while the panel is shown.
import { useEffect, useSyncExternalStore } from "react";
import { arayuzMetin } from "../dil/metin";
import { hataKodu, hataMetni, kodAciklamasi } from "../hata/aciklama";
import type { IslerDenetcisi } from "./isler-denetci";
import "./icerik.css";
import { altSatir, baslikSayisi, isEtiketi, suruyor, type IsKaydi } from "./uzun-isler";

export function IslerBaslikEki({ d }: { d: IslerDenetcisi }) {
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const s = baslikSayisi(g.liste);
  return s ? <span className="isler-sayi"> {s}</span> : null;
}

// A failed job's summary: the explanation of a known code and the error's first line, else the decoded error.
function hataOzeti(hata: string): string {
  const cozulmus = hataMetni(hata);
  const kod = hataKodu(hata);
  const aciklama = kod ? kodAciklamasi(kod) : null;
  return aciklama ? `${aciklama} — ${hata.split("\n")[0]}` : cozulmus;
}

export default function UzunIslerPaneli({ d }: { d: IslerDenetcisi }) {
  const g = useSyncExternalStore(d.dinle, d.anlik);
  useEffect(() => d.izle(), [d]);
  if (g.liste.length === 0) return <div className="solpanel-bos">{arayuzMetin("solpanel.is-yok")}</div>;
  const temizlenecek = d.temizlenecekler().length;
  return (
    <div className="isler-paneli" data-surum={g.surum}>
      {g.liste.map((i) => (
        <IsSatiri key={i.id} i={i} d={d} />
      ))}
      {g.liste.some((i) => !suruyor(i)) && (
        <button
          type="button"
          className="isler-temizle"
          disabled={temizlenecek === 0}
          title={arayuzMetin("solpanel.is-bitenleri-temizle-ipucu", String(temizlenecek))}
          onClick={() => void d.bitenleriTemizle()}
        >
          {arayuzMetin("solpanel.is-bitenleri-temizle")}
        </button>
      )}
    </div>
  );
}

function IsSatiri({ i, d }: { i: IsKaydi; d: IslerDenetcisi }) {
  const e = isEtiketi(i.sql);
  const hatali = i.durum === "hata" && !!i.hata;
  const ipucu = hatali ? hataMetni(i.hata) : i.sql;
  const dur = (f: () => void) => (ev: React.SyntheticEvent) => {
    ev.stopPropagation();
    f();
  };
  return (
    <div
      className={`is-satiri is-${i.durum}`}
      data-is={i.id}
      role={hatali ? "button" : undefined}
      tabIndex={hatali ? 0 : undefined}
      title={ipucu}
      onClick={hatali ? () => d.hataGoster(i) : undefined}
      onKeyDown={
        hatali
          ? (ev) => {
              if (ev.key === "Enter" || ev.key === " ") {
                ev.preventDefault();
                d.hataGoster(i);
              }
            }
          : undefined
      }
      onDoubleClick={i.sonucVar ? () => d.sonucAc(i) : undefined}
    >
      <div className="is-ust">
        <span className="is-etiket">
          {e.fiil && <b className="is-fiil">{e.fiil} </b>}
          <span className="is-ad">{e.ad}</span>
          {e.hedef && <span className="is-hedef">{` · ${e.hedef}`}</span>}
        </span>
        <span className="is-dugmeler">
          {i.sonucVar && (
            <button type="button" title={arayuzMetin("solpanel.is-sonuc-ac-ipucu")} onClick={dur(() => d.sonucAc(i))}>
              {arayuzMetin("solpanel.is-sonuc-ac")}
            </button>
          )}
          {i.durum === "kopuk" && (
            <button type="button" title={arayuzMetin("solpanel.is-denetle-ipucu")} onClick={dur(() => void d.denetle(i))}>
              {arayuzMetin("solpanel.is-denetle")}
            </button>
          )}
          {suruyor(i) ? (
            <button type="button" className="is-iptal" title={arayuzMetin("solpanel.is-iptal")} aria-label={arayuzMetin("solpanel.is-iptal")} onClick={dur(() => d.iptal(i.id))}>
              ■
            </button>
          ) : (
            <button
              type="button"
              className="is-sil"
              title={arayuzMetin("solpanel.is-sil")}
              aria-label={arayuzMetin("solpanel.is-sil")}
              disabled={!d.silinebilir(i.id)}
              onClick={dur(() => d.sil(i.id))}
            >
              ×
            </button>
          )}
        </span>
      </div>
      <div className="is-alt">{altSatir(i)}</div>
      {hatali && <div className="is-hata-ozet">{hataOzeti(i.hata!)}</div>}
      {i.durum === "kopuk" && <div className="is-not">{i.sunucu ?? arayuzMetin("solpanel.is-kopuk-not")}</div>}
      {i.uyari && (
        <div className="is-uyari" title={i.uyari}>
          {`⚠ ${i.uyari}`}
        </div>
      )}
    </div>
  );
}
