// The object tree apart from its view: the owners, their types and the pages of objects loaded from the local
// index, what is open, the filter and its hits, the cursor and selection with the keys over them, type-ahead, the
// sync progress and the context menu with its work. The calls come in through `AgacCagrilari`, the props through
// `AgacOrtami.ozellik`; the view subscribes, builds the rows with `satirlariKur`/`hitSatirlari` and draws the
// ones in view.
import { agacAra, agacAraToplam, agacObjeler, agacOwnerlar, agacTipler, ddlAl, olcumKaydet } from "../cagri/sarmalayicilar";
import type { MesajTuru } from "../bildirim/depo";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import { esitGirdi, type SonGirdi } from "../depolar/son-acilanlar";
import { FAVORI_DEGISTI, favoriDegistir, favoriMi, favorileriOku } from "../depolar/favoriler";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import { objeSihirbazMenusu, ownerMenusu, tipMenusu } from "../sihirbaz/agacMenusu";
import { sihirbazAc as varsayilanSihirbaz } from "../sihirbaz/Katman";
import {
  ddlKopyasi,
  eksikSayfalar,
  FILTRE_EN_AZ,
  gosterilecekOwnerlar,
  onerekBul,
  onerekTamponu,
  SAYFA_BOYU,
  sayfaAnahtari,
  sayilariYenile,
  seciliMetin,
  tipAnahtari,
  type AramaSatir,
  type ObjeSatir,
  type OwnerOzet,
  type Satir,
  type TipOzet,
} from "./model";

export interface NesneAgaciOzellikleri {
  // The tree's open connection, or none (the call layer then uses the active one).
  baglanti: string | null;
  // The connected user name (decides the own-schema view).
  kullanici: string | null;
  // Makes the tree's connection the active one before an object is opened.
  etkinlestir?: () => void;
  onObjeAc: (owner: string, tip: string, ad: string, hedef?: string | null) => void;
  onMesaj: (metin: string, tur?: MesajTuru) => void;
  onVeriSorgula?: (owner: string, tablo: string) => void;
  onDerle?: (baglanti: string, owner: string, tip: string, ad: string) => void;
  onBagimliliklar?: (owner: string, tip: string, ad: string) => void;
  // From an object row (owner, type and name), a type row (owner and type) or an owner row (owner alone).
  onDisaAktar?: (owner: string, tip?: string | null, ad?: string | null) => void;
  onDdlAc?: (owner: string, tip: string, ad: string) => void;
  onTestBlogu?: (baglanti: string | null, owner: string, tip: string, ad: string) => void;
  onVeriAktar?: (owner: string, tablo: string) => void;
  // Opens a query in a new worksheet (the materialized-view logs).
  onSorguAc?: (sql: string, baslik: string) => void;
  // Wizards and approved-statement dialogs: the tree's own by default.
  sihirbazAc?: Parameters<typeof ownerMenusu>[1];
}

export interface AgacCagrilari {
  ownerlar(baglanti: string | null): Promise<unknown>;
  tipler(owner: string, baglanti: string | null): Promise<unknown>;
  objeler(owner: string, tip: string, bas: number, adet: number, baglanti: string | null, favoriler: string[]): Promise<unknown>;
  ara(metin: string, baglanti: string | null): Promise<unknown>;
  araToplam(metin: string, baglanti: string | null): Promise<unknown>;
  ddl(baglanti: string, owner: string, tip: string, ad: string): Promise<unknown>;
  olcum(ad: string, ms: number, ek: string): Promise<unknown>;
}

export const AGAC_CAGRILARI: AgacCagrilari = {
  ownerlar: agacOwnerlar,
  tipler: agacTipler,
  objeler: agacObjeler,
  ara: agacAra,
  araToplam: agacAraToplam,
  ddl: ddlAl,
  olcum: olcumKaydet,
};

export interface AgacOrtami {
  cagri: AgacCagrilari;
  // The props of the last draw.
  ozellik(): NesneAgaciOzellikleri;
  // Writes to the clipboard; none where the page has no clipboard.
  pano(): { writeText(metin: string): Promise<void> } | undefined;
  // Scrolls the list so the row of the given index is in view.
  gorunureGetir(i: number): void;
  simdi?: () => number;
  // The measurement of an expand is taken once the expanded rows are drawn.
  sonrakiKare?: (f: () => void) => void;
}

export interface AgacMenuOgesi {
  metin: string;
  eylem: () => void;
  baslik?: boolean;
  testid?: string;
}

export interface AgacDurumu {
  ownerlar: OwnerOzet[] | null;
  yuklemeHatasi: boolean;
  acikOwnerlar: ReadonlySet<string>;
  acikTipler: ReadonlySet<string>;
  tipler: ReadonlyMap<string, readonly TipOzet[]>;
  sayfalar: ReadonlyMap<string, readonly ObjeSatir[]>;
  filtre: string;
  hitler: { metin: string; hitler: AramaSatir[] } | null;
  toplam: { metin: string; sayi: number } | null;
  imlec: number;
  secili: ReadonlySet<number>;
  ilerleme: { alinan: number; toplam: number } | null;
  menu: { x: number; y: number; ogeler: AgacMenuOgesi[] } | null;
}

const DERLENIR = new Set(["PROCEDURE", "FUNCTION", "PACKAGE", "PACKAGE BODY", "TRIGGER", "VIEW", "TYPE", "TYPE BODY"]);
const DDL_ACILIR = new Set([
  "TABLE", "VIEW", "MATERIALIZED VIEW", "SEQUENCE", "TRIGGER", "TYPE", "TYPE BODY", "PROCEDURE", "FUNCTION",
  "PACKAGE", "PACKAGE BODY", "DATABASE LINK",
]);
const ACILIR = new Set([
  "PROCEDURE", "FUNCTION", "TRIGGER", "VIEW", "TYPE", "TYPE BODY", "DATABASE LINK", "MATERIALIZED VIEW", "INDEX",
  "SYNONYM",
]);

const sessiz = (p: Promise<unknown>) => void p.catch(() => {});
const ownerOzetleri = (l: unknown): OwnerOzet[] =>
  (Array.isArray(l) ? (l as { owner?: unknown; sayi?: unknown }[]) : []).map((x) => ({ owner: String(x.owner), sayi: Number(x.sayi) || 0 }));

function varsayilanKare(f: () => void) {
  if (typeof requestAnimationFrame === "function") requestAnimationFrame(() => f());
  else setTimeout(f, 0);
}

export class AgacDenetcisi extends DurumKaynagi<AgacDurumu> {
  private canli = true;
  // Pages asked for, each once while its owner's index stands.
  private readonly istenen = new Set<string>();
  private filtreNo = 0;
  private capa = 0;
  private onerek: { metin: string; zaman: number } | null = null;
  private readonly simdi: () => number;
  private readonly sonrakiKare: (f: () => void) => void;

  constructor(private readonly k: AgacOrtami) {
    super({
      ownerlar: null,
      yuklemeHatasi: false,
      acikOwnerlar: new Set(),
      acikTipler: new Set(),
      tipler: new Map(),
      sayfalar: new Map(),
      filtre: "",
      hitler: null,
      toplam: null,
      imlec: 0,
      secili: new Set(),
      ilerleme: null,
      menu: null,
    });
    this.simdi = k.simdi ?? (() => performance.now());
    this.sonrakiKare = k.sonrakiKare ?? varsayilanKare;
  }

  private get o() {
    return this.k.ozellik();
  }
  private get baglanti() {
    return this.o.baglanti;
  }
  private olcum(ad: string, bas: number, ek: string) {
    sessiz(this.k.cagri.olcum(ad, Math.round(this.simdi() - bas), ek));
  }

  // ---- loading ----
  // Once per tree: the panel makes a new tree when the index changes as a whole.
  ac(): void {
    this.canli = true;
    const bas = this.simdi();
    this.k.cagri.ownerlar(this.baglanti).then(
      (hepsi) => {
        if (!this.canli) return;
        const liste = ownerOzetleri(hepsi);
        const { ownerlar, genislet } = gosterilecekOwnerlar(liste, this.o.kullanici);
        this.guncelle(genislet ? { ownerlar, acikOwnerlar: new Set([genislet]) } : { ownerlar });
        const toplam = liste.reduce((t, x) => t + x.sayi, 0);
        this.olcum("agac_acilis", bas, `obje=${toplam} owner=${liste.length}`);
        if (genislet) this.tipleriYukle(genislet).catch(() => {});
      },
      () => {
        if (this.canli) this.guncelle({ yuklemeHatasi: true });
      },
    );
  }

  birak(): void {
    this.canli = false;
  }

  private async tipleriYukle(owner: string): Promise<void> {
    const t = (await this.k.cagri.tipler(owner, this.baglanti)) as { tip: string; sayi: unknown }[];
    if (!this.canli) return;
    this.guncelle({ tipler: new Map(this.g.tipler).set(owner, t.map((x) => ({ tip: x.tip, sayi: Number(x.sayi) || 0 }))) });
  }

  // ---- events of the window ----
  senkron(d: { alinan?: number; toplam?: number } | null): void {
    this.guncelle({ ilerleme: d ? { alinan: Number(d.alinan) || 0, toplam: Number(d.toplam) || 0 } : null });
  }

  // One owner's objects changed (or only the counts): its pages are read again, its types if they were read.
  indeksDegisti(d: { baglanti?: string | null; owner?: string }): void {
    if ((d.baglanti ?? "") !== (this.baglanti ?? "")) return;
    const owner = d.owner;
    if (owner) {
      const onek = `${owner}|`;
      this.guncelle({ sayfalar: new Map([...this.g.sayfalar].filter(([k]) => !k.startsWith(onek))) });
      for (const k of [...this.istenen]) if (k.startsWith(onek)) this.istenen.delete(k);
      if (this.g.tipler.has(owner)) this.tipleriYukle(owner).catch(() => {});
    }
    this.k.cagri.ownerlar(this.baglanti).then(
      (yeni) => {
        if (!this.canli || !Array.isArray(yeni)) return;
        const g = this.g.ownerlar;
        if (g) this.guncelle({ ownerlar: sayilariYenile(g, ownerOzetleri(yeni)) });
      },
      () => {},
    );
  }

  // ---- the filter ----
  filtreAyarla(filtre: string): void {
    this.guncelle({ filtre });
  }

  // Runs whenever the filter text or the connection changes; a later search makes an earlier one's answers stale.
  ara(): void {
    const metin = this.g.filtre.trim();
    const no = ++this.filtreNo;
    if (metin.length < FILTRE_EN_AZ) {
      if (this.g.hitler !== null) this.guncelle({ hitler: null });
      return;
    }
    const bas = this.simdi();
    const b = this.baglanti;
    this.k.cagri.araToplam(metin, b).then(
      (t) => {
        if (no === this.filtreNo) this.guncelle({ toplam: { metin, sayi: Number(t) } });
      },
      () => {},
    );
    this.k.cagri.ara(metin, b).then(
      (l) => {
        if (no !== this.filtreNo || !this.canli) return;
        const liste = Array.isArray(l) ? (l as AramaSatir[]) : [];
        this.guncelle({ hitler: { metin, hitler: liste }, imlec: 0, secili: new Set() });
        this.olcum("agac_filtre", bas, `aranan=${metin} sonuc=${liste.length}`);
      },
      () => {},
    );
  }

  // Pages of the rows in view, each asked for once; a failed page keeps its rows at "…".
  sayfalariIste(satirlar: readonly Satir[], bas: number, son: number): void {
    if (this.g.hitler !== null) return;
    const favoriler = favorileriOku();
    const b = this.baglanti;
    for (const e of eksikSayfalar(satirlar, bas, son, this.istenen)) {
      this.istenen.add(e.anahtar);
      const adlar = favoriler.filter((f) => f.owner === e.owner && f.tip === e.tip).map((f) => f.ad);
      this.k.cagri.objeler(e.owner, e.tip, e.sayfa * SAYFA_BOYU, SAYFA_BOYU, b, adlar).then(
        (l) => {
          if (!this.canli || !this.istenen.has(e.anahtar)) return;
          const liste = Array.isArray(l) ? (l as ObjeSatir[]) : [];
          this.guncelle({ sayfalar: new Map(this.g.sayfalar).set(sayfaAnahtari(e.owner, e.tip, e.sayfa), liste) });
        },
        () => {},
      );
    }
  }

  // ---- opening and closing ----
  ownerTersle(owner: string): void {
    const bas = this.simdi();
    if (this.g.acikOwnerlar.has(owner)) {
      const y = new Set(this.g.acikOwnerlar);
      y.delete(owner);
      this.guncelle({ acikOwnerlar: y });
      return;
    }
    const ac = () => {
      this.guncelle({ acikOwnerlar: new Set(this.g.acikOwnerlar).add(owner) });
      this.sonrakiKare(() => this.olcum("agac_genislet", bas, `owner=${owner}`));
    };
    if (this.g.tipler.has(owner)) ac();
    else this.tipleriYukle(owner).then(ac, () => {});
  }

  tipTersle(owner: string, tip: string, sayi: number): void {
    const bas = this.simdi();
    const k = tipAnahtari(owner, tip);
    const y = new Set(this.g.acikTipler);
    if (y.has(k)) y.delete(k);
    else y.add(k);
    this.guncelle({ acikTipler: y });
    this.sonrakiKare(() => this.olcum("agac_genislet", bas, `tip=${owner}.${tip} sayi=${sayi}`));
  }

  private objeAc(owner: string, tip: string, ad: string, hedef?: string | null): void {
    const o = this.o;
    o.etkinlestir?.();
    o.onObjeAc(owner, tip, ad, hedef ?? null);
  }

  satirAc(r: Satir): void {
    if (r.tur === "owner") this.ownerTersle(r.owner);
    else if (r.tur === "tip") this.tipTersle(r.owner, r.tip, r.sayi);
    else if (r.tur === "obje" && r.obje) this.objeAc(r.owner, r.tip, r.obje.ad);
    else if (r.tur === "hit") this.objeAc(r.hit.owner, r.hit.tip, r.hit.ad);
  }

  // ---- the cursor and the keys ----
  // The cursor to row i (within the rows); with `genislet` the selection runs from the anchor to it.
  imleceGit(i: number, genislet: boolean, satirSayisi: number): void {
    const n = Math.max(0, Math.min(satirSayisi - 1, i));
    let secili: Set<number>;
    if (genislet) {
      const a = Math.min(this.capa, n);
      const b = Math.max(this.capa, n);
      secili = new Set(Array.from({ length: b - a + 1 }, (_, k) => a + k));
    } else {
      this.capa = n;
      secili = new Set([n]);
    }
    this.guncelle({ imlec: n, secili });
    this.k.gorunureGetir(n);
  }

  // A click on row i: the cursor there, and an owner or type row opens or closes.
  tikla(r: Satir, i: number, shift: boolean, satirlar: readonly Satir[]): void {
    this.imleceGit(i, shift, satirlar.length);
    if (r.tur === "owner" || r.tur === "tip") this.satirAc(r);
  }

  // A key on the list: true when the tree took it (the view then prevents its default).
  tus(e: { key: string; shiftKey: boolean; ctrlKey: boolean; metaKey: boolean; altKey: boolean; timeStamp?: number }, satirlar: readonly Satir[]): boolean {
    const { imlec, secili } = this.g;
    const filtreModu = this.g.hitler !== null;
    const r = satirlar[imlec];
    const git = (i: number, genislet = false) => this.imleceGit(i, genislet, satirlar.length);
    const komut = e.metaKey || e.ctrlKey;
    if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      git(imlec + (e.key === "ArrowDown" ? 1 : -1), e.shiftKey);
    } else if (e.key === "ArrowRight" && r && !filtreModu) {
      if ((r.tur === "owner" || r.tur === "tip") && !r.acik) this.satirAc(r);
      else if (r.tur === "owner" || r.tur === "tip") git(imlec + 1);
    } else if (e.key === "ArrowLeft" && r && !filtreModu) {
      if ((r.tur === "owner" || r.tur === "tip") && r.acik) this.satirAc(r);
      else if (r.tur === "tip" || r.tur === "obje") {
        const ust = r.tur === "tip" ? "owner" : "tip";
        for (let i = imlec - 1; i >= 0; i--)
          if (satirlar[i]?.tur === ust) {
            git(i);
            break;
          }
      }
    } else if (e.key === "Enter" && r) {
      this.satirAc(r);
    } else if (komut && e.key.toLowerCase() === "c") {
      const metin = seciliMetin(satirlar, secili.size ? secili : [imlec]);
      const pano = this.k.pano();
      if (metin && pano) pano.writeText(metin).catch(() => {});
    } else if (!komut && !e.altKey && /^[A-Za-z0-9_]$/.test(e.key)) {
      this.onerek = onerekTamponu(this.onerek, e.key, e.timeStamp || this.simdi());
      const i = onerekBul(satirlar, imlec, this.onerek.metin);
      if (i !== null) git(i);
    } else return false;
    return true;
  }

  // ---- the context menu ----
  private panoya(metin: string, basari: string): void {
    const pano = this.k.pano();
    if (!pano) return;
    pano.writeText(metin).then(
      () => this.o.onMesaj(basari),
      (e: unknown) => this.o.onMesaj(hataMetni(e), "hata"),
    );
  }

  private ddlKopyala(owner: string, tip: string, ad: string): void {
    const b = this.baglanti;
    if (!b) return;
    this.k.cagri.ddl(b, owner, tip, ad).then(
      (y) => {
        const k = ddlKopyasi(y);
        if ("hata" in k) this.o.onMesaj(hataMetni(k.hata), "hata");
        else this.panoya(k.metin, arayuzMetin("agac.ddl-kopyalandi", `${owner}.${ad}`));
      },
      (e: unknown) => this.o.onMesaj(hataMetni(e), "hata"),
    );
  }

  private favoriTersle(g: SonGirdi): void {
    const once = favoriMi(favorileriOku(), g);
    if (!favoriDegistir(g)) return;
    window.dispatchEvent(new CustomEvent(FAVORI_DEGISTI));
    this.o.onMesaj(arayuzMetin(once ? "agac.favori-cikarildi" : "agac.favori-eklendi", `${g.owner}.${g.ad}`));
  }

  // A wizard of this tree works on the tree's connection, made the active one first.
  private sihirbazaGit: NonNullable<NesneAgaciOzellikleri["sihirbazAc"]> = (istek) => {
    const o = this.o;
    o.etkinlestir?.();
    (o.sihirbazAc ?? varsayilanSihirbaz)({ ...istek, baglanti: o.baglanti ?? istek.baglanti });
  };

  objeMenusu(owner: string, tip: string, ad: string): AgacMenuOgesi[] {
    const o = this.o;
    const baglanti = o.baglanti;
    const m = (anahtar: string, eylem: () => void, ...arg: unknown[]): AgacMenuOgesi => ({ metin: arayuzMetin(anahtar, ...arg), eylem });
    // An action of the frame runs on the tree's connection, made the active one first.
    const etkin = (f: () => void) => () => (o.etkinlestir?.(), f());
    const ac = (t: string, hedef?: string) => () => this.objeAc(owner, t, ad, hedef);
    const l: AgacMenuOgesi[] = [];
    const sihirbaz = objeSihirbazMenusu(owner, tip, ad, { onSorguAc: o.onSorguAc }, this.sihirbazaGit);
    l.push(...sihirbaz.once);
    const { onVeriSorgula, onVeriAktar, onDerle, onTestBlogu, onBagimliliklar, onDdlAc, onDisaAktar } = o;
    if ((tip === "TABLE" || tip === "VIEW") && onVeriSorgula) l.push(m("agac.veri-sorgula", etkin(() => onVeriSorgula(owner, ad))));
    if (tip === "TABLE") {
      l.push(m("agac.describe", ac("TABLE")));
      l.push(m("agac.bagimliliklar", ac("TABLE", "bagimliliklar")));
      if (onVeriAktar && baglanti) l.push(m("agac.veri-aktar", etkin(() => onVeriAktar(owner, ad))));
    }
    if (DERLENIR.has(tip) && onDerle && baglanti)
      l.push({ ...m("agac.derle", etkin(() => onDerle(baglanti, owner, tip, ad))), testid: "menu-derle" });
    if ((tip === "PROCEDURE" || tip === "FUNCTION") && onTestBlogu) l.push(m("agac.test-blogu", etkin(() => onTestBlogu(baglanti, owner, tip, ad))));
    if (tip !== "TABLE" && onBagimliliklar) l.push(m("agac.bagimliliklar", etkin(() => onBagimliliklar(owner, tip, ad))));
    if (baglanti) l.push(m("agac.ddl-kopyala", () => this.ddlKopyala(owner, tip, ad)));
    if (DDL_ACILIR.has(tip) && onDdlAc) l.push(m("agac.ddl-ac", etkin(() => onDdlAc(owner, tip, ad))));
    l.push(m("agac.ad-kopyala", () => this.panoya(`${owner}.${ad}`, arayuzMetin("agac.ad-kopyalandi", `${owner}.${ad}`))));
    const g: SonGirdi = { owner, tip, ad };
    const fav = favorileriOku().some((x) => esitGirdi(x, g));
    l.push(m(fav ? "agac.favori-cikar" : "agac.favori-ekle", () => this.favoriTersle(g)));
    if (onDisaAktar) l.push(m("agac.disa-aktar", () => onDisaAktar(owner, tip, ad)));
    l.push(...sihirbaz.sonra);
    if (tip === "PACKAGE" || tip === "PACKAGE BODY") {
      l.push(m("agac.spec-ac", ac("PACKAGE")));
      l.push(m("agac.body-ac", ac("PACKAGE BODY")));
    }
    if (ACILIR.has(tip)) {
      const anahtar = tip === "VIEW" ? "agac.tanim-ac" : tip === "INDEX" || tip === "SYNONYM" ? "agac.ddl-ac" : "agac.kaynak-ac";
      l.push(m(anahtar, ac(tip)));
    }
    return l;
  }

  // The menu of row i at (x, y): the cursor moves to the row first. Owner and type rows have one only with a
  // connection; an object row not yet loaded has none.
  menuAc(r: Satir, i: number, x: number, y: number, satirSayisi: number): void {
    this.imleceGit(i, false, satirSayisi);
    const f = this.o.onDisaAktar;
    const baglanti = this.baglanti;
    const disaAktar = (owner: string, tip: string | null): AgacMenuOgesi[] =>
      f ? [{ metin: arayuzMetin("agac.disa-aktar"), eylem: () => f(owner, tip, null) }] : [];
    if (r.tur === "owner" && baglanti) {
      this.guncelle({ menu: { x, y, ogeler: [...ownerMenusu(r.owner, this.sihirbazaGit), ...disaAktar(r.owner, null)] } });
      return;
    }
    if (r.tur === "tip" && baglanti) {
      const ogeler = [...tipMenusu(r.owner, r.tip, this.sihirbazaGit), ...disaAktar(r.owner, r.tip)];
      if (ogeler.length) this.guncelle({ menu: { x, y, ogeler } });
      return;
    }
    const hedef = r.tur === "hit" ? r.hit : r.tur === "obje" && r.obje ? { owner: r.owner, tip: r.tip, ad: r.obje.ad } : null;
    if (!hedef) return;
    this.guncelle({ menu: { x, y, ogeler: this.objeMenusu(hedef.owner, hedef.tip, hedef.ad) } });
  }

  menuyuKapat = (): void => {
    if (this.g.menu !== null) this.guncelle({ menu: null });
  };

  // The menu closes before its item runs (the item may open a dialog of its own).
  menuSec(m: AgacMenuOgesi): void {
    this.menuyuKapat();
    m.eylem();
  }
}
