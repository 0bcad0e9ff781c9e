// The editor's six colour themes and how one is chosen and coloured from the page's mode, palette and accent.
// Pure: the page's colours come in as values, so the choice can be checked without a page.
import type { editor } from "monaco-editor";

export type TemaKimligi =
  | "talbr-acik"
  | "talbr-koyu"
  | "talbr-neon"
  | "talbr-monokai"
  | "talbr-solarized-koyu"
  | "talbr-solarized-acik";

interface Palet {
  arka: string;
  panel: string;
  satir: string;
  cizgi: string;
  metin: string;
  ikincil: string;
  satirNo: string;
  secim: string;
  kaydirma: string;
  golge: string;
}

interface JetonRenkleri {
  keyword: string;
  predefined: string;
  string: string;
  comment: string;
  number: string;
  variable: string;
  operator: string;
  quoted: string;
}

interface Tema {
  taban: "vs" | "vs-dark";
  palet: Palet;
  jeton: JetonRenkleri;
  // Themes with an accent of their own ignore the user's.
  vurgu?: string;
}

const p = (...r: string[]): Palet => {
  const [arka, panel, satir, cizgi, metin, ikincil, satirNo, secim, kaydirma, golge] = r as [
    string, string, string, string, string, string, string, string, string, string,
  ];
  return { arka, panel, satir, cizgi, metin, ikincil, satirNo, secim, kaydirma, golge };
};

const j = (...r: string[]): JetonRenkleri => {
  const [keyword, predefined, string, comment, number, variable, operator, quoted] = r as [
    string, string, string, string, string, string, string, string,
  ];
  return { keyword, predefined, string, comment, number, variable, operator, quoted };
};

export const TEMALAR: Readonly<Record<TemaKimligi, Tema>> = {
  "talbr-acik": {
    taban: "vs",
    palet: p("#ffffff", "#f7f7f8", "#f5f5f7", "#d8d8dc", "#1d1d1f", "#6e6e73", "#b0b0b5", "#00000014", "#00000026", "#00000026"),
    jeton: j("0550ae", "8250df", "0a7d33", "6e7781", "953800", "b35900", "57606a", "116329"),
  },
  "talbr-koyu": {
    taban: "vs-dark",
    palet: p("#1e1e21", "#232326", "#232326", "#38383c", "#f2f2f4", "#98989d", "#4a4a4f", "#ffffff24", "#ffffff26", "#00000059"),
    jeton: j("79b8ff", "d2a8ff", "7ee787", "8b949e", "ffab70", "ffc966", "a5b1c2", "7ee787"),
  },
  "talbr-neon": {
    taban: "vs-dark",
    palet: p("#2b2d3a", "#343746", "#343746", "#44475a", "#f8f8f2", "#6272a4", "#6272a4", "#44475a", "#6272a459", "#00000073"),
    jeton: j("ff79c6", "bd93f9", "f1fa8c", "6272a4", "bd93f9", "ffb86c", "f8f8f2", "50fa7b"),
    vurgu: "#ffb86c",
  },
  "talbr-monokai": {
    taban: "vs-dark",
    palet: p("#272822", "#31322c", "#31322c", "#49483e", "#f8f8f2", "#b0ad9e", "#75715e", "#49483e", "#75715e59", "#00000073"),
    jeton: j("fb5c95", "66d9ef", "e6db74", "b0ad9e", "ae81ff", "fd971f", "f8f8f2", "a6e22e"),
    vurgu: "#fd971f",
  },
  "talbr-solarized-koyu": {
    taban: "vs-dark",
    palet: p("#002b36", "#073642", "#073642", "#0a4a5c", "#9daeb0", "#90a1a3", "#586e75", "#0a4a5c", "#268bd259", "#00000073"),
    jeton: j("8b9e0d", "479cd9", "35a69d", "90a1a3", "e072a8", "db815c", "9daeb0", "9195d3"),
    vurgu: "#268bd2",
  },
  "talbr-solarized-acik": {
    taban: "vs",
    palet: p("#fdf6e3", "#eee8d5", "#eee8d5", "#d3cbb7", "#4c6167", "#52676e", "#93a1a1", "#eee8d5", "#65839626", "#00000026"),
    jeton: j("5d6b00", "1d689e", "1d716a", "52676e", "be3175", "b74414", "4c6167", "5c60a7"),
    vurgu: "#268bd2",
  },
};

export const VURGU_RENKLERI: Readonly<Record<string, string>> = {
  amber: "#f4b544",
  mavi: "#0a84ff",
  yesil: "#30d158",
  mor: "#bf5af2",
};

export function temaKimligiSec(mod: string, koyuStil: string): TemaKimligi {
  if (mod === "koyu") {
    if (koyuStil === "neon") return "talbr-neon";
    if (koyuStil === "monokai") return "talbr-monokai";
    if (koyuStil === "solarized") return "talbr-solarized-koyu";
    return "talbr-koyu";
  }
  return koyuStil === "solarized" ? "talbr-solarized-acik" : "talbr-acik";
}

// What the page shows right now: its attributes and the values of its custom properties (as read, untrimmed or
// empty when absent).
export interface SayfaRenkleri {
  dataTema: string | null;
  dataKoyuStil: string | null;
  icerik: string;
  panel: string;
  cizgi: string;
  metin: string;
  metin2: string;
  vurgu: string;
}

const HEX = /^#(?:[0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i;
const hexMi = (s: string | undefined): s is string => s !== undefined && HEX.test(s.trim());

// The editor's token colours take only the long forms (#rrggbb, #rrggbbaa), so a page's "#fff" is spelled out.
function uzunHex(hex: string): string {
  const h = hex.trim().slice(1).toLowerCase();
  return "#" + (h.length <= 4 ? [...h].map((c) => c + c).join("") : h);
}

// The page's own colours stand in for the palette only when the page currently shows this very theme; a worksheet
// window in another mode must not lend its colours to a theme it does not show.
function sayfaPaleti(id: TemaKimligi, temel: Palet, sayfa: SayfaRenkleri): Palet {
  const sayfaninki = temaKimligiSec(sayfa.dataTema === "koyu" ? "koyu" : "acik", sayfa.dataKoyuStil ?? "tallowbracken");
  if (sayfaninki !== id) return temel;
  const al = (deger: string, yedek: string) => (hexMi(deger) ? uzunHex(deger) : yedek);
  const panel = al(sayfa.panel, temel.panel);
  return {
    ...temel,
    arka: al(sayfa.icerik, temel.arka),
    panel,
    satir: hexMi(sayfa.panel) ? panel : temel.satir,
    cizgi: al(sayfa.cizgi, temel.cizgi),
    metin: al(sayfa.metin, temel.metin),
    ikincil: al(sayfa.metin2, temel.ikincil),
  };
}

// Six digits, so that an alpha byte can be appended: a short form is spelled out, an alpha of its own dropped.
function altiHane(hex: string): string {
  const h = hex.trim().slice(1).toLowerCase();
  if (h.length <= 4) return "#" + [...h.slice(0, 3)].map((c) => c + c).join("");
  return "#" + h.slice(0, 6);
}

export function temaVurgusu(id: TemaKimligi, sayfa: SayfaRenkleri, vurguRengi: string): string {
  const kendi = TEMALAR[id].vurgu;
  if (kendi) return kendi;
  if (hexMi(sayfa.vurgu)) return altiHane(sayfa.vurgu);
  return VURGU_RENKLERI[vurguRengi] ?? VURGU_RENKLERI.amber!;
}

const ata = (renkler: Record<string, string>, deger: string, ...kimlikler: string[]) => {
  for (const k of kimlikler) renkler[k] = deger;
};

export function temaVerisi(id: TemaKimligi, sayfa: SayfaRenkleri, vurguRengi: string): editor.IStandaloneThemeData {
  const tema = TEMALAR[id];
  const P = sayfaPaleti(id, tema.palet, sayfa);
  const A = temaVurgusu(id, sayfa, vurguRengi);
  const c: Record<string, string> = {};
  ata(c, P.arka, "editor.background", "editorGutter.background", "input.background", "minimap.background",
    "editorOverviewRuler.background");
  ata(c, P.metin, "editor.foreground", "editorWidget.foreground", "editorHoverWidget.foreground",
    "editorSuggestWidget.foreground", "editorSuggestWidget.selectedForeground", "input.foreground",
    "inputOption.activeForeground", "badge.foreground", "list.hoverForeground", "list.focusForeground",
    "list.activeSelectionForeground", "menu.foreground", "menu.selectionForeground");
  ata(c, P.satir, "editor.lineHighlightBackground", "editor.lineHighlightBorder", "list.hoverBackground",
    "list.inactiveSelectionBackground");
  ata(c, P.satirNo, "editorLineNumber.foreground");
  ata(c, P.ikincil, "editorLineNumber.activeForeground", "editorIndentGuide.activeBackground1",
    "editorSuggestWidgetStatus.foreground", "input.placeholderForeground", "scrollbarSlider.hoverBackground",
    "minimapSlider.hoverBackground");
  ata(c, P.cizgi, "editorIndentGuide.background1", "editorWhitespace.foreground", "editorWidget.border",
    "editorWidget.resizeBorder", "editorHoverWidget.border", "widget.border", "editorSuggestWidget.border",
    "input.border", "menu.border", "menu.separatorBackground", "editorOverviewRuler.border");
  ata(c, P.secim, "editor.selectionBackground", "editor.inactiveSelectionBackground");
  ata(c, P.panel, "editorWidget.background", "editorHoverWidget.background", "editorHoverWidget.statusBarBackground",
    "editorSuggestWidget.background", "menu.background");
  ata(c, P.golge, "widget.shadow");
  ata(c, P.kaydirma, "scrollbarSlider.background", "minimapSlider.background");
  ata(c, A, "editorCursor.foreground", "editorBracketMatch.border", "editorLink.activeForeground",
    "editorSuggestWidget.highlightForeground", "editorSuggestWidget.focusHighlightForeground",
    "inputOption.activeBorder", "focusBorder", "button.background", "progressBar.background",
    "list.highlightForeground", "scrollbarSlider.activeBackground", "minimap.findMatchHighlight",
    "minimapSlider.activeBackground");
  ata(c, A + "26", "editorBracketMatch.background", "editor.wordHighlightStrongBackground",
    "editor.findMatchHighlightBackground", "editorSuggestWidget.selectedBackground", "inputOption.activeBackground",
    "badge.background", "list.focusBackground", "list.activeSelectionBackground", "menu.selectionBackground");
  ata(c, A + "1f", "editor.selectionHighlightBackground", "editor.wordHighlightBackground",
    "editor.findRangeHighlightBackground");
  ata(c, A + "66", "editor.findMatchBackground", "button.hoverBackground");
  c["button.foreground"] = tema.taban === "vs" ? "#1d1d1f" : "#1b1b1d";
  c["scrollbar.shadow"] = "#00000000";
  ata(c, "#ff453a", "editorError.foreground", "errorForeground");
  c["editorWarning.foreground"] = "#ff9f0a";

  const J = tema.jeton;
  return {
    base: tema.taban,
    inherit: true,
    rules: [
      { token: "keyword", foreground: J.keyword, fontStyle: "bold" },
      { token: "predefined", foreground: J.predefined },
      { token: "string", foreground: J.string },
      { token: "string.escape", foreground: J.string },
      { token: "comment", foreground: J.comment, fontStyle: "italic" },
      { token: "number", foreground: J.number },
      { token: "variable", foreground: J.variable, fontStyle: "bold" },
      { token: "operator", foreground: J.operator },
      { token: "identifier.quoted", foreground: J.quoted },
    ],
    colors: c,
  };
}
