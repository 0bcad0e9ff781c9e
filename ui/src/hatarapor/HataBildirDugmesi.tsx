// The report button beside an error: starts a report with the error as its context.
import { arayuzMetin } from "../dil/metin";
import { hataBildirBaslat } from "./baslat";
import "./hatarapor.css";

export function HataBildirDugmesi({ baglam, kucuk = true }: { baglam: string; kucuk?: boolean }) {
  return (
    <button
      type="button"
      className={kucuk ? "hata-bildir-dugmesi kucuk" : "hata-bildir-dugmesi"}
      title={arayuzMetin("hatarapor.bildir-ipucu")}
      onClick={(e) => {
        // The card or row under the button has its own click.
        e.stopPropagation();
        hataBildirBaslat(baglam);
      }}
    >
      {arayuzMetin("hatarapor.bildir")}
    </button>
  );
}
