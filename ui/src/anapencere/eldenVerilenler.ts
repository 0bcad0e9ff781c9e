// What the frame does when a view calls it: the hand-outs of the panels, the object tree, the Recent, Favorites,
// Queries and Git panels and every other view. The frame supplies its requests, its connection actions and the
// core calls; a hand-out of a view that this build does not have yet is not offered.
import { gitAyarlariniAc } from "../git/anaGit";
import type { MesajTuru } from "../bildirim/depo";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import type { SekmeIstekleri } from "../sekme/arayuz";
import type { BaglantiEylemleri } from "./baglantiEylemleri";
import { bostaKapandiMesaji, derlemeMesaji } from "./mesajlar";
import { testBlogu } from "../plsql/imza";
import { calistirmaTusu } from "../kisayol";
import { bagimlilikSorgusu, sonSqlBasligi, veriSorgusu } from "../sql/agac-sorgulari";
import { metinSabiti } from "../sql/tirnak";

// Makes one request of the tab area; the frame adds the counter.
export type IstekYap = <K extends keyof SekmeIstekleri>(
  tur: K,
  yuk: Omit<NonNullable<SekmeIstekleri[K]>, "n"> extends infer Y ? (Y extends object ? Y : never) : never,
) => void;

export interface EldenOrtami {
  iste: IstekYap;
  baglanti: BaglantiEylemleri;
  aktifBaglanti(): string | null;
  mesaj(metin: string, seviye?: MesajTuru): void;
  // The frame's own export wizard is not in this build: without a connection the preselection waits here.
  disaAktarimBekleyen(onceden: DisaAktarimOnSecimi): void;
  cagri: {
    topluDerle(baglanti: string, objeler: unknown[]): Promise<unknown>;
    kaynakGetir(baglanti: string | null, owner: string, tip: string, obje: string): Promise<unknown>;
    exportPencereAc(baglanti: string, onceden: unknown): Promise<unknown>;
    baglantiSil(ad: string): Promise<unknown>;
    olcumKaydet(olay: string, ms: number, detay: string): Promise<unknown>;
    ekPencereAc(etiket: string, istek: unknown): Promise<unknown>;
  };
  sonIslem(ms: number): void;
  gitDurumTazele(proje: string): void;
  paneldeGoster(yol: string): void;
}

export interface DisaAktarimOnSecimi {
  semalar: string[];
  tipler: string[];
  objeler: { owner: string; tip: string; ad: string }[];
}

// The tree's and the index's type names where the export's type list names them otherwise.
const DISA_AKTARIM_TIPI: Readonly<Record<string, string>> = {
  "DATABASE LINK": "DB LINK",
  SCHEDULE: "JOB",
  PROGRAM: "JOB",
};

// An object is taken alone (the wizard then selects no types); a type row or an owner row gives a scope.
export function disaAktarimOnSecimi(owner: string, tip?: string | null, ad?: string | null): DisaAktarimOnSecimi {
  if (ad && tip) return { semalar: [owner], tipler: [], objeler: [{ owner, tip, ad }] };
  return { semalar: [owner], tipler: tip ? [DISA_AKTARIM_TIPI[tip] ?? tip] : [], objeler: [] };
}

export function mviewLogSorgusu(owner: string): string {
  return `SELECT * FROM all_mview_logs WHERE log_owner = ${metinSabiti(owner)} ORDER BY master`;
}

export function eldenVerilenleriOlustur(o: EldenOrtami) {
  const hata = (e: unknown) => o.mesaj(hataMetni(e), "hata");
  const yonetici = (secim: string | null, eylem: string | null) => o.baglanti.yoneticiAc(secim, eylem, null);
  return {
    onBaglan: () => yonetici(null, null),
    // From a row's kept error: the manager shows it (an expired password asks for a new one there).
    onBaglantiDuzenle: (ad: string, hata?: string | null) => o.baglanti.yoneticiAc(ad, null, hata ?? null),
    onBaglantiCogalt: (ad: string) => yonetici(ad, "cogalt"),
    onBaglantiSil: (ad: string) => void o.baglanti.sil(ad, o.cagri.baglantiSil),
    onBaglantiSec: (ad: string) => void o.baglanti.sec(ad),
    onBaglantiKes: (ad: string) => void o.baglanti.kapat(ad),
    onBaglantiYenile: (ad: string) => void o.baglanti.yenile(ad),
    onGrupBaglan: (grup: string) => void o.baglanti.grupBaglan(grup),
    // Connect (when needed), then a new worksheet on it.
    onWorksheetAc: async (ad: string) => {
      if ((await o.baglanti.sec(ad)) !== null) return;
      if (o.aktifBaglanti() === ad) o.iste("worksheetIstek", {});
    },
    onMetadataYenile: (ad: string) => o.baglanti.senkronla(ad),
    onDbaGorunum: (g: string) => o.iste("dbaGorunumIstek", { g }),
    onObjeAc: (owner: string, tip: string, obje: string, hedef?: string | null, satir?: number | null) =>
      o.iste("disIstek", { owner, tip, obje, hedef: hedef ?? null, satir: satir ?? null }),
    onDdlAc: (owner: string, tip: string, obje: string) => o.iste("disIstek", { owner, tip, obje, ddl: true }),
    onDerle: (baglanti: string, owner: string, tip: string, ad: string) => {
      o.cagri.topluDerle(baglanti, [{ owner, tip, ad }]).then((y) => {
        const m = derlemeMesaji(owner, ad, y);
        o.mesaj(m.metin, m.hata ? "hata" : "bilgi");
      }, hata);
    },
    // A standalone unit's test block from its source, in a new worksheet that does not run by itself.
    onTestBlogu: (baglanti: string | null, owner: string, tip: string, ad: string) => {
      o.cagri.kaynakGetir(baglanti, owner, tip, ad).then((y) => {
        const metin = (y as { icerik?: unknown } | null)?.icerik;
        const blok = typeof metin === "string" ? testBlogu(metin, owner, ad, calistirmaTusu()) : null;
        if (blok) o.iste("sorguIstek", { sql: blok, baslik: arayuzMetin("kaynak.test-baslik", ad), kip: false });
        else o.mesaj(arayuzMetin("kaynak.imza-yok", ad), "uyari");
      }, hata);
    },
    onVeriSorgula: (owner: string, tablo: string) =>
      o.iste("sorguIstek", { sql: veriSorgusu(owner, tablo), baslik: arayuzMetin("agac.veri-baslik", `${owner}.${tablo}`) }),
    onBagimliliklar: (owner: string, tip: string, ad: string) =>
      o.iste("sorguIstek", {
        sql: bagimlilikSorgusu(owner, tip, ad),
        baslik: arayuzMetin("agac.bagimlilik-baslik", `${owner}.${ad}`),
      }),
    onMviewLog: (owner: string) =>
      o.iste("sorguIstek", { sql: mviewLogSorgusu(owner), baslik: arayuzMetin("mview.log-baslik", owner) }),
    onDisaAktar: (owner: string, tip?: string | null, ad?: string | null) => {
      const onceden = disaAktarimOnSecimi(owner, tip, ad);
      const b = o.aktifBaglanti();
      if (b) o.cagri.exportPencereAc(b, onceden).catch(hata);
      else o.disaAktarimBekleyen(onceden);
    },
    onKayitliSorguAc: (sql: string, baslik: string) => o.iste("kayitliSorguIstek", { sql, baslik }),
    onSonSqlAc: (sql: string) => o.iste("kayitliSorguIstek", { sql, baslik: sonSqlBasligi(sql) }),
    onDosyaAc: (ad: string, icerik: string, yol: string | null) => o.iste("dosyaIstek", { dosyalar: [{ ad, icerik, yol }] }),
    onDeploy: (baslik: string, sql: string) => o.iste("sorguIstek", { sql, baslik, kip: "script" }),
    onGitIncele: (proje: string, yol: string | null) => o.iste("gitHedefIstek", { proje, yol }),
    onGitAyarlariAc: (proje?: string | null) =>
      gitAyarlariniAc(proje ?? null, o.aktifBaglanti()).catch(hata),
    onMesaj: (metin: string, seviye?: MesajTuru) => o.mesaj(metin, seviye),
    onOlcum: (etiket: string, ms: number, ayrinti = "") => {
      o.sonIslem(ms);
      o.cagri.olcumKaydet(etiket, ms, ayrinti).catch(() => {});
    },
    onBostaKapandi: (basliklar: string[]) => {
      const m = bostaKapandiMesaji(basliklar);
      if (m) o.mesaj(m, "bilgi");
    },
    onGitDurumTazele: (proje: string) => o.gitDurumTazele(proje),
    onPaneldeGoster: (yol: string) => o.paneldeGoster(yol),
  };
}

export type EldenVerilenler = ReturnType<typeof eldenVerilenleriOlustur>;
