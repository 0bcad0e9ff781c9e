// The statement builders of the object wizards and the single statements of the object views. Pure: no DOM, no
// calls. Every name that comes from a form or the dictionary is written as a quoted identifier, every free text
// as a string literal, so nothing typed can change the statement's shape.
import { metinSabiti, tirnakliAd } from "../sql/tirnak";

export const AD_EN_FAZLA = 30;
// How a wizard's preview shows a password it inserted.
export const SIFRE_MASKESI = "********";

// A reason the button stays off: a text key and its values; an empty key blocks silently.
export type Engel = readonly [anahtar: string, ...degerler: unknown[]];

export interface Uretim {
  // What runs, in order; empty while the form is incomplete.
  ifadeler: string[];
  // The same statements with inserted passwords as asterisks, for the preview and its copy.
  gorunen: string[];
  engel: Engel | null;
}

const hazir = (ifadeler: string[], gorunen = ifadeler): Uretim => ({ ifadeler, gorunen, engel: null });
const engelli = (...e: Engel): Uretim => ({ ifadeler: [], gorunen: [], engel: e });
const SESSIZ: Engel = [""];

// "OWNER"."AD", the owner always written.
export function nitelikli(owner: string, ad: string): string {
  return `${tirnakliAd(owner)}.${tirnakliAd(ad)}`;
}

// Name fields on every keystroke: upper case, anything but A–Z, 0–9, _, $, # becomes "_", at most 30 characters.
export function adTemizle(metin: string): string {
  return metin.toUpperCase().replace(/[^A-Z0-9_$#]/gu, "_").slice(0, AD_EN_FAZLA);
}

// TABLE or OWNER.TABLE, each part cleaned.
export function tabloAlaniTemizle(metin: string): string {
  const i = metin.indexOf(".");
  return i < 0 ? adTemizle(metin) : `${adTemizle(metin.slice(0, i))}.${adTemizle(metin.slice(i + 1))}`;
}

export function tabloAlaniCoz(alan: string, owner: string): { owner: string; tablo: string } {
  const i = alan.indexOf(".");
  return i < 0 ? { owner, tablo: alan } : { owner: alan.slice(0, i) || owner, tablo: alan.slice(i + 1) };
}

function oneriTabani(tablo: string): string {
  return adTemizle(tablo).replace(/_TAB$/, "");
}

// A free name of the series TABLE{ek}1 … TABLE{ek}99 among `mevcut` (compared in upper case).
export function adOnerisi(tablo: string, ek: string, mevcut: readonly string[]): string {
  const taban = oneriTabani(tablo);
  const dolu = new Set(mevcut.map((m) => m.toUpperCase()));
  for (let n = 1; n <= 99; n++) {
    const son = `${ek}${n}`;
    const aday = taban.slice(0, AD_EN_FAZLA - son.length) + son;
    if (!dolu.has(aday)) return aday;
  }
  return `${taban.slice(0, AD_EN_FAZLA - ek.length - 1)}${ek}0`;
}

export function pkOnerisi(tablo: string, mevcut: readonly string[]): string {
  const ilk = `${oneriTabani(tablo).slice(0, AD_EN_FAZLA - 3)}_PK`;
  return mevcut.some((m) => m.toUpperCase() === ilk) ? adOnerisi(tablo, "_PK", mevcut) : ilk;
}

export const KISIT_EKLERI = { U: "_UK", R: "_FK", C: "_CHK" } as const;
export function kisitAdiOnerisi(tur: "P" | "U" | "R" | "C", tablo: string, mevcut: readonly string[]): string {
  return tur === "P" ? pkOnerisi(tablo, mevcut) : adOnerisi(tablo, KISIT_EKLERI[tur], mevcut);
}

// ---- column types ----

export const KOLON_TIPLERI = ["VARCHAR2", "NUMBER", "DATE", "TIMESTAMP", "CHAR", "CLOB", "BLOB", "RAW", "FLOAT"];
const BIRIMLI = new Set(["VARCHAR2", "CHAR"]);
const UZUNLUKLU = new Set(["VARCHAR2", "CHAR", "NVARCHAR2", "NCHAR", "RAW"]);
const UZUNLUK_ZORUNLU = new Set(["VARCHAR2", "NVARCHAR2", "RAW"]);

export function kolonTipleri(mevcut?: string): string[] {
  return mevcut && !KOLON_TIPLERI.includes(mevcut) ? [mevcut, ...KOLON_TIPLERI] : KOLON_TIPLERI;
}

// What a length field keeps of a keystroke: digits only, capped at 38 for NUMBER and 32767 otherwise.
export function uzunlukTemizle(metin: string, tip: string): string {
  const r = metin.replace(/\D/g, "");
  if (!r) return "";
  const ust = tip === "NUMBER" ? 38 : 32767;
  return String(Math.min(Number(r), ust));
}
export function olcekTemizle(metin: string): string {
  return metin.replace(/[^0-9-]/g, "");
}

export interface KolonTipi {
  tip: string;
  uzunluk: string;
  olcek?: string;
  birim?: "CHAR" | "BYTE";
}

export function kolonTipMetni({ tip, uzunluk, olcek, birim }: KolonTipi): string {
  const n = uzunluk.trim();
  if (!n) return tip;
  if (tip === "NUMBER") return olcek?.trim() ? `NUMBER(${n}, ${olcek.trim()})` : `NUMBER(${n})`;
  if (BIRIMLI.has(tip)) return `${tip}(${n} ${birim ?? "CHAR"})`;
  if (UZUNLUKLU.has(tip)) return `${tip}(${n})`;
  return tip;
}

export const uzunlukZorunlu = (tip: string, uzunluk: string): boolean => UZUNLUK_ZORUNLU.has(tip) && !uzunluk.trim();

// ---- the preview ----

const PLSQL_BIRIMI =
  /^(?:\s|--[^\n]*(?:\n|$)|\/\*[\s\S]*?\*\/)*(?:CREATE\s+(?:OR\s+REPLACE\s+)?(?:(?:NON)?EDITIONABLE\s+)?(?:PROCEDURE|FUNCTION|PACKAGE|TYPE|TRIGGER)\b|BEGIN\b|DECLARE\b)/i;

export const plsqlBirimiMi = (ifade: string): boolean => PLSQL_BIRIMI.test(ifade);

export function onizlemeMetni(ifadeler: readonly string[]): string {
  return ifadeler
    .map((ham, i) => {
      const s = ham.trim();
      if (plsqlBirimiMi(s)) return s.endsWith("/") ? s : `${s}\n/`;
      if (i === ifadeler.length - 1) return s;
      return `${s.replace(/;+\s*$/, "")};`;
    })
    .join("\n\n");
}

// ---- index ----

export type IndeksTuru = "normal" | "unique" | "bitmap" | "reverse";
export interface IndeksFormu {
  owner: string;
  tablo: string;
  ad: string;
  tablespace: string;
  tur: IndeksTuru;
  unique: boolean;
  ifade: string;
  yerel: boolean;
  gorunmez: boolean;
  sikistir: boolean;
  online: boolean;
  paralel: boolean;
  kolonlar: string[];
}

export function indeksIfadesi(f: IndeksFormu): Uretim {
  const ifade = f.ifade.trim();
  if (!f.ad || !f.tablo) return engelli(...SESSIZ);
  if (!ifade && f.kolonlar.length === 0) return engelli("indeks.kolon-secilmedi");
  const tur = f.tur === "unique" || f.unique ? "UNIQUE " : f.tur === "bitmap" ? "BITMAP " : "";
  const l = [
    `CREATE ${tur}INDEX ${nitelikli(f.owner, f.ad)}`,
    `    ON ${nitelikli(f.owner, f.tablo)} (${ifade || f.kolonlar.map(tirnakliAd).join(", ")})`,
  ];
  if (f.tablespace) l.push(`  TABLESPACE ${tirnakliAd(f.tablespace)}`);
  if (f.tur === "reverse") l.push("  REVERSE");
  if (f.sikistir) l.push("  COMPRESS");
  if (f.yerel) l.push("  LOCAL");
  if (f.paralel) l.push("  PARALLEL");
  if (f.online) l.push("  ONLINE");
  if (f.gorunmez) l.push("  INVISIBLE");
  return hazir([l.join("\n")]);
}

// ---- trigger ----

export type TriggerZamani = "BEFORE" | "AFTER" | "INSTEAD OF";
export type TriggerOlayi = "INSERT" | "UPDATE" | "DELETE";
export const TRIGGER_OLAYLARI: readonly TriggerOlayi[] = ["INSERT", "UPDATE", "DELETE"];
export interface TriggerFormu {
  owner: string;
  // TABLE or OWNER.TABLE, as typed (cleaned).
  tablo: string;
  ad: string;
  zaman: TriggerZamani;
  olaylar: TriggerOlayi[];
  updateKolonlari: string[];
  satirDuzeyi: boolean;
  kosul: string;
}

// In WHEN, new and old are written without their colon.
export function whenKosulu(kosul: string): string {
  return kosul.trim().replace(/:\s*(new|old)\s*\./gi, (_, ad: string) => `${ad.toLowerCase()}.`);
}

export function triggerIfadesi(f: TriggerFormu): Uretim {
  if (!f.tablo || !f.ad) return engelli(...SESSIZ);
  if (f.olaylar.length === 0) return engelli("trigger.olay-secilmedi");
  const t = tabloAlaniCoz(f.tablo, f.owner);
  const olaylar = TRIGGER_OLAYLARI.filter((o) => f.olaylar.includes(o)).map((o) =>
    o === "UPDATE" && f.updateKolonlari.length ? `UPDATE OF ${f.updateKolonlari.map(tirnakliAd).join(", ")}` : o,
  );
  const insteadOf = f.zaman === "INSTEAD OF";
  const satir = f.satirDuzeyi || insteadOf;
  const l = [`CREATE TRIGGER ${nitelikli(f.owner, f.ad)}`, `    ${f.zaman} ${olaylar.join(" OR ")} ON ${nitelikli(t.owner, t.tablo)}`];
  if (satir) l.push("    FOR EACH ROW");
  const kosul = whenKosulu(f.kosul);
  if (satir && !insteadOf && kosul) l.push(`    WHEN (${kosul})`);
  l.push("BEGIN", "    NULL;", "END;");
  return hazir([l.join("\n")]);
}

// ---- constraint ----

export type KisitTuru = "P" | "U" | "R" | "C";
export interface KisitFormu {
  owner: string;
  tablo: string;
  tur: KisitTuru;
  ad: string;
  kolonlar: string[];
  refTablo: string;
  refKolonlar: string[];
  silmeKurali: "" | "CASCADE" | "SET NULL";
  kosul: string;
  novalidate: boolean;
}

export function kisitIfadesi(f: KisitFormu): Uretim {
  if (!f.ad || !f.tablo) return engelli(...SESSIZ);
  const kolonlar = f.kolonlar.map(tirnakliAd).join(", ");
  let govde: string;
  if (f.tur === "C") {
    if (!f.kosul.trim()) return engelli("kisit.kosul-bos");
    govde = `CHECK (${f.kosul.trim()})`;
  } else {
    if (f.kolonlar.length === 0) return engelli("indeks.kolon-secilmedi");
    if (f.tur === "P") govde = `PRIMARY KEY (${kolonlar})`;
    else if (f.tur === "U") govde = `UNIQUE (${kolonlar})`;
    else {
      if (f.refKolonlar.length === 0) return engelli("kisit.ref-secilmedi");
      if (f.refKolonlar.length !== f.kolonlar.length)
        return engelli("kisit.ref-kolon-sayisi", f.kolonlar.length, f.refKolonlar.length);
      const r = tabloAlaniCoz(f.refTablo, f.owner);
      govde = `FOREIGN KEY (${kolonlar})\n        REFERENCES ${nitelikli(r.owner, r.tablo)} (${f.refKolonlar.map(tirnakliAd).join(", ")})`;
      if (f.silmeKurali) govde += `\n        ON DELETE ${f.silmeKurali}`;
    }
  }
  if (f.novalidate) govde += "\n        ENABLE NOVALIDATE";
  return hazir([`ALTER TABLE ${nitelikli(f.owner, f.tablo)}\n    ADD CONSTRAINT ${tirnakliAd(f.ad)} ${govde}`]);
}

// ---- column ----

export interface KolonTanimi extends KolonTipi {
  ad: string;
  varsayilan: string;
  notNull: boolean;
}

// The quoted name, the type, DEFAULT and the nullability word (null: none written).
export function kolonCumlesi(k: KolonTanimi, nullKelimesi: string | null): string {
  const p = [tirnakliAd(k.ad), kolonTipMetni(k)];
  if (k.varsayilan.trim()) p.push(`DEFAULT ${k.varsayilan.trim()}`);
  if (nullKelimesi) p.push(nullKelimesi);
  return p.join(" ");
}

export interface KolonFormu extends KolonTanimi {
  owner: string;
  tablo: string;
  // Modifying an existing column; nullYaz: the nullability is written.
  degistir: boolean;
  nullYaz: boolean;
}

export function kolonIfadesi(f: KolonFormu): Uretim {
  if (!f.ad || !f.tablo) return engelli(...SESSIZ);
  if (uzunlukZorunlu(f.tip, f.uzunluk)) return engelli("tablo.uzunluk-zorunlu", f.ad, f.tip);
  const nullKelimesi = f.degistir ? (f.nullYaz ? (f.notNull ? "NOT NULL" : "NULL") : null) : f.notNull ? "NOT NULL" : null;
  const islem = f.degistir ? "MODIFY" : "ADD";
  return hazir([`ALTER TABLE ${nitelikli(f.owner, f.tablo)}\n    ${islem} (${kolonCumlesi(f, nullKelimesi)})`]);
}

// ---- grant ----

export const GRANT_YETKILERI = ["SELECT", "INSERT", "UPDATE", "DELETE"] as const;
export interface GrantFormu {
  owner: string;
  tablo: string;
  grantee: string;
  yetkiler: string[];
  wgo: boolean;
}

export function grantIfadesi(f: GrantFormu): Uretim {
  const yetkiler = GRANT_YETKILERI.filter((y) => f.yetkiler.includes(y)).join(", ");
  const metin = (alan: string) =>
    `GRANT ${yetkiler} ON ${nitelikli(f.owner, f.tablo)}\n   TO ${alan}${f.wgo ? " WITH GRANT OPTION" : ""}`;
  if (!f.grantee) return { ifadeler: [], gorunen: [metin("…")], engel: SESSIZ };
  if (!yetkiler) return { ifadeler: [], gorunen: [metin(tirnakliAd(f.grantee))], engel: SESSIZ };
  return hazir([metin(tirnakliAd(f.grantee))]);
}

// ---- sequence ----

export interface SequenceFormu {
  owner: string;
  ad: string;
  baslangic: string;
  artis: string;
  cache: string;
  min: string;
  max: string;
  cycle: boolean;
  order: boolean;
  degistir: boolean;
  restart: boolean;
}

export const YENI_SEQUENCE: Omit<SequenceFormu, "owner" | "ad"> = {
  baslangic: "1",
  artis: "1",
  cache: "20",
  min: "1",
  max: "",
  cycle: false,
  order: false,
  degistir: false,
  restart: false,
};

// A number as typed, for a sequence option; anything else would be SQL of its own.
const SAYI = /^-?\d+$/;

export function sequenceIfadesi(f: SequenceFormu): Uretim {
  if (!f.ad) return engelli(...SESSIZ);
  const [bas, art, cache, min, max] = [f.baslangic, f.artis, f.cache, f.min, f.max].map((x) => x.trim());
  for (const x of [bas, art, cache, min, max]) if (x && !SAYI.test(x)) return engelli("sequence.sayi-degil", x);
  const secenekler: string[] = [];
  if (art) secenekler.push(`    INCREMENT BY ${art}`);
  secenekler.push(min ? `    MINVALUE ${min}` : "    NOMINVALUE");
  secenekler.push(max ? `    MAXVALUE ${max}` : "    NOMAXVALUE");
  secenekler.push(cache && Number(cache) > 0 ? `    CACHE ${cache}` : "    NOCACHE");
  secenekler.push(f.cycle ? "    CYCLE" : "    NOCYCLE");
  secenekler.push(f.order ? "    ORDER" : "    NOORDER");
  const ad = nitelikli(f.owner, f.ad);
  if (f.degistir) {
    const l = [`ALTER SEQUENCE ${ad}`, ...secenekler];
    if (f.restart && bas) l.push(`    RESTART START WITH ${bas}`);
    return hazir([l.join("\n")]);
  }
  return hazir([[`CREATE SEQUENCE ${ad}`, ...(bas ? [`    START WITH ${bas}`] : []), ...secenekler].join("\n")]);
}

// The form of a sequence being changed, from `sequence_getir`'s row.
export function sequenceFormuYukle(satir: Record<string, unknown>): Omit<SequenceFormu, "owner" | "ad"> {
  const m = (k: string) => (satir[k] === null || satir[k] === undefined ? "" : String(satir[k]));
  const max = m("MAX_VALUE");
  return {
    baslangic: m("LAST_NUMBER"),
    artis: m("INCREMENT_BY") || "1",
    min: m("MIN_VALUE"),
    max: max.length > 18 ? "" : max,
    cache: m("CACHE_SIZE") || "0",
    cycle: m("CYCLE_FLAG") === "Y",
    order: m("ORDER_FLAG") === "Y",
    degistir: true,
    restart: false,
  };
}

// ---- table ----

export interface TabloKolonu extends KolonTanimi {
  pk: boolean;
}
export interface TabloFormu {
  owner: string;
  ad: string;
  tablespace: string;
  kolonlar: TabloKolonu[];
  pkAd: string;
}

export const yeniTabloKolonu = (): TabloKolonu => ({
  pk: false,
  ad: "",
  tip: "VARCHAR2",
  uzunluk: "",
  olcek: "",
  birim: "CHAR",
  notNull: false,
  varsayilan: "",
});

// "p" or "p,s" of the table form's length field.
export function tabloUzunlugu(k: TabloKolonu): KolonTipi {
  const [p = "", s = ""] = k.uzunluk.split(",").map((x) => x.trim());
  return { tip: k.tip, uzunluk: p, olcek: s, birim: k.birim };
}

export function tabloIfadesi(f: TabloFormu): Uretim {
  if (!f.ad) return engelli(...SESSIZ);
  const adli = f.kolonlar.filter((k) => k.ad);
  if (adli.length === 0) return engelli("tablo.kolon-yok");
  for (const k of adli) if (uzunlukZorunlu(k.tip, tabloUzunlugu(k).uzunluk)) return engelli("tablo.uzunluk-zorunlu", k.ad, k.tip);
  const satirlar = adli.map((k) => `    ${kolonCumlesi({ ...k, ...tabloUzunlugu(k) }, k.notNull || k.pk ? "NOT NULL" : null)}`);
  const pk = adli.filter((k) => k.pk);
  if (pk.length) {
    const ad = f.pkAd || pkOnerisi(f.ad, []);
    satirlar.push(`    CONSTRAINT ${tirnakliAd(ad)} PRIMARY KEY (${pk.map((k) => tirnakliAd(k.ad)).join(", ")})`);
  }
  const l = [`CREATE TABLE ${nitelikli(f.owner, f.ad)} (`, satirlar.join(",\n"), ")"];
  if (f.tablespace) l.push(`  TABLESPACE ${tirnakliAd(f.tablespace)}`);
  return hazir([l.join("\n")]);
}

// ---- new objects ----

export const YENI_OBJE_TURLERI = [
  "view",
  "mview",
  "synonym",
  "procedure",
  "function",
  "package",
  "type",
  "dblink",
  "job",
  "directory",
  "user",
  "role",
] as const;
export type YeniObjeTuru = (typeof YENI_OBJE_TURLERI)[number];

// The dictionary type asked for by the existence check; the kinds without one are not checked.
export const VARLIK_TIPI: Partial<Record<YeniObjeTuru, string>> = {
  view: "VIEW",
  synonym: "SYNONYM",
  procedure: "PROCEDURE",
  function: "FUNCTION",
  package: "PACKAGE",
  type: "TYPE",
  directory: "DIRECTORY",
};
// The source opened after a creation.
export const KAYNAK_TIPI: Partial<Record<YeniObjeTuru, string>> = {
  view: "VIEW",
  procedure: "PROCEDURE",
  function: "FUNCTION",
  package: "PACKAGE",
  type: "TYPE",
};
// Named without an owner in the statement and in the message.
export const SAHIPSIZ = new Set<YeniObjeTuru>(["directory", "user", "role", "dblink"]);

export const YETKI_LISTESI = [
  "CONNECT",
  "RESOURCE",
  "DBA",
  "CREATE SESSION",
  "CREATE TABLE",
  "CREATE VIEW",
  "CREATE PROCEDURE",
  "CREATE SEQUENCE",
  "CREATE SYNONYM",
  "CREATE TRIGGER",
  "CREATE TYPE",
  "CREATE JOB",
  "CREATE DATABASE LINK",
  "UNLIMITED TABLESPACE",
  "SELECT ANY TABLE",
] as const;
const ROLLER = new Set<string>(["CONNECT", "RESOURCE", "DBA"]);

export interface TipNiteligi {
  ad: string;
  tip: string;
}

export interface YeniObjeFormu {
  tur: YeniObjeTuru;
  owner: string;
  ad: string;
  sorgu: string;
  yenileme: "FORCE" | "COMPLETE" | "FAST";
  yenilemeZamani: "DEMAND" | "COMMIT";
  public: boolean;
  hedefOwner: string;
  hedef: string;
  donus: "VARCHAR2" | "NUMBER" | "DATE" | "BOOLEAN" | "CLOB";
  tipTuru: "object" | "varray" | "table";
  eleman: string;
  varrayBoyut: string;
  nitelikler: TipNiteligi[];
  finalDegil: boolean;
  paylasimli: boolean;
  mevcutKullanici: boolean;
  uzakKullanici: string;
  sifre: string;
  using: string;
  jobTuru: "PLSQL_BLOCK" | "STORED_PROCEDURE";
  eylem: string;
  baslangic: string;
  tekrar: string;
  etkin: boolean;
  aciklama: string;
  yol: string;
  yetkililer: string;
  okuma: boolean;
  yazma: boolean;
  profil: string;
  varsayilanTs: string;
  geciciTs: string;
  kota: string;
  kilitli: boolean;
  // In the order chosen.
  yetkiler: string[];
}

export function yeniObjeFormu(tur: YeniObjeTuru, owner: string): YeniObjeFormu {
  return {
    tur,
    owner,
    ad: "",
    sorgu: "",
    yenileme: "FORCE",
    yenilemeZamani: "DEMAND",
    public: false,
    hedefOwner: owner,
    hedef: "",
    donus: "VARCHAR2",
    tipTuru: "object",
    eleman: "",
    varrayBoyut: "100",
    nitelikler: [{ ad: "", tip: "" }],
    finalDegil: false,
    paylasimli: false,
    mevcutKullanici: false,
    uzakKullanici: "",
    sifre: "",
    using: "",
    jobTuru: "PLSQL_BLOCK",
    eylem: "",
    baslangic: "",
    tekrar: "",
    etkin: true,
    aciklama: "",
    yol: "",
    yetkililer: "",
    okuma: true,
    yazma: false,
    profil: "",
    varsayilanTs: "",
    geciciTs: "",
    kota: "",
    kilitli: false,
    yetkiler: [],
  };
}

// The owner the existence check asks with: none for a directory, PUBLIC for a public synonym.
export function varlikOwner(f: YeniObjeFormu): string | null {
  if (f.tur === "directory") return null;
  if (f.tur === "synonym" && f.public) return "PUBLIC";
  return f.owner;
}

// The owner field is hidden where the statement names none.
export function ownerGizli(f: YeniObjeFormu): boolean {
  return (
    (f.tur === "synonym" && f.public) ||
    (f.tur === "dblink" && f.public) ||
    f.tur === "directory" ||
    f.tur === "user" ||
    f.tur === "role"
  );
}

export function sorguGovdesi(sorgu: string): string {
  return sorgu.trim().replace(/(?:\s*;)+$/, "");
}

const listeAyir = (metin: string): string[] =>
  metin
    .split(",")
    .map((x) => adTemizle(x.trim()))
    .filter(Boolean);

// A password as a quoted identifier; one holding a double quote cannot be written.
const sifreYaz = (sifre: string, maske: boolean) => `"${maske ? SIFRE_MASKESI : sifre}"`;

export function yeniObjeAdi(f: YeniObjeFormu): string {
  return SAHIPSIZ.has(f.tur) ? f.ad : `${f.owner}.${f.ad}`;
}

type Metinler = { ifadeler: string[] } | { engel: Engel };

function yeniObjeMetinleri(f: YeniObjeFormu, maske: boolean): Metinler {
  const e = (...x: Engel): Metinler => ({ engel: x });
  const ok = (...ifadeler: string[]): Metinler => ({ ifadeler });
  const ad = nitelikli(f.owner, f.ad);
  const q = tirnakliAd;
  switch (f.tur) {
    case "view":
      if (!f.sorgu.trim()) return e("");
      return ok(`CREATE OR REPLACE VIEW ${ad} AS\n${sorguGovdesi(f.sorgu)}`);
    case "mview":
      if (!f.sorgu.trim()) return e("");
      return ok(
        [
          `CREATE MATERIALIZED VIEW ${ad}`,
          "   BUILD IMMEDIATE",
          `   REFRESH ${f.yenileme} ON ${f.yenilemeZamani}`,
          "AS",
          sorguGovdesi(f.sorgu),
        ].join("\n"),
      );
    case "synonym": {
      if (!f.hedef.trim()) return e("");
      const hedef = nitelikli(f.hedefOwner, f.hedef);
      return ok(
        f.public
          ? `CREATE OR REPLACE PUBLIC SYNONYM ${q(f.ad)} FOR ${hedef}`
          : `CREATE OR REPLACE SYNONYM ${ad} FOR ${hedef}`,
      );
    }
    case "procedure":
      return ok([`CREATE OR REPLACE PROCEDURE ${ad} AS`, "BEGIN", "   NULL;", "END;"].join("\n"));
    case "function":
      return ok([`CREATE OR REPLACE FUNCTION ${ad} RETURN ${f.donus} AS`, "BEGIN", "   RETURN NULL;", "END;"].join("\n"));
    case "package":
      return ok(
        [`CREATE OR REPLACE PACKAGE ${ad} IS`, "", "   PROCEDURE ornek;", "", "END;"].join("\n"),
        [`CREATE OR REPLACE PACKAGE BODY ${ad} IS`, "", "   PROCEDURE ornek IS", "   BEGIN", "      NULL;", "   END;", "", "END;"].join("\n"),
      );
    case "type": {
      const tip = (t: string) => t.trim() || "VARCHAR2(4000)";
      let govde: string;
      if (f.tipTuru === "varray") govde = ` VARRAY(${Math.max(1, Math.floor(Number(f.varrayBoyut)) || 1)}) OF ${tip(f.eleman)};`;
      else if (f.tipTuru === "table") govde = ` TABLE OF ${tip(f.eleman)};`;
      else {
        const n = f.nitelikler.filter((a) => a.ad).map((a) => `   ${q(a.ad)} ${tip(a.tip)}`);
        govde = ` OBJECT (\n${n.length ? n.join(",\n") : "   ID NUMBER"}\n)${f.finalDegil ? " NOT FINAL" : ""};`;
      }
      return ok(`CREATE OR REPLACE TYPE ${ad} AS${govde}\n/`);
    }
    case "dblink": {
      if (!f.using.trim() || (!f.mevcutKullanici && !f.uzakKullanici)) return e("");
      const baglan = f.mevcutKullanici
        ? "CONNECT TO CURRENT_USER"
        : `CONNECT TO ${q(f.uzakKullanici)} IDENTIFIED BY ${sifreYaz(f.sifre, maske)}`;
      return ok(
        [
          `CREATE ${f.paylasimli ? "SHARED " : ""}${f.public ? "PUBLIC " : ""}DATABASE LINK ${q(f.ad)}`,
          `  ${baglan}`,
          `  USING ${metinSabiti(f.using)}`,
        ].join("\n"),
      );
    }
    case "job": {
      if (!f.eylem.trim() && f.jobTuru !== "PLSQL_BLOCK") return e("");
      const eylem = f.eylem.trim() || "BEGIN NULL; END;";
      const baslangic = f.baslangic.trim()
        ? `TO_TIMESTAMP_TZ(${metinSabiti(f.baslangic.trim())}, 'YYYY-MM-DD HH24:MI:SS TZR')`
        : "SYSTIMESTAMP";
      const l = [
        "BEGIN",
        "  DBMS_SCHEDULER.CREATE_JOB(",
        `    job_name        => ${metinSabiti(nitelikli(f.owner, f.ad))},`,
        `    job_type        => '${f.jobTuru}',`,
        `    job_action      => ${metinSabiti(eylem)},`,
        `    start_date      => ${baslangic},`,
      ];
      if (f.tekrar.trim()) l.push(`    repeat_interval => ${metinSabiti(f.tekrar.trim())},`);
      l.push(`    enabled         => ${f.etkin ? "TRUE" : "FALSE"},`, `    comments        => ${metinSabiti(f.aciklama)});`, "END;");
      return ok(l.join("\n"));
    }
    case "directory": {
      if (!f.yol.trim()) return e("");
      const l = [`CREATE OR REPLACE DIRECTORY ${q(f.ad)} AS ${metinSabiti(f.yol.trim())}`];
      const yetki = [f.okuma ? "READ" : "", f.yazma ? "WRITE" : ""].filter(Boolean).join(", ");
      if (yetki) for (const g of listeAyir(f.yetkililer)) l.push(`GRANT ${yetki} ON DIRECTORY ${q(f.ad)} TO ${q(g)}`);
      return ok(...l);
    }
    case "user": {
      if (!f.sifre) return e("");
      const l = [`CREATE USER ${q(f.ad)} IDENTIFIED BY ${sifreYaz(f.sifre, maske)}`];
      if (f.varsayilanTs) l.push(`  DEFAULT TABLESPACE ${q(f.varsayilanTs)}`);
      if (f.geciciTs) l.push(`  TEMPORARY TABLESPACE ${q(f.geciciTs)}`);
      if (f.kota.trim() && f.varsayilanTs) {
        const kota = f.kota.trim().toUpperCase();
        if (!/^(?:\d+[KMGT]?|UNLIMITED)$/.test(kota)) return e("yeniobje.kota-gecersiz", f.kota.trim());
        l.push(`  QUOTA ${kota} ON ${q(f.varsayilanTs)}`);
      }
      if (f.profil) l.push(`  PROFILE ${q(f.profil)}`);
      if (f.kilitli) l.push("  ACCOUNT LOCK");
      const sirali = [...f.yetkiler.filter((y) => ROLLER.has(y)), ...f.yetkiler.filter((y) => !ROLLER.has(y))];
      const ifadeler = [l.join("\n")];
      if (sirali.length) ifadeler.push(`GRANT ${yetkiMetni(sirali)} TO ${q(f.ad)}`);
      return ok(...ifadeler);
    }
    case "role": {
      const l = [`CREATE ROLE ${q(f.ad)}${f.sifre ? ` IDENTIFIED BY ${sifreYaz(f.sifre, maske)}` : ""}`];
      if (f.yetkiler.length) l.push(`GRANT ${yetkiMetni(f.yetkiler)} TO ${q(f.ad)}`);
      for (const g of listeAyir(f.yetkililer)) l.push(`GRANT ${q(f.ad)} TO ${q(g)}`);
      return ok(...l);
    }
  }
}

// Only entries of the fixed list are written, so a forged entry cannot add SQL.
const yetkiMetni = (l: readonly string[]) => l.filter((y) => (YETKI_LISTESI as readonly string[]).includes(y)).join(", ");

export function yeniObjeIfadeleri(f: YeniObjeFormu): Uretim {
  if (!f.ad) return engelli(...SESSIZ);
  if ((f.tur === "user" || f.tur === "role" || f.tur === "dblink") && f.sifre.includes('"'))
    return engelli("yeniobje.sifre-tirnak");
  const m = yeniObjeMetinleri(f, false);
  if ("engel" in m) return engelli(...m.engel);
  const g = yeniObjeMetinleri(f, true);
  return hazir(m.ifadeler, "ifadeler" in g ? g.ifadeler : m.ifadeler);
}

// ---- single statements of the object views ----

export const tekIfade = {
  indeksSil: (o: string, a: string) => `DROP INDEX ${nitelikli(o, a)}`,
  indeksKullanilamaz: (o: string, a: string) => `ALTER INDEX ${nitelikli(o, a)} UNUSABLE`,
  indeksYenile: (o: string, a: string, online = true) => `ALTER INDEX ${nitelikli(o, a)} REBUILD${online ? " ONLINE" : ""}`,
  triggerDurum: (o: string, a: string, etkin: boolean) => `ALTER TRIGGER ${nitelikli(o, a)} ${etkin ? "ENABLE" : "DISABLE"}`,
  triggerSil: (o: string, a: string) => `DROP TRIGGER ${nitelikli(o, a)}`,
  kisitDurum: (o: string, t: string, a: string, durum: "ENABLE" | "ENABLE NOVALIDATE" | "DISABLE") =>
    `ALTER TABLE ${nitelikli(o, t)} ${durum} CONSTRAINT ${tirnakliAd(a)}`,
  kisitSil: (o: string, t: string, a: string, cascade = false) =>
    `ALTER TABLE ${nitelikli(o, t)} DROP CONSTRAINT ${tirnakliAd(a)}${cascade ? " CASCADE" : ""}`,
  sequenceSil: (o: string, a: string) => `DROP SEQUENCE ${nitelikli(o, a)}`,
  tabloSil: (o: string, a: string, purge = false) => `DROP TABLE ${nitelikli(o, a)}${purge ? " PURGE" : ""}`,
  tabloBosalt: (o: string, a: string) => `TRUNCATE TABLE ${nitelikli(o, a)}`,
  tabloAdlandir: (o: string, a: string, yeni: string) => `ALTER TABLE ${nitelikli(o, a)} RENAME TO ${tirnakliAd(yeni)}`,
  kullaniciAc: (k: string) => `ALTER USER ${tirnakliAd(k)} ACCOUNT UNLOCK`,
  // A password with a double quote cannot be written: null.
  kullaniciSifresi: (k: string, sifre: string) => (sifre.includes('"') ? null : `ALTER USER ${tirnakliAd(k)} IDENTIFIED BY "${sifre}"`),
  tabloVerisi: (o: string, a: string) => `SELECT * FROM ${nitelikli(o, a)}`,
  revoke: (o: string, t: string, yetkiler: string, grantee: string) =>
    `REVOKE ${yetkilerAyikla(yetkiler)} ON ${nitelikli(o, t)}\n   FROM ${tirnakliAd(grantee)}`,
  istatistik: (o: string, t: string) =>
    `BEGIN\n   DBMS_STATS.GATHER_TABLE_STATS(ownname => ${metinSabiti(o)}, tabname => ${metinSabiti(t)});\nEND;`,
  mviewYenile: (o: string, a: string, tam: boolean) =>
    `BEGIN\n   DBMS_MVIEW.REFRESH(${metinSabiti(`${o}.${a}`)}, method => '${tam ? "C" : "?"}');\nEND;`,
  mviewLoglari: (o: string) =>
    [
      "SELECT log_owner, master, log_table, rowids, primary_key, filter_columns",
      "  FROM all_mview_logs",
      ` WHERE log_owner = ${metinSabiti(o)}`,
      " ORDER BY master",
    ].join("\n"),
};

// A revoke's privileges from the dictionary's comma list; only privilege words pass.
function yetkilerAyikla(metin: string): string {
  return metin
    .split(",")
    .map((y) => y.trim())
    .filter((y) => /^[A-Z][A-Z ]*$/.test(y))
    .join(", ");
}
