// The go-to-line box of an editor: the editor's own quick input on its go-to-line page, opened with the editor
// focused (the quick input opens only on the focused editor: from the menu, with the focus elsewhere in the window,
// it did nothing) and, while it shows that page, a dialog of the editor named by the interface, so that a screen
// reader and a test can tell that it is open. Only types from the editor's engine: the main window's first script
// opens it too.
import type { editor as MonacoEditor } from "monaco-editor";
import { arayuzMetin } from "../dil/metin";

export type SatirKutusuEditoru = Pick<MonacoEditor.ICodeEditor, "focus" | "trigger" | "getContainerDomNode">;

// The quick input of the go-to-line page: its text starts with this.
const ONEK = ":";

export function satirKutusunuAc(editor: SatirKutusuEditoru): void {
  editor.focus();
  editor.trigger("talbr", "editor.action.gotoLine", null);
  // Made by the editor the first time it shows a quick input, inside the editor's own nodes.
  const kutu = editor.getContainerDomNode().querySelector<HTMLElement>(".quick-input-widget");
  const giris = kutu?.querySelector<HTMLInputElement>("input");
  if (!kutu || !giris || kutu.style.display === "none") return;
  kutu.setAttribute("role", "dialog");
  kutu.setAttribute("aria-label", arayuzMetin("kisayol.satira-git"));
  // The same box serves the editor's other quick inputs: the name goes when it closes or turns to another page.
  const denetle = () => {
    if (kutu.style.display !== "none" && giris.value.startsWith(ONEK)) return;
    izle.disconnect();
    giris.removeEventListener("input", denetle);
    kutu.removeAttribute("role");
    kutu.removeAttribute("aria-label");
  };
  const izle = new MutationObserver(denetle);
  izle.observe(kutu, { attributes: true, attributeFilter: ["style"] });
  giris.addEventListener("input", denetle);
}
