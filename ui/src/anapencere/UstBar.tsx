// The top bar: wordmark, connection dot and selector, environment badge, the connection's close button and the
// buttons of the window's actions.
import { useCallback, useState } from "react";
import { useMenuKapat } from "../ortak/menu-kapat";
import { arayuzMetin } from "../dil/metin";
import { YENI_TUR_ETIKETI, YENI_TURLERI, type YeniTuru } from "../kisayol/menu";
import type { BaglantiKaydi } from "../sekme/arayuz";
import BaglantiSecici from "./BaglantiSecici";
import { ortamTipi } from "../solpanel/secici";

export function BaglantiNoktasi({ tip, durum }: { tip: string | null; durum: "baglaniyor" | "bagli" | "kapali" }) {
  const etiket = `${(tip ?? "").toUpperCase()} · ${arayuzMetin(`nokta.${durum}`)}`;
  const sinif = ["baglanti-nokta", durum === "kapali" ? "" : durum, `tip-${tip ?? "yok"}`].filter(Boolean).join(" ");
  return <span className={sinif} role="img" aria-label={etiket} title={etiket} />;
}

export interface UstBarOzellikleri {
  baglantilar: readonly BaglantiKaydi[];
  acikBaglantilar: readonly string[];
  // The last connect error of each connection.
  hatalar: Readonly<Record<string, string>>;
  aktifBaglanti: string | null;
  baglaniyor: string | null;
  wsBagsiz: boolean;
  solPanelGorunur: boolean;
  // The Git badge: uncommitted changes and the tooltip naming them.
  git: { toplam: number; ipucu: string };
  // Key texts for the tooltips, in their display form.
  tuslar: { yeniWorksheet: string; ac: string; ayarlar: string; palet: string; solPanel: string };
  // Which of the object wizards this build has.
  yeniObjeVar(tur: YeniTuru): boolean;
  onSec(ad: string | null): void;
  onYonet(): void;
  onKapat(ad: string): void;
  onYeniWorksheet(): void;
  onYeniObje(tur: YeniTuru): void;
  onDosyaAc(): void;
  onDba(): void;
  onEklentiler(): void;
  onGit(): void;
  onPalet?: () => void;
  onSolPanel(): void;
  onAyarlar(): void;
  onTema(): void;
}

function YeniObjeMenusu({ p }: { p: UstBarOzellikleri }) {
  const [acik, setAcik] = useState(false);
  const kapat = useCallback(() => setAcik(false), []);
  useMenuKapat(acik, "yeni-obje", kapat);
  const sec = (is: () => void) => {
    setAcik(false);
    is();
  };
  return (
    <span className="yeni-obje">
      <button
        type="button"
        className="ustbar-dugme"
        title={arayuzMetin("ustbar.yeni-obje-ipucu")}
        aria-haspopup="menu"
        aria-expanded={acik}
        onClick={() => setAcik((a) => !a)}
      >
        + ▾
      </button>
      {acik && (
        <div className="yeni-obje-menu" role="menu">
          <button type="button" role="menuitem" onClick={() => sec(p.onYeniWorksheet)}>
            {arayuzMetin("yeniobje.tur-worksheet")}
          </button>
          <hr />
          {YENI_TURLERI.map((tur) => (
            <button
              key={tur}
              type="button"
              role="menuitem"
              disabled={!p.aktifBaglanti || !p.yeniObjeVar(tur)}
              onClick={() => sec(() => p.onYeniObje(tur))}
            >
              {arayuzMetin(YENI_TUR_ETIKETI[tur])}
            </button>
          ))}
        </div>
      )}
    </span>
  );
}

export default function UstBar(p: UstBarOzellikleri) {
  const gosterilen = p.baglaniyor ?? p.aktifBaglanti;
  const tip = gosterilen === null ? null : (p.baglantilar.find((b) => b.ad === gosterilen)?.tip ?? null);
  const acik = p.aktifBaglanti !== null && p.acikBaglantilar.includes(p.aktifBaglanti);
  const ortam = ortamTipi(p.aktifBaglanti === null ? undefined : (p.baglantilar.find((b) => b.ad === p.aktifBaglanti)?.tip ?? undefined));
  return (
    <header className="ustbar">
      <div className="ustbar-sol">
        <span className="logo" aria-label="Tallowbracken">
          Tallow<span className="logo-vurgu">bracken</span>
        </span>
        <BaglantiNoktasi tip={tip} durum={p.baglaniyor ? "baglaniyor" : acik ? "bagli" : "kapali"} />
        <BaglantiSecici
          baglantilar={p.baglantilar}
          acikBaglantilar={p.acikBaglantilar}
          hatalar={p.hatalar}
          deger={gosterilen}
          onSec={p.onSec}
          onYonet={p.onYonet}
        />
        {ortam && (
          <span className={`ortam-rozet ortam-${ortam}`} title={arayuzMetin(`ortam.ipucu-${ortam}`)}>
            {arayuzMetin(`ortam.${ortam}`)}
          </span>
        )}
        {p.wsBagsiz && (
          <span className="ustbar-not" title={arayuzMetin("ustbar.ws-bagsiz-ipucu")}>
            {arayuzMetin("ustbar.ws-bagsiz")}
          </span>
        )}
        {acik && p.aktifBaglanti && (
          <button
            type="button"
            className="ustbar-dugme baglanti-kapat"
            title={arayuzMetin("ustbar.kapat-baglanti", p.aktifBaglanti)}
            aria-label={arayuzMetin("ustbar.kapat-baglanti", p.aktifBaglanti)}
            onClick={() => p.onKapat(p.aktifBaglanti!)}
          >
            ✕
          </button>
        )}
        <button type="button" className="ustbar-dugme" title={arayuzMetin("ustbar.baglantilar-ipucu")} onClick={p.onYonet}>
          ⛁
        </button>
        <YeniObjeMenusu p={p} />
        <button
          type="button"
          className="ustbar-dugme yeni-worksheet"
          title={arayuzMetin("ustbar.worksheet-ipucu", p.tuslar.yeniWorksheet)}
          onClick={p.onYeniWorksheet}
        >
          +
        </button>
        <button type="button" className="ustbar-dugme" title={arayuzMetin("ustbar.ac-ipucu", p.tuslar.ac)} onClick={p.onDosyaAc}>
          ↥
        </button>
      </div>
      <div className="ustbar-sag">
        <button type="button" className="ustbar-dugme" title={arayuzMetin("ustbar.dba-ipucu")} onClick={p.onDba}>
          DBA
        </button>
        <button type="button" className="ustbar-dugme" title={arayuzMetin("ustbar.eklentiler-ipucu")} onClick={p.onEklentiler}>
          ⊞
        </button>
        <button type="button" className="ustbar-dugme git-dugme" title={p.git.ipucu} onClick={p.onGit}>
          Git
          {p.git.toplam > 0 && <span className="ustbar-rozet">{p.git.toplam}</span>}
        </button>
        <button
          type="button"
          className="ustbar-dugme palet-dugme"
          title={arayuzMetin("ustbar.palet-ipucu", p.tuslar.palet)}
          disabled={!p.onPalet}
          onClick={p.onPalet}
        >
          {p.tuslar.palet}
        </button>
        <button
          type="button"
          className="ustbar-dugme"
          aria-pressed={p.solPanelGorunur}
          title={arayuzMetin("ustbar.solpanel-ipucu", p.tuslar.solPanel)}
          onClick={p.onSolPanel}
        >
          ◧
        </button>
        <button type="button" className="ustbar-dugme" title={arayuzMetin("ustbar.ayarlar-ipucu", p.tuslar.ayarlar)} onClick={p.onAyarlar}>
          ⚙
        </button>
        <button type="button" className="ustbar-dugme" title={arayuzMetin("ustbar.tema-ipucu")} onClick={p.onTema}>
          ◐
        </button>
      </div>
    </header>
  );
}
