import { afterEach, describe, expect, it, vi } from "vitest";
import { menuEylemleri, type AnaPencereEylemleri } from "../kisayol/menu";

// The window's formatter action in a source tab: its key and menu item reach the editor in front.
function editor(dil: string, saltOkunur = false) {
  const d = document.createElement("div");
  document.body.append(d);
  d.getClientRects = () => [{}] as unknown as DOMRectList;
  return {
    getDomNode: () => d,
    getRawOptions: () => ({ readOnly: saltOkunur }),
    getModel: () => ({ getLanguageId: () => dil }),
    focus: vi.fn(),
    trigger: vi.fn(),
  };
}

afterEach(() => {
  (window as unknown as { __aktifEditor: unknown }).__aktifEditor = null;
  window.__aktifWorksheet = null;
  document.body.innerHTML = "";
});

describe("the formatter outside a worksheet", () => {
  it("formats the editable plsql editor in front and answers the worksheet text only where it cannot", () => {
    const mesajlar: string[] = [];
    const a = new Proxy({} as AnaPencereEylemleri, { get: (_, ad: string) => (ad === "mesaj" ? (m: string) => mesajlar.push(m) : () => null) });
    const t = menuEylemleri(a);
    const w = window as unknown as { __aktifEditor: unknown };
    const kaynak = editor("plsql");
    w.__aktifEditor = kaynak;
    t.bicimlendir!();
    expect(kaynak.trigger).toHaveBeenCalledWith("klavye", "editor.action.formatDocument", null);
    for (const ed of [editor("plsql", true), editor("sql")]) {
      w.__aktifEditor = ed;
      t.bicimlendir!();
      expect(ed.trigger).not.toHaveBeenCalled();
    }
    expect(mesajlar).toEqual(["This works in a worksheet — switch to or open one first", "This works in a worksheet — switch to or open one first"]);
    // A worksheet in front formats through its own handle.
    const ws = { bicimlendir: vi.fn() };
    window.__aktifWorksheet = ws;
    w.__aktifEditor = kaynak;
    t.bicimlendir!();
    expect(ws.bicimlendir).toHaveBeenCalledOnce();
    expect(kaynak.trigger).toHaveBeenCalledOnce();
  });
});
