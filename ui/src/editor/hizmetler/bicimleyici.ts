// The document formatter of the plsql language: the whole text rewritten by the PL/SQL formatter in one edit, so a
// single undo brings the old text back.
import { bicimle } from "../../plsql/bicimle";
import type { MonacoAdAlani } from "../dil-hizmetleri";

export function bicimleyiciKaydet(monaco: MonacoAdAlani, dil: string): void {
  monaco.languages.registerDocumentFormattingEditProvider(dil, {
    provideDocumentFormattingEdits(model) {
      const eski = model.getValue();
      const yeni = bicimle(eski);
      return yeni === eski ? [] : [{ range: model.getFullModelRange(), text: yeni }];
    },
  });
}
