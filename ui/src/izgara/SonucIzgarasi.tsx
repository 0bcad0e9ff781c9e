// The result grid: one query result as a virtual table (only the rows in view plus 8 above and below are in the
// page), with sorting, column filters, find, cell and range selection, copying, the Σ line, resizable, hideable
// and frozen columns, paging through the host and a record view. The grid never talks to the database: more rows
// come from `dahaFazla`, the export of all rows from `tumunuAktar`; the file exports of the loaded rows are
// built here (ui/src/aktar) and only saved through the core. The cell viewer is the host's (`hucreGoster`).
import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useReducer, useRef, useState, type CSSProperties, type MouseEvent as FareOlayi } from "react";
import { useMenuKapat } from "../ortak/menu-kapat";
import { flushSync } from "react-dom";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import { yerelDepo } from "../ayarlar/yerel-depo";
import { bolgeAdliMi } from "../cagri/komut";
import { arayuzDili, arayuzMetin } from "../dil/metin";
import { dosyayaAktar, type AktarimOrtami, type DosyaTuru } from "../aktar/calistir";
import { InsertDiyalogu } from "../aktar/InsertDiyalogu";
import { aktarimOrtami } from "../aktar/ortam";
import { yapistirilanSatirlar, YENI_ONEKI } from "../aktar/duzenleme";
import { HucreGorunumu } from "./HucreGorunumu";
import { degisiklikSayisi, hucreDuzenMetni, satirKimligi, yeniKimlik, type Duzen } from "./duzen";
import { hucreGorunumu, ikiliMi, resimTuru, sureYazisi, ROWID_KOLONU, type BicimAyari, type Hucre } from "../aktar/bicim";
import {
  bul,
  genislikAnahtari,
  genislikleriOku,
  genislikSinirla,
  gorunenSiralar,
  gorunurKolonlar,
  secimOzeti,
  secimTsv,
  satirTsv,
  siralamaDongusu,
  tipOf,
  tumuDuzMetin,
  tumuTsv,
  TUMUNU_GETIR_SINIRI,
  VARSAYILAN_GENISLIK,
  type KopyaGirdisi,
  type Satir,
  type Siralama,
} from "./model";
import { dikdortgen, tekHucre, tusaGore, type Secim } from "./secim";
import "./izgara.css";

export const SATIR_YUKSEKLIGI = 24;
export const TAMPON_SATIR = 8;
export const SATIR_NO_GENISLIGI = 56;
export const SONA_YAKIN = 40;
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

interface Menu {
  x: number;
  y: number;
  tur: "hucre" | "baslik";
  kolon?: string;
}

function IzgaraGovdesi(o: SonucIzgarasiOzellikleri & { anahtar: string }) {
  const [, tazele] = useReducer((x: number) => x + 1, 0);
  useEffect(() => ayarDinle(() => tazele()), []);
  const ham = bicimAyari();
  // One object per settings state, so unchanged rows are not rendered again.
  const ayar = useMemo(() => ham, [ham.bosDegerGoster, ham.sayiBicimi, ham.tarihFormati, ham.zamanDamgasiFormati, ham.dil]); // eslint-disable-line react-hooks/exhaustive-deps
  const nullMetni = arayuzMetin("grid.null");

  const [genislikler, setGenislikler] = useState<Record<string, number>>(() => genislikleriOku(yerelDepo()?.getItem(o.anahtar) ?? null));
  const [gizli, setGizli] = useState<ReadonlySet<string>>(new Set());
  const [donuk, setDonuk] = useState(0);
  const [siralama, setSiralama] = useState<Siralama | null>(null);
  const [filtreAcik, setFiltreAcik] = useState(false);
  const [filtreler, setFiltreler] = useState<Record<string, string>>({});
  const [secim, setSecim] = useState<Secim | null>(null);
  const [bulAcik, setBulAcik] = useState(false);
  const [aranan, setAranan] = useState("");
  const [regex, setRegex] = useState(false);
  const [isabet, setIsabet] = useState(-1);
  const [kayit, setKayit] = useState<number | null>(null);
  const [menu, setMenu] = useState<Menu | null>(null);
  // The view's position in blocks of the buffer's height: the rendered rows change only when a block boundary is
  // crossed, not on every scrolled pixel.
  const [blok, setBlok] = useState(0);
  const [yukseklik, setYukseklik] = useState(600);
  // Across, the same in blocks of YATAY_BLOK pixels: only the columns near the view are in the page.
  const [yatay, setYatay] = useState(0);
  const [genislik, setGenislik] = useState(0);
  const [yukleniyor, setYukleniyor] = useState(false);
  const [tumuGetiriliyor, setTumuGetiriliyor] = useState(false);

  const kapRef = useRef<HTMLDivElement>(null);
  const bulRef = useRef<HTMLInputElement>(null);
  const surukle = useRef(false);
  const ozRef = useRef(o);
  ozRef.current = o;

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
  const kopya: KopyaGirdisi = { satirlar: tumSatirlar, siralar, kolonlar, tumKolonlar: o.kolonlar, tipler: o.tipler, ayar };
  const bulma = useMemo(
    () => (bulAcik ? bul(aranan, regex, siralar, kolonlar, { satirlar: tumSatirlar, kolonlar: o.kolonlar, tipler: o.tipler, ayar }) : null),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [bulAcik, aranan, regex, siralar, kolonlar, tumSatirlar],
  );

  const gen = useMemo(() => kolonlar.map((k) => genislikler[k] ?? VARSAYILAN_GENISLIK), [kolonlar, genislikler]);
  const solKenar = useMemo(() => {
    const l = [SATIR_NO_GENISLIGI];
    for (const g of gen) l.push(l[l.length - 1]! + g);
    return l;
  }, [gen]);
  const toplamGenislik = solKenar[solKenar.length - 1]!;
  const donukSayisi = Math.min(donuk, kolonlar.length);

  // The size of the scrolled area follows the element.
  useLayoutEffect(() => {
    const el = kapRef.current;
    if (!el) return;
    const olc = () => {
      setYukseklik(el.clientHeight || 600);
      setGenislik(el.clientWidth);
    };
    olc();
    const g = new ResizeObserver(olc);
    g.observe(el);
    return () => g.disconnect();
  }, []);

  const baslikYuksekligi = SATIR_YUKSEKLIGI * (filtreAcik ? 2 : 1);
  const gorunenSatir = Math.max(1, Math.floor((yukseklik - baslikYuksekligi) / SATIR_YUKSEKLIGI));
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

  const dahaVar = o.bittiMi === false && !!o.dahaFazla;
  const filtreVar = Object.values(filtreler).some((f) => f !== "");

  // Paging: near the end of the loaded rows, one request at a time. With a filter the end would always be near,
  // so only "fetch all" loads more then.
  useEffect(() => {
    if (!dahaVar || yukleniyor || tumuGetiriliyor || filtreVar) return;
    if (sonGorunen < siralar.length - SONA_YAKIN) return;
    setYukleniyor(true);
    ozRef.current.dahaFazla!().finally(() => setYukleniyor(false));
  }, [dahaVar, yukleniyor, tumuGetiriliyor, filtreVar, sonGorunen, siralar.length]);

  const tumunuGetir = useCallback(async () => {
    setTumuGetiriliyor(true);
    try {
      for (let i = 0; i < TUMUNU_GETIR_SINIRI; i++) {
        const z = ozRef.current;
        if (z.bittiMi !== false || !z.dahaFazla) break;
        await z.dahaFazla();
        // Let the new rows render between requests.
        await new Promise((c) => setTimeout(c, 0));
      }
    } finally {
      setTumuGetiriliyor(false);
    }
  }, []);

  // ---- selection, scrolling into view ----
  const goster = useCallback(
    (r: number, c: number) => {
      const el = kapRef.current;
      if (!el) return;
      const y = r * SATIR_YUKSEKLIGI;
      const alan = el.clientHeight - baslikYuksekligi;
      if (y < el.scrollTop) el.scrollTop = y;
      else if (y + SATIR_YUKSEKLIGI > el.scrollTop + alan) el.scrollTop = y + SATIR_YUKSEKLIGI - alan;
      if (c >= donukSayisi) {
        // Frozen columns cover the left of the view.
        const donukGen = solKenar[donukSayisi]!;
        if (solKenar[c]! < el.scrollLeft + donukGen) el.scrollLeft = solKenar[c]! - donukGen;
        else if (solKenar[c + 1]! > el.scrollLeft + el.clientWidth) el.scrollLeft = solKenar[c + 1]! - el.clientWidth;
      }
    },
    [baslikYuksekligi, donukSayisi, solKenar],
  );

  const sec = useCallback(
    (s: Secim | null) => {
      setSecim(s);
      if (s) goster(s.son.r, s.son.c);
    },
    [goster],
  );

  // A selection left beyond the rows (deleted, filtered out) counts as none until the next click.
  const secimIcinde = (x: Secim | null): Secim | null =>
    x && Math.max(x.bas.r, x.son.r) < siralar.length && Math.max(x.bas.c, x.son.c) < kolonlar.length ? x : null;
  const aralik = secimIcinde(secim) ? dikdortgen(secim!) : null;
  const ozet = aralik ? secimOzeti(kopya, aralik) : null;

  const kopyala = (tur: "secim" | "secim-baslikli" | "satir" | "hepsi" | "duz") => {
    let metin = "";
    if (tur === "hepsi") metin = tumuTsv(kopya);
    else if (tur === "duz") metin = tumuDuzMetin(kopya);
    else if (!aralik || siralar.length === 0) return;
    else if (tur === "satir") metin = satirTsv(kopya, secim!.son.r);
    else metin = secimTsv(kopya, aralik, tur === "secim-baslikli");
    void panoyaYaz(metin);
  };

  // ---- exports: the rows as filtered and sorted, the visible columns without the row id ----
  const [aktarDurumu, setAktarDurumu] = useState<{ metin: string; tur: "tamam" | "iptal" | "hata" } | null>(null);
  const [insertAcik, setInsertAcik] = useState(false);
  const [hucre, setHucre] = useState<{ kolon: string; deger: Hucre } | null>(null);
  // The viewer of the host when it has one, else the grid's own.
  const hucreAc = (kolon: string, deger: Hucre, tip: string | undefined) => {
    const h = ozRef.current.hucreGoster;
    if (h) h(kolon, deger, tip);
    else setHucre({ kolon, deger });
  };
  const durumZamani = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => void (durumZamani.current && clearTimeout(durumZamani.current)), []);
  const aktarVerisi = () => {
    const k = kolonlar.filter((x) => x !== ROWID_KOLONU);
    return {
      kolonlar: k,
      tipler: k.map((x) => tipOf(o.kolonlar, o.tipler, x)),
      satirlar: yuklu.map((i) => o.satirlar[i]!),
      ad: o.aktarimAdi ?? o.insertTablo ?? null,
    };
  };
  const ortam = () => (ozRef.current.aktarimOrtami ?? aktarimOrtami)();
  const dosyaAktar = async (tur: DosyaTuru, tablo?: string) => {
    const r = await dosyayaAktar(tur, { ...aktarVerisi(), ...(tablo !== undefined ? { tablo } : {}) }, ortam());
    if (durumZamani.current) clearTimeout(durumZamani.current);
    setAktarDurumu({ metin: r.metin, tur: r.durum });
    durumZamani.current = setTimeout(() => setAktarDurumu(null), r.sure);
    if (r.mesaj) ozRef.current.onMesaj?.(r.mesaj, r.durum === "hata" ? "hata" : r.metin.includes(" · ") ? "uyari" : "bilgi");
  };
  const aktar = (tur: AktarimTuru): boolean => {
    if (tur === "tumu") {
      const t = ozRef.current.tumunuAktar;
      if (!t) return false;
      t();
    } else if (tur === "insert") setInsertAcik(true);
    else void dosyaAktar(tur);
    return true;
  };
  const aktarRef = useRef(aktar);
  aktarRef.current = aktar;
  useEffect(() => {
    const kaydet = o.eylemKaydet;
    if (!kaydet) return;
    kaydet({ aktar: (t) => aktarRef.current(t) });
    return () => kaydet(null);
  }, [o.eylemKaydet]);

  // ---- find ----
  const isabetler = bulma?.isabetler ?? [];
  const isabetSec = (i: number) => {
    if (isabetler.length === 0) return;
    const n = ((i % isabetler.length) + isabetler.length) % isabetler.length;
    setIsabet(n);
    const h = isabetler[n]!;
    sec(tekHucre(h.satir, h.kolon));
  };
  const bulKapat = () => {
    setBulAcik(false);
    setAranan("");
    setIsabet(-1);
    kapRef.current?.focus();
  };
  const bulAc = () => {
    setBulAcik(true);
    requestAnimationFrame(() => bulRef.current?.focus());
  };
  const isabetKumesi = useMemo(() => new Set(isabetler.map((h) => `${h.satir}:${h.kolon}`)), [isabetler]);

  // ---- editing: the inline field, new and deleted rows, pasted lines ----
  const kimlik = (i: number): string | null => {
    const s = tumSatirlar[i];
    return s ? satirKimligi(s) : null;
  };
  const [alan, setAlan] = useState<{ i: number; c: number; r: number; metin: string } | null>(null);
  // Editing ends with the lock: no field stays open.
  useEffect(() => {
    if (!dz) setAlan(null);
  }, [dz]);
  const alanAc = (r: number, c: number) => {
    const z = ozRef.current.duzenleme;
    const i = siralar[r];
    const kol = kolonlar[c];
    if (!z || i === undefined || kol === undefined) return;
    const id = kimlik(i);
    if (!id || silinenler.has(id)) return;
    const yeni = z.duzen.degisenler.get(id)?.[kol];
    const metin = yeni ?? (i >= o.satirlar.length ? "" : hucreDuzenMetni(tumSatirlar[i]![kol]));
    if (metin === null) return;
    sec(tekHucre(r, c));
    setAlan({ i, c, r, metin });
  };
  // The field that is open right now: the blur that focusing the grid causes finds it already closed.
  const acikAlan = useRef(alan);
  acikAlan.current = alan;
  const alanBitir = (sakla: boolean, git?: 1 | -1) => {
    const a = acikAlan.current;
    if (!a) return;
    acikAlan.current = null;
    setAlan(null);
    const id = kimlik(a.i);
    const kol = kolonlar[a.c];
    if (sakla && id && kol) ozRef.current.duzenleme?.hucreDegistir(id, kol, a.metin);
    if (git) {
      // Tab walks cell by cell across rows.
      let c = a.c + git;
      let r = a.r;
      if (c >= kolonlar.length) [c, r] = [0, r + 1];
      if (c < 0) [c, r] = [kolonlar.length - 1, r - 1];
      r = Math.max(0, Math.min(r, siralar.length));
      sec(tekHucre(r, c));
    }
    kapRef.current?.focus({ preventScroll: true });
  };
  const alanDugumu = alan && (
    <input
      className="izgara-alan"
      autoFocus
      value={alan.metin}
      aria-label={kolonlar[alan.c]}
      onChange={(e) => {
        const y = { ...alan, metin: e.target.value };
        acikAlan.current = y;
        setAlan(y);
      }}
      onMouseDown={(e) => e.stopPropagation()}
      onDoubleClick={(e) => e.stopPropagation()}
      onKeyDown={(e) => {
        e.stopPropagation();
        if (e.key === "Enter") {
          e.preventDefault();
          alanBitir(true);
        } else if (e.key === "Escape") {
          e.preventDefault();
          alanBitir(false);
        } else if (e.key === "Tab") {
          e.preventDefault();
          alanBitir(true, e.shiftKey ? -1 : 1);
        }
      }}
      onBlur={() => alanBitir(true)}
    />
  );
  // The row ids of the selected rows (the blank row at the end is none).
  const seciliSatirlariSil = () => {
    const z = ozRef.current.duzenleme;
    if (!z || !aralik) return;
    const idler: string[] = [];
    for (let r = aralik.r1; r <= aralik.r2; r++) {
      const id = kimlik(siralar[r]!);
      if (id && r < siralar.length - 1) idler.push(id);
    }
    if (idler.length > 0) z.satirSil(idler);
  };
  // A row added from the toolbar is selected once it is in the list.
  const sonaGit = useRef(false);
  useEffect(() => {
    if (!sonaGit.current || !dz) return;
    sonaGit.current = false;
    if (siralar.length >= 2 && kolonlar.length > 0) sec(tekHucre(siralar.length - 2, 0));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [siralar.length]);
  const satirEkle = () => {
    sonaGit.current = true;
    ozRef.current.duzenleme?.satirEkle([{}]);
  };
  const yapistir = (e: React.ClipboardEvent<HTMLDivElement>) => {
    const z = ozRef.current.duzenleme;
    if (!z || (e.target as HTMLElement).tagName === "INPUT") return;
    const metin = e.clipboardData.getData("text/plain");
    if (!metin) return;
    e.preventDefault();
    const gorunen = o.kolonlar.filter((k) => k !== ROWID_KOLONU);
    const secimKolonu = aralik ? gorunen.indexOf(kolonlar[aralik.c1]!) : -1;
    const satirlar = yapistirilanSatirlar(metin, o.kolonlar, secimKolonu >= 0 ? secimKolonu : null);
    if (satirlar.length > 0) z.satirEkle(satirlar);
  };

  // ---- keys ----
  const tusla = (e: React.KeyboardEvent<HTMLDivElement>) => {
    if ((e.target as HTMLElement).tagName === "INPUT") return;
    const ctrl = e.ctrlKey || e.metaKey;
    if (dz && e.key === "Enter" && secimIcinde(secim) && !ctrl) {
      e.preventDefault();
      alanAc(secim!.son.r, secim!.son.c);
      return;
    }
    if (ctrl && e.key.toLowerCase() === "c") {
      e.preventDefault();
      kopyala("secim");
      return;
    }
    if (ctrl && e.key.toLowerCase() === "f") {
      e.preventDefault();
      e.stopPropagation();
      bulAc();
      return;
    }
    if (e.key === "Escape" && bulAcik) {
      e.preventDefault();
      e.stopPropagation();
      bulKapat();
      return;
    }
    const yeni = tusaGore(secim, e, { satirSayisi: siralar.length, kolonSayisi: kolonlar.length, sayfa: gorunenSatir });
    if (!yeni) return;
    e.preventDefault();
    e.stopPropagation();
    sec(yeni);
  };

  // ---- mouse ----
  const hucreBas = (e: FareOlayi, r: number, c: number) => {
    if (e.button !== 0) {
      if (!aralik || r < aralik.r1 || r > aralik.r2 || c < aralik.c1 || c > aralik.c2) setSecim(tekHucre(r, c));
      return;
    }
    surukle.current = true;
    setSecim((s) => (e.shiftKey && s ? { bas: s.bas, son: { r, c } } : tekHucre(r, c)));
    kapRef.current?.focus({ preventScroll: true });
  };
  const hucreUzerinde = (r: number, c: number) => {
    // Moving between the parts of one cell changes nothing.
    if (surukle.current) setSecim((s) => (s ? (s.son.r === r && s.son.c === c ? s : { bas: s.bas, son: { r, c } }) : tekHucre(r, c)));
  };
  useEffect(() => {
    const birak = () => (surukle.current = false);
    window.addEventListener("mouseup", birak);
    return () => window.removeEventListener("mouseup", birak);
  }, []);
  const satirSec = (r: number) => {
    if (kolonlar.length > 0) setSecim({ bas: { r, c: 0 }, son: { r, c: kolonlar.length - 1 } });
    kapRef.current?.focus({ preventScroll: true });
  };

  // ---- column widths ----
  const genislikKaydet = (yeni: Record<string, number>) => {
    setGenislikler(yeni);
    try {
      const d = yerelDepo();
      if (Object.keys(yeni).length === 0) d?.removeItem(o.anahtar);
      else d?.setItem(o.anahtar, JSON.stringify(yeni));
    } catch {
      // storage refused: the widths hold for this view
    }
  };
  const boyutla = (e: FareOlayi, kolon: string, ilkGen: number) => {
    e.preventDefault();
    e.stopPropagation();
    const x0 = e.clientX;
    let simdi = ilkGen;
    const hareket = (m: MouseEvent) => {
      simdi = genislikSinirla(ilkGen + m.clientX - x0);
      setGenislikler((g) => ({ ...g, [kolon]: simdi }));
    };
    const bitir = () => {
      window.removeEventListener("mousemove", hareket);
      window.removeEventListener("mouseup", bitir);
      genislikKaydet({ ...genislikler, [kolon]: simdi });
    };
    window.addEventListener("mousemove", hareket);
    window.addEventListener("mouseup", bitir);
  };

  const sabitStil = (c: number): CSSProperties | undefined =>
    c < donukSayisi ? { position: "sticky", left: solKenar[c], zIndex: 1 } : undefined;

  const kismi = dahaVar && (siralama || filtreVar) ? (siralama && filtreVar ? "grid.kismi-ikisi" : siralama ? "grid.kismi-siralama" : "grid.kismi-filtre") : null;
  const rozet = (s: Siralama | null, k: string) => (s?.kolon === k ? (s.yon === "artan" ? " ▲" : " ▼") : "");

  // The rows' handlers, stable across renders: each reads the current ones through the ref.
  const olayRef = useRef({ hucreBas, hucreUzerinde, satirSec, kayitAc: (_r: number) => {}, cift: (_i: number, _c: number) => {}, menu: (_e: FareOlayi) => {} });
  olayRef.current = {
    hucreBas,
    hucreUzerinde,
    satirSec,
    kayitAc: (r) => setKayit(r),
    cift: (i, c) => {
      if (dz) {
        const r = siralar.indexOf(i);
        if (r >= 0) alanAc(r, c);
        return;
      }
      const kol = kolonlar[c]!;
      hucreAc(kol, tumSatirlar[i]![kol], tipler[c]);
    },
    menu: (e) => {
      e.preventDefault();
      setMenu({ x: e.clientX, y: e.clientY, tur: "hucre" });
    },
  };
  const olaylar = useMemo<SatirOlaylari>(
    () => ({
      bas: (e, r, c) => olayRef.current.hucreBas(e, r, c),
      uzerinde: (r, c) => olayRef.current.hucreUzerinde(r, c),
      cift: (i, c) => olayRef.current.cift(i, c),
      menu: (e) => olayRef.current.menu(e),
      noSec: (r) => olayRef.current.satirSec(r),
      noCift: (r) => olayRef.current.kayitAc(r),
    }),
    [],
  );

  // Every row sits at its own place in the body, so rows entering and leaving the view move no other row.
  const noIpucu = arayuzMetin("grid.satir-kayit-ipucu");
  const satirlar = [];
  const numaralar = [];
  for (let r = ilk; r < son; r++) {
    const i = siralar[r]!;
    numaralar.push(<SatirNumarasi key={i} r={r} ipucu={noIpucu} olaylar={olaylar} />);
    satirlar.push(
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
          onClick={() => setSiralama((s) => siralamaDongusu(s, k))}
          onContextMenu={(e) => {
            e.preventDefault();
            setMenu({ x: e.clientX, y: e.clientY, tur: "baslik", kolon: k });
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
              onChange={(e) => setFiltreler((f) => ({ ...f, [k]: e.target.value }))}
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

  return (
    <div className="izgara" data-satir={o.satirlar.length}>
      <div className="izgara-arac">
        <button type="button" aria-pressed={filtreAcik} title={arayuzMetin(filtreAcik ? "grid.filtre-gizle" : "grid.filtre-goster")} onClick={() => setFiltreAcik((a) => !a)}>
          {arayuzMetin("grid.filtre")}
        </button>
        <button type="button" aria-pressed={bulAcik} title={arayuzMetin("grid.ara-ipucu")} onClick={() => (bulAcik ? bulKapat() : bulAc())}>
          {arayuzMetin("grid.ara")}
        </button>
        <button
          type="button"
          title={arayuzMetin("grid.kayit-ipucu")}
          disabled={siralar.length === 0}
          onClick={() => setKayit(secim?.son.r ?? 0)}
        >
          {arayuzMetin("grid.kayit")}
        </button>
        <AktarMenusu tumu={!!o.tumunuAktar} onSec={(t) => aktar(t)} />
        {o.kilit && <KilitDugmeleri kilit={o.kilit} duzenleme={dz} onSatirEkle={satirEkle} />}
        {bulAcik && (
          <span className="izgara-bul">
            <input
              ref={bulRef}
              value={aranan}
              placeholder={arayuzMetin("grid.ara-yer")}
              aria-label={arayuzMetin("grid.ara")}
              onChange={(e) => {
                setAranan(e.target.value);
                setIsabet(-1);
              }}
              onKeyDown={(e) => {
                if (e.key === "Enter") {
                  e.preventDefault();
                  isabetSec(isabet < 0 ? (e.shiftKey ? -1 : 0) : isabet + (e.shiftKey ? -1 : 1));
                } else if (e.key === "Escape") {
                  e.preventDefault();
                  e.stopPropagation();
                  bulKapat();
                }
              }}
            />
            <label title={arayuzMetin("grid.ara-regex-ipucu")}>
              <input type="checkbox" checked={regex} onChange={(e) => setRegex(e.target.checked)} />
              .*
            </label>
            <span className="izgara-bul-sayac">
              {aranan === "" ? "" : isabetler.length === 0 ? arayuzMetin("grid.ara-yok") : `${Math.max(0, isabet) + 1}/${isabetler.length}${bulma?.fazla ? "+" : ""}`}
            </span>
            <button type="button" title={arayuzMetin("grid.ara-onceki")} onClick={() => isabetSec(isabet - 1)}>
              ↑
            </button>
            <button type="button" title={arayuzMetin("grid.ara-sonraki")} onClick={() => isabetSec(isabet + 1)}>
              ↓
            </button>
          </span>
        )}
      </div>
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
      <div className="izgara-durum" role="status">
        <span>
          {filtreVar ? arayuzMetin("grid.satir-filtreli", yuklu.length, o.satirlar.length) : arayuzMetin("grid.satir", o.satirlar.length)}
          {dahaVar && ` ${arayuzMetin("grid.devam")}`}
        </span>
        {typeof o.sureMs === "number" && <span>{sureYazisi(o.sureMs, arayuzMetin("ortak.sn"))}</span>}
        {aktarDurumu && (
          <span data-testid="grid-aktar-sonuc" className={`izgara-aktar-sonuc ${aktarDurumu.tur}`}>
            {aktarDurumu.metin}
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
            <button type="button" disabled={tumuGetiriliyor} onClick={() => void tumunuGetir()}>
              {arayuzMetin(tumuGetiriliyor ? "grid.tumu-getiriliyor" : "grid.tumunu-getir")}
            </button>
          </span>
        )}
      </div>
      {kayit !== null && siralar.length > 0 && (
        <KayitGorunumu
          r={Math.min(kayit, siralar.length - 1)}
          toplam={siralar.length}
          satir={tumSatirlar[siralar[Math.min(kayit, siralar.length - 1)]!]!}
          kolonlar={kolonlar}
          tipler={tipler}
          ayar={ayar}
          nullMetni={nullMetni}
          onGit={(r) => setKayit(Math.max(0, Math.min(siralar.length - 1, r)))}
          onKapat={() => setKayit(null)}
        />
      )}
      {hucre && (
        <HucreGorunumu
          kolon={hucre.kolon}
          deger={hucre.deger}
          kaydet={{
            metin: (m, ad) => ortam().kaydetMetin(m, ad),
            ikili: (b, ad) => ortam().kaydetIkili(b, ad),
            getir: (t) => ortam().getir(t),
          }}
          onKapat={() => setHucre(null)}
        />
      )}
      {insertAcik && (
        <InsertDiyalogu
          veri={{ ...aktarVerisi(), ikiliHex: new Map() }}
          ayar={{ tarihFormati: ayar.tarihFormati, zamanDamgasiFormati: ayar.zamanDamgasiFormati }}
          tablo={o.insertTablo ?? ""}
          onKopyala={(m) => void panoyaYaz(m)}
          onKaydet={(t) => {
            setInsertAcik(false);
            void dosyaAktar("insert", t);
          }}
          onKapat={() => setInsertAcik(false)}
        />
      )}
      {menu && (
        <IzgaraMenusu x={menu.x} y={menu.y} onKapat={() => setMenu(null)}>
          {menu.tur === "hucre"
            ? [
                ["grid.kopyala-secim", () => kopyala("secim")],
                ["grid.kopyala-secim-baslikli", () => kopyala("secim-baslikli")],
                ["grid.kopyala-satir", () => kopyala("satir")],
                ["grid.kopyala-hepsi", () => kopyala("hepsi")],
                ["grid.kopyala-duz", () => kopyala("duz")],
                ...(secimIcinde(secim)
                  ? [["grid.menu-hucre-goster", () => {
                      const kol = kolonlar[secim!.son.c]!;
                      hucreAc(kol, tumSatirlar[siralar[secim!.son.r]!]![kol], tipler[secim!.son.c]);
                    }] as const]
                  : []),
                ...(dz && secimIcinde(secim)
                  ? ([
                      ["grid.menu-duzenle", () => alanAc(secim!.son.r, secim!.son.c)],
                      ["grid.menu-satir-sil", () => seciliSatirlariSil()],
                    ] as const)
                  : []),
              ]
            : [
                ["grid.kolon-sec", () => {
                  const c = kolonlar.indexOf(menu.kolon!);
                  if (c >= 0 && siralar.length > 0) setSecim({ bas: { r: 0, c }, son: { r: siralar.length - 1, c } });
                }],
                ["grid.kolon-gizle", () => {
                  if (kolonlar.length > 1) {
                    setGizli((g) => new Set([...g, menu.kolon!]));
                    setSecim(null);
                  }
                }],
                ...(gizliSayisi > 0 ? [["grid.kolon-goster", () => setGizli(new Set()), gizliSayisi] as const] : []),
                donukSayisi > 0
                  ? (["grid.dondur-kaldir", () => setDonuk(0)] as const)
                  : (["grid.dondur", () => setDonuk(kolonlar.indexOf(menu.kolon!) + 1)] as const),
                ["grid.genislik-sifirla", () => genislikKaydet({})],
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

const satirUstu = (r: number): CSSProperties => ({ top: r * SATIR_YUKSEKLIGI });

// The cell under a mouse event, from the row's one handler.
function olayKolonu(e: FareOlayi): number {
  const h = (e.target as HTMLElement).closest?.("[data-c]");
  return h ? Number(h.getAttribute("data-c")) : -1;
}

const SatirNumarasi = memo(function SatirNumarasi({ r, ipucu, olaylar }: { r: number; ipucu: string; olaylar: SatirOlaylari }) {
  return (
    <div className="izgara-no" style={satirUstu(r)} title={ipucu} onClick={() => olaylar.noSec(r)} onDoubleClick={() => olaylar.noCift(r)}>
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
      style={satirUstu(p.r)}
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
  const sinif =
    "izgara-h" +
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
