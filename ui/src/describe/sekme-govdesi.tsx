// A describe tab's body: the describe view of the tab's object on the active connection.
import type { SekmeGovdesiOzellikleri } from "../sekme/arayuz";
import { DescribeGorunumu } from "./DescribeGorunumu";

export default function DescribeSekmesi({ s, d, o }: SekmeGovdesiOzellikleri) {
  const dh = s.describe;
  if (!dh) return null;
  return (
    <DescribeGorunumu
      owner={dh.owner}
      ad={dh.ad}
      baglanti={o.aktifBaglanti}
      prod={o.baglantilar.find((b) => b.ad === o.aktifBaglanti)?.tip === "prod"}
      wsId={s.wsId ?? null}
      hedefSekme={dh.sekme}
      istekNo={dh.n}
      onMesaj={(m, t) => o.cerceve.mesajEkle(m, t)}
      onObjeAc={(owner, tip, obje) => d.objeAc({ owner, tip, obje })}
      onVeriOturumu={(b) => d.baglantiAta(s.id, b)}
    />
  );
}
