// The result grid: one query result as a virtual table (only the rows in view plus 8 above and below are in the
// page), with sorting, column filters, find, cell and range selection, copying, the Σ line, resizable, hideable
// and frozen columns, paging through the host and a record view. The grid never talks to the database: more rows
// come from `dahaFazla`, the export of all rows from `tumunuAktar`; the file exports of the loaded rows are
// built here (ui/src/aktar) and only saved through the core. The cell viewer is the host's (`hucreGoster`). The
// state and the work are `IzgaraDenetcisi`'s (izgara-denetci.ts); this lays out the rows and columns in view and
// draws them.
import { useEffect, useMemo, useReducer, useRef, useState, useSyncExternalStore } from "react";
import { flushSync } from "react-dom";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import { yerelDepo } from "../ayarlar/yerel-depo";
import { arayuzDili, arayuzMetin } from "../dil/metin";
import type { AktarimOrtami } from "../aktar/calistir";
import { InsertDiyalogu } from "../aktar/InsertDiyalogu";
import { gorunurAralik } from "../ortak/SanalListe";
import { HucreGorunumu } from "./HucreGorunumu";
import type { Duzen } from "./duzen";
import type { BicimAyari, Hucre } from "../aktar/bicim";
import { genislikAnahtari, hucreyeKaydir, kolonAraligi, kolonKenarlari, VARSAYILAN_GENISLIK, type Satir } from "./model";
import { IzgaraDenetcisi } from "./izgara-denetci";
import { useGorunenSatirlar, useKapOlcusu } from "./cizim";
import { SATIR_NO_GENISLIGI, SATIR_YUKSEKLIGI, satirBloklari, sigacakHarf, TAMPON_SATIR, useSatirOlaylari } from "./IzgaraSatiri";
import { DuzenAlani, IzgaraAraci, IzgaraBasligi, IzgaraDurumSatiri, IzgaraMenusu, KayitGorunumu } from "./IzgaraParcalari";
import "./izgara.css";

export { SATIR_NO_GENISLIGI, SATIR_YUKSEKLIGI, sigacakHarf, TAMPON_SATIR } from "./IzgaraSatiri";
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
  const { genislikler, siralama, filtreAcik, filtreler, secim, bulAcik, kayit, menu, alan } = g;

  // The view's position in blocks of the buffer's height: the rendered rows change only when a block boundary is
  // crossed, not on every scrolled pixel.
  const [blok, setBlok] = useState(0);
  // Across, the same in blocks of YATAY_BLOK pixels: only the columns near the view are in the page.
  const [yatay, setYatay] = useState(0);

  const { kolonlar, dz, silinenler, tumSatirlar, yuklu, siralar, tipler, bulma, isabetler, isabetKumesi } = useGorunenSatirlar(o, g, ayar);

  const gen = useMemo(() => kolonlar.map((k) => genislikler[k] ?? VARSAYILAN_GENISLIK), [kolonlar, genislikler]);
  const solKenar = useMemo(() => kolonKenarlari(gen, SATIR_NO_GENISLIGI), [gen]);
  const toplamGenislik = solKenar[solKenar.length - 1]!;
  const donukSayisi = Math.min(g.donuk, kolonlar.length);

  const { yukseklik, genislik, harfGen } = useKapOlcusu(kapRef);
  const sigan = useMemo(() => gen.map((g) => sigacakHarf(g, harfGen)), [gen, harfGen]);

  const baslikYuksekligi = SATIR_YUKSEKLIGI * (filtreAcik ? 2 : 1);
  const gorunenSatir = Math.max(1, Math.floor((yukseklik - baslikYuksekligi) / SATIR_YUKSEKLIGI));
  d.cizim = { kolonlar, tumSatirlar, yuklu, siralar, tipler, isabetler, gorunenSatir };
  const BLOK_PX = TAMPON_SATIR * SATIR_YUKSEKLIGI;
  const ust = blok * BLOK_PX;
  const { bas: ilk, son } = gorunurAralik(siralar.length, ust, BLOK_PX + yukseklik, SATIR_YUKSEKLIGI, TAMPON_SATIR);
  const [kIlk, kSon] = useMemo(() => kolonAraligi(solKenar, genislik, yatay, YATAY_BLOK), [genislik, yatay, solKenar]);
  const sonGorunen = Math.min(siralar.length - 1, Math.floor((ust + BLOK_PX + yukseklik - baslikYuksekligi) / SATIR_YUKSEKLIGI));

  const dahaVar = d.dahaVar();
  const filtreVar = d.filtreVar();
  useEffect(() => d.sayfala(sonGorunen), [d, dahaVar, g.yukleniyor, g.tumuGetiriliyor, filtreVar, sonGorunen, siralar.length]);

  // ---- selection, scrolling into view ----
  gosterRef.current = (r: number, c: number) => {
    const el = kapRef.current;
    if (!el) return;
    const k = { ust: el.scrollTop, sol: el.scrollLeft, yukseklik: el.clientHeight, genislik: el.clientWidth };
    const y = hucreyeKaydir(k, r, c, { satir: SATIR_YUKSEKLIGI, baslik: baslikYuksekligi, donuk: donukSayisi, solKenar });
    if (y.ust !== k.ust) el.scrollTop = y.ust;
    if (y.sol !== k.sol) el.scrollLeft = y.sol;
  };

  useEffect(() => {
    const kaydet = o.eylemKaydet;
    if (!kaydet) return;
    kaydet({ aktar: (t) => d.aktar(t) });
    return () => kaydet(null);
  }, [d, o.eylemKaydet]);

  // ---- editing ----
  useEffect(() => d.duzenlemeDegisti(), [d, dz]);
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

  const olaylar = useSatirOlaylari(d);

  const { satirlar, numaralar } = satirBloklari(
    {
      ilk,
      son,
      siralar,
      tumSatirlar,
      yukluSayisi: o.satirlar.length,
      duzen: dz?.duzen ?? null,
      silinenler,
      alan,
      alanDugumu: alan && <DuzenAlani d={d} metin={alan.metin} etiket={kolonlar[alan.c]} />,
      aralik: d.aralik(),
      secim,
      isabet: bulAcik ? isabetKumesi : null,
    },
    { kolonlar, tipler, gen, solKenar, donuk: donukSayisi, kIlk, kSon, sigan, ayar, nullMetni, olaylar },
  );

  // The header and the filter row stay the same element while the view scrolls, so scrolling re-renders rows only.
  const baslik = useMemo(
    () => (
      <IzgaraBasligi
        d={d}
        kolonlar={kolonlar}
        gen={gen}
        tipler={tipler}
        siralama={siralama}
        donukSayisi={donukSayisi}
        solKenar={solKenar}
        toplamGenislik={toplamGenislik}
        filtreAcik={filtreAcik}
        filtreler={filtreler}
      />
    ),
    // The handlers read state through setters and the widths listed here.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [kolonlar, gen, genislikler, tipler, siralama, donukSayisi, solKenar, toplamGenislik, filtreAcik, filtreler],
  );

  // The toolbar and the status line stay the same elements while the view scrolls (their texts and the selection's
  // sum are not made again for every scrolled frame): they follow the controller's state, the host's properties,
  // the settings and the rows and columns shown.
  const arac = useMemo(
    () => <IzgaraAraci d={d} o={o} g={g} satirVar={siralar.length > 0} bulma={bulma} bulRef={bulRef} />,
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [o, g, ayar, siralar, kolonlar, bulma],
  );
  const durum = useMemo(
    () => <IzgaraDurumSatiri d={d} o={o} g={g} ayar={ayar} yukluSayisi={yuklu.length} />,
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [o, g, ayar, siralar, yuklu, kolonlar, tumSatirlar],
  );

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
          {d.menuOgeleri(ayar)}
        </IzgaraMenusu>
      )}
    </div>
  );
}
