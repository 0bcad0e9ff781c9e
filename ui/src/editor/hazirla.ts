// The editor environment of a window, set up when its first editor is created: the worker, the plsql language,
// its services, and the themes that follow the page's mode, palette and accent. Also the window's Tab-focus flag,
// shared by all its editors.
import { ayarlar } from "../ayarlar/depo";
import { plsqlSaglayicilariniKur } from "./dil-hizmetleri";
import "./hizmetler";
import { editorOrtaminiKur, monaco } from "./monaco-kurulum";
import { PLSQL, plsqlDilAyari, plsqlMonarch } from "./plsql-dil";
import { temaKimligiSec, temaVerisi, type SayfaRenkleri, type TemaKimligi } from "./temalar";

export type EditorAdAlani = typeof monaco;

let hazir = false;

export function editorHazirla(): EditorAdAlani {
  if (hazir) return monaco;
  hazir = true;
  editorOrtaminiKur();
  monaco.languages.register({ id: PLSQL });
  monaco.languages.setLanguageConfiguration(PLSQL, plsqlDilAyari);
  monaco.languages.setMonarchTokensProvider(PLSQL, plsqlMonarch);
  plsqlSaglayicilariniKur(monaco);
  editorTemasi("acik", false);
  return monaco;
}

function sayfaRenkleri(): SayfaRenkleri {
  const kok = typeof document === "undefined" ? null : document.documentElement;
  const stil = kok ? getComputedStyle(kok) : null;
  const oku = (ad: string) => stil?.getPropertyValue(ad).trim() ?? "";
  return {
    dataTema: kok?.getAttribute("data-tema") ?? null,
    dataKoyuStil: kok?.getAttribute("data-koyu-stil") ?? null,
    icerik: oku("--icerik"),
    panel: oku("--panel"),
    cizgi: oku("--cizgi"),
    metin: oku("--metin"),
    metin2: oku("--metin-2"),
    vurgu: oku("--vurgu"),
  };
}

// Defined afresh at every call, so a changed accent or palette shows without a reload. The editor's theme is
// global to the window.
export function editorTemasi(mod: string, uygula: boolean): TemaKimligi {
  const a = ayarlar();
  const id = temaKimligiSec(mod, a.koyuStil);
  monaco.editor.defineTheme(id, temaVerisi(id, sayfaRenkleri(), a.vurguRengi));
  if (uygula) monaco.editor.setTheme(id);
  return id;
}

let tabOdak = false;
const tabOdakDinleyicileri = new Set<(acik: boolean) => void>();

export const tabOdakAcikMi = (): boolean => tabOdak;

export function tabOdakDegistir(): void {
  tabOdak = !tabOdak;
  for (const d of [...tabOdakDinleyicileri]) d(tabOdak);
}

export function tabOdakDinle(dinleyici: (acik: boolean) => void): () => void {
  tabOdakDinleyicileri.add(dinleyici);
  return () => {
    tabOdakDinleyicileri.delete(dinleyici);
  };
}
