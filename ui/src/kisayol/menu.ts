// The native menu seen from the main window: what each item id does, the key bindings that share those actions,
// the accelerators pushed to the menu, and the enabled states and check marks kept in step with the window.
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import { menuMaddeEtkin, nativeKisayollariGuncelle, panelMenuIsaretle } from "../cagri/sarmalayicilar";
import { olayDinle } from "../cagri/olaylar";
import { arayuzMetin } from "../dil/metin";
import type { MetinAnahtari } from "../dil/metinler";
import { PANEL_KIMLIKLERI, type PanelKimligi } from "../depolar/paneller";
import { ondekiEditoruBicimlendir } from "../editor/bicim-eylemi";
import { kisayolHaritasi, menuHizlandiricilari, type KisayolEylemi, type KisayolHaritasi } from "./harita";
import { eylemCalistir as varsayilanKoruyucu, katmanAcikMi, kisayolKaydi, type EylemKaynagi, type KisayolKaydi } from "./kayit";

// The ten panels of the left stack, whose View and Window items carry their marks.
export const PANELLER = PANEL_KIMLIKLERI;
export type { PanelKimligi };

export const YENI_TURLERI = [
  "table",
  "view",
  "mview",
  "sequence",
  "synonym",
  "index",
  "type",
  "procedure",
  "function",
  "package",
  "trigger",
  "dblink",
  "job",
  "directory",
  "user",
  "role",
] as const;
export type YeniTuru = (typeof YENI_TURLERI)[number];

export const YENI_TUR_ETIKETI: Record<YeniTuru, MetinAnahtari> = {
  table: "obje-tip.TABLE",
  view: "obje-tip.VIEW",
  mview: "obje-tip.MATERIALIZED VIEW",
  sequence: "obje-tip.SEQUENCE",
  synonym: "obje-tip.SYNONYM",
  index: "obje-tip.INDEX",
  type: "obje-tip.TYPE",
  procedure: "obje-tip.PROCEDURE",
  function: "obje-tip.FUNCTION",
  package: "obje-tip.PACKAGE",
  trigger: "obje-tip.TRIGGER",
  dblink: "obje-tip.DATABASE LINK",
  job: "obje-tip.JOB",
  directory: "obje-tip.DIRECTORY",
  user: "obje-tip.USER",
  role: "obje-tip.ROLE",
};

// The active worksheet's handle, as the worksheet view publishes it.
export interface AktifWorksheet {
  kaydet?(): void;
  bul?(): void;
  degistir?(): void;
  bicimlendir?(): void;
  buyutmeDondur?(): void;
  statementKos?(): void;
  scriptKos?(): void;
  planGoster?(): void;
  debug?(): void;
  tuning?(): void;
  iptal?(): void;
  commit?(): void;
  rollback?(): void;
  aktar?(tur: "csv" | "xlsx" | "json" | "insert" | "tumu"): void;
  gecmis?(): void;
}

interface YerImiIslemleri {
  degistir(): void;
  sonraki(): void;
  onceki(): void;
  satirlar?(): number[];
}

declare global {
  interface Window {
    __aktifWorksheet?: AktifWorksheet | null;
  }
}

// What the main window's layout does for the items that are not a worksheet's: tabs, panels, windows, wizards.
// The optional ones belong to views that are not in every build: without them their items stay disabled and
// their keys answer the not-available text.
export interface AnaPencereEylemleri {
  yeniWorksheet(): void;
  yeniObje?(tur: YeniTuru): void;
  dosyaAc(): void;
  sekme(islem: "kapat" | "digerleriniKapat" | "tumunuKapat" | "geriAc" | "onceki" | "sonraki" | "bol"): void;
  cikisIste(): void;
  panel(id: PanelKimligi): void;
  solPanel(): void;
  altPanel(): void;
  wsAyir(): void;
  temaDegistir(): void;
  disaAktar(baglanti: string): void;
  baglantiYoneticisi(): void;
  baglantiKapat(): void;
  dbaSekmesi(): void;
  palet?(): void;
  gitSekmesi(): void;
  eklentiler(): void;
  ayarlar(kategori?: string): void;
  guncellemeKontrol?(): void;
  hataBildir(): void;
  satiraGit(): void;
  aktifBaglanti(): string | null;
  mesaj(metin: string): void;
}

type Eylem = () => void;

// The items whose view this build lacks, by the actions `a` leaves out.
export function yapilmamisMaddeler(a: AnaPencereEylemleri): Set<string> {
  const v = new Set<string>();
  if (!a.yeniObje) for (const tur of YENI_TURLERI) v.add(`yeni-${tur}`);
  if (!a.palet) v.add("palet");
  if (!a.guncellemeKontrol) v.add("guncelle-kontrol");
  return v;
}

// Id → effect, for "menu-secim" and "wsp-menu".
export function menuEylemleri(a: AnaPencereEylemleri, pencere: Window = window): Record<string, Eylem> {
  const mesaj = (anahtar: MetinAnahtari) => a.mesaj(arayuzMetin(anahtar));
  const yok = () => mesaj("uygulama.bu-surumde-yok");
  // A worksheet action the active worksheet does not offer yet answers the not-available text, never nothing.
  const ws = (calistir: (w: AktifWorksheet) => void, yontem?: keyof AktifWorksheet) => () => {
    const w = pencere.__aktifWorksheet;
    if (!w) mesaj("ws.once-worksheet");
    else if (yontem && typeof w[yontem] !== "function") yok();
    else calistir(w);
  };
  const yerImi = (islem: "degistir" | "sonraki" | "onceki") => () => {
    const y = (pencere as Window & { __aktifYerImi?: YerImiIslemleri | null }).__aktifYerImi;
    if (!y) mesaj("ws.once-worksheet");
    else if (islem !== "degistir" && y.satirlar && y.satirlar().length === 0) mesaj("solpanel.yer-imi-yok");
    else y[islem]();
  };
  const t: Record<string, Eylem> = {
    "yeni-worksheet": () => a.yeniWorksheet(),
    "dosya-ac": () => a.dosyaAc(),
    kaydet: ws((w) => w.kaydet?.(), "kaydet"),
    "sekme-kapat": () => a.sekme("kapat"),
    "sekme-digerleri-kapat": () => a.sekme("digerleriniKapat"),
    "sekme-tumu-kapat": () => a.sekme("tumunuKapat"),
    "sekme-geri-ac": () => a.sekme("geriAc"),
    cik: () => a.cikisIste(),
    bul: ws((w) => w.bul?.(), "bul"),
    degistir: ws((w) => w.degistir?.(), "degistir"),
    // In a source tab the editor in front formats itself, as its own menu item does.
    bicimlendir: () => (pencere.__aktifWorksheet || !ondekiEditoruBicimlendir(pencere) ? ws((w) => w.bicimlendir?.(), "bicimlendir")() : undefined),
    "satira-git": ws(() => a.satiraGit()),
    "yer-imi": yerImi("degistir"),
    "yer-imi-sonraki": yerImi("sonraki"),
    "yer-imi-onceki": yerImi("onceki"),
    "sol-panel": () => a.solPanel(),
    "alt-panel": () => a.altPanel(),
    "sekme-bol": () => a.sekme("bol"),
    "ws-ayir": () => a.wsAyir(),
    "editor-buyut": () => {
      const w = pencere.__aktifWorksheet;
      if (w?.buyutmeDondur) w.buyutmeDondur();
      else mesaj("buyut.worksheet-yok");
    },
    "onceki-sekme": () => a.sekme("onceki"),
    "sonraki-sekme": () => a.sekme("sonraki"),
    "tema-degistir": () => a.temaDegistir(),
    "calistir-statement": ws((w) => w.statementKos?.(), "statementKos"),
    "calistir-script": ws((w) => w.scriptKos?.(), "scriptKos"),
    plan: ws((w) => w.planGoster?.(), "planGoster"),
    debug: ws((w) => w.debug?.(), "debug"),
    tuning: ws((w) => w.tuning?.(), "tuning"),
    iptal: ws((w) => w.iptal?.(), "iptal"),
    commit: ws((w) => w.commit?.(), "commit"),
    rollback: ws((w) => w.rollback?.(), "rollback"),
    "aktar-csv": ws((w) => w.aktar?.("csv"), "aktar"),
    "aktar-xlsx": ws((w) => w.aktar?.("xlsx"), "aktar"),
    "aktar-json": ws((w) => w.aktar?.("json"), "aktar"),
    "aktar-insert": ws((w) => w.aktar?.("insert"), "aktar"),
    "aktar-tumu": ws((w) => w.aktar?.("tumu"), "aktar"),
    "disa-aktar": () => {
      const b = a.aktifBaglanti();
      if (b) {
        a.disaAktar(b);
        return;
      }
      mesaj("exp.once-baglan");
      a.baglantiYoneticisi();
    },
    baglantilar: () => a.baglantiYoneticisi(),
    "baglanti-kapat": () => a.baglantiKapat(),
    dba: () => a.dbaSekmesi(),
    gecmis: ws((w) => w.gecmis?.(), "gecmis"),
    palet: a.palet ? () => a.palet?.() : yok,
    git: () => a.gitSekmesi(),
    eklentiler: () => a.eklentiler(),
    ayarlar: () => a.ayarlar(),
    kisayollar: () => a.ayarlar("kisayollar"),
    "guncelle-kontrol": a.guncellemeKontrol ? () => a.guncellemeKontrol?.() : yok,
    "hata-bildir": () => a.hataBildir(),
  };
  for (const tur of YENI_TURLERI) {
    t[`yeni-${tur}`] = !a.yeniObje
      ? yok
      : () => {
          if (a.aktifBaglanti()) a.yeniObje?.(tur);
          else mesaj("yeni.baglanti-gerekli");
        };
  }
  for (const p of PANELLER) {
    t[`panel-${p}`] = () => a.panel(p);
    t[`gorunum-panel-${p}`] = () => a.panel(p);
  }
  return t;
}

type Koruyucu = (kaynak: EylemKaynagi, eylem: string, isleyici: () => void) => boolean;

export interface MenuDagitimSecenekleri {
  katman?: () => boolean;
  koruyucu?: Koruyucu;
  dinle?: (ad: string, isleyici: (yuk: unknown) => void) => () => void;
}

function eylemBul(tablo: Record<string, Eylem>, id: unknown): Eylem | null {
  return typeof id === "string" && Object.hasOwn(tablo, id) ? (tablo[id] ?? null) : null;
}

// For "menu-secim": a known id runs through the guard as the menu's; unknown ids, and everything while an
// overlay is open, are dropped.
export function menuSecimiIsleyicisi(tablo: Record<string, Eylem>, s: MenuDagitimSecenekleri = {}): (id: unknown) => void {
  const katman = s.katman ?? (() => katmanAcikMi());
  const koruyucu = s.koruyucu ?? varsayilanKoruyucu;
  return (id) => {
    if (katman()) return;
    const e = eylemBul(tablo, id);
    if (e) koruyucu("menu", id as string, e);
  };
}

// For "wsp-menu", a detached worksheet window's forward: the same table, run directly.
export function wspMenuIsleyicisi(tablo: Record<string, Eylem>, s: MenuDagitimSecenekleri = {}): (id: unknown) => void {
  const katman = s.katman ?? (() => katmanAcikMi());
  return (id) => {
    if (!katman()) eylemBul(tablo, id)?.();
  };
}

// Both, subscribed here (for a window whose start does not subscribe them itself).
export function menuDagitiminiKur(tablo: Record<string, Eylem>, s: MenuDagitimSecenekleri = {}): () => void {
  const dinle = s.dinle ?? olayDinle;
  const bitir1 = dinle("menu-secim", menuSecimiIsleyicisi(tablo, s));
  const bitir2 = dinle("wsp-menu", wspMenuIsleyicisi(tablo, s));
  return () => {
    bitir1();
    bitir2();
  };
}

// Main-window key bindings in their order: a later action takes a combination an earlier one had.
const ANA_BAGLAMALAR: readonly (readonly [KisayolEylemi, string | "dogrudan"])[] = [
  ["solPanel", "sol-panel"],
  ["altPanel", "alt-panel"],
  ["palet", "palet"],
  ["statement", "calistir-statement"],
  ["script", "calistir-script"],
  ["kaydet", "kaydet"],
  ["ac", "dosya-ac"],
  ["plan", "plan"],
  ["satiraGit", "dogrudan"],
  ["geri", "dogrudan"],
  ["ileri", "dogrudan"],
  ["ayarlar", "ayarlar"],
  ["yeniWorksheet", "yeni-worksheet"],
  ["sekmeKapat", "sekme-kapat"],
  ["sekmeGeriAc", "sekme-geri-ac"],
  ["disaAktar", "disa-aktar"],
  ["bul", "bul"],
  ["degistir", "degistir"],
  ["bicimlendir", "bicimlendir"],
  ["yerImi", "yer-imi"],
  ["yerImiSonraki", "yer-imi-sonraki"],
  ["yerImiOnceki", "yer-imi-onceki"],
  ["buyut", "editor-buyut"],
  ["debug", "debug"],
  ["hataBildir", "hata-bildir"],
];

export interface AnaKisayolSecenekleri {
  tablo: Record<string, Eylem>;
  // The actions bound straight to their effect, outside the menu table.
  dogrudan: { satiraGit(): void; geri(): void; ileri(): void };
  kayit?: KisayolKaydi;
  koruyucu?: Koruyucu;
  harita?: () => KisayolHaritasi;
  hizlandiricilariGonder?: (harita: Record<string, string>) => Promise<unknown>;
  ayarDinle?: (d: () => void) => () => void;
}

// Binds the main window's keys from the current settings and pushes the matching accelerators to the native
// menu; again on every settings change. Returns the function that removes the bindings and stops following.
export function anaPencereKisayollariniKur(s: AnaKisayolSecenekleri): () => void {
  const kayit = s.kayit ?? kisayolKaydi;
  const koruyucu = s.koruyucu ?? varsayilanKoruyucu;
  const haritaAl = s.harita ?? (() => kisayolHaritasi(ayarlar().kisayolProfili, ayarlar().kisayolOzel));
  const gonder = s.hizlandiricilariGonder ?? nativeKisayollariGuncelle;
  let bagli: { kombo: string; isleyici: () => void }[] = [];

  const kur = () => {
    for (const b of bagli) kayit.birak(b.kombo, b.isleyici);
    bagli = [];
    const harita = haritaAl();
    for (const [eylem, id] of ANA_BAGLAMALAR) {
      const kombo = harita[eylem];
      if (!kombo) continue;
      const isleyici =
        id === "dogrudan"
          ? () => s.dogrudan[eylem as "satiraGit" | "geri" | "ileri"]()
          : () => {
              const e = s.tablo[id];
              if (e) koruyucu("klavye", id, e);
            };
      kayit.kaydet(kombo, isleyici);
      bagli.push({ kombo, isleyici });
    }
    gonder(menuHizlandiricilari(harita)).catch(() => {});
  };

  kur();
  const bitir = (s.ayarDinle ?? ((d) => ayarDinle(() => d())))(kur);
  return () => {
    bitir();
    for (const b of bagli) kayit.birak(b.kombo, b.isleyici);
    bagli = [];
  };
}

// ---- enabled states and check marks ----

// What the active worksheet tells the window about itself (the `talbr-ws-baglami` event's detail).
export interface WsBaglami {
  kosuyor: boolean;
  sonucVar: boolean;
  islemAcik: boolean;
}

export function menuEtkinlikleri(baglanti: boolean, ws: WsBaglami | null): Record<string, boolean> {
  const w = ws !== null;
  const c = baglanti;
  const r = !!ws?.kosuyor;
  const sn = !!ws?.sonucVar;
  const t = !!ws?.islemAcik;
  const sonuc: Record<string, boolean> = {};
  for (const id of ["calistir-statement", "calistir-script", "plan", "debug", "tuning"]) sonuc[id] = w && c && !r;
  sonuc.iptal = w && r;
  sonuc.commit = sonuc.rollback = w && c && t;
  for (const id of ["aktar-csv", "aktar-xlsx", "aktar-json", "aktar-insert"]) sonuc[id] = w && sn && !r;
  sonuc["aktar-tumu"] = w && sn && !r && c;
  sonuc["baglanti-kapat"] = sonuc.dba = c;
  sonuc.gecmis = w && c;
  for (const id of ["bul", "degistir", "bicimlendir", "satira-git", "yer-imi", "yer-imi-sonraki", "yer-imi-onceki", "editor-buyut"])
    sonuc[id] = w;
  return sonuc;
}

export interface MenuDurumuSecenekleri {
  etkin?: (id: string, etkin: boolean) => Promise<unknown>;
  // Items whose view this build lacks: kept disabled whatever the window's state.
  yapilmamis?: ReadonlySet<string>;
  isaretle?: (id: string, acik: boolean) => Promise<unknown>;
  bekle?: (ms: number, is: () => void) => void;
}

export const ISARET_YENIDEN_DENEME_MS = 600;

// The page's copy of what it last sent, so an unchanged state is not sent again; a reloaded page starts empty
// and sends everything (the menu may have been rebuilt under it).
export function menuDurumuOlustur(s: MenuDurumuSecenekleri = {}) {
  const etkin = s.etkin ?? menuMaddeEtkin;
  const isaretle = s.isaretle ?? panelMenuIsaretle;
  const bekle = s.bekle ?? ((ms, is) => void setTimeout(is, ms));
  const yapilmamis = s.yapilmamis ?? new Set<string>();
  const gonderilen = new Map<string, boolean>();
  let sonBaglanti: boolean | null = null;

  return {
    // From the active connection and the active worksheet's context; a failure is not retried.
    etkinlikleriGonder(baglanti: boolean, ws: WsBaglami | null): void {
      const durumlar = menuEtkinlikleri(baglanti, ws);
      for (const id of yapilmamis) durumlar[id] = false;
      for (const [id, deger] of Object.entries(durumlar)) {
        if (gonderilen.get(id) === deger) continue;
        gonderilen.set(id, deger);
        etkin(id, deger).catch(() => {});
      }
    },
    // The sixteen New-type items, on every change of the active connection.
    baglantiDegisti(baglanti: boolean): void {
      if (sonBaglanti === baglanti) return;
      sonBaglanti = baglanti;
      for (const tur of YENI_TURLERI) {
        const id = `yeni-${tur}`;
        if (!yapilmamis.has(id)) etkin(id, baglanti).catch(() => {});
      }
    },
    // Both items of every panel; a failed call is tried once more after 600 ms with the state of that moment.
    panelleriIsaretle(acik: () => ReadonlySet<PanelKimligi>): void {
      const simdi = acik();
      for (const p of PANELLER) {
        for (const id of [`panel-${p}`, `gorunum-panel-${p}`]) {
          isaretle(id, simdi.has(p)).catch(() => {
            bekle(ISARET_YENIDEN_DENEME_MS, () => {
              isaretle(id, acik().has(p)).catch(() => {});
            });
          });
        }
      }
    },
  };
}

// The in-window event through which the active worksheet announces its context.
export const WS_BAGLAMI_OLAYI = "talbr-ws-baglami";

export function wsBaglamiDinle(pencere: EventTarget, isleyici: (b: WsBaglami | null) => void): () => void {
  const d = (e: Event) => {
    const detay: unknown = e instanceof CustomEvent ? e.detail : null;
    if (typeof detay !== "object" || detay === null) {
      isleyici(null);
      return;
    }
    const b = detay as Partial<Record<keyof WsBaglami, unknown>>;
    isleyici({ kosuyor: b.kosuyor === true, sonucVar: b.sonucVar === true, islemAcik: b.islemAcik === true });
  };
  pencere.addEventListener(WS_BAGLAMI_OLAYI, d);
  return () => pencere.removeEventListener(WS_BAGLAMI_OLAYI, d);
}
