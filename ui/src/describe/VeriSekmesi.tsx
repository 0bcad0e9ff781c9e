// The describe view's data tab: the table's rows on a worksheet session of the tab's own (its worksheet number on
// the connection the rows came from), with the transaction strip while that session holds changes. The rows are
// edited as in a worksheet's grid: locked with their row ids, changed and deleted through the confirmed statement
// list. The session outlives a switch of the active connection while its transaction is open, so nothing is ended
// behind the user's back; commit or rollback ends it there. The controller holds all of it; this view draws.
import { useEffect, useRef, useState, useSyncExternalStore } from "react";
import type { MesajTuru } from "../bildirim/depo";
import { arayuzMetin } from "../dil/metin";
import { VeriIceAktarDiyalogu } from "../iceaktar/VeriIceAktarDiyalogu";
import { SonucIzgarasi } from "../izgara";
import { IfadeListesiDiyalogu } from "../izgara/IfadeListesiDiyalogu";
import { VERI_CAGRILARI, VeriDenetcisi } from "./veri-denetcisi";

export { DEVAM_ADEDI, type VeriSonucu } from "./veri-denetcisi";

export interface VeriOzellikleri {
  owner: string;
  ad: string;
  baglanti: string | null;
  wsId: number | null;
  prod: boolean;
  secili: boolean;
  // Raised after an action or an import: reload when a result is shown.
  yenileTetik: number;
  onMesaj(metin: string, tur?: MesajTuru): void;
  // The connection whose session this tab holds, or null once it is closed.
  onOturum(baglanti: string | null): void;
  onSayi(n: number | null): void;
}

export function VeriSekmesi(o: VeriOzellikleri) {
  const { owner, ad, baglanti, wsId } = o;
  const ortam = useRef(o);
  ortam.current = o;
  const [d] = useState(() => new VeriDenetcisi(VERI_CAGRILARI, () => ortam.current));
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const { sonuc, sonucBaglanti, hata, yukleniyor, islemAcik, iceAktar, kilitAcik, duzen, bekleyen } = g;
  const sql = d.sql;

  // The first showing of the tab loads.
  useEffect(() => {
    if (o.secili) d.gosterildi();
    // Only the showing and the drop of a result start a load.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [o.secili, sonuc === null, hata === null, baglanti]);

  useEffect(() => {
    if (o.yenileTetik > 0) d.yenile();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [o.yenileTetik]);

  useEffect(() => ortam.current.onSayi(sonuc ? sonuc.satirlar.length : null), [sonuc]);

  useEffect(() => d.baglantiDegisti(), [d, baglanti]);

  return (
    <div className="desc-veri" hidden={!o.secili}>
      <div className="desc-arac">
        <span className="desc-veri-sql">{sql}</span>
        <button type="button" onClick={() => void d.yukle(sonucBaglanti ?? baglanti)} disabled={yukleniyor || !baglanti}>
          {arayuzMetin("ortak.yenile")}
        </button>
        <button type="button" onClick={() => d.iceAktarSec(true)} disabled={!baglanti}>
          {arayuzMetin("desc.veri-aktar")}
        </button>
      </div>
      {iceAktar && (
        <VeriIceAktarDiyalogu
          baglanti={baglanti}
          owner={owner}
          tablo={ad}
          prod={o.prod}
          onKapat={() => d.iceAktarSec(false)}
          onBitti={(m) => {
            o.onMesaj(m);
            d.yenile();
          }}
        />
      )}
      {islemAcik && (
        <div className="desc-islem-seridi" role="status">
          <span>{arayuzMetin("desc.islem-acik")}</span>
          <button type="button" onClick={() => void d.bitir("commit")}>
            {arayuzMetin("ws.commit")}
          </button>
          <button type="button" onClick={() => void d.bitir("rollback")}>
            {arayuzMetin("ws.rollback")}
          </button>
        </div>
      )}
      {hata !== null ? (
        <div className="desc-hata">{arayuzMetin("desc.veri-hata", hata)}</div>
      ) : sonuc === null ? (
        <div className="desc-bos">{arayuzMetin("desc.veri-yukleniyor")}</div>
      ) : (
        <SonucIzgarasi
          kolonlar={sonuc.kolonlar}
          tipler={sonuc.tipler}
          satirlar={sonuc.satirlar}
          sureMs={sonuc.sureMs}
          bittiMi={sonuc.bitti}
          dahaFazla={sonuc.bitti ? null : d.dahaFazla}
          insertTablo={`${owner}.${ad}`}
          aktarimAdi={ad}
          kilit={
            sonucBaglanti && wsId !== null
              ? { acik: kilitAcik, duzenlenebilir: sonuc.kolonlar.length > 0, ac: () => void d.kilitle(), kapat: d.kilitKapat }
              : null
          }
          duzenleme={
            kilitAcik
              ? {
                  duzen,
                  hucreDegistir: d.hucreDegistir,
                  satirEkle: d.satirEkle,
                  satirSil: d.sil,
                  uygula: () => d.uygula(false),
                  vazgec: d.vazgec,
                }
              : null
          }
        />
      )}
      {bekleyen && (
        <IfadeListesiDiyalogu
          ifadeler={bekleyen.plan.map((a) => a.sql)}
          uygulanan={bekleyen.uygulanan}
          baglanti={sonucBaglanti}
          prod={o.prod}
          yalnizSilme={bekleyen.plan.every((a) => a.tur === "delete")}
          onKapat={d.bekleyenKapat}
          onCalistir={d.calistir}
        />
      )}
    </div>
  );
}
