// One row of the settings window: its label with the search's match marked, its hint, its control and the button
// back to the default. The controls write through the controller at once.
import { useState, type CSSProperties, type KeyboardEvent as TusOlayi, type ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { kisayolGorunumu } from "../kisayol/harita";
import type { KayitliTema } from "../tema/tema";
import type { AyarKaydi } from "../ayarlar/kayit";
import { satirIpucu, type AyarlarDenetcisi, type AyarlarDurumu } from "./denetci";
import {
  VURGU_RENKLERI,
  degismisMi,
  etkinHarita,
  ozelMi,
  sabitKisayolMetni,
  sayiKesinlestir,
  sayiSinirla,
  sayiYedegi,
  sorguMetni,
  zoomSecenekleri,
  type AyarAnahtari,
  type Satir,
} from "./satirlar";

export const IKONLAR: Readonly<Record<string, string>> = {
  gunes: "☀",
  bicimlendir: "¶",
  tablo: "▦",
  yukle: "⇪",
  "dosya-ac": "⎘",
  paket: "◫",
  ayarlar: "⚙",
  yenile: "↻",
  izleme: "◔",
  anahtar: "⌨",
  eklenti: "⊞",
};

// The first occurrence of the query in a text, marked.
function vurgula(metin: string, sorgu: string): ReactNode {
  if (!sorgu) return metin;
  const kucuk = sorguMetni(metin);
  const i = kucuk.indexOf(sorgu);
  // a case mapping that changes the length cannot be mapped back onto the text
  if (i < 0 || kucuk.length !== metin.trim().length) return metin;
  const bas = metin.length - metin.trimStart().length + i;
  return (
    <>
      {metin.slice(0, bas)}
      <mark>{metin.slice(bas, bas + sorgu.length)}</mark>
      {metin.slice(bas + sorgu.length)}
    </>
  );
}

interface SayiAlaniOzellikleri {
  anahtar: AyarAnahtari;
  deger: number;
  min: number;
  max: number;
  adim: number;
  etiket: string;
  birim?: string;
  yaz(deger: number): void;
}

// Typing keeps a pending text; Enter or leaving commits it, the arrow keys step and save at once.
function SayiAlani(p: SayiAlaniOzellikleri) {
  const [bekleyen, setBekleyen] = useState<string | null>(null);
  const [uyari, setUyari] = useState<string | null>(null);
  const kesinlestir = () => {
    if (bekleyen === null) return;
    const s = sayiKesinlestir(bekleyen, p.min, p.max, sayiYedegi(p.anahtar));
    setBekleyen(null);
    setUyari(s.uyari);
    if (s.deger !== p.deger) p.yaz(s.deger);
  };
  const adimla = (yon: number) => {
    setBekleyen(null);
    setUyari(null);
    const n = sayiSinirla(Math.round((p.deger + yon * p.adim) * 1000) / 1000, p.min, p.max);
    if (n !== p.deger) p.yaz(n);
  };
  return (
    <span className="ayar-sayi">
      <input
        type="text"
        inputMode="decimal"
        aria-label={p.etiket}
        data-anahtar={p.anahtar}
        value={bekleyen ?? String(p.deger)}
        onChange={(e) => {
          setUyari(null);
          const tur = (e.nativeEvent as InputEvent).inputType ?? "";
          const yaziyor = /^(insert(Text|CompositionText|FromPaste|LineBreak)|delete)/.test(tur);
          if (yaziyor) {
            setBekleyen(e.target.value);
            return;
          }
          // a change that is not typing (the whole text replaced) is saved at once
          const s = sayiKesinlestir(e.target.value, p.min, p.max, sayiYedegi(p.anahtar));
          setBekleyen(null);
          if (s.deger !== p.deger) p.yaz(s.deger);
        }}
        onBlur={kesinlestir}
        onKeyDown={(e) => {
          if (e.key === "Enter") {
            e.preventDefault();
            kesinlestir();
          } else if (e.key === "Escape" && bekleyen !== null) {
            e.preventDefault();
            e.stopPropagation();
            setBekleyen(null);
          } else if (e.key === "ArrowUp" || e.key === "ArrowDown") {
            e.preventDefault();
            adimla(e.key === "ArrowUp" ? 1 : -1);
          }
        }}
      />
      <span className="ayar-sayi-oklar">
        <button type="button" tabIndex={-1} aria-hidden="true" onClick={() => adimla(1)}>
          ▴
        </button>
        <button type="button" tabIndex={-1} aria-hidden="true" onClick={() => adimla(-1)}>
          ▾
        </button>
      </span>
      {p.birim && <span className="ayar-birim">{p.birim}</span>}
      {uyari && (
        <span className="ayar-sayi-uyari" role="status">
          {uyari}
        </span>
      )}
    </span>
  );
}

export interface AyarSatiriOzellikleri {
  s: Satir;
  d: AyarlarDenetcisi;
  g: AyarlarDurumu;
  aktifBaglanti: string | null;
  onMetadata(): void;
}

// A shortcut's button, or while it waits for a key the field that catches the next one.
function KisayolKontrolu({ s, d, g, eylem }: AyarSatiriOzellikleri & { eylem: Parameters<AyarlarDenetcisi["kisayolTusu"]>[0] }) {
  const etiket = s.etiket();
  if (g.yakalanan === eylem) {
    return (
      <input
        className="ayar-kisayol-yakala"
        readOnly
        autoFocus
        aria-label={etiket}
        value={arayuzMetin("ayar.tusa-bas")}
        onBlur={() => d.kisayolYakala(null)}
        onKeyDown={(e: TusOlayi<HTMLInputElement>) => {
          e.preventDefault();
          e.stopPropagation();
          d.kisayolTusu(eylem, e);
        }}
      />
    );
  }
  const kombo = etkinHarita(g.kayit)[eylem];
  return (
    <button type="button" className="ayar-kisayol mono" data-eylem={eylem} aria-label={etiket} onClick={() => d.kisayolYakala(eylem)}>
      {kombo ? kisayolGorunumu(kombo) : arayuzMetin("ayar.kisayol-atanmamis")}
    </button>
  );
}

function AyarKontrolu(p: AyarSatiriOzellikleri) {
  const { s, d, g } = p;
  const k = s.kontrol;
  const etiket = s.etiket();
  const deger = s.anahtar ? g.kayit[s.anahtar] : undefined;
  const yaz = (v: unknown) => d.yaz({ [s.anahtar!]: v });
  switch (k.tur) {
    case "anahtar":
      return (
        <label className="ayar-anahtar">
          <input
            type="checkbox"
            role="switch"
            aria-label={etiket}
            data-anahtar={s.anahtar}
            checked={deger === true}
            onChange={(e) => yaz(e.target.checked)}
          />
          <span className="ayar-anahtar-iz" aria-hidden="true" />
        </label>
      );
    case "sayi":
      return (
        <SayiAlani
          anahtar={s.anahtar!}
          deger={Number(deger)}
          min={k.min}
          max={k.max}
          adim={k.adim}
          etiket={etiket}
          birim={k.birim?.()}
          yaz={yaz}
        />
      );
    case "metin":
      return (
        <input
          type="text"
          className={k.mono ? "ayar-metin mono" : "ayar-metin"}
          aria-label={etiket}
          data-anahtar={s.anahtar}
          value={String(deger ?? "")}
          onChange={(e) => yaz(e.target.value)}
        />
      );
    case "secim": {
      const secili = k.secenekler.find((o) => String(o.deger) === String(deger));
      return (
        <select
          aria-label={etiket}
          data-anahtar={s.anahtar}
          title={secili?.etiket()}
          value={String(deger)}
          onChange={(e) => {
            const v = k.sayisal ? Number(e.target.value) : e.target.value;
            if (s.anahtar === "dil") d.dilSec(v as AyarKaydi["dil"]);
            else yaz(v);
          }}
        >
          {k.secenekler.map((o) => (
            <option key={String(o.deger)} value={String(o.deger)}>
              {o.etiket()}
            </option>
          ))}
        </select>
      );
    }
    case "vurgu":
      return (
        <span className="ayar-vurgular" role="radiogroup" aria-label={etiket}>
          {VURGU_RENKLERI.map((v) => (
            <button
              key={v.deger}
              type="button"
              role="radio"
              aria-checked={g.kayit.vurguRengi === v.deger}
              aria-label={arayuzMetin(v.etiket)}
              title={arayuzMetin(v.etiket)}
              className={g.kayit.vurguRengi === v.deger ? "ayar-vurgu secili" : "ayar-vurgu"}
              data-vurgu={v.deger}
              style={{ "--ornek": v.renk } as CSSProperties}
              onClick={() => d.yaz({ vurguRengi: v.deger })}
            />
          ))}
        </span>
      );
    case "tema":
      return (
        <select aria-label={etiket} data-satir="tema" value={g.temaModu} onChange={(e) => d.temaSec(e.target.value as KayitliTema)}>
          <option value="sistem">{arayuzMetin("ayar.tema-sistem")}</option>
          <option value="acik">{arayuzMetin("ayar.tema-acik")}</option>
          <option value="koyu">{arayuzMetin("ayar.tema-koyu")}</option>
        </select>
      );
    case "zoom":
      return (
        <select aria-label={etiket} data-satir="zoom" value={String(g.zoom)} onChange={(e) => d.zoomSec(Number(e.target.value))}>
          {zoomSecenekleri(g.zoom).map((n) => (
            <option key={n} value={String(n)}>
              %{n}
            </option>
          ))}
        </select>
      );
    case "sabit":
      return <span className="ayar-sabit mono">{k.metin}</span>;
    case "metadata":
      return (
        <button type="button" className="ayar-dugme" disabled={!p.aktifBaglanti} onClick={p.onMetadata}>
          <span aria-hidden="true">{IKONLAR.yenile} </span>
          {arayuzMetin("ayar.metadata-senkronla")}
        </button>
      );
    case "kisayol":
      return <KisayolKontrolu {...p} eylem={k.eylem} />;
    case "sabit-kisayol":
      return <span className="ayar-sabit mono">{sabitKisayolMetni(k.kombo)}</span>;
  }
}

export function AyarSatiri(p: AyarSatiriOzellikleri) {
  const { s, d, g } = p;
  const sorgu = sorguMetni(g.arama);
  const degismis = degismisMi(s, g.kayit);
  const ozel = s.kontrol.tur === "kisayol" && ozelMi(g.kayit, s.kontrol.eylem);
  const i = satirIpucu(s, g, p.aktifBaglanti);
  return (
    <div className={`ayar-satir${ozel ? " ozel" : ""}${degismis ? " degismis" : ""}`} data-satir={s.id}>
      <div className="ayar-satir-sol">
        <div className="ayar-etiket">
          {degismis && <span className="ayar-degismis-nokta" aria-hidden="true" />}
          <span>{vurgula(s.etiket(), sorgu)}</span>
          {s.rozet && <span className={s.rozet.uyari ? "ayar-rozet uyari" : "ayar-rozet"}>{s.rozet.metin()}</span>}
        </div>
        {i && <div className="ayar-ipucu">{vurgula(i, sorgu)}</div>}
      </div>
      <div className="ayar-satir-sag">
        <AyarKontrolu {...p} />
        {degismis && (
          <button
            type="button"
            className="ayar-geri"
            title={arayuzMetin("ayar.geri-varsayilan")}
            aria-label={arayuzMetin("ayar.geri-varsayilan")}
            onClick={() => d.varsayilanaDon(s)}
          >
            ↺
          </button>
        )}
      </div>
    </div>
  );
}
