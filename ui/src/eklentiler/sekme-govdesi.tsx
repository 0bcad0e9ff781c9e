// The plug-ins tab's body.
import type { SekmeGovdesiOzellikleri } from "../sekme/arayuz";
import { EklentilerSayfasi } from "./EklentilerSayfasi";

export default function EklentilerSekmeGovdesi({ o }: SekmeGovdesiOzellikleri) {
  return <EklentilerSayfasi onMesaj={(m) => o.cerceve.mesajEkle(m, "hata")} />;
}
