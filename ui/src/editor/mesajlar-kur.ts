// A step of page start-up, imported ahead of the editor's modules: many of them read their messages while they
// load. Installs the Turkish pack, then keeps it (rewritten) or withdraws it by the interface language.
import "monaco-editor/nls/lang/tr.js";
import { arayuzDili } from "../dil/metin";
import { editorMesajlariniKur } from "./mesaj-paketi";

editorMesajlariniKur(arayuzDili());
