// The confirmation of a run's dangerous statements.
import { arayuzMetin } from "../dil/metin";
import { OnayDiyalogu } from "../pencere/OnayDiyalogu";
import type { OnayOgesi } from "./denetci";

export interface TehlikeOnayiOzellikleri {
  ogeler: OnayOgesi[];
  toplam: number;
  prod: boolean;
  baglanti: string;
  onCevap(tamam: boolean): void;
}

export function TehlikeOnayi(o: TehlikeOnayiOzellikleri) {
  const yikici = o.ogeler.some((x) => x.duzey === "yikici");
  return (
    <OnayDiyalogu
      baslik={arayuzMetin(yikici ? "ws.tehlikeli-baslik" : "ws.prod-dml-baslik")}
      mesaj={o.ogeler.map((x) => `${arayuzMetin("ws.tehlikeli-sira", x.sira)} · ${arayuzMetin(`ws.tehlike-${x.sinif}`)}\n${x.sql};`).join("\n\n")}
      dugmeler={[{ etiket: arayuzMetin("sema.calistir"), tur: yikici ? "tehlike" : "birincil", yap: () => o.onCevap(true) }]}
      onVazgec={() => o.onCevap(false)}
    />
  );
}
