// The dialogs a worksheet shows over itself: the dangerous-statement confirmation, the history, the bind values,
// the rebuild estimate, the grid edit's statements, the tuning advisor's panel and export all.
import { arayuzMetin } from "../dil/metin";
import { TumunuAktarDiyalogu } from "../aktar/TumunuAktarDiyalogu";
import { IfadeListesiDiyalogu } from "../izgara/IfadeListesiDiyalogu";
import { TehlikeOnayi } from "../sema/TehlikeOnayi";
import { TuningPaneli } from "../tuning";
import type { TuningDenetcisi, TuningDurumu } from "../tuning/durum";
import type { WorksheetDenetcisi, WsDurum } from "./denetci";
import { BindDiyalogu, KestirimDiyalogu } from "./Diyaloglar";
import { GecmisDiyalogu } from "./GecmisDiyalogu";
import type { GorunumDurumu, WsGorunumDenetcisi } from "./gorunum-denetcisi";

export interface DiyaloglarOzellikleri {
  p: { baglanti: string | null; onMesaj(metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum"): void };
  g: WsDurum;
  d: WorksheetDenetcisi;
  gd: WsGorunumDenetcisi;
  gorunum: GorunumDurumu;
  t: TuningDenetcisi;
  tg: TuningDurumu;
  // Opens a statement in a new worksheet; null where the container has none.
  onSqlAc: ((sql: string, baslik: string) => void) | null;
}

export function WsDiyaloglari({ p, g, d, gd, gorunum, t, tg, onSqlAc }: DiyaloglarOzellikleri) {
  return (
    <>
      {g.diyalog?.tur === "onay" && (
        <TehlikeOnayi
          ogeler={g.diyalog.ogeler}
          ifadeSayisi={g.diyalog.toplam}
          prod={g.diyalog.prod}
          baglanti={g.diyalog.baglanti}
          onOnay={() => d.diyalogCevapla({ tur: "onay", tamam: true })}
          onVazgec={() => d.diyalogCevapla({ tur: "onay", tamam: false })}
        />
      )}
      {gorunum.gecmisAcik && p.baglanti && (
        <GecmisDiyalogu
          baglanti={p.baglanti}
          onSec={gd.gecmistenEkle}
          onKapat={gd.gecmisKapat}
          onHata={(m) => p.onMesaj(m, "hata")}
        />
      )}
      {g.diyalog?.tur === "bind" && <BindDiyalogu satirlar={g.diyalog.satirlar} onCevap={(s) => d.diyalogCevapla({ tur: "bind", satirlar: s })} />}
      {g.diyalog?.tur === "kestirim" && (
        <KestirimDiyalogu d={g.diyalog} onCevap={(secim, sql) => d.diyalogCevapla({ tur: "kestirim", secim, sql })} />
      )}
      {g.duzenDiyalog && (
        <IfadeListesiDiyalogu
          ifadeler={g.duzenDiyalog.plan.map((a) => a.sql)}
          uygulanan={g.duzenDiyalog.uygulanan}
          baglanti={g.duzenDiyalog.baglanti}
          prod={g.duzenDiyalog.prod}
          yalnizSilme={g.duzenDiyalog.plan.every((a) => a.tur === "delete")}
          onKapat={() => d.duzenDiyaloguKapat()}
          onCalistir={() => d.duzenCalistir()}
        />
      )}
      {(tg.kosuyor || tg.sonuc) && (
        <TuningPaneli
          kosuyor={tg.kosuyor}
          sonuc={tg.sonuc}
          ham={tg.ham}
          onHam={() => t.hamDegistir()}
          onKapat={() => t.kapat()}
          onWorksheet={
            onSqlAc
              ? (sql) => {
                  onSqlAc(sql, arayuzMetin("tuning.oneri-baslik"));
                  t.kapat();
                }
              : null
          }
        />
      )}
      {gorunum.tumunuIstek && <TumunuAktarDiyalogu istek={gorunum.tumunuIstek} onKapat={gd.tumunuKapat} />}
    </>
  );
}
