// The DBA tab's body: the DBA sections on the active connection.
import type { SekmeGovdesiOzellikleri } from "../sekme/arayuz";
import { DbaSekmesi } from "./DbaSekmesi";

export default function DbaSekmeGovdesi({ o }: SekmeGovdesiOzellikleri) {
  return <DbaSekmesi baglanti={o.aktifBaglanti} onMesaj={(m, t) => o.cerceve.mesajEkle(m, t)} />;
}
