// The formatter from the window's key or menu item outside a worksheet: the code editor in front, when it is an
// editable "plsql" editor (a source tab), formats its document as its own menu item does.

interface BicimlenebilirEditor {
  getDomNode(): HTMLElement | null;
  getRawOptions(): { readOnly?: boolean };
  getModel(): { getLanguageId(): string } | null;
  focus(): void;
  trigger(kaynak: string, eylem: string, yuk: unknown): void;
}

function gorunur(d: HTMLElement): boolean {
  return d.isConnected && d.getClientRects().length > 0;
}

// True when an editor took the action.
export function ondekiEditoruBicimlendir(pencere: Window): boolean {
  const w = pencere as unknown as { __aktifEditor?: BicimlenebilirEditor | null; __editorler?: Set<BicimlenebilirEditor> };
  const adaylar = [w.__aktifEditor, ...(w.__editorler ?? [])];
  const ed = adaylar.find((e): e is BicimlenebilirEditor => {
    const d = e?.getDomNode();
    return !!e && !!d && gorunur(d);
  });
  if (!ed || ed.getRawOptions().readOnly || ed.getModel()?.getLanguageId() !== "plsql") return false;
  ed.focus();
  ed.trigger("klavye", "editor.action.formatDocument", null);
  return true;
}
