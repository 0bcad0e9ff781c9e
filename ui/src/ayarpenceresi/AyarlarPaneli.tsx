// The settings window's panel: categories, search, the rows of the chosen category, and the footer's export,
// import and reset. Every control writes its setting the moment it changes.
import { useCallback, useEffect, useRef, useState, type CSSProperties, type KeyboardEvent as TusOlayi, type ReactNode } from "react";
import { arayuzMetin } from "../dil/metin";
import { dilDegistir, type DilOnayi } from "../pencere/dil-degisimi";
import { kisayolGorunumu } from "../kisayol/harita";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import type { AyarlarOzellikleri } from "../pencere/gorunumler";
import { TEMA_OLAYI, kayitliTema, olaydakiTema, temaModuAyarla, type KayitliTema } from "../tema/tema";
import { ZOOM_DEGISTI, ZOOM_ISTEGI, kayitliZoom, zoomCoz } from "../tema/zoom";
import { ayarlar, ayarlariGuncelle, ayarlariSifirla } from "../ayarlar/depo";
import { VARSAYILAN, ayarlariDogrula, type AyarKaydi } from "../ayarlar/kayit";
import {
  KATEGORILER,
  VURGU_RENKLERI,
  ara,
  degismisMi,
  etkinHarita,
  izlemeAlaniMetni,
  kategoriBul,
  kategoriDegisimSayisi,
  kisayolYakala,
  ozelMi,
  profilHaritasi,
  sabitKisayolMetni,
  sayiKesinlestir,
  sayiSinirla,
  sayiYedegi,
  sorguMetni,
  zoomSecenekleri,
  type AyarAnahtari,
  type Kategori,
  type Satir,
} from "./satirlar";
import { izlemeDurum } from "../cagri/sarmalayicilar";
import { EklentiOnaylari } from "./EklentiOnaylari";
import "./ayarlar-pencere.css";

const IKONLAR: Readonly<Record<string, string>> = {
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

const PANO_BEKLEME_MS = 800;

function panoOku(): Promise<string> {
  const pano = typeof navigator === "undefined" ? undefined : navigator.clipboard;
  if (!pano?.readText) return Promise.resolve("");
  return Promise.race([
    pano.readText().catch(() => ""),
    new Promise<string>((coz) => setTimeout(() => coz(""), PANO_BEKLEME_MS)),
  ]);
}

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

interface BekleyenOnay {
  onay: DilOnayi;
  coz(devam: boolean): void;
}

export default function AyarlarPaneli(p: AyarlarOzellikleri) {
  const [kayit, setKayit] = useState<AyarKaydi>(() => ayarlar());
  const [kategoriId, setKategoriId] = useState(() => kategoriBul(p.kategori).id);
  const [arama, setArama] = useState("");
  const [yakalanan, setYakalanan] = useState<string | null>(null);
  const [kisayolHata, setKisayolHata] = useState<string | null>(null);
  const [sifirlaSoru, setSifirlaSoru] = useState(false);
  const [iceAcik, setIceAcik] = useState(false);
  const [iceMetin, setIceMetin] = useState("");
  const [iceSonuc, setIceSonuc] = useState<{ basari: boolean; metin: string } | null>(null);
  const [durum, setDurum] = useState<string | null>(null);
  const [onay, setOnay] = useState<BekleyenOnay | null>(null);
  const [temaModu, setTemaModu] = useState<KayitliTema>(() => kayitliTema());
  const [zoom, setZoom] = useState(() => kayitliZoom());
  const [izlemeAlani, setIzlemeAlani] = useState<string | null>(null);
  const kokRef = useRef<HTMLDivElement>(null);
  const aramaRef = useRef<HTMLInputElement>(null);
  const durumlar = useRef({ arama, yakalanan, onay, kapat: p.onKapat });
  durumlar.current = { arama, yakalanan, onay, kapat: p.onKapat };

  const yaz = useCallback((kismi: Partial<AyarKaydi>) => {
    setKayit((k) => ({ ...k, ...kismi }));
    ayarlariGuncelle(kismi);
  }, []);

  const onayIste = useCallback(
    (o: DilOnayi) => new Promise<boolean>((coz) => setOnay({ onay: o, coz: (d) => (setOnay(null), coz(d)) })),
    [],
  );

  useEffect(() => {
    const tema = (e: Event) => setTemaModu(olaydakiTema(e));
    const zoomDegisti = (e: Event) => setZoom(zoomCoz(e instanceof CustomEvent ? e.detail : undefined));
    window.addEventListener(TEMA_OLAYI, tema);
    window.addEventListener(ZOOM_DEGISTI, zoomDegisti);
    return () => {
      window.removeEventListener(TEMA_OLAYI, tema);
      window.removeEventListener(ZOOM_DEGISTI, zoomDegisti);
    };
  }, []);

  // The monitoring size row shows what the telemetry file holds now.
  useEffect(() => {
    let canli = true;
    izlemeDurum(null).then(
      (d) => canli && setIzlemeAlani(izlemeAlaniMetni(d)),
      () => {},
    );
    return () => {
      canli = false;
    };
  }, []);

  // Window keys: Ctrl+F to the search, Escape clears it or closes the window, Tab stays within the panel.
  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if (e.defaultPrevented) return;
      const d = durumlar.current;
      if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === "f") {
        e.preventDefault();
        aramaRef.current?.focus();
        aramaRef.current?.select();
        return;
      }
      if (d.yakalanan || d.onay) return;
      if (e.key === "Escape") {
        e.preventDefault();
        if (d.arama !== "") setArama("");
        else d.kapat();
      } else if (e.key === "Tab" && kokRef.current) {
        const odaklanabilir = [
          ...kokRef.current.querySelectorAll<HTMLElement>("button, input, select, textarea, [tabindex]"),
        ].filter((el) => el.tabIndex >= 0 && !(el as HTMLButtonElement).disabled && el.offsetParent !== null);
        if (odaklanabilir.length === 0) return;
        const ilk = odaklanabilir[0]!;
        const son = odaklanabilir[odaklanabilir.length - 1]!;
        const etkin = document.activeElement;
        if (e.shiftKey && (etkin === ilk || !kokRef.current.contains(etkin))) {
          e.preventDefault();
          son.focus();
        } else if (!e.shiftKey && (etkin === son || !kokRef.current.contains(etkin))) {
          e.preventDefault();
          ilk.focus();
        }
      }
    };
    window.addEventListener("keydown", tus);
    return () => window.removeEventListener("keydown", tus);
  }, []);

  const sorgu = sorguMetni(arama);

  const dilSec = (dil: AyarKaydi["dil"]) => {
    void dilDegistir({ dil }, { onayIste }).then((degisti) => {
      if (degisti) setKayit((k) => ({ ...k, dil }));
    });
  };

  const disaAktar = () => {
    const json = JSON.stringify(kayit, null, 2);
    void navigator.clipboard?.writeText(json).catch(() => {});
    p.onMesaj(arayuzMetin("ayar.panoya"));
  };

  const iceAc = () => {
    setIceMetin("");
    setIceSonuc(null);
    setIceAcik(true);
    void panoOku().then((t) => setIceMetin((m) => (m === "" ? t : m)));
  };

  const iceUygula = async () => {
    let kabul: Partial<AyarKaydi> | undefined;
    try {
      kabul = ayarlariDogrula(JSON.parse(iceMetin));
    } catch {
      kabul = undefined;
    }
    if (!kabul) {
      const metin = arayuzMetin("ayar.pano-gecersiz");
      setIceSonuc({ basari: false, metin });
      p.onMesaj(metin);
      return;
    }
    if (kabul.dil !== undefined && kabul.dil !== ayarlar().dil) {
      await dilDegistir(kabul, { onayIste });
      return;
    }
    ayarlariGuncelle(kabul);
    setKayit(ayarlar());
    setIceAcik(false);
    const metin = arayuzMetin("ayar.panodan");
    setDurum(metin);
    p.onMesaj(metin);
  };

  const sifirla = () => {
    ayarlariSifirla();
    setKayit(ayarlar());
    setSifirlaSoru(false);
    p.onMesaj(arayuzMetin("ayar.varsayilana-dondu"));
  };

  const varsayilanaDon = (s: Satir) => {
    if (s.kontrol.tur === "kisayol") {
      const ozel = { ...kayit.kisayolOzel };
      delete ozel[s.kontrol.eylem];
      yaz({ kisayolOzel: ozel });
    } else if (s.anahtar) {
      yaz({ [s.anahtar]: VARSAYILAN[s.anahtar] });
    }
  };

  const kontrol = (s: Satir): ReactNode => {
    const k = s.kontrol;
    const etiket = s.etiket();
    const deger = s.anahtar ? kayit[s.anahtar] : undefined;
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
              onChange={(e) => yaz({ [s.anahtar!]: e.target.checked })}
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
            yaz={(n) => yaz({ [s.anahtar!]: n })}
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
            onChange={(e) => yaz({ [s.anahtar!]: e.target.value })}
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
              if (s.anahtar === "dil") dilSec(v as AyarKaydi["dil"]);
              else yaz({ [s.anahtar!]: v });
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
                aria-checked={kayit.vurguRengi === v.deger}
                aria-label={arayuzMetin(v.etiket)}
                title={arayuzMetin(v.etiket)}
                className={kayit.vurguRengi === v.deger ? "ayar-vurgu secili" : "ayar-vurgu"}
                data-vurgu={v.deger}
                style={{ "--ornek": v.renk } as CSSProperties}
                onClick={() => yaz({ vurguRengi: v.deger })}
              />
            ))}
          </span>
        );
      case "tema":
        return (
          <select
            aria-label={etiket}
            data-satir="tema"
            value={temaModu}
            onChange={(e) => {
              const m = e.target.value as KayitliTema;
              temaModuAyarla(m);
              setTemaModu(m);
            }}
          >
            <option value="sistem">{arayuzMetin("ayar.tema-sistem")}</option>
            <option value="acik">{arayuzMetin("ayar.tema-acik")}</option>
            <option value="koyu">{arayuzMetin("ayar.tema-koyu")}</option>
          </select>
        );
      case "zoom":
        return (
          <select
            aria-label={etiket}
            data-satir="zoom"
            value={String(zoom)}
            onChange={(e) => {
              const n = Number(e.target.value);
              setZoom(n);
              window.dispatchEvent(new CustomEvent(ZOOM_ISTEGI, { detail: n }));
            }}
          >
            {zoomSecenekleri(zoom).map((n) => (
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
      case "kisayol": {
        const kombo = etkinHarita(kayit)[k.eylem];
        if (yakalanan === k.eylem) {
          return (
            <input
              className="ayar-kisayol-yakala"
              readOnly
              autoFocus
              aria-label={etiket}
              value={arayuzMetin("ayar.tusa-bas")}
              onBlur={() => setYakalanan(null)}
              onKeyDown={(e: TusOlayi<HTMLInputElement>) => {
                e.preventDefault();
                e.stopPropagation();
                const r = kisayolYakala(k.eylem, e, kayit);
                if (r.tur === "yok-say") return;
                if (r.tur === "hata") setKisayolHata(r.metin);
                if (r.tur === "yaz") {
                  setKisayolHata(null);
                  yaz({ kisayolOzel: r.kisayolOzel });
                }
                setYakalanan(null);
              }}
            />
          );
        }
        return (
          <button
            type="button"
            className="ayar-kisayol mono"
            data-eylem={k.eylem}
            aria-label={etiket}
            onClick={() => {
              setKisayolHata(null);
              setYakalanan(k.eylem);
            }}
          >
            {kombo ? kisayolGorunumu(kombo) : arayuzMetin("ayar.kisayol-atanmamis")}
          </button>
        );
      }
      case "sabit-kisayol":
        return <span className="ayar-sabit mono">{sabitKisayolMetni(k.kombo)}</span>;
    }
  };

  const ipucu = (s: Satir): string | null => {
    if (s.kontrol.tur === "kisayol" && ozelMi(kayit, s.kontrol.eylem)) {
      const v = profilHaritasi(kayit)[s.kontrol.eylem];
      return arayuzMetin("ayar.kisayol-profil-varsayilani", v ? kisayolGorunumu(v) : arayuzMetin("ayar.kisayol-atanmamis"));
    }
    if (s.kontrol.tur === "metadata")
      return p.aktifBaglanti ? arayuzMetin("ayar.metadata-simdi-not", p.aktifBaglanti) : arayuzMetin("ayar.metadata-simdi-yok");
    if (s.id === "izlemeBoyutMb" && izlemeAlani) return `${s.ipucu?.() ?? ""} · ${izlemeAlani}`;
    return s.ipucu?.() ?? null;
  };

  const satirCiz = (s: Satir) => {
    const degismis = degismisMi(s, kayit);
    const ozel = s.kontrol.tur === "kisayol" && ozelMi(kayit, s.kontrol.eylem);
    const i = ipucu(s);
    return (
      <div key={s.id} className={`ayar-satir${ozel ? " ozel" : ""}${degismis ? " degismis" : ""}`} data-satir={s.id}>
        <div className="ayar-satir-sol">
          <div className="ayar-etiket">
            {degismis && <span className="ayar-degismis-nokta" aria-hidden="true" />}
            <span>{vurgula(s.etiket(), sorgu)}</span>
            {s.rozet && <span className={s.rozet.uyari ? "ayar-rozet uyari" : "ayar-rozet"}>{s.rozet.metin()}</span>}
          </div>
          {i && <div className="ayar-ipucu">{vurgula(i, sorgu)}</div>}
        </div>
        <div className="ayar-satir-sag">
          {kontrol(s)}
          {degismis && (
            <button
              type="button"
              className="ayar-geri"
              title={arayuzMetin("ayar.geri-varsayilan")}
              aria-label={arayuzMetin("ayar.geri-varsayilan")}
              onClick={() => varsayilanaDon(s)}
            >
              ↺
            </button>
          )}
        </div>
      </div>
    );
  };

  const kategoriCiz = (kat: Kategori) => (
    <section className="ayar-kategori" data-kategori={kat.id}>
      <h2 className="ayar-kategori-baslik">
        <span aria-hidden="true">{IKONLAR[kat.ikon]} </span>
        {kat.baslik()}
      </h2>
      <p className="ayar-aciklama">{kat.aciklama()}</p>
      {kat.gruplar.map((g, gi) => (
        <div className="ayar-grup" key={gi}>
          <h3 className="ayar-grup-baslik">{g.baslik()}</h3>
          {g.satirlar.map(satirCiz)}
        </div>
      ))}
      {kat.id === "eklentiler" && <EklentiOnaylari onMesaj={p.onMesaj} />}
      {kat.not && <p className="ayar-not">{kat.not()}</p>}
      {kat.id === "kisayollar" && kisayolHata && (
        <p className="ayar-kisayol-hata" role="alert">
          {kisayolHata}
        </p>
      )}
    </section>
  );

  let govde: ReactNode;
  if (sorgu) {
    const sonuc = ara(sorgu, kayit);
    govde =
      sonuc.length === 0 ? (
        <div className="ayar-eslesme-yok">
          <p>{arayuzMetin("ayar.eslesme-yok", arama.trim())}</p>
          <button type="button" className="ayar-dugme" onClick={() => setArama("")}>
            {arayuzMetin("ayar.aramayi-temizle")}
          </button>
        </div>
      ) : (
        sonuc.map(({ kategori, gruplar }) => (
          <section className="ayar-kategori" data-kategori={kategori.id} key={kategori.id}>
            {gruplar.map(({ grup, satirlar }, gi) => (
              <div className="ayar-grup" key={gi}>
                <h3 className="ayar-grup-baslik">
                  {kategori.etiket()} › {grup.baslik()}
                </h3>
                {satirlar.map(satirCiz)}
              </div>
            ))}
            {kategori.id === "kisayollar" && kisayolHata && (
              <p className="ayar-kisayol-hata" role="alert">
                {kisayolHata}
              </p>
            )}
          </section>
        ))
      );
  } else {
    govde = kategoriCiz(kategoriBul(kategoriId));
  }

  const kategoriSec = (id: string) => {
    setKategoriId(id);
    setArama("");
  };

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
          value={arama}
          onChange={(e) => setArama(e.target.value)}
        />
      </header>
      <div className="ayar-orta">
        <nav className={sorgu ? "ayar-kategoriler soluk" : "ayar-kategoriler"} aria-label={arayuzMetin("ayar.kategoriler")}>
          {KATEGORILER.map((k) => {
            const n = kategoriDegisimSayisi(k, kayit);
            const aktif = !sorgu && k.id === kategoriId;
            return (
              <button
                key={k.id}
                type="button"
                className={aktif ? "ayar-kategori-dugme aktif" : "ayar-kategori-dugme"}
                aria-current={aktif ? "page" : undefined}
                data-kategori={k.id}
                onClick={() => kategoriSec(k.id)}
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
        <div className="ayar-govde">
          <select
            className="ayar-kategori-secici"
            aria-label={arayuzMetin("ayar.kategoriler")}
            value={kategoriId}
            onChange={(e) => kategoriSec(e.target.value)}
          >
            {KATEGORILER.map((k) => (
              <option key={k.id} value={k.id}>
                {k.etiket()}
              </option>
            ))}
          </select>
          {govde}
        </div>
      </div>
      {iceAcik && (
        <div className="ayar-ice">
          <label className="ayar-ice-etiket" htmlFor="ayar-ice-metin">
            {arayuzMetin("ayar.ice-yapistir")}
          </label>
          <textarea
            id="ayar-ice-metin"
            className="mono"
            rows={5}
            placeholder={'{ "tarihFormati": "DD.MM.YYYY", … }'}
            value={iceMetin}
            onChange={(e) => setIceMetin(e.target.value)}
          />
          {iceSonuc && <p className={iceSonuc.basari ? "ayar-ice-sonuc" : "ayar-ice-sonuc hata"}>{iceSonuc.metin}</p>}
          <div className="ayar-ice-dugmeler">
            <button
              type="button"
              className="ayar-dugme"
              onClick={() => {
                setIceAcik(false);
                setIceSonuc(null);
              }}
            >
              {arayuzMetin("ortak.vazgec")}
            </button>
            <button type="button" className="ayar-dugme birincil" disabled={iceMetin.trim() === ""} onClick={() => void iceUygula()}>
              {arayuzMetin("ayar.ice-uygula")}
            </button>
          </div>
        </div>
      )}
      <footer className="ayar-alt">
        {sifirlaSoru ? (
          <>
            <span className="ayar-durum">{arayuzMetin("ayar.sifirla-soru")}</span>
            <button type="button" className="ayar-dugme tehlike" onClick={sifirla}>
              {arayuzMetin("ayar.sifirla-evet")}
            </button>
            <button type="button" className="ayar-dugme" onClick={() => setSifirlaSoru(false)}>
              {arayuzMetin("ortak.vazgec")}
            </button>
          </>
        ) : (
          <>
            <span className="ayar-durum">{durum ?? arayuzMetin("ayar.aninda")}</span>
            <button type="button" className="ayar-dugme" onClick={disaAktar}>
              {arayuzMetin("ayar.disa")}
            </button>
            <button type="button" className="ayar-dugme" onClick={iceAc}>
              {arayuzMetin("ayar.ice")}
            </button>
            <button type="button" className="ayar-dugme tehlike" onClick={() => setSifirlaSoru(true)}>
              {arayuzMetin("ayar.sifirla")}…
            </button>
          </>
        )}
      </footer>
      {onay && (
        <OnayDiyalogu
          baslik={onay.onay.baslik}
          mesaj={onay.onay.mesaj}
          dugmeler={[{ etiket: onay.onay.evet, tur: "tehlike", yap: () => onay.coz(true) }]}
          onVazgec={() => onay.coz(false)}
        />
      )}
    </div>
  );
}
