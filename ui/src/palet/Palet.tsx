// The quick-open palette: objects by name from the index, or (after "k:") words in PL/SQL sources from the index
// and, for three characters or more, from the database. Every keystroke is a numbered request; older answers are
// dropped. The list draws only the rows in view (and a few beside them); spacers keep its height and scroll range.
import { memo, useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { flushSync } from "react-dom";
import { kaynakAra, kaynakAraDb, olcumKaydet, paletAra } from "../cagri/sarmalayicilar";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { govdeTipiMi, tipIkonu } from "../ortak/ikonlar";
import { gorunurAralik } from "../ortak/SanalListe";
import { aramaHatasi, dbHatasi, dbHitleriniEkle, istegiCoz, kaynakHedefi, type PaletHit } from "./model";
import "./palet.css";

export interface PaletOzellikleri {
  kapat: () => void;
  // Whether the active connection is open (decides the wording of a missing index).
  aktifAcik: boolean;
  onObjeAc: (owner: string, tip: string, ad: string, hedef?: string | null) => void;
}

const simdi = () => performance.now();
// Rows drawn beyond each edge of the view, so that a short scroll finds them drawn.
const PAY = 4;
const sessiz = (p: Promise<unknown>) => void p.catch(() => {});

const hitleriOku = (x: unknown, kaynak: boolean): PaletHit[] =>
  (Array.isArray(x) ? x : []).map((h: Record<string, unknown>) => ({
    owner: String(h.owner ?? ""),
    tip: kaynak ? "PACKAGE BODY" : String(h.tip ?? ""),
    ad: String(h.ad ?? ""),
    durum: typeof h.durum === "string" ? h.durum : undefined,
    parca: typeof h.parca === "string" ? h.parca : undefined,
  }));

interface SatirOzellikleri {
  h: PaletHit;
  i: number;
  secili: boolean;
  sec: (i: number) => void;
  ac: (h: PaletHit) => void;
}

// A row draws again only when its hit or its selection changed.
const Satir = memo(function Satir({ h, i, secili, sec, ac }: SatirOzellikleri) {
  return (
    <div
      role="option"
      aria-selected={secili}
      data-sira={i}
      className={`palet-hit${secili ? " secili" : ""}${h.durum === "INVALID" ? " gecersiz" : ""}`}
      onMouseMove={() => !secili && sec(i)}
      onClick={() => ac(h)}
    >
      <span className="palet-ikon" aria-hidden="true">{tipIkonu(h.tip)}</span>
      <span className="palet-ad">{h.ad}</span>
      {govdeTipiMi(h.tip) && <span className="palet-tip">{objeTipiAdi(h.tip)}</span>}
      {h.parca ? <span className="palet-parca">{h.parca}</span> : null}
      <span className="palet-sahip">{h.owner}</span>
    </div>
  );
});

export function Palet({ kapat, aktifAcik, onObjeAc }: PaletOzellikleri) {
  const [metin, setMetin] = useState("");
  const [hitler, setHitler] = useState<readonly PaletHit[]>([]);
  const [hata, setHata] = useState<string | null>(null);
  const [dbDurum, setDbDurum] = useState<{ tur: "suruyor" } | { tur: "hata"; metin: string } | null>(null);
  const [imlec, setImlec] = useState(0);
  // A row's height and the most the list can show, read from the page once rows are drawn (null before; a height
  // of 0 where nothing is laid out, and then every row is drawn).
  const [olcu, setOlcu] = useState<{ satir: number; gorunen: number } | null>(null);
  const [ust, setUst] = useState(0);
  const no = useRef(0);
  const listeRef = useRef<HTMLDivElement>(null);
  const istek = istegiCoz(metin);

  // The connection's list is loaded into the core by its first search; asked for as the palette opens, it is
  // loading (or loaded) by the time the first key comes, and that keystroke waits for what is left of it at most.
  useEffect(() => {
    if (aktifAcik) sessiz(paletAra(""));
  }, [aktifAcik]);

  useEffect(() => {
    const n = ++no.current;
    const i = istegiCoz(metin);
    setDbDurum(null);
    if (metin.trim() === "") {
      setHitler([]);
      setHata(null);
      return;
    }
    const bas = simdi();
    // The keystroke's hits are drawn as the answer is read, not in a task of their own that would queue behind
    // whatever else the page has waiting.
    const hitleriGoster = (l: PaletHit[]) =>
      flushSync(() => {
        setHitler(l);
        setHata(null);
        setImlec(0);
      });
    const basarisiz = (e: unknown) => {
      if (n !== no.current) return;
      const h = e instanceof Error ? e.message : String(e);
      setHitler([]);
      setDbDurum(null);
      setHata(arayuzMetin(aramaHatasi(h, aktifAcik)));
      sessiz(olcumKaydet("palet_ara_hata", 0, h.slice(0, 120)));
    };
    if (i.kip === "obje") {
      paletAra(i.aranan, i.tip).then((x) => {
        if (n !== no.current) return;
        const l = hitleriOku(x, false);
        sessiz(olcumKaydet("palet_ara", Math.round(simdi() - bas), `aranan=${i.aranan.trim()} sonuc=${l.length}`));
        hitleriGoster(l);
      }, basarisiz);
      return;
    }
    const index = kaynakAra(i.aranan).then((x) => {
      if (n !== no.current) return null;
      const l = hitleriOku(x, true);
      sessiz(olcumKaydet("kaynak_ara", Math.round(simdi() - bas), `aranan=${i.aranan} sonuc=${l.length}`));
      hitleriGoster(l);
      return l;
    }, basarisiz);
    if (!i.db) return;
    setDbDurum({ tur: "suruyor" });
    // The database is asked once the index's hits are in: sent beside the index search it would share the core,
    // the sidecar and the page with the answer the keystroke waits for, and a newer keystroke makes it moot.
    void index.then((onceki) => {
      if (n !== no.current) return;
      kaynakAraDb(i.aranan).then(
        (x) => {
          if (n !== no.current) return;
          setHitler(dbHitleriniEkle(onceki ?? [], hitleriOku(x, true)));
          setDbDurum(null);
        },
        (e: unknown) => {
          if (n !== no.current) return;
          const d = dbHatasi(e instanceof Error ? e.message : String(e));
          setDbDurum({
            tur: "hata",
            metin: d.anahtar === "palet.db-zaman-asimi" ? arayuzMetin(d.anahtar, d.saniye) : arayuzMetin(d.anahtar, hataMetni(d.metin)),
          });
        },
      );
    });
  }, [metin, aktifAcik]);

  const ac = useCallback(
    (h: PaletHit) => {
      kapat();
      if (istek.kip === "kaynak") onObjeAc(h.owner, "PACKAGE BODY", h.ad, kaynakHedefi(istek.aranan));
      else onObjeAc(h.owner, h.tip, h.ad);
    },
    [kapat, onObjeAc, istek.kip, istek.aranan],
  );
  const sec = useCallback((i: number) => setImlec(i), []);

  // After each new list, before it is painted: the row height, the list's reach and its scroll offset as the page
  // has them now (a shorter list may have pulled the offset back).
  useLayoutEffect(() => {
    const l = listeRef.current;
    const ilk = l?.querySelector<HTMLElement>(".palet-hit");
    if (!l || !ilk) return;
    const satir = ilk.getBoundingClientRect().height;
    const enFazla = l.parentElement ? parseFloat(getComputedStyle(l.parentElement).maxHeight) : NaN;
    const gorunen = Number.isFinite(enFazla) && enFazla > 0 ? enFazla : window.innerHeight;
    if (olcu?.satir !== satir || olcu.gorunen !== gorunen) setOlcu({ satir, gorunen });
    if (l.scrollTop !== ust) setUst(l.scrollTop);
    // The offset is read here, never a reason to measure.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [hitler, olcu]);

  const imleceGit = (i: number) => {
    const n = Math.max(0, Math.min(hitler.length - 1, i));
    setImlec(n);
    const l = listeRef.current;
    if (!l) return;
    if (olcu && olcu.satir > 0) {
      const bas = n * olcu.satir;
      if (bas < l.scrollTop) l.scrollTop = bas;
      else if (bas + olcu.satir > l.scrollTop + l.clientHeight) l.scrollTop = bas + olcu.satir - l.clientHeight;
    } else {
      l.querySelector(`[data-sira="${n}"]`)?.scrollIntoView?.({ block: "nearest" });
    }
  };

  // Until a row has been measured only the first is drawn; the measure draws the rest before the frame.
  const { bas, son } = olcu ? gorunurAralik(hitler.length, ust, olcu.gorunen, olcu.satir, PAY) : { bas: 0, son: Math.min(1, hitler.length) };
  const satirH = olcu?.satir ?? 0;

  const bos = metin.trim() !== "" && hitler.length === 0 && hata === null && dbDurum === null;

  return (
    <div className="palet-ort" onMouseDown={(e) => e.target === e.currentTarget && kapat()}>
      <div className="palet" role="dialog" aria-modal="true" aria-label={arayuzMetin("palet.mod-obje")}>
        <input
          className="palet-giris"
          autoFocus
          value={metin}
          placeholder={arayuzMetin("palet.giris")}
          aria-label={arayuzMetin("palet.giris")}
          onChange={(e) => setMetin(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Escape") {
              e.preventDefault();
              kapat();
            } else if (e.key === "ArrowDown" || e.key === "ArrowUp") {
              e.preventDefault();
              imleceGit(imlec + (e.key === "ArrowDown" ? 1 : -1));
            } else if (e.key === "Enter" && hitler[imlec]) {
              e.preventDefault();
              ac(hitler[imlec]);
            }
          }}
        />
        {metin.trim() !== "" && (
          <div className="palet-baslik">
            <span>{arayuzMetin(istek.kip === "kaynak" ? "palet.mod-kaynak" : "palet.mod-obje")}</span>
            <span>{arayuzMetin("palet.sonuc-sayisi", hitler.length)}</span>
          </div>
        )}
        {hata && <div className="palet-hata">{hata}</div>}
        <div className="palet-liste" ref={listeRef} role="listbox" onScroll={(e) => setUst(e.currentTarget.scrollTop)}>
          {bas > 0 && <div aria-hidden="true" style={{ height: bas * satirH }} />}
          {/* Keyed by place: a keystroke's new hits rewrite the texts of the rows drawn instead of replacing the
              rows, whose new elements would each cost a style and a layout before the hits can be painted. */}
          {hitler.slice(bas, son).map((h, j) => (
            <Satir key={bas + j} h={h} i={bas + j} secili={bas + j === imlec} sec={sec} ac={ac} />
          ))}
          {son < hitler.length && <div aria-hidden="true" style={{ height: (hitler.length - son) * satirH }} />}
        </div>
        {dbDurum?.tur === "suruyor" && <div className="palet-not">{arayuzMetin("palet.db-ariyor")}</div>}
        {dbDurum?.tur === "hata" && <div className="palet-not">{dbDurum.metin}</div>}
        {bos && <div className="palet-not">{arayuzMetin("palet.bos")}</div>}
        <div className="palet-rehber">{arayuzMetin("palet.rehber")}</div>
      </div>
    </div>
  );
}
