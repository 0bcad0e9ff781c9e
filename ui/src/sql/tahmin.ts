// How long DDL that rewrites a big table may take, and what would make it gentler (ONLINE, PARALLEL); the
// worksheet asks before it runs such a statement.
import { arayuzMetin, sayiMetni } from "../dil/metin";
import { maskele, sozcukVar } from "./tehlike";

export type DdlTuru = "indeks" | "kolon" | "tablo" | "diger";
export type DdlOnerisi = "online" | "paralel";

export interface DdlTahmini {
  uyar: boolean;
  tahminSn: number;
  oneriler: DdlOnerisi[];
  sqlOnerilen: string;
  tur: DdlTuru;
}

export interface DdlTablosu {
  owner: string;
  tablo: string;
}

// The user's choice in the estimate dialog; without one the suggestions are applied.
export interface DdlSecimi {
  online: boolean;
  derece: number;
}

export const UYARI_SINIRI_MB = 1000;
export const ONERILEN_DERECE = 8;
// MB per second.
const HIZ: Record<DdlTuru, number> = { indeks: 45, kolon: 120, tablo: 60, diger: 80 };

const AD = String.raw`(?:"[^"]+"|[\p{L}_][\p{L}\p{N}_$#]*)`;
const TABLO_ADI = String.raw`(${AD})(?:\s*\.\s*(${AD}))?`;
const INDEKS = /^\s*create\s+(?:(?:unique|bitmap)\s+)?index(?![\p{L}\p{N}_$#])/iu;
const ALTER_TABLE = new RegExp(String.raw`^\s*alter\s+table\s+${TABLO_ADI}`, "iu");
const CREATE_TABLE = new RegExp(
  String.raw`^\s*create\s+(?:(?:global|private)\s+temporary\s+)?table\s+${TABLO_ADI}`,
  "iu",
);
const INDEKS_TABLOSU = new RegExp(String.raw`\son\s+${TABLO_ADI}\s*\(`, "iu");

function kucukSozcuk(m: string, s: string): boolean {
  return sozcukVar(m.toLowerCase(), s);
}

export function ddlTuru(sql: string): DdlTuru {
  const m = maskele(sql);
  if (INDEKS.test(m)) return "indeks";
  if (ALTER_TABLE.test(m)) {
    if (kucukSozcuk(m, "add") || kucukSozcuk(m, "modify")) return "kolon";
    if (kucukSozcuk(m, "move") || kucukSozcuk(m, "shrink")) return "tablo";
    return "diger";
  }
  if (CREATE_TABLE.test(m) && /\sas\s+\(?\s*select(?![\p{L}\p{N}_$#])/iu.test(m)) return "tablo";
  return "diger";
}

// A double-quoted name keeps its case: upper-casing "Mixed" would look up another table.
const adCoz = (ad: string): string => (ad.startsWith('"') ? ad.slice(1, -1) : ad.toUpperCase());

// The table the statement works on: an index's table, else the one after ALTER TABLE or CREATE TABLE.
export function ddlTablosu(sql: string): DdlTablosu | null {
  const m = maskele(sql, true);
  const bulunan = (INDEKS.test(m) ? INDEKS_TABLOSU.exec(m) : null) ?? ALTER_TABLE.exec(m) ?? CREATE_TABLE.exec(m);
  if (!bulunan) return null;
  const [, ilk, ikinci] = bulunan;
  return ikinci === undefined ? { owner: "", tablo: adCoz(ilk!) } : { owner: adCoz(ilk!), tablo: adCoz(ikinci) };
}

// `boyMb`: the table's size as the core reports it. No estimate for a statement without a table.
export function ddlTahmini(sql: string, boyMb: number, secim?: DdlSecimi): DdlTahmini | null {
  if (!ddlTablosu(sql)) return null;
  const tur = ddlTuru(sql);
  const m = maskele(sql);
  const onlineVar = kucukSozcuk(m, "online");
  const paralelVar = kucukSozcuk(m, "parallel");
  const uyar = boyMb >= UYARI_SINIRI_MB;
  const oneriler: DdlOnerisi[] = [];
  if (uyar && tur === "indeks" && !onlineVar) oneriler.push("online");
  if (uyar && !paralelVar) oneriler.push("paralel");

  const derece = secim ? secim.derece : 1;
  let sn = boyMb / HIZ[tur];
  if (derece > 1) sn /= Math.sqrt(derece);
  const tahminSn = Math.max(1, Math.round(sn));

  const online = secim ? secim.online : oneriler.includes("online");
  const paralelDerece = secim ? derece : oneriler.includes("paralel") ? ONERILEN_DERECE : 1;
  let sqlOnerilen = sql.trim().replace(/;\s*$/, "").trimEnd();
  if (online && !onlineVar) sqlOnerilen += " ONLINE";
  if (paralelDerece > 1 && !paralelVar) sqlOnerilen += ` PARALLEL ${paralelDerece}`;
  return { uyar, tahminSn, oneriler, sqlOnerilen, tur };
}

const birim = (n: number, anahtar: string): string => `${sayiMetni(n)} ${arayuzMetin(anahtar)}`;

// Seconds below 90 s, minutes (with seconds while they still matter) below an hour, then hours and minutes.
export function tahminSuresiMetni(saniye: number): string {
  const s = Math.max(0, Math.round(saniye));
  if (s < 90) return birim(s, "ortak.sn");
  if (s < 3600) {
    const dk = Math.floor(s / 60);
    const kalan = s % 60;
    return dk < 10 && kalan >= 5 ? `${birim(dk, "ortak.dk")} ${birim(kalan, "ortak.sn")}` : birim(dk, "ortak.dk");
  }
  const sa = Math.floor(s / 3600);
  const dk = Math.floor((s % 3600) / 60);
  return dk === 0 ? birim(sa, "ortak.sa") : `${birim(sa, "ortak.sa")} ${birim(dk, "ortak.dk")}`;
}
