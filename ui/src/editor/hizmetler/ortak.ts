// What the language services share: the word before the cursor and its qualifier, names as the dictionary keys
// them, completion kinds by object type, signature texts and the named-parameter snippet.
import type * as Monaco from "monaco-editor/editor/editor.api.js";
import type { AltProgramImzasi } from "../../cagri/editor-onbellek";
import { altProgramImzalari } from "../../cagri/editor-onbellek";

type Tur = Monaco.languages.CompletionItemKind;

export const HARF = /[\p{L}\p{N}_$#]/u;
const SOZCUK_SONU = /[\p{L}\p{N}_$#]*$/u;
const NITELEYICI = /("[^"]+"|[\p{L}_][\p{L}\p{N}_$#]*)\s*\.\s*$/u;

export interface SozcukYeri {
  // The word before the cursor (possibly empty) and the name before its ".", if any.
  kelime: string;
  niteleyici: string | null;
  // The line up to the word, and the text after the cursor on the line.
  once: string;
  sonra: string;
}

export function sozcukYeri(satir: string, kolon: number): SozcukYeri {
  const onceTum = satir.slice(0, kolon - 1);
  const kelime = SOZCUK_SONU.exec(onceTum)![0];
  const once = onceTum.slice(0, onceTum.length - kelime.length);
  const n = NITELEYICI.exec(once);
  return { kelime, niteleyici: n ? n[1]! : null, once, sonra: satir.slice(kolon - 1) };
}

// Upper case (English rules) unless double-quoted, then without the quotes.
export const adAnahtari = (ad: string): string => (ad.startsWith('"') && ad.endsWith('"') ? ad.slice(1, -1) : ad.toLocaleUpperCase("en-US"));
export const buyuk = (s: string): string => s.toLocaleUpperCase("en-US");

export function objeTuru(monaco: { languages: { CompletionItemKind: typeof Monaco.languages.CompletionItemKind } }, tip: string): Tur {
  const K = monaco.languages.CompletionItemKind;
  switch (tip) {
    case "PACKAGE":
    case "PACKAGE BODY":
      return K.Module;
    case "TABLE":
      return K.Struct;
    case "VIEW":
      return K.Interface;
    case "FUNCTION":
      return K.Function;
    case "PROCEDURE":
      return K.Method;
    case "SYNONYM":
      return K.Reference;
    default:
      return K.Text;
  }
}

export function imzaMetni(i: AltProgramImzasi): string {
  const p = i.parametreler.map((x) => `${x.ad} ${x.mod} ${x.tip}`).join(", ");
  return `${i.ad}(${p})${i.tur === "FUNCTION" && i.donusTipi ? ` RETURN ${i.donusTipi}` : ""}`;
}

// The character ranges of each "{name} {mode} {type}" inside `imzaMetni`.
export function parametreAraliklari(i: AltProgramImzasi): [number, number][] {
  const r: [number, number][] = [];
  let yer = i.ad.length + 1;
  for (const x of i.parametreler) {
    const m = `${x.ad} ${x.mod} ${x.tip}`;
    r.push([yer, yer + m.length]);
    yer += m.length + 2;
  }
  return r;
}

const kacir = (s: string) => s.replace(/[\\$}]/g, (c) => `\\${c}`);

// Each parameter as "name => $k", names padded to the longest, continuation lines under the first parameter:
// `acilisaKadar` is the line up to and including the "(".
export function adliParametreSablonu(i: AltProgramImzasi, acilisaKadar: string, kapat: boolean): string {
  const en = Math.max(0, ...i.parametreler.map((p) => p.ad.length));
  const girinti = acilisaKadar.replace(/[^\t]/g, " ");
  const parcalar = i.parametreler.map((p, k) => `${kacir(p.ad.padEnd(en))} => \${${k + 1}}`);
  return parcalar.join(`,\n${girinti}`) + (kapat ? ")" : "");
}

// The signatures of a call `Q.N(` or `N(`, with at least one parameter.
export async function cagriImzalari(niteleyici: string | null, ad: string, baglanti: string | null): Promise<AltProgramImzasi[]> {
  const guvenli = (p: Promise<AltProgramImzasi[]>) => p.catch(() => [] as AltProgramImzasi[]);
  let l: AltProgramImzasi[] = [];
  if (niteleyici) l = await guvenli(altProgramImzalari(adAnahtari(niteleyici), adAnahtari(ad), baglanti));
  if (l.length === 0) {
    const aranan = adAnahtari(ad);
    l = (await guvenli(altProgramImzalari(null, aranan, baglanti))).filter((x) => buyuk(x.ad) === aranan);
  }
  return l.filter((x) => x.parametreler.length > 0);
}
