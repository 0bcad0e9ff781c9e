// The object tree of one connection: owners, their types and their objects from the local index, with a filter,
// virtual rows, keys, type-ahead, drag text and a context menu. Pages of 200 objects are asked for as their rows
// come into view, each once. The state and the work are `AgacDenetcisi`'s (denetci.ts); this lays out the rows in
// view and wires the window's events.
import { useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode, type RefObject } from "react";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import { useMenuKapat } from "../ortak/menu-kapat";
import { govdeTipiMi, tipIkonu } from "../ortak/ikonlar";
import { gorunurAralik } from "../ortak/SanalListe";
import { AGAC_CAGRILARI, AgacDenetcisi, type AgacDurumu, type AgacMenuOgesi, type NesneAgaciOzellikleri } from "./denetci";
import { hitSatirlari, PAY_SATIR, SATIR_PX, satirlariKur, surukleMetni, type Satir } from "./model";
import "./agac.css";

export type { NesneAgaciOzellikleri };

const VARSAYILAN_YUKSEKLIK = 400;
const EN_FAZLA_GORUNUR_PX = 420;

const sayiMetni = (n: number) => n.toLocaleString(document.documentElement.lang || undefined);

export function NesneAgaci(o: NesneAgaciOzellikleri) {
  const { baglanti } = o;
  const oRef = useRef(o);
  oRef.current = o;
  const listeRef = useRef<HTMLDivElement>(null);
  const kokRef = useRef<HTMLDivElement>(null);
  const [d] = useState(
    () =>
      new AgacDenetcisi({
        cagri: AGAC_CAGRILARI,
        ozellik: () => oRef.current,
        pano: () => (typeof navigator === "undefined" ? undefined : navigator.clipboard),
        gorunureGetir: (n) => {
          const l = listeRef.current;
          if (!l) return;
          const ust = n * SATIR_PX;
          if (ust < l.scrollTop) l.scrollTop = ust;
          else if (ust + SATIR_PX > l.scrollTop + l.clientHeight) l.scrollTop = ust + SATIR_PX - l.clientHeight;
        },
      }),
  );
  // Subscribed through a state update, not the store hook: the hook renders each change inside the task that made
  // it, and a page's arrival rebuilds every row (up to the whole index); the scrolling benchmark shows those renders
  // as long frames, while a state update lets React schedule them.
  const [g, setG] = useState(d.anlik);
  useEffect(() => {
    const birak = d.dinle(() => setG(d.anlik()));
    setG(d.anlik());
    return birak;
  }, [d]);
  const [kaydirma, setKaydirma] = useState(0);
  const [yukseklik, setYukseklik] = useState(VARSAYILAN_YUKSEKLIK);

  useEffect(() => {
    d.ac();
    return () => d.birak();
  }, [d]);

  useEffect(() => {
    const senkron = (e: Event) => d.senkron((e as CustomEvent).detail as { alinan?: number; toplam?: number } | null);
    const degisti = (e: Event) => d.indeksDegisti(((e as CustomEvent).detail ?? {}) as { baglanti?: string | null; owner?: string });
    window.addEventListener("talbr-senkron", senkron);
    window.addEventListener("talbr-indeks-degisti", degisti);
    return () => {
      window.removeEventListener("talbr-senkron", senkron);
      window.removeEventListener("talbr-indeks-degisti", degisti);
    };
  }, [d]);

  useEffect(() => d.ara(), [d, g.filtre, baglanti]);

  // Built again only when what the rows come from changes, not on a cursor move.
  const { hitler, ownerlar, acikOwnerlar, acikTipler, tipler, sayfalar } = g;
  const satirlar = useMemo<Satir[]>(
    () => (hitler ? hitSatirlari(hitler.hitler) : satirlariKur({ ownerlar: ownerlar ?? [], acikOwnerlar, acikTipler, tipler, sayfalar })),
    [hitler, ownerlar, acikOwnerlar, acikTipler, tipler, sayfalar],
  );
  const { bas, son } = gorunurAralik(satirlar.length, kaydirma, yukseklik, SATIR_PX, PAY_SATIR);
  const icerikPx = satirlar.length * SATIR_PX;

  const filtreModu = hitler !== null;
  useEffect(() => d.sayfalariIste(satirlar, bas, son), [d, satirlar, bas, son, filtreModu, baglanti]);

  // The panel sizes itself from the content's height.
  useLayoutEffect(() => {
    const kap = kokRef.current?.closest<HTMLElement>(".baglanti-agac, .baglanti-agaci");
    kap?.style.setProperty("--agac-icerik", `${icerikPx}px`);
  }, [icerikPx]);
  useEffect(() => {
    const l = listeRef.current;
    if (!l || typeof ResizeObserver === "undefined") return;
    const r = new ResizeObserver(() => setYukseklik(l.clientHeight || VARSAYILAN_YUKSEKLIK));
    r.observe(l);
    return () => r.disconnect();
  }, []);

  useMenuKapat(g.menu !== null, "agac-menu", d.menuyuKapat);

  const gorunen: ReactNode[] = [];
  for (let i = bas; i < son; i++) gorunen.push(agacSatiri(satirlar[i]!, i, g, d, satirlar, listeRef));

  let ustSatir: ReactNode = null;
  if (hitler && hitler.hitler.length === 0) ustSatir = arayuzMetin("agac.eslesme-yok", hitler.metin);
  else if (hitler && g.toplam && g.toplam.metin === hitler.metin && g.toplam.sayi > hitler.hitler.length)
    ustSatir = arayuzMetin("agac.tavan", sayiMetni(hitler.hitler.length), sayiMetni(g.toplam.sayi));

  return (
    <div className="nesne-agaci" ref={kokRef}>
      <input
        className="agac-filtre"
        type="search"
        value={g.filtre}
        placeholder={arayuzMetin("agac.filtre")}
        aria-label={arayuzMetin("agac.filtre")}
        onChange={(e) => d.filtreAyarla(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "ArrowDown") {
            e.preventDefault();
            listeRef.current?.focus();
            d.imleceGit(0, false, satirlar.length);
          }
        }}
      />
      {g.ilerleme && baglanti && (
        <div className="agac-ilerleme">{arayuzMetin("agac.senkron-suruyor", sayiMetni(g.ilerleme.alinan), sayiMetni(g.ilerleme.toplam))}</div>
      )}
      {ustSatir && <div className="agac-not">{ustSatir}</div>}
      {g.yuklemeHatasi && (ownerlar ?? []).length === 0 ? (
        <div className="agac-not">{arayuzMetin("agac.indeks-yok")}</div>
      ) : (
        <div
          className="agac-liste"
          ref={listeRef}
          role="tree"
          tabIndex={0}
          style={{ height: Math.max(SATIR_PX, Math.min(icerikPx, EN_FAZLA_GORUNUR_PX)) }}
          onScroll={(e) => setKaydirma(e.currentTarget.scrollTop)}
          onKeyDown={(e) => {
            if (d.tus(e, satirlar)) e.preventDefault();
          }}
        >
          <div className="agac-ara-bosluk" style={{ height: icerikPx }}>
            {gorunen}
          </div>
        </div>
      )}
      {g.menu && <AgacMenusu menu={g.menu} sec={(m) => d.menuSec(m)} />}
    </div>
  );
}

// One row, placed at its offset in the list's full height.
function agacSatiri(r: Satir, i: number, g: AgacDurumu, d: AgacDenetcisi, satirlar: readonly Satir[], liste: RefObject<HTMLDivElement | null>): ReactNode {
  const sinif = ["agac-satir", `agac-${r.tur}`];
  if (g.secili.has(i)) sinif.push("secili");
  if (i === g.imlec) sinif.push("imlec");
  let icerik: ReactNode;
  let surukle: string | null = null;
  if (r.tur === "owner") {
    icerik = (
      <>
        <span className="agac-ok" aria-hidden="true">{r.acik ? "▾" : "▸"}</span>
        <span className="agac-ad">{r.owner}</span>
        <span className="agac-sayi">{sayiMetni(r.sayi)}</span>
      </>
    );
  } else if (r.tur === "tip") {
    icerik = (
      <>
        <span className="agac-ok" aria-hidden="true">{r.acik ? "▾" : "▸"}</span>
        <span className="agac-ikon" aria-hidden="true">{tipIkonu(r.tip)}</span>
        <span className="agac-ad">{objeTipiAdi(r.tip)}</span>
        <span className="agac-sayi">{sayiMetni(r.sayi)}</span>
      </>
    );
  } else if (r.tur === "obje") {
    if (!r.obje) icerik = <span className="agac-bekliyor">…</span>;
    else {
      if (r.obje.durum === "INVALID") sinif.push("gecersiz");
      surukle = surukleMetni(r.owner, r.obje.ad);
      icerik = <span className="agac-ad">{r.obje.ad}</span>;
    }
  } else {
    if (r.hit.durum === "INVALID") sinif.push("gecersiz");
    surukle = surukleMetni(r.hit.owner, r.hit.ad);
    icerik = (
      <>
        <span className="agac-ikon" aria-hidden="true">{tipIkonu(r.hit.tip)}</span>
        <span className="agac-ad">{r.hit.ad}</span>
        {govdeTipiMi(r.hit.tip) && <span className="agac-hit-tip">{objeTipiAdi(r.hit.tip)}</span>}
        <span className="agac-sahip">{r.hit.owner}</span>
      </>
    );
  }
  return (
    <div
      key={i}
      className={sinif.join(" ")}
      role="treeitem"
      aria-selected={g.secili.has(i)}
      aria-expanded={r.tur === "owner" || r.tur === "tip" ? r.acik : undefined}
      style={{ top: i * SATIR_PX }}
      draggable={surukle !== null}
      onDragStart={surukle === null ? undefined : (e) => e.dataTransfer.setData("text/plain", surukle)}
      onClick={(e) => {
        liste.current?.focus();
        d.tikla(r, i, e.shiftKey, satirlar);
      }}
      onDoubleClick={() => (r.tur === "obje" || r.tur === "hit") && d.satirAc(r)}
      onContextMenu={(e) => {
        e.preventDefault();
        // The row's menu only: not the connections panel's menu of its empty area as well.
        e.stopPropagation();
        d.menuAc(r, i, e.clientX, e.clientY, satirlar.length);
      }}
    >
      {icerik}
    </div>
  );
}

function AgacMenusu({ menu, sec }: { menu: NonNullable<AgacDurumu["menu"]>; sec(m: AgacMenuOgesi): void }) {
  return (
    <div className="solpanel-menu agac-menu" role="menu" style={{ left: menu.x, top: menu.y }}>
      {menu.ogeler.map((m, i) =>
        m.baslik ? (
          <div key={i} className="agac-menu-baslik" role="presentation">
            {m.metin}
          </div>
        ) : (
          <button key={i} type="button" role="menuitem" data-testid={m.testid} onClick={() => sec(m)}>
            {m.metin}
          </button>
        ),
      )}
    </div>
  );
}
