// The editor options that follow the settings record, and the fixed ones every editor of the program shares.
import type { editor } from "monaco-editor";
import type { AyarKaydi } from "../ayarlar/kayit";

// Above this many lines the minimap and folding cost more than they give, whatever the settings say.
export const BUYUK_DOSYA_SINIRI = 20000;
export const buyukDosyaMi = (satirSayisi: number): boolean => satirSayisi > BUYUK_DOSYA_SINIRI;

type EditorAyarlari = Pick<
  AyarKaydi,
  | "editorFontAilesi"
  | "editorFontBoyu"
  | "editorSatirNumarasi"
  | "editorSozcukKaydir"
  | "editorBosluklar"
  | "editorParantezEsle"
  | "editorSagKenar"
  | "editorOneriGecikmeMs"
  | "editorMinimap"
  | "editorKatlama"
>;

// What is applied again on every settings change.
export function ayarSecenekleri(a: EditorAyarlari, buyuk: boolean): editor.IEditorOptions {
  const gecikme = a.editorOneriGecikmeMs;
  return {
    fontFamily: a.editorFontAilesi,
    fontSize: a.editorFontBoyu,
    lineNumbers: a.editorSatirNumarasi ? "on" : "off",
    wordWrap: a.editorSozcukKaydir ? "on" : "off",
    renderWhitespace: a.editorBosluklar ? "all" : "none",
    matchBrackets: a.editorParantezEsle ? "always" : "never",
    rulers: a.editorSagKenar > 0 ? [a.editorSagKenar] : [],
    quickSuggestions: gecikme > 0,
    ...(gecikme > 0 ? { quickSuggestionsDelay: gecikme } : {}),
    minimap: { enabled: a.editorMinimap && !buyuk },
    folding: a.editorKatlama && !buyuk,
  };
}

export function acilisSecenekleri(
  a: EditorAyarlari,
  buyuk: boolean,
  saltOkunur: boolean,
): editor.IStandaloneEditorConstructionOptions {
  return {
    ...ayarSecenekleri(a, buyuk),
    lineHeight: 20,
    wordBasedSuggestions: "off",
    // The views bring their own menu; dropped text is inserted by the component itself.
    contextmenu: false,
    dropIntoEditor: { enabled: false },
    glyphMargin: true,
    pasteAs: { enabled: false },
    automaticLayout: true,
    scrollBeyondLastLine: false,
    padding: { top: 8 },
    unicodeHighlight: { invisibleCharacters: true, ambiguousCharacters: false, nonBasicASCII: false },
    readOnly: saltOkunur,
  };
}
