// Dropped plain text goes in at the drop point (or the cursor), as one edit of its own.
import type { EditorCekirdegi } from "./cekirdek";

export function metinBirakmaKur(kok: HTMLElement, { editor, model, monaco }: EditorCekirdegi, saltOkunur: () => boolean): () => void {
  const { Range } = monaco;
  const { MouseTargetType } = monaco.editor;
  const uzerinde = (e: DragEvent) => {
    if (saltOkunur() || !e.dataTransfer?.types.includes("text/plain")) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = "copy";
  };
  const birak = (e: DragEvent) => {
    const metin = e.dataTransfer?.getData("text/plain");
    if (saltOkunur() || !metin) return;
    e.preventDefault();
    e.stopPropagation();
    const hedef = editor.getTargetAtClientPoint(e.clientX, e.clientY);
    const konum =
      hedef && hedef.type === MouseTargetType.CONTENT_TEXT && hedef.position
        ? hedef.position
        : (editor.getPosition() ?? { lineNumber: 1, column: 1 });
    const ofset = model.getOffsetAt(konum);
    const yazi = metin.replace(/\r\n?|\n/g, model.getEOL());
    editor.executeEdits("surukle-birak", [
      { range: new Range(konum.lineNumber, konum.column, konum.lineNumber, konum.column), text: yazi, forceMoveMarkers: true },
    ]);
    editor.setPosition(model.getPositionAt(ofset + yazi.length));
    editor.focus();
  };
  kok.addEventListener("dragover", uzerinde, true);
  kok.addEventListener("drop", birak, true);
  return () => {
    kok.removeEventListener("dragover", uzerinde, true);
    kok.removeEventListener("drop", birak, true);
  };
}
