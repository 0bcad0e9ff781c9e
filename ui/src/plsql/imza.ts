// Procedure and function headers read out of PL/SQL text without the database, for signature help and test
// blocks. Plain text, a few patterns and bracket counting; nothing here fails: no match is an empty answer.
import type { AltProgramImzasi, AltProgramParametresi } from "../cagri/editor-onbellek";
import { arayuzMetin } from "../dil/metin";

export type { AltProgramImzasi, AltProgramParametresi };

const AD = "[A-Za-z0-9_$#]+";
const ONEK = "^[ \\t]*(?:CREATE[ \\t]+(?:OR[ \\t]+REPLACE[ \\t]+)?(?:(?:EDITIONABLE|NONEDITIONABLE)[ \\t]+)?)?(PROCEDURE|FUNCTION)[ \\t]+";
const SAHIP = `(?:"?${AD}"?[ \\t]*\\.[ \\t]*)?`;
const HEPSI = new RegExp(`${ONEK}${SAHIP}"?(${AD})"?(?![A-Za-z0-9_$#])`, "gim");

const kacir = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// Comments become blanks of the same length (line breaks kept); quoted text is copied as it stands.
export function yorumlariBosalt(metin: string): string {
  let r = "";
  let i = 0;
  const n = metin.length;
  while (i < n) {
    const c = metin[i]!;
    if (c === "'") {
      const j = metin.indexOf("'", i + 1);
      const son = j < 0 ? n : j + 1;
      r += metin.slice(i, son);
      i = son;
    } else if (c === "-" && metin[i + 1] === "-") {
      let j = metin.indexOf("\n", i);
      if (j < 0) j = n;
      if (metin[j - 1] === "\r" && j > i + 2) j--;
      r += " ".repeat(j - i);
      i = j;
    } else if (c === "/" && metin[i + 1] === "*") {
      const j = metin.indexOf("*/", i + 2);
      const son = j < 0 ? n : j + 2;
      r += metin.slice(i, son).replace(/[^\r\n]/g, " ");
      i = son;
    } else {
      r += c;
      i++;
    }
  }
  return r;
}

const Q_KAPANIS: Record<string, string> = { "[": "]", "{": "}", "(": ")", "<": ">" };

// The parameter list at commas outside brackets and quoted literals ('…' and q'x…x').
function parcala(liste: string): string[] {
  const parcalar: string[] = [];
  let derinlik = 0;
  let bas = 0;
  let i = 0;
  while (i < liste.length) {
    const c = liste[i]!;
    if ((c === "q" || c === "Q") && liste[i + 1] === "'" && i + 2 < liste.length) {
      const ac = liste[i + 2]!;
      const kapa = Q_KAPANIS[ac] ?? ac;
      const j = liste.indexOf(kapa + "'", i + 3);
      i = j < 0 ? liste.length : j + 2;
      continue;
    }
    if (c === "'") {
      const j = liste.indexOf("'", i + 1);
      i = j < 0 ? liste.length : j + 1;
      continue;
    }
    if (c === "(") derinlik++;
    else if (c === ")") derinlik--;
    else if (c === "," && derinlik === 0) {
      parcalar.push(liste.slice(bas, i));
      bas = i + 1;
    }
    i++;
  }
  parcalar.push(liste.slice(bas));
  return parcalar.map((p) => p.trim()).filter((p) => p !== "");
}

const PARAMETRE = /^([A-Za-z0-9_#$]+)(?: (IN OUT|IN|OUT)(?= |$))?(?: NOCOPY(?= |$))?(.*)$/i;

function parametre(parca: string): AltProgramParametresi {
  const p = parca.replace(/\s+/g, " ");
  const m = PARAMETRE.exec(p);
  if (!m) return { ad: p, mod: "IN", tip: "VARCHAR2" };
  let tip = ` ${m[3] ?? ""} `;
  const varsayilan = tip.search(/ DEFAULT /i);
  if (varsayilan >= 0) tip = tip.slice(0, varsayilan);
  const atama = tip.indexOf(":=");
  if (atama >= 0) tip = tip.slice(0, atama);
  tip = tip.trim();
  return { ad: m[1]!, mod: (m[2] ?? "IN").toUpperCase().replace(/ +/g, " "), tip: tip || "VARCHAR2" };
}

// The signature whose header ends at `son` in `metin`.
function oku(metin: string, tur: string, ad: string, son: number): AltProgramImzasi {
  let i = son;
  while (i < metin.length && /\s/.test(metin[i]!)) i++;
  const parametreler: AltProgramParametresi[] = [];
  let sonra = son;
  if (metin[i] === "(") {
    let derinlik = 0;
    let j = i;
    for (; j < metin.length; j++) {
      if (metin[j] === "(") derinlik++;
      else if (metin[j] === ")" && --derinlik === 0) break;
    }
    for (const p of parcala(metin.slice(i + 1, j))) parametreler.push(parametre(p));
    sonra = Math.min(j + 1, metin.length);
  }
  const buyukTur = tur.toUpperCase() as AltProgramImzasi["tur"];
  let donusTipi: string | null = null;
  if (buyukTur === "FUNCTION") {
    const m = /RETURN\s+([A-Za-z0-9_."%#$]+)/i.exec(metin.slice(sonra, sonra + 300));
    donusTipi = m ? m[1]! : "VARCHAR2(4000)";
  }
  return { tur: buyukTur, ad, parametreler, donusTipi };
}

// Every header of the text in order; headers inside comments do not count.
export function imzalar(metin: string): AltProgramImzasi[] {
  const bos = yorumlariBosalt(metin);
  const r: AltProgramImzasi[] = [];
  for (const m of bos.matchAll(HEPSI)) r.push(oku(bos, m[1]!, m[2]!, m.index + m[0].length));
  return r;
}

// The first header of that name, read from the text as it stands.
export function imza(metin: string, ad: string): AltProgramImzasi | null {
  const duz = ad.replace(/"/g, "");
  if (!duz) return null;
  const desen = new RegExp(`${ONEK}${SAHIP}"?(${kacir(duz)})"?(?![A-Za-z0-9_$#])`, "im");
  const m = desen.exec(metin);
  return m ? oku(metin, m[1]!, m[2]!, m.index + m[0].length) : null;
}

export function genislet(tip: string): string {
  return /^(VARCHAR2|CHAR|NVARCHAR2)$/i.test(tip) ? `${tip}(4000)` : tip;
}

// A ready-to-run anonymous block calling `ad` with named binds for its IN values; null when no header is found.
// `calistirmaTusu`: the key that runs it in the profile in use, named on its first line.
export function testBlogu(metin: string, onek: string, ad: string, calistirmaTusu: string): string | null {
  const s = imza(metin, ad);
  if (!s) return null;
  const hedef = `${onek}.${s.ad}`;
  const ciktilar = s.parametreler.filter((p) => p.mod !== "IN");
  const bildirimler: string[] = [];
  if (s.tur === "FUNCTION") bildirimler.push(`sonuc_ ${genislet(s.donusTipi ?? "VARCHAR2(4000)")};`);
  for (const p of ciktilar) bildirimler.push(`${p.ad}_cikti ${genislet(p.tip)};  -- ${p.mod}`);
  const argumanlar = s.parametreler.map((p) => (p.mod === "IN" ? `${p.ad} => :${p.ad}` : `${p.ad} => ${p.ad}_cikti`));
  const cagri = argumanlar.length > 0 ? `${hedef}(\n      ${argumanlar.join(",\n      ")})` : hedef;
  const satirlar = [
    `-- ${arayuzMetin("testblok.baslik", hedef, calistirmaTusu)}`,
    "DECLARE",
    ...(bildirimler.length > 0 ? bildirimler.map((b) => `   ${b}`) : [`   -- ${arayuzMetin("testblok.degisken-yok")}`]),
    "BEGIN",
    ...s.parametreler.filter((p) => p.mod === "IN OUT").map((p) => `   ${p.ad}_cikti := :${p.ad};`),
    s.tur === "FUNCTION" ? `   sonuc_ := ${cagri};` : `   ${cagri};`,
    ...(s.tur === "FUNCTION" ? ["   DBMS_OUTPUT.PUT_LINE('sonuc_ = ' || sonuc_);"] : []),
    ...ciktilar.map((p) => `   DBMS_OUTPUT.PUT_LINE('${p.ad} = ' || ${p.ad}_cikti);`),
    "END;",
  ];
  return satirlar.join("\n");
}
