// The AWR/ADDM section's rules: snapshot rows and their labels, the preselected range, the duration between two
// snapshots, when the report buttons are off, what the report area shows and the file name a report is saved as.
import type { Satir } from "../cagri/yanit-satirlari";

export type AwrBicim = "html" | "metin";
export type AwrTur = "awr" | "addm";

export interface AwrSnap {
  id: string;
  baslangic: string;
  bitis: string;
  dakika: string;
}

export interface AwrRaporu {
  metin: string;
  tur: AwrTur;
  bicim: AwrBicim;
  bas: string;
  bit: string;
  zaman: number;
}

const metin = (v: unknown): string => (v === null || v === undefined ? "" : String(v));

// The command's rows (SNAP_ID, BASLANGIC, BITIS, DAKIKA; numbers may come as numeric text); rows without an id
// are left out.
export function snaplariOku(y: unknown): AwrSnap[] {
  if (!Array.isArray(y)) return [];
  return (y as Satir[])
    .filter((s) => s && typeof s === "object" && metin(s.SNAP_ID).trim() !== "")
    .map((s) => ({ id: metin(s.SNAP_ID).trim(), baslangic: metin(s.BASLANGIC), bitis: metin(s.BITIS), dakika: metin(s.DAKIKA) }));
}

// The arguments of "dba.awr-snap-etiket": id, begin, minutes.
export const snapEtiketi = (s: AwrSnap): [string, string, string] => [s.id, s.baslangic, s.dakika];

// The list is newest first: the end is the newest snapshot, the begin the one before it (or the same one when
// there is only one).
export function varsayilanAralik(snaplar: readonly AwrSnap[]): { bas: string; bit: string } | null {
  const [yeni, onceki] = snaplar;
  if (!yeni) return null;
  return { bit: yeni.id, bas: (onceki ?? yeni).id };
}

// "YYYY-MM-DD HH:MI" as a local time; null when it is not one.
export function yerelZaman(s: string): Date | null {
  const m = /^\s*(\d{4})-(\d{2})-(\d{2})[ T](\d{2}):(\d{2})\s*$/.exec(s);
  if (!m) return null;
  const [y = 0, ay = 0, g = 0, sa = 0, dk = 0] = m.slice(1).map(Number);
  const t = new Date(y, ay - 1, g, sa, dk);
  // 2026-02-31 would roll over into March: not a time the database wrote.
  if (t.getFullYear() !== y || t.getMonth() !== ay - 1 || t.getDate() !== g || t.getHours() !== sa || t.getMinutes() !== dk) return null;
  return t;
}

// Whole hours and the remaining minutes from the end of the begin snapshot to the end of the end snapshot; null
// when either does not parse or the end is not later.
export function aralikSuresi(basBitis: string, bitBitis: string): { saat: number; dakika: number } | null {
  const a = yerelZaman(basBitis);
  const b = yerelZaman(bitBitis);
  if (!a || !b) return null;
  const dk = Math.round((b.getTime() - a.getTime()) / 60000);
  if (dk <= 0) return null;
  return { saat: Math.floor(dk / 60), dakika: dk % 60 };
}

// The selected ids as numbers, null when either is not a whole number.
export function aralikSayilari(bas: string, bit: string): { bas: number; bit: number } | null {
  if (!/^-?\d+$/.test(bas.trim()) || !/^-?\d+$/.test(bit.trim())) return null;
  return { bas: Number(bas), bit: Number(bit) };
}

// Begin ≥ end as numbers (only when both are selected).
export function aralikGecersiz(bas: string, bit: string): boolean {
  if (bas === "" || bit === "") return false;
  const s = aralikSayilari(bas, bit);
  return s === null || s.bas >= s.bit;
}

export function dugmelerKapali(d: { uretilen: AwrTur | null; bas: string; bit: string }): boolean {
  return d.uretilen !== null || d.bas === "" || d.bit === "" || aralikGecersiz(d.bas, d.bit);
}

// kind_begin_end, .html for an HTML report and .txt otherwise: awr_120_125.html, addm_120_125.txt.
export function raporDosyaAdi(r: Pick<AwrRaporu, "tur" | "bicim" | "bas" | "bit">): string {
  return `${r.tur}_${r.bas}_${r.bit}.${r.bicim === "html" ? "html" : "txt"}`;
}

export type RaporAlani = "uretiliyor" | "snap-yok" | "hata" | "rapor" | "bos";

// What the report area shows, in this order: the report being produced, the empty list, an error (with a
// non-empty list; with none the error is a line above the area), the report, else the prompt. A report that came
// back empty counts as none.
export function raporAlani(d: {
  uretilen: AwrTur | null;
  yuklendi: boolean;
  snaplar: readonly AwrSnap[];
  hata: string | null;
  rapor: AwrRaporu | null;
}): RaporAlani {
  if (d.uretilen !== null) return "uretiliyor";
  if (d.yuklendi && d.snaplar.length === 0) return "snap-yok";
  if (d.hata !== null && d.snaplar.length > 0) return "hata";
  if (d.rapor !== null && d.rapor.metin.trim() !== "") return "rapor";
  return "bos";
}

// The error as a line between the toolbar and the report area: while the list is empty or not loaded.
export const hataSatiriMi = (d: { hata: string | null; snaplar: readonly AwrSnap[] }): boolean => d.hata !== null && d.snaplar.length === 0;

// The production time, 24-hour local.
export function saatMetni(t: number): string {
  const z = new Date(t);
  const p = (n: number) => String(n).padStart(2, "0");
  return `${p(z.getHours())}:${p(z.getMinutes())}:${p(z.getSeconds())}`;
}
