// The statements of a grid edit: UPDATE per changed row, INSERT per new row, DELETE per deleted row, by row id;
// and the new rows that pasted TSV text makes. Values are written by column type as in the INSERT script.
import { ROWID_KOLONU, VARSAYILAN_TARIH } from "./bicim";
import { insertYaz } from "./insert";
import { maskele } from "../sql/tehlike";
import { tamSayiDeseni } from "./ortak";
import { metinSabiti, tirnakliAd } from "../sql/tirnak";

export const YENI_ONEKI = "__yeni:";

export interface SatirDuzenlemesi {
  tablo: string;
  kolonlar: readonly string[];
  tipler: readonly (string | undefined)[];
  // Row id → {column: new text}; ids beginning with YENI_ONEKI are new rows.
  degisenler: ReadonlyMap<string, Readonly<Record<string, string>>>;
  silinenler: readonly string[];
  ayar: { tarihFormati: string; zamanDamgasiFormati: string };
}

const AD = String.raw`(?:"[^"]+"|[\p{L}_][\p{L}\p{N}_$#]*)`;
const BAS_LISTE = new RegExp(String.raw`^\s*select\s+(?:${AD}\s*\.\s*)?\*(?:\s*,\s*(?:${AD}\s*\.\s*)?rowid)?(?=\s+from\b)`, "iu");
const FOR_UPDATE = /(?<![\p{L}\p{N}_$#])for\s+update(?![\p{L}\p{N}_$#])/iu;

const TARIH = /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/;
const ZAMAN = /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{1,9}$/;

export function duzenlemeDegeri(metin: string, tip: string | undefined, ayar: SatirDuzenlemesi["ayar"]): string {
  if (metin === "") return "NULL";
  if (!tip) {
    if (tamSayiDeseni(metin)) return metin;
    if (TARIH.test(metin)) return `TO_DATE(${metinSabiti(metin)}, '${VARSAYILAN_TARIH}')`;
    if (ZAMAN.test(metin)) return `TO_TIMESTAMP(${metinSabiti(metin)}, 'YYYY-MM-DD HH24:MI:SS.FF9')`;
    return metinSabiti(metin);
  }
  // One value through the INSERT script's type rules.
  const s = insertYaz({ kolonlar: ["V"], tipler: [tip], satirlar: [{ V: metin }], ikiliHex: new Map() }, "T", ayar).metin;
  return s.slice('INSERT INTO T ("V") VALUES ('.length, -2);
}

// One statement of an edit with the row it comes from, so that a run that stops part-way knows which edits went in.
export interface DuzenlemeAdimi {
  tur: "update" | "insert" | "delete";
  id: string;
  sql: string;
}

export function satirDuzenlemePlani(d: SatirDuzenlemesi): DuzenlemeAdimi[] {
  const tip = (k: string) => d.tipler[d.kolonlar.indexOf(k)];
  const silinen = new Set(d.silinenler);
  const l: DuzenlemeAdimi[] = [];
  for (const [id, degisim] of d.degisenler) {
    const kolonlar = d.kolonlar.filter((k) => k !== ROWID_KOLONU && k in degisim);
    if (silinen.has(id)) continue;
    if (id.startsWith(YENI_ONEKI)) {
      const dolu = kolonlar.filter((k) => degisim[k] !== "");
      if (dolu.length === 0) continue;
      const sql = `INSERT INTO ${d.tablo} (${dolu.map(tirnakliAd).join(", ")})\nVALUES (${dolu.map((k) => duzenlemeDegeri(degisim[k]!, tip(k), d.ayar)).join(", ")})`;
      l.push({ tur: "insert", id, sql });
    } else if (kolonlar.length > 0) {
      const atamalar = kolonlar.map((k) => `    ${tirnakliAd(k)} = ${duzenlemeDegeri(degisim[k]!, tip(k), d.ayar)}`).join(",\n");
      l.push({ tur: "update", id, sql: `UPDATE ${d.tablo} SET\n${atamalar}\nWHERE ROWID = ${metinSabiti(id)}` });
    }
  }
  for (const id of d.silinenler) if (!id.startsWith(YENI_ONEKI)) l.push({ tur: "delete", id, sql: `DELETE FROM ${d.tablo}\nWHERE ROWID = ${metinSabiti(id)}` });
  return l;
}

export function satirDuzenlemeIfadeleri(d: SatirDuzenlemesi): string[] {
  return satirDuzenlemePlani(d).map((a) => a.sql);
}

// The query of an editable result again, with the row id in front and its rows locked: the leading select list
// (`*`, `alias.*`, with or without `, rowid`) becomes the row id under ROWID_KOLONU and `{sonEk}.*`, and FOR UPDATE
// is added when the statement has none. Null when the statement does not start that way.
export function kilitSorgusu(sql: string, sonEk: string): string | null {
  const metin = sql.trim().replace(/;$/, "").trimEnd();
  // Comments and literals blanked, same length: the match is found there and cut out of the text itself.
  const maskeli = maskele(metin, true);
  const m = BAS_LISTE.exec(maskeli);
  if (!m) return null;
  const govde = `SELECT ROWID AS "${ROWID_KOLONU}", ${sonEk}.*${metin.slice(m[0].length)}`;
  return FOR_UPDATE.test(maskeli) ? govde : `${govde}\nFOR UPDATE`;
}

// Pasted TSV: one new row per line; a first line equal to the column names is skipped; fields start at the
// selection's first column, or at the first when nothing is selected or a line fills every column; empty fields
// and the row-id column are left out.
export function yapistirilanSatirlar(metin: string, kolonlar: readonly string[], secimKolonu: number | null): Record<string, string>[] {
  const gorunen = kolonlar.filter((k) => k !== ROWID_KOLONU);
  const satirlar = metin.replace(/\r\n?/g, "\n").replace(/\n$/, "").split("\n");
  if (satirlar.length > 0 && satirlar[0]!.split("\t").join("\t") === gorunen.join("\t")) satirlar.shift();
  return satirlar
    .map((s) => {
      const alanlar = s.split("\t");
      const bas = secimKolonu === null || alanlar.length >= gorunen.length ? 0 : secimKolonu;
      const r: Record<string, string> = {};
      alanlar.forEach((a, i) => {
        const k = gorunen[bas + i];
        if (k !== undefined && a !== "") r[k] = a;
      });
      return r;
    })
    .filter((r) => Object.keys(r).length > 0);
}
