// The schema export's settings record as the front end holds it: the defaults, the types a user can pick, the
// normalisation of a record that comes back from a saved profile, and the early check of name patterns.

export const BILINEN_TIPLER = [
  "TABLE",
  "VIEW",
  "MATERIALIZED VIEW",
  "SEQUENCE",
  "PACKAGE",
  "PROCEDURE",
  "FUNCTION",
  "TRIGGER",
  "TYPE",
  "SYNONYM",
  "INDEX",
  "DB LINK",
  "JOB",
  "GRANT",
  "COMMENT",
] as const;
// Stand for what is attached to other objects, not objects of their own.
export const SANAL_TIPLER: ReadonlySet<string> = new Set(["GRANT", "COMMENT"]);
export const KOD_TIPLERI = ["PACKAGE", "PROCEDURE", "FUNCTION", "TRIGGER", "TYPE", "VIEW"] as const;
export const VERI_BICIMLERI = ["insert", "csv", "xlsx", "json", "sqlldr"] as const;

export interface SeciliObje {
  owner: string;
  ad: string;
  tip: string;
}

export interface Kural {
  tip: string;
  bul: string;
  degistir: string;
  not: string;
}

export interface Kapsam {
  semalar: string[];
  tipler: string[];
  dahil: string;
  haric: string;
  bagimlilar: boolean;
  sistemHaric: boolean;
  yalnizValid: boolean;
  seciliObjeler: SeciliObje[];
}

export type Bolum = "kapsam" | "ddl" | "veri" | "cikti";
type Deger = string | number | boolean | unknown[];

export interface ExportAyarlari {
  kapsam: Kapsam;
  ddl: Record<string, Deger> & { dahil: boolean; kurallar: Kural[]; dosyaBasi: string; dosyaSonu: string };
  veri: Record<string, Deger> & { dahil: boolean; bicimler: string[] };
  cikti: Record<string, Deger> & {
    dizin: string;
    altKlasor: string;
    mevcutDosya: string;
    duzen: string;
    adKalibi: string;
    paralel: number;
    tampon: number;
    bolmeMb: number;
    devamEt: boolean;
  };
}

export function varsayilanAyarlar(): ExportAyarlari {
  return {
    kapsam: {
      semalar: [],
      tipler: BILINEN_TIPLER.slice(0, 10),
      dahil: "",
      haric: "",
      bagimlilar: true,
      sistemHaric: true,
      yalnizValid: false,
      seciliObjeler: [],
    },
    ddl: {
      dahil: true,
      drop: "yok",
      orReplace: true,
      sonlandirici: ";",
      pretty: true,
      semaAdi: "kaynak",
      hedefSema: "",
      uzunlukSemantigi: "kaynak",
      varsayilanlar: true,
      gorunmezSutunlar: true,
      storage: false,
      tablespace: "kaynak",
      tablespaceEsleme: "",
      segment: false,
      bolumleme: true,
      constraintler: "ayri",
      fkSona: true,
      indexler: "ayri",
      triggerlar: true,
      grantlar: true,
      yorumlar: true,
      sequenceBaslangic: "guncel",
      istatistik: false,
      kurallar: [],
      dosyaBasi: "",
      dosyaSonu: "",
    },
    veri: {
      dahil: true,
      bicimler: ["insert"],
      insertTuru: "all",
      commitSikligi: 1000,
      satirLimiti: 0,
      siralama: "pk",
      whereFiltresi: "",
      tarihBicimi: "to_date",
      nullGosterimi: "bos",
      ondalik: ".",
      lob: "satir-ici",
      lobSinirKb: 32,
      csvAyirici: ",",
      csvBaslik: true,
      csvTirnak: false,
      csvBom: true,
      xlsxDuzen: "obje-basina",
      xlsxTipli: true,
      jsonBicimi: "dizi",
    },
    cikti: {
      dizin: "",
      altKlasor: "{baglanti}_{tarih}",
      mevcutDosya: "sor",
      zip: false,
      duzen: "tip-klasorleri",
      adKalibi: "{sema}.{obje}.sql",
      bagimlilikSirasi: true,
      anaBetik: true,
      baslikYorumu: true,
      kodlama: "UTF-8",
      satirSonu: "LF",
      bolmeMb: 10,
      paralel: 4,
      tampon: 5000,
      hataOlursa: "devam",
      devamEt: true,
      bitince: "klasor",
    },
  };
}

// Ranges of the number fields: section, minimum, maximum.
export const SAYI_ARALIKLARI: Readonly<Record<string, readonly ["veri" | "cikti", number, number]>> = {
  paralel: ["cikti", 1, 8],
  tampon: ["cikti", 100, 50_000],
  bolmeMb: ["cikti", 0, 4096],
  commitSikligi: ["veri", 1, 1_000_000],
  satirLimiti: ["veri", 0, 1_000_000_000],
  lobSinirKb: ["veri", 1, 1_048_576],
};

const kelepce = (n: number, en: number, ust: number) => Math.min(ust, Math.max(en, Math.round(n)));

// A typed value goes into its range at once; what is not a number counts as 0 first.
export function aralikta(alan: string, deger: unknown): number {
  const [, en, ust] = SAYI_ARALIKLARI[alan] ?? ["veri", -Infinity, Infinity];
  const n = typeof deger === "number" ? deger : Number(deger);
  return kelepce(Number.isFinite(n) ? n : 0, en, ust);
}

const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === "object" && x !== null && !Array.isArray(x);
const ayniTur = (a: unknown, b: unknown) => (Array.isArray(a) ? Array.isArray(b) : typeof a === typeof b && !Array.isArray(b));
const metinMi = (x: unknown): x is string => typeof x === "string";

// A record of any shape becomes a full settings record: fields of the right kind are kept, the others get their
// defaults, unknown fields go.
export function normallestir(deger: unknown): ExportAyarlari {
  const v = varsayilanAyarlar();
  if (!nesneMi(deger)) return v;
  const sonuc = v as unknown as Record<Bolum, Record<string, unknown>>;
  for (const bolum of ["kapsam", "ddl", "veri", "cikti"] as const) {
    const gelen = deger[bolum];
    if (!nesneMi(gelen)) continue;
    for (const alan of Object.keys(sonuc[bolum])) {
      if (alan in gelen && ayniTur(sonuc[bolum][alan], gelen[alan])) sonuc[bolum][alan] = gelen[alan];
    }
  }
  const k = v.kapsam;
  k.tipler = k.tipler.filter((t) => (BILINEN_TIPLER as readonly unknown[]).includes(t));
  k.semalar = k.semalar.filter(metinMi).map((s) => s.trim().toUpperCase()).filter((s) => s !== "");
  k.seciliObjeler = k.seciliObjeler
    .filter((o): o is SeciliObje => nesneMi(o) && metinMi(o.owner) && metinMi(o.ad) && metinMi(o.tip))
    .map((o) => ({ owner: o.owner, ad: o.ad, tip: o.tip }));
  v.ddl.kurallar = (v.ddl.kurallar as unknown[])
    .filter((r): r is Record<string, unknown> => nesneMi(r) && metinMi(r.bul) && r.bul !== "")
    .map((r) => ({
      tip: metinMi(r.tip) && r.tip !== "" ? r.tip : "hepsi",
      bul: r.bul as string,
      degistir: metinMi(r.degistir) ? r.degistir : "",
      not: metinMi(r.not) ? r.not : "",
    }));
  const bicimler = (v.veri.bicimler as unknown[]).filter((b): b is string =>
    (VERI_BICIMLERI as readonly unknown[]).includes(b),
  );
  v.veri.bicimler = bicimler.length > 0 ? bicimler : ["insert"];
  const d = varsayilanAyarlar();
  for (const [alan, [bolum, en, ust]] of Object.entries(SAYI_ARALIKLARI)) {
    const x = v[bolum][alan];
    v[bolum][alan] = typeof x === "number" && Number.isFinite(x) ? kelepce(x, en, ust) : (d[bolum][alan] as number);
  }
  return v;
}

// The scope as the main window prefills it from the tree or the Recent panel.
export interface OnSecim {
  semalar: string[];
  tipler: string[];
  objeler: SeciliObje[];
}

export function onSecimOku(x: unknown): OnSecim | null {
  if (!nesneMi(x)) return null;
  const liste = (y: unknown) => (Array.isArray(y) ? y : []);
  return {
    semalar: liste(x.semalar).filter(metinMi),
    tipler: liste(x.tipler).filter(metinMi),
    objeler: liste(x.objeler).filter(
      (o): o is SeciliObje => nesneMi(o) && metinMi(o.owner) && metinMi(o.ad) && metinMi(o.tip),
    ),
  };
}

// The starting settings: the defaults with a prefill applied.
export function onSecimliAyarlar(on: OnSecim | null): ExportAyarlari {
  const a = varsayilanAyarlar();
  if (!on) return a;
  a.kapsam.seciliObjeler = on.objeler.map((o) => ({ owner: o.owner, ad: o.ad, tip: o.tip }));
  a.kapsam.semalar = [...on.semalar];
  if (on.objeler.length > 0) {
    a.kapsam.tipler = [];
    a.kapsam.bagimlilar = false;
  } else if (on.tipler.length > 0) {
    a.kapsam.tipler = on.tipler.filter((t) => (BILINEN_TIPLER as readonly string[]).includes(t));
  }
  return a;
}

// Comma-separated, trimmed, empty pieces dropped.
export function kaliplar(metin: string): string[] {
  return metin
    .split(",")
    .map((s) => s.trim())
    .filter((s) => s !== "");
}

const KACIS = /[.*+?^${}()|[\]\\/]/g;

// The pattern as a regular expression: "re:" text as it stands, LIKE patterns anchored with % and _ as wildcards;
// both caseless. Only "re:" patterns can fail: the error is the engine's message.
export function kalipDenetle(kalip: string): string | null {
  try {
    kalipIfadesi(kalip);
    return null;
  } catch (e) {
    return e instanceof Error ? e.message : String(e);
  }
}

export function kalipIfadesi(kalip: string): RegExp {
  if (kalip.startsWith("re:")) return new RegExp(kalip.slice(3), "i");
  let govde = "";
  for (const c of kalip) govde += c === "%" ? "[\\s\\S]*" : c === "_" ? "[\\s\\S]" : c.replace(KACIS, "\\$&");
  return new RegExp(`^${govde}$`, "i");
}

// The first failing pattern's message among the include and exclude texts, or null.
export function kapsamKalipHatasi(k: Pick<Kapsam, "dahil" | "haric">): string | null {
  for (const p of [...kaliplar(k.dahil), ...kaliplar(k.haric)]) {
    const h = kalipDenetle(p);
    if (h !== null) return h;
  }
  return null;
}

export const jsonEsit = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);
