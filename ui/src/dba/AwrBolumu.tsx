// The AWR/ADDM section: the snapshot list loaded on request, a begin and an end snapshot with the time between them,
// the format, and an AWR or ADDM report produced for the range, read in place (HTML in a frame without scripts,
// text as it is), copied or saved. Its state lives in the page's AwrDenetcisi.
import { useMemo, useSyncExternalStore } from "react";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import { dosyaKaydet, ekPencereAc } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { aralikGecersiz, aralikSuresi, dugmelerKapali, hataSatiriMi, raporAlani, raporDosyaAdi, saatMetni, snapEtiketi, type AwrBicim, type AwrRaporu } from "./awr";
import { AWR_CERCEVE_SANDBOX, raporBelgesi } from "./awr-cerceve";
import type { AwrDenetcisi } from "./awr-denetci";

type Mesaj = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export interface AwrBolumuOzellikleri {
  d: AwrDenetcisi;
  onMesaj: Mesaj;
  kaydet?: (icerik: string, yol: null, onerilenAd: string) => Promise<unknown>;
  kopyala?: (metin: string) => Promise<void>;
  // Opens the settings window on the monitoring page, where the licensed layer is switched on.
  ayarAc?: () => Promise<unknown>;
}

const panoya = (m: string): Promise<void> => (typeof navigator !== "undefined" && navigator.clipboard ? navigator.clipboard.writeText(m) : Promise.reject(new Error("clipboard")));

const izlemeAyari = () => ekPencereAc("ayarlar", { kategori: "izleme" });

export function AwrBolumu({ d, onMesaj, kaydet = dosyaKaydet, kopyala = panoya, ayarAc = izlemeAyari }: AwrBolumuOzellikleri) {
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const lisansli = useSyncExternalStore(ayarDinle, ayarlar).izlemeLisansliKatman;
  const alan = raporAlani(g);
  const bas = g.snaplar.find((s) => s.id === g.bas);
  const bit = g.snaplar.find((s) => s.id === g.bit);
  const sure = bas && bit ? aralikSuresi(bas.bitis, bit.bitis) : null;
  const kapali = dugmelerKapali(g);

  const kaydetTikla = (r: AwrRaporu) => {
    kaydet(r.metin, null, raporDosyaAdi(r)).then(
      (y) => {
        const yol = y && typeof y === "object" ? (y as { yol?: unknown }).yol : null;
        if (typeof yol === "string") onMesaj(arayuzMetin("ws.kaydedildi", yol), "bilgi");
      },
      (e: unknown) => onMesaj(hataMetni(e), "hata"),
    );
  };

  return (
    <div className="dba-bolum dba-awr" data-testid="awr-bolumu">
      <div className="dba-awr-lisans">⚠ {arayuzMetin("dba.awr-lisans-notu")}</div>
      <div className="dba-arac dba-awr-arac">
        {!g.yuklendi && (
          <button type="button" className="birincil" disabled={g.yukleniyor} onClick={() => void d.snapYukle()}>
            {arayuzMetin(g.yukleniyor ? "dba.awr-snap-yukleniyor" : "dba.awr-snap-yukle")}
          </button>
        )}
        {g.snaplar.length > 0 && (
          <>
            <label>
              {arayuzMetin("dba.awr-baslangic")}{" "}
              <select value={g.bas} onChange={(e) => d.basSec(e.target.value)}>
                {g.snaplar.map((s) => (
                  <option key={s.id} value={s.id}>
                    {arayuzMetin("dba.awr-snap-etiket", ...snapEtiketi(s))}
                  </option>
                ))}
              </select>
            </label>
            <label>
              {arayuzMetin("dba.awr-bitis")}{" "}
              <select value={g.bit} onChange={(e) => d.bitSec(e.target.value)}>
                {g.snaplar.map((s) => (
                  <option key={s.id} value={s.id}>
                    {arayuzMetin("dba.awr-snap-etiket", ...snapEtiketi(s))}
                  </option>
                ))}
              </select>
            </label>
            {sure && <span className="dba-awr-sure">{arayuzMetin("dba.awr-sure", sure.saat, sure.dakika)}</span>}
            <label>
              {arayuzMetin("dba.awr-bicim")}{" "}
              <select value={g.bicim} onChange={(e) => d.bicimSec(e.target.value as AwrBicim)}>
                <option value="html">HTML</option>
                <option value="metin">{arayuzMetin("dba.awr-bicim-metin")}</option>
              </select>
            </label>
            <button type="button" className="birincil" disabled={kapali} onClick={() => void d.uret("awr")}>
              {"▶ " + arayuzMetin("dba.awr-dugme")}
            </button>
            <button type="button" disabled={kapali} onClick={() => void d.uret("addm")}>
              {"▶ " + arayuzMetin("dba.addm-dugme")}
            </button>
            {aralikGecersiz(g.bas, g.bit) && <span className="dba-sorun dba-awr-gecersiz">{arayuzMetin("dba.awr-araligi-gecersiz")}</span>}
          </>
        )}
      </div>
      {hataSatiriMi(g) && (
        <div className="dba-hata" role="alert">
          {g.hata}
          {!lisansli && (
            <button type="button" className="dba-awr-lisans-ac" onClick={() => void ayarAc().catch((e: unknown) => onMesaj(hataMetni(e), "hata"))}>
              {arayuzMetin("dba.awr-lisans-ac")}
            </button>
          )}
        </div>
      )}
      <div className="dba-awr-alan">
        {alan === "uretiliyor" && <div className="dba-bos">◷ {arayuzMetin(g.uretilen === "addm" ? "dba.addm-olusturuluyor" : "dba.awr-olusturuluyor")}</div>}
        {alan === "snap-yok" && <div className="dba-bos">{arayuzMetin("dba.awr-snap-yok")}</div>}
        {alan === "hata" && (
          <div className="dba-hata dba-awr-hata-pano" role="alert">
            {g.hata}
          </div>
        )}
        {alan === "rapor" && g.rapor && (
          <RaporGorunumu
            r={g.rapor}
            onKopyala={(m) => kopyala(m).catch((e: unknown) => onMesaj(hataMetni(e), "hata"))}
            onKaydet={kaydetTikla}
          />
        )}
        {alan === "bos" && <div className="dba-bos">▥ {arayuzMetin("dba.awr-rapor-yok")}</div>}
      </div>
    </div>
  );
}

function RaporGorunumu({ r, onKopyala, onKaydet }: { r: AwrRaporu; onKopyala(m: string): void; onKaydet(r: AwrRaporu): void }) {
  const baslik = arayuzMetin(r.tur === "addm" ? "dba.addm-rapor-baslik" : "dba.awr-rapor-baslik");
  const belge = useMemo(() => (r.bicim === "html" ? raporBelgesi(r.metin) : ""), [r]);
  return (
    <div className="dba-awr-rapor">
      <div className="dba-awr-rapor-bar">
        <strong>{baslik}</strong>
        <span className="dba-soluk">
          {arayuzMetin("dba.awr-araligi-etiket", r.bas, r.bit)} · {arayuzMetin("dba.awr-uretildi", saatMetni(r.zaman))}
        </span>
        <span className="dba-bosluk" />
        <button type="button" onClick={() => onKopyala(r.metin)}>
          {arayuzMetin("ortak.kopyala")}
        </button>
        <button type="button" onClick={() => onKaydet(r)}>
          {arayuzMetin("ortak.kaydet")}
        </button>
      </div>
      {r.bicim === "html" ? (
        <iframe key={r.zaman} className="dba-awr-cerceve" title={baslik} sandbox={AWR_CERCEVE_SANDBOX} srcDoc={belge} />
      ) : (
        <pre className="dba-awr-metin">{r.metin}</pre>
      )}
    </div>
  );
}
