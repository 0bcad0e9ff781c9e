// The pack is the one of the installed editor version: importing it sets the two globals.
import "monaco-editor/nls/lang/tr.js";
import { afterEach, describe, expect, it } from "vitest";
import { editorMesajlariniKur, senliPaket } from "./mesaj-paketi";
import { EDITOR_SENLI_CIFTLER, editorSenliMetinleri } from "./senli-metinler";

type NlsGlobal = typeof globalThis & { _VSCODE_NLS_MESSAGES?: unknown; _VSCODE_NLS_LANGUAGE?: unknown };
const g = globalThis as NlsGlobal;
const PAKET = [...(g._VSCODE_NLS_MESSAGES as unknown[])];
const metinler = PAKET.filter((m): m is string => typeof m === "string");

afterEach(() => {
  g._VSCODE_NLS_MESSAGES = [...PAKET];
  g._VSCODE_NLS_LANGUAGE = "tr";
});

// Words that look like a polite imperative or a genitive ending a clause but only describe.
const BETIMLEYEN = new Set([
  "açılmasının", "açmanın", "bilginin", "düzenleyicinin", "etkin", "farenin", "gösterilmesinin", "işaretlerinin",
  "kenarlıklarının", "metin", "önerinin", "örneğin", "sorun", "sütun", "tırnaklarının", "tuşunun",
]);

// A second-person-plural form or "Lütfen": what the register table has to cover.
function kibarSozler(metin: string): string[] {
  const bulunan: string[] = [];
  const desen = /(?<![\p{L}'’])(\p{L}+[ıiuü]n)(?=$|[.,;:!?)\]{]| ve | veya )|\p{L}*n[ıiuü]z\p{L}*|(?<![\p{L}'’])siz(?!\p{L})|lütfen/giu;
  for (const m of metin.matchAll(desen)) {
    const s = m[0].toLocaleLowerCase("tr");
    if (BETIMLEYEN.has(s) || s.startsWith("önizle") || s.startsWith("yalnız") || /[a-z]n[iu]z/i.test(m[0])) continue;
    bulunan.push(m[0]);
  }
  return bulunan;
}

describe("the Turkish wording table", () => {
  it("is drawn up for the installed pack: every key is a text of it, once, and changes it", () => {
    expect(PAKET.length).toBeGreaterThan(2000);
    const paketteki = new Set(metinler);
    expect(EDITOR_SENLI_CIFTLER.filter(([k]) => !paketteki.has(k))).toEqual([]);
    expect(editorSenliMetinleri.size).toBe(EDITOR_SENLI_CIFTLER.length);
    expect(EDITOR_SENLI_CIFTLER.filter(([k, v]) => k === v)).toEqual([]);
  });

  it("covers every polite-register text of the pack", () => {
    const eksik = [...new Set(metinler)].filter((m) => !editorSenliMetinleri.has(m) && kibarSozler(m).length > 0);
    expect(eksik).toEqual([]);
    // The replacements keep no plural possessive, no "siz" and no "Lütfen" (their singular imperatives would look
    // like clause-final genitives to the check above, so that is left to the first assertion).
    const kalan = [...editorSenliMetinleri.values()].filter((v) =>
      kibarSozler(v).some((s) => /n[ıiuü]z|^siz$|^lütfen$/iu.test(s)),
    );
    expect(kalan).toEqual([]);
  });

  it("leaves placeholders, mnemonics, quoted names and line breaks as they were", () => {
    const iz = (s: string) => [...s.matchAll(/\{\d+\}|&&|'[^'\s]*'|`[^`]*`|\r\n|\\n/g)].map((m) => m[0]).sort();
    expect(EDITOR_SENLI_CIFTLER.filter(([k, v]) => iz(k).join("|") !== iz(v).join("|"))).toEqual([]);
  });
});

describe("installing the editor's messages", () => {
  it("rewrites every position of a polite text and nothing else", () => {
    editorMesajlariniKur("tr");
    const yeni = g._VSCODE_NLS_MESSAGES as unknown[];
    expect(yeni).not.toBe(PAKET);
    expect(yeni.length).toBe(PAKET.length);
    expect(yeni.filter((m) => m === "Aramak için yaz").length).toBe(PAKET.filter((m) => m === "Aramak için yazın").length);
    expect(PAKET.filter((m) => m === "Aramak için yazın").length).toBe(3);
    expect(yeni).toContain("Filtrelemek için yaz");
    expect(yeni).toContain("Pozitif bir sayı gir");
    expect(yeni).toContain("1 ile {0} arasında bir sayı gir");
    const degisen = yeni.filter((m, i) => m !== PAKET[i]).length;
    expect(degisen).toBe(PAKET.filter((m) => typeof m === "string" && editorSenliMetinleri.has(m)).length);
    // A descriptive label stays as the pack has it; so does an entry that is not a text.
    const etiket = PAKET.indexOf("Kapat");
    expect(yeni[etiket]).toBe("Kapat");
    expect(yeni.filter((m) => typeof m !== "string").length).toBe(PAKET.filter((m) => typeof m !== "string").length);
    expect(g._VSCODE_NLS_LANGUAGE).toBe("tr");
  });

  it("withdraws the pack for any other language", () => {
    editorMesajlariniKur("en");
    expect("_VSCODE_NLS_MESSAGES" in g).toBe(false);
    expect("_VSCODE_NLS_LANGUAGE" in g).toBe(false);
  });

  it("compares whole texts only", () => {
    expect(senliPaket(["Aramak için yazın", "Aramak için yazın.", 7])).toEqual(["Aramak için yaz", "Aramak için yazın.", 7]);
  });
});
