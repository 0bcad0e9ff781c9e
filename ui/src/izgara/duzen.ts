// The pending edits of an editable result as its host keeps them: changed cells by row id, new rows (ids
// beginning with YENI_ONEKI), rows marked for deletion; the statements they make, their run one by one, and what
// the rows look like after the statements that went in. The worksheet and the describe view's data tab share it.
import { satirDuzenlemePlani, YENI_ONEKI, type DuzenlemeAdimi } from "../aktar/duzenleme";
import { ikiliMi, ROWID_KOLONU } from "../aktar/bicim";
import type { Satir } from "./model";

export interface Duzen {
  // Row id → {column: new text}. A new row stays here (even without a value) until it is inserted or dropped.
  degisenler: ReadonlyMap<string, Readonly<Record<string, string>>>;
  // Existing rows marked for deletion, in the order they were marked.
  silinenler: readonly string[];
}

export const BOS_DUZEN: Duzen = { degisenler: new Map(), silinenler: [] };

export const satirKimligi = (s: Satir): string | null => {
  const v = s[ROWID_KOLONU];
  return typeof v === "string" && v !== "" ? v : null;
};

// The text a cell holds for editing: null as empty, numbers as written; binary cells are not edited as text.
export function hucreDuzenMetni(d: unknown): string | null {
  if (d === null || d === undefined) return "";
  if (ikiliMi(d)) return null;
  return typeof d === "string" ? d : String(d);
}

export const duzenVarMi = (d: Duzen): boolean => d.silinenler.length > 0 || [...d.degisenler.values()].some((r) => Object.keys(r).length > 0);

// The changed cells (of rows not marked for deletion) plus the rows to delete: what Apply counts.
export function degisiklikSayisi(d: Duzen): number {
  const silinen = new Set(d.silinenler);
  let n = d.silinenler.length;
  for (const [id, r] of d.degisenler) if (!silinen.has(id)) n += Object.keys(r).length;
  return n;
}

// A cell's new text. Storing the text the row has (null counts as empty) takes the column out of the row's
// changes; an existing row left without changes leaves the map. Ids not in `satirlar` (nor new) are ignored.
export function hucreDegisimi(d: Duzen, satirlar: readonly Satir[], id: string, kolon: string, metin: string): Duzen {
  if (kolon === ROWID_KOLONU) return d;
  const yeni = id.startsWith(YENI_ONEKI);
  const satir = yeni ? undefined : satirlar.find((s) => satirKimligi(s) === id);
  if (!yeni && !satir) return d;
  const eski = yeni ? "" : hucreDuzenMetni(satir![kolon]);
  if (eski === null) return d;
  const onceki = d.degisenler.get(id) ?? {};
  const r: Record<string, string> = { ...onceki };
  if (metin === eski) delete r[kolon];
  else r[kolon] = metin;
  const degisenler = new Map(d.degisenler);
  if (Object.keys(r).length === 0 && !yeni) degisenler.delete(id);
  else degisenler.set(id, r);
  return { ...d, degisenler };
}

// The id the next new row takes.
export function yeniKimlik(d: Duzen): string {
  let n = 0;
  for (const id of d.degisenler.keys()) if (id.startsWith(YENI_ONEKI)) n = Math.max(n, Number(id.slice(YENI_ONEKI.length)) || 0);
  return `${YENI_ONEKI}${n + 1}`;
}

// New rows at the end, with their values (a pasted line) or none (Add row); their ids in order.
export function satirlarEkle(d: Duzen, satirlar: readonly Readonly<Record<string, string>>[]): { duzen: Duzen; idler: string[] } {
  const degisenler = new Map(d.degisenler);
  const idler: string[] = [];
  for (const s of satirlar) {
    const id = yeniKimlik({ ...d, degisenler });
    const r: Record<string, string> = {};
    for (const [k, v] of Object.entries(s)) if (k !== ROWID_KOLONU && v !== "") r[k] = v;
    degisenler.set(id, r);
    idler.push(id);
  }
  return { duzen: { ...d, degisenler }, idler };
}

// Rows marked for deletion: a new row simply goes; an existing one is marked once.
export function silmeyeIsaretle(d: Duzen, idler: readonly string[]): Duzen {
  const degisenler = new Map(d.degisenler);
  const silinenler = [...d.silinenler];
  for (const id of idler) {
    if (id.startsWith(YENI_ONEKI)) degisenler.delete(id);
    else if (!silinenler.includes(id)) silinenler.push(id);
  }
  return { degisenler, silinenler };
}

export interface PlanGirdisi {
  tablo: string;
  kolonlar: readonly string[];
  tipler: readonly (string | undefined)[] | undefined;
  satirlar: readonly Satir[];
  ayar: { tarihFormati: string; zamanDamgasiFormati: string };
}

// The statements of the pending edits: updates of loaded rows in row order, then inserts, then deletes.
export function duzenPlani(d: Duzen, g: PlanGirdisi): DuzenlemeAdimi[] {
  const sirali = new Map<string, Readonly<Record<string, string>>>();
  for (const s of g.satirlar) {
    const id = satirKimligi(s);
    const r = id ? d.degisenler.get(id) : undefined;
    if (id && r) sirali.set(id, r);
  }
  for (const [id, r] of d.degisenler) if (id.startsWith(YENI_ONEKI)) sirali.set(id, r);
  return satirDuzenlemePlani({
    tablo: g.tablo,
    kolonlar: g.kolonlar,
    tipler: g.tipler ?? [],
    degisenler: sirali,
    silinenler: d.silinenler,
    ayar: g.ayar,
  });
}

// Runs the statements from `bas` on, one at a time; the first failure stops the run. `uygulanan` counts the
// statements that went in, from the start of the list.
export async function planCalistir(
  plan: readonly DuzenlemeAdimi[],
  bas: number,
  calistir: (sql: string) => Promise<unknown>,
): Promise<{ uygulanan: number; hata: unknown }> {
  let i = bas;
  try {
    for (; i < plan.length; i++) await calistir(plan[i]!.sql);
    return { uygulanan: i, hata: null };
  } catch (e) {
    return { uygulanan: i, hata: e ?? "error" };
  }
}

export interface UygulamaSonucu {
  satirlar: Satir[];
  duzen: Duzen;
  guncellenen: number;
  eklenen: number;
  silinen: number;
}

// The rows and the pending edits after the given statements went in: updated rows take their new values (empty
// as null), deleted rows leave the result, and each statement's edits leave the pending ones, so that applying
// again runs only what did not go in.
export function uygulananlariIsle(satirlar: readonly Satir[], d: Duzen, uygulanan: readonly DuzenlemeAdimi[]): UygulamaSonucu {
  const degisenler = new Map(d.degisenler);
  const silinecek = new Set<string>();
  const guncel = new Map<string, Readonly<Record<string, string>>>();
  let guncellenen = 0;
  let eklenen = 0;
  for (const a of uygulanan) {
    if (a.tur === "delete") silinecek.add(a.id);
    else if (a.tur === "update") {
      const r = degisenler.get(a.id);
      if (r) guncel.set(a.id, r);
      guncellenen++;
    } else eklenen++;
    if (a.tur !== "delete") degisenler.delete(a.id);
  }
  const yeniSatirlar = satirlar.flatMap((s) => {
    const id = satirKimligi(s);
    if (id && silinecek.has(id)) return [];
    const r = id ? guncel.get(id) : undefined;
    if (!r) return [s];
    const y: Satir = { ...s };
    for (const [k, v] of Object.entries(r)) y[k] = v === "" ? null : v;
    return [y];
  });
  for (const id of silinecek) degisenler.delete(id);
  return {
    satirlar: yeniSatirlar,
    duzen: { degisenler, silinenler: d.silinenler.filter((id) => !silinecek.has(id)) },
    guncellenen,
    eklenen,
    silinen: silinecek.size,
  };
}
