// The Git tab's body: the Git page over the frame's projects, following the requests the tab area passes on.
import type { SekmeGovdesiOzellikleri } from "../sekme/arayuz";
import { GitSayfasi } from "./GitSayfasi";

const BOS_PROJELER: readonly never[] = [];
const BOS_OZETLER: Readonly<Record<string, never>> = {};
const ozetYok = () => Promise.resolve(null);

export default function GitSekmesi({ gorunur, o }: SekmeGovdesiOzellikleri) {
  const g = o.git;
  return (
    <GitSayfasi
      projeler={g?.projeler ?? BOS_PROJELER}
      ozetler={g?.ozetler ?? BOS_OZETLER}
      ozetTazele={g?.ozetTazele ?? ozetYok}
      hedef={o.istekler.gitHedefIstek ?? null}
      dalYenileTetik={o.istekler.dalYenileTetik}
      gorunur={gorunur}
      tema={o.tema}
      onMesaj={(m, t) => o.cerceve.mesajEkle(m, t)}
      onObjeAc={(owner, tip, ad) => g?.onObjeAc(owner, tip, ad)}
    />
  );
}
