// What the editor draws from its view's properties, one effect each: the error marks, the breakpoints, the
// debugger's stopped line and a call stack's error line. Each follows its property and clears its own drawing.
import type { editor as MonacoEditor } from "monaco-editor";
import { useEffect, type RefObject } from "react";
import { arayuzMetin } from "../dil/metin";
import type { EditorCekirdegi } from "./cekirdek";

export interface EditorIsareti {
  satir: number;
  kolon: number;
  mesaj: string;
  uyari?: boolean;
}

export interface BreakpointSatiri {
  satir: number;
  etkin: boolean;
  // A condition makes its own glyph; one the debugger cannot decide another.
  kosul?: string;
  kararsiz?: boolean;
}

type Cekirdek = RefObject<EditorCekirdegi | null>;

export function useIsaretler(ed: Cekirdek, isaretler: readonly EditorIsareti[] | undefined): void {
  useEffect(() => {
    const e = ed.current;
    if (!e) return;
    e.monaco.editor.setModelMarkers(
      e.model,
      "ora",
      (isaretler ?? []).map((i) => ({
        severity: i.uyari ? e.monaco.MarkerSeverity.Warning : e.monaco.MarkerSeverity.Error,
        message: i.mesaj,
        startLineNumber: i.satir,
        endLineNumber: i.satir,
        startColumn: Math.max(1, i.kolon),
        endColumn: Math.max(1, i.kolon) + 20,
      })),
    );
  }, [ed, isaretler]);
}

export function useBreakpointler(ed: Cekirdek, breakpointSatirlari: readonly BreakpointSatiri[] | undefined): void {
  useEffect(() => {
    const e = ed.current;
    if (!e) return;
    const c = e.editor.createDecorationsCollection(
      (breakpointSatirlari ?? []).map((b) => ({
        range: new e.monaco.Range(b.satir, 1, b.satir, 1),
        options: {
          glyphMarginClassName: `bp-glyph${b.etkin ? "" : " pasif"}${b.kosul ? " kosullu" : ""}${b.kosul && b.kararsiz ? " kararsiz" : ""}`,
          glyphMarginHoverMessage: {
            value: !b.etkin
              ? arayuzMetin("debug.bp-pasif-hover")
              : b.kosul
                ? arayuzMetin(b.kararsiz ? "debug.bp-kararsiz-hover" : "debug.bp-kosullu-hover", b.kosul)
                : arayuzMetin("debug.bp-hover"),
          },
        },
      })),
    );
    return () => c.clear();
  }, [ed, breakpointSatirlari]);
}

// One whole line drawn while the property names it; the debugger's stopped line is also brought into view.
function useSatirSuslemesi(ed: Cekirdek, satir: number | null | undefined, secenekler: MonacoEditor.IModelDecorationOptions, ortala: boolean): void {
  useEffect(() => {
    const e = ed.current;
    if (!e || !satir) return;
    const c = e.editor.createDecorationsCollection([{ range: new e.monaco.Range(satir, 1, satir, 1), options: secenekler }]);
    if (ortala) e.editor.revealLineInCenterIfOutsideViewport(satir);
    return () => c.clear();
  }, [ed, satir, secenekler, ortala]);
}

const DURAN_SATIR: MonacoEditor.IModelDecorationOptions = { isWholeLine: true, className: "debug-duran-satir", glyphMarginClassName: "debug-duran-glyph" };
const HATA_SATIRI: MonacoEditor.IModelDecorationOptions = { isWholeLine: true, className: "yigin-hata-satir", linesDecorationsClassName: "yigin-hata-serit" };

export function useDuranSatir(ed: Cekirdek, duranSatir: number | null | undefined): void {
  useSatirSuslemesi(ed, duranSatir, DURAN_SATIR, true);
}

export function useHataSatiri(ed: Cekirdek, hataSatiri: number | null | undefined): void {
  useSatirSuslemesi(ed, hataSatiri, HATA_SATIRI, false);
}
