// The recycle bin: the dropped tables with their size, a restore through the shared confirmation, and a rename
// dialog when the original name is taken (ORA-38312).
import { useEffect, useRef, useState } from "react";
import { hucre, liste, type Satir } from "../cagri/yanit-satirlari";
import { dbaGeriGetir } from "../cagri/sarmalayicilar";
import { arayuzMetin, sayiMetni } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { Katman } from "../ortak/Katman";
import { adKullanimda, AD_SINIRI, copBoyut, onerilenAd } from "./depolama";
import { EylemOnayi } from "./EylemOnayi";

type Mesaj = (metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum") => void;

export interface CopBolumuOzellikleri {
  veri: unknown;
  baglanti: string;
  prod: boolean;
  onMesaj: Mesaj;
  onYenile(): void;
}

export function CopBolumu({ veri, baglanti, prod, onMesaj, onYenile }: CopBolumuOzellikleri) {
  const satirlar = liste(veri);
  const [onay, setOnay] = useState<Satir | null>(null);
  const [yeniAd, setYeniAd] = useState<{ satir: Satir; ad: string } | null>(null);
  const baslik = arayuzMetin("dba.cop-geri-baslik");

  const geriGetir = async (s: Satir, ad: string | null) => {
    try {
      const y = await dbaGeriGetir(baglanti, hucre(s, "OWNER"), hucre(s, "ORIGINAL_NAME"), hucre(s, "OBJECT_NAME") || null, ad);
      onMesaj(typeof y === "string" ? y : String(y ?? ""), "bilgi");
      onYenile();
    } catch (e) {
      const m = hataMetni(e);
      if (ad === null && adKullanimda(m)) setYeniAd({ satir: s, ad: onerilenAd(hucre(s, "ORIGINAL_NAME")) });
      else onMesaj(arayuzMetin("dba.eylem-hatasi", baslik, m), "hata");
    }
  };

  return (
    <div className="dba-bolum">
      {satirlar.length === 0 ? (
        <div className="dba-bos">{arayuzMetin("dba.cop-bos")}</div>
      ) : (
        <table className="dba-tablo dba-cop">
          <thead>
            <tr>
              {["ortak.owner", "dba.cop-orijinal", "dba.cop-silinme", "dba.cop-boyut"].map((k) => (
                <th key={k}>{arayuzMetin(k)}</th>
              ))}
              <th />
            </tr>
          </thead>
          <tbody>
            {satirlar.map((s, i) => (
              <tr key={`${hucre(s, "OBJECT_NAME")}:${i}`}>
                <td>{hucre(s, "OWNER")}</td>
                <td title={hucre(s, "OBJECT_NAME")}>{hucre(s, "ORIGINAL_NAME")}</td>
                <td className="dba-soluk">{hucre(s, "DROPTIME")}</td>
                <td className="sayi">{copBoyut(s.MB, sayiMetni)}</td>
                <td>
                  {hucre(s, "CAN_UNDROP") === "YES" && (
                    <button type="button" title={arayuzMetin("dba.cop-geri")} onClick={() => setOnay(s)}>
                      {arayuzMetin("dba.cop-geri")}
                    </button>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {onay && (
        <EylemOnayi
          baslik={baslik}
          detay={`FLASHBACK TABLE ${hucre(onay, "OWNER")}.${hucre(onay, "ORIGINAL_NAME")} TO BEFORE DROP`}
          prod={prod}
          onOnay={() => {
            const s = onay;
            setOnay(null);
            void geriGetir(s, null);
          }}
          onVazgec={() => setOnay(null)}
        />
      )}
      {yeniAd && (
        <YeniAdDiyalogu
          onerilen={yeniAd.ad}
          onVazgec={() => setYeniAd(null)}
          onGeriGetir={(ad) => {
            const s = yeniAd.satir;
            setYeniAd(null);
            void geriGetir(s, ad);
          }}
        />
      )}
    </div>
  );
}

export function YeniAdDiyalogu({ onerilen, onVazgec, onGeriGetir }: { onerilen: string; onVazgec(): void; onGeriGetir(ad: string): void }) {
  const [ad, setAd] = useState(onerilen.slice(0, AD_SINIRI));
  const giris = useRef<HTMLInputElement>(null);
  useEffect(() => {
    giris.current?.focus();
    giris.current?.select();
  }, []);
  const temiz = ad.trim().slice(0, AD_SINIRI);
  return (
    <Katman baslik={arayuzMetin("dba.cop-yeni-ad-baslik")} onVazgec={onVazgec}>
      <div className="dba-kill">
        <p className="dba-hata">{arayuzMetin("dba.cop-ad-kullanimda")}</p>
        <label className="dba-cop-yeni-ad">
          {arayuzMetin("dba.cop-yeni-ad")}
          <input
            ref={giris}
            className="mono"
            maxLength={AD_SINIRI}
            value={ad}
            onChange={(e) => setAd(e.target.value.slice(0, AD_SINIRI))}
            onKeyDown={(e) => e.key === "Enter" && temiz && onGeriGetir(temiz)}
          />
        </label>
        <div className="onay-dugmeler">
          <button type="button" onClick={onVazgec}>
            {arayuzMetin("ortak.vazgec")}
          </button>
          <button type="button" className="birincil" disabled={!temiz} onClick={() => onGeriGetir(temiz)}>
            {arayuzMetin("dba.cop-yeni-adla-geri")}
          </button>
        </div>
      </div>
    </Katman>
  );
}
