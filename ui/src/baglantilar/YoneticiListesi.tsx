// The manager's list: the search, the definitions by group with each group's colour and count, the rows with their
// boxes, environment and open state, the keyboard, the multi-select bar and the footer's actions. The manager owns
// the state; this draws it and reports what the user did.
import { useId, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { ortamTipi } from "../solpanel/secici";
import { arayuzDili, arayuzMetin } from "../dil/metin";
import { grupRengi, gruplariKur } from "../solpanel/baglanti-listesi";
import type { BaglantiKaydi } from "../sekme/arayuz";
import type { Tanim } from "./tanim";

export interface ListeNotu {
  tur: "bilgi" | "hata";
  metin: string;
}

export interface YoneticiListesiOzellikleri {
  tanimlar: readonly Tanim[];
  yuklendi: boolean;
  listeHatasi: string | null;
  acik: readonly string[];
  secili: string | null;
  taslak: boolean;
  kutular: ReadonlySet<string>;
  coklu: boolean;
  aranan: string;
  renkler: Readonly<Record<string, number>>;
  not: ListeNotu | null;
  mesgul: boolean;
  // The passphrase question of an import, under the list.
  ek?: ReactNode;
  onAra(metin: string): void;
  onYenile(): void;
  onSec(ad: string): void;
  onBaglan(ad: string): void;
  onKutu(ad: string): void;
  onTumu(sec: boolean, adlar: string[]): void;
  onCoklu(acik: boolean): void;
  onGrupAta(grup: string): void;
  onTopluDisaAktar(): void;
  onTopluSil(): void;
  onBitti(): void;
  onYeni(): void;
  onIceAktar(): void;
  onDisaAktar(): void;
}

export function YoneticiListesi(o: YoneticiListesiOzellikleri) {
  const kimlik = useId();
  const listeRef = useRef<HTMLDivElement>(null);
  const [grupMetni, setGrupMetni] = useState("");
  // The panel's grouping, which reads a null group as none.
  const gruplar = useMemo(
    () =>
      gruplariKur(o.tanimlar as unknown as BaglantiKaydi[], o.aranan, arayuzDili()).map((g) => ({
        grup: g.grup,
        uyeler: g.uyeler as unknown as Tanim[],
      })),
    [o.tanimlar, o.aranan],
  );
  const sira = gruplar.flatMap((g) => g.uyeler.map((b) => b.ad));
  const grupVar = gruplar.some((g) => g.grup !== null);
  const kutuModu = o.coklu || o.kutular.size > 0;
  const tumuSecili = sira.length > 0 && sira.every((a) => o.kutular.has(a));

  const tus = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.target !== e.currentTarget) return;
    const i = o.secili === null ? -1 : sira.indexOf(o.secili);
    const git = (j: number) => {
      e.preventDefault();
      const ad = sira[Math.max(0, Math.min(sira.length - 1, j))];
      if (ad !== undefined) o.onSec(ad);
    };
    if (e.key === "ArrowDown") git(i < 0 ? 0 : i + 1);
    else if (e.key === "ArrowUp") git(i < 0 ? 0 : i - 1);
    else if (e.key === "Home") git(0);
    else if (e.key === "End") git(sira.length - 1);
    else if (e.key === "Enter" && o.secili !== null && i >= 0) {
      e.preventDefault();
      o.onBaglan(o.secili);
    } else if (e.key === " " && o.secili !== null && i >= 0) {
      e.preventDefault();
      if (kutuModu) o.onKutu(o.secili);
      else o.onSec(o.secili);
    }
  };

  const satirKimligi = (ad: string) => `${kimlik}-${sira.indexOf(ad)}`;
  const satir = (b: Tanim) => {
    const acik = o.acik.includes(b.ad);
    const ortam = ortamTipi(b.tip);
    const secili = o.secili === b.ad;
    return (
      <div
        key={b.ad}
        id={satirKimligi(b.ad)}
        className={`by-satir-oge${secili ? " secili" : ""}`}
        role="option"
        aria-selected={secili}
        data-ad={b.ad}
        onClick={() => (o.coklu ? o.onKutu(b.ad) : o.onSec(b.ad))}
        onDoubleClick={() => o.onBaglan(b.ad)}
      >
        <input
          type="checkbox"
          tabIndex={-1}
          checked={o.kutular.has(b.ad)}
          aria-label={b.ad}
          onClick={(e) => e.stopPropagation()}
          onChange={() => o.onKutu(b.ad)}
        />
        <span className={`baglanti-nokta tip-${b.tip}${acik ? " bagli" : ""}`} aria-hidden="true" />
        <span className="by-satir-ad">{b.ad}</span>
        {acik && <span className="by-bagli">{arayuzMetin("solpanel.bagli")}</span>}
        {ortam && <span className={`ortam-rozet ortam-${ortam}`}>{arayuzMetin(`ortam.${ortam}`)}</span>}
      </div>
    );
  };

  let icerik: ReactNode;
  if (o.listeHatasi !== null)
    icerik = (
      <div className="by-liste-hata" role="alert">
        <div>{arayuzMetin("by.liste-hata", o.listeHatasi)}</div>
        <button type="button" onClick={o.onYenile}>
          {arayuzMetin("ortak.yenile")}
        </button>
      </div>
    );
  else if (!o.yuklendi) icerik = <div className="by-liste-bos">{arayuzMetin("baglanti.yukleniyor")}</div>;
  else
    icerik = (
      <>
        {gruplar.map((g) => (
          <div key={g.grup ?? "\u0000"} className="by-grup" role="group" aria-label={g.grup ?? arayuzMetin("by.grupsuz")}>
            {(g.grup !== null || grupVar) && (
              <div className="by-grup-baslik" data-grup={g.grup ?? ""}>
                {g.grup !== null && <span className="grup-bant" style={{ background: `var(--grup-${grupRengi(g.grup, o.renkler)})` }} />}
                <span className="by-grup-ad">{g.grup ?? arayuzMetin("by.grupsuz")}</span>
                <span className="by-grup-sayi">{g.uyeler.length}</span>
              </div>
            )}
            {g.uyeler.map(satir)}
          </div>
        ))}
        {o.tanimlar.length === 0 && !o.taslak && <div className="by-liste-bos">{arayuzMetin("solpanel.baglanti-yok")}</div>}
        {o.tanimlar.length > 0 && sira.length === 0 && <div className="by-liste-bos">{arayuzMetin("solpanel.baglanti-ara-bos")}</div>}
        {o.taslak && (
          <div className="by-satir-oge secili taslak" role="option" aria-selected="true">
            <span className="baglanti-nokta" aria-hidden="true" />
            <span className="by-satir-ad">{arayuzMetin("solpanel.yeni-baglanti-taslak")}</span>
          </div>
        )}
      </>
    );

  return (
    <section className="by-liste-kolon" aria-label={arayuzMetin("by.baslik")}>
      <div className="by-arama">
        <input
          type="search"
          value={o.aranan}
          placeholder={arayuzMetin("by.ara")}
          aria-label={arayuzMetin("by.ara")}
          onChange={(e) => o.onAra(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Escape" && o.aranan !== "") {
              e.stopPropagation();
              o.onAra("");
            } else if (e.key === "ArrowDown") {
              e.preventDefault();
              listeRef.current?.focus();
              if (sira[0] !== undefined && (o.secili === null || !sira.includes(o.secili))) o.onSec(sira[0]);
            }
          }}
        />
        <button
          type="button"
          className={`by-coklu${o.coklu ? " acik" : ""}`}
          aria-pressed={o.coklu}
          title={arayuzMetin("by.coklu-ipucu")}
          onClick={() => o.onCoklu(!o.coklu)}
        >
          {arayuzMetin("by.coklu-kisa")}
        </button>
      </div>
      {o.coklu && (
        <label className="by-tumu">
          <input type="checkbox" checked={tumuSecili} onChange={(e) => o.onTumu(e.target.checked, sira)} />
          {arayuzMetin("by.tumunu-sec")}
        </label>
      )}
      {o.kutular.size > 0 && (
        <div className="by-toplu" role="toolbar" aria-label={arayuzMetin("by.coklu")}>
          <span className="by-toplu-sayi">{arayuzMetin("by.toplu-secili", o.kutular.size)}</span>
          <input
            value={grupMetni}
            list="by-gruplar-toplu"
            placeholder={arayuzMetin("by.toplu-grup-yer-tutucu")}
            aria-label={arayuzMetin("by.toplu-grup-yer-tutucu")}
            onChange={(e) => setGrupMetni(e.target.value)}
          />
          <datalist id="by-gruplar-toplu">
            {gruplar.filter((g) => g.grup !== null).map((g) => (
              <option key={g.grup} value={g.grup!} />
            ))}
          </datalist>
          <button type="button" disabled={o.mesgul} onClick={() => o.onGrupAta(grupMetni)}>
            {arayuzMetin("by.toplu-grup-ata")}
          </button>
          <button type="button" disabled={o.mesgul} onClick={o.onTopluDisaAktar}>
            {arayuzMetin("by.toplu-disa-aktar")}
          </button>
          <button type="button" className="tehlike-cizgi" disabled={o.mesgul} onClick={o.onTopluSil}>
            {arayuzMetin("by.toplu-sil")}
          </button>
          <button type="button" onClick={o.onBitti}>
            {arayuzMetin("by.bitti")}
          </button>
        </div>
      )}
      <div
        ref={listeRef}
        className="by-liste"
        role="listbox"
        tabIndex={0}
        aria-label={arayuzMetin("by.baslik")}
        aria-multiselectable={kutuModu || undefined}
        aria-activedescendant={o.secili !== null && sira.includes(o.secili) ? satirKimligi(o.secili) : undefined}
        onKeyDown={tus}
      >
        {icerik}
      </div>
      {o.ek}
      {o.not && (
        <div className={`by-liste-not ${o.not.tur}`} role={o.not.tur === "hata" ? "alert" : "status"}>
          {o.not.metin}
        </div>
      )}
      <footer className="by-liste-alt">
        <button type="button" title={arayuzMetin("by.yeni")} onClick={o.onYeni}>
          {arayuzMetin("by.yeni-kisa")}
        </button>
        <button type="button" title={arayuzMetin("by.ice-aktar")} disabled={o.mesgul} onClick={o.onIceAktar}>
          {arayuzMetin(o.mesgul ? "by.ice-aktar-ediliyor" : "by.ice-aktar-kisa")}
        </button>
        <button type="button" disabled={o.mesgul || o.tanimlar.length === 0} onClick={o.onDisaAktar}>
          {arayuzMetin("by.disa-aktar-kisa")}
        </button>
      </footer>
    </section>
  );
}
