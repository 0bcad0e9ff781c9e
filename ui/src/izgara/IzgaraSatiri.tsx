// The result grid's rows: the blocks of rows and row numbers in view, one memoised row and its cells, and the
// measure of the cells' font by which a cell whose text surely fits goes without its own clip.
import { memo, useMemo, type ReactNode, type MouseEvent as FareOlayi } from "react";
import { bolgeAdliMi } from "../cagri/komut";
import { arayuzMetin } from "../dil/metin";
import { hucreGorunumu, type BicimAyari } from "../aktar/bicim";
import { satirKimligi, type Duzen } from "./duzen";
import type { IzgaraAlani, IzgaraDenetcisi } from "./izgara-denetci";
import type { Dikdortgen, Satir } from "./model";
import type { Secim } from "./secim";

export const SATIR_YUKSEKLIGI = 24;
export const TAMPON_SATIR = 8;
export const SATIR_NO_GENISLIGI = 56;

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

export interface SatirOlaylari {
  bas(e: FareOlayi, r: number, c: number): void;
  uzerinde(r: number, c: number): void;
  cift(i: number, c: number): void;
  menu(e: FareOlayi): void;
  noSec(r: number): void;
  noCift(r: number): void;
}

// The rows' handlers, stable across draws: the controller reads the current draw.
export function useSatirOlaylari(d: IzgaraDenetcisi): SatirOlaylari {
  return useMemo<SatirOlaylari>(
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
export function harfGenisligi(kap: HTMLElement): number {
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

// What every row of one draw shares.
export type SatirOrtagi = Pick<
  SatirOzellikleri,
  "kolonlar" | "tipler" | "gen" | "solKenar" | "donuk" | "kIlk" | "kSon" | "sigan" | "ayar" | "nullMetni" | "olaylar"
>;

export interface BlokGirdisi {
  // The shown rows [ilk, son) to draw.
  ilk: number;
  son: number;
  siralar: readonly number[];
  tumSatirlar: readonly Satir[];
  // The loaded rows: those after them are new ones.
  yukluSayisi: number;
  // While editing: the pending edits.
  duzen: Duzen | null;
  silinenler: ReadonlySet<string>;
  alan: IzgaraAlani | null;
  alanDugumu: ReactNode;
  aralik: Dikdortgen | null;
  secim: Secim | null;
  isabet: ReadonlySet<string> | null;
}

// The rows go in blocks of TAMPON_SATIR, each block at its own place in the body: rows entering and leaving the
// view move no other row, and the page lays out and paints a few placed blocks instead of a placed element for
// every row and row number.
export function satirBloklari(b: BlokGirdisi, p: SatirOrtagi): { satirlar: ReactNode[]; numaralar: ReactNode[] } {
  const { ilk, son, siralar, tumSatirlar, alan, aralik, secim } = b;
  const degisenler = b.duzen?.degisenler ?? null;
  const kimlik = (i: number): string | null => {
    const s = tumSatirlar[i];
    return s ? satirKimligi(s) : null;
  };
  const noIpucu = arayuzMetin("grid.satir-kayit-ipucu");
  const satirlar = [];
  const numaralar = [];
  for (let b0 = ilk - (ilk % TAMPON_SATIR); b0 < son; b0 += TAMPON_SATIR) {
    const blokSatirlari = [];
    const blokNumaralari = [];
    for (let r = Math.max(b0, ilk); r < Math.min(b0 + TAMPON_SATIR, son); r++) {
      const i = siralar[r]!;
      blokNumaralari.push(<SatirNumarasi key={i} r={r} ipucu={noIpucu} olaylar={p.olaylar} />);
      blokSatirlari.push(
        <IzgaraSatiri
          key={i}
          r={r}
          satir={tumSatirlar[i]!}
          degisim={degisenler?.get(kimlik(i) ?? "")}
          durum={b.duzen ? (b.silinenler.has(kimlik(i) ?? "") ? " silindi" : i >= b.yukluSayisi ? " yeni" : "") : ""}
          alanC={alan && alan.i === i ? alan.c : -1}
          alanDugum={alan && alan.i === i ? b.alanDugumu : null}
          {...p}
          c1={aralik && r >= aralik.r1 && r <= aralik.r2 ? aralik.c1 : -1}
          c2={aralik && r >= aralik.r1 && r <= aralik.r2 ? aralik.c2 : -1}
          odak={secim && secim.son.r === r ? secim.son.c : -1}
          isabet={b.isabet}
          i={i}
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
  return { satirlar, numaralar };
}
