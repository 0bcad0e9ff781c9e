// A read-only view of one file's change: side by side (left the older text, right the newer), or a single editor
// for a file that exists on one side only. PL/SQL colouring and the window's current theme; no minimap.
import { useLayoutEffect, useRef } from "react";
import type { editor as MonacoEditor } from "monaco-editor";
import { arayuzMetin } from "../dil/metin";
import { editorHazirla, editorTemasi } from "../editor/hazirla";
import { PLSQL } from "../editor/plsql-dil";
import { diffTuru, type DosyaDurumu } from "./model";

export interface DiffGoruntuleyiciOzellikleri {
  eski: string;
  yeni: string;
  durum: DosyaDurumu | null;
  tema?: "acik" | "koyu";
  solEtiket?: string;
  sagEtiket?: string;
  // Height of the side-by-side view in pixels.
  boy?: number;
}

const ORTAK: MonacoEditor.IEditorOptions = {
  readOnly: true,
  minimap: { enabled: false },
  automaticLayout: true,
  scrollBeyondLastLine: false,
  fontSize: 12,
};

export function DiffGoruntuleyici({ eski, yeni, durum, tema, solEtiket, sagEtiket, boy = 260 }: DiffGoruntuleyiciOzellikleri) {
  const tur = diffTuru(durum, eski, yeni);
  const kap = useRef<HTMLDivElement>(null);

  // Swapped within the commit that changes the kind, so no frame shows the last file's editor under the new label.
  useLayoutEffect(() => {
    const el = kap.current;
    if (!el) return;
    const monaco = editorHazirla();
    const theme = editorTemasi(tema ?? "acik", true);
    if (tur === "fark") {
      const sol = monaco.editor.createModel(eski, PLSQL);
      const sag = monaco.editor.createModel(yeni, PLSQL);
      const ed = monaco.editor.createDiffEditor(el, { ...ORTAK, theme, renderSideBySide: true, originalEditable: false });
      // The view model is ours, not the editor's: it carries the diff's computation, and the editor never disposes
      // one that it made itself from a pair of models, so a computation still under way would go on after its
      // models are gone and end in the worker's "no diff result available".
      const vm = ed.createViewModel({ original: sol, modified: sag });
      ed.setModel(vm);
      return () => {
        ed.dispose();
        // Cancels a computation still under way, so that it ends quietly instead of reading the models below.
        vm.dispose();
        sol.dispose();
        sag.dispose();
      };
    }
    const model = monaco.editor.createModel(tur === "yeni" ? yeni : eski, PLSQL);
    const ed = monaco.editor.create(el, { ...ORTAK, theme, model });
    return () => {
      ed.dispose();
      model.dispose();
    };
  }, [eski, yeni, tur, tema]);

  return (
    <div className="git-diff" data-diff-turu={tur}>
      {tur === "fark" ? (
        <div className="git-diff-etiketler">
          <span>{solEtiket ?? "HEAD"}</span>
          <span>{sagEtiket ?? ""}</span>
        </div>
      ) : (
        <div className="git-diff-etiketler">
          <span>{arayuzMetin(tur === "yeni" ? "git.g1-yeni-dosya" : "git.g1-silinen-dosya")}</span>
        </div>
      )}
      {/* A new element for each kind, so the old editor's nodes go with the old element. */}
      <div key={tur} className="git-diff-editor" ref={kap} style={{ height: boy }} />
    </div>
  );
}
