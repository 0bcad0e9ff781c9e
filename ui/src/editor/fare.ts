// Mouse: the glyph margin toggles a breakpoint (when the view has them) or a bookmark; Ctrl-click (Cmd-click on
// macOS) asks for a definition.
import type { IDisposable } from "monaco-editor";
import type { EditorCekirdegi } from "./cekirdek";
import { kelimeBul, niteleyici } from "./tanim";

export interface FareDinleyicileri {
  onTanimGit?: (kelime: string, niteleyici: string | null, ofset: number) => void;
  onBreakpointDegis?: (satir: number) => void;
}

export type TanimaGit = (konum: { lineNumber: number; column: number }) => void;

export function tanimaGidici({ model }: EditorCekirdegi, oz: () => FareDinleyicileri): TanimaGit {
  return (konum) => {
    const git = oz().onTanimGit;
    if (!git) return;
    const satir = model.getLineContent(konum.lineNumber);
    const k = kelimeBul(satir, konum.column);
    if (!k) return;
    git(k.kelime, niteleyici(satir, k.basKolon), model.getOffsetAt({ lineNumber: konum.lineNumber, column: k.basKolon }));
  };
}

export function fareKur(
  { editor, monaco }: EditorCekirdegi,
  mac: boolean,
  oz: () => FareDinleyicileri,
  tanimaGit: TanimaGit,
  yerImiDegistir: (satir: number) => void,
): IDisposable {
  const { MouseTargetType } = monaco.editor;
  return editor.onMouseDown((e) => {
    const t = e.target;
    if (t.type === MouseTargetType.GUTTER_GLYPH_MARGIN && t.position) {
      const bp = oz().onBreakpointDegis;
      if (bp) bp(t.position.lineNumber);
      else yerImiDegistir(t.position.lineNumber);
      return;
    }
    const ev = e.event;
    const komut = mac ? ev.metaKey : ev.ctrlKey;
    if (ev.leftButton && komut && !ev.altKey && !ev.shiftKey && t.type === MouseTargetType.CONTENT_TEXT && t.position) {
      tanimaGit(t.position);
    }
  });
}
