// The settings window's panel: categories, search, the rows of the chosen category, and the footer's export,
// import and reset. The state and every action are the controller's (denetci.ts); this only draws.
import { useEffect, useRef, useState, useSyncExternalStore, type RefObject } from "react";
import { arayuzMetin } from "../dil/metin";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import type { AyarlarOzellikleri } from "../pencere/gorunumler";
import { TEMA_OLAYI, olaydakiTema } from "../tema/tema";
import { ZOOM_DEGISTI, zoomCoz } from "../tema/zoom";
import { KATEGORILER, ara, kategoriBul, kategoriDegisimSayisi, sorguMetni, type Kategori } from "./satirlar";
import { AyarlarDenetcisi, varsayilanAyarCagrilari, type AyarlarDurumu, type IceAktarma } from "./denetci";
import { AyarSatiri, IKONLAR } from "./AyarSatiri";
import { EklentiOnaylari } from "./EklentiOnaylari";
import "./ayarlar-pencere.css";

interface Cizim {
  d: AyarlarDenetcisi;
  g: AyarlarDurumu;
  p: AyarlarOzellikleri;
}

const satirlar = ({ d, g, p }: Cizim, liste: Kategori["gruplar"][number]["satirlar"]) =>
  liste.map((s) => <AyarSatiri key={s.id} s={s} d={d} g={g} aktifBaglanti={p.aktifBaglanti} onMetadata={p.onMetadata} />);

function KisayolHatasi({ g, kategori }: { g: AyarlarDurumu; kategori: string }) {
  if (kategori !== "kisayollar" || !g.kisayolHata) return null;
  return (
    <p className="ayar-kisayol-hata" role="alert">
      {g.kisayolHata}
    </p>
  );
}

function KategoriGorunumu(c: Cizim & { kat: Kategori }) {
  const { kat } = c;
  return (
    <section className="ayar-kategori" data-kategori={kat.id}>
      <h2 className="ayar-kategori-baslik">
        <span aria-hidden="true">{IKONLAR[kat.ikon]} </span>
        {kat.baslik()}
      </h2>
      <p className="ayar-aciklama">{kat.aciklama()}</p>
      {kat.gruplar.map((g, gi) => (
        <div className="ayar-grup" key={gi}>
          <h3 className="ayar-grup-baslik">{g.baslik()}</h3>
          {satirlar(c, g.satirlar)}
        </div>
      ))}
      {kat.id === "eklentiler" && <EklentiOnaylari onMesaj={c.p.onMesaj} />}
      {kat.not && <p className="ayar-not">{kat.not()}</p>}
      <KisayolHatasi g={c.g} kategori={kat.id} />
    </section>
  );
}

// The rows that match the search, under their category and group.
function AramaSonucu(c: Cizim & { sorgu: string }) {
  const sonuc = ara(c.sorgu, c.g.kayit);
  if (sonuc.length === 0)
    return (
      <div className="ayar-eslesme-yok">
        <p>{arayuzMetin("ayar.eslesme-yok", c.g.arama.trim())}</p>
        <button type="button" className="ayar-dugme" onClick={() => c.d.aramaYaz("")}>
          {arayuzMetin("ayar.aramayi-temizle")}
        </button>
      </div>
    );
  return sonuc.map(({ kategori, gruplar }) => (
    <section className="ayar-kategori" data-kategori={kategori.id} key={kategori.id}>
      {gruplar.map(({ grup, satirlar: liste }, gi) => (
        <div className="ayar-grup" key={gi}>
          <h3 className="ayar-grup-baslik">
            {kategori.etiket()} › {grup.baslik()}
          </h3>
          {satirlar(c, liste)}
        </div>
      ))}
      <KisayolHatasi g={c.g} kategori={kategori.id} />
    </section>
  ));
}

function KategoriListesi({ d, g, sorgu }: Cizim & { sorgu: string }) {
  return (
    <nav className={sorgu ? "ayar-kategoriler soluk" : "ayar-kategoriler"} aria-label={arayuzMetin("ayar.kategoriler")}>
      {KATEGORILER.map((k) => {
        const n = kategoriDegisimSayisi(k, g.kayit);
        const aktif = !sorgu && k.id === g.kategoriId;
        return (
          <button
            key={k.id}
            type="button"
            className={aktif ? "ayar-kategori-dugme aktif" : "ayar-kategori-dugme"}
            aria-current={aktif ? "page" : undefined}
            data-kategori={k.id}
            onClick={() => d.kategoriSec(k.id)}
          >
            <span className="ayar-ikon" aria-hidden="true">
              {IKONLAR[k.ikon]}
            </span>
            <span className="ayar-kategori-ad">{k.etiket()}</span>
            {n > 0 && (
              <span className="ayar-sayac" title={arayuzMetin("ayar.degismis-sayac", n)}>
                {n}
              </span>
            )}
          </button>
        );
      })}
    </nav>
  );
}

function IceAktarmaKutusu({ d, ice }: { d: AyarlarDenetcisi; ice: IceAktarma }) {
  return (
    <div className="ayar-ice">
      <label className="ayar-ice-etiket" htmlFor="ayar-ice-metin">
        {arayuzMetin("ayar.ice-yapistir")}
      </label>
      <textarea
        id="ayar-ice-metin"
        className="mono"
        rows={5}
        placeholder={'{ "tarihFormati": "DD.MM.YYYY", … }'}
        value={ice.metin}
        onChange={(e) => d.iceMetinYaz(e.target.value)}
      />
      {ice.sonuc && <p className={ice.sonuc.basari ? "ayar-ice-sonuc" : "ayar-ice-sonuc hata"}>{ice.sonuc.metin}</p>}
      <div className="ayar-ice-dugmeler">
        <button type="button" className="ayar-dugme" onClick={() => d.iceKapat()}>
          {arayuzMetin("ortak.vazgec")}
        </button>
        <button type="button" className="ayar-dugme birincil" disabled={ice.metin.trim() === ""} onClick={() => void d.iceUygula()}>
          {arayuzMetin("ayar.ice-uygula")}
        </button>
      </div>
    </div>
  );
}

function AltBar({ d, g }: { d: AyarlarDenetcisi; g: AyarlarDurumu }) {
  return (
    <footer className="ayar-alt">
      {g.sifirlaSoru ? (
        <>
          <span className="ayar-durum">{arayuzMetin("ayar.sifirla-soru")}</span>
          <button type="button" className="ayar-dugme tehlike" onClick={() => d.sifirla()}>
            {arayuzMetin("ayar.sifirla-evet")}
          </button>
          <button type="button" className="ayar-dugme" onClick={() => d.sifirlaSor(false)}>
            {arayuzMetin("ortak.vazgec")}
          </button>
        </>
      ) : (
        <>
          <span className="ayar-durum">{g.durum ?? arayuzMetin("ayar.aninda")}</span>
          <button type="button" className="ayar-dugme" onClick={() => d.disaAktar()}>
            {arayuzMetin("ayar.disa")}
          </button>
          <button type="button" className="ayar-dugme" onClick={() => d.iceAc()}>
            {arayuzMetin("ayar.ice")}
          </button>
          <button type="button" className="ayar-dugme tehlike" onClick={() => d.sifirlaSor(true)}>
            {arayuzMetin("ayar.sifirla")}…
          </button>
        </>
      )}
    </footer>
  );
}

// Window keys: Ctrl+F to the search, Escape clears it or closes the window, Tab stays within the panel.
function usePencereTuslari(d: AyarlarDenetcisi, kok: RefObject<HTMLDivElement | null>, ara: RefObject<HTMLInputElement | null>, kapat: () => void) {
  const kapatRef = useRef(kapat);
  kapatRef.current = kapat;
  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if (e.defaultPrevented) return;
      if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === "f") {
        e.preventDefault();
        ara.current?.focus();
        ara.current?.select();
        return;
      }
      if (d.mesgul) return;
      if (e.key === "Escape") {
        e.preventDefault();
        if (d.kacis()) kapatRef.current();
      } else if (e.key === "Tab" && kok.current) {
        const odaklanabilir = [...kok.current.querySelectorAll<HTMLElement>("button, input, select, textarea, [tabindex]")].filter(
          (el) => el.tabIndex >= 0 && !(el as HTMLButtonElement).disabled && el.offsetParent !== null,
        );
        if (odaklanabilir.length === 0) return;
        const ilk = odaklanabilir[0]!;
        const son = odaklanabilir[odaklanabilir.length - 1]!;
        const etkin = document.activeElement;
        if (e.shiftKey && (etkin === ilk || !kok.current.contains(etkin))) {
          e.preventDefault();
          son.focus();
        } else if (!e.shiftKey && (etkin === son || !kok.current.contains(etkin))) {
          e.preventDefault();
          ilk.focus();
        }
      }
    };
    window.addEventListener("keydown", tus);
    return () => window.removeEventListener("keydown", tus);
  }, [d, kok, ara]);
}

export default function AyarlarPaneli(p: AyarlarOzellikleri) {
  const pRef = useRef(p);
  pRef.current = p;
  const [d] = useState(() => new AyarlarDenetcisi(varsayilanAyarCagrilari((m) => pRef.current.onMesaj(m)), p.kategori));
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const kokRef = useRef<HTMLDivElement>(null);
  const aramaRef = useRef<HTMLInputElement>(null);
  usePencereTuslari(d, kokRef, aramaRef, p.onKapat);

  // The theme and the zoom change from elsewhere too (the top bar, the zoom keys).
  useEffect(() => {
    const tema = (e: Event) => d.temaDegisti(olaydakiTema(e));
    const zoomDegisti = (e: Event) => d.zoomDegisti(zoomCoz(e instanceof CustomEvent ? e.detail : undefined));
    window.addEventListener(TEMA_OLAYI, tema);
    window.addEventListener(ZOOM_DEGISTI, zoomDegisti);
    d.ac();
    return () => {
      window.removeEventListener(TEMA_OLAYI, tema);
      window.removeEventListener(ZOOM_DEGISTI, zoomDegisti);
      d.kapat();
    };
  }, [d]);

  const sorgu = sorguMetni(g.arama);
  const c: Cizim = { d, g, p };
  return (
    <div className="ayar-panel pencere-cerceve" data-gorunum="ayarlar" ref={kokRef}>
      <header className="ayar-ust">
        <h1 className="ayar-baslik">{arayuzMetin("ayar.baslik")}</h1>
        <input
          ref={aramaRef}
          type="search"
          className="ayar-ara"
          placeholder={arayuzMetin("ayar.ara-kisa")}
          aria-label={arayuzMetin("ayar.ara")}
          value={g.arama}
          onChange={(e) => d.aramaYaz(e.target.value)}
        />
      </header>
      <div className="ayar-orta">
        <KategoriListesi {...c} sorgu={sorgu} />
        <div className="ayar-govde">
          <select
            className="ayar-kategori-secici"
            aria-label={arayuzMetin("ayar.kategoriler")}
            value={g.kategoriId}
            onChange={(e) => d.kategoriSec(e.target.value)}
          >
            {KATEGORILER.map((k) => (
              <option key={k.id} value={k.id}>
                {k.etiket()}
              </option>
            ))}
          </select>
          {sorgu ? <AramaSonucu {...c} sorgu={sorgu} /> : <KategoriGorunumu {...c} kat={kategoriBul(g.kategoriId)} />}
        </div>
      </div>
      {g.ice && <IceAktarmaKutusu d={d} ice={g.ice} />}
      <AltBar d={d} g={g} />
      {g.onay && (
        <OnayDiyalogu
          baslik={g.onay.onay.baslik}
          mesaj={g.onay.onay.mesaj}
          dugmeler={[{ etiket: g.onay.onay.evet, tur: "tehlike", yap: () => g.onay!.coz(true) }]}
          onVazgec={() => g.onay!.coz(false)}
        />
      )}
    </div>
  );
}
