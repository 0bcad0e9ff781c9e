// What needs attention: broken and late jobs, alert log errors, blocked sessions, long operations, invalid objects.
import { arayuzMetin } from "../dil/metin";
import { Bos, Kart } from "./kart";
import type { IvGorunum } from "./gorunum";

export function DikkatKarti({ v }: { v: IvGorunum }) {
  const { dikkat, menuAc } = v;
  return (
    <Kart sinif="tam" testid="iv-dikkat" baslik={`${arayuzMetin("iv.dikkat")} (${dikkat.length})`} onMenu={(e) => menuAc(e, "oturumlar")}>
      {dikkat.length === 0 ? (
        <Bos metin={arayuzMetin("iv.dikkat-bos")} />
      ) : (
        <ul className="iv-dikkat">
          {dikkat.map((k, i) => {
            const m = k.anahtar ? arayuzMetin(k.anahtar, ...k.argumanlar) : String(k.argumanlar[0] ?? "");
            return (
              <li key={i} className={k.durum} title={m}>
                <span className="iv-tur">{k.tur}</span>
                <span className="iv-dikkat-metin">{m}</span>
                {k.ilerleme !== undefined && (
                  <span className="iv-ilerleme">
                    <span className="iv-ray">
                      <span className="iv-dolgu" style={{ width: `${k.ilerleme}%` }} />
                    </span>
                    {Math.round(k.ilerleme)}%
                  </span>
                )}
              </li>
            );
          })}
        </ul>
      )}
    </Kart>
  );
}
