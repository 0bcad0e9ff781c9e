// Named parameters after "(" and the signature help of the call around the cursor, from the signatures of the
// cached sources.
import type * as Monaco from "monaco-editor/editor/editor.api.js";
import { arayuzMetin } from "../../dil/metin";
import { modelBaglantisi, type MonacoAdAlani } from "../dil-hizmetleri";
import { anahtarKelimeMi } from "../plsql-dil";
import { adliParametreSablonu, cagriImzalari, imzaMetni, parametreAraliklari } from "./ortak";

const CAGRI = /(?:("[^"]+"|[\p{L}_][\p{L}\p{N}_$#]*)\s*\.\s*)?("[^"]+"|[\p{L}_][\p{L}\p{N}_$#]*)\s*$/u;
const TARAMA = 4000;

// The call name right before a "(" at `son` in `metin`: its qualifier and name, or null for none or a keyword.
export function cagriAdi(metin: string): { niteleyici: string | null; ad: string } | null {
  const m = CAGRI.exec(metin);
  if (!m) return null;
  const niteleyici = m[1] ?? null;
  if (!niteleyici && anahtarKelimeMi(m[2]!)) return null;
  return { niteleyici, ad: m[2]! };
}

export function parametreTamamlayici(monaco: MonacoAdAlani): Monaco.languages.CompletionItemProvider {
  return {
    triggerCharacters: ["("],
    async provideCompletionItems(model, konum) {
      const satir = model.getLineContent(konum.lineNumber);
      const once = satir.slice(0, konum.column - 1);
      const sonra = satir.slice(konum.column - 1);
      if (!once.endsWith("(") || !/^\s*(?:\)|$)/.test(sonra)) return { suggestions: [] };
      const c = cagriAdi(once.slice(0, -1));
      if (!c) return { suggestions: [] };
      const imzalar = await cagriImzalari(c.niteleyici, c.ad, modelBaglantisi(model));
      const kapat = !sonra.trimStart().startsWith(")");
      const aralik = new monaco.Range(konum.lineNumber, konum.column, konum.lineNumber, konum.column);
      return {
        suggestions: imzalar.map((i, n) => ({
          label: { label: i.parametreler.map((p) => p.ad).join(", "), description: arayuzMetin("editor.parametreleri-doldur") },
          kind: monaco.languages.CompletionItemKind.Snippet,
          detail: imzaMetni(i),
          insertText: adliParametreSablonu(i, once, kapat),
          insertTextRules: monaco.languages.CompletionItemInsertTextRule.InsertAsSnippet,
          sortText: String(n).padStart(3, "0"),
          preselect: n === 0,
          range: aralik,
        })),
      };
    },
  };
}

// The open call before the cursor: where its "(" is in `metin`, or -1 (a ";" outside literals ends the search).
export function acikCagri(metin: string): number {
  let tirnak = false;
  let derinlik = 0;
  for (let i = metin.length - 1; i >= 0; i--) {
    const c = metin[i];
    if (c === "'") tirnak = !tirnak;
    if (tirnak) continue;
    if (c === ";") return -1;
    if (c === ")") derinlik++;
    else if (c === "(") {
      if (derinlik === 0) return i;
      derinlik--;
    }
  }
  return -1;
}

// The argument the cursor is in: its index among the top-level commas, and its name when written "name =>".
export function etkinArguman(argumanlar: string): { sira: number; ad: string | null } {
  let tirnak = false;
  let derinlik = 0;
  let sira = 0;
  let bas = 0;
  for (let i = 0; i < argumanlar.length; i++) {
    const c = argumanlar[i];
    if (c === "'") tirnak = !tirnak;
    if (tirnak) continue;
    if (c === "(") derinlik++;
    else if (c === ")") derinlik--;
    else if (c === "," && derinlik === 0) {
      sira++;
      bas = i + 1;
    }
  }
  const m = /^\s*("[^"]+"|[\p{L}_][\p{L}\p{N}_$#]*)\s*=>/u.exec(argumanlar.slice(bas));
  return { sira, ad: m ? m[1]! : null };
}

export function imzaYardimcisi(): Monaco.languages.SignatureHelpProvider {
  return {
    signatureHelpTriggerCharacters: ["(", ","],
    signatureHelpRetriggerCharacters: [",", ">"],
    async provideSignatureHelp(model, konum) {
      const ofset = model.getOffsetAt(konum);
      const metin = model.getValue().slice(Math.max(0, ofset - TARAMA), ofset);
      const acilis = acikCagri(metin);
      if (acilis < 0) return null;
      const c = cagriAdi(metin.slice(0, acilis));
      if (!c) return null;
      const imzalar = await cagriImzalari(c.niteleyici, c.ad, modelBaglantisi(model));
      if (imzalar.length === 0) return null;
      const { sira, ad } = etkinArguman(metin.slice(acilis + 1));
      const Ab = ad ? ad.toLocaleUpperCase("en-US") : null;
      const yeri = (i: (typeof imzalar)[number]) => (Ab ? i.parametreler.findIndex((p) => p.ad.toLocaleUpperCase("en-US") === Ab) : -1);
      let etkin = imzalar.findIndex((i) => (Ab ? yeri(i) >= 0 : i.parametreler.length > sira));
      if (etkin < 0) etkin = 0;
      const secili = imzalar[etkin]!;
      const adliYer = yeri(secili);
      return {
        value: {
          signatures: imzalar.map((i) => ({ label: imzaMetni(i), parameters: parametreAraliklari(i).map((a) => ({ label: a })) })),
          activeSignature: etkin,
          activeParameter: adliYer >= 0 ? adliYer : sira,
        },
        dispose() {},
      };
    },
  };
}
