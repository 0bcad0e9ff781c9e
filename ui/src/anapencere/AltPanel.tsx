// The bottom panel under the tabs: its section bar with badges, the splitter above it, the messages list with
// its filter and the DBMS_OUTPUT lines with their timestamp analysis.
import { useLayoutEffect, useMemo, useRef, useState, type PointerEvent as ReactPointerEvent, type ReactNode } from "react";
import type { Mesaj } from "../bildirim/depo";
import { dosyaKaydet } from "../cagri/sarmalayicilar";
import { arayuzMetin, arayuzYereli } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { RaporDugmesi } from "../hata/rapor";
import { altPanelAdimi, BOYUTLAR } from "./boyut";
import { ciktiCozumle, sureMetni } from "./cikti";

export type AltBolum = "cikti" | "mesajlar" | "degiskenler" | "yigin" | "duraklar";
export const ALT_BOLUMLER: readonly AltBolum[] = ["cikti", "mesajlar"];

// A section that another piece adds while it has something to show (the debugger's), after the frame's own.
export interface EkAltBolum {
  id: AltBolum;
  rozet: number;
  icerik: ReactNode;
}

// Messages newer than the last one seen with the panel open, leaving out plain information.
export function okunmamisSayisi(mesajlar: readonly Mesaj[], sonGorulen: number): number {
  return mesajlar.filter((m) => m.id > sonGorulen && m.seviye !== "bilgi").length;
}

export interface AltPanelOzellikleri {
  mesajlar: readonly Mesaj[];
  cikti: readonly string[];
  bolum: AltBolum;
  onBolum(b: AltBolum): void;
  icerikAcik: boolean;
  onIcerikAcik(acik: boolean): void;
  boy: number;
  onBoy(boy: number): void;
  sonGorulen: number;
  onCiktiTemizle(): void;
  onMesaj(metin: string, seviye?: "hata" | "bilgi"): void;
  ekBolumler?: readonly EkAltBolum[];
  // The output list's text while it is empty, when not the usual one.
  ciktiBosMetni?: string;
}

const YAKIN_PX = 24;

function MesajListesiGorunumu({ mesajlar }: { mesajlar: readonly Mesaj[] }) {
  const [yalnizHata, setYalnizHata] = useState(false);
  const kutu = useRef<HTMLDivElement>(null);
  const sonda = useRef(true);
  const gorunen = useMemo(() => (yalnizHata ? mesajlar.filter((m) => m.seviye !== "bilgi") : mesajlar), [mesajlar, yalnizHata]);
  useLayoutEffect(() => {
    const k = kutu.current;
    if (k && sonda.current) k.scrollTop = k.scrollHeight;
  }, [gorunen]);
  return (
    <div className="alt-mesajlar">
      <div className="alt-arac">
        <label>
          <input type="checkbox" checked={yalnizHata} onChange={(e) => setYalnizHata(e.target.checked)} />{" "}
          {arayuzMetin("alt.mesaj-yalniz-hata")}
        </label>
      </div>
      <div
        className="alt-mesaj-liste"
        ref={kutu}
        onScroll={(e) => {
          const k = e.currentTarget;
          sonda.current = k.scrollHeight - k.scrollTop - k.clientHeight <= YAKIN_PX;
        }}
      >
        {gorunen.length === 0 ? (
          <div className="alt-bos">{arayuzMetin(yalnizHata ? "alt.mesaj-hata-yok" : "alt.mesaj-bos")}</div>
        ) : (
          gorunen.map((m) => (
            <div key={m.id} className={`alt-mesaj ${m.seviye}`} data-seviye={m.seviye}>
              <span className="alt-mesaj-zaman">{new Date(m.zaman).toLocaleTimeString(arayuzYereli())}</span>
              <span className="alt-mesaj-metin">{m.metin}</span>
              {m.adet > 1 && (
                <span className="alt-mesaj-adet" title={arayuzMetin("alt.mesaj-adet", m.adet)}>
                  ×{m.adet}
                </span>
              )}
              {m.seviye === "hata" && <RaporDugmesi baglam={m.metin} />}
            </div>
          ))
        )}
      </div>
    </div>
  );
}

function CiktiGorunumu({
  cikti,
  onTemizle,
  onMesaj,
  bosMetin,
}: {
  cikti: readonly string[];
  onTemizle(): void;
  onMesaj: AltPanelOzellikleri["onMesaj"];
  bosMetin?: string | undefined;
}) {
  const [yalnizDamgali, setYalnizDamgali] = useState(false);
  const { satirlar, ozet } = useMemo(() => ciktiCozumle(cikti), [cikti]);
  const metin = cikti.join("\n");
  const gorunen = yalnizDamgali ? satirlar.filter((s) => s.damga) : satirlar;
  return (
    <div className="alt-cikti">
      <div className="alt-arac">
        <button type="button" disabled={cikti.length === 0} onClick={() => void navigator.clipboard?.writeText(metin).catch(() => {})}>
          {arayuzMetin("alt.cikti-kopyala")}
        </button>
        <button
          type="button"
          disabled={cikti.length === 0}
          onClick={() => dosyaKaydet(metin, null, "dbms_output.txt").catch((e: unknown) => onMesaj(hataMetni(e), "hata"))}
        >
          {arayuzMetin("alt.cikti-kaydet")}
        </button>
        <button type="button" disabled={cikti.length === 0} onClick={onTemizle}>
          {arayuzMetin("alt.cikti-temizle")}
        </button>
        {ozet.damgali > 0 && (
          <>
            <span className="alt-cikti-ozet">
              {arayuzMetin("alt.cikti-ozet", ozet.satir, ozet.damgali)} · {arayuzMetin("alt.cikti-toplam", sureMetni(ozet.toplam))} ·{" "}
              {arayuzMetin("alt.cikti-en-uzun", sureMetni(ozet.enUzun))}
            </span>
            <label>
              <input type="checkbox" checked={yalnizDamgali} onChange={(e) => setYalnizDamgali(e.target.checked)} />{" "}
              {arayuzMetin("alt.cikti-yalniz-damgali")}
            </label>
          </>
        )}
      </div>
      <div className="alt-cikti-liste">
        {cikti.length === 0 ? (
          <div className="alt-bos">{bosMetin ?? arayuzMetin("alt.cikti-bos")}</div>
        ) : (
          gorunen.map((s, i) => (
            <div key={i} className={`alt-cikti-satir${s.yavas ? " yavas" : ""}${s.enYavas ? " en-yavas" : ""}`}>
              <span className="alt-cikti-fark" title={s.fark !== null ? arayuzMetin("alt.cikti-fark-ipucu") : undefined}>
                {s.fark !== null ? `+${sureMetni(s.fark)}` : ""}
              </span>
              <span className="alt-cikti-metin">{s.metin}</span>
            </div>
          ))
        )}
      </div>
    </div>
  );
}

export default function AltPanel(p: AltPanelOzellikleri) {
  const okunmamis = okunmamisSayisi(p.mesajlar, p.sonGorulen);
  const ekler = p.ekBolumler ?? [];
  const rozet = (b: AltBolum) => (b === "mesajlar" ? okunmamis : b === "cikti" ? p.cikti.length : (ekler.find((e) => e.id === b)?.rozet ?? 0));
  const ek = ekler.find((e) => e.id === p.bolum);
  const surukle = (e: ReactPointerEvent) => {
    e.preventDefault();
    const basY = e.clientY;
    const bas = p.boy;
    const hareket = (m: PointerEvent) => p.onBoy(Math.min(BOYUTLAR.altpanel.enCok, Math.max(BOYUTLAR.altpanel.en, bas - (m.clientY - basY))));
    const birak = () => {
      window.removeEventListener("pointermove", hareket);
      window.removeEventListener("pointerup", birak);
    };
    window.addEventListener("pointermove", hareket);
    window.addEventListener("pointerup", birak);
  };
  return (
    <>
      {p.icerikAcik && (
        <div
          className="altpanel-ayirici"
          role="separator"
          aria-orientation="horizontal"
          aria-valuemin={BOYUTLAR.altpanel.en}
          aria-valuemax={BOYUTLAR.altpanel.enCok}
          aria-valuenow={p.boy}
          tabIndex={0}
          onPointerDown={surukle}
          onKeyDown={(e) => {
            const y = altPanelAdimi(p.boy, e.key, e.shiftKey);
            if (y === null) return;
            e.preventDefault();
            p.onBoy(y);
          }}
        />
      )}
      <div className={`altpanel-kap${p.icerikAcik ? "" : " kapali"}`} style={p.icerikAcik ? { height: p.boy } : undefined}>
        <div className="altpanel-bar" role="tablist">
          {[...ALT_BOLUMLER, ...ekler.map((e) => e.id)].map((b) => (
            <button
              key={b}
              type="button"
              role="tab"
              aria-selected={p.bolum === b}
              className={`altpanel-bolum${p.bolum === b ? " secili" : ""}`}
              data-bolum={b}
              onClick={() => {
                p.onBolum(b);
                p.onIcerikAcik(true);
              }}
            >
              {arayuzMetin(`alt.${b}`)}
              {rozet(b) > 0 && <span className="altpanel-rozet">{rozet(b)}</span>}
            </button>
          ))}
          <span className="altpanel-bosluk" />
          <button
            type="button"
            className="altpanel-ac-kapat"
            title={arayuzMetin("alt.kapat")}
            aria-label={arayuzMetin("alt.kapat")}
            onClick={() => p.onIcerikAcik(!p.icerikAcik)}
          >
            {p.icerikAcik ? "▾" : "▴"}
          </button>
        </div>
        {p.icerikAcik && (
          <div className="altpanel-icerik">
            {ek ? (
              ek.icerik
            ) : p.bolum === "mesajlar" ? (
              <MesajListesiGorunumu mesajlar={p.mesajlar} />
            ) : (
              <CiktiGorunumu cikti={p.cikti} onTemizle={p.onCiktiTemizle} onMesaj={p.onMesaj} bosMetin={p.ciktiBosMetni} />
            )}
          </div>
        )}
      </div>
    </>
  );
}
