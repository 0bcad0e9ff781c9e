// A list of fixed-height rows that renders only the rows in view and a margin of 12 above and below.
import { useState, type ReactNode } from "react";
import { gorunenAralik } from "./model";

export interface SanalListeOzellikleri<T> {
  satirlar: readonly T[];
  boy: number;
  ciz(satir: T, i: number): ReactNode;
  // Height of the visible area; the list grows with its rows up to it.
  enFazla?: number;
}

export function SanalListe<T>({ satirlar, boy, ciz, enFazla = 420 }: SanalListeOzellikleri<T>) {
  const [ust, setUst] = useState(0);
  const yukseklik = Math.min(satirlar.length * boy, enFazla);
  const [bas, son] = gorunenAralik(ust, yukseklik, boy, satirlar.length);
  return (
    <div className="git-sanal" role="listbox" style={{ height: yukseklik }} onScroll={(e) => setUst(e.currentTarget.scrollTop)}>
      <div style={{ height: satirlar.length * boy, position: "relative" }}>
        <div style={{ position: "absolute", top: bas * boy, left: 0, right: 0 }}>
          {satirlar.slice(bas, son).map((s, i) => ciz(s, bas + i))}
        </div>
      </div>
    </div>
  );
}
