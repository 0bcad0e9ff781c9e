// The execution plan of one statement: the estimated plan, the actual plan from the shared SQL area and, in a
// worksheet, the runtime plan text of the worksheet's own session. Steps are drawn as an indented tree with
// estimated and actual rows, cost bars and the badges of risky operations.
import { memo, useEffect, useLayoutEffect, useRef, useState, useSyncExternalStore } from "react";
import { gercekPlan, planAl, wsCalismaPlani } from "../cagri/sarmalayicilar";
import { arayuzMetin, sayiMetni } from "../dil/metin";
import { PlanDenetcisi, type PlanCagrilari, type PlanGirdisi } from "./durum";
import { gorunurAralik } from "../ortak/SanalListe";
import {
  enBuyukMaliyet,
  gercekVar,
  girinti,
  ISTATISTIK_IPUCU,
  maliyetCubugu,
  riskBul,
  sayi,
  yanlisTahmin,
  type PlanSatiri,
} from "./kurallar";
import "./plan.css";

export interface PlanPaneliOzellikleri {
  sql: string;
  baglanti: string | null;
  // Posts to the bottom panel.
  onMesaj(metin: string, tur: "hata" | "uyari" | "bilgi"): void;
  // Inside a worksheet: its number, which offers the runtime plan.
  ws?: number | null;
  cagri?: PlanCagrilari;
}

const CAGRILAR: PlanCagrilari = { planAl, gercekPlan, wsCalismaPlani };

export function PlanPaneli(p: PlanPaneliOzellikleri) {
  const pRef = useRef(p);
  pRef.current = p;
  const [d] = useState(
    () =>
      new PlanDenetcisi(
        (): PlanGirdisi => ({ sql: pRef.current.sql, baglanti: pRef.current.baglanti, ws: pRef.current.ws ?? null, mesaj: (m, t) => pRef.current.onMesaj(m, t) }),
        p.cagri ?? CAGRILAR,
      ),
  );
  const g = useSyncExternalStore(d.dinle, d.anlik);
  useEffect(() => void d.yukle(false), [d, p.sql]);

  const satirlar = g.satirlar ?? [];
  const ilkMaliyet = sayi(satirlar[0]?.COST);
  const gercekSatirli = g.gercek && satirlar.some(gercekVar);
  const enBuyuk = enBuyukMaliyet(satirlar);
  const wsVar = p.ws !== null && p.ws !== undefined;

  return (
    <div className="plan-paneli" data-testid="plan-paneli">
      <div className="plan-arac" role="toolbar">
        <button type="button" className={!g.gercek && g.calisma === null ? "secili" : ""} aria-pressed={!g.gercek && g.calisma === null} onClick={() => void d.yukle(false)}>
          {arayuzMetin("plan.tahmini")}
        </button>
        <button type="button" className={g.gercek && g.calisma === null ? "secili" : ""} aria-pressed={g.gercek && g.calisma === null} onClick={() => void d.yukle(true)}>
          {arayuzMetin("plan.gercek")}
        </button>
        {wsVar && (
          <button type="button" className={g.calisma !== null ? "secili" : ""} aria-pressed={g.calisma !== null} onClick={() => void d.calismaYukle()}>
            {arayuzMetin("plan.calisma")}
          </button>
        )}
        {ilkMaliyet > 0 && g.calisma === null && <span className="plan-toplam">{arayuzMetin("plan.maliyet-toplam", sayiMetni(ilkMaliyet))}</span>}
        {g.mesgul && (
          <span className="plan-aliniyor" role="status">
            {arayuzMetin("plan.aliniyor")}
          </span>
        )}
      </div>
      {g.hata && (
        <div className="plan-hata" role="alert">
          {g.hata}
        </div>
      )}
      {g.calisma !== null ? (
        <pre className="plan-calisma" data-testid="plan-calisma">
          {g.calisma}
        </pre>
      ) : (
        g.satirlar !== null && (
          <>
            {g.gercek && satirlar.length > 0 && !gercekSatirli && (
              <div className="plan-ipucu">
                {arayuzMetin("plan.hint-once")}
                <code>{ISTATISTIK_IPUCU}</code>
                {arayuzMetin("plan.hint-sonra")}
              </div>
            )}
            {satirlar.length === 0 && !g.hata ? (
              <div className="plan-bos">{arayuzMetin(g.gercek ? "plan.gercek-yok" : "plan.bos")}</div>
            ) : (
              satirlar.length > 0 && (
                <PlanTablosu satirlar={satirlar} enBuyuk={enBuyuk} gercekSatirli={gercekSatirli} />
              )
            )}
          </>
        )
      )}
    </div>
  );
}

export default PlanPaneli;

// Rows have one height, so a long plan draws only the rows in view (and a margin) between two spacers.
const SATIR_BOYU = 22;
const PAY = 30;

function PlanTablosu({ satirlar, enBuyuk, gercekSatirli }: { satirlar: PlanSatiri[]; enBuyuk: number; gercekSatirli: boolean }) {
  const ref = useRef<HTMLDivElement>(null);
  const [ust, setUst] = useState(0);
  const [boy, setBoy] = useState(800);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    const g = new ResizeObserver(() => setBoy(el.clientHeight || 800));
    g.observe(el);
    return () => g.disconnect();
  }, []);
  const { bas, son } = gorunurAralik(satirlar.length, ust, boy, SATIR_BOYU, PAY);
  return (
    <div className="plan-tablo" role="table" ref={ref} onScroll={(e) => setUst(e.currentTarget.scrollTop)}>
      <div className="plan-satir baslik" role="row">
        <span role="columnheader">{arayuzMetin("plan.operasyon")}</span>
        <span role="columnheader">{arayuzMetin("plan.nesne")}</span>
        <span role="columnheader">{arayuzMetin(gercekSatirli ? "plan.tahmin-gercek" : "plan.satir")}</span>
        <span role="columnheader">{arayuzMetin("plan.maliyet")}</span>
      </div>
      {bas > 0 && <div style={{ height: bas * SATIR_BOYU }} />}
      {satirlar.slice(bas, son).map((s, i) => (
        <PlanAdimi key={bas + i} s={s} enBuyuk={enBuyuk} />
      ))}
      {son < satirlar.length && <div style={{ height: (satirlar.length - son) * SATIR_BOYU }} />}
    </div>
  );
}

const PlanAdimi = memo(function PlanAdimi({ s, enBuyuk }: { s: PlanSatiri; enBuyuk: number }) {
  const derinlik = sayi(s.DEPTH);
  const risk = riskBul(s);
  const tahmin = sayi(s.CARDINALITY);
  const gercek = gercekVar(s) ? sayi(s.GERCEK_SATIR) : null;
  const ms = sayi(s.GERCEK_MS);
  const maliyet = sayi(s.COST);
  const cubuk = maliyetCubugu(maliyet, enBuyuk);
  const op = typeof s.OPERATION === "string" ? s.OPERATION.trim() : "";
  return (
    <div className={risk ? "plan-satir riskli" : "plan-satir"} role="row" data-id={String(s.ID ?? "")}>
      <span role="cell" className="plan-op" style={{ paddingLeft: girinti(derinlik) }}>
        {derinlik > 0 && <span className="plan-dal">└ </span>}
        {op}
        {typeof s.OPTIONS === "string" && s.OPTIONS && <span className="plan-secenek"> {s.OPTIONS}</span>}
        {risk && (
          <span className="plan-rozet" title={arayuzMetin(risk.ipucu)}>
            {risk.rozet}
          </span>
        )}
      </span>
      <span role="cell" className="plan-nesne">
        {typeof s.OBJECT_NAME === "string" ? s.OBJECT_NAME : ""}
      </span>
      <span role="cell" className="plan-sayi">
        {tahmin === 0 ? "-" : sayiMetni(tahmin)}
        {gercek !== null && (
          <>
            {" / "}
            <strong className={yanlisTahmin(tahmin, gercek) ? "plan-yanlis" : undefined}>{sayiMetni(gercek)}</strong>
          </>
        )}
        {ms !== 0 && ` · ${sayiMetni(ms)} ms`}
      </span>
      <span role="cell" className="plan-maliyet">
        {maliyet !== 0 ? (
          <>
            <span className="plan-cubuk">
              <span className={cubuk.uyari ? "uyari" : undefined} style={{ width: `${cubuk.yuzde}%` }} />
            </span>
            {sayiMetni(maliyet)}
          </>
        ) : (
          "-"
        )}
      </span>
    </div>
  );
});
