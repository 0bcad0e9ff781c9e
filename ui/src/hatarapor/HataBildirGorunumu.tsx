// The report window's view: a short form, the collected parts to review, preview and remove, and the way out:
// sending, or after a failed send saving the report as a ZIP file for e-mail.
import { useEffect, useRef, useState, type RefObject } from "react";
import { hataRaporuGonder, hataRaporuKaydet, hataRaporuTopla } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import type { HataBildirOzellikleri } from "../pencere/gorunumler";
import { raporGirdisiKur } from "./baslat";
import {
  BASLIK_SINIRI,
  EPOSTA_SINIRI,
  ONEMLER,
  boyutMetni,
  ilkForm,
  onizlemeMetni,
  parcaEtiketi,
  parcalariOku,
  raporHataMetni,
  secim,
  type Parca,
  type RaporFormu,
} from "./model";
import "./hatarapor.css";

const EKRAN_KIMLIGI = "ekran";

export interface HataBildirPenceresiOzellikleri extends HataBildirOzellikleri {
  // The dialog fills a window of its own (the report window) rather than standing over a page.
  bagimsiz?: boolean;
}

type Alan = <K extends keyof RaporFormu>(k: K) => (deger: RaporFormu[K]) => void;

// The form's fields: only the title is required.
function FormAlanlari({ form, alan, baslikAlani }: { form: RaporFormu; alan: Alan; baslikAlani: RefObject<HTMLInputElement | null> }) {
  return (
    <>
      <label className="hata-rapor-alan">
        <span>
          {arayuzMetin("hatarapor.alan-baslik")} <span className="hata-rapor-zorunlu">*</span>
        </span>
        <input
          ref={baslikAlani}
          value={form.baslik}
          maxLength={BASLIK_SINIRI}
          placeholder={arayuzMetin("hatarapor.alan-baslik-ipucu")}
          onChange={(e) => alan("baslik")(e.target.value)}
        />
      </label>
      <label className="hata-rapor-alan">
        <span>{arayuzMetin("hatarapor.alan-aciklama")}</span>
        <textarea rows={3} value={form.aciklama} onChange={(e) => alan("aciklama")(e.target.value)} />
      </label>
      <label className="hata-rapor-alan">
        <span>{arayuzMetin("hatarapor.alan-adimlar")}</span>
        <textarea
          rows={3}
          value={form.adimlar}
          placeholder={arayuzMetin("hatarapor.alan-adimlar-ipucu")}
          onChange={(e) => alan("adimlar")(e.target.value)}
        />
      </label>
      <div className="hata-rapor-yanyana">
        <label className="hata-rapor-alan">
          <span>{arayuzMetin("hatarapor.alan-beklenen")}</span>
          <textarea rows={2} value={form.beklenen} onChange={(e) => alan("beklenen")(e.target.value)} />
        </label>
        <label className="hata-rapor-alan">
          <span>{arayuzMetin("hatarapor.alan-gerceklesen")}</span>
          <textarea rows={2} value={form.gerceklesen} onChange={(e) => alan("gerceklesen")(e.target.value)} />
        </label>
      </div>
      <div className="hata-rapor-yanyana">
        <label className="hata-rapor-alan">
          <span>{arayuzMetin("hatarapor.alan-onem")}</span>
          <select value={form.onem} onChange={(e) => alan("onem")(e.target.value as RaporFormu["onem"])}>
            {ONEMLER.map((o) => (
              <option key={o} value={o}>
                {arayuzMetin(`hatarapor.onem-${o}`)}
              </option>
            ))}
          </select>
        </label>
        <label className="hata-rapor-alan">
          <span>{arayuzMetin("hatarapor.alan-eposta")}</span>
          <input
            type="email"
            value={form.e_posta}
            maxLength={EPOSTA_SINIRI}
            onChange={(e) => alan("e_posta")(e.target.value)}
          />
        </label>
      </div>
    </>
  );
}

// The collected parts: each ticked to go or not, its size, and its preview.
function Ekler(o: {
  parcalar: Parca[] | null;
  cikarilan: ReadonlySet<string>;
  onizleme: string | null;
  isaretle(kimlik: string, secik: boolean): void;
  onOnizle(kimlik: string | null): void;
}) {
  const { parcalar, cikarilan, onizleme, isaretle } = o;
  const { secili, toplam, fazla } = secim(parcalar ?? [], cikarilan);
  const onizlenen = parcalar?.find((p) => p.kimlik === onizleme) ?? null;
  return (
    <section className="hata-rapor-ekler" aria-label={arayuzMetin("hatarapor.ekler")}>
      <h2>{arayuzMetin("hatarapor.ekler")}</h2>
      {parcalar === null ? (
        <p className="hata-rapor-toplaniyor" role="status">
          {arayuzMetin("hatarapor.ekler-toplaniyor")}
        </p>
      ) : (
        <>
          <p className={fazla ? "hata-rapor-toplam uyari" : "hata-rapor-toplam"} data-fazla={fazla || undefined}>
            {arayuzMetin("hatarapor.ekler-toplam", secili.length, parcalar.length, boyutMetni(toplam))}
          </p>
          <ul className="hata-rapor-liste">
            {parcalar.map((p) => {
              const cikti = cikarilan.has(p.kimlik);
              const acik = onizleme === p.kimlik;
              return (
                <li key={p.kimlik} className={cikti ? "cikarildi" : undefined} data-kimlik={p.kimlik}>
                  <label className="hata-rapor-parca">
                    <input type="checkbox" checked={!cikti} onChange={(e) => isaretle(p.kimlik, e.target.checked)} />
                    <span className="hata-rapor-etiket">{parcaEtiketi(p)}</span>
                    <span className="hata-rapor-ad">{p.ad}</span>
                  </label>
                  <span className="hata-rapor-boyut">{boyutMetni(p.boyut)}</span>
                  <button type="button" aria-expanded={acik} onClick={() => o.onOnizle(acik ? null : p.kimlik)}>
                    {arayuzMetin(acik ? "hatarapor.onizleme-kapat" : "hatarapor.onizle")}
                  </button>
                </li>
              );
            })}
          </ul>
          {onizlenen &&
            (onizlenen.tur === "png" ? (
              <figure className="hata-rapor-resim" data-kimlik={onizlenen.kimlik}>
                <figcaption className="hata-rapor-maskesiz">{arayuzMetin("hatarapor.ekran-maskesiz")}</figcaption>
                <img
                  className="hata-rapor-onizleme"
                  alt={parcaEtiketi(onizlenen)}
                  src={`data:image/png;base64,${onizlenen.icerik}`}
                />
              </figure>
            ) : (
              <pre className="hata-rapor-onizleme" data-kimlik={onizlenen.kimlik}>
                {onizlemeMetni(onizlenen.icerik)}
              </pre>
            ))}
        </>
      )}
    </section>
  );
}

export function HataBildirPenceresi({ olay, girdi, ePosta, onKapat, bagimsiz = true }: HataBildirPenceresiOzellikleri) {
  const [form, setForm] = useState<RaporFormu>(() => ilkForm(olay.baglam, ePosta));
  const [parcalar, setParcalar] = useState<Parca[] | null>(null);
  // The screenshot is not masked: it goes only when the user ticks it.
  const [cikarilan, setCikarilan] = useState<ReadonlySet<string>>(() => new Set([EKRAN_KIMLIGI]));
  const [onizleme, setOnizleme] = useState<string | null>(null);
  const [mesgul, setMesgul] = useState(false);
  const [hata, setHata] = useState<string | null>(null);
  const [cevrimdisi, setCevrimdisi] = useState(false);
  const [kaydedilen, setKaydedilen] = useState<string | null>(null);
  const [raporNo, setRaporNo] = useState<number | null>(null);
  const kapali = useRef(false);
  const baslikAlani = useRef<HTMLInputElement>(null);
  const kapatDugmesi = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    kapali.current = false;
    hataRaporuTopla(girdi ?? raporGirdisiKur(olay)).then(
      (y) => !kapali.current && setParcalar(parcalariOku(y)),
      (e: unknown) => {
        if (kapali.current) return;
        setParcalar([]);
        setHata(raporHataMetni(e));
      },
    );
    return () => {
      kapali.current = true;
    };
    // The report is collected once, for the request the window opened with.
  }, []);
  useEffect(() => {
    if (raporNo === null) baslikAlani.current?.focus();
    else kapatDugmesi.current?.focus();
  }, [raporNo]);

  const kapat = () => {
    if (!mesgul) onKapat();
  };
  useKatmanKacisi(kapat);

  const { secili } = secim(parcalar ?? [], cikarilan);
  const alan = <K extends keyof RaporFormu>(k: K) => (deger: RaporFormu[K]) => setForm((f) => ({ ...f, [k]: deger }));

  const gonder = () => {
    setMesgul(true);
    setHata(null);
    setKaydedilen(null);
    hataRaporuGonder(form, secili)
      .then(
        (y) => {
          const id = typeof y === "object" && y !== null ? (y as { id?: unknown }).id : undefined;
          setRaporNo(typeof id === "number" ? id : Number(id));
        },
        (e: unknown) => {
          setHata(raporHataMetni(e));
          setCevrimdisi(true);
        },
      )
      .finally(() => setMesgul(false));
  };
  const kaydet = () => {
    // The failed send's text stays until the save has its own outcome to tell.
    setMesgul(true);
    hataRaporuKaydet(form, secili)
      .then(
        (yol) => {
          if (typeof yol === "string") setKaydedilen(arayuzMetin("hatarapor.zip-kaydedildi", yol));
        },
        // A file system's own text is shown as it came.
        (e: unknown) => setHata(raporHataMetni(e)),
      )
      .finally(() => setMesgul(false));
  };
  const isaretle = (kimlik: string, secik: boolean) => {
    setCikarilan((c) => {
      const y = new Set(c);
      if (secik) y.delete(kimlik);
      else y.add(kimlik);
      return y;
    });
    // Ticking the screenshot shows what it would send.
    if (kimlik === EKRAN_KIMLIGI && secik) setOnizleme(EKRAN_KIMLIGI);
  };

  const sinif = bagimsiz ? "hata-rapor pencere-cerceve" : "hata-rapor hata-rapor-diyalog";

  return (
    <div className={sinif} role="dialog" aria-label={arayuzMetin("hatarapor.baslik")} data-gorunum="hata-bildir">
      <h1 className="pencere-baslik">{arayuzMetin("hatarapor.baslik")}</h1>
      {raporNo !== null ? (
        <div className="hata-rapor-govde hata-rapor-basari">
          <p className="hata-rapor-numara">{arayuzMetin("hatarapor.gonderildi", raporNo)}</p>
          <p>{arayuzMetin("hatarapor.gonderildi-ek")}</p>
          <div className="hata-rapor-alt">
            <button type="button" className="birincil" ref={kapatDugmesi} onClick={onKapat}>
              {arayuzMetin("ortak.kapat")}
            </button>
          </div>
        </div>
      ) : (
        <>
          <div className="hata-rapor-govde">
            <FormAlanlari form={form} alan={alan} baslikAlani={baslikAlani} />

            <Ekler parcalar={parcalar} cikarilan={cikarilan} onizleme={onizleme} isaretle={isaretle} onOnizle={setOnizleme} />
            <p className="hata-rapor-bilgi">{arayuzMetin("hatarapor.bilgi")}</p>
          </div>
          {/* The outcome of Send and Save stands above the buttons, outside the scrolled form, where the user is
              looking when it arrives. */}
          <div className="hata-rapor-sonuc" aria-live="polite">
            {hata !== null && (
              <p className="hata-rapor-hata" role="alert">
                {hata}
              </p>
            )}
            {cevrimdisi && (
              <div className="hata-rapor-cevrimdisi">
                <p>{arayuzMetin("hatarapor.cevrimdisi-yol")}</p>
                <button type="button" disabled={mesgul || parcalar === null} onClick={kaydet}>
                  {arayuzMetin("hatarapor.zip-kaydet")}
                </button>
              </div>
            )}
            {kaydedilen !== null && (
              <p className="hata-rapor-kaydedildi" role="status">
                {kaydedilen}
              </p>
            )}
          </div>
          <div className="hata-rapor-alt">
            <button type="button" disabled={mesgul} onClick={kapat}>
              {arayuzMetin("ortak.vazgec")}
            </button>
            <button
              type="button"
              className="birincil"
              disabled={mesgul || parcalar === null || form.baslik.trim() === ""}
              onClick={gonder}
            >
              {arayuzMetin(mesgul ? "hatarapor.gonderiliyor" : "hatarapor.gonder")}
            </button>
          </div>
        </>
      )}
    </div>
  );
}

// The view of the report window.
export function HataBildirGorunumu(oz: HataBildirOzellikleri) {
  return <HataBildirPenceresi {...oz} bagimsiz />;
}
