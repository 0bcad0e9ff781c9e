// What the main window's frame and its tab area hand each other. The frame owns the connection state, the
// message sink and the bottom panel; the tab area owns the tabs. Requests carry a counter `n` so that the same
// request made twice is seen twice.
import type { MutableRefObject } from "react";
import type { MesajTuru } from "../bildirim/depo";
import type { DurumOzeti, GitProjeKaydi } from "../git/model";
import type { Sekme } from "../depolar/sekmeler";
import type { SekmeDenetcisi } from "./denetci";

// A saved connection as the frame keeps it (the record of `baglanti_listesi`; only these fields are read here).
export interface BaglantiKaydi {
  ad: string;
  tip?: string;
  grup?: string;
  [alan: string]: unknown;
}

export interface Kimlik {
  db: string;
  kul: string;
}

export type SekmeEylemi = "kapat" | "digerleri" | "tumu" | "bol" | "geri-ac" | "ayir" | "onceki" | "sonraki";

export interface ObjeIstegi {
  owner: string;
  tip: string;
  obje: string;
  hedef?: string | null;
  satir?: number | null;
  ddl?: boolean;
}

export interface AcilacakDosya {
  ad: string;
  icerik: string;
  yol: string | null;
}

export interface SekmeIstekleri {
  disIstek?: { n: number } & ObjeIstegi;
  yerImiIstek?: { n: number; anahtar: string; satir: number };
  // `kip` false: open without running; default true.
  sorguIstek?: { n: number; sql: string; baslik: string; kip?: boolean | string };
  kayitliSorguIstek?: { n: number; sql: string; baslik: string };
  dosyaIstek?: { n: number; dosyalar: AcilacakDosya[] };
  worksheetIstek?: { n: number };
  worksheetAktifIstek?: { n: number; id: string };
  worksheetKapatIstek?: { n: number; id: string };
  sekmeIstek?: { n: number; eylem: SekmeEylemi };
  dbaIstek?: { n: number };
  eklentilerIstek?: { n: number };
  gitIstek?: { n: number };
  // `sekmeAcma`: the page follows the target without its tab being brought up.
  gitHedefIstek?: {
    n: number;
    proje: string;
    yol: string | null;
    obje?: { owner: string; tip: string; ad: string } | null;
    sekmeAcma?: boolean;
  };
  dbaGorunumIstek?: { n: number; g: string };
  dalYenileTetik?: number;
  // The back and forward actions over the object-open history.
  gezinmeIstek?: { n: number; yon: "geri" | "ileri" };
}

// One row of the Worksheets panel.
export interface WorksheetListeSatiri {
  id: string;
  wsId: number;
  baslik: string;
  aktif: boolean;
  kirli: boolean;
  sabit: boolean;
  yol: string | null;
  ayrik?: boolean;
}

export interface EtkinSekmeBilgisi {
  // The active tab is of a kind that has a connection of its own (worksheet, source tab).
  kendiBaglantisi: boolean;
  baglanti: string | null;
}

// Open transactions of the worksheets on one connection, as the worksheet views report them.
export interface IslemRaporu {
  baglanti: string;
  islemSayisi: number;
  bekleyenSatir: number;
  // The active worksheet holds one of them; its commit and rollback.
  aktifIslemli: boolean;
  commit?: () => void;
  rollback?: () => void;
}

// The quit flow's operations over the dirty worksheets that have a file.
export interface CikisKayitIslemleri {
  basliklar(): string[];
  hepsiniKaydet(): Promise<boolean>;
}

// What the frame gives the tab area.
export interface CerceveEylemleri {
  mesajEkle(metin: string, seviye?: MesajTuru): void;
  // Select or open; resolves with the error text or null.
  baglantiSec(ad: string | null, yeniSifre?: string | null): Promise<string | null>;
  baglantiYoneticisiAc(): void;
  // Opens the Git panel and asks it to reveal the path.
  paneldeGoster(yol: string): void;
  // Opens the Long operations panel.
  uzunIslerAc?(): void;
  onImlec(satir: number, kolon: number): void;
  onCikti(satirlar: string[]): void;
  onOlcum(etiket: string, ms: number, ayrinti?: string): void;
  // A menu action sent by a detached worksheet window, run as the main window's own (unless an overlay is open).
  menuCalistir?(id: string): void;
}

// What the tab area reports back to the frame.
export interface SekmeRaporlari {
  onEtkinSekme(bilgi: EtkinSekmeBilgisi): void;
  // The connections used by worksheet tabs (detached ones included), for the close-connection check.
  onWorksheetBaglantilari(adlar: string[]): void;
  onWorksheetListesi(satirlar: WorksheetListeSatiri[]): void;
  onIslemRaporu?(raporlar: IslemRaporu[]): void;
}

// What the frame keeps of the Git projects for the Git tab: the records, their status summaries and the refresh
// of one project's summary (it fetches), which resolves with the new summary.
export interface GitBaglami {
  projeler: readonly GitProjeKaydi[];
  ozetler: Readonly<Record<string, DurumOzeti>>;
  ozetTazele(proje: string): Promise<DurumOzeti | null>;
  onObjeAc(owner: string, tip: string, ad: string): void;
}

export interface SekmeAlaniOzellikleri {
  git?: GitBaglami;
  istekler: SekmeIstekleri;
  baglantilar: readonly BaglantiKaydi[];
  baglantilarYuklendi: boolean;
  acikBaglantilar: readonly string[];
  aktifBaglanti: string | null;
  kimlikler: Readonly<Record<string, Kimlik>>;
  cerceve: CerceveEylemleri;
  raporlar: SekmeRaporlari;
  cikisKayitRef?: MutableRefObject<CikisKayitIslemleri | null>;
  // The editors' colour mode; light when absent.
  tema?: "acik" | "koyu";
  // The tab whose worksheet the debugger's session belongs to, or null (such a tab is not detached).
  debugSekmesi?: () => string | null;
}

// What the tab area hands the body of a tab of a registered kind (pencere/sekme-turleri.ts).
export interface SekmeGovdesiOzellikleri {
  s: Sekme;
  gorunur: boolean;
  // The active-tab actions aim at it (the active tab, or the split pane while it has the focus).
  hedef: boolean;
  d: SekmeDenetcisi;
  o: SekmeAlaniOzellikleri;
}
