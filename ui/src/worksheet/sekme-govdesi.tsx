// A worksheet tab's body: the worksheet view wired to the tab area. The window's worksheet actions (save, find,
// format, go to line) reach the targeted worksheet's editor; the worksheet view adds its own (run, stop, commit,
// …) and publishes the handle while it is the target.
import { useMemo } from "react";
import type { AktifWorksheet } from "../kisayol/menu";
import type { SekmeGovdesiOzellikleri } from "../sekme/arayuz";
import type { SatirMesaji } from "../sekme/denetci";
import WorksheetGorunumu from "./WorksheetGorunumu";

export default function WorksheetSekmesi({ s, gorunur, hedef, d, o }: SekmeGovdesiOzellikleri) {
  const tutamac = useMemo<AktifWorksheet & { satiraGit(satir: number): void }>(() => {
    const k = () => d.kontroller.get(s.id);
    return {
      kaydet: () => {
        const simdiki = d.sekme(s.id);
        if (simdiki) void d.worksheetKaydet(simdiki);
      },
      bul: () => k()?.bul(),
      degistir: () => k()?.bul(true),
      bicimlendir: () => k()?.bicimlendir(),
      satiraGit: (satir) => k()?.satiraGit(satir),
    };
  }, [d, s.id]);
  const dosya = useMemo(
    () => ({
      kaydet: async (satir: SatirMesaji) => {
        const simdiki = d.sekme(s.id);
        return simdiki ? d.worksheetKaydet(simdiki, satir) : false;
      },
      ac: (satir: SatirMesaji) => d.buradaAc(s.id, satir),
    }),
    [d, s.id],
  );
  return (
    <WorksheetGorunumu
      sekmeId={s.id}
      wsId={s.wsId ?? 0}
      baslik={s.baslik}
      icerik={d.metin(s.id)}
      baglanti={s.baglanti}
      oneri={s.oneri}
      acikBaglantilar={o.acikBaglantilar}
      baglantilar={o.baglantilar}
      kimlik={s.baglanti ? (o.kimlikler[s.baglanti] ?? null) : null}
      aktif={hedef}
      gorunur={gorunur}
      otoKos={s.otoKos ?? null}
      otoEylem={s.otoEylem ?? null}
      tutamac={tutamac}
      dosya={dosya}
      {...(o.tema ? { tema: o.tema } : {})}
      onMesaj={(m, t) => o.cerceve.mesajEkle(m, t)}
      onCikti={(c) => o.cerceve.onCikti(c)}
      onKirli={() => d.kirliYap(s.id)}
      onDegisim={(metin) => d.metinDegisti(s.id, metin)}
      onImlec={(satir, kolon) => o.cerceve.onImlec(satir, kolon)}
      onOlcum={(etiket, ms, ayrinti) => o.cerceve.onOlcum(etiket, ms, ayrinti)}
      onTanimGit={(kelime, niteleyici) => void d.tanimGit(kelime, niteleyici)}
      onCagriYiginiAc={(owner, ad, satir) => void d.yiginAc(owner, ad, satir)}
      onBaglantiDegis={(ad) => d.baglantiAta(s.id, ad)}
      onOneriBaglan={(ad) =>
        void o.cerceve.baglantiSec(ad).then((hata) => {
          if (hata === null) d.baglantiAta(s.id, ad);
        })
      }
      onSqlAc={(sql, baslik) => void d.yeniWorksheet({ icerik: sql, baslik, baglanti: s.baglanti })}
      onUzunIslerAc={() => o.cerceve.uzunIslerAc?.()}
      disKontrol={(k) => d.kontroller.set(s.id, k)}
    />
  );
}
