// Keyword capitals, as their own undo step so that undo gives back the typed case; never inside a comment or a
// string.
import type { IDisposable } from "monaco-editor";
import { ayarlar } from "../ayarlar/depo";
import { buyutulecekKelime } from "./buyuk-harf";
import type { EditorCekirdegi, Model } from "./cekirdek";
import type { EditorAdAlani } from "./hazirla";
import { PLSQL } from "./plsql-dil";

interface ModelJetonlari {
  tokenizeIfCheap?(satir: number): void;
  hasAccurateTokensForLine?(satir: number): boolean;
  getLineTokens?(satir: number): {
    findTokenIndexAtOffset(ofset: number): number;
    getStandardTokenType(indeks: number): number;
  };
}

// Comment or string at a column, from the model's own tokens when they are current, else from the line alone.
function yorumVeyaDizeMi(monaco: EditorAdAlani, model: Model, satir: number, kolon: number): boolean {
  const tz = (model as unknown as { tokenization?: ModelJetonlari }).tokenization;
  try {
    if (tz?.tokenizeIfCheap && tz.hasAccurateTokensForLine && tz.getLineTokens) {
      tz.tokenizeIfCheap(satir);
      if (tz.hasAccurateTokensForLine(satir)) {
        const j = tz.getLineTokens(satir);
        const tur = j.getStandardTokenType(j.findTokenIndexAtOffset(kolon - 1));
        return tur === 1 || tur === 2;
      }
    }
  } catch {
    // The model's internals moved; the single line still tells most cases.
  }
  const jetonlar = monaco.editor.tokenize(model.getLineContent(satir), PLSQL)[0] ?? [];
  const j = jetonlar.findLast((t) => t.offset <= kolon - 1);
  return !!j && /^(comment|string)/.test(j.type);
}

export function otomatikBuyutKur({ editor, model, monaco }: EditorCekirdegi, saltOkunur: () => boolean): IDisposable {
  const { Range } = monaco;
  return model.onDidChangeContent((e) => {
    if (saltOkunur() || !ayarlar().otomatikBuyukHarf) return;
    const aday = buyutulecekKelime(e, (s) => model.getLineContent(s));
    if (!aday || yorumVeyaDizeMi(monaco, model, aday.satir, aday.basKolon)) return;
    const surum = model.getVersionId();
    queueMicrotask(() => {
      if (model.isDisposed() || model.getVersionId() !== surum) return;
      editor.pushUndoStop();
      editor.executeEdits("otomatik-buyut", [
        { range: new Range(aday.satir, aday.basKolon, aday.satir, aday.sonKolon), text: aday.yeni },
      ]);
      editor.pushUndoStop();
    });
  });
}
