// The language services of the plsql editors, handed to the editor set-up once per window: completion (objects,
// columns, members, loop records), snippets, named parameters, signature help, hover and the formatter.
import { imzaAyristiriciAyarla } from "../../cagri/editor-onbellek";
import { imzalar } from "../../plsql/imza";
import { editorSablonlariAyarla, plsqlSaglayicisiEkle } from "../dil-hizmetleri";
import { PLSQL } from "../plsql-dil";
import { bicimleyiciKaydet } from "./bicimleyici";
import { bilgiGosterici } from "./hover";
import { imzaYardimcisi, parametreTamamlayici } from "./imza-yardimi";
import { SABLONLAR, sablonTamamlayici } from "./sablonlar";
import { anaTamamlayici } from "./tamamlama";

imzaAyristiriciAyarla(imzalar);
editorSablonlariAyarla(SABLONLAR);
plsqlSaglayicisiEkle((monaco) => {
  monaco.languages.registerCompletionItemProvider(PLSQL, anaTamamlayici(monaco));
  monaco.languages.registerCompletionItemProvider(PLSQL, sablonTamamlayici(monaco));
  monaco.languages.registerCompletionItemProvider(PLSQL, parametreTamamlayici(monaco));
  monaco.languages.registerSignatureHelpProvider(PLSQL, imzaYardimcisi());
  monaco.languages.registerHoverProvider(PLSQL, bilgiGosterici());
  bicimleyiciKaydet(monaco, PLSQL);
});
