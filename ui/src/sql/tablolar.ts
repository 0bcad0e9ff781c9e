// Which tables a statement reads: whether the grid may edit a query's rows (one table, read whole), and the
// table references that completion and "go to definition" resolve aliases with.
import { maskele } from "./tehlike";

export interface DuzenlenebilirSorgu {
  tablo: string;
  sonEk: string;
  duzenlenebilir: boolean;
}

export interface TabloReferansi {
  alias: string;
  owner?: string;
  tablo: string;
}

// Words that are never an alias (nor a table).
const ANAHTAR = new Set(
  (
    "WHERE GROUP ORDER HAVING UNION MINUS INTERSECT CONNECT START ON USING JOIN LEFT RIGHT FULL CROSS INNER OUTER " +
    "NATURAL SET VALUES RETURNING FOR FETCH OFFSET WHEN MATCHED THEN AS SELECT FROM AND OR NOT PIVOT UNPIVOT " +
    "SAMPLE PARTITION MODEL"
  ).split(" "),
);
// Words that end the table list after FROM, JOIN, UPDATE or INTO.
const BITIS = new Set(
  (
    "WHERE GROUP ORDER HAVING UNION MINUS INTERSECT CONNECT START JOIN LEFT RIGHT FULL CROSS INNER OUTER NATURAL " +
    "ON USING SET VALUES SELECT RETURNING FOR FETCH OFFSET PIVOT UNPIVOT MODEL WHEN"
  ).split(" "),
);

const HARF = String.raw`[\p{L}\p{N}_$#]`;
const AD = String.raw`(?:"[^"]+"|[\p{L}_]${HARF}*)`;
const SONRA_HARF_YOK = `(?!${HARF})`;
const ANAHTAR_DEGIL = `(?!(?:${[...ANAHTAR].join("|")})${SONRA_HARF_YOK})`;

const GOVDE =
  String.raw`^select\s+(?:(${AD})\s*\.\s*)?\*(?:\s*,\s*(?:${AD}\s*\.\s*)?rowid)?\s+from\s+(${AD}(?:\s*\.\s*${AD})?)` +
  String.raw`(?:\s+(?:as\s+)?${ANAHTAR_DEGIL}(${AD}))?`;
const KOSUL = String.raw`\s+(?:where|order\s+by)${SONRA_HARF_YOK}`;
const DUZ = new RegExp(`${GOVDE}(?:${KOSUL}[\\s\\S]*)?$`, "iu");
const FOR_UPDATE_DESENI = new RegExp(
  `${GOVDE}(?:${KOSUL}[\\s\\S]*?)?\\s+for\\s+update${SONRA_HARF_YOK}[\\s\\S]*$`,
  "iu",
);
const FOR_UPDATE = new RegExp(String.raw`(?<!${HARF})for\s+update${SONRA_HARF_YOK}`, "iu");

function sorguMetni(sql: string): string {
  return maskele(sql, true).trim().replace(/;$/, "").trimEnd();
}

// Blanks outside double quotes go.
const boslukAt = (ad: string): string => ad.replace(/"[^"]*"|\s+/gu, (p) => (p.startsWith('"') ? p : ""));

function sonParca(tablo: string): string {
  const parcalar = tablo.match(/"[^"]*"|[^."]+/gu) ?? [tablo];
  return parcalar[parcalar.length - 1]!;
}

// Double-quoted names compare as written, others upper-cased.
const adAnahtari = (ad: string): string => (ad.startsWith('"') ? ad.slice(1, -1) : ad.toUpperCase());

// A query that reads one table whole, without FOR UPDATE: the grid may edit its rows.
export function duzenlenebilirSorgu(sql: string): DuzenlenebilirSorgu | null {
  const metin = sorguMetni(sql);
  if (FOR_UPDATE.test(metin)) return null;
  const m = DUZ.exec(metin);
  if (!m) return null;
  const tablo = boslukAt(m[2]!);
  return { tablo, sonEk: m[3] ?? sonParca(tablo), duzenlenebilir: true };
}

// The same for a FOR UPDATE query; null for a statement without FOR UPDATE.
export function duzenlenebilirForUpdate(sql: string): DuzenlenebilirSorgu | null {
  const metin = sorguMetni(sql);
  if (!FOR_UPDATE.test(metin)) return null;
  const m = FOR_UPDATE_DESENI.exec(metin);
  if (!m) return { tablo: "", sonEk: "", duzenlenebilir: false };
  const tablo = boslukAt(m[2]!);
  const sonEk = m[3] ?? sonParca(tablo);
  const niteleyici = m[1];
  if (niteleyici !== undefined) {
    const uyan = [m[3], sonParca(tablo)].filter((a) => a !== undefined).map((a) => adAnahtari(a!));
    if (!uyan.includes(adAnahtari(niteleyici))) return { tablo, sonEk: "", duzenlenebilir: false };
  }
  return { tablo, sonEk, duzenlenebilir: true };
}

const SOZCUK = /"[^"]*"?|[\p{L}\p{N}_$#]+/gu;
const HARF_MI = /[\p{L}\p{N}_$#]/u;

// The text after a FROM, JOIN, UPDATE or INTO that ends at `bas`: up to the parenthesis that closes its level,
// or, at its own level, up to the next word that ends a table list.
function tabloBolumu(m: string, bas: number): string {
  let derinlik = 0;
  let j = bas;
  while (j < m.length) {
    const c = m[j]!;
    if (c === '"') {
      const k = m.indexOf('"', j + 1);
      j = k < 0 ? m.length : k + 1;
      continue;
    }
    if (c === "(") derinlik++;
    else if (c === ")") {
      if (derinlik === 0) break;
      derinlik--;
    } else if (derinlik === 0 && HARF_MI.test(c) && (j === bas || /[\s)]/u.test(m[j - 1]!))) {
      let k = j;
      while (k < m.length && HARF_MI.test(m[k]!)) k++;
      if (BITIS.has(m.slice(j, k).toUpperCase())) break;
      j = k;
      continue;
    }
    j++;
  }
  return m.slice(bas, j);
}

// Cuts at commas outside parentheses and double quotes.
function virgulleBol(s: string): string[] {
  const parcalar: string[] = [];
  let derinlik = 0;
  let bas = 0;
  for (let j = 0; j < s.length; j++) {
    const c = s[j]!;
    if (c === '"') {
      const k = s.indexOf('"', j + 1);
      j = k < 0 ? s.length : k;
    } else if (c === "(") derinlik++;
    else if (c === ")") derinlik = Math.max(0, derinlik - 1);
    else if (c === "," && derinlik === 0) {
      parcalar.push(s.slice(bas, j));
      bas = j + 1;
    }
  }
  parcalar.push(s.slice(bas));
  return parcalar;
}

const PARCA = new RegExp(String.raw`^(${AD})(?:\s*\.\s*(${AD}))?(?:\s+(?:as\s+)?(${AD}))?`, "iu");

export function tabloReferanslari(sql: string): TabloReferansi[] {
  const m = maskele(sql, true);
  const sonuc: TabloReferansi[] = [];
  const gorulen = new Set<string>();
  const ekle = (r: TabloReferansi): void => {
    if (gorulen.has(r.alias)) return;
    gorulen.add(r.alias);
    sonuc.push(r);
  };
  let onceki = "";
  for (const s of m.matchAll(SOZCUK)) {
    const soz = s[0].startsWith('"') ? s[0] : s[0].toUpperCase();
    const ardindan = onceki;
    onceki = soz;
    if (soz !== "FROM" && soz !== "JOIN" && soz !== "UPDATE" && soz !== "INTO") continue;
    // SELECT … FOR UPDATE OF names columns, not tables.
    if (soz === "UPDATE" && ardindan === "FOR") continue;
    const bolum = tabloBolumu(m, s.index + s[0].length);
    for (const ham of soz === "FROM" ? virgulleBol(bolum) : [bolum]) {
      const parca = ham.trim();
      if (!parca || parca.startsWith("(")) continue;
      const p = PARCA.exec(parca);
      if (!p) continue;
      // A call such as TABLE(…) is no table.
      if (parca[p[1]!.length] === "(" && p[2] === undefined) continue;
      const owner = p[2] === undefined ? undefined : adAnahtari(p[1]!);
      const tabloAdi = p[2] ?? p[1]!;
      if (!tabloAdi.startsWith('"') && ANAHTAR.has(tabloAdi.toUpperCase())) continue;
      const tablo = adAnahtari(tabloAdi);
      const alias = p[3] === undefined || (!p[3].startsWith('"') && ANAHTAR.has(p[3].toUpperCase())) ? undefined : p[3];
      const kayit = (a: string): TabloReferansi => (owner === undefined ? { alias: a, tablo } : { alias: a, owner, tablo });
      if (alias !== undefined) ekle(kayit(adAnahtari(alias)));
      ekle(kayit(tablo));
    }
  }
  return sonuc;
}
