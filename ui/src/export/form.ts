// The rows of the DDL, data and output settings steps: each field's control, values, range and enabling rule.
import { SAYI_ARALIKLARI, type ExportAyarlari } from "./ayarlar";

export type FormBolumu = "ddl" | "veri" | "cikti";

export type FormSatiri = {
  alan: string;
  ipucu?: boolean;
  // Disabled while this does not hold.
  kosul?: (a: ExportAyarlari) => boolean;
} & (
  | { tur: "anahtar" }
  | { tur: "sayi"; en: number; ust: number; birim: string }
  | { tur: "metin"; mono?: boolean; klasor?: boolean }
  | { tur: "secim"; degerler: readonly string[] }
  | { tur: "dilim"; degerler: readonly string[] }
);

export interface FormGrubu {
  grup: string;
  satirlar: FormSatiri[];
}

const IPUCLU = new Set([
  "drop", "orReplace", "sonlandirici", "semaAdi", "uzunlukSemantigi", "gorunmezSutunlar", "storage", "tablespace",
  "tablespaceEsleme", "constraintler", "fkSona", "indexler", "grantlar", "sequenceBaslangic", "istatistik",
  "insertTuru", "satirLimiti", "siralama", "whereFiltresi", "tarihBicimi", "lob", "csvBom", "xlsxDuzen", "xlsxTipli",
  "jsonBicimi", "altKlasor", "zip", "duzen", "adKalibi", "bagimlilikSirasi", "anaBetik", "baslikYorumu", "bolmeMb",
  "paralel", "hataOlursa", "devamEt", "bitince",
]);

const a = (alan: string): FormSatiri => ({ alan, tur: "anahtar" });
const d = (alan: string, ...degerler: string[]): FormSatiri => ({ alan, tur: "dilim", degerler });
const m = (alan: string, kosul?: FormSatiri["kosul"]): FormSatiri => ({ alan, tur: "metin", mono: true, kosul });
const s = (alan: string, birim: string, kosul?: FormSatiri["kosul"]): FormSatiri => {
  const [, en, ust] = SAYI_ARALIKLARI[alan] ?? ["veri", 0, 0];
  return { alan, tur: "sayi", en, ust, birim, kosul };
};

const GRUPLAR: Record<FormBolumu, FormGrubu[]> = {
  ddl: [
    {
      grup: "ifade",
      satirlar: [
        d("drop", "yok", "drop", "drop-if-exists"),
        a("orReplace"),
        d("sonlandirici", ";", ";/", "yok"),
        a("pretty"),
        d("semaAdi", "yok", "kaynak", "yeniden"),
        m("hedefSema", (x) => x.ddl.semaAdi === "yeniden"),
        d("uzunlukSemantigi", "kaynak", "byte", "char", "yok"),
        a("varsayilanlar"),
        a("gorunmezSutunlar"),
      ],
    },
    {
      grup: "fiziksel",
      satirlar: [
        a("storage"),
        d("tablespace", "yok", "kaynak", "esle"),
        m("tablespaceEsleme", (x) => x.ddl.tablespace === "esle"),
        a("segment"),
        a("bolumleme"),
      ],
    },
    {
      grup: "bagli",
      satirlar: [
        d("constraintler", "yok", "icinde", "ayri"),
        a("fkSona"),
        d("indexler", "yok", "icinde", "ayri"),
        a("triggerlar"),
        a("grantlar"),
        a("yorumlar"),
        d("sequenceBaslangic", "tanim", "guncel", "bir"),
        a("istatistik"),
      ],
    },
  ],
  veri: [
    {
      grup: "bicim",
      satirlar: [
        d("insertTuru", "tek", "all", "merge"),
        s("commitSikligi", "satir"),
        s("satirLimiti", "satir"),
        d("siralama", "yok", "pk"),
        m("whereFiltresi"),
      ],
    },
    {
      grup: "deger",
      satirlar: [
        d("tarihBicimi", "to_date", "literal", "iso"),
        d("nullGosterimi", "bos", "NULL", "\\N"),
        d("ondalik", ".", ","),
        d("lob", "atla", "satir-ici", "harici"),
        s("lobSinirKb", "KB", (x) => x.veri.lob === "satir-ici"),
      ],
    },
    {
      grup: "csv",
      satirlar: [d("csvAyirici", ",", ";", "tab", "|"), a("csvBaslik"), a("csvTirnak"), a("csvBom")],
    },
    {
      grup: "xlsxjson",
      satirlar: [d("xlsxDuzen", "obje-basina", "tek-kitap"), a("xlsxTipli"), d("jsonBicimi", "dizi", "ndjson")],
    },
  ],
  cikti: [
    {
      grup: "konum",
      satirlar: [
        { alan: "dizin", tur: "metin", mono: true, klasor: true },
        m("altKlasor"),
        d("mevcutDosya", "uzerine", "sor", "atla", "numarala"),
        a("zip"),
      ],
    },
    {
      grup: "duzen",
      satirlar: [
        d("duzen", "tek", "obje-basina", "tip-klasorleri"),
        m("adKalibi"),
        a("bagimlilikSirasi"),
        a("anaBetik"),
        a("baslikYorumu"),
      ],
    },
    {
      grup: "metin",
      satirlar: [
        { alan: "kodlama", tur: "secim", degerler: ["UTF-8", "UTF-8-BOM", "ISO-8859-9", "Windows-1254"] },
        d("satirSonu", "LF", "CRLF"),
        s("bolmeMb", "MB"),
      ],
    },
    {
      grup: "kosu",
      satirlar: [
        s("paralel", "oturum"),
        s("tampon", "satir"),
        d("hataOlursa", "devam", "dur"),
        a("devamEt"),
        d("bitince", "klasor", "bildir", "yok"),
      ],
    },
  ],
};

for (const gruplar of Object.values(GRUPLAR))
  for (const g of gruplar) for (const r of g.satirlar) r.ipucu = IPUCLU.has(r.alan);

export function formGruplari(bolum: FormBolumu): readonly FormGrubu[] {
  return GRUPLAR[bolum];
}

export function satirEtkin(r: FormSatiri, a: ExportAyarlari): boolean {
  return r.kosul ? r.kosul(a) : true;
}
