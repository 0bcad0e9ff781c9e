// The main window's frame apart from its view: the connection state, the confirmation questions one after the
// other, what the tab area reports and is asked, the bottom panel, the status bar, the frame's dialogs, the menu's
// and the keys' actions and the hooks of the window's start. The core calls come in through `CerceveCagrilari`;
// the hooks of other pieces (the left panel, Git, the colour mode) through `CerceveBaglami`, set by the view on
// each draw. The view subscribes, draws the snapshot and `cerceveGorunumu` of it, and wires the window's events.
import { anaMesajlar, mesajEkle, mesajKancalariniAyarla, type MesajTuru } from "../bildirim/depo";
import { yuklemeArasiAl, yuklemeArasiSakla } from "../dil/yeniden-yukleme";
import { arayuzMetin } from "../dil/metin";
import { satirKutusunuAc, type SatirKutusuEditoru } from "../editor/satir-kutusu";
import type { GuncellemeTeklifi } from "../guncelleme/guncelleme";
import { hataMetni } from "../hata/aciklama";
import { hataBildirBaslat, mesajMetinleri, type HataBaglami } from "../hatarapor";
import { kayitAbone, kayitAyarla, kayitDurumu } from "../izleme/kayit";
import { tusDinleyicisiKur } from "../kisayol/dinleyici";
import { editorKisayollariniBagla } from "../kisayol";
import {
  anaPencereKisayollariniKur,
  menuDurumuOlustur,
  menuEylemleri,
  menuSecimiIsleyicisi,
  wspMenuIsleyicisi,
  yapilmamisMaddeler,
  type AnaPencereEylemleri,
  type WsBaglami,
} from "../kisayol/menu";
import type { AnaPencereKancalari, BekleyenDosya } from "../pencere/anaPencere";
import { DurumKaynagi } from "../ortak/durum-kaynagi";
import type { PanelKimligi } from "../depolar/paneller";
import type {
  BaglantiKaydi,
  EtkinSekmeBilgisi,
  IslemRaporu,
  SekmeAlaniOzellikleri,
  SekmeIstekleri,
  WorksheetListeSatiri,
} from "../sekme/arayuz";
import type { SolPanelEylemleri } from "../solpanel/SolPanel";
import { IslerDenetcisi, type IsCagrilari } from "../solpanel/isler-denetci";
import { sihirbazAc, yeniIstegi } from "../sihirbaz/Katman";
import { anaPencereZoomKur } from "../tema/zoom";
import type { AltBolum } from "./AltPanel";
import { debugDeposu } from "../debug";
import { BASLANGIC_DURUMU, baglantiIndirgeyici, type BaglantiDurumu, type BaglantiOlayi } from "./baglantiDurumu";
import { baglantiEylemleriOlustur, type BaglantiCagrilari, type BaglantiEylemleri, type OnayIstegi } from "./baglantiEylemleri";
import { boyutOku, boyutYaz } from "./boyut";
import {
  eldenVerilenleriOlustur,
  type DisaAktarimOnSecimi,
  type EldenOrtami,
  type EldenVerilenler,
  type IstekYap,
} from "./eldenVerilenler";
import { acikBaglantilarDegisti, senkronOlayi, type SenkronAdimi, type SenkronDurumu } from "./senkron";

export const SON_BAGLANTI = "son-baglanti";
export const ALT_ICERIK = "altpanel-icerik";
const GRUP_ONAYI = "grup-baglanma-onayi";
export const DURUM_SURESI_MS = 4000;
export const HATA_ALT_BOY = 140;

export interface GuncellemeIsleyicileri {
  teklif(t: GuncellemeTeklifi): void;
  guncel(): void;
  mesaj(m: string): void;
}

type EldenCagrilari = EldenOrtami["cagri"];

export interface CerceveCagrilari extends BaglantiCagrilari, EldenCagrilari {
  baglantiListesi(): Promise<unknown>;
  dosyaAc(): Promise<unknown>;
  olayYay(ad: string, yuk: unknown): Promise<unknown>;
  // The active connection and its user for the call layer.
  aktifBaglantiAyarla(ad: string | null): void;
  aktifKullaniciAyarla(kul: string | null): void;
  guncellemeDenetle(elle: boolean, i: GuncellemeIsleyicileri): Promise<unknown>;
  cikisIste(): unknown;
}

export interface CerceveKancalari {
  cagri: CerceveCagrilari;
  // The background-job commands of the Long operations panel; without them the panel shows an empty list.
  isler?: IsCagrilari;
  // The window's local storage (sizes, the last connection, the bottom panel's content).
  depo(): Storage | null;
  otomatikSenkron(): boolean;
  dil(): "tr" | "en";
  simdi?: () => number;
  pencere?: Window;
}

// What other pieces' hooks give the frame; the view sets it on each draw, the actions read it when they run.
export interface CerceveBaglami {
  mesaj(metin: string, seviye?: MesajTuru): void;
  sol: SolPanelEylemleri;
  git: {
    listeyiAl(l: unknown[]): void;
    ozetTazele(proje: string): unknown;
    izlenenDegisti(proje: string): void;
    ayarlarKapandi(proje: string | null): void;
  };
  temaDegistir(): void;
}

export interface IzlemeBilgisi {
  baglantilar: string[];
  // Some sampler stretched its interval.
  backoff: boolean;
}

// The monitoring status {aktifler: [{baglanti, backoff}]}; anything else reads as nothing monitored.
export function izlemeCoz(d: unknown): IzlemeBilgisi {
  const o = typeof d === "object" && d !== null ? (d as Record<string, unknown>) : {};
  const aktifler = Array.isArray(o.aktifler) ? o.aktifler : [];
  const r: IzlemeBilgisi = { baglantilar: [], backoff: false };
  for (const a of aktifler) {
    if (typeof a !== "object" || a === null) continue;
    const { baglanti, backoff } = a as Record<string, unknown>;
    if (typeof baglanti !== "string") continue;
    r.baglantilar.push(baglanti);
    if (backoff === true) r.backoff = true;
  }
  return r;
}

function oku(depo: Storage | null, anahtar: string): string | null {
  try {
    return depo?.getItem(anahtar) ?? null;
  } catch {
    return null;
  }
}
function yaz(depo: Storage | null, anahtar: string, deger: string): void {
  try {
    depo?.setItem(anahtar, deger);
  } catch {
    // storage refused: kept for this page only
  }
}

export function grupOnayIster(grup: string, depo: Storage | null): boolean {
  try {
    const l: unknown = JSON.parse(oku(depo, GRUP_ONAYI) ?? "[]");
    return Array.isArray(l) && l.includes(grup);
  } catch {
    return false;
  }
}

export interface OnayBekleyen {
  istek: OnayIstegi;
  coz(id: string | null): void;
}

export interface IceAktarIstegi {
  baglanti: string;
  owner: string;
  tablo: string;
}

export interface CerceveDurumu {
  baglanti: BaglantiDurumu;
  // The confirmation questions in the order asked; the first is shown.
  onaylar: readonly OnayBekleyen[];
  etkinSekme: EtkinSekmeBilgisi;
  wsListesi: WorksheetListeSatiri[];
  islemRaporlari: IslemRaporu[];
  istekler: SekmeIstekleri;
  // Every object tree is made anew when this changes: a finished synchronisation, a connection opened or made
  // active, the active one closed.
  agacSurumu: number;
  paletAcik: boolean;
  iceAktar: IceAktarIstegi | null;
  solGenislik: number;
  altGorunur: boolean;
  icerikAcik: boolean;
  altBoy: number;
  bolum: AltBolum;
  cikti: string[];
  // The id of the last message seen in the Messages list.
  sonGorulen: number;
  durumMetni: string;
  imlec: { satir: number; kolon: number } | null;
  sonIslemMs: number | null;
  senkron: SenkronDurumu | null;
  izleme: IzlemeBilgisi;
  gitGosterIstek: { n: number; yol: string } | null;
  // An export asked before a connection was active: the wizard opens over this window once one is.
  bekleyenDisaAktarim: DisaAktarimOnSecimi | null;
  disaAktarimDiyalogu: { baglanti: string; onceden: DisaAktarimOnSecimi; n: number } | null;
  guncellemeTeklifi: GuncellemeTeklifi | null;
  guncelAcik: boolean;
  baglantiAramaIstegi: number;
  wsBaglami: WsBaglami | null;
}

// What the view draws besides the state itself.
export interface CerceveGorunumu {
  aktif: string | null;
  // The active tab's connection when the tab has its own, else the active connection.
  etkinBaglanti: string | null;
  // The active tab has a connection of its own that is not open.
  sekmeBagsiz: boolean;
  prodBaglanti: string | null;
  prodRapor: IslemRaporu | undefined;
  durumBaglantisi: string;
  durumNoktasi: "baglaniyor" | "bagli" | "kapali";
}

export const tipi = (b: BaglantiDurumu, ad: string | null): BaglantiKaydi["tip"] | undefined =>
  ad === null ? undefined : b.baglantilar.find((x) => x.ad === ad)?.tip;

export function cerceveGorunumu(g: Pick<CerceveDurumu, "baglanti" | "etkinSekme" | "islemRaporlari">): CerceveGorunumu {
  const d = g.baglanti;
  const aktif = d.aktifBaglanti;
  const etkinBaglanti = g.etkinSekme.kendiBaglantisi ? g.etkinSekme.baglanti : aktif;
  const sekmeBagsiz =
    g.etkinSekme.kendiBaglantisi && (g.etkinSekme.baglanti === null || !d.acikBaglantilar.includes(g.etkinSekme.baglanti));
  const prodBaglanti = etkinBaglanti !== null && tipi(d, etkinBaglanti) === "prod" ? etkinBaglanti : null;
  const prodRapor = prodBaglanti ? g.islemRaporlari.find((r) => r.baglanti === prodBaglanti) : undefined;
  const durumBaglantisi = d.baglaniyor
    ? arayuzMetin("durum.baglaniyor", d.baglaniyor)
    : sekmeBagsiz
      ? arayuzMetin("durum.sekme-bagsiz")
      : (etkinBaglanti ?? arayuzMetin("ustbar.baglanti-yok"));
  const durumNoktasi = d.baglaniyor
    ? "baglaniyor"
    : etkinBaglanti && d.acikBaglantilar.includes(etkinBaglanti)
      ? "bagli"
      : "kapali";
  return { aktif, etkinBaglanti, sekmeBagsiz, prodBaglanti, prodRapor, durumBaglantisi, durumNoktasi };
}

// The update check at start runs once per page load, not on every mount of the frame.
let baslangicDenetimiYapildi = false;

export class CerceveDenetcisi extends DurumKaynagi<CerceveDurumu> {
  // Set by the view on each draw, before anything can run the actions.
  baglam!: CerceveBaglami;
  readonly eylemler: BaglantiEylemleri;
  readonly elden: EldenVerilenler;
  readonly anaEylemler: AnaPencereEylemleri;
  readonly tablo: ReturnType<typeof menuEylemleri>;
  readonly menuDurumu: ReturnType<typeof menuDurumuOlustur>;
  readonly kancalar: AnaPencereKancalari;
  readonly cerceve: SekmeAlaniOzellikleri["cerceve"];
  readonly raporlar: SekmeAlaniOzellikleri["raporlar"];
  readonly baglantiPaneliEylemleri: EldenVerilenler & { onHataKapat(ad: string): void };
  readonly guncellemeIsleyicileri: GuncellemeIsleyicileri;
  // The Long operations panel's list, marks and result window, kept while the window lives.
  readonly isler: IslerDenetcisi;
  private sayac = 0;
  // The worksheet tabs' connections (detached ones included), as the tab area last reported them.
  private wsBaglantilari: string[] = [];
  private durumZamani: ReturnType<typeof setTimeout> | undefined;

  constructor(private readonly k: CerceveKancalari) {
    const depo = k.depo();
    super({
      baglanti: BASLANGIC_DURUMU,
      onaylar: [],
      etkinSekme: { kendiBaglantisi: false, baglanti: null },
      wsListesi: [],
      islemRaporlari: [],
      istekler: {},
      agacSurumu: 0,
      paletAcik: false,
      iceAktar: null,
      solGenislik: boyutOku(depo, "solpanel"),
      altGorunur: true,
      icerikAcik: oku(depo, ALT_ICERIK) === "1",
      altBoy: boyutOku(depo, "altpanel"),
      bolum: "cikti",
      cikti: [],
      sonGorulen: 0,
      durumMetni: "",
      imlec: null,
      sonIslemMs: null,
      senkron: null,
      izleme: { baglantilar: [], backoff: false },
      gitGosterIstek: null,
      bekleyenDisaAktarim: null,
      disaAktarimDiyalogu: null,
      guncellemeTeklifi: null,
      guncelAcik: false,
      baglantiAramaIstegi: 0,
      wsBaglami: null,
    });
    const c = k.cagri;
    const mesaj = this.mesaj;
    const bos = async () => null;
    this.isler = new IslerDenetcisi({
      cagri: k.isler ?? { uzunIsler: async () => [], uzunIsIptal: bos, uzunIsSil: bos, uzunIsDenetle: bos },
      mesaj: (m, t) => mesaj(m, t),
      ...(k.simdi ? { simdi: k.simdi } : {}),
    });

    this.eylemler = baglantiEylemleriOlustur({
      durum: () => this.g.baglanti,
      dagit: this.dagit,
      onay: this.onay,
      mesaj,
      cagri: {
        baglantiAc: c.baglantiAc,
        baglantiKapat: c.baglantiKapat,
        baglantiKaydet: c.baglantiKaydet,
        islemliOturumlar: c.islemliOturumlar,
        baglantiPencereAc: c.baglantiPencereAc,
        senkronBaslat: c.senkronBaslat,
        olcumKaydet: c.olcumKaydet,
      },
      otomatikSenkron: k.otomatikSenkron,
      sonBaglantiYaz: (ad) => yaz(this.k.depo(), SON_BAGLANTI, ad),
      grupOnayIster: (grup) => grupOnayIster(grup, this.k.depo()),
      worksheetSayisi: (ad) => this.wsBaglantilari.filter((b) => b === ad).length,
      dil: k.dil,
      simdi: k.simdi ?? (() => performance.now()),
      senkronBitti: () => this.guncelle({ agacSurumu: this.g.agacSurumu + 1 }),
      sonIslem: (ms) => this.guncelle({ sonIslemMs: ms }),
    });

    this.elden = eldenVerilenleriOlustur({
      iste: this.iste,
      baglanti: this.eylemler,
      aktifBaglanti: () => this.g.baglanti.aktifBaglanti,
      mesaj,
      disaAktarimBekleyen: (onceden) => this.guncelle({ bekleyenDisaAktarim: onceden }),
      cagri: {
        topluDerle: c.topluDerle,
        kaynakGetir: c.kaynakGetir,
        exportPencereAc: c.exportPencereAc,
        baglantiSil: c.baglantiSil,
        olcumKaydet: c.olcumKaydet,
        ekPencereAc: c.ekPencereAc,
      },
      sonIslem: (ms) => this.guncelle({ sonIslemMs: ms }),
      gitDurumTazele: this.gitDurumTazele,
      paneldeGoster: this.paneldeGoster,
    });
    this.baglantiPaneliEylemleri = { ...this.elden, onHataKapat: (ad: string) => this.dagit({ tur: "hataSil", ad }) };

    this.guncellemeIsleyicileri = {
      teklif: (t) => this.guncelle({ guncellemeTeklifi: t }),
      guncel: () => this.guncelle({ guncelAcik: true }),
      mesaj: (m) => mesaj(m),
    };

    const hataYaz = (e: unknown) => mesaj(hataMetni(e), "hata");
    this.anaEylemler = {
      yeniWorksheet: () => this.iste("worksheetIstek", {}),
      yeniObje: (tur) => sihirbazAc(yeniIstegi(tur)),
      dosyaAc: this.dosyaAcAkisi,
      sekme: (islem) =>
        this.iste("sekmeIstek", {
          eylem:
            islem === "digerleriniKapat" ? "digerleri" : islem === "tumunuKapat" ? "tumu" : islem === "geriAc" ? "geri-ac" : islem,
        }),
      cikisIste: () => void c.cikisIste(),
      panel: (id: PanelKimligi) => this.baglam.sol.panel(id),
      solPanel: () => this.baglam.sol.yanPanel(),
      altPanel: () => this.guncelle({ altGorunur: !this.g.altGorunur }),
      wsAyir: () => this.iste("sekmeIstek", { eylem: "ayir" }),
      temaDegistir: () => this.baglam.temaDegistir(),
      disaAktar: (b) => void c.exportPencereAc(b, null).catch(hataYaz),
      baglantiYoneticisi: () => this.eylemler.yoneticiAc(),
      // The same check as the top bar's close button.
      baglantiKapat: () => {
        const a = this.g.baglanti.aktifBaglanti;
        if (a) void this.eylemler.kapat(a);
      },
      dbaSekmesi: () => this.iste("dbaIstek", {}),
      palet: () => this.guncelle({ paletAcik: true }),
      gitSekmesi: () => this.iste("gitIstek", {}),
      eklentiler: () => this.iste("eklentilerIstek", {}),
      ayarlar: this.ayarlariAc,
      guncellemeKontrol: () => void c.guncellemeDenetle(true, this.guncellemeIsleyicileri),
      hataBildir: () => hataBildirBaslat(null),
      satiraGit: () => {
        const w = (k.pencere ?? window) as Window & { __aktifEditor?: SatirKutusuEditoru | null };
        if (w.__aktifEditor) satirKutusunuAc(w.__aktifEditor);
      },
      aktifBaglanti: () => this.g.baglanti.aktifBaglanti,
      mesaj: (m) => mesaj(m),
    };
    const tablo = menuEylemleri(this.anaEylemler, k.pencere ?? window);
    this.tablo = tablo;
    // Menu enabled states and the panels' check marks.
    this.menuDurumu = menuDurumuOlustur({ yapilmamis: yapilmamisMaddeler(this.anaEylemler) });

    this.kancalar = {
      debugBaglantisi: () => debugDeposu().anlik().oturum?.baglanti ?? null,
      baglantiSlotuYaz: () =>
        yuklemeArasiSakla("baglantilar", {
          acik: [...this.g.baglanti.acikBaglantilar],
          aktif: this.g.baglanti.aktifBaglanti,
        }),
      dosyalariAc: (dosyalar: BekleyenDosya[]) =>
        this.iste("dosyaIstek", { dosyalar: dosyalar.map((f) => ({ ad: f.ad, icerik: f.icerik ?? "", yol: f.yol })) }),
      kisayollariKur: () => {
        const b1 = anaPencereKisayollariniKur({
          tablo,
          dogrudan: {
            satiraGit: this.anaEylemler.satiraGit,
            geri: () => this.iste("gezinmeIstek", { yon: "geri" }),
            ileri: () => this.iste("gezinmeIstek", { yon: "ileri" }),
          },
        });
        const b2 = tusDinleyicisiKur(k.pencere ?? window);
        editorKisayollariniBagla();
        return () => {
          b1();
          b2();
        };
      },
      baglantilariYukle: () => {
        c.baglantiListesi().then(
          (l) => {
            this.dagit({ tur: "yuklendi", liste: Array.isArray(l) ? l : [], sonBaglanti: oku(this.k.depo(), SON_BAGLANTI) });
            const slot = yuklemeArasiAl("baglantilar");
            if (slot) void this.eylemler.yenidenAc(slot);
          },
          (e: unknown) => {
            this.dagit({ tur: "yuklendi", liste: [], sonBaglanti: null });
            hataYaz(e);
          },
        );
      },
      izlemeDurumu: (x) => kayitAyarla(izlemeCoz(x)),
      gitProjeleri: (l) => this.baglam.git.listeyiAl(l),
      gitProjelerDegisti: (l) => this.baglam.git.listeyiAl(l),
      gitDurumTazele: this.gitDurumTazele,
      izlenenDegisti: (proje) => this.baglam.git.izlenenDegisti(proje),
      menuSecimi: menuSecimiIsleyicisi(tablo),
      senkron: (y) => this.senkronAdimi(senkronOlayi(this.g.senkron, y)),
      zoomKur: () => anaPencereZoomKur({ durum: (m) => mesajEkle(m, "durum") }),
      metadataYenile: () => {
        const a = this.g.baglanti.aktifBaglanti;
        if (a) this.eylemler.senkronla(a);
      },
      gitAyarlarKapandi: (proje) => this.baglam.git.ayarlarKapandi(proje),
      izlenenObjeAc: (o) => this.elden.onObjeAc(o.owner, o.tip, o.ad),
      baglan: (ad, yeniSifre) => this.eylemler.sec(ad, yeniSifre),
      baglantiListesiDegisti: (l) =>
        void this.eylemler.listeDegisti(
          l.filter((x): x is { ad: string } => typeof x === "object" && x !== null && typeof (x as { ad?: unknown }).ad === "string"),
        ),
      hataBildirIste: (baglam) => hataBildirBaslat(baglam),
    };

    this.cerceve = {
      mesajEkle: mesaj,
      baglantiSec: (ad, yeniSifre) => this.eylemler.sec(ad, yeniSifre ?? null),
      baglantiYoneticisiAc: () => this.eylemler.yoneticiAc(),
      paneldeGoster: this.paneldeGoster,
      uzunIslerAc: this.uzunIslerAc,
      onImlec: (satir, kolon) => this.guncelle({ imlec: { satir, kolon } }),
      onCikti: (s) => this.guncelle({ cikti: [...this.g.cikti, ...s] }),
      onOlcum: this.elden.onOlcum,
      menuCalistir: wspMenuIsleyicisi(tablo),
    };
    this.raporlar = {
      onEtkinSekme: (b) => {
        const e = this.g.etkinSekme;
        if (e.kendiBaglantisi !== b.kendiBaglantisi || e.baglanti !== b.baglanti) this.guncelle({ etkinSekme: b });
      },
      onWorksheetBaglantilari: (adlar) => {
        this.wsBaglantilari = [...adlar];
      },
      onWorksheetListesi: (wsListesi) => this.guncelle({ wsListesi }),
      onIslemRaporu: (islemRaporlari) => this.guncelle({ islemRaporlari }),
    };
  }

  mesaj = (m: string, s?: MesajTuru): void => this.baglam.mesaj(m, s);

  // ---- connection state ----
  dagit = (o: BaglantiOlayi): void => {
    this.guncelle({ baglanti: baglantiIndirgeyici(this.g.baglanti, o) });
  };

  // ---- confirmation dialogs, one after the other ----
  onay = (istek: OnayIstegi): Promise<string | null> =>
    new Promise<string | null>((coz) => this.guncelle({ onaylar: [...this.g.onaylar, { istek, coz }] }));

  onayCevapla(id: string | null): void {
    const [ilk, ...kalan] = this.g.onaylar;
    this.guncelle({ onaylar: kalan });
    ilk?.coz(id);
  }

  // A panel's yes-or-no question goes through the frame's dialog.
  onayIste = (metin: string, dugme: string): Promise<boolean> =>
    this.onay({ mesaj: metin, dugmeler: [{ id: "evet", etiket: dugme, tur: "tehlike" }] }).then((s) => s === "evet");

  // ---- requests to the tab area ----
  iste: IstekYap = (tur, yuk) => {
    const n = ++this.sayac;
    this.guncelle({ istekler: { ...this.g.istekler, [tur]: { ...(yuk as object), n } } });
  };

  dalYenile = (): void => {
    const i = this.g.istekler;
    this.guncelle({ istekler: { ...i, dalYenileTetik: (i.dalYenileTetik ?? 0) + 1 } });
  };

  // ---- left panel, Git ----

  // The Long operations panel is opened (a sent job is followed there).
  uzunIslerAc = (): void => {
    this.baglam.sol.ac("isler");
  };
  gitDurumTazele = (proje: string): void => void this.baglam.git.ozetTazele(proje);

  // The Git folder panel is opened and asked to reveal the path.
  paneldeGoster = (yol: string): void => {
    this.baglam.sol.ac("git");
    this.guncelle({ gitGosterIstek: { n: (this.g.gitGosterIstek?.n ?? 0) + 1, yol } });
  };

  solGenislikAyarla(g: number): void {
    this.guncelle({ solGenislik: boyutYaz(this.k.depo(), "solpanel", g) });
  }

  baglantiAra(): void {
    this.guncelle({ baglantiAramaIstegi: this.g.baglantiAramaIstegi + 1 });
  }

  // ---- bottom panel ----
  icerikAcikAyarla = (a: boolean): void => {
    this.guncelle({ icerikAcik: a });
    yaz(this.k.depo(), ALT_ICERIK, a ? "1" : "0");
  };

  altBoyAyarla = (b: number): void => this.guncelle({ altBoy: boyutYaz(this.k.depo(), "altpanel", b) });

  bolumSec = (bolum: AltBolum): void => this.guncelle({ bolum });

  ciktiTemizle = (): void => this.guncelle({ cikti: [] });

  // The Messages list on show: its newest message counts as seen.
  mesajlarGoruldu(sonId: number | undefined): void {
    const g = this.g;
    if (g.altGorunur && g.icerikAcik && g.bolum === "mesajlar" && sonId !== undefined && sonId > g.sonGorulen)
      this.guncelle({ sonGorulen: sonId });
  }

  mesajlariGoster = (): void => {
    this.guncelle({ altGorunur: true, bolum: "mesajlar" });
    this.icerikAcikAyarla(true);
  };

  // The status bar shows the monitoring recording store (filled by the start-up status call and the Instance
  // Viewer); gives back the undoing.
  kayitDinle(): () => void {
    const al = () => {
      const k = kayitDurumu();
      this.guncelle({ izleme: { baglantilar: [...k.baglantilar], backoff: k.backoff } });
    };
    al();
    return kayitAbone(al);
  }

  // The message sink's status text and the bottom panel's answer to an error; gives back the undoing.
  mesajKancalariniKur(): () => void {
    const birak = mesajKancalariniAyarla({
      durum: (m) => {
        this.guncelle({ durumMetni: m });
        clearTimeout(this.durumZamani);
        this.durumZamani = setTimeout(() => this.guncelle({ durumMetni: "" }), DURUM_SURESI_MS);
      },
      altPaneliAc: () => {
        this.guncelle({ altGorunur: true });
        this.icerikAcikAyarla(true);
        if (this.g.altBoy < HATA_ALT_BOY) this.guncelle({ altBoy: boyutYaz(this.k.depo(), "altpanel", HATA_ALT_BOY) });
      },
    });
    return () => {
      clearTimeout(this.durumZamani);
      birak();
    };
  }

  // ---- synchronisation ----
  senkronAdimi = (a: SenkronAdimi): void => {
    if (a.durum === this.g.senkron) return;
    this.guncelle({ senkron: a.durum });
    if (a.yayin !== undefined) (this.k.pencere ?? window).dispatchEvent(new CustomEvent("talbr-senkron", { detail: a.yayin }));
  };

  // Repeated synchronisation of the active connection every `aralikDk` minutes; gives back the stop.
  periyodikSenkronKur(aralikDk: number): () => void {
    const aktif = this.g.baglanti.aktifBaglanti;
    if (aralikDk <= 0 || !aktif) return () => {};
    const w = this.k.pencere ?? window;
    const z = setInterval(() => {
      if (this.g.senkron || this.eylemler.senkronSuruyor()) return;
      w.__periyodikSenkron = (w.__periyodikSenkron ?? 0) + 1;
      this.eylemler.senkronla(aktif);
    }, aralikDk * 60_000);
    return () => clearInterval(z);
  }

  // ---- after a change the view has drawn ----
  // The active connection reaches the call layer and the other windows; the trees are made anew.
  aktifDegisti(): void {
    const aktif = this.g.baglanti.aktifBaglanti;
    this.k.cagri.aktifBaglantiAyarla(aktif);
    this.k.cagri.aktifKullaniciAyarla(aktif ? (this.g.baglanti.kimlikler[aktif]?.kul ?? null) : null);
  }

  agacYenile(): void {
    this.guncelle({ agacSurumu: this.g.agacSurumu + 1 });
  }

  aktifYayinla(): void {
    void this.k.cagri.olayYay("ay-aktif", this.g.baglanti.aktifBaglanti).catch(() => {});
  }

  acikBaglantilarDegisti(): void {
    const acik = this.g.baglanti.acikBaglantilar;
    void this.k.cagri.olayYay("by-acik", acik).catch(() => {});
    // A closed connection's synchronisation state goes with it.
    this.senkronAdimi(acikBaglantilarDegisti(this.g.senkron, acik));
  }

  // An export waiting for a connection opens once one is active.
  bekleyenDisaAktarimiAc(): void {
    const aktif = this.g.baglanti.aktifBaglanti;
    const onceden = this.g.bekleyenDisaAktarim;
    if (!aktif || !onceden) return;
    this.guncelle({
      disaAktarimDiyalogu: { baglanti: aktif, onceden, n: (this.g.disaAktarimDiyalogu?.n ?? 0) + 1 },
      bekleyenDisaAktarim: null,
    });
  }

  disaAktarimKapat(): void {
    this.guncelle({ disaAktarimDiyalogu: null });
  }

  // Updates: an offer opens the dialog; at start only an offer shows anything.
  baslangicDenetimi(): void {
    if (baslangicDenetimiYapildi) return;
    baslangicDenetimiYapildi = true;
    void this.k.cagri.guncellemeDenetle(false, this.guncellemeIsleyicileri);
  }

  guncellemeKapat(): void {
    this.guncelle({ guncellemeTeklifi: null });
  }

  guncelKapat(): void {
    this.guncelle({ guncelAcik: false });
  }

  // The menu's enabled states follow the active connection and the active worksheet's context.
  wsBaglamiAyarla = (wsBaglami: WsBaglami | null): void => this.guncelle({ wsBaglami });

  // What an error report reads of the frame: the messages, the active connection's record, the connection count.
  readonly raporBaglami = (): HataBaglami => {
    const b = this.g.baglanti;
    return {
      mesajlar: mesajMetinleri(anaMesajlar.liste),
      baglanti: b.baglantilar.find((k) => k.ad === b.aktifBaglanti) ?? null,
      arayuz: { aktif_baglanti: b.aktifBaglanti, baglanti_sayisi: b.baglantilar.length },
    };
  };

  menuEtkinlikleriniGonder(): void {
    const aktif = this.g.baglanti.aktifBaglanti !== null;
    this.menuDurumu.etkinlikleriGonder(aktif, this.g.wsBaglami);
    this.menuDurumu.baglantiDegisti(aktif);
  }

  // ---- the frame's dialogs ----
  paletKapat(): void {
    this.guncelle({ paletAcik: false });
  }

  iceAktarAc(i: IceAktarIstegi): void {
    this.guncelle({ iceAktar: i });
  }

  iceAktarKapat(): void {
    this.guncelle({ iceAktar: null });
  }

  ayarlariAc = (kategori?: string): void => {
    this.k.cagri
      .ekPencereAc("ayarlar", { kategori, aktifBaglanti: this.g.baglanti.aktifBaglanti })
      .catch((e: unknown) => this.mesaj(hataMetni(e), "hata"));
  };

  dosyaAcAkisi = (): void => {
    this.k.cagri.dosyaAc().then(
      (r) => {
        if (!r || typeof r !== "object") return;
        const y = r as { ad?: unknown; icerik?: unknown; yol?: unknown };
        this.iste("dosyaIstek", {
          dosyalar: [{ ad: String(y.ad ?? ""), icerik: String(y.icerik ?? ""), yol: typeof y.yol === "string" ? y.yol : null }],
        });
      },
      (e: unknown) => this.mesaj(arayuzMetin("mesaj.dosya-acma-hatasi", hataMetni(e)), "hata"),
    );
  };
}
