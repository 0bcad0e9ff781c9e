// The result grid apart from its view: the column widths, hidden and frozen columns, the sort, the filters, the
// selection, find, the record view, the context menu, paging and "fetch all", copying, the exports of the loaded
// rows and the inline editing field. The view draws the snapshot and hands over, on each draw, its props and what
// it derived from them (`IzgaraCizimi`); the page-only work (scrolling a cell into view, focus, the clipboard,
// local storage) comes in through `IzgaraKancalari`.
import { dosyayaAktar, type DosyaTuru } from "../aktar/calistir";
import { aktarimOrtami } from "../aktar/ortam";
import { yapistirilanSatirlar } from "../aktar/duzenleme";
import { ROWID_KOLONU, type Hucre } from "../aktar/bicim";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { hucreDuzenMetni, satirKimligi } from "./duzen";
import {
  genislikleriOku,
  secimOzeti,
  secimTsv,
  satirTsv,
  siralamaDongusu,
  tipOf,
  tumuDuzMetin,
  tumuTsv,
  TUMUNU_GETIR_SINIRI,
  type Dikdortgen,
  type KopyaGirdisi,
  type Satir,
  type Siralama,
} from "./model";
import { dikdortgen, tekHucre, tusaGore, type Secim, type TusGirdisi } from "./secim";
import type { AktarimTuru, SonucIzgarasiOzellikleri } from "./SonucIzgarasi";

// Paging asks for more rows once the last row in view is this close to the end of the loaded ones.
export const SONA_YAKIN = 40;

export interface IzgaraMenu {
  x: number;
  y: number;
  tur: "hucre" | "baslik";
  kolon?: string;
}

// The open inline field: the row's index among the loaded rows, the shown row and column, the text.
export interface IzgaraAlani {
  i: number;
  c: number;
  r: number;
  metin: string;
}

export interface IzgaraDurumu {
  genislikler: Record<string, number>;
  gizli: ReadonlySet<string>;
  donuk: number;
  siralama: Siralama | null;
  filtreAcik: boolean;
  filtreler: Record<string, string>;
  secim: Secim | null;
  bulAcik: boolean;
  aranan: string;
  regex: boolean;
  isabet: number;
  kayit: number | null;
  menu: IzgaraMenu | null;
  yukleniyor: boolean;
  tumuGetiriliyor: boolean;
  aktarDurumu: { metin: string; tur: "tamam" | "iptal" | "hata" } | null;
  insertAcik: boolean;
  hucre: { kolon: string; deger: Hucre } | null;
  alan: IzgaraAlani | null;
}

// What the view derived from its props and the state on its last draw.
export interface IzgaraCizimi {
  // The shown columns, in order.
  kolonlar: readonly string[];
  // The loaded rows, and while editing the new ones and the blank row after them.
  tumSatirlar: readonly Satir[];
  // The loaded rows as sorted and filtered (indices into the loaded rows).
  yuklu: readonly number[];
  // The shown rows: `yuklu`, and while editing the new and blank rows.
  siralar: readonly number[];
  tipler: readonly (string | undefined)[];
  isabetler: readonly { satir: number; kolon: number }[];
  // Rows per screen.
  gorunenSatir: number;
}

export interface IzgaraKancalari {
  // Scrolls the shown cell into view.
  goster(r: number, c: number): void;
  // Gives the grid the focus (without scrolling to it).
  odakla(kaydirmadan?: boolean): void;
  bulaOdaklan(): void;
  pano(metin: string): Promise<void>;
  depo(): Storage | null;
}

export type KopyaTuru = "secim" | "secim-baslikli" | "satir" | "hepsi" | "duz";

// A menu item: its text's key, what it does, and the text's argument.
export type MenuOgesi = readonly [string, () => void] | readonly [string, () => void, number];

export const bosIzgaraDurumu = (genislikler: Record<string, number>): IzgaraDurumu => ({
  genislikler,
  gizli: new Set(),
  donuk: 0,
  siralama: null,
  filtreAcik: false,
  filtreler: {},
  secim: null,
  bulAcik: false,
  aranan: "",
  regex: false,
  isabet: -1,
  kayit: null,
  menu: null,
  yukleniyor: false,
  tumuGetiriliyor: false,
  aktarDurumu: null,
  insertAcik: false,
  hucre: null,
  alan: null,
});

// A selection left beyond the rows (deleted, filtered out) counts as none until the next click.
export const secimIcinde = (x: Secim | null, satirSayisi: number, kolonSayisi: number): Secim | null =>
  x && Math.max(x.bas.r, x.son.r) < satirSayisi && Math.max(x.bas.c, x.son.c) < kolonSayisi ? x : null;

const BOS_CIZIM: IzgaraCizimi = { kolonlar: [], tumSatirlar: [], yuklu: [], siralar: [], tipler: [], isabetler: [], gorunenSatir: 1 };

export class IzgaraDenetcisi extends DurumKaynagi<IzgaraDurumu> {
  // Set by the view on each draw.
  o: SonucIzgarasiOzellikleri;
  cizim: IzgaraCizimi = BOS_CIZIM;
  // A mouse button held down over the cells: moving extends the selection.
  private surukleniyor = false;
  // A row added from the toolbar is selected once it is in the list.
  private sonaGit = false;
  private durumZamani: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly k: IzgaraKancalari,
    o: SonucIzgarasiOzellikleri,
    // The key of the column set, under which its widths are stored.
    private readonly anahtar: string,
  ) {
    super(bosIzgaraDurumu(genislikleriOku(k.depo()?.getItem(anahtar) ?? null)));
    this.o = o;
  }

  // The view goes: no timer outlives it.
  birak(): void {
    if (this.durumZamani) clearTimeout(this.durumZamani);
  }

  private ayarla<K extends keyof IzgaraDurumu>(ad: K, deger: IzgaraDurumu[K]): void {
    if (this.g[ad] !== deger) this.guncelle({ [ad]: deger } as Partial<IzgaraDurumu>);
  }

  // The selection within the shown rows, or null.
  gecerliSecim(): Secim | null {
    return secimIcinde(this.g.secim, this.cizim.siralar.length, this.cizim.kolonlar.length);
  }

  aralik(): Dikdortgen | null {
    const s = this.gecerliSecim();
    return s ? dikdortgen(s) : null;
  }

  kopyaGirdisi(ayar: KopyaGirdisi["ayar"]): KopyaGirdisi {
    const z = this.cizim;
    return { satirlar: z.tumSatirlar, siralar: z.siralar, kolonlar: z.kolonlar, tumKolonlar: this.o.kolonlar, tipler: this.o.tipler, ayar };
  }

  ozet(ayar: KopyaGirdisi["ayar"]) {
    const a = this.aralik();
    return a ? secimOzeti(this.kopyaGirdisi(ayar), a) : null;
  }

  // ---- selection ----
  // Every loaded row and column, as Ctrl+A in the grid selects them (the window's select-all sends this when the
  // grid was the last thing clicked).
  tumunuSec = (): void => {
    const { siralar, kolonlar } = this.cizim;
    if (siralar.length === 0 || kolonlar.length === 0) return;
    this.sec({ bas: { r: 0, c: 0 }, son: { r: siralar.length - 1, c: kolonlar.length - 1 } });
  };

  sec = (s: Secim | null): void => {
    this.ayarla("secim", s);
    if (s) this.k.goster(s.son.r, s.son.c);
  };

  // A button other than the first keeps a selection it falls in; the first starts one (with Shift, extends it).
  hucreBas = (dugme: number, shift: boolean, r: number, c: number): void => {
    if (dugme !== 0) {
      const a = this.aralik();
      if (!a || r < a.r1 || r > a.r2 || c < a.c1 || c > a.c2) this.ayarla("secim", tekHucre(r, c));
      return;
    }
    this.surukleniyor = true;
    const s = this.g.secim;
    this.ayarla("secim", shift && s ? { bas: s.bas, son: { r, c } } : tekHucre(r, c));
    this.k.odakla(true);
  };

  hucreUzerinde = (r: number, c: number): void => {
    if (!this.surukleniyor) return;
    const s = this.g.secim;
    // Moving between the parts of one cell changes nothing.
    if (s && s.son.r === r && s.son.c === c) return;
    this.ayarla("secim", s ? { bas: s.bas, son: { r, c } } : tekHucre(r, c));
  };

  surukleBitti = (): void => {
    this.surukleniyor = false;
  };

  satirSec = (r: number): void => {
    const n = this.cizim.kolonlar.length;
    if (n > 0) this.ayarla("secim", { bas: { r, c: 0 }, son: { r, c: n - 1 } });
    this.k.odakla(true);
  };

  kolonSec(kolon: string): void {
    const c = this.cizim.kolonlar.indexOf(kolon);
    const n = this.cizim.siralar.length;
    if (c >= 0 && n > 0) this.ayarla("secim", { bas: { r: 0, c }, son: { r: n - 1, c } });
  }

  // ---- columns, sort, filters ----
  siralamaDegistir(kolon: string): void {
    this.ayarla("siralama", siralamaDongusu(this.g.siralama, kolon));
  }

  filtreAcKapat(): void {
    this.ayarla("filtreAcik", !this.g.filtreAcik);
  }

  filtreYaz(kolon: string, metin: string): void {
    this.guncelle({ filtreler: { ...this.g.filtreler, [kolon]: metin } });
  }

  // The last shown column is never hidden.
  kolonGizle(kolon: string): void {
    if (this.cizim.kolonlar.length <= 1) return;
    this.guncelle({ gizli: new Set([...this.g.gizli, kolon]), secim: null });
  }

  kolonlariGoster(): void {
    this.ayarla("gizli", new Set());
  }

  // Frozen up to and with this column; 0 unfreezes.
  dondur(kolon: string | null): void {
    this.ayarla("donuk", kolon === null ? 0 : this.cizim.kolonlar.indexOf(kolon) + 1);
  }

  // While dragging a column's edge: shown, not stored.
  genislikGoster(kolon: string, genislik: number): void {
    if (this.g.genislikler[kolon] !== genislik) this.guncelle({ genislikler: { ...this.g.genislikler, [kolon]: genislik } });
  }

  // Stored under the column set's key; none stored clears it.
  genislikKaydet(yeni: Record<string, number>): void {
    this.guncelle({ genislikler: yeni });
    try {
      const d = this.k.depo();
      if (Object.keys(yeni).length === 0) d?.removeItem(this.anahtar);
      else d?.setItem(this.anahtar, JSON.stringify(yeni));
    } catch {
      // storage refused: the widths hold for this view
    }
  }

  // ---- record view, menu, cell viewer ----
  kayitAc = (r: number | null): void => this.ayarla("kayit", r);

  // Another row in the open record view, within the shown rows.
  kayitGit(r: number): void {
    this.ayarla("kayit", Math.max(0, Math.min(this.cizim.siralar.length - 1, r)));
  }

  menuAc(m: IzgaraMenu | null): void {
    this.ayarla("menu", m);
  }

  // The viewer of the host when it has one, else the grid's own.
  hucreAc(kolon: string, deger: Hucre, tip: string | undefined): void {
    const h = this.o.hucreGoster;
    if (h) h(kolon, deger, tip);
    else this.guncelle({ hucre: { kolon, deger } });
  }

  hucreKapat(): void {
    this.ayarla("hucre", null);
  }

  // The selected cell in its viewer.
  seciliHucreyiAc(): void {
    const s = this.gecerliSecim();
    if (!s) return;
    const z = this.cizim;
    const kol = z.kolonlar[s.son.c]!;
    this.hucreAc(kol, z.tumSatirlar[z.siralar[s.son.r]!]![kol], z.tipler[s.son.c]);
  }

  // A double click: the field while editing, else the viewer.
  cift = (i: number, c: number): void => {
    const z = this.cizim;
    if (this.o.duzenleme) {
      const r = z.siralar.indexOf(i);
      if (r >= 0) this.alanAc(r, c);
      return;
    }
    const kol = z.kolonlar[c]!;
    this.hucreAc(kol, z.tumSatirlar[i]![kol], z.tipler[c]);
  };

  // The open context menu's items: the copies and, on a selection, the viewer and while editing the field and
  // delete; on a header, the column's choices.
  menuOgeleri(ayar: KopyaGirdisi["ayar"]): MenuOgesi[] {
    const m = this.g.menu;
    if (!m) return [];
    const kopyala = (tur: KopyaTuru) => () => this.kopyala(tur, ayar);
    if (m.tur === "hucre") {
      const s = this.gecerliSecim();
      return [
        ["grid.kopyala-secim", kopyala("secim")],
        ["grid.kopyala-secim-baslikli", kopyala("secim-baslikli")],
        ["grid.kopyala-satir", kopyala("satir")],
        ["grid.kopyala-hepsi", kopyala("hepsi")],
        ["grid.kopyala-duz", kopyala("duz")],
        ...(s ? [["grid.menu-hucre-goster", () => this.seciliHucreyiAc()] as const] : []),
        ...(this.o.duzenleme && s
          ? ([
              ["grid.menu-duzenle", () => this.alanAc(s.son.r, s.son.c)],
              ["grid.menu-satir-sil", () => this.seciliSatirlariSil()],
            ] as const)
          : []),
      ];
    }
    const kolon = m.kolon!;
    const gizliSayisi = this.g.gizli.size;
    return [
      ["grid.kolon-sec", () => this.kolonSec(kolon)],
      ["grid.kolon-gizle", () => this.kolonGizle(kolon)],
      ...(gizliSayisi > 0 ? [["grid.kolon-goster", () => this.kolonlariGoster(), gizliSayisi] as const] : []),
      Math.min(this.g.donuk, this.cizim.kolonlar.length) > 0
        ? (["grid.dondur-kaldir", () => this.dondur(null)] as const)
        : (["grid.dondur", () => this.dondur(kolon)] as const),
      ["grid.genislik-sifirla", () => this.genislikKaydet({})],
    ];
  }

  // ---- paging ----
  // The key of the note that a sort or a filter covers only the loaded rows while more exist; null without one.
  kismiAnahtari(): string | null {
    const siralama = this.g.siralama !== null;
    const filtre = this.filtreVar();
    if (!this.dahaVar() || !(siralama || filtre)) return null;
    return siralama && filtre ? "grid.kismi-ikisi" : siralama ? "grid.kismi-siralama" : "grid.kismi-filtre";
  }

  dahaVar(): boolean {
    return this.o.bittiMi === false && !!this.o.dahaFazla;
  }

  filtreVar(): boolean {
    return Object.values(this.g.filtreler).some((f) => f !== "");
  }

  // Near the end of the loaded rows, one request at a time. With a filter the end would always be near, so only
  // "fetch all" loads more then.
  sayfala(sonGorunen: number): void {
    const g = this.g;
    if (!this.dahaVar() || g.yukleniyor || g.tumuGetiriliyor || this.filtreVar()) return;
    if (sonGorunen < this.cizim.siralar.length - SONA_YAKIN) return;
    this.guncelle({ yukleniyor: true });
    this.o.dahaFazla!().finally(() => this.guncelle({ yukleniyor: false }));
  }

  tumunuGetir = async (): Promise<void> => {
    this.guncelle({ tumuGetiriliyor: true });
    try {
      for (let i = 0; i < TUMUNU_GETIR_SINIRI; i++) {
        const z = this.o;
        if (z.bittiMi !== false || !z.dahaFazla) break;
        await z.dahaFazla();
        // Let the new rows render between requests.
        await new Promise((c) => setTimeout(c, 0));
      }
    } finally {
      this.guncelle({ tumuGetiriliyor: false });
    }
  };

  // ---- copying ----
  kopyala(tur: KopyaTuru, ayar: KopyaGirdisi["ayar"]): void {
    const kopya = this.kopyaGirdisi(ayar);
    const a = this.aralik();
    let metin = "";
    if (tur === "hepsi") metin = tumuTsv(kopya);
    else if (tur === "duz") metin = tumuDuzMetin(kopya);
    else if (!a || this.cizim.siralar.length === 0) return;
    else if (tur === "satir") metin = satirTsv(kopya, this.g.secim!.son.r);
    else metin = secimTsv(kopya, a, tur === "secim-baslikli");
    void this.k.pano(metin);
  }

  // ---- exports: the rows as filtered and sorted, the visible columns without the row id ----
  aktarVerisi() {
    const z = this.cizim;
    const o = this.o;
    const k = z.kolonlar.filter((x) => x !== ROWID_KOLONU);
    return {
      kolonlar: k,
      tipler: k.map((x) => tipOf(o.kolonlar, o.tipler, x)),
      satirlar: z.yuklu.map((i) => o.satirlar[i]!),
      ad: o.aktarimAdi ?? o.insertTablo ?? null,
    };
  }

  ortam() {
    return (this.o.aktarimOrtami ?? aktarimOrtami)();
  }

  async dosyaAktar(tur: DosyaTuru, tablo?: string): Promise<void> {
    const r = await dosyayaAktar(tur, { ...this.aktarVerisi(), ...(tablo !== undefined ? { tablo } : {}) }, this.ortam());
    if (this.durumZamani) clearTimeout(this.durumZamani);
    this.guncelle({ aktarDurumu: { metin: r.metin, tur: r.durum } });
    this.durumZamani = setTimeout(() => this.guncelle({ aktarDurumu: null }), r.sure);
    if (r.mesaj) this.o.onMesaj?.(r.mesaj, r.durum === "hata" ? "hata" : r.metin.includes(" · ") ? "uyari" : "bilgi");
  }

  // False when the grid does not offer that export.
  aktar = (tur: AktarimTuru): boolean => {
    if (tur === "tumu") {
      const t = this.o.tumunuAktar;
      if (!t) return false;
      t();
    } else if (tur === "insert") this.ayarla("insertAcik", true);
    else void this.dosyaAktar(tur);
    return true;
  };

  insertKapat(): void {
    this.ayarla("insertAcik", false);
  }

  insertKaydet(tablo: string): void {
    this.ayarla("insertAcik", false);
    void this.dosyaAktar("insert", tablo);
  }

  // ---- find ----
  bulAc(): void {
    this.ayarla("bulAcik", true);
    this.k.bulaOdaklan();
  }

  bulKapat(): void {
    this.guncelle({ bulAcik: false, aranan: "", isabet: -1 });
    this.k.odakla();
  }

  arananYaz(aranan: string): void {
    this.guncelle({ aranan, isabet: -1 });
  }

  regexAyarla(regex: boolean): void {
    this.ayarla("regex", regex);
  }

  // The i-th hit, counted round the list either way, selected.
  isabetSec(i: number): void {
    const l = this.cizim.isabetler;
    if (l.length === 0) return;
    const n = ((i % l.length) + l.length) % l.length;
    this.ayarla("isabet", n);
    const h = l[n]!;
    this.sec(tekHucre(h.satir, h.kolon));
  }

  // Enter goes to the next hit (the first at first), Shift+Enter to the one before.
  isabetIlerle(geri: boolean): void {
    const i = this.g.isabet;
    this.isabetSec(i < 0 ? (geri ? -1 : 0) : i + (geri ? -1 : 1));
  }

  // ---- editing: the inline field, new and deleted rows, pasted lines ----
  private kimlik(i: number): string | null {
    const s = this.cizim.tumSatirlar[i];
    return s ? satirKimligi(s) : null;
  }

  alanAc = (r: number, c: number): void => {
    const z = this.o.duzenleme;
    const i = this.cizim.siralar[r];
    const kol = this.cizim.kolonlar[c];
    if (!z || i === undefined || kol === undefined) return;
    const id = this.kimlik(i);
    if (!id || z.duzen.silinenler.includes(id)) return;
    const yeni = z.duzen.degisenler.get(id)?.[kol];
    const metin = yeni ?? (i >= this.o.satirlar.length ? "" : hucreDuzenMetni(this.cizim.tumSatirlar[i]![kol]));
    if (metin === null) return;
    this.sec(tekHucre(r, c));
    this.guncelle({ alan: { i, c, r, metin } });
  };

  alanYaz(metin: string): void {
    const a = this.g.alan;
    if (a) this.guncelle({ alan: { ...a, metin } });
  }

  // The field closes, its text kept or not; Tab and Shift+Tab walk cell by cell across rows. The blur that
  // focusing the grid causes finds it already closed.
  alanBitir(sakla: boolean, git?: 1 | -1): void {
    const a = this.g.alan;
    if (!a) return;
    this.guncelle({ alan: null });
    const id = this.kimlik(a.i);
    const kolonlar = this.cizim.kolonlar;
    const kol = kolonlar[a.c];
    if (sakla && id && kol) this.o.duzenleme?.hucreDegistir(id, kol, a.metin);
    if (git) {
      let c = a.c + git;
      let r = a.r;
      if (c >= kolonlar.length) [c, r] = [0, r + 1];
      if (c < 0) [c, r] = [kolonlar.length - 1, r - 1];
      r = Math.max(0, Math.min(r, this.cizim.siralar.length));
      this.sec(tekHucre(r, c));
    }
    this.k.odakla(true);
  }

  // Editing ends with the lock: no field stays open.
  duzenlemeDegisti(): void {
    if (!this.o.duzenleme) this.ayarla("alan", null);
  }

  // The row ids of the selected rows (the blank row at the end is none).
  seciliSatirlariSil(): void {
    const z = this.o.duzenleme;
    const a = this.aralik();
    if (!z || !a) return;
    const siralar = this.cizim.siralar;
    const idler: string[] = [];
    for (let r = a.r1; r <= a.r2; r++) {
      const id = this.kimlik(siralar[r]!);
      if (id && r < siralar.length - 1) idler.push(id);
    }
    if (idler.length > 0) z.satirSil(idler);
  }

  satirEkle = (): void => {
    this.sonaGit = true;
    this.o.duzenleme?.satirEkle([{}]);
  };

  // After the shown rows changed in number: a row just added is selected.
  satirSayisiDegisti(): void {
    if (!this.sonaGit || !this.o.duzenleme) return;
    this.sonaGit = false;
    const n = this.cizim.siralar.length;
    if (n >= 2 && this.cizim.kolonlar.length > 0) this.sec(tekHucre(n - 2, 0));
  }

  // Pasted lines become new rows, from the selected column on; true when the paste was taken.
  yapistir(metin: string): boolean {
    const z = this.o.duzenleme;
    if (!z || !metin) return false;
    const a = this.aralik();
    const gorunen = this.o.kolonlar.filter((k) => k !== ROWID_KOLONU);
    const secimKolonu = a ? gorunen.indexOf(this.cizim.kolonlar[a.c1]!) : -1;
    const satirlar = yapistirilanSatirlar(metin, this.o.kolonlar, secimKolonu >= 0 ? secimKolonu : null);
    if (satirlar.length > 0) z.satirEkle(satirlar);
    return true;
  }

  // ---- keys: true when the grid took the key; `yayma` when it must not reach the window either ----
  tus(t: TusGirdisi, ayar: KopyaGirdisi["ayar"]): { yayma: boolean } | null {
    const ctrl = t.ctrlKey || t.metaKey;
    const s = this.gecerliSecim();
    if (this.o.duzenleme && t.key === "Enter" && s && !ctrl) {
      this.alanAc(s.son.r, s.son.c);
      return { yayma: false };
    }
    if (ctrl && t.key.toLowerCase() === "c") {
      this.kopyala("secim", ayar);
      return { yayma: false };
    }
    if (ctrl && t.key.toLowerCase() === "f") {
      this.bulAc();
      return { yayma: true };
    }
    if (t.key === "Escape" && this.g.bulAcik) {
      this.bulKapat();
      return { yayma: true };
    }
    const yeni = tusaGore(this.g.secim, t, {
      satirSayisi: this.cizim.siralar.length,
      kolonSayisi: this.cizim.kolonlar.length,
      sayfa: this.cizim.gorunenSatir,
    });
    if (!yeni) return null;
    this.sec(yeni);
    return { yayma: true };
  }
}

