// The Instance Viewer's card frame, its empty-card line and the window's label.
import type { MouseEvent as TepkiFare, ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { aralikEtiketi } from "./turetilen";

export const aralikMetni = (dk: number) => {
  const [k, v] = aralikEtiketi(dk);
  return arayuzMetin(k, v);
};

export function Kart(p: { sinif: string; baslik?: ReactNode; sag?: ReactNode; durum?: string; testid?: string; onMenu?: (e: TepkiFare) => void; children: ReactNode }) {
  return (
    <section className={`iv-kart ${p.sinif}${p.durum ? ` ${p.durum}` : ""}`} data-testid={p.testid} onContextMenu={p.onMenu}>
      {(p.baslik || p.sag) && (
        <header className="iv-kart-baslik">
          <h3>{p.baslik}</h3>
          {p.sag && <span className="iv-kart-sag">{p.sag}</span>}
        </header>
      )}
      {p.children}
    </section>
  );
}

export function Bos({ metin: m }: { metin: string }) {
  return <div className="iv-bos">{m}</div>;
}
