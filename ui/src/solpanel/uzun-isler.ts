// Background jobs in the front end, the pure part: the job records as the core sends them, a row's label, the
// duration text, the panel's running set and just-finished marks, the heading count, and the checks a statement
// passes before it is sent to the background.
import { arayuzMetin } from "../dil/metin";

// "bekliyor": started past its connection's cap of running jobs, waiting for one of them to end.
export type IsDurumu = "kosuyor" | "bekliyor" | "bitti" | "hata" | "iptal" | "kopuk";

export interface IsKaydi {
  id: number;
  baglanti: string;
  sql: string;
  durum: IsDurumu;
  baslangicMs: number;
  sureMs: number;
  hata: string | null;
  satir: number | null;
  uyari: string | null;
  sunucu: string | null;
  sonucVar: boolean;
}

export const YENILEME_MS = 1500;
export const YENI_BITTI_MS = 1500;

const DURUMLAR: readonly IsDurumu[] = ["kosuyor", "bekliyor", "bitti", "hata", "iptal", "kopuk"];

// Running or waiting: it can be cancelled, not removed.
export const suruyor = (i: IsKaydi): boolean => i.durum === "kosuyor" || i.durum === "bekliyor";
const metinVeyaNull = (x: unknown) => (typeof x === "string" ? x : null);
const sayiVeyaNull = (x: unknown) => (typeof x === "number" && Number.isFinite(x) ? x : null);

// The answer of `uzun_isler`, read defensively: anything that is not a job record is left out.
export function islerCoz(x: unknown): IsKaydi[] {
  if (!Array.isArray(x)) return [];
  const l: IsKaydi[] = [];
  for (const o of x as unknown[]) {
    if (!o || typeof o !== "object") continue;
    const r = o as Record<string, unknown>;
    if (typeof r.id !== "number" || !DURUMLAR.includes(r.durum as IsDurumu)) continue;
    l.push({
      id: r.id,
      baglanti: metinVeyaNull(r.baglanti) ?? "",
      sql: metinVeyaNull(r.sql) ?? "",
      durum: r.durum as IsDurumu,
      baslangicMs: sayiVeyaNull(r.baslangicMs) ?? 0,
      sureMs: sayiVeyaNull(r.sureMs) ?? 0,
      hata: metinVeyaNull(r.hata),
      satir: sayiVeyaNull(r.satir),
      uyari: metinVeyaNull(r.uyari),
      sunucu: metinVeyaNull(r.sunucu),
      sonucVar: r.sonucVar === true,
    });
  }
  return l;
}

// ---- the row label ------------------------------------------------------------------------------------------

export interface IsEtiketi {
  fiil: string | null;
  ad: string;
  hedef: string | null;
  ddl: boolean;
}

export const tekBosluk = (s: string): string => s.replace(/\s+/g, " ").trim();

const KELIME = String.raw`(?:"[^"]+"|[\w$#]+)`;
const AD = String.raw`(${KELIME}(?:\s?\.\s?${KELIME})?)`;
const DDL = new RegExp(
  String.raw`^(CREATE|ALTER|DROP|TRUNCATE)\s+(?:OR\s+REPLACE\s+)?(?:(?:UNIQUE|BITMAP|GLOBAL\s+TEMPORARY)\s+)?` +
    String.raw`(MATERIALIZED\s+VIEW|PACKAGE\s+BODY|TYPE\s+BODY|\w+)\s+${AD}(?:\s+ON\s+${AD})?`,
  "i",
);
const DML = new RegExp(String.raw`^(INSERT\s+INTO|UPDATE|DELETE(?:\s+FROM)?|MERGE\s+INTO)\s+${AD}`, "i");

// The last dot-separated part of a name, without double quotes.
function sonParca(ad: string): string {
  const parcalar = ad.match(/"[^"]+"|[^.\s]+/g) ?? [ad];
  return (parcalar[parcalar.length - 1] ?? ad).replace(/"/g, "");
}

export function isEtiketi(sql: string): IsEtiketi {
  const s = tekBosluk(sql);
  const d = DDL.exec(s);
  if (d) {
    const fiil = `${d[1]!.toUpperCase()} ${tekBosluk(d[2]!).toUpperCase()}`;
    return { fiil, ad: sonParca(d[3]!), hedef: d[4] ? sonParca(d[4]) : null, ddl: true };
  }
  const m = DML.exec(s);
  if (m) return { fiil: m[1]!.split(" ")[0]!.toUpperCase(), ad: sonParca(m[2]!), hedef: null, ddl: false };
  return { fiil: null, ad: [...s].slice(0, 60).join(""), hedef: null, ddl: false };
}

// The label of the messages: "VERB name · target", or the statement's first 60 characters.
export function etiketMetni(sql: string): string {
  const e = isEtiketi(sql);
  if (!e.fiil) return e.ad;
  return `${e.fiil} ${e.ad}${e.hedef ? ` · ${e.hedef}` : ""}`;
}

// ---- durations ----------------------------------------------------------------------------------------------

// The duration text with the short unit words "sn", "dk" and "sa" in either language.
export function sureMetni(saniye: number): string {
  const s = Math.max(1, Math.round(saniye));
  if (s < 90) return `${s} sn`;
  const m = Math.floor(s / 60);
  const r = s % 60;
  if (m < 60) return r >= 5 && m < 10 ? `${m} dk ${r} sn` : `${m} dk`;
  const sa = Math.floor(m / 60);
  const dk = m % 60;
  return dk === 0 ? `${sa} sa` : `${sa} sa ${dk} dk`;
}

// ---- the panel's marks --------------------------------------------------------------------------------------

// The numbers last seen running and, for a job seen running and then stopped, when it was first seen stopped.
export class IsTakibi {
  readonly kosanlar = new Set<number>();
  readonly bitisler = new Map<number, number>();

  gor(liste: readonly IsKaydi[], simdi: number): void {
    for (const i of liste) {
      if (i.durum === "kosuyor") this.kosanlar.add(i.id);
      else if (this.kosanlar.delete(i.id)) this.bitisler.set(i.id, simdi);
    }
  }

  yeniBitti(id: number, simdi: number): boolean {
    const t = this.bitisler.get(id);
    return t !== undefined && simdi - t < YENI_BITTI_MS;
  }

  // The stopped jobs "Clear finished" takes: past their just-finished time.
  temizlenecekler(liste: readonly IsKaydi[], simdi: number): number[] {
    return liste.filter((i) => !suruyor(i) && !this.yeniBitti(i.id, simdi)).map((i) => i.id);
  }

  unut(idler: readonly number[]): void {
    for (const id of idler) this.bitisler.delete(id);
  }
}

// The text after the panel's title, or null for an empty list.
export function baslikSayisi(liste: readonly IsKaydi[]): string | null {
  if (liste.length === 0) return null;
  const kosan = liste.filter((i) => i.durum === "kosuyor").length;
  return kosan > 0
    ? arayuzMetin("solpanel.is-sayi-suren", String(liste.length), String(kosan))
    : arayuzMetin("solpanel.is-sayi", String(liste.length));
}

export const DURUM_ANAHTARI: Readonly<Record<IsDurumu, string>> = {
  kosuyor: "solpanel.is-kosuyor",
  bekliyor: "solpanel.is-bekliyor",
  bitti: "solpanel.is-bitti",
  hata: "solpanel.is-hata",
  iptal: "solpanel.is-iptal-edildi",
  kopuk: "solpanel.is-kopuk",
};

// The small line of a row: the state, the duration of a stopped job, and the rows of a job that is not DDL.
// A running job's time so far is counted from its start (wall-clock milliseconds, as the core gives it) to `simdiMs`.
export function altSatir(i: IsKaydi, simdiMs: number = Date.now()): string {
  const p = [arayuzMetin(DURUM_ANAHTARI[i.durum])];
  // A running job's time so far; a waiting one has none yet; a stopped one its whole time.
  if (i.durum === "kosuyor") p.push(sureMetni(Math.round(Math.max(i.sureMs, simdiMs - i.baslangicMs) / 1000)));
  else if (!suruyor(i)) p.push(sureMetni(Math.round(i.sureMs / 1000)));
  if (i.satir !== null && !isEtiketi(i.sql).ddl) p.push(arayuzMetin("solpanel.is-satir", String(i.satir)));
  return p.join(" · ");
}
