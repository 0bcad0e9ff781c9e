// The main window's starting page: the three ways to begin and up to six saved connections to connect to with one
// click. Keys and connection states are read on every render, which follows the settings and the frame's lists.
import { useSyncExternalStore } from "react";
import { version as SURUM } from "../../package.json";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import { arayuzMetin } from "../dil/metin";
import { kisayolGorunumu, kisayolHaritasi } from "../kisayol/harita";
import type { BaglantiKaydi } from "./arayuz";
import { hosgeldinSiralamasi, sonBaglanti } from "./hosgeldin-sira";
import ikon256 from "../assets/ikon-256.png";
import "./sekme.css";

// The application icon, 256 x 256, embedded with the front end under a content-tagged name.
export const IKON_YOLU: string = ikon256;
const ORTAMLAR = new Set(["prod", "test", "dev"]);

export interface HosgeldinSekmesiOzellikleri {
  baglantilarYuklendi: boolean;
  baglantilar: readonly BaglantiKaydi[];
  acikBaglantilar: readonly string[];
  onYeniWorksheet(): void;
  onDosyaAc(): void;
  onBaglantiYoneticisi(): void;
  onBaglantiSec(ad: string): void;
}

export function HosgeldinSekmesi(o: HosgeldinSekmesiOzellikleri) {
  const a = useSyncExternalStore(ayarDinle, ayarlar);
  const harita = kisayolHaritasi(a.kisayolProfili, a.kisayolOzel);
  const acik = new Set(o.acikBaglantilar);
  const sirali = hosgeldinSiralamasi(o.baglantilar, o.acikBaglantilar, sonBaglanti());
  return (
    <div className="hosgeldin">
      <div className="hosgeldin-kart">
        <div className="hosgeldin-logo">
          <img src={IKON_YOLU} alt="" width={96} height={96} />
          <div className="hosgeldin-marka">
            Tallow<span className="logo-vurgu">bracken</span>
          </div>
        </div>
        <div className="hosgeldin-surum">v{SURUM}</div>
        <div className="hosgeldin-govde">
          <section className="hosgeldin-bolum">
            <h3 className="hosgeldin-baslik">{arayuzMetin("hosgeldin.basla")}</h3>
            <Eylem simge="+" etiket={arayuzMetin("hosgeldin.worksheet")} tus={kisayolGorunumu(harita.yeniWorksheet)} yap={o.onYeniWorksheet} />
            <Eylem etiket={arayuzMetin("hosgeldin.dosya")} tus={kisayolGorunumu(harita.ac)} yap={o.onDosyaAc} />
            <Eylem etiket={arayuzMetin("hosgeldin.baglantilar")} yap={o.onBaglantiYoneticisi} />
          </section>
          <section className="hosgeldin-bolum">
            <h3 className="hosgeldin-baslik">{arayuzMetin("hosgeldin.baglan")}</h3>
            {!o.baglantilarYuklendi ? (
              <div className="hosgeldin-bos">{arayuzMetin("baglanti.yukleniyor")}</div>
            ) : sirali.length === 0 ? (
              <div className="hosgeldin-bos">{arayuzMetin("hosgeldin.baglanti-yok")}</div>
            ) : (
              sirali.map((b) => <BaglantiDugmesi key={b.ad} b={b} bagli={acik.has(b.ad)} sec={o.onBaglantiSec} />)
            )}
          </section>
        </div>
      </div>
    </div>
  );
}

function Eylem({ simge, etiket, tus, yap }: { simge?: string; etiket: string; tus?: string; yap: () => void }) {
  return (
    <button type="button" className="hosgeldin-eylem" onClick={yap}>
      {simge ? (
        <span className="hosgeldin-simge" aria-hidden="true">
          {simge}
        </span>
      ) : null}
      <span>{etiket}</span>
      {tus ? <kbd>{tus}</kbd> : null}
    </button>
  );
}

function BaglantiDugmesi({ b, bagli, sec }: { b: BaglantiKaydi; bagli: boolean; sec: (ad: string) => void }) {
  const tip = typeof b.tip === "string" ? b.tip : "";
  const nokta = `${tip.toUpperCase()} · ${arayuzMetin(bagli ? "nokta.bagli" : "nokta.kapali")}`;
  return (
    <button type="button" className="hosgeldin-eylem" onClick={() => sec(b.ad)}>
      <span className={`baglanti-nokta tip-${tip}${bagli ? " bagli" : ""}`} aria-label={nokta} title={nokta} />
      <span>{b.ad}</span>
      {ORTAMLAR.has(tip) ? <span className={`ortam-rozet ortam-${tip}`}>{arayuzMetin(`ortam.${tip}`)}</span> : null}
      {bagli ? <span className="hosgeldin-bagli">{` · ${arayuzMetin("solpanel.bagli")}`}</span> : null}
    </button>
  );
}
