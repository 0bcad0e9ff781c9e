// The left panel's DBA tree: the page's section groups and the installed plugins; a click on a section (or a
// plugin) opens the DBA tab on it.
import { useEffect, useState } from "react";
import { eklentiListele } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { dbaGorunumGruplari } from "./bolumler";
import "./dba.css";

// A requested view of this prefix selects the plugin of that id on the DBA page.
export const DBA_EKLENTI_ONEKI = "eklenti:";

export function DbaPaneli({ aktifBaglanti, onSec }: { aktifBaglanti: string | null; onSec(bolum: string): void }) {
  const [kapali, setKapali] = useState<ReadonlySet<string>>(new Set());
  const [eklentiler, setEklentiler] = useState<{ id: string; ad: string }[]>([]);
  useEffect(() => {
    if (!aktifBaglanti) return;
    let gecerli = true;
    eklentiListele().then(
      (y) => gecerli && setEklentiler(Array.isArray(y) ? (y as { id: string; ad: string }[]) : []),
      () => {},
    );
    return () => {
      gecerli = false;
    };
  }, [aktifBaglanti]);
  const gruplar = [
    ...dbaGorunumGruplari.map((g) => ({ baslik: g.baslik, ogeler: g.bolumler.map((b) => ({ id: b.id, etiket: arayuzMetin(b.baslik), hazir: b.hazir })) })),
    ...(eklentiler.length > 0 ? [{ baslik: "dba.grup-eklenti", ogeler: eklentiler.map((e) => ({ id: `${DBA_EKLENTI_ONEKI}${e.id}`, etiket: e.ad, hazir: true })) }] : []),
  ];
  if (!aktifBaglanti) return <div className="solpanel-bos dba-panel-bos">{arayuzMetin("dba.baglanti")}</div>;
  return (
    <ul className="dba-panel" role="tree" aria-label="DBA">
      {gruplar.map((g) => {
        const acik = !kapali.has(g.baslik);
        return (
          <li key={g.baslik} role="treeitem" aria-expanded={acik}>
            <button
              type="button"
              className="dba-panel-grup"
              onClick={() =>
                setKapali((k) => {
                  const y = new Set(k);
                  if (acik) y.add(g.baslik);
                  else y.delete(g.baslik);
                  return y;
                })
              }
            >
              {acik ? "▾" : "▸"} {arayuzMetin(g.baslik)}
            </button>
            {acik && (
              <ul role="group">
                {g.ogeler.map((b) => (
                  <li key={b.id} role="treeitem">
                    <button
                      type="button"
                      data-dba-panel={b.id}
                      disabled={!b.hazir}
                      title={b.hazir ? undefined : arayuzMetin("uygulama.bu-surumde-yok")}
                      onClick={() => onSec(b.id)}
                    >
                      {b.etiket}
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </li>
        );
      })}
    </ul>
  );
}
