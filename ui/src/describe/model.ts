// The describe view's pure parts: the computed cells, the tab list and its counts, and the reading of failures and
// index events (the reply's shape is cagri/describe-cevabi.ts). No DOM, no calls.
import { arayuzMetin, objeTipiAdi, sayiMetni } from "../dil/metin";
import type { DescribeSonucu } from "../cagri/describe-cevabi";
import { hucre, liste, tek, type Satir } from "../cagri/yanit-satirlari";

export { describeOku, type DescribeSonucu } from "../cagri/describe-cevabi";
export { hucre, type Satir } from "../cagri/yanit-satirlari";

export const KARAKTER_TIPLERI: ReadonlySet<string> = new Set(["VARCHAR2", "CHAR", "NVARCHAR2", "NCHAR"]);

export function uzunlukMetni(k: Satir): string {
  const tip = hucre(k, "DATA_TYPE");
  if (tip === "NUMBER") {
    const p = hucre(k, "DATA_PRECISION");
    if (p === "") return "";
    const s = hucre(k, "DATA_SCALE");
    return s === "" ? p : `${p}, ${s}`;
  }
  if (KARAKTER_TIPLERI.has(tip)) return `${hucre(k, "CHAR_LENGTH")}${hucre(k, "CHAR_USED") === "B" ? " BYTE" : " CHAR"}`;
  return hucre(k, "DATA_LENGTH");
}

export function referansMetni(k: Satir): string {
  const tablo = hucre(k, "R_TABLO");
  if (tablo === "") return "";
  const kolonlar = hucre(k, "R_KOLONLAR");
  return `${hucre(k, "R_OWNER")}.${tablo}${kolonlar === "" ? "" : ` (${kolonlar})`}`;
}

const ANAHTAR_TIPLERI: Readonly<Record<string, string>> = { P: "PK", U: "UNIQUE", R: "FK" };
export const anahtarTipi = (k: Satir): string => ANAHTAR_TIPLERI[hucre(k, "CONSTRAINT_TYPE")] ?? hucre(k, "CONSTRAINT_TYPE");

export const anahtarlar = (d: DescribeSonucu): Satir[] => d.kisitlar.filter((k) => hucre(k, "CONSTRAINT_TYPE") in ANAHTAR_TIPLERI);
export const kontroller = (d: DescribeSonucu): Satir[] => d.kisitlar.filter((k) => hucre(k, "CONSTRAINT_TYPE") === "C");

// The CHECK that Oracle writes for a NOT NULL column: a generated name and the bare condition.
const NOT_NULL_KOSULU = /^"[A-Z0-9_#$]+" IS NOT NULL$/;
export const sistemNotNullMu = (k: Satir): boolean =>
  hucre(k, "GENERATED") === "GENERATED NAME" && NOT_NULL_KOSULU.test(hucre(k, "KOSUL").trim());

export interface KontrolListesi {
  gorunen: Satir[];
  gizliSayisi: number;
}
export function kontrolListesi(d: DescribeSonucu, sistemGoster: boolean): KontrolListesi {
  const hepsi = kontroller(d);
  const sistem = hepsi.filter(sistemNotNullMu);
  return { gorunen: sistemGoster ? hepsi : hepsi.filter((k) => !sistemNotNullMu(k)), gizliSayisi: sistem.length };
}

export type AltSekme =
  | "kolonlar"
  | "veri"
  | "anahtarlar"
  | "kontroller"
  | "indeksler"
  | "partitionlar"
  | "triggerlar"
  | "grantlar"
  | "bagimliliklar"
  | "ddl";

export const ALT_SEKMELER: readonly AltSekme[] = [
  "kolonlar",
  "veri",
  "anahtarlar",
  "kontroller",
  "indeksler",
  "partitionlar",
  "triggerlar",
  "grantlar",
  "bagimliliklar",
  "ddl",
];

export const altSekmeMi = (x: unknown): x is AltSekme => typeof x === "string" && (ALT_SEKMELER as readonly string[]).includes(x);

export interface SekmeSayilari {
  veri: number | null;
  kontrol: number;
  bagimlilik: number | null;
}

// The tabs shown, in order, with their count badge (null: none).
export function sekmeListesi(d: DescribeSonucu, s: SekmeSayilari): { id: AltSekme; sayi: number | null }[] {
  const sayilar: Record<AltSekme, number | null> = {
    kolonlar: d.kolonlar.length,
    veri: s.veri,
    anahtarlar: anahtarlar(d).length,
    kontroller: s.kontrol,
    indeksler: d.indeksler.length,
    partitionlar: d.partitionlar.length,
    triggerlar: d.triggerlar.length,
    grantlar: d.grantlar.length,
    bagimliliklar: s.bagimlilik,
    ddl: null,
  };
  return ALT_SEKMELER.filter((id) => id !== "partitionlar" || d.partitionlar.length > 0).map((id) => ({ id, sayi: sayilar[id] }));
}

const sayi = (v: unknown): number => {
  const n = typeof v === "number" ? v : Number(v);
  return Number.isFinite(n) ? n : 0;
};

export function baslikMetni(owner: string, ad: string, d: DescribeSonucu | null): string {
  let m = `${owner}.${ad} · ${objeTipiAdi("TABLE")}`;
  if (d?.istatistik) {
    const analiz = hucre(d.istatistik, "LAST_ANALYZED");
    m += ` · ${arayuzMetin("desc.istatistik", sayiMetni(sayi(d.istatistik.NUM_ROWS)), analiz === "" ? "—" : analiz)}`;
    const mb = d.segment?.MB;
    if (mb !== null && mb !== undefined && hucre(d.segment, "MB") !== "") m += ` · ${arayuzMetin("desc.segment", sayiMetni(sayi(mb)))}`;
  }
  return m;
}

export function partitionOzeti(d: DescribeSonucu): string | null {
  const o = d.partitionOzet;
  if (!o) return null;
  const anahtar = hucre(o, "ANAHTAR");
  const adet = hucre(o, "PARTITION_COUNT");
  return arayuzMetin("desc.part-ozet", hucre(o, "PARTITIONING_TYPE"), anahtar === "" ? "—" : anahtar, adet === "" ? d.partitionlar.length : adet);
}

// A describe failure that means the table is not there (any more).
export const nesneYokMu = (metin: string): boolean => /(?<![0-9])ORA-(04043|00942)(?![0-9])/.test(metin);

// Does an index event speak of this tab's table on the active connection?
export interface IndeksOlayi {
  owner?: unknown;
  ad?: unknown;
  baglanti?: unknown;
  var?: unknown;
}
export function olayBuTablo(o: IndeksOlayi, owner: string, ad: string, aktif: string | null): boolean {
  const esit = (a: unknown, b: string) => typeof a === "string" && a.toUpperCase() === b.toUpperCase();
  if (!esit(o.owner, owner) || !esit(o.ad, ad)) return false;
  return !(typeof o.baglanti === "string" && o.baglanti !== "" && aktif !== null && o.baglanti !== aktif);
}

// ---- dependencies ---------------------------------------------------------------------------------------------

export interface Bagimliliklar {
  kullananlar: Satir[];
  kullandiklari: Satir[];
}
export const bagimlilikOku = (x: unknown): Bagimliliklar => {
  const y = tek(x) ?? {};
  return { kullananlar: liste(y.kullananlar), kullandiklari: liste(y.kullandiklari) };
};
export const tipEtiketi = (tip: string): string => objeTipiAdi(tip);

// ---- DDL --------------------------------------------------------------------------------------------------------

export interface DdlSonucu {
  ddl: string;
  ek: string;
  // The part that failed (the table's own DDL, else its indexes'), with its text; a DDL with one is not copied.
  hata: string | null;
}
export function ddlOku(x: unknown): DdlSonucu {
  const y = tek(x) ?? {};
  const h = tek(y.hatalar) ?? {};
  const metin = (v: unknown) => (typeof v === "string" && v !== "" ? v : null);
  return {
    ddl: typeof y.ddl === "string" ? y.ddl : "",
    ek: typeof y.ek === "string" ? y.ek : "",
    hata: metin(h.ddl) ?? metin(h.ek),
  };
}

export const ddlPanoMetni = (d: DdlSonucu): string => (d.ek.trim() === "" ? d.ddl : `${d.ddl}\n\n${d.ek}`);
