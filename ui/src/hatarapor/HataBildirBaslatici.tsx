// Mounted in the main window: while it is, the main view's context is what a report gathers, and a started report
// opens the report window.
import { useEffect, useRef } from "react";
import { ekPencereAc } from "../cagri/sarmalayicilar";
import { HATA_BILDIR_AC, hataBaglamiSaglayici, raporGirdisiKur, type HataBaglami, type HataOlayi } from "./baslat";

export function HataBildirBaslatici({ saglayici }: { saglayici: () => HataBaglami }) {
  const son = useRef(saglayici);
  son.current = saglayici;
  useEffect(() => hataBaglamiSaglayici(() => son.current()), []);
  useEffect(() => {
    const ac = (e: Event) => {
      const d = (e as CustomEvent<Partial<HataOlayi> | null>).detail;
      const olay: HataOlayi = { baglam: d?.baglam ?? null, ekran: d?.ekran ?? null };
      ekPencereAc("hata-bildir", { olay, girdi: raporGirdisiKur(olay), ePosta: null }).catch((h: unknown) =>
        console.error("[hata-bildir]", h),
      );
    };
    window.addEventListener(HATA_BILDIR_AC, ac);
    return () => window.removeEventListener(HATA_BILDIR_AC, ac);
  }, []);
  return null;
}
