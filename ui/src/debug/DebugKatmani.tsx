// The debugger's strip above the tabs (the run's buttons, its position and time, or the compile-back offer) and
// its dialogs: the start form and the recompile approval.
import { memo, useEffect, useReducer, useState, useSyncExternalStore } from "react";
import { ayarlar } from "../ayarlar/depo";
import { arayuzMetin } from "../dil/metin";
import { kisayolGorunumu, kisayolHaritasi } from "../kisayol/harita";
import { Katman } from "../ortak/Katman";
import { debugDeposu, useDebug } from ".";
import { baslatDenetcisi, ZAMAN_ASIMI, type FormDegerleri } from "./baslat";
import { birimAnahtariDerleme, type AdimModu, type DerlemeBirimi } from "./depo";
import { etkinMi } from "./breakpoints";
import "./debug.css";

export interface DebugSeridiOzellikleri {
  // The worksheet that started the run is in front, or a source tab of its connection (or one without any).
  sahipOnde: boolean;
  sahipBasligi: string;
  onSahibeGit(): void;
}

const saniye = (ms: number) => `${(ms / 1000).toFixed(1)} s`;
const ADIM_DUGMELERI: [AdimModu, "debugDevam" | "debugAtla" | "debugGir" | "debugCik", string, string][] = [
  ["devam", "debugDevam", "debug.devam", "▶"],
  ["atla", "debugAtla", "debug.atla", "↷"],
  ["gir", "debugGir", "debug.gir", "↓"],
  ["cik", "debugCik", "debug.cik", "↑"],
];

// The step buttons change only between stopped and running: a stop redraws the position, not them.
const AdimDugmeleri = memo(function AdimDugmeleri({ durdu, profil, ozel }: { durdu: boolean; profil: string; ozel: Readonly<Record<string, unknown>> | undefined }) {
  const harita = kisayolHaritasi(profil, ozel);
  const depo = debugDeposu();
  return ADIM_DUGMELERI.map(([mod, eylem, metin, simge]) => (
    <button
      key={mod}
      type="button"
      className={`debug-adim debug-${mod}`}
      disabled={!durdu}
      title={`${arayuzMetin(metin)} (${kisayolGorunumu(harita[eylem] ?? "")})`}
      onClick={() => void depo.adim(mod)}
    >
      {simge} {arayuzMetin(metin)}
    </button>
  ));
});

export function DebugSeridi({ sahipOnde, sahipBasligi, onSahibeGit }: DebugSeridiOzellikleri) {
  const { oturum: o, geriDerle, durakRaporu } = useDebug();
  const [, tik] = useReducer((x: number) => x + 1, 0);
  const canli = o !== null;
  useEffect(() => {
    if (!canli) return;
    const z = setInterval(tik, 200);
    return () => clearInterval(z);
  }, [canli]);
  const depo = debugDeposu();
  if (!o) {
    if (!geriDerle) return null;
    const adlar = [...new Set(geriDerle.birimler.map((b) => `${b.owner}.${b.ad}`))].join(", ");
    return (
      <div className="debug-serit geri-derle" role="status">
        <span>
          {arayuzMetin("debug.geri-derle-baslik", geriDerle.birimler.length)} <span className="debug-ikincil">{adlar}</span>
        </span>
        <button type="button" className="birincil" onClick={() => void depo.geriDerle()}>
          {arayuzMetin("debug.geri-derle")}
        </button>
        <button type="button" onClick={() => depo.geriDerleBirak()}>
          {arayuzMetin("debug.geri-derle-birak")}
        </button>
      </div>
    );
  }
  const harita = kisayolHaritasi(ayarlar().kisayolProfili, ayarlar().kisayolOzel);
  const sure = <span className="debug-sure">{saniye(Date.now() - o.baslangic)}</span>;
  const durdur = (
    <button type="button" className="debug-durdur" title={`${arayuzMetin("debug.durdur")} (${kisayolGorunumu(harita.debugDurdur ?? "")})`} onClick={() => void depo.durdur()}>
      ■ {arayuzMetin("debug.durdur")}
    </button>
  );
  if (!sahipOnde)
    return (
      <div className="debug-serit" role="status">
        <span>{arayuzMetin("debug.baska-sekmede", sahipBasligi, o.baglanti)}</span>
        <button type="button" onClick={onSahibeGit}>
          {arayuzMetin("debug.sahibe-git")}
        </button>
        {sure}
      </div>
    );
  if (o.otomatik) {
    const n = (durakRaporu?.duraklar.filter((d) => !d.bitis).length ?? 0) + (durakRaporu?.atlanan ?? 0);
    return (
      <div className="debug-serit" role="status">
        {durdur}
        <span>{arayuzMetin("debug.otomatik-kosuyor", n)}</span>
        {sure}
      </div>
    );
  }
  const durdu = o.durum.durum === "Durdu" && !o.mesgul;
  const k = o.durum.durum === "Durdu" ? o.durum.konum : null;
  return (
    <div className="debug-serit" role="status">
      <AdimDugmeleri durdu={durdu} profil={ayarlar().kisayolProfili} ozel={ayarlar().kisayolOzel} />
      {durdur}
      {k && o.durum.durum === "Durdu" && !o.mesgul ? (
        <span className="debug-konum">
          {k.ad ? `${k.owner}.${k.ad}` : arayuzMetin("debug.anonim-blok")}:{k.ad ? k.satir : Math.max(1, k.satir - 3)}{" "}
          <span className="debug-ikincil">
            {arayuzMetin(k.sebepAdi === "breakpoint" ? "debug.sebep-breakpoint" : "debug.sebep-satir")} · {arayuzMetin("debug.derinlik", k.derinlik)}
          </span>
        </span>
      ) : (
        <span className="debug-ikincil">{arayuzMetin("debug.kosuyor")}</span>
      )}
      {sure}
    </div>
  );
}

function BaslatFormu({ ilk, onKapat }: { ilk: FormDegerleri; onKapat(): void }) {
  const [v, setV] = useState(ilk);
  const { breakpoints } = useDebug();
  const etkin = breakpoints.filter(etkinMi).length;
  return (
    <Katman baslik={arayuzMetin("debug.baslat-baslik")} onVazgec={onKapat}>
      <div className="debug-form">
        <p>{arayuzMetin("debug.baslat-aciklama")}</p>
        <textarea rows={6} value={v.blok} spellCheck={false} aria-label={arayuzMetin("debug.baslat-baslik")} onChange={(e) => setV({ ...v, blok: e.target.value })} />
        <label title={arayuzMetin("debug.otomatik-ipucu")}>
          <input type="checkbox" checked={v.otomatik} onChange={(e) => setV({ ...v, otomatik: e.target.checked })} /> {arayuzMetin("debug.otomatik")}
        </label>
        <label>
          <input
            type="checkbox"
            checked={v.ilkSatirdaDur && !v.otomatik}
            disabled={v.otomatik}
            onChange={(e) => setV({ ...v, ilkSatirdaDur: e.target.checked })}
          />{" "}
          {arayuzMetin("debug.ilk-satirda-dur")}
        </label>
        <label>
          {arayuzMetin("debug.zaman-asimi")}
          <input
            type="number"
            className="debug-zaman"
            min={ZAMAN_ASIMI.en}
            max={ZAMAN_ASIMI.enCok}
            value={v.zamanAsimiSn}
            onChange={(e) => setV({ ...v, zamanAsimiSn: e.target.value })}
          />{" "}
          s
        </label>
        <p className="debug-ikincil">{arayuzMetin("debug.breakpoint-sayisi", etkin)}</p>
      </div>
      <div className="onay-dugmeler">
        <button type="button" onClick={onKapat}>
          {arayuzMetin("ortak.vazgec")}
        </button>
        <button type="button" className="birincil debug-baslat" onClick={() => void baslatDenetcisi().baslat(v)}>
          {arayuzMetin("debug.baslat")}
        </button>
      </div>
    </Katman>
  );
}

function OnayDiyalogu({ birimler, prod, degerler, onKapat }: { birimler: DerlemeBirimi[]; prod: boolean; degerler: FormDegerleri; onKapat(): void }) {
  const [secili, setSecili] = useState(() => new Set(birimler.map(birimAnahtariDerleme)));
  const [semaKabul, setSemaKabul] = useState(false);
  const [prodKabul, setProdKabul] = useState(false);
  const isaretli = birimler.filter((b) => secili.has(birimAnahtariDerleme(b)));
  const baskaSema = isaretli.some((b) => b.baskaSema);
  const eksikKabul = isaretli.length > 0 && ((baskaSema && !semaKabul) || (prod && !prodKabul));
  return (
    <Katman baslik={arayuzMetin("debug.derleme-baslik")} onVazgec={onKapat}>
      <p>{arayuzMetin("debug.derleme-aciklama")}</p>
      {birimler.map((b) => {
        const a = birimAnahtariDerleme(b);
        return (
          <label key={a} className="debug-birim">
            <input
              type="checkbox"
              checked={secili.has(a)}
              onChange={(e) => {
                const s = new Set(secili);
                if (e.target.checked) s.add(a);
                else s.delete(a);
                setSecili(s);
              }}
            />
            <span>
              {b.owner}.{b.ad}
            </span>
            <span className="debug-ikincil">{b.tip}</span>
            <span className="debug-ikincil">{arayuzMetin("debug.derleme-simdiki", b.plsqlDebug ? "TRUE" : "FALSE", b.opt)}</span>
            {b.baskaSema && <span className="bp-rozet">{arayuzMetin("debug.derleme-baska-sema")}</span>}
          </label>
        );
      })}
      <p className="debug-ikincil">{arayuzMetin("debug.derleme-uyari")}</p>
      {baskaSema && (
        <label className="debug-birim">
          <input type="checkbox" checked={semaKabul} onChange={(e) => setSemaKabul(e.target.checked)} /> {arayuzMetin("debug.derleme-sema-kabul")}
        </label>
      )}
      {prod && isaretli.length > 0 && (
        <label className="debug-birim">
          <input type="checkbox" checked={prodKabul} onChange={(e) => setProdKabul(e.target.checked)} /> {arayuzMetin("sema.prod-kabul")}
        </label>
      )}
      {isaretli.length < birimler.length && <p className="debug-ikincil">{arayuzMetin("debug.derleme-disari")}</p>}
      <div className="onay-dugmeler">
        <button type="button" onClick={onKapat}>
          {arayuzMetin("ortak.vazgec")}
        </button>
        <button
          type="button"
          className="birincil debug-derleme-tamam"
          disabled={eksikKabul}
          onClick={() =>
            void baslatDenetcisi().baslat(
              degerler,
              isaretli,
              birimler.filter((b) => !secili.has(birimAnahtariDerleme(b))),
            )
          }
        >
          {arayuzMetin(isaretli.length > 0 ? "debug.derleme-tamam" : "debug.derlemeden-baslat")}
        </button>
      </div>
    </Katman>
  );
}

export function DebugDiyaloglari() {
  const b = baslatDenetcisi();
  const d = useSyncExternalStore(b.dinle, b.anlik);
  if (d.onay) return <OnayDiyalogu birimler={d.onay.birimler} prod={d.onay.prod} degerler={d.onay.degerler} onKapat={() => b.kapat()} />;
  if (d.form) return <BaslatFormu ilk={d.form.degerler} onKapat={() => b.kapat()} />;
  return null;
}
