// The INSERT script of the visible rows: one statement per row, values written by column type; rows with long
// BLOB values become a PL/SQL block that appends the bytes in pieces.
import { ikiliMi, tipKoku, VARSAYILAN_TARIH, VARSAYILAN_ZAMAN } from "./bicim";
import { bosMu, ikiliHexi, tamSayiDeseni, type AktarimVerisi } from "./ortak";
import { metinSabiti, tirnakliAd } from "../sql/tirnak";

export const ONIZLEME_SATIRI = 20;
const HEX_PARCA = 4000;
const CLOB_PARCA = 1000;
// A HEXTORAW literal holds at most 4,000 hex characters; a longer LONG RAW value cannot be scripted.
const UZUN_HAM_SINIRI = 2000;

// The session's display formats: cell texts of DATE and TIMESTAMP columns arrive in them.
export interface InsertAyari {
  tarihFormati: string;
  zamanDamgasiFormati: string;
}

export interface InsertSonucu {
  metin: string;
  // Rows whose LONG RAW value was too long to script (written as NULL).
  atlananUzunHam: number;
}


function zamanMaskesi(metin: string, ayar: InsertAyari): string {
  if (ayar.zamanDamgasiFormati && ayar.zamanDamgasiFormati !== VARSAYILAN_ZAMAN) return ayar.zamanDamgasiFormati;
  return metin.includes(".") ? "YYYY-MM-DD HH24:MI:SS.FF9" : "YYYY-MM-DD HH24:MI:SS";
}

interface Deger {
  sql: string;
  // The hex of a BLOB too long for one literal, appended in the block.
  uzunHex?: string;
  atlandi?: boolean;
}

function deger(v: AktarimVerisi, d: unknown, tipAdi: string | undefined, ayar: InsertAyari): Deger {
  if (bosMu(d)) return { sql: "NULL" };
  const tip = tipKoku(tipAdi);
  if (ikiliMi(d)) {
    const hex = ikiliHexi(v, d);
    if (tip === "RAW" || tip === "LONG RAW") {
      if (tip === "LONG RAW" && hex.length / 2 > UZUN_HAM_SINIRI)
        return { sql: `NULL /* LONG RAW value of ${hex.length / 2} bytes left out: too long for a literal */`, atlandi: true };
      return { sql: `HEXTORAW('${hex}')` };
    }
    if (hex.length === 0) return { sql: "EMPTY_BLOB()" };
    if (hex.length > HEX_PARCA) return { sql: "EMPTY_BLOB()", uzunHex: hex };
    return { sql: `TO_BLOB(HEXTORAW('${hex}'))` };
  }
  const m = typeof d === "string" ? d : String(d);
  switch (tip) {
    case "NUMBER":
    case "FLOAT":
    case "INTEGER":
    case "BINARY_FLOAT":
    case "BINARY_DOUBLE":
      return { sql: m };
    case "DATE":
      return { sql: `TO_DATE(${metinSabiti(m)}, ${metinSabiti(ayar.tarihFormati || VARSAYILAN_TARIH)})` };
    case "TIMESTAMP WITH TIME ZONE":
      return { sql: `TO_TIMESTAMP_TZ(${metinSabiti(m)}, '${m.includes(".") ? "YYYY-MM-DD HH24:MI:SS.FF9 TZH:TZM" : "YYYY-MM-DD HH24:MI:SS TZH:TZM"}')` };
    case "INTERVAL DAY TO SECOND":
      return { sql: `TO_DSINTERVAL(${metinSabiti(m)})` };
    case "INTERVAL YEAR TO MONTH":
      return { sql: `TO_YMINTERVAL(${metinSabiti(m)})` };
    case "":
      return { sql: tamSayiDeseni(m) ? m : metinSabiti(m) };
  }
  if (tip.startsWith("TIMESTAMP")) return { sql: `TO_TIMESTAMP(${metinSabiti(m)}, ${metinSabiti(zamanMaskesi(m, ayar))})` };
  if ((tip === "CLOB" || tip === "NCLOB") && m.length > CLOB_PARCA) {
    const f = tip === "NCLOB" ? "TO_NCLOB" : "TO_CLOB";
    const parcalar = [];
    for (let i = 0; i < m.length; i += CLOB_PARCA) parcalar.push(`${f}(${metinSabiti(m.slice(i, i + CLOB_PARCA))})`);
    return { sql: parcalar.join("\n    || ") };
  }
  if (tip === "NVARCHAR2" || tip === "NCHAR" || tip === "NCLOB") return { sql: "N" + metinSabiti(m) };
  return { sql: metinSabiti(m) };
}

function ifade(v: AktarimVerisi, s: Record<string, unknown>, tablo: string, ayar: InsertAyari): { metin: string; atlandi: boolean } {
  const kolonListesi = v.kolonlar.map(tirnakliAd).join(", ");
  const degerler = v.kolonlar.map((k, i) => deger(v, s[k], v.tipler[i], ayar));
  const atlandi = degerler.some((d) => d.atlandi);
  const insert = `INSERT INTO ${tablo} (${kolonListesi}) VALUES (${degerler.map((d) => d.sql).join(", ")})`;
  const uzunlar = v.kolonlar.map((k, i) => ({ k, d: degerler[i]! })).filter((x) => x.d.uzunHex !== undefined);
  if (uzunlar.length === 0) return { metin: insert + ";", atlandi };
  const l = ["DECLARE", ...uzunlar.map((_, i) => `  l${i + 1} BLOB;`), "BEGIN", "  " + insert];
  l.push(`  RETURNING ${uzunlar.map((x) => tirnakliAd(x.k)).join(", ")} INTO ${uzunlar.map((_, i) => `l${i + 1}`).join(", ")};`);
  uzunlar.forEach((x, i) => {
    const hex = x.d.uzunHex!;
    for (let p = 0; p < hex.length; p += HEX_PARCA) {
      const parca = hex.slice(p, p + HEX_PARCA);
      l.push(`  DBMS_LOB.WRITEAPPEND(l${i + 1}, ${parca.length / 2}, HEXTORAW('${parca}'));`);
    }
  });
  l.push("END;", "/");
  return { metin: l.join("\n"), atlandi };
}

// `enFazla` limits the rows (the dialog's preview).
export function insertYaz(v: AktarimVerisi, tablo: string, ayar: InsertAyari, enFazla = Infinity): InsertSonucu {
  const t = tablo.trim();
  const parcalar: string[] = [];
  let atlananUzunHam = 0;
  const n = Math.min(v.satirlar.length, enFazla);
  for (let i = 0; i < n; i++) {
    const r = ifade(v, v.satirlar[i]!, t, ayar);
    parcalar.push(r.metin);
    if (r.atlandi) atlananUzunHam++;
  }
  return { metin: parcalar.join("\n"), atlananUzunHam };
}
