// Where the language services (completion, hover, formatting, signature help, snippets) plug into the editor:
// they hand over their registration functions and snippets here, and the editor set-up runs them once per window.
import type * as Monaco from "monaco-editor/editor/editor.api.js";

export type MonacoAdAlani = typeof Monaco;
export type PlsqlSaglayicisi = (monaco: MonacoAdAlani) => void;

export interface EditorSablonu {
  // The word that Tab expands, lower case.
  ad: string;
  // The body in the editor's snippet syntax.
  govde: string;
}

const bekleyenler: PlsqlSaglayicisi[] = [];
let kurulu: MonacoAdAlani | null = null;
let sablonlar: readonly EditorSablonu[] = [];

function calistir(s: PlsqlSaglayicisi, monaco: MonacoAdAlani) {
  try {
    s(monaco);
  } catch (e) {
    console.error("a plsql language provider could not be registered:", e);
  }
}

// Registered at once when the editor is already set up in this window, else at its set-up.
export function plsqlSaglayicisiEkle(saglayici: PlsqlSaglayicisi): void {
  if (kurulu) calistir(saglayici, kurulu);
  else bekleyenler.push(saglayici);
}

export function plsqlSaglayicilariniKur(monaco: MonacoAdAlani): void {
  kurulu = monaco;
  for (const s of bekleyenler.splice(0)) calistir(s, monaco);
}

export function editorSablonlariAyarla(liste: readonly EditorSablonu[]): void {
  sablonlar = liste;
}

export const editorSablonu = (ad: string): EditorSablonu | undefined =>
  sablonlar.find((s) => s.ad === ad.toLowerCase());

// The connection a model's view works on, which the completion services ask the object index about.
const modelBaglantilari = new WeakMap<object, string | null>();

export function modelBaglantisiAyarla(model: object, baglanti: string | null): void {
  modelBaglantilari.set(model, baglanti);
}

export const modelBaglantisi = (model: object): string | null => modelBaglantilari.get(model) ?? null;
