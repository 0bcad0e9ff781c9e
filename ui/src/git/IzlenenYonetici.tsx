// The tracked-objects window of one project: its tracked objects with open, sync, history and untrack, a filter,
// and the add dialog that searches the connection's object index.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  agacOwnerlar,
  gitIzlenenAra,
  gitIzlenenEkle,
  gitIzlenenKaldir,
  gitIzlenenListesi,
  gitIzlenenSenkronlaTek,
} from "../cagri/sarmalayicilar";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import type { GitIzlenenOzellikleri } from "../pencere/gorunumler";
import { useKatmanKacisi } from "../ortak/katman-yigini";
import { gitHataSatiri, gitHatasi, type GitHatasi } from "./hata";
import { FiltreKutusu } from "./FiltreKutusu";
import { HataBandi } from "./HataBandi";
import {
  IZLENEN_TIPLERI,
  filtreNormal,
  izlenenListesiOku,
  izlenenUyar,
  objeAnahtari,
  tipGruplari,
  type AramaSonucu,
  type IzlenenObje,
} from "./model";
import "./git.css";

export function IzlenenYonetici(o: GitIzlenenOzellikleri) {
  const [liste, setListe] = useState<IzlenenObje[] | null>(null);
  const [filtre, setFiltre] = useState("");
  const [mesgul, setMesgul] = useState<ReadonlySet<string>>(new Set());
  const [hata, setHata] = useState<GitHatasi | null>(null);
  const [ekle, setEkle] = useState(false);
  const oRef = useRef(o);
  oRef.current = o;

  const hataGoster = useCallback((e: unknown) => {
    const h = gitHatasi(e);
    setHata(h);
    oRef.current.onMesaj(gitHataSatiri(h));
  }, []);

  // Every new list is reported; the window's shell passes over the first (the initial load).
  const listeKoy = useCallback((l: unknown) => {
    setListe(izlenenListesiOku(l));
    oRef.current.onDegisti();
  }, []);

  useEffect(() => {
    gitIzlenenListesi(o.projeAd).then(listeKoy, (e: unknown) => {
      setListe([]);
      hataGoster(e);
    });
  }, [o.projeAd, listeKoy, hataGoster]);

  const satirIsi = async (t: IzlenenObje, is: () => Promise<void>) => {
    const k = objeAnahtari(t);
    setHata(null);
    setMesgul((m) => new Set(m).add(k));
    try {
      await is();
    } catch (e) {
      hataGoster(e);
    } finally {
      setMesgul((m) => {
        const y = new Set(m);
        y.delete(k);
        return y;
      });
    }
  };

  const senkronla = (t: IzlenenObje) =>
    satirIsi(t, async () => {
      const yeni = izlenenListesiOku([await gitIzlenenSenkronlaTek(o.projeAd, t.owner, t.tip, t.ad)])[0];
      if (yeni) {
        setListe((l) => l?.map((x) => (objeAnahtari(x) === objeAnahtari(t) ? yeni : x)) ?? l);
        o.onDegisti();
      }
      o.onMesaj(arayuzMetin("git.izlenen-senkron-sonuc", t.ad));
      o.onDurumTazele(o.projeAd);
    });

  const kaldir = (t: IzlenenObje) =>
    satirIsi(t, async () => listeKoy(await gitIzlenenKaldir(o.projeAd, t.owner, t.tip, t.ad)));

  const tumu = liste ?? [];
  const gorunen = tumu.filter((t) => izlenenUyar(t, filtre, objeTipiAdi));
  const suzuyor = filtreNormal(filtre) !== "";

  return (
    <div className="pencere-cerceve git-izlenen" data-gorunum="git-izlenen">
      <header className="git-izlenen-ust">
        <h1 className="pencere-baslik">
          {arayuzMetin("git.izlenen-baslik")} · {o.projeAd}
        </h1>
        <FiltreKutusu deger={filtre} etiket={arayuzMetin("git.g1-izlenen-ara")} onDegis={setFiltre} />
        <span className="git-soluk git-izlenen-sayac">{suzuyor ? `${gorunen.length}/${tumu.length}` : tumu.length}</span>
        <button type="button" className="birincil" onClick={() => setEkle(true)}>
          {arayuzMetin("git.izlenen-ekle-buton")}
        </button>
      </header>
      {hata && <HataBandi hata={hata} onKapat={() => setHata(null)} />}
      <div className="git-izlenen-liste">
        {liste === null ? (
          <div className="git-bos-satir">{arayuzMetin("git.izlenen-ariyor")}</div>
        ) : tumu.length === 0 ? (
          <div className="git-bos-satir">{arayuzMetin("git.izlenen-bos")}</div>
        ) : gorunen.length === 0 ? (
          <div className="git-bos-satir">{arayuzMetin("git.g1-izlenen-ara-yok")}</div>
        ) : (
          gorunen.map((t) => {
            const k = objeAnahtari(t);
            const m = mesgul.has(k);
            return (
              <div key={k} className="git-satir git-izlenen-satir" data-izlenen={`${t.owner}.${t.tip}.${t.ad}`} title={`${t.owner}.${t.ad} · ${t.tip}`}>
                <span className="git-satir-metin">
                  <span className="git-soluk">{t.owner}</span>
                  <span className="git-satir-alt">{objeTipiAdi(t.tip)}</span>
                  <span className="git-satir-ad">{t.ad}</span>
                </span>
                <button
                  type="button"
                  disabled={m}
                  onClick={() => {
                    o.onObjeAc({ owner: t.owner, tip: t.tip, ad: t.ad });
                    o.onKapat();
                  }}
                >
                  {arayuzMetin("git.izlenen-editorde-ac")}
                </button>
                <button type="button" disabled={m} onClick={() => void senkronla(t)}>
                  {arayuzMetin(m ? "git.izlenen-senkron-ediliyor" : "git.izlenen-senkron")}
                </button>
                <button type="button" disabled title={arayuzMetin("git.izlenen-tarihce-yakinda")}>
                  {arayuzMetin("git.izlenen-tarihce")}
                </button>
                <button type="button" className="tehlike" disabled={m} onClick={() => void kaldir(t)}>
                  {arayuzMetin("git.izlenen-untrack")}
                </button>
              </div>
            );
          })
        )}
      </div>
      {ekle && (
        <EkleDiyalogu
          projeAd={o.projeAd}
          baglanti={o.baglanti ?? null}
          izlenen={tumu}
          onMesaj={o.onMesaj}
          onListe={listeKoy}
          onKapat={() => setEkle(false)}
        />
      )}
    </div>
  );
}

interface EkleOzellikleri {
  projeAd: string;
  baglanti: string | null;
  izlenen: readonly IzlenenObje[];
  onMesaj(metin: string): void;
  onListe(l: unknown): void;
  onKapat(): void;
}

const sonucOku = (x: unknown): AramaSonucu[] =>
  Array.isArray(x)
    ? x.filter(
        (s): s is AramaSonucu =>
          typeof s === "object" && s !== null && typeof s.owner === "string" && typeof s.tip === "string" && typeof s.ad === "string",
      )
    : [];

function EkleDiyalogu(o: EkleOzellikleri) {
  useKatmanKacisi(o.onKapat);
  const [aranan, setAranan] = useState("");
  const [tip, setTip] = useState("");
  const [owner, setOwner] = useState("");
  const [ownerlar, setOwnerlar] = useState<string[]>([]);
  const [sonuc, setSonuc] = useState<AramaSonucu[] | null>(null);
  const [secili, setSecili] = useState<ReadonlySet<string>>(new Set());
  const [ekleniyor, setEkleniyor] = useState(false);
  const [hata, setHata] = useState<GitHatasi | null>(null);
  const aramaNo = useRef(0);

  useEffect(() => {
    agacOwnerlar<unknown>(o.baglanti).then(
      (l) => setOwnerlar(Array.isArray(l) ? l.map((x) => (typeof x === "object" && x !== null ? String((x as { owner?: unknown }).owner ?? "") : "")).filter(Boolean) : []),
      () => setOwnerlar([]),
    );
  }, [o.baglanti]);

  // Every change searches at once; only the latest reply is shown.
  useEffect(() => {
    const n = ++aramaNo.current;
    setSonuc(null);
    gitIzlenenAra(o.baglanti, aranan, tip || null, owner || null).then(
      (x) => n === aramaNo.current && setSonuc(sonucOku(x)),
      (e: unknown) => {
        if (n !== aramaNo.current) return;
        setSonuc([]);
        setHata(gitHatasi(e));
      },
    );
  }, [o.baglanti, aranan, tip, owner]);

  const izlenenler = new Set(o.izlenen.map(objeAnahtari));
  const gruplar = tipGruplari(sonuc ?? []);
  const sirali = gruplar.flatMap(([, l]) => l);
  const secilenler = sirali.filter((s) => secili.has(objeAnahtari(s)) && !izlenenler.has(objeAnahtari(s)));

  const izle = async () => {
    setEkleniyor(true);
    setHata(null);
    let son: unknown = null;
    let n = 0;
    for (const s of secilenler) {
      try {
        son = await gitIzlenenEkle(o.projeAd, s.owner, s.tip, s.ad);
        n++;
      } catch (e) {
        const h = gitHatasi(e);
        setHata(h);
        o.onMesaj(gitHataSatiri(h));
        if (son !== null) o.onListe(son);
        setEkleniyor(false);
        return;
      }
    }
    o.onMesaj(arayuzMetin("git.izlenen-eklendi", n));
    if (son !== null) o.onListe(son);
    o.onKapat();
  };

  return (
    <div className="palet-fon" onMouseDown={(e) => e.target === e.currentTarget && o.onKapat()}>
      <div className="onay-diyalogu git-izlenen-ekle" role="dialog" aria-modal="true" aria-label={arayuzMetin("git.izlenen-ekle-baslik")}>
        <h2>{arayuzMetin("git.izlenen-ekle-baslik")}</h2>
        <div className="git-izlenen-ekle-arac">
          <input
            autoFocus
            type="search"
            placeholder={arayuzMetin("git.izlenen-ara-yer-tutucu")}
            aria-label={arayuzMetin("git.izlenen-ara-yer-tutucu")}
            value={aranan}
            onChange={(e) => setAranan(e.target.value)}
          />
          <select aria-label={arayuzMetin("git.izlenen-tip-hepsi")} value={tip} onChange={(e) => setTip(e.target.value)}>
            <option value="">{arayuzMetin("git.izlenen-tip-hepsi")}</option>
            {IZLENEN_TIPLERI.map((t) => (
              <option key={t} value={t}>
                {objeTipiAdi(t)}
              </option>
            ))}
          </select>
          <select aria-label={arayuzMetin("git.izlenen-owner-hepsi")} value={owner} onChange={(e) => setOwner(e.target.value)}>
            <option value="">{arayuzMetin("git.izlenen-owner-hepsi")}</option>
            {ownerlar.map((w) => (
              <option key={w} value={w}>
                {w}
              </option>
            ))}
          </select>
        </div>
        {hata && <HataBandi hata={hata} onKapat={() => setHata(null)} />}
        <div className="git-izlenen-sonuc">
          {sonuc === null ? (
            <div className="git-bos-satir">{arayuzMetin("git.izlenen-ariyor")}</div>
          ) : sonuc.length === 0 ? (
            <div className="git-bos-satir">{arayuzMetin("git.izlenen-sonuc-yok")}</div>
          ) : (
            gruplar.map(([t, l]) => (
              <section key={t}>
                <div className="git-bolum-baslik">
                  {objeTipiAdi(t)} ({l.length})
                </div>
                {l.map((s) => {
                  const k = objeAnahtari(s);
                  const zaten = izlenenler.has(k);
                  return (
                    <label key={k} className={`git-satir${zaten ? " zaten" : ""}`} data-sonuc={`${s.owner}.${s.tip}.${s.ad}`}>
                      <input
                        type="checkbox"
                        checked={zaten || secili.has(k)}
                        disabled={zaten}
                        onChange={() =>
                          setSecili((m) => {
                            const y = new Set(m);
                            if (y.has(k)) y.delete(k);
                            else y.add(k);
                            return y;
                          })
                        }
                      />
                      <span className="git-satir-metin">
                        <span className="git-satir-ad">{s.ad}</span>
                        <span className="git-satir-alt">{s.owner}</span>
                      </span>
                      {zaten && <span className="git-soluk">{arayuzMetin("git.izlenen-zaten")}</span>}
                    </label>
                  );
                })}
              </section>
            ))
          )}
        </div>
        <div className="onay-dugmeler">
          <button type="button" className="birincil" disabled={secilenler.length === 0 || ekleniyor} onClick={() => void izle()}>
            {arayuzMetin(ekleniyor ? "git.izlenen-track-ediliyor" : "git.izlenen-track-buton", secilenler.length)}
          </button>
          <button type="button" onClick={o.onKapat}>
            {arayuzMetin("ortak.vazgec")}
          </button>
        </div>
      </div>
    </div>
  );
}

export default IzlenenYonetici;
