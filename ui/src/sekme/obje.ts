// Opening an object from anywhere in the program: which types open, whether a table gets its describe tab or a
// source tab, the tab's id and title; and which definition of a word an editor's go-to-definition or a call-stack
// frame opens.
import { arayuzMetin } from "../dil/metin";
import type { ObjeIstegi } from "./arayuz";
import { describeBasligi, describeSekmeId, kaynakBasligi, kaynakSekmeId, type DescribeHedefi, type KaynakHedefi } from "../depolar/sekmeler";

export const KAYNAK_TIPLERI: ReadonlySet<string> = new Set([
  "PACKAGE",
  "PACKAGE BODY",
  "PROCEDURE",
  "FUNCTION",
  "TRIGGER",
  "VIEW",
  "TYPE",
  "TYPE BODY",
  "TABLE",
  "SEQUENCE",
  "DATABASE LINK",
  "MATERIALIZED VIEW",
  "INDEX",
  "SYNONYM",
]);

export const DDL_TIPLERI: ReadonlySet<string> = new Set([
  "TABLE",
  "VIEW",
  "MATERIALIZED VIEW",
  "SEQUENCE",
  "TRIGGER",
  "TYPE",
  "TYPE BODY",
  "PROCEDURE",
  "FUNCTION",
  "PACKAGE",
  "PACKAGE BODY",
  "DATABASE LINK",
]);

// The frame's request, and the member tab that a source view asks for.
export interface ObjeAcma extends ObjeIstegi {
  uye?: string | null;
}

export type ObjeKarari =
  | { tur: "desteklenmiyor"; metin: string }
  | { tur: "describe"; id: string; baslik: string; describe: Omit<DescribeHedefi, "n"> }
  | { tur: "kaynak"; id: string; baslik: string; kaynak: KaynakHedefi };

export function objeKarari(a: ObjeAcma): ObjeKarari {
  const tip = a.tip.trim().toUpperCase();
  const ddl = a.ddl === true;
  if (!(ddl ? DDL_TIPLERI : KAYNAK_TIPLERI).has(tip)) {
    return { tur: "desteklenmiyor", metin: arayuzMetin("kaynak.tip-desteklenmiyor", a.owner, a.obje, tip) };
  }
  if (tip === "TABLE" && !ddl) {
    return {
      tur: "describe",
      id: describeSekmeId(a.owner, a.obje),
      baslik: describeBasligi(a.obje),
      describe: { owner: a.owner, ad: a.obje, sekme: a.hedef ?? null },
    };
  }
  const kaynak: KaynakHedefi = {
    owner: a.owner,
    tip,
    obje: a.obje,
    hedef: a.hedef ?? null,
    satir: a.satir ?? null,
    ddl,
    uye: a.uye ?? null,
  };
  return { tur: "kaynak", id: kaynakSekmeId(kaynak), baslik: kaynakBasligi(kaynak), kaynak };
}

// ---- definitions -------------------------------------------------------------------------------------------------

export interface Tanim {
  owner: string;
  tip: string;
  ad: string;
}

export const tanimListesi = (x: unknown): Tanim[] =>
  Array.isArray(x)
    ? x.filter(
        (t): t is Tanim =>
          typeof t === "object" && t !== null && typeof t.owner === "string" && typeof t.tip === "string" && typeof t.ad === "string",
      )
    : [];

const ayniAd = (a: string, b: string) => a.toLocaleUpperCase("en-US") === b.toLocaleUpperCase("en-US");

export type TanimKarari = { tur: "ac"; acma: ObjeAcma } | { tur: "yok"; metin: string };

// Go-to-definition of `kelime` with an optional qualifier. `bul` answers the index's definitions of a word.
export async function tanimKarari(
  kelime: string,
  niteleyici: string | null,
  bul: (kelime: string) => Promise<Tanim[]>,
): Promise<TanimKarari> {
  const ac = (t: Tanim, hedef?: string): TanimKarari => ({
    tur: "ac",
    acma: { owner: t.owner, tip: t.tip, obje: t.ad, ...(hedef ? { hedef } : {}) },
  });
  if (niteleyici) {
    // OWNER.NAME first; else PACKAGE.MEMBER: the body of the package, at the member.
    const sahipli = (await bul(kelime)).find((t) => ayniAd(t.owner, niteleyici));
    if (sahipli) return ac(sahipli);
    const paket = (await bul(niteleyici))[0];
    if (paket) return { tur: "ac", acma: { owner: paket.owner, tip: "PACKAGE BODY", obje: paket.ad, hedef: kelime } };
    return { tur: "yok", metin: arayuzMetin("mesaj.tanim-yok", `${niteleyici}.${kelime}`) };
  }
  const ilk = (await bul(kelime))[0];
  return ilk ? ac(ilk) : { tur: "yok", metin: arayuzMetin("mesaj.tanim-yok", kelime) };
}

// A call-stack frame: the definitions of that owner (all of them when the owner has none), a body before its
// declaring part, else the first; at the line.
export function yiginKarari(tanimlar: readonly Tanim[], owner: string, ad: string, satir: number): TanimKarari {
  const sahipli = tanimlar.filter((t) => ayniAd(t.owner, owner));
  const adaylar = sahipli.length > 0 ? sahipli : tanimlar;
  const secilen = adaylar.find((t) => t.tip === "PACKAGE BODY" || t.tip === "TYPE BODY") ?? adaylar[0];
  if (!secilen) return { tur: "yok", metin: arayuzMetin("mesaj.tanim-yok", `${owner}.${ad}`) };
  return { tur: "ac", acma: { owner: secilen.owner, tip: secilen.tip, obje: secilen.ad, satir } };
}

// ---- the debugger's location ---------------------------------------------------------------------------------

const govdeMi = (tip: string) => tip.endsWith(" BODY");

// The unit the debugger stopped in: the owner's definition of the wanted kind (body or spec), else the owner's,
// else the first; a package found when the body is meant opens as its body.
export function debugTanimi(tanimlar: readonly Tanim[], owner: string, govde: boolean): Tanim | null {
  const sahipli = tanimlar.filter((t) => ayniAd(t.owner, owner));
  const t = sahipli.find((x) => govdeMi(x.tip) === govde) ?? sahipli[0] ?? tanimlar[0];
  if (!t) return null;
  return govde && t.tip === "PACKAGE" ? { ...t, tip: "PACKAGE BODY" } : t;
}

// With no definition in the index, the source is fetched by these types in turn.
export function debugKaynakTipleri(govde: boolean, satirVar: boolean): readonly string[] {
  if (satirVar) return ["PACKAGE BODY", "PROCEDURE", "FUNCTION", "TRIGGER", "TYPE BODY"];
  if (govde) return ["PACKAGE BODY", "TYPE BODY"];
  return ["PROCEDURE", "FUNCTION", "PACKAGE", "TRIGGER", "TYPE"];
}
