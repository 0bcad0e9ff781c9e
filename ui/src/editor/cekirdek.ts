// What the parts of the code editor share once it is created: the editor, its model and the engine's namespace.
import type { editor as MonacoEditor } from "monaco-editor";
import type { EditorAdAlani } from "./hazirla";

export type Editor = MonacoEditor.IStandaloneCodeEditor;
export type Model = MonacoEditor.ITextModel;

export interface EditorCekirdegi {
  editor: Editor;
  model: Model;
  monaco: EditorAdAlani;
}
