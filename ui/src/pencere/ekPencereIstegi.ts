// How a window opened on someone's behalf gets its request: it asks the core once it starts, and takes the
// newer requests the core sends while it is open. The view is keyed by `nesil`, so a new request builds it afresh.
import { useEffect, useRef, useState } from "react";
import { ekPencereBaslangic } from "../cagri/sarmalayicilar";
import { denetliDinle } from "./gonderen";
import { pencereEtiketi } from "./etiket";

export interface EkPencereIstegiDurumu<T> {
  istek: T;
  nesil: number;
  yuklendi: boolean;
}

export interface EkIstekSecenekleri<T> {
  // What the window works with when the core holds no request (null: nothing).
  varsayilan: () => T;
  // The command that fetches the stored request; `ek_pencere_baslangic` unless the window has its own.
  getir?: () => Promise<unknown>;
  // The event that brings a newer request, and how its payload gives the request (undefined: not for this
  // window). Without an event the window keeps its first request.
  olay?: string;
  olaydanIstek?: (yuk: unknown) => unknown;
}

// The payload of "ek-pencere-ac" is {etiket, istek}; it is for this window when `etiket` is its own label.
export function ekPencereAcIstegi(yuk: unknown): unknown {
  if (typeof yuk !== "object" || yuk === null) return undefined;
  const { etiket, istek } = yuk as { etiket?: unknown; istek?: unknown };
  const kendi = pencereEtiketi();
  return kendi !== null && etiket === kendi ? (istek ?? null) : undefined;
}

export function ekPencereIstegi<T>(s: EkIstekSecenekleri<T>): EkPencereIstegiDurumu<T | null> {
  const secenek = useRef(s);
  const [durum, setDurum] = useState<EkPencereIstegiDurumu<T | null>>({ istek: null, nesil: 0, yuklendi: false });
  useEffect(() => {
    const o = secenek.current;
    let bitti = false;
    const al = (ham: unknown): T => (ham === null || ham === undefined ? o.varsayilan() : (ham as T));
    (o.getir ?? ekPencereBaslangic)().then(
      (ham) => {
        if (!bitti) setDurum((d) => (d.yuklendi ? d : { istek: al(ham), nesil: d.nesil, yuklendi: true }));
      },
      () => {
        if (!bitti) setDurum((d) => (d.yuklendi ? d : { istek: o.varsayilan(), nesil: d.nesil, yuklendi: true }));
      },
    );
    const birak = o.olay
      ? denetliDinle(o.olay, (yuk) => {
          const ham = (o.olaydanIstek ?? ((y: unknown) => y))(yuk);
          if (ham === undefined) return;
          setDurum((d) => ({ istek: al(ham), nesil: d.nesil + 1, yuklendi: true }));
        })
      : () => {};
    return () => {
      bitti = true;
      birak();
    };
  }, []);
  return durum;
}
