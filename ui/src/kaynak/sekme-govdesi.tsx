// A source tab's body: the source view of the tab's object, on the tab's own connection, with the debugger's
// breakpoints of the object and its stopped line.
import { useKaynakDebugu } from "../debug";
import type { SekmeGovdesiOzellikleri } from "../sekme/arayuz";
import KaynakGorunumu from "./KaynakGorunumu";

export default function KaynakSekmesi({ s, gorunur, hedef, d, o }: SekmeGovdesiOzellikleri) {
  const { owner = "", tip = "", obje = "" } = s.kaynak ?? {};
  const debug = useKaynakDebugu(owner, tip, obje, s.baglanti, hedef && gorunur);
  if (!s.kaynak) return null;
  return (
    <KaynakGorunumu
      kaynak={s.kaynak}
      baglanti={s.baglanti}
      acikBaglantilar={o.acikBaglantilar}
      aktif={hedef && gorunur}
      {...(o.tema ? { tema: o.tema } : {})}
      onMesaj={(m, t) => o.cerceve.mesajEkle(m, t)}
      onKirli={(k) => d.kirliAyarla(s.id, k)}
      onOlcum={(etiket, ms, ayrinti) => o.cerceve.onOlcum(etiket, ms, ayrinti)}
      onImlec={(satir, kolon) => o.cerceve.onImlec(satir, kolon)}
      onObjeAc={(a) => d.objeAc(a)}
      onTanimGit={(kelime, niteleyici) => void d.tanimGit(kelime, niteleyici)}
      onWorksheetAc={(sql, baslik) => d.yeniWorksheet({ icerik: sql, baslik, baglanti: s.baglanti })}
      disKontrol={(k) => d.kontroller.set(s.id, k)}
      debug={debug}
    />
  );
}
