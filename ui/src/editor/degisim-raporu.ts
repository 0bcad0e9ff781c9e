// Change reports of one editor: the first edit marks it dirty, and text, cursor and selection go to the view once
// per burst, once the current task is done. A range the view highlighted is not reported as a selection.
import type { IDisposable, IRange } from "monaco-editor";
import type { EditorCekirdegi } from "./cekirdek";

export interface DegisimRaporlari {
  bildir(): void;
  secimOfsetleri(): { bas: number; son: number } | null;
  imlecOfseti(): number;
  kirliSifirla(): void;
  vurguAyarla(r: IRange | null): void;
  bitir(): void;
}

export interface DegisimDinleyicileri {
  onKirli?: () => void;
  onImlec?: (satir: number, kolon: number) => void;
  onDegisim?: (metin: string, imlec: number, secim: { bas: number; son: number } | null) => void;
}

export function degisimRaporlariKur(
  { editor, model, monaco }: EditorCekirdegi,
  oz: () => DegisimDinleyicileri,
  // After every edit, before the report (the bookmarks' write follows the text).
  icerikDegisti: () => void,
): DegisimRaporlari {
  const { Range } = monaco;
  let kirli = false;
  let vurgu: IRange | null = null;
  let raporZamani: ReturnType<typeof setTimeout> | null = null;
  const secimOfsetleri = () => {
    const s = editor.getSelection();
    if (!s || s.isEmpty()) return null;
    if (vurgu && Range.equalsRange(s, vurgu)) return null;
    return { bas: model.getOffsetAt(s.getStartPosition()), son: model.getOffsetAt(s.getEndPosition()) };
  };
  const imlecOfseti = () => model.getOffsetAt(editor.getPosition() ?? { lineNumber: 1, column: 1 });
  const degisimBildir = () => {
    if (raporZamani) return;
    raporZamani = setTimeout(() => {
      raporZamani = null;
      if (model.isDisposed()) return;
      oz().onDegisim?.(model.getValue(), imlecOfseti(), secimOfsetleri());
    }, 0);
  };
  const atilacak: IDisposable[] = [
    model.onDidChangeContent(() => {
      if (!kirli) {
        kirli = true;
        oz().onKirli?.();
      }
      degisimBildir();
      icerikDegisti();
    }),
    editor.onDidChangeCursorPosition((e) => {
      oz().onImlec?.(e.position.lineNumber, e.position.column);
      degisimBildir();
    }),
    editor.onDidChangeCursorSelection((e) => {
      if (e.source !== "talbr.araligiSec") vurgu = null;
      degisimBildir();
    }),
  ];
  return {
    bildir: degisimBildir,
    secimOfsetleri,
    imlecOfseti,
    kirliSifirla: () => {
      kirli = false;
    },
    vurguAyarla: (r) => {
      vurgu = r;
    },
    bitir: () => {
      if (raporZamani) clearTimeout(raporZamani);
      for (const d of atilacak) d.dispose();
    },
  };
}
