// The editor component's own messages in Turkish: its pack, rewritten into the interface's informal register,
// or no pack at all when the interface is English. Decided once per page load, before the editor loads.
import { editorSenliMetinleri } from "./senli-metinler";

type NlsGlobal = typeof globalThis & { _VSCODE_NLS_MESSAGES?: unknown; _VSCODE_NLS_LANGUAGE?: unknown };

// A new array: the pack itself stays as the distribution has it. Only whole texts are compared.
export function senliPaket(paket: readonly unknown[], tablo: ReadonlyMap<string, string> = editorSenliMetinleri): unknown[] {
  return paket.map((m) => (typeof m === "string" ? (tablo.get(m) ?? m) : m));
}

// Expects the pack to be installed already (importing it sets both globals).
export function editorMesajlariniKur(dil: string): void {
  const g = globalThis as NlsGlobal;
  if (dil !== "tr") {
    delete g._VSCODE_NLS_MESSAGES;
    delete g._VSCODE_NLS_LANGUAGE;
    return;
  }
  if (Array.isArray(g._VSCODE_NLS_MESSAGES)) g._VSCODE_NLS_MESSAGES = senliPaket(g._VSCODE_NLS_MESSAGES);
}
