// The editor's "Format" for PL/SQL: the text is cut into tokens, its own line breaks and blanks are dropped, and
// the tokens are laid out again with one clause or statement per line, upper-case keywords and three-blank
// indentation following blocks, IF and LOOP structures and sub-queries. One pass with a few stacks, not a parser:
// what it does not understand is joined on the current line. Comments and literals are never changed, and neither
// is anything that would change what a script runs: command lines of the shell, "/" run lines and substitution
// variables keep their form.
import { tamAyristir } from "../sql/bolme";
import { BOSLUK, qKapanis, SOZCUK_HARFI } from "../sql/karakter";

// Beyond the language's own kinds: "ikame", a word holding substitution variables (&name, &&name, &name., glued
// to what is written next to them: tab_&n, &owner..t); "komut", a command line of the shell as written; "calistir",
// a "/" alone on its line.
export type ParcaTuru = "satiryorum" | "yorum" | "metin" | "tirnakli" | "kelime" | "ikame" | "sayi" | "isaret" | "komut" | "calistir";

export interface Parca {
  tur: ParcaTuru;
  deger: string;
}

const ANAHTAR_KELIMELER = new Set(
  (
    "SELECT FROM WHERE INSERT UPDATE DELETE MERGE INTO VALUES SET BEGIN END DECLARE PROCEDURE FUNCTION PACKAGE BODY " +
    "IS AS RETURN IF THEN ELSE ELSIF CASE WHEN LOOP FOR WHILE EXIT CONTINUE CURSOR TYPE RECORD TABLE INDEX VIEW " +
    "TRIGGER SEQUENCE SYNONYM AND OR NOT IN EXISTS BETWEEN LIKE NULL DISTINCT UNION ALL MINUS INTERSECT GROUP BY " +
    "HAVING ORDER ASC DESC CONNECT START WITH NOCYCLE PRIOR JOIN INNER OUTER LEFT RIGHT FULL CROSS ON USING " +
    "EXCEPTION RAISE PRAGMA CONSTANT DEFAULT OUT NOCOPY COMMIT ROLLBACK SAVEPOINT GRANT REVOKE TO OF DROP ALTER " +
    "CREATE REPLACE TRUNCATE RENAME COMMENT COLUMN ADD MODIFY CONSTRAINT PRIMARY KEY FOREIGN REFERENCES UNIQUE " +
    "CHECK NULLS FIRST LAST ROWS ONLY FETCH OFFSET LIMIT ROWNUM ROWID SYSDATE SYSTIMESTAMP VARCHAR2 NUMBER DATE " +
    "TIMESTAMP CHAR CLOB BLOB BOOLEAN INTEGER PLS_INTEGER BINARY_INTEGER NVL DECODE COALESCE COUNT SUM MIN MAX AVG " +
    "LISTAGG SUBSTR INSTR TRUNC ROUND TO_CHAR TO_DATE TO_NUMBER OVER PARTITION RETURNING BULK COLLECT FORALL OPEN " +
    "CLOSE NOWAIT WAIT IMMEDIATE EXECUTE CASCADE PURGE MATCHED INSERT_ONLY OTHERS GOTO"
  ).split(" "),
);
// A "(" right after these is written without a blank.
const ISLEV_GIBI = new Set(
  "COUNT SUM MIN MAX AVG NVL DECODE COALESCE LISTAGG SUBSTR INSTR TRUNC ROUND TO_CHAR TO_DATE TO_NUMBER".split(" "),
);
// Written without a blank before them.
const SIKI = new Set([",", ";", ")", ".", "%"]);
// Nothing after them gets a blank.
const ACIK = new Set(["(", ".", "%", ":"]);
const BIRLESIM = new Set(["JOIN", "LEFT", "RIGHT", "FULL", "CROSS", "INNER"]);
const IKILI_ISARETLER = new Set([":=", "=>", "||", "**", "<=", ">=", "<>", "!=", "..", "<<", ">>"]);

const RAKAM = /[0-9]/;
const SOZCUK_BASI_U = /[\p{L}_$#]/u;
const SOZCUK = /[\p{L}\p{N}_$#]/u;

// ASCII first: the tokenizer sees every character, and most are ASCII.
const asciiHarf = (k: number) => (k >= 97 && k <= 122) || (k >= 65 && k <= 90) || k === 95 || k === 36 || k === 35;
const bosluk = (c: string, k: number) => (k < 128 ? k === 32 || (k >= 9 && k <= 13) : BOSLUK.test(c));
const sozcukBasi = (c: string, k: number) => (k < 128 ? asciiHarf(k) : SOZCUK_BASI_U.test(c));
const sozcukHarfi = (c: string, k: number) => (k < 128 ? asciiHarf(k) || (k >= 48 && k <= 57) : SOZCUK_HARFI.test(c));

const buyuk = (s: string) => s.toUpperCase();
const anahtarMi = (p: Parca | undefined) => p?.tur === "kelime" && ANAHTAR_KELIMELER.has(buyuk(p.deger));

// Where a literal that opens at `i` (its quote) ends, past the closing quote; the text's end when it never closes.
function metinSonu(t: string, i: number): number {
  let j = i + 1;
  for (;;) {
    const k = t.indexOf("'", j);
    if (k < 0) return t.length;
    if (t[k + 1] === "'") j = k + 2;
    else return k + 1;
  }
}

// q'…' opening at `i` (its quote): past the closing delimiter and its quote, or the text's end.
function qMetinSonu(t: string, i: number): number {
  if (i + 1 >= t.length) return t.length;
  const kapanis = qKapanis(t[i + 1]!) + "'";
  const k = t.indexOf(kapanis, i + 2);
  return k < 0 ? t.length : k + 2;
}

// Digits and dots, then an exponent and a binary float or double suffix when they follow: 1e10, 1.5E-3, 2f, 3d.
function sayiSonu(t: string, i: number): number {
  let j = i;
  while (j < t.length && (RAKAM.test(t[j]!) || t[j] === ".")) j++;
  if ((t[j] === "e" || t[j] === "E") && (RAKAM.test(t[j + 1] ?? "") || ((t[j + 1] === "+" || t[j + 1] === "-") && RAKAM.test(t[j + 2] ?? "")))) {
    j += t[j + 1] === "+" || t[j + 1] === "-" ? 2 : 1;
    while (j < t.length && RAKAM.test(t[j]!)) j++;
  }
  if ("fFdD".includes(t[j] ?? "x") && !SOZCUK.test(t[j + 1] ?? "")) j++;
  return j;
}

// The length of the substitution variable at k ("&" or "&&", a name, an optional closing "."), or 0.
function ikameBoyu(t: string, k: number): number {
  if (t[k] !== "&") return 0;
  let j = t[k + 1] === "&" ? k + 2 : k + 1;
  const bas = j;
  while (j < t.length && sozcukHarfi(t[j]!, t.charCodeAt(j))) j++;
  if (j === bas) return 0;
  return (t[j] === "." ? j + 1 : j) - k;
}

// A "/" with nothing but blanks around it on its line.
function calistirmaSatiri(t: string, i: number): boolean {
  for (let k = i - 1; k >= 0 && t[k] !== "\n"; k--) if (!bosluk(t[k]!, t.charCodeAt(k))) return false;
  for (let k = i + 1; k < t.length && t[k] !== "\n"; k++) if (!bosluk(t[k]!, t.charCodeAt(k))) return false;
  return true;
}

// Where the worksheet's splitter sees command lines: start → end (with the ";" that ends one, if any).
function komutSatirlari(t: string): Map<number, number> {
  const m = new Map<number, number>();
  for (const f of tamAyristir(t).liste) if (f.komut) m.set(f.bas, t[f.son] === ";" ? f.son + 1 : f.son);
  return m;
}

export function parcala(t: string): Parca[] {
  const l: Parca[] = [];
  const komutlar = komutSatirlari(t);
  let i = 0;
  const ekle = (tur: ParcaTuru, son: number) => {
    l.push({ tur, deger: t.slice(i, son) });
    i = son;
  };
  while (i < t.length) {
    const c = t[i]!;
    const kod = t.charCodeAt(i);
    const s = t[i + 1] ?? "";
    const komutSonu = komutlar.get(i);
    if (komutSonu !== undefined) {
      l.push({ tur: "komut", deger: t.slice(i, komutSonu).replace(/\s+$/u, "") });
      i = komutSonu;
    } else if (bosluk(c, kod)) {
      i++;
    } else if (c === "-" && s === "-") {
      let k = t.indexOf("\n", i);
      if (k < 0) k = t.length;
      l.push({ tur: "satiryorum", deger: t.slice(i, k).replace(/\s+$/u, "") });
      i = k;
    } else if (c === "/" && s === "*") {
      const k = t.indexOf("*/", i + 2);
      ekle("yorum", k < 0 ? t.length : k + 2);
    } else if ((c === "q" || c === "Q") && s === "'") {
      ekle("metin", qMetinSonu(t, i + 1));
    } else if ((c === "n" || c === "N") && s === "'") {
      // A national character literal is one token with its prefix.
      ekle("metin", metinSonu(t, i + 1));
    } else if ((c === "n" || c === "N") && (s === "q" || s === "Q") && t[i + 2] === "'") {
      ekle("metin", qMetinSonu(t, i + 2));
    } else if (c === "'") {
      ekle("metin", metinSonu(t, i));
    } else if (c === '"') {
      const k = t.indexOf('"', i + 1);
      ekle("tirnakli", k < 0 ? t.length : k + 1);
    } else if (sozcukBasi(c, kod) || ikameBoyu(t, i) > 0) {
      // A word, with the substitution variables written into it.
      let k = i;
      let ikame = false;
      for (;;) {
        const n = ikameBoyu(t, k);
        if (n > 0) {
          k += n;
          ikame = true;
        } else if (k < t.length && sozcukHarfi(t[k]!, t.charCodeAt(k))) k++;
        else break;
      }
      ekle(ikame ? "ikame" : "kelime", k);
    } else if (kod >= 48 && kod <= 57) {
      ekle("sayi", sayiSonu(t, i));
    } else if (c === "/" && calistirmaSatiri(t, i)) {
      ekle("calistir", i + 1);
    } else if (t.startsWith("**=", i)) {
      ekle("isaret", i + 3);
    } else if (IKILI_ISARETLER.has(c + s)) {
      ekle("isaret", i + 2);
    } else {
      // One character, a surrogate pair counted whole.
      ekle("isaret", i + (t.codePointAt(i)! > 0xffff ? 2 : 1));
    }
  }
  return l;
}

type Blok = "DECLARE" | "BEGIN" | "EXCEPTION" | "IF" | "LOOP";

export function bicimle(metin: string): string {
  const parcalar = parcala(metin);
  if (parcalar.length === 0) return "";
  const satirlar: string[] = [];
  let satir = "";
  // The last token appended to the current line ("" on a fresh line).
  let son: Parca | null = null;
  let duzey = 0;
  let derinlik = 0;
  const altSorgu: boolean[] = [];
  const seciliste: number[] = [];
  const kosul: number[] = [];
  const bloklar: Blok[] = [];

  // The last token of the last output line.
  let oncekiSon = null as Parca | null;

  const bos = () => son === null;
  const kir = (ofset = 0) => {
    if (!bos()) {
      satirlar.push(satir.replace(/\s+$/u, ""));
      oncekiSon = son;
    }
    satir = " ".repeat(Math.max(0, duzey + ofset) * 3);
    son = null;
  };
  // A run line or a command line ends whatever is open, as the splitter sees it: what follows starts afresh.
  const sifirla = () => {
    duzey = 0;
    derinlik = 0;
    altSorgu.length = 0;
    seciliste.length = 0;
    kosul.length = 0;
    bloklar.length = 0;
  };
  const ekle = (p: Parca, deger = p.deger, siki = false) => {
    if (bos()) satir += deger;
    else if ((p.tur === "isaret" && SIKI.has(deger)) || siki) satir += deger;
    else if (son!.tur === "isaret" && ACIK.has(son!.deger)) satir += deger;
    else satir += " " + deger;
    son = p;
  };
  const acikMi = (y: number[]) => y.length > 0 && y[y.length - 1] === derinlik;
  const kapat = (y: number[]) => {
    if (acikMi(y)) y.pop();
  };
  const ust = () => bloklar[bloklar.length - 1];

  for (let i = 0; i < parcalar.length; i++) {
    const p = parcalar[i]!;
    const once = parcalar[i - 1];
    const sonraki = parcalar[i + 1];
    switch (p.tur) {
      case "satiryorum":
        ekle(p);
        kir();
        continue;
      case "komut":
      case "calistir":
        sifirla();
        kir();
        ekle(p);
        kir();
        continue;
      case "yorum":
      case "metin":
      case "tirnakli":
      case "ikame":
      case "sayi":
        ekle(p);
        continue;
      case "isaret":
        break;
      case "kelime":
        kelime(p, once, sonraki);
        continue;
    }
    // Marks.
    switch (p.deger) {
      case "(": {
        const siki =
          once !== undefined &&
          (once.tur === "tirnakli" ||
            once.tur === "ikame" ||
            (once.tur === "isaret" && once.deger === ")") ||
            (once.tur === "kelime" && (!anahtarMi(once) || ISLEV_GIBI.has(buyuk(once.deger)))));
        ekle(p, p.deger, siki);
        derinlik++;
        const alt = sonraki?.tur === "kelime" && buyuk(sonraki.deger) === "SELECT";
        altSorgu.push(alt);
        if (alt) {
          duzey++;
          kir();
        }
        break;
      }
      case ")":
        kapat(seciliste);
        kapat(kosul);
        derinlik = Math.max(0, derinlik - 1);
        if (altSorgu.pop()) duzey--;
        ekle(p);
        break;
      case ",":
        ekle(p);
        if (acikMi(seciliste)) kir(1);
        break;
      case ";":
        ekle(p, p.deger, true);
        if (derinlik === 0) {
          seciliste.length = 0;
          kosul.length = 0;
        }
        kir();
        break;
      case "/":
        // Not alone on its line in the text, so never alone in the result, where it would become a run line.
        if (bos() && oncekiSon && oncekiSon.tur !== "satiryorum" && oncekiSon.tur !== "komut" && oncekiSon.tur !== "calistir") {
          satir = satirlar.pop()!;
          son = oncekiSon;
        }
        ekle(p);
        break;
      default:
        ekle(p);
    }
  }
  kir();
  return satirlar.join("\n").replace(/\s+$/u, "") + "\n";

  function kelime(p: Parca, once: Parca | undefined, sonraki: Parca | undefined) {
    const B = buyuk(p.deger);
    const deger = ANAHTAR_KELIMELER.has(B) ? B : p.deger;
    const W = sonraki ? buyuk(sonraki.deger) : "";
    const onceB = once?.tur === "kelime" ? buyuk(once.deger) : "";
    switch (B) {
      case "SELECT":
        if (!bos() && !(son?.tur === "isaret" && son.deger === "(")) kir();
        ekle(p, deger);
        seciliste.push(derinlik);
        return;
      case "FROM":
      case "WHERE":
      case "HAVING":
      case "UNION":
      case "MINUS":
      case "INTERSECT":
      case "RETURNING":
        if (B === "FROM") kapat(seciliste);
        if (B === "WHERE") kapat(kosul);
        kir();
        ekle(p, deger);
        if (B === "WHERE" || B === "HAVING") kosul.push(derinlik);
        if (B === "UNION" || B === "MINUS" || B === "INTERSECT") {
          kapat(seciliste);
          kapat(kosul);
        }
        return;
      case "GROUP":
      case "ORDER":
      case "CONNECT":
      case "START":
        if (sonraki?.tur === "kelime" && (W === "BY" || W === "WITH")) {
          kapat(seciliste);
          kapat(kosul);
          kir();
        }
        ekle(p, deger);
        return;
      case "AND":
      case "OR":
        if (acikMi(kosul)) kir(1);
        ekle(p, deger);
        return;
      case "ON":
        ekle(p, deger);
        kosul.push(derinlik);
        return;
      case "JOIN":
      case "LEFT":
      case "RIGHT":
      case "FULL":
      case "CROSS":
      case "INNER":
        if (!(BIRLESIM.has(onceB) || onceB === "OUTER" || onceB === "NATURAL")) {
          kapat(kosul);
          kir(1);
        }
        ekle(p, deger);
        return;
      case "DECLARE":
        if (!bos()) kir();
        ekle(p, deger);
        bloklar.push("DECLARE");
        duzey++;
        kir();
        return;
      case "BEGIN":
        if (ust() === "DECLARE") {
          duzey--;
          bloklar.pop();
        }
        kir();
        ekle(p, deger);
        bloklar.push("BEGIN");
        duzey++;
        kir();
        return;
      case "EXCEPTION":
        if (ust() === "BEGIN") {
          bloklar[bloklar.length - 1] = "EXCEPTION";
          kir(-1);
          ekle(p, deger);
          kir();
        } else ekle(p, deger);
        return;
      case "WHEN":
        if (ust() === "EXCEPTION" && !bos()) kir();
        ekle(p, deger);
        return;
      case "IF":
        if (onceB === "END") {
          ekle(p, deger);
          return;
        }
        if (!bos()) kir();
        ekle(p, deger);
        bloklar.push("IF");
        return;
      case "THEN":
        ekle(p, deger);
        if (ust() === "IF") {
          duzey++;
          kir();
        }
        return;
      case "ELSIF":
      case "ELSE":
        if (ust() !== "IF") {
          ekle(p, deger);
          return;
        }
        duzey--;
        kir();
        ekle(p, deger);
        if (B === "ELSE") {
          duzey++;
          kir();
        }
        return;
      case "LOOP":
        if (onceB === "END") {
          ekle(p, deger);
          return;
        }
        ekle(p, deger);
        bloklar.push("LOOP");
        duzey++;
        kir();
        return;
      case "END": {
        const b = ust();
        const kapanir =
          (b === "IF" && W === "IF") ||
          (b === "LOOP" && W === "LOOP") ||
          ((b === "BEGIN" || b === "EXCEPTION") && W !== "IF" && W !== "LOOP" && W !== "CASE");
        if (kapanir) {
          duzey--;
          kir();
          ekle(p, deger);
          bloklar.pop();
        } else ekle(p, deger);
        return;
      }
      default:
        ekle(p, deger);
    }
  }
}
