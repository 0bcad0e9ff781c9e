// The confirmation a run waits for when some of its statements are dangerous, or change a production database.
// Nothing of the run is sent before the user answers.
import { useEffect, useRef, useState } from "react";
import { planAl } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import { OnizlemeKutusu, ProdKabulKutusu } from "./OnizlemeKutusu";
import type { OnayOgesi } from "../sql/tehlike";
import "./onay.css";

export interface TehlikeOnayiOzellikleri {
  ogeler: OnayOgesi[];
  ifadeSayisi: number;
  prod: boolean;
  baglanti: string;
  onOnay: () => void;
  onVazgec: () => void;
  // The optimizer's row estimate of a statement; the core's plan by default.
  satirTahmini?: (baglanti: string, sql: string) => Promise<unknown>;
}

// CARDINALITY of the plan's first line, or null.
export function planSatirTahmini(plan: unknown): string | null {
  const ilk: unknown = Array.isArray(plan) ? plan[0] : undefined;
  if (typeof ilk !== "object" || ilk === null) return null;
  const c: unknown = (ilk as Record<string, unknown>).CARDINALITY;
  return typeof c === "number" || (typeof c === "string" && c.trim() !== "") ? String(c) : null;
}

const tahminGerekir = (o: OnayOgesi, prod: boolean): boolean =>
  prod && (o.sinif === "dml" || o.sinif === "dml-wheresiz");

export function TehlikeOnayi({
  ogeler,
  ifadeSayisi,
  prod,
  baglanti,
  onOnay,
  onVazgec,
  satirTahmini = planAl,
}: TehlikeOnayiOzellikleri) {
  const yikici = ogeler.some((o) => o.duzey === "yikici");
  const kabulGerekir = yikici && prod;
  const [kabul, setKabul] = useState(false);
  const [tahminler, setTahminler] = useState<Record<number, string>>({});
  const vazgecRef = useRef<HTMLButtonElement>(null);
  useKatmanKacisi(onVazgec);

  useEffect(() => {
    vazgecRef.current?.focus();
  }, []);

  // Once, when the dialog opens.
  useEffect(() => {
    let gecerli = true;
    for (const o of ogeler) {
      if (!tahminGerekir(o, prod)) continue;
      const yaz = (t: string): void => {
        if (gecerli) setTahminler((onceki) => ({ ...onceki, [o.sira]: t }));
      };
      satirTahmini(baglanti, o.sql).then(
        (plan) => yaz(planSatirTahmini(plan) ?? "?"),
        () => yaz("?"),
      );
    }
    return () => {
      gecerli = false;
    };
  }, []);

  const baslik = arayuzMetin(yikici ? "ws.tehlikeli-baslik" : "ws.prod-dml-baslik");
  return (
    <div
      className="palet-fon"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) onVazgec();
      }}
    >
      <div className="tehlike-onayi" role="dialog" aria-modal="true" aria-label={baslik}>
        <div className="tehlike-onayi-ust">
          <h2>{baslik}</h2>
          <button type="button" className="kapat" aria-label={arayuzMetin("ortak.kapat")} onClick={onVazgec}>
            ×
          </button>
        </div>
        {ifadeSayisi > 1 && (
          <p className="tehlike-ozet">{arayuzMetin("ws.tehlikeli-script-ozet", ifadeSayisi, ogeler.length)}</p>
        )}
        <div className="tehlike-ogeler">
          {ogeler.map((o) => (
            <div key={o.sira} className={`tehlike-ogesi ${o.duzey ?? ""}`}>
              <div className="tehlike-ogesi-baslik">
                {arayuzMetin("ws.tehlikeli-sira", o.sira)}
                {" · "}
                {arayuzMetin(`ws.tehlike-${o.sinif}`)}
                {tahminGerekir(o, prod) && ` · ${arayuzMetin("ws.tehlikeli-tahmin", tahminler[o.sira] ?? "…")}`}
              </div>
              <OnizlemeKutusu sql={`${o.sql};`} />
            </div>
          ))}
        </div>
        {yikici && <p className="tehlike-uyari">{arayuzMetin("ws.tehlikeli-uyari")}</p>}
        <ProdKabulKutusu prod={kabulGerekir} isaretli={kabul} onDegis={setKabul} />
        <div className="onay-dugmeler">
          <button type="button" ref={vazgecRef} onClick={onVazgec}>
            {arayuzMetin("ortak.vazgec")}
          </button>
          <button
            type="button"
            className={yikici ? "tehlike" : "birincil"}
            disabled={kabulGerekir && !kabul}
            onClick={onOnay}
          >
            {arayuzMetin("sema.calistir")}
          </button>
        </div>
      </div>
    </div>
  );
}
