// The Git page's data: the records the core answers with, read defensively, and the small decisions the page makes
// over them (which path is a tracked object, what a filter keeps, what kind of diff to show).

export interface GitProjeKaydi {
  ad: string;
  baglanti: string;
  klasor_yolu: string;
  remote_url: string | null;
  tracked_objects: IzlenenObje[];
  [alan: string]: unknown;
}

export interface IzlenenObje {
  owner: string;
  tip: string;
  ad: string;
  last_ddl_time?: string | null;
  etkin?: boolean;
  [alan: string]: unknown;
}

export interface DurumOzeti {
  degisen_sayisi: number;
  ileride: number | null;
  geride: number | null;
  fetch_hata: string | null;
}

export type DosyaDurumu = "yeni" | "degisti" | "silindi";

export interface DurumDosyasi {
  yol: string;
  durum: DosyaDurumu;
  staged: boolean;
}

export interface IzlenenDurumSatiri {
  owner: string;
  tip: string;
  ad: string;
  durum: string;
  [alan: string]: unknown;
}

type Ham = Record<string, unknown>;
const nesne = (x: unknown): x is Ham => typeof x === "object" && x !== null && !Array.isArray(x);
const metin = (x: unknown): string | null => (typeof x === "string" ? x : null);
const sayi = (x: unknown): number | null => (typeof x === "number" && Number.isFinite(x) ? x : null);

function izlenenOku(x: unknown): IzlenenObje | null {
  if (!nesne(x)) return null;
  const owner = metin(x.owner);
  const tip = metin(x.tip);
  const ad = metin(x.ad);
  if (owner === null || tip === null || ad === null) return null;
  return { ...x, owner, tip, ad };
}

export function izlenenListesiOku(x: unknown): IzlenenObje[] {
  return Array.isArray(x) ? x.map(izlenenOku).filter((o): o is IzlenenObje => o !== null) : [];
}

export function projeListesiOku(x: unknown): GitProjeKaydi[] {
  if (!Array.isArray(x)) return [];
  const l: GitProjeKaydi[] = [];
  for (const p of x) {
    if (!nesne(p)) continue;
    const ad = metin(p.ad);
    const klasor = metin(p.klasor_yolu);
    if (!ad || klasor === null) continue;
    l.push({
      ...p,
      ad,
      baglanti: metin(p.baglanti) ?? "",
      klasor_yolu: klasor,
      remote_url: metin(p.remote_url),
      tracked_objects: izlenenListesiOku(p.tracked_objects),
    });
  }
  return l;
}

export function ozetOku(x: unknown): DurumOzeti | null {
  if (!nesne(x)) return null;
  const n = sayi(x.degisen_sayisi);
  if (n === null) return null;
  return { degisen_sayisi: n, ileride: sayi(x.ileride), geride: sayi(x.geride), fetch_hata: metin(x.fetch_hata) };
}

export function durumListesiOku(x: unknown): DurumDosyasi[] {
  if (!Array.isArray(x)) return [];
  const l: DurumDosyasi[] = [];
  for (const d of x) {
    if (!nesne(d)) continue;
    const yol = metin(d.yol);
    const durum = metin(d.durum);
    if (!yol || (durum !== "yeni" && durum !== "degisti" && durum !== "silindi")) continue;
    l.push({ yol, durum, staged: d.staged === true });
  }
  return l;
}

export function durumSatirlariOku(x: unknown): IzlenenDurumSatiri[] {
  if (!Array.isArray(x)) return [];
  const l: IzlenenDurumSatiri[] = [];
  for (const d of x) {
    if (!nesne(d)) continue;
    const owner = metin(d.owner);
    const tip = metin(d.tip);
    const ad = metin(d.ad);
    const durum = metin(d.durum);
    if (owner === null || tip === null || ad === null || durum === null) continue;
    l.push({ ...d, owner, tip, ad, durum });
  }
  return l;
}

export interface YolObjesi {
  owner: string;
  tip: string;
  ad: string;
}

// A working-tree path of exactly three parts names a tracked object: owner/type/name[.sql].
export function yoldanObje(yol: string): YolObjesi | null {
  const p = yol.split("/");
  if (p.length !== 3 || p.some((x) => x === "")) return null;
  const ad = p[2]!.replace(/\.sql$/i, "");
  if (!ad) return null;
  return { owner: p[0]!, tip: p[1]!, ad };
}

export const objeYolu = (o: YolObjesi): string => `${o.owner}/${o.tip}/${o.ad}.sql`;

export const objeAnahtari = (o: YolObjesi): string => `${o.owner}\u0000${o.tip}\u0000${o.ad}`;

// The trimmed, lower-cased filter, or "" for none.
export const filtreNormal = (f: string): string => f.trim().toLowerCase();

export function filtreUyar(yol: string, filtre: string): boolean {
  const f = filtreNormal(filtre);
  return f === "" || yol.toLowerCase().includes(f);
}

// The text split around the first case-insensitive match of the filter, for highlighting.
export function vurguParcalari(yazi: string, filtre: string): [string, string, string] | null {
  const f = filtreNormal(filtre);
  if (!f) return null;
  const i = yazi.toLowerCase().indexOf(f);
  if (i < 0) return null;
  return [yazi.slice(0, i), yazi.slice(i, i + f.length), yazi.slice(i + f.length)];
}

export type DiffTuru = "yeni" | "silinen" | "fark";

export function diffTuru(durum: DosyaDurumu | null, eski: string, yeni: string): DiffTuru {
  if (durum === "yeni" || eski === "") return "yeni";
  if (durum === "silindi" || yeni === "") return "silinen";
  return "fark";
}

// The change count of the top bar: 0 after a failed read, the summary's while the first read is still running,
// else the list's.
export function degisiklikSayisi(o: {
  hata: string | null;
  yukleniyor: boolean;
  liste: readonly DurumDosyasi[];
  ozet: DurumOzeti | null;
}): number {
  if (o.hata !== null) return 0;
  if (o.yukleniyor && o.liste.length === 0) return o.ozet?.degisen_sayisi ?? 0;
  return o.liste.length;
}

// Enabled tracked objects per type, in the order the types are first seen.
export function izlenenTipSayilari(l: readonly IzlenenObje[]): [string, number][] {
  const m = new Map<string, number>();
  for (const o of l) if (o.etkin !== false) m.set(o.tip, (m.get(o.tip) ?? 0) + 1);
  return [...m];
}

// "Stage All" unless every file is already staged.
export const hepsiStagedMi = (l: readonly DurumDosyasi[]): boolean => l.length > 0 && l.every((d) => d.staged);

export const KIMLIK_EKSIK = "user.name/user.email";

// The types the add dialog filters by, in the order its result groups come.
export const IZLENEN_TIPLERI = ["PACKAGE", "PACKAGE BODY", "PROCEDURE", "FUNCTION", "VIEW", "TRIGGER", "TYPE", "TYPE BODY"] as const;

export interface AramaSonucu {
  owner: string;
  tip: string;
  ad: string;
}

// Hits grouped by type: the known types in their order, then the others alphabetically; hits keep their order.
export function tipGruplari<T extends { tip: string }>(l: readonly T[]): [string, T[]][] {
  const m = new Map<string, T[]>();
  for (const s of l) {
    const g = m.get(s.tip);
    if (g) g.push(s);
    else m.set(s.tip, [s]);
  }
  const sira = (t: string) => {
    const i = (IZLENEN_TIPLERI as readonly string[]).indexOf(t);
    return i < 0 ? IZLENEN_TIPLERI.length : i;
  };
  return [...m].sort(([a], [b]) => sira(a) - sira(b) || (a < b ? -1 : a > b ? 1 : 0));
}

// The manager's filter: name, owner or type label containing the text, ignoring case.
export function izlenenUyar(o: IzlenenObje, filtre: string, tipEtiketi: (tip: string) => string): boolean {
  const f = filtreNormal(filtre);
  if (!f) return true;
  return [o.ad, o.owner, tipEtiketi(o.tip)].some((x) => x.toLowerCase().includes(f));
}

export const ODAK_ARALIGI_MS = 3000;
export const OZET_ARALIGI_MS = 30000;

// On focus or a visibility change: reread the list at most every 3 s, and refresh the summary (which fetches) at
// most every 30 s.
export function odakKarari(simdi: number, sonOkuma: number, sonOzet: number): { oku: boolean; ozet: boolean } {
  if (simdi - sonOkuma < ODAK_ARALIGI_MS) return { oku: false, ozet: false };
  return { oku: true, ozet: simdi - sonOzet >= OZET_ARALIGI_MS };
}
