// The plug-ins tab: "Installed" lists the plugins of the data folder with their model download and removal,
// "Store" the store's catalog with its download, verdict and install. Starting and using a plugin is the DBA
// page's.
import { useEffect, useState, useSyncExternalStore } from "react";
import { eklentiOlayDinle, magazaOlayDinle } from "../cagri/olaylar";
import {
  eklentiKaldir,
  eklentiListele,
  eklentiModelDurumu,
  eklentiModelIndir,
  eklentiModelIndirDuraklat,
  eklentiTamYetkiOnayla,
  magazaIndir,
  magazaKatalogGetir,
  magazaKlasordeGoster,
  magazaKur,
} from "../cagri/sarmalayicilar";
import { arayuzDili, arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import { aciklamaSec, EklentilerDenetcisi, ilerlemeYuzdesi, mb, type EklentilerCagrilari, type Ilerleme, type KuruluEklenti } from "./denetci";
import "./eklentiler.css";

export interface EklentilerSayfasiOzellikleri {
  onMesaj(metin: string): void;
  cagrilar?: Partial<EklentilerCagrilari>;
}

export function IlerlemeCubugu({ i }: { i: Ilerleme | null }) {
  const y = ilerlemeYuzdesi(i);
  if (y === null || !i) return null;
  return (
    <div className="eklenti-ilerleme" role="progressbar" aria-valuenow={Math.round(y)} aria-valuemin={0} aria-valuemax={100} title={arayuzMetin("eklentiler.indirme-ilerleme", mb(i.alinan), mb(i.toplam))}>
      <div style={{ width: `${y}%` }} />
    </div>
  );
}

export function EklentilerSayfasi(p: EklentilerSayfasiOzellikleri) {
  const [d] = useState(
    () =>
      new EklentilerDenetcisi({
        listele: eklentiListele,
        modelDurumu: eklentiModelDurumu,
        modelIndir: eklentiModelIndir,
        modelDuraklat: eklentiModelIndirDuraklat,
        kaldir: eklentiKaldir,
        tamYetkiOnayla: eklentiTamYetkiOnayla,
        katalog: magazaKatalogGetir,
        magazaIndir,
        kur: magazaKur,
        klasordeGoster: magazaKlasordeGoster,
        eklentiOlay: eklentiOlayDinle,
        magazaOlay: magazaOlayDinle,
        hataMetni,
        bildir: (m) => p.onMesaj(m),
        metin: arayuzMetin,
        ...p.cagrilar,
      }),
  );
  const g = useSyncExternalStore(d.dinle, d.anlik);
  useEffect(() => {
    d.ac();
    return () => d.kapat();
  }, [d]);

  return (
    <div className="eklentiler-sayfa">
      <div className="eklenti-gorunumler" role="group">
        {(["kurulu", "magaza"] as const).map((v) => (
          <button key={v} type="button" aria-pressed={g.gorunum === v} className={g.gorunum === v ? "secili" : ""} onClick={() => d.gorunumSec(v)}>
            {arayuzMetin(v === "kurulu" ? "eklentiler.gorunum-kurulu" : "eklentiler.gorunum-magaza")}
          </button>
        ))}
      </div>
      {g.gorunum === "kurulu" ? <Kurulu d={d} /> : <Magaza d={d} />}
    </div>
  );
}

// What the plugin may reach: the sandbox, or (where none can run) the user's full rights once accepted.
function KorumaSatiri({ e, d }: { e: KuruluEklenti; d: EklentilerDenetcisi }) {
  if (e.korumali !== false) return <p className="eklenti-not">{arayuzMetin("eklentiler.korumali-not")}</p>;
  if (e.tam_yetki_onayli) return <p className="eklenti-not">{arayuzMetin("eklentiler.tam-yetki-verildi")}</p>;
  return (
    <div className="eklenti-uyari eklenti-tam-yetki" role="alert">
      <p>{arayuzMetin("eklentiler.tam-yetki-uyari")}</p>
      <button type="button" className="tehlike" onClick={() => void d.tamYetkiOnayla(e.id)}>
        {arayuzMetin("eklentiler.tam-yetki-kabul")}
      </button>
    </div>
  );
}

function Kurulu({ d }: { d: EklentilerDenetcisi }) {
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const e = d.seciliEklenti();
  const kaldirilacak = g.kaldirilacak ? g.eklentiler.find((x) => x.id === g.kaldirilacak) : undefined;
  return (
    <div className="eklenti-bolme">
      <div className="eklenti-liste" aria-label={arayuzMetin("eklentiler.gorunum-kurulu")}>
        {g.eklentiler.length === 0 ? (
          <div className="eklenti-bos">
            <p>{arayuzMetin("eklentiler.bos-liste")}</p>
            <p className="eklenti-not">{arayuzMetin("eklentiler.bos-aciklama")}</p>
            <button type="button" onClick={() => d.gorunumSec("magaza")}>
              {arayuzMetin("eklentiler.bos-magaza")}
            </button>
          </div>
        ) : (
          <table>
            <thead>
              <tr>
                <th>{arayuzMetin("eklentiler.kolon-ad")}</th>
                <th>{arayuzMetin("eklentiler.kolon-surum")}</th>
                <th>{arayuzMetin("ortak.durum")}</th>
              </tr>
            </thead>
            <tbody>
              {g.eklentiler.map((x) => (
                <tr key={x.id} className={x.id === g.secili ? "secili" : ""} aria-selected={x.id === g.secili} onClick={() => d.sec(x.id)}>
                  <td>{x.ad}</td>
                  <td>{x.surum}</td>
                  <td>
                    <span className={`eklenti-rozet ${x.calisiyor ? "calisiyor" : ""}`}>
                      {arayuzMetin(x.calisiyor ? "eklentiler.durum-calisiyor" : "eklentiler.durum-durdu")}
                    </span>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
      <div className="eklenti-detay">
        {!e ? (
          <p className="eklenti-not">{arayuzMetin("eklentiler.detay-sec")}</p>
        ) : (
          <>
            <h2>{e.ad}</h2>
            <p>
              {arayuzMetin("eklentiler.kolon-surum")}: {e.surum}
            </p>
            <KorumaSatiri e={e} d={d} />
            <ModelSatiri d={d} />
            {g.modelHata?.id === e.id && (
              <p className="eklenti-uyari" role="alert">
                {g.modelHata.metin}
              </p>
            )}
            <p className="eklenti-not">{arayuzMetin("eklentiler.dba-yonlendirme")}</p>
            <button type="button" className="tehlike" onClick={() => d.kaldirSor(e.id)}>
              {arayuzMetin("eklentiler.kaldir-buton")}
            </button>
          </>
        )}
      </div>
      {g.kaldirilacak && (
        <OnayDiyalogu
          mesaj={
            arayuzMetin("eklentiler.kaldir-onay", kaldirilacak?.ad ?? g.kaldirilacak) +
            (kaldirilacak?.calisiyor ? ` ${arayuzMetin("eklentiler.kaldir-onay-calisiyor-not")}` : "")
          }
          dugmeler={[{ etiket: arayuzMetin("ortak.sil"), tur: "tehlike", yap: () => void d.kaldir() }]}
          onVazgec={() => d.kaldirSor(null)}
        />
      )}
    </div>
  );
}

function ModelSatiri({ d }: { d: EklentilerDenetcisi }) {
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const e = d.seciliEklenti();
  if (!e) return null;
  if (!e.llm_sunucu) return <span className="eklenti-rozet hazir">{arayuzMetin("eklentiler.kurulum-tamam")}</span>;
  if (g.modelIndirme?.id === e.id)
    return (
      <div className="eklenti-model">
        <span>{arayuzMetin("eklentiler.indiriliyor-etiket")}</span>
        <button type="button" disabled={g.duraklatiliyor} onClick={() => void d.duraklat()}>
          {arayuzMetin(g.duraklatiliyor ? "eklentiler.duraklatiliyor-etiket" : "eklentiler.duraklat-buton")}
        </button>
        <IlerlemeCubugu i={g.modelIlerleme} />
      </div>
    );
  if (g.modelDurumu?.var) return <span className="eklenti-rozet hazir">{arayuzMetin("eklentiler.model-hazir")}</span>;
  if (g.modelDurumu?.duraklatilmis)
    return (
      <div className="eklenti-model">
        <span>{arayuzMetin("eklentiler.model-duraklatildi")}</span>
        <button type="button" disabled={g.modelIndirme !== null} onClick={() => void d.modelIndir()}>
          {arayuzMetin("eklentiler.devam-et-buton")}
        </button>
      </div>
    );
  return (
    <div className="eklenti-model">
      <span>{arayuzMetin("eklentiler.model-eksik-kisa")}</span>
      <button type="button" disabled={g.modelIndirme !== null} onClick={() => void d.modelIndir()}>
        {arayuzMetin("eklentiler.model-indir")}
      </button>
    </div>
  );
}

function Magaza({ d }: { d: EklentilerDenetcisi }) {
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const girdi = g.katalog?.find((x) => x.id === g.seciliGirdi) ?? null;
  const turkce = arayuzDili() === "tr";
  return (
    <div className="eklenti-bolme">
      <div className="eklenti-liste" aria-label={arayuzMetin("eklentiler.gorunum-magaza")}>
        {g.katalogYukleniyor ? (
          <p className="eklenti-not">{arayuzMetin("eklentiler.magaza-yukleniyor")}</p>
        ) : g.katalogHata !== null ? (
          <p className="eklenti-uyari" role="alert">
            {arayuzMetin("eklentiler.magaza-erisilemiyor")}: {g.katalogHata}
          </p>
        ) : !g.katalog || g.katalog.length === 0 ? (
          <p className="eklenti-not">{arayuzMetin("eklentiler.magaza-bos")}</p>
        ) : (
          <table>
            <thead>
              <tr>
                <th>{arayuzMetin("eklentiler.kolon-ad")}</th>
                <th>{arayuzMetin("eklentiler.kolon-surum")}</th>
              </tr>
            </thead>
            <tbody>
              {g.katalog.map((x) => (
                <tr key={x.id} className={x.id === g.seciliGirdi ? "secili" : ""} aria-selected={x.id === g.seciliGirdi} onClick={() => d.girdiSec(x.id)}>
                  <td>{x.ad}</td>
                  <td>{x.surum}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
      <div className="eklenti-detay">
        {!girdi ? (
          <p className="eklenti-not">{arayuzMetin("eklentiler.detay-sec")}</p>
        ) : (
          <>
            <h2>{girdi.ad}</h2>
            <p>
              {arayuzMetin("eklentiler.kolon-surum")}: {girdi.surum}
            </p>
            {aciklamaSec(girdi, turkce) && <p className="eklenti-aciklama">{aciklamaSec(girdi, turkce)}</p>}
            {typeof girdi.boyut_mb === "number" && <p>{arayuzMetin("eklentiler.magaza-boyut", Math.round(girdi.boyut_mb))}</p>}
            {g.paketDosyasi === null ? (
              <div className="eklenti-model">
                <button type="button" className="birincil" disabled={g.indiriliyor} onClick={() => void d.magazaIndir()}>
                  {arayuzMetin(g.indiriliyor ? "eklentiler.indiriliyor-etiket" : "eklentiler.magaza-indir")}
                </button>
                <IlerlemeCubugu i={g.magazaIlerleme} />
              </div>
            ) : g.kurulum && "tamam" in g.kurulum ? (
              <span className="eklenti-rozet hazir">{arayuzMetin("eklentiler.magaza-kurulum-baslatildi")}</span>
            ) : g.kurulum && "hata" in g.kurulum ? (
              <p className="eklenti-uyari" role="alert">
                {arayuzMetin("eklentiler.magaza-kurulum-hata", g.kurulum.hata, g.paketDosyasi)}
              </p>
            ) : g.karar?.dogrulandi ? (
              <div className="eklenti-model">
                <p className="eklenti-dogru">{arayuzMetin("eklentiler.magaza-dogrulandi", g.paketDosyasi)}</p>
                <button type="button" className="birincil" onClick={() => d.kurDiyaloguAc(true)}>
                  {arayuzMetin("eklentiler.magaza-kur")}
                </button>
              </div>
            ) : (
              <div className="eklenti-model">
                <p className="eklenti-uyari">{arayuzMetin("eklentiler.magaza-dogrulanamadi", g.paketDosyasi)}</p>
                <button type="button" onClick={() => void d.klasordeGoster()}>
                  {arayuzMetin("eklentiler.magaza-klasorde-goster")}
                </button>
              </div>
            )}
            <p className="eklenti-not">{arayuzMetin("eklentiler.magaza-kurulum-not")}</p>
          </>
        )}
      </div>
      {g.kurDiyalogu && girdi && g.karar && <KurDiyalogu d={d} />}
    </div>
  );
}

function KurDiyalogu({ d }: { d: EklentilerDenetcisi }) {
  const g = d.durum;
  const girdi = g.katalog?.find((x) => x.id === g.seciliGirdi);
  useKatmanKacisi(() => d.kurDiyaloguAc(false));
  if (!girdi || !g.karar) return null;
  const satir = [
    `${arayuzMetin("eklentiler.magaza-yayinci")}: ${girdi.yayinci || "—"}`,
    `${arayuzMetin("eklentiler.kolon-surum")}: ${girdi.surum}`,
    ...(typeof girdi.boyut_mb === "number" ? [arayuzMetin("eklentiler.magaza-boyut", Math.round(girdi.boyut_mb))] : []),
  ].join(" · ");
  return (
    <div
      className="palet-fon"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) d.kurDiyaloguAc(false);
      }}
    >
      <div className="onay-diyalogu eklenti-kur" role="dialog" aria-modal="true" aria-label={arayuzMetin("eklentiler.magaza-kur-baslik", girdi.ad)}>
        <h2>{arayuzMetin("eklentiler.magaza-kur-baslik", girdi.ad)}</h2>
        <p>{arayuzMetin("eklentiler.magaza-kur-aciklama")}</p>
        <p>{satir}</p>
        <p>
          SHA-256: <code>{g.karar.sha256}</code> ✓
        </p>
        {g.karar.imza && (
          <p>
            {arayuzMetin("eklentiler.magaza-imza")}: {g.karar.imza}
          </p>
        )}
        <div className="onay-dugmeler">
          <button type="button" autoFocus onClick={() => d.kurDiyaloguAc(false)}>
            {arayuzMetin("ortak.vazgec")}
          </button>
          <button type="button" className="birincil" onClick={() => void d.kur()}>
            {arayuzMetin("eklentiler.magaza-kur")}
          </button>
        </div>
      </div>
    </div>
  );
}
