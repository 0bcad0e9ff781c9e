// Section "aq": the advanced queues with their message counts; a queue with expired messages, or an exception
// queue holding ready ones, is marked as blocked.
import { aqKuyruklar } from "../cagri/sarmalayicilar";
import { arayuzMetin, sayiMetni } from "../dil/metin";
import { Bolum } from "./Bolum";
import { kuyrukSatiri } from "./model";

export function AqBolumu({ baglanti }: { baglanti: string | null }) {
  return (
    <Bolum baglanti={baglanti} yukle={aqKuyruklar}>
      {(satirlar) => (
        <table className="dba-tablo dba-aq">
          <thead>
            <tr>
              <th>{arayuzMetin("ortak.owner")}</th>
              <th>{arayuzMetin("dba.aq-kuyruk")}</th>
              <th>{arayuzMetin("ortak.tip")}</th>
              <th>{arayuzMetin("dba.aq-hazir")}</th>
              <th>{arayuzMetin("dba.aq-bekleyen")}</th>
              <th>{arayuzMetin("dba.aq-gecmis")}</th>
              <th>Enq/Deq</th>
            </tr>
          </thead>
          <tbody>
            {satirlar.length === 0 ? (
              <tr>
                <td colSpan={7} className="dba-bos">
                  {arayuzMetin("dba.aq-bos")}
                </td>
              </tr>
            ) : (
              satirlar.map(kuyrukSatiri).map((k) => (
                <tr key={`${k.owner}.${k.kuyruk}`} className={k.tikali ? "dba-tikali" : undefined} data-tikali={k.tikali || undefined}>
                  <td>{k.owner}</td>
                  <td>
                    {k.kuyruk}
                    {k.istisna && <span className="dba-isaret">EXCEPTION</span>}
                  </td>
                  <td className="dba-soluk">{k.tip}</td>
                  <td className={k.hazir > 0 ? "dba-kalin" : undefined}>{sayiMetni(k.hazir)}</td>
                  <td>{sayiMetni(k.bekleyen)}</td>
                  <td className={k.gecmis > 0 ? "dba-sorun" : undefined}>{sayiMetni(k.gecmis)}</td>
                  <td className="dba-soluk">{k.enqDeq}</td>
                </tr>
              ))
            )}
          </tbody>
        </table>
      )}
    </Bolum>
  );
}
