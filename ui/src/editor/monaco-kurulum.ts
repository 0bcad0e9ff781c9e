// The editor namespace for the whole front end. The messages step comes first, since the editor's modules read
// their texts while they load; then the core editor and its features, without the bundled languages (the
// program has one language of its own) and their workers.
import "./mesajlar-kur";
import * as monaco from "monaco-editor/editor/editor.api.js";
import "monaco-editor/features/register.all.js";
// The rest of what the full editor entry loads besides its languages.
import "monaco-editor/editor/contrib/caretOperations/browser/caretOperations.js";
import "monaco-editor/editor/contrib/dropOrPasteInto/browser/copyPasteContribution.js";
import "monaco-editor/editor/contrib/gotoError/browser/markerSelectionStatus.js";
import "monaco-editor/editor/contrib/semanticTokens/browser/documentSemanticTokens.js";
import "monaco-editor/editor/contrib/structuralDiff/common/structuralDiff.contribution.js";
import EditorWorker from "monaco-editor/editor/editor.worker.js?worker";

let ortamKuruldu = false;

// Every worker the editor asks for, whatever its label, is the generic editor worker.
export function editorOrtaminiKur(): void {
  if (ortamKuruldu) return;
  ortamKuruldu = true;
  self.MonacoEnvironment = {
    getWorker: () => new EditorWorker(),
  };
}

export { monaco };
