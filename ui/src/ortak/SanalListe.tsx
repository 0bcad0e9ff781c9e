// The windowed list: of rows that are all one height, only those near the view are in the page. `gorunurAralik`
// is the row range every such list draws (the result grid, the palette, the object tree and the Git panel's
// lists); `SanalListe` is the list itself for a caller that only draws rows.
import { useState, type ReactNode } from "react";

// The rows [bas, son) a list draws: those within `gorunen` pixels from its scroll offset `ust`, `pay` more on each
// side, when every row is `satir` pixels high; every row while there is no height to go by (no layout).
export function gorunurAralik(
  adet: number,
  ust: number,
  gorunen: number,
  satir: number,
  pay: number,
): { bas: number; son: number } {
  if (!(satir > 0) || !(gorunen > 0)) return { bas: 0, son: adet };
  const bas = Math.max(0, Math.min(adet, Math.floor(ust / satir) - pay));
  const son = Math.max(bas, Math.min(adet, Math.ceil((ust + gorunen) / satir) + pay));
  return { bas, son };
}

export const SANAL_PAY = 12;

export interface SanalListeOzellikleri<T> {
  satirlar: readonly T[];
  boy: number;
  ciz(satir: T, i: number): ReactNode;
  // Height of the visible area; the list grows with its rows up to it.
  enFazla?: number;
}

// A list of fixed-height rows that renders only the rows in view and a margin of 12 above and below.
export function SanalListe<T>({ satirlar, boy, ciz, enFazla = 420 }: SanalListeOzellikleri<T>) {
  const [ust, setUst] = useState(0);
  const yukseklik = Math.min(satirlar.length * boy, enFazla);
  const { bas, son } = gorunurAralik(satirlar.length, ust, yukseklik, boy, SANAL_PAY);
  return (
    <div className="sanal-liste" role="listbox" style={{ height: yukseklik, overflow: "auto" }} onScroll={(e) => setUst(e.currentTarget.scrollTop)}>
      <div style={{ height: satirlar.length * boy, position: "relative" }}>
        <div style={{ position: "absolute", top: bas * boy, left: 0, right: 0 }}>
          {satirlar.slice(bas, son).map((s, i) => ciz(s, bas + i))}
        </div>
      </div>
    </div>
  );
}
