// The root view of this page's window, chosen by the window's label.
import { gorunumSec, pencereEtiketi, sorguEtiketi } from "./pencere/etiket";
import { PencereKoku } from "./pencereler/baslangic";

export default function App() {
  const metaEtiket = pencereEtiketi();
  return <PencereKoku tur={gorunumSec(metaEtiket, sorguEtiketi())} metaEtiket={metaEtiket} />;
}
