// The result grid: one query result as a virtual table (only the rows in view plus 8 above and below are in the
// page), with sorting, column filters, find, cell and range selection, copying, the Σ line, resizable, hideable
// and frozen columns, paging through the host and a record view. The grid never talks to the database: more rows
// come from `dahaFazla`, the export of all rows from `tumunuAktar`; the file exports of the loaded rows are
// built here (ui/src/aktar) and only saved through the core. The cell viewer is the host's (`hucreGoster`). The
// state and the work are `IzgaraDenetcisi`'s (izgara-denetci.ts); this lays out the rows and columns in view and
// draws them.
import { memo, useEffect, useLayoutEffect, useMemo, useReducer, useRef, useState, useSyncExternalStore, type CSSProperties, type MouseEvent as FareOlayi } from "react";
import { useMenuKapat } from "../ortak/menu-kapat";
import { flushSync } from "react-dom";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import { yerelDepo } from "../ayarlar/yerel-depo";
import { bolgeAdliMi } from "../cagri/komut";
import { arayuzDili, arayuzMetin } from "../dil/metin";
import type { AktarimOrtami } from "../aktar/calistir";
import { InsertDiyalogu } from "../aktar/InsertDiyalogu";
import { YENI_ONEKI } from "../aktar/duzenleme";
import { HucreGorunumu } from "./HucreGorunumu";
import { degisiklikSayisi, satirKimligi, yeniKimlik, type Duzen } from "./duzen";
import { hucreGorunumu, ikiliMi, resimTuru, sureYazisi, ROWID_KOLONU, type BicimAyari, type Hucre } from "../aktar/bicim";
import {
  bul,
  genislikAnahtari,
  genislikSinirla,
  gorunenSiralar,
  gorunurKolonlar,
  tipOf,
  VARSAYILAN_GENISLIK,
  type Satir,
  type Siralama,
} from "./model";
import { IzgaraDenetcisi, type KopyaTuru } from "./izgara-denetci";
import "./izgara.css";

export const SATIR_YUKSEKLIGI = 24;
export const TAMPON_SATIR = 8;
export const SATIR_NO_GENISLIGI = 56;
export { SONA_YAKIN } from "./izgara-denetci";
const YATAY_BLOK = 320;

export type AktarimTuru = "csv" | "xlsx" | "json" | "insert" | "tumu";

// The lock of an editable result: editing on or off, and whether the result is of the editable form.
export interface IzgaraKilidi {
  acik: boolean;
  duzenlenebilir: boolean;
  ac(): void;
  kapat(): void;
}

// While editing: the host's pending edits and what the grid reports to it.
export interface IzgaraDuzeni {
  duzen: Duzen;
  hucreDegistir(id: string, kolon: string, metin: string): void;
  // New rows at the end: one per pasted line, or one empty row.
  satirEkle(satirlar: Record<string, string>[]): void;
  satirSil(idler: string[]): void;
  uygula(): void;
  vazgec(): void;
}

export interface IzgaraEylemleri {
  aktar(tur: AktarimTuru): boolean;
}

export interface SonucIzgarasiOzellikleri {
  kolonlar: readonly string[];
  tipler?: readonly string[] | undefined;
  satirlar: readonly Satir[];
  sureMs?: number | undefined;
  bittiMi?: boolean | undefined;
  // Present while more rows exist; resolves once they are appended.
  dahaFazla?: (() => Promise<void>) | null | undefined;
  insertTablo?: string | null | undefined;
  aktarimAdi?: string | null | undefined;
  // The export of every row of the query, when the host offers it.
  tumunuAktar?: (() => void) | null | undefined;
  // The host's message list (an export's outcome goes there as well).
  onMesaj?: ((metin: string, tur: "hata" | "uyari" | "bilgi") => void) | undefined;
  // The cell viewer, when the host has it.
  hucreGoster?: ((kolon: string, deger: Hucre, tip: string | undefined) => void) | null | undefined;
  // The host's handle on the grid's own actions (the worksheet's menu and keys).
  eylemKaydet?: ((e: IzgaraEylemleri | null) => void) | undefined;
  kilit?: IzgaraKilidi | null | undefined;
  duzenleme?: IzgaraDuzeni | null | undefined;
  // Tests stand in for the save dialogs here.
  aktarimOrtami?: (() => AktarimOrtami) | undefined;
}

function bicimAyari(): BicimAyari {
  const a = ayarlar();
  return {
    bosDegerGoster: a.bosDegerGoster !== false,
    sayiBicimi: a.sayiBicimi,
    tarihFormati: a.tarihFormati,
    zamanDamgasiFormati: a.zamanDamgasiFormati,
    dil: arayuzDili(),
  };
}

export async function panoyaYaz(metin: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(metin);
    return;
  } catch {
    // The webview may refuse the asynchronous clipboard; the old copy command still works from a gesture.
  }
  const alan = document.createElement("textarea");
  alan.value = metin;
  alan.style.position = "fixed";
  alan.style.opacity = "0";
  document.body.appendChild(alan);
  alan.select();
  try {
    document.execCommand("copy");
  } finally {
    alan.remove();
  }
}

// A new column set starts afresh: its stored widths, no hidden or frozen columns, no selection, sort, filter,
// find or record view.
export function SonucIzgarasi(o: SonucIzgarasiOzellikleri) {
  const anahtar = genislikAnahtari(o.kolonlar);
  return <IzgaraGovdesi key={anahtar} anahtar={anahtar} {...o} />;
}
export default SonucIzgarasi;

function IzgaraGovdesi(o: SonucIzgarasiOzellikleri & { anahtar: string }) {
  const [, tazele] = useReducer((x: number) => x + 1, 0);
  useEffect(() => ayarDinle(() => tazele()), []);
  const ham = bicimAyari();
  // One object per settings state, so unchanged rows are not rendered again.
  const ayar = useMemo(() => ham, [ham.bosDegerGoster, ham.sayiBicimi, ham.tarihFormati, ham.zamanDamgasiFormati, ham.dil]); // eslint-disable-line react-hooks/exhaustive-deps
  const nullMetni = arayuzMetin("grid.null");

  const kapRef = useRef<HTMLDivElement>(null);
  const bulRef = useRef<HTMLInputElement>(null);
  // Scrolling a cell into view needs the layout of this draw.
  const gosterRef = useRef<(r: number, c: number) => void>(() => {});
  const [d] = useState(
    () =>
      new IzgaraDenetcisi(
        {
          goster: (r, c) => gosterRef.current(r, c),
          odakla: (kaydirmadan) => kapRef.current?.focus(kaydirmadan ? { preventScroll: true } : undefined),
          bulaOdaklan: () => requestAnimationFrame(() => bulRef.current?.focus()),
          pano: panoyaYaz,
          depo: yerelDepo,
        },
        o,
        o.anahtar,
      ),
  );
  d.o = o;
  useEffect(() => () => d.birak(), [d]);
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const { genislikler, gizli, siralama, filtreAcik, filtreler, secim, bulAcik, aranan, regex, isabet, kayit, menu, alan } = g;

  // The view's position in blocks of the buffer's height: the rendered rows change only when a block boundary is
  // crossed, not on every scrolled pixel.
  const [blok, setBlok] = useState(0);
  const [yukseklik, setYukseklik] = useState(600);
  // Across, the same in blocks of YATAY_BLOK pixels: only the columns near the view are in the page.
  const [yatay, setYatay] = useState(0);
  const [genislik, setGenislik] = useState(0);

  const kolonlar = useMemo(() => gorunurKolonlar(o.kolonlar, gizli), [o.kolonlar, gizli]);
  const gizliSayisi = gizli.size;
  // While editing, the new rows follow the loaded ones, and one blank row always ends the list.
  const dz = o.duzenleme ?? null;
  const degisenler = dz?.duzen.degisenler ?? null;
  const silinenler = useMemo(() => new Set(dz?.duzen.silinenler ?? []), [dz?.duzen.silinenler]);
  const tumSatirlar = useMemo<readonly Satir[]>(() => {
    if (!degisenler || !dz) return o.satirlar;
    const yeni = [...degisenler.keys()].filter((id) => id.startsWith(YENI_ONEKI));
    return [...o.satirlar, ...yeni.map((id) => ({ [ROWID_KOLONU]: id })), { [ROWID_KOLONU]: yeniKimlik(dz.duzen) }];
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [o.satirlar, degisenler]);
  const yuklu = useMemo(
    () => gorunenSiralar({ satirlar: o.satirlar, kolonlar: o.kolonlar, tipler: o.tipler, siralama, filtreler, ayar }),
    // The settings are read at render; a change re-renders through `tazele`.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [o.satirlar, o.kolonlar, o.tipler, siralama, filtreler, ayar.dil, ayar.sayiBicimi, ayar.tarihFormati, ayar.zamanDamgasiFormati],
  );
  const siralar = useMemo(() => {
    if (tumSatirlar === o.satirlar) return yuklu;
    const l = [...yuklu];
    for (let i = o.satirlar.length; i < tumSatirlar.length; i++) l.push(i);
    return l;
  }, [yuklu, tumSatirlar, o.satirlar]);
  const tipler = useMemo(() => kolonlar.map((k) => tipOf(o.kolonlar, o.tipler, k)), [kolonlar, o.kolonlar, o.tipler]);
  const bulma = useMemo(
    () => (bulAcik ? bul(aranan, regex, siralar, kolonlar, { satirlar: tumSatirlar, kolonlar: o.kolonlar, tipler: o.tipler, ayar }) : null),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [bulAcik, aranan, regex, siralar, kolonlar, tumSatirlar],
  );
  const isabetler = bulma?.isabetler ?? [];
  const isabetKumesi = useMemo(() => new Set(isabetler.map((h) => `${h.satir}:${h.kolon}`)), [isabetler]);

  const gen = useMemo(() => kolonlar.map((k) => genislikler[k] ?? VARSAYILAN_GENISLIK), [kolonlar, genislikler]);
  const solKenar = useMemo(() => {
    const l = [SATIR_NO_GENISLIGI];
    for (const x of gen) l.push(l[l.length - 1]! + x);
    return l;
  }, [gen]);
  const toplamGenislik = solKenar[solKenar.length - 1]!;
  const donukSayisi = Math.min(g.donuk, kolonlar.length);

  // The advance of the cells' monospaced font, measured with the view's size (a zoom changes both; 0: not known,
  // as where nothing is laid out): with it, a cell whose text surely fits goes without its own clip.
  const [harfGen, setHarfGen] = useState(0);
  const sigan = useMemo(() => gen.map((g) => sigacakHarf(g, harfGen)), [gen, harfGen]);

  // The size of the scrolled area follows the element.
  useLayoutEffect(() => {
    const el = kapRef.current;
    if (!el) return;
    const olc = () => {
      setYukseklik(el.clientHeight || 600);
      setGenislik(el.clientWidth);
      setHarfGen(harfGenisligi(el));
    };
    olc();
    const r = new ResizeObserver(olc);
    r.observe(el);
    return () => r.disconnect();
  }, []);

  const baslikYuksekligi = SATIR_YUKSEKLIGI * (filtreAcik ? 2 : 1);
  const gorunenSatir = Math.max(1, Math.floor((yukseklik - baslikYuksekligi) / SATIR_YUKSEKLIGI));
  d.cizim = { kolonlar, tumSatirlar, yuklu, siralar, tipler, isabetler, gorunenSatir };
  const BLOK_PX = TAMPON_SATIR * SATIR_YUKSEKLIGI;
  const ust = blok * BLOK_PX;
  const ilk = Math.max(0, Math.floor(ust / SATIR_YUKSEKLIGI) - TAMPON_SATIR);
  const son = Math.min(siralar.length, Math.ceil((ust + BLOK_PX + yukseklik) / SATIR_YUKSEKLIGI) + TAMPON_SATIR);
  // A view that reports no width (not laid out) gets every column.
  const [kIlk, kSon] = useMemo(() => {
    if (genislik <= 0) return [0, kolonlar.length];
    const sol = (yatay - 1) * YATAY_BLOK;
    const sag = (yatay + 2) * YATAY_BLOK + genislik;
    let a = 0;
    while (a < kolonlar.length && solKenar[a + 1]! <= sol) a++;
    let b = a;
    while (b < kolonlar.length && solKenar[b]! < sag) b++;
    return [a, b];
  }, [genislik, yatay, solKenar, kolonlar.length]);
  const sonGorunen = Math.min(siralar.length - 1, Math.floor((ust + BLOK_PX + yukseklik - baslikYuksekligi) / SATIR_YUKSEKLIGI));

  const dahaVar = d.dahaVar();
  const filtreVar = d.filtreVar();
  useEffect(() => d.sayfala(sonGorunen), [d, dahaVar, g.yukleniyor, g.tumuGetiriliyor, filtreVar, sonGorunen, siralar.length]);

  // ---- selection, scrolling into view ----
  gosterRef.current = (r: number, c: number) => {
    const el = kapRef.current;
    if (!el) return;
    const y = r * SATIR_YUKSEKLIGI;
    const alanY = el.clientHeight - baslikYuksekligi;
    if (y < el.scrollTop) el.scrollTop = y;
    else if (y + SATIR_YUKSEKLIGI > el.scrollTop + alanY) el.scrollTop = y + SATIR_YUKSEKLIGI - alanY;
    if (c >= donukSayisi) {
      // Frozen columns cover the left of the view.
      const donukGen = solKenar[donukSayisi]!;
      if (solKenar[c]! < el.scrollLeft + donukGen) el.scrollLeft = solKenar[c]! - donukGen;
      else if (solKenar[c + 1]! > el.scrollLeft + el.clientWidth) el.scrollLeft = solKenar[c + 1]! - el.clientWidth;
    }
  };
  const aralik = d.aralik();
  const kopyala = (tur: KopyaTuru) => d.kopyala(tur, ayar);

  useEffect(() => {
    const kaydet = o.eylemKaydet;
    if (!kaydet) return;
    kaydet({ aktar: (t) => d.aktar(t) });
    return () => kaydet(null);
  }, [d, o.eylemKaydet]);

  // ---- editing ----
  const kimlik = (i: number): string | null => {
    const s = tumSatirlar[i];
    return s ? satirKimligi(s) : null;
  };
  useEffect(() => d.duzenlemeDegisti(), [d, dz]);
  const alanDugumu = alan && (
    <input
      className="izgara-alan"
      autoFocus
      value={alan.metin}
      aria-label={kolonlar[alan.c]}
      onChange={(e) => d.alanYaz(e.target.value)}
      onMouseDown={(e) => e.stopPropagation()}
      onDoubleClick={(e) => e.stopPropagation()}
      onKeyDown={(e) => {
        e.stopPropagation();
        if (e.key === "Enter") {
          e.preventDefault();
          d.alanBitir(true);
        } else if (e.key === "Escape") {
          e.preventDefault();
          d.alanBitir(false);
        } else if (e.key === "Tab") {
          e.preventDefault();
          d.alanBitir(true, e.shiftKey ? -1 : 1);
        }
      }}
      onBlur={() => d.alanBitir(true)}
    />
  );
  // eslint-disable-next-line react-hooks/exhaustive-deps
  useEffect(() => d.satirSayisiDegisti(), [siralar.length]);
  const yapistir = (e: React.ClipboardEvent<HTMLDivElement>) => {
    if (!dz || (e.target as HTMLElement).tagName === "INPUT") return;
    if (d.yapistir(e.clipboardData.getData("text/plain"))) e.preventDefault();
  };

  // ---- keys ----
  const tusla = (e: React.KeyboardEvent<HTMLDivElement>) => {
    if ((e.target as HTMLElement).tagName === "INPUT") return;
    const r = d.tus(e, ayar);
    if (!r) return;
    e.preventDefault();
    if (r.yayma) e.stopPropagation();
  };

  // The window's select-all, sent to the grid's own element.
  useEffect(() => {
    const el = kapRef.current;
    if (!el) return;
    el.addEventListener("grid-tumunu-sec", d.tumunuSec);
    return () => el.removeEventListener("grid-tumunu-sec", d.tumunuSec);
  }, [d]);

  // ---- mouse ----
  useEffect(() => {
    window.addEventListener("mouseup", d.surukleBitti);
    return () => window.removeEventListener("mouseup", d.surukleBitti);
  }, [d]);

  // ---- column widths ----
  const boyutla = (e: FareOlayi, kolon: string, ilkGen: number) => {
    e.preventDefault();
    e.stopPropagation();
    const x0 = e.clientX;
    let simdi = ilkGen;
    const hareket = (m: MouseEvent) => {
      simdi = genislikSinirla(ilkGen + m.clientX - x0);
      d.genislikGoster(kolon, simdi);
    };
    const bitir = () => {
      window.removeEventListener("mousemove", hareket);
      window.removeEventListener("mouseup", bitir);
      d.genislikKaydet({ ...d.durum.genislikler, [kolon]: simdi });
    };
    window.addEventListener("mousemove", hareket);
    window.addEventListener("mouseup", bitir);
  };

  const sabitStil = (c: number): CSSProperties | undefined =>
    c < donukSayisi ? { position: "sticky", left: solKenar[c], zIndex: 1 } : undefined;

  const kismi = dahaVar && (siralama || filtreVar) ? (siralama && filtreVar ? "grid.kismi-ikisi" : siralama ? "grid.kismi-siralama" : "grid.kismi-filtre") : null;
  const rozet = (s: Siralama | null, k: string) => (s?.kolon === k ? (s.yon === "artan" ? " ▲" : " ▼") : "");

  // The rows' handlers, stable across draws: the controller reads the current draw.
  const olaylar = useMemo<SatirOlaylari>(
    () => ({
      bas: (e, r, c) => d.hucreBas(e.button, e.shiftKey, r, c),
      uzerinde: d.hucreUzerinde,
      cift: d.cift,
      menu: (e) => {
        e.preventDefault();
        d.menuAc({ x: e.clientX, y: e.clientY, tur: "hucre" });
      },
      noSec: d.satirSec,
      noCift: d.kayitAc,
    }),
    [d],
  );

  // The rows go in blocks of TAMPON_SATIR, each block at its own place in the body: rows entering and leaving the
  // view move no other row, and the page lays out and paints a few placed blocks instead of a placed element for
  // every row and row number.
  const noIpucu = arayuzMetin("grid.satir-kayit-ipucu");
  const satirlar = [];
  const numaralar = [];
  for (let b0 = ilk - (ilk % TAMPON_SATIR); b0 < son; b0 += TAMPON_SATIR) {
    const blokSatirlari = [];
    const blokNumaralari = [];
    for (let r = Math.max(b0, ilk); r < Math.min(b0 + TAMPON_SATIR, son); r++) {
      const i = siralar[r]!;
      blokNumaralari.push(<SatirNumarasi key={i} r={r} ipucu={noIpucu} olaylar={olaylar} />);
      blokSatirlari.push(
        <IzgaraSatiri
          key={i}
          r={r}
          satir={tumSatirlar[i]!}
          degisim={degisenler?.get(kimlik(i) ?? "")}
          durum={dz ? (silinenler.has(kimlik(i) ?? "") ? " silindi" : i >= o.satirlar.length ? " yeni" : "") : ""}
          alanC={alan && alan.i === i ? alan.c : -1}
          alanDugum={alan && alan.i === i ? alanDugumu : null}
          kolonlar={kolonlar}
          tipler={tipler}
          gen={gen}
          solKenar={solKenar}
          donuk={donukSayisi}
          kIlk={kIlk}
          kSon={kSon}
          sigan={sigan}
          ayar={ayar}
          nullMetni={nullMetni}
          c1={aralik && r >= aralik.r1 && r <= aralik.r2 ? aralik.c1 : -1}
          c2={aralik && r >= aralik.r1 && r <= aralik.r2 ? aralik.c2 : -1}
          odak={secim && secim.son.r === r ? secim.son.c : -1}
          isabet={bulAcik ? isabetKumesi : null}
          i={i}
          olaylar={olaylar}
        />,
      );
    }
    const ust = { top: Math.max(b0, ilk) * SATIR_YUKSEKLIGI };
    numaralar.push(
      <div key={b0} className="izgara-blok" style={ust}>
        {blokNumaralari}
      </div>,
    );
    satirlar.push(
      <div key={b0} className="izgara-blok" style={ust}>
        {blokSatirlari}
      </div>,
    );
  }

  // The header and the filter row stay the same element while the view scrolls, so scrolling re-renders rows only.
  const baslik = useMemo(
    () => (
      <>
    <div className="izgara-baslik" style={{ width: toplamGenislik }} role="row">
      <div className="izgara-no izgara-kose" style={{ width: SATIR_NO_GENISLIGI }} />
      {kolonlar.map((k, c) => (
        <div
          key={k}
          role="columnheader"
          className={`izgara-bh${c < donukSayisi ? " donuk" : ""}`}
          style={{ width: gen[c], ...sabitStil(c) }}
          title={tipler[c] ? `${k} · ${tipler[c]}` : k}
          aria-sort={siralama?.kolon === k ? (siralama.yon === "artan" ? "ascending" : "descending") : undefined}
          onClick={() => d.siralamaDegistir(k)}
          onContextMenu={(e) => {
            e.preventDefault();
            d.menuAc({ x: e.clientX, y: e.clientY, tur: "baslik", kolon: k });
          }}
        >
          <span className="izgara-bh-ad">
            {k}
            {rozet(siralama, k)}
          </span>
          <span className="izgara-boyut" onMouseDown={(e) => boyutla(e, k, gen[c]!)} onClick={(e) => e.stopPropagation()} />
        </div>
      ))}
    </div>
    {filtreAcik && (
      <div className="izgara-filtre" style={{ width: toplamGenislik }}>
        <div className="izgara-no izgara-kose" style={{ width: SATIR_NO_GENISLIGI }} />
        {kolonlar.map((k, c) => (
          <div key={k} className="izgara-fh" style={{ width: gen[c], ...sabitStil(c) }}>
            <input
              value={filtreler[k] ?? ""}
              placeholder={arayuzMetin("grid.filtre-kolon", k)}
              aria-label={arayuzMetin("grid.filtre-kolon", k)}
              onChange={(e) => d.filtreYaz(k, e.target.value)}
            />
          </div>
        ))}
      </div>
    )}
      </>
    ),
    // The handlers read state through setters and the widths listed here.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [kolonlar, gen, genislikler, tipler, siralama, donukSayisi, solKenar, toplamGenislik, filtreAcik, filtreler],
  );

  // The toolbar and the status line stay the same elements while the view scrolls (their texts and the selection's
  // sum are not made again for every scrolled frame): they follow the controller's state, the host's properties,
  // the settings and the rows and columns shown.
  const arac = useMemo(
    () => (
      <div className="izgara-arac">
        <button type="button" aria-pressed={filtreAcik} title={arayuzMetin(filtreAcik ? "grid.filtre-gizle" : "grid.filtre-goster")} onClick={() => d.filtreAcKapat()}>
          {arayuzMetin("grid.filtre")}
        </button>
        <button type="button" aria-pressed={bulAcik} title={arayuzMetin("grid.ara-ipucu")} onClick={() => (bulAcik ? d.bulKapat() : d.bulAc())}>
          {arayuzMetin("grid.ara")}
        </button>
        <button
          type="button"
          title={arayuzMetin("grid.kayit-ipucu")}
          disabled={siralar.length === 0}
          onClick={() => d.kayitAc(secim?.son.r ?? 0)}
        >
          {arayuzMetin("grid.kayit")}
        </button>
        <AktarMenusu tumu={!!o.tumunuAktar} onSec={(t) => d.aktar(t)} />
        {o.kilit && <KilitDugmeleri kilit={o.kilit} duzenleme={dz} onSatirEkle={d.satirEkle} />}
        {bulAcik && (
          <span className="izgara-bul">
            <input
              ref={bulRef}
              value={aranan}
              placeholder={arayuzMetin("grid.ara-yer")}
              aria-label={arayuzMetin("grid.ara")}
              onChange={(e) => d.arananYaz(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === "Enter") {
                  e.preventDefault();
                  d.isabetIlerle(e.shiftKey);
                } else if (e.key === "Escape") {
                  e.preventDefault();
                  e.stopPropagation();
                  d.bulKapat();
                }
              }}
            />
            <label title={arayuzMetin("grid.ara-regex-ipucu")}>
              <input type="checkbox" checked={regex} onChange={(e) => d.regexAyarla(e.target.checked)} />
              .*
            </label>
            <span className="izgara-bul-sayac">
              {aranan === "" ? "" : isabetler.length === 0 ? arayuzMetin("grid.ara-yok") : `${Math.max(0, isabet) + 1}/${isabetler.length}${bulma?.fazla ? "+" : ""}`}
            </span>
            <button type="button" title={arayuzMetin("grid.ara-onceki")} onClick={() => d.isabetSec(isabet - 1)}>
              ↑
            </button>
            <button type="button" title={arayuzMetin("grid.ara-sonraki")} onClick={() => d.isabetSec(isabet + 1)}>
              ↓
            </button>
          </span>
        )}
      </div>
    ),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [o, g, ayar, siralar, kolonlar, bulma],
  );
  const durum = useMemo(() => {
    const ozet = d.ozet(ayar);
    return (
      <div className="izgara-durum" role="status">
        <span>
          {filtreVar ? arayuzMetin("grid.satir-filtreli", yuklu.length, o.satirlar.length) : arayuzMetin("grid.satir", o.satirlar.length)}
          {dahaVar && ` ${arayuzMetin("grid.devam")}`}
        </span>
        {typeof o.sureMs === "number" && <span>{sureYazisi(o.sureMs, arayuzMetin("ortak.sn"))}</span>}
        {g.aktarDurumu && (
          <span data-testid="grid-aktar-sonuc" className={`izgara-aktar-sonuc ${g.aktarDurumu.tur}`}>
            {g.aktarDurumu.metin}
          </span>
        )}
        {ozet && (
          <span className="izgara-ozet">
            {arayuzMetin("grid.ozet", ozet.toplam.toLocaleString(ayar.dil === "tr" ? "tr-TR" : "en-US"), ozet.ortalama.toLocaleString(ayar.dil === "tr" ? "tr-TR" : "en-US"), ozet.adet)}
          </span>
        )}
        {kismi && (
          <span className="izgara-kismi">
            {arayuzMetin(kismi)}{" "}
            <button type="button" disabled={g.tumuGetiriliyor} onClick={() => void d.tumunuGetir()}>
              {arayuzMetin(g.tumuGetiriliyor ? "grid.tumu-getiriliyor" : "grid.tumunu-getir")}
            </button>
          </span>
        )}
      </div>
    );
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [o, g, ayar, siralar, yuklu, kolonlar, tumSatirlar]);

  return (
    <div className="izgara" data-satir={o.satirlar.length}>
      {arac}
      <div
        className="izgara-kaydirma"
        ref={kapRef}
        tabIndex={0}
        data-kendi-tuslari="cmd+f"
        role="grid"
        aria-rowcount={siralar.length}
        aria-colcount={kolonlar.length}
        onScroll={(e) => {
          // The new rows go into the page before this frame is drawn, not in a task after it.
          const b = Math.floor(e.currentTarget.scrollTop / (TAMPON_SATIR * SATIR_YUKSEKLIGI));
          const y = Math.floor(e.currentTarget.scrollLeft / YATAY_BLOK);
          if (b !== blok || y !== yatay)
            flushSync(() => {
              setBlok(b);
              setYatay(y);
            });
        }}
        onKeyDown={tusla}
        onPaste={yapistir}
      >
        {baslik}
        <div className="izgara-govde" style={{ height: siralar.length * SATIR_YUKSEKLIGI, width: toplamGenislik }}>
          {/* The row numbers are one column that stays at the left edge, not a sticky cell in every row. */}
          <div className="izgara-nolar" style={{ width: SATIR_NO_GENISLIGI }}>
            {numaralar}
          </div>
          <div className="izgara-hucreler" style={{ width: toplamGenislik - SATIR_NO_GENISLIGI }}>
            {satirlar}
          </div>
        </div>
      </div>
      {durum}
      {kayit !== null && siralar.length > 0 && (
        <KayitGorunumu
          r={Math.min(kayit, siralar.length - 1)}
          toplam={siralar.length}
          satir={tumSatirlar[siralar[Math.min(kayit, siralar.length - 1)]!]!}
          kolonlar={kolonlar}
          tipler={tipler}
          ayar={ayar}
          nullMetni={nullMetni}
          onGit={(r) => d.kayitGit(r)}
          onKapat={() => d.kayitAc(null)}
        />
      )}
      {g.hucre && (
        <HucreGorunumu
          kolon={g.hucre.kolon}
          deger={g.hucre.deger}
          kaydet={{
            metin: (m, ad) => d.ortam().kaydetMetin(m, ad),
            ikili: (b, ad) => d.ortam().kaydetIkili(b, ad),
            getir: (t) => d.ortam().getir(t),
          }}
          onKapat={() => d.hucreKapat()}
        />
      )}
      {g.insertAcik && (
        <InsertDiyalogu
          veri={{ ...d.aktarVerisi(), ikiliHex: new Map() }}
          ayar={{ tarihFormati: ayar.tarihFormati, zamanDamgasiFormati: ayar.zamanDamgasiFormati }}
          tablo={o.insertTablo ?? ""}
          onKopyala={(m) => void panoyaYaz(m)}
          onKaydet={(t) => d.insertKaydet(t)}
          onKapat={() => d.insertKapat()}
        />
      )}
      {menu && (
        <IzgaraMenusu x={menu.x} y={menu.y} onKapat={() => d.menuAc(null)}>
          {menu.tur === "hucre"
            ? [
                ["grid.kopyala-secim", () => kopyala("secim")],
                ["grid.kopyala-secim-baslikli", () => kopyala("secim-baslikli")],
                ["grid.kopyala-satir", () => kopyala("satir")],
                ["grid.kopyala-hepsi", () => kopyala("hepsi")],
                ["grid.kopyala-duz", () => kopyala("duz")],
                ...(d.gecerliSecim() ? [["grid.menu-hucre-goster", () => d.seciliHucreyiAc()] as const] : []),
                ...(dz && d.gecerliSecim()
                  ? ([
                      ["grid.menu-duzenle", () => d.alanAc(secim!.son.r, secim!.son.c)],
                      ["grid.menu-satir-sil", () => d.seciliSatirlariSil()],
                    ] as const)
                  : []),
              ]
            : [
                ["grid.kolon-sec", () => d.kolonSec(menu.kolon!)],
                ["grid.kolon-gizle", () => d.kolonGizle(menu.kolon!)],
                ...(gizliSayisi > 0 ? [["grid.kolon-goster", () => d.kolonlariGoster(), gizliSayisi] as const] : []),
                donukSayisi > 0
                  ? (["grid.dondur-kaldir", () => d.dondur(null)] as const)
                  : (["grid.dondur", () => d.dondur(menu.kolon!)] as const),
                ["grid.genislik-sifirla", () => d.genislikKaydet({})],
              ]}
        </IzgaraMenusu>
      )}
    </div>
  );
}

interface SatirOzellikleri {
  r: number;
  satir: Satir;
  kolonlar: string[];
  tipler: (string | undefined)[];
  gen: number[];
  solKenar: number[];
  donuk: number;
  // The columns in the page besides the frozen ones: [kIlk, kSon).
  kIlk: number;
  kSon: number;
  // Per column, how many characters of plain text surely fit in a cell (0: no text is known to fit).
  sigan: number[];
  ayar: BicimAyari;
  nullMetni: string;
  c1: number;
  c2: number;
  odak: number;
  isabet: ReadonlySet<string> | null;
  // The row's index among the loaded rows.
  i: number;
  olaylar: SatirOlaylari;
  // While editing: the row's new texts, " silindi" or " yeni", and the open field's column and element.
  degisim?: Readonly<Record<string, string>> | undefined;
  durum?: string;
  alanC?: number;
  alanDugum?: React.ReactNode;
}

interface SatirOlaylari {
  bas(e: FareOlayi, r: number, c: number): void;
  uzerinde(r: number, c: number): void;
  cift(i: number, c: number): void;
  menu(e: FareOlayi): void;
  noSec(r: number): void;
  noCift(r: number): void;
}

// The cell under a mouse event, from the row's one handler.
function olayKolonu(e: FareOlayi): number {
  const h = (e.target as HTMLElement).closest?.("[data-c]");
  return h ? Number(h.getAttribute("data-c")) : -1;
}

const SatirNumarasi = memo(function SatirNumarasi({ r, ipucu, olaylar }: { r: number; ipucu: string; olaylar: SatirOlaylari }) {
  return (
    <div className="izgara-no" title={ipucu} onClick={() => olaylar.noSec(r)} onDoubleClick={() => olaylar.noCift(r)}>
      {r + 1}
    </div>
  );
});

// One row; unchanged rows are not rendered again while the view scrolls. The row holds the mouse handlers for
// its cells, so a new row costs its cells' elements and no handler each.
const IzgaraSatiri = memo(function IzgaraSatiri(p: SatirOzellikleri) {
  const ol = p.olaylar;
  return (
    <div
      className={(p.r % 2 ? "izgara-satir cift" : "izgara-satir") + (p.durum ?? "")}
      role="row"
      aria-rowindex={p.r + 1}
      onContextMenu={ol.menu}
      onMouseDown={(e) => {
        const c = olayKolonu(e);
        if (c >= 0) ol.bas(e, p.r, c);
      }}
      onMouseOver={(e) => {
        const c = olayKolonu(e);
        if (c >= 0) ol.uzerinde(p.r, c);
      }}
      onDoubleClick={(e) => {
        const c = olayKolonu(e);
        if (c >= 0) ol.cift(p.i, c);
      }}
    >
      {satirHucreleri(p)}
    </div>
  );
});

function hucre(p: SatirOzellikleri, c: number) {
  const k = p.kolonlar[c]!;
  const yeniMetin = p.degisim?.[k];
  // An edited cell shows its new text as typed; an emptied one shows null.
  // A new row's cell without a value is blank: nothing has been typed there.
  const g =
    yeniMetin !== undefined
      ? { metin: yeniMetin === "" ? p.nullMetni : yeniMetin.replace(/\r?\n/g, "⏎ "), bos: yeniMetin === "", sag: false, rozet: undefined }
      : p.durum === " yeni"
        ? { metin: "", bos: false, sag: false, rozet: undefined }
        : hucreGorunumu(p.satir[k], p.tipler[c], p.ayar, p.nullMetni);
  const bolge = bolgeAdliMi(p.satir, k);
  const sigar = !g.bos && !g.rozet && c !== p.alanC && g.metin.length <= p.sigan[c]! && DUZ_METIN.test(g.metin);
  const sinif =
    "izgara-h" +
    (sigar ? " sigar" : "") +
    (g.sag ? " sag" : "") +
    (g.bos ? " bos" : "") +
    (c >= p.c1 && c <= p.c2 ? " secili" : "") +
    (c === p.odak ? " odak" : "") +
    (p.isabet?.has(`${p.r}:${c}`) ? " isabet" : "") +
    (c < p.donuk ? " donuk" : "") +
    (bolge ? " bolge" : "") +
    (yeniMetin !== undefined ? " degisti" : "") +
    (c === p.alanC ? " alanli" : "");
  return (
    <div
      key={k}
      role="gridcell"
      data-c={c}
      className={sinif}
      style={{ width: p.gen[c], ...(c < p.donuk ? { position: "sticky", left: p.solKenar[c] } : {}) }}
      title={bolge ? arayuzMetin("grid.tstz-bolge-ipucu") : undefined}
    >
      {c === p.alanC ? (
        p.alanDugum
      ) : (
        <>
          {g.rozet && <span className="izgara-rozet">{g.rozet}</span>}
          {g.metin}
        </>
      )}
    </div>
  );
}

// The frozen cells, a gap as wide as the columns left out, then the cells near the view.
function satirHucreleri(p: SatirOzellikleri) {
  const l = [];
  for (let c = 0; c < p.donuk; c++) l.push(hucre(p, c));
  const bas = Math.max(p.kIlk, p.donuk);
  const bosluk = p.solKenar[bas]! - p.solKenar[p.donuk]!;
  if (bosluk > 0) l.push(<div key="\0bosluk" className="izgara-bosluk" style={{ width: bosluk }} />);
  for (let c = bas; c < p.kSon; c++) l.push(hucre(p, c));
  return l;
}

// Text of one-column characters only (printable ASCII): its width in a monospaced font is its length times the
// advance.
const DUZ_METIN = /^[\x20-\x7e]*$/;

// A cell's padding and right border, and two pixels and 2 % of the advance to spare: glyphs drawn at another zoom
// round differently from the measured ones.
const HUCRE_KENARI = 6 + 6 + 1 + 2;
const PAY = 1.02;

export function sigacakHarf(genislik: number, harfGen: number): number {
  if (!(harfGen > 0)) return 0;
  return Math.max(0, Math.floor((genislik - HUCRE_KENARI) / (harfGen * PAY)));
}

// The advance of the font that cells inside `kap` are drawn in, from twenty digits laid out there; 0 when the page
// lays nothing out.
function harfGenisligi(kap: HTMLElement): number {
  const s = document.createElement("span");
  s.className = "izgara-h-olcu";
  s.textContent = "0".repeat(20);
  kap.appendChild(s);
  try {
    const w = s.getBoundingClientRect().width / 20;
    return Number.isFinite(w) && w > 0 ? w : 0;
  } finally {
    s.remove();
  }
}

type MenuOgesi = readonly [string, () => void] | readonly [string, () => void, number];

function IzgaraMenusu({ x, y, onKapat, children, testId }: { x: number; y: number; onKapat(): void; children: readonly MenuOgesi[]; testId?: string }) {
  useMenuKapat(true, "izgara-menu", onKapat);
  return (
    <div className="izgara-menu" role="menu" style={{ left: x, top: y }} data-testid={testId}>
      {children.map(([anahtar, yap, deger]) => (
        <button
          key={anahtar}
          type="button"
          role="menuitem"
          data-testid={testId ? anahtar.replace(".", "-") : undefined}
          onClick={() => {
            onKapat();
            yap();
          }}
        >
          {arayuzMetin(anahtar, deger)}
        </button>
      ))}
    </div>
  );
}

// The lock button of an editable result, and while editing: add row, apply and discard.
function KilitDugmeleri({ kilit, duzenleme, onSatirEkle }: { kilit: IzgaraKilidi; duzenleme: IzgaraDuzeni | null; onSatirEkle(): void }) {
  if (!kilit.acik) {
    return (
      <button
        type="button"
        className="izgara-kilit"
        data-testid="grid-kilit-ac"
        disabled={!kilit.duzenlenebilir}
        title={arayuzMetin(kilit.duzenlenebilir ? "grid.kilit-ac-ipucu" : "grid.kilit-kapali-ipucu")}
        onClick={() => kilit.ac()}
      >
        {arayuzMetin("grid.kilit-ac")}
      </button>
    );
  }
  const n = duzenleme ? degisiklikSayisi(duzenleme.duzen) : 0;
  return (
    <>
      <button type="button" className="izgara-kilit acik" data-testid="grid-kilit-kapat" aria-pressed title={arayuzMetin("grid.kilit-acik-ipucu")} onClick={() => kilit.kapat()}>
        {arayuzMetin("grid.kilit-acik")}
      </button>
      {duzenleme && (
        <button type="button" data-testid="grid-satir-ekle" title={arayuzMetin("grid.satir-ekle-ipucu")} onClick={onSatirEkle}>
          {arayuzMetin("grid.satir-ekle")}
        </button>
      )}
      {duzenleme && n > 0 && (
        <>
          <button type="button" className="birincil" data-testid="grid-uygula" title={arayuzMetin("grid.uygula-ipucu")} onClick={() => duzenleme.uygula()}>
            {arayuzMetin("grid.uygula", n)}
          </button>
          <button type="button" data-testid="grid-vazgec" onClick={() => duzenleme.vazgec()}>
            {arayuzMetin("grid.vazgec-duzenleme")}
          </button>
        </>
      )}
    </>
  );
}

function AktarMenusu({ tumu, onSec }: { tumu: boolean; onSec(t: AktarimTuru): void }) {
  const [acik, setAcik] = useState<{ x: number; y: number } | null>(null);
  const turler: [AktarimTuru, string][] = [
    ["csv", "grid.aktar-csv"],
    ["xlsx", "grid.aktar-xlsx"],
    ["insert", "grid.aktar-insert"],
    ["json", "grid.aktar-json"],
    ...(tumu ? ([["tumu", "grid.aktar-tumu"]] as [AktarimTuru, string][]) : []),
  ];
  return (
    <>
      <button
        type="button"
        data-testid="grid-aktar"
        title={arayuzMetin("grid.aktar-ipucu")}
        onClick={(e) => {
          const r = e.currentTarget.getBoundingClientRect();
          setAcik({ x: r.left, y: r.bottom });
        }}
      >
        {arayuzMetin("grid.aktar")}
      </button>
      {acik && (
        <IzgaraMenusu x={acik.x} y={acik.y} onKapat={() => setAcik(null)} testId="grid-aktar-menu">
          {turler.map(([t, a]) => [a, () => onSec(t)] as const)}
        </IzgaraMenusu>
      )}
    </>
  );
}

function resimAdresi(d: Hucre): string | null {
  if (!ikiliMi(d) || !d.taban64 || d.kesildi) return null;
  const tur = resimTuru(d.hex ?? "");
  return tur ? `data:image/${tur.toLowerCase()};base64,${d.taban64}` : null;
}

interface KayitOzellikleri {
  r: number;
  toplam: number;
  satir: Satir;
  kolonlar: string[];
  tipler: (string | undefined)[];
  ayar: BicimAyari;
  nullMetni: string;
  onGit(r: number): void;
  onKapat(): void;
}

// One row as a list of column and value; pictures are shown, other binary values as text or hex.
function KayitGorunumu(p: KayitOzellikleri) {
  return (
    <div className="izgara-kayit" role="dialog" aria-label={arayuzMetin("grid.kayit-baslik", p.r + 1, p.toplam)}>
      <div className="izgara-kayit-ust">
        <strong>{arayuzMetin("grid.kayit-baslik", p.r + 1, p.toplam)}</strong>
        <button type="button" disabled={p.r === 0} onClick={() => p.onGit(p.r - 1)}>
          {arayuzMetin("grid.kayit-onceki")}
        </button>
        <button type="button" disabled={p.r >= p.toplam - 1} onClick={() => p.onGit(p.r + 1)}>
          {arayuzMetin("grid.kayit-sonraki")}
        </button>
        <button type="button" aria-label={arayuzMetin("ortak.kapat")} onClick={p.onKapat}>
          ×
        </button>
      </div>
      <dl>
        {p.kolonlar
          .filter((k) => k !== ROWID_KOLONU)
          .map((k, c) => {
            const d = p.satir[k];
            const resim = resimAdresi(d);
            const g = hucreGorunumu(d, p.tipler[c], p.ayar, p.nullMetni);
            return (
              <div key={k} className="izgara-kayit-satir">
                <dt>{k}</dt>
                <dd className={g.bos ? "bos" : undefined}>{resim ? <img src={resim} alt={k} /> : g.metin}</dd>
              </div>
            );
          })}
      </dl>
    </div>
  );
}
