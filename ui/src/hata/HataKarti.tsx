// The error card of dialogs: an Oracle or driver error explained, its own text folded away.
import { arayuzMetin } from "../dil/metin";
import { aciklamasizMetin, hataAciklamasi, hataKodu, hataNeYapmali } from "./aciklama";
import { RaporDugmesi } from "./rapor";
import "./hata.css";

export function HataKarti({ metin }: { metin: string }) {
  const kod = hataKodu(metin);
  if (!kod) {
    return (
      <div className="hata-karti" role="alert">
        <div className="hata-karti-duz">{metin}</div>
        <RaporDugmesi baglam={metin} />
      </div>
    );
  }
  return (
    <div className="hata-karti" role="alert" data-kod={kod}>
      <div className="hata-karti-aciklama">{hataAciklamasi(kod)}</div>
      <div className="hata-karti-ne">
        <strong>{arayuzMetin("hata.ne-baslik")}:</strong> {hataNeYapmali(kod)}
      </div>
      <details className="hata-karti-ayrinti">
        <summary>{arayuzMetin("hata.oracle-metni", kod)}</summary>
        <pre>{aciklamasizMetin(metin)}</pre>
      </details>
      <RaporDugmesi baglam={metin} />
    </div>
  );
}
