// The code editor as views use it: the editor's engine is a large script of its own, loaded the first time a
// view shows an editor (or when the main window is idle after its first paint), so that a window starts without
// parsing it. Until it arrives the editor's place is an empty area of the same size.
import { lazy, Suspense } from "react";
import type { KodEditoruOzellikleri } from "./KodEditoru";

let yukleme: Promise<typeof import("./KodEditoru")> | null = null;
let yuklenen: typeof import("./KodEditoru") | null = null;

// One load for the whole page, whoever asks first; a failed load is tried again by the next one to ask.
export function editorYukle(): Promise<typeof import("./KodEditoru")> {
  yukleme ??= import("./KodEditoru").then(
    (m) => (yuklenen = m),
    (e: unknown) => {
      yukleme = null;
      throw e;
    },
  );
  return yukleme;
}

const KodEditoru = lazy(editorYukle);

// Inside the boundary, so that the editor drawn once the load is over is the engine's own component, and an editor
// shown after the load (it was loaded ahead, or by another editor) draws in its first frame.
function Ic(oz: KodEditoruOzellikleri) {
  const Editor = yuklenen?.default ?? KodEditoru;
  return <Editor {...oz} />;
}

export default function TembelKodEditoru(oz: KodEditoruOzellikleri) {
  return (
    <Suspense fallback={<div className="editor" aria-busy="true" data-testid="editor-yukleniyor" />}>
      <Ic {...oz} />
    </Suspense>
  );
}
