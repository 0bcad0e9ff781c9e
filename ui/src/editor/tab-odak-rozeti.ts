// Tab-focus badge and its toggle, shared by every editor of the window.
import type { editor as MonacoEditor } from "monaco-editor";
import { arayuzMetin } from "../dil/metin";
import type { EditorCekirdegi } from "./cekirdek";
import { tabOdakAcikMi, tabOdakDegistir, tabOdakDinle } from "./hazirla";

export function tabOdakRozetiKur({ editor, monaco }: EditorCekirdegi, mac: boolean): () => void {
  const { KeyCode, KeyMod } = monaco;
  const rozet = document.createElement("div");
  rozet.className = "tab-odak-rozet";
  rozet.setAttribute("role", "status");
  const gecis = mac ? "⌃⇧M" : "Ctrl+M";
  rozet.textContent = arayuzMetin("editor.tab-odak-acik", gecis);
  rozet.title = arayuzMetin("editor.tab-odak-ipucu", gecis);
  const rozetWidget: MonacoEditor.IOverlayWidget = {
    getId: () => "talbr.tabOdakRozet",
    getDomNode: () => rozet,
    getPosition: () => ({ preference: monaco.editor.OverlayWidgetPositionPreference.BOTTOM_RIGHT_CORNER }),
  };
  editor.addOverlayWidget(rozetWidget);
  const tabOdakUygula = (acik: boolean) => {
    rozet.hidden = !acik;
    editor.updateOptions({ tabFocusMode: acik });
  };
  tabOdakUygula(tabOdakAcikMi());
  const tabOdakBitir = tabOdakDinle(tabOdakUygula);
  editor.addCommand(mac ? KeyMod.WinCtrl | KeyMod.Shift | KeyCode.KeyM : KeyMod.CtrlCmd | KeyCode.KeyM, () =>
    tabOdakDegistir(),
  );
  return () => {
    tabOdakBitir();
    editor.removeOverlayWidget(rozetWidget);
  };
}
