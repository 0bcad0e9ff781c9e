// Which objects a DDL statement creates, changes or drops, so the object index can refresh just those.

export interface DdlHedefi {
  owner: string;
  ad: string;
}

const TUR = [
  "MATERIALIZED VIEW",
  "PACKAGE BODY",
  "TYPE BODY",
  "DATABASE LINK",
  "JAVA SOURCE",
  "TABLE",
  "VIEW",
  "SEQUENCE",
  "SYNONYM",
  "INDEX",
  "TYPE",
  "PROCEDURE",
  "FUNCTION",
  "PACKAGE",
  "TRIGGER",
  "LIBRARY",
];
const NITELEYICI = ["UNIQUE", "BITMAP", "GLOBAL TEMPORARY", "PRIVATE TEMPORARY", "PUBLIC", "FORCE", "NO FORCE"];

// Keywords match in any case with any white space between their words.
const kelimeler = (liste: string[]) => liste.map((k) => k.split(" ").join("\\s+")).join("|");

const AD = String.raw`(?:"(?:[^"]|"")*"|\p{L}[\p{L}\p{N}_$#]*)`;
const NITELIKLI_AD = String.raw`(${AD})(?:\s*\.\s*(${AD}))?`;

const RENAME = new RegExp(String.raw`^\s*RENAME\s+(${AD})\s+TO\s+(${AD})(?![\p{L}\p{N}_$#])`, "iu");
const NESNE = new RegExp(
  String.raw`^\s*(?:CREATE(?:\s+OR\s+REPLACE)?(?:\s+(?:EDITIONABLE|NONEDITIONABLE))?|ALTER|DROP)` +
    String.raw`((?:\s+(?:${kelimeler(NITELEYICI)}))*)` +
    String.raw`\s+(?:${kelimeler(TUR)})(?:\s+IF(?:\s+NOT)?\s+EXISTS)?\s+${NITELIKLI_AD}(?![\p{L}\p{N}_$#])`,
  "iu",
);

function adCoz(ad: string): string {
  if (ad.startsWith('"')) return ad.slice(1, -1).replace(/""/g, '"');
  return ad.toLocaleUpperCase("en-US");
}

function yorumlariSil(sql: string): string {
  return sql.replace(/\/\*[\s\S]*?\*\//g, " ").replace(/--[^\n]*/g, " ");
}

export function ddlHedefleri(sql: string, owner: string): DdlHedefi[] {
  const metin = yorumlariSil(sql);
  const ad = RENAME.exec(metin);
  if (ad) {
    return [
      { owner, ad: adCoz(ad[1]!) },
      { owner, ad: adCoz(ad[2]!) },
    ];
  }
  const m = NESNE.exec(metin);
  if (!m) return [];
  const [, niteleyiciler = "", ilk = "", ikinci] = m;
  if (ikinci !== undefined) return [{ owner: adCoz(ilk), ad: adCoz(ikinci) }];
  const herkese = /(?:^|\s)PUBLIC(?:\s|$)/i.test(niteleyiciler);
  return [{ owner: herkese ? "PUBLIC" : owner, ad: adCoz(ilk) }];
}
