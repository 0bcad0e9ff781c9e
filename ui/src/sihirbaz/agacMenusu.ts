// The object tree's wizard items: new objects in an owner, the create item of a type row, and the table,
// sequence and materialized-view actions. Each item opens its wizard or approved-statement dialog.
import { arayuzMetin } from "../dil/metin";
import { YENI_TUR_ETIKETI, type YeniTuru } from "../kisayol/menu";
import { sihirbazAc, yeniIstegi, type SihirbazIstegi } from "./Katman";
import { adTemizle, tekIfade } from "./uretec";

export interface AgacMenuOgesi {
  metin: string;
  eylem: () => void;
  baslik?: boolean;
}

const SAHIP_TURLERI: readonly YeniTuru[] = ["table", "view", "mview", "sequence", "synonym", "index", "type", "procedure", "function", "package", "trigger", "job"];
const TIP_TURU: Record<string, YeniTuru> = {
  TABLE: "table",
  SEQUENCE: "sequence",
  VIEW: "view",
  "MATERIALIZED VIEW": "mview",
  SYNONYM: "synonym",
  PROCEDURE: "procedure",
  FUNCTION: "function",
  PACKAGE: "package",
  INDEX: "index",
  TYPE: "type",
  "DATABASE LINK": "dblink",
  JOB: "job",
  DIRECTORY: "directory",
};

const olustur = (tur: YeniTuru) => arayuzMetin("yeniobje.menu-olustur", arayuzMetin(YENI_TUR_ETIKETI[tur]));

export function ownerMenusu(owner: string, ac: (i: SihirbazIstegi) => void = sihirbazAc): AgacMenuOgesi[] {
  return [
    { metin: arayuzMetin("agac.sema-yeni", owner), eylem: () => {}, baslik: true },
    ...SAHIP_TURLERI.map((tur) => ({ metin: olustur(tur), eylem: () => ac(yeniIstegi(tur, owner)) })),
  ];
}

export function tipMenusu(owner: string, tip: string, ac: (i: SihirbazIstegi) => void = sihirbazAc): AgacMenuOgesi[] {
  const tur = TIP_TURU[tip];
  return tur ? [{ metin: olustur(tur), eylem: () => ac(yeniIstegi(tur, owner)) }] : [];
}

// Items of an object row that go before the tree's own (sequence) and after them (table, materialized view).
export function objeSihirbazMenusu(
  owner: string,
  tip: string,
  ad: string,
  ek: { onSorguAc?: (sql: string, baslik: string) => void },
  ac: (i: SihirbazIstegi) => void = sihirbazAc,
): { once: AgacMenuOgesi[]; sonra: AgacMenuOgesi[] } {
  const m = (anahtar: string, eylem: () => void, ...arg: unknown[]): AgacMenuOgesi => ({ metin: arayuzMetin(anahtar, ...arg), eylem });
  const oa = `${owner}.${ad}`;
  const ifade = (i: Extract<SihirbazIstegi, { tur: "ifade" }>["ifade"]) => ac({ tur: "ifade", owner, ifade: i });
  if (tip === "SEQUENCE")
    return {
      once: [
        m("sequence.degistir-menu", () => ac({ tur: "sequence", owner, ad })),
        m("ortak.sil", () => ifade({ baslik: arayuzMetin("sequence.sil-baslik", oa), sql: () => tekIfade.sequenceSil(owner, ad), tehlike: true })),
      ],
      sonra: [],
    };
  if (tip === "TABLE")
    return {
      once: [],
      sonra: [
        m("yeniobje.menu-ekle", () => ac({ tur: "indeks", owner, tablo: ad }), arayuzMetin("obje-tip.INDEX")),
        m("yeniobje.menu-olustur", () => ac({ tur: "trigger", owner, tablo: ad }), arayuzMetin("obje-tip.TRIGGER")),
        m("kolon.ekle-menu", () => ac({ tur: "kolon", owner, tablo: ad })),
        m("kisit.ekle-menu", () => ac({ tur: "kisit", owner, tablo: ad, kisitTuru: "P" })),
        m("kisit.ekle-check-menu", () => ac({ tur: "kisit", owner, tablo: ad, kisitTuru: "C" })),
        m("tablo.rename-menu", () =>
          ifade({
            baslik: arayuzMetin("tablo.rename-baslik", oa),
            sql: (_s, yeni) => tekIfade.tabloAdlandir(owner, ad, yeni),
            girdi: { etiket: arayuzMetin("tablo.rename-etiket"), temizle: adTemizle },
          }),
        ),
        m("tablo.truncate-menu", () =>
          ifade({ baslik: arayuzMetin("tablo.truncate-baslik", oa), sql: () => tekIfade.tabloBosalt(owner, ad), tehlike: true, uyari: arayuzMetin("tablo.truncate-notu") }),
        ),
        m("tablo.sil-menu", () =>
          ifade({
            baslik: arayuzMetin("tablo.sil-baslik", oa),
            sql: (purge) => tekIfade.tabloSil(owner, ad, purge),
            tehlike: true,
            secenek: arayuzMetin("tablo.sil-purge"),
            uyari: arayuzMetin("tablo.sil-notu"),
          }),
        ),
      ],
    };
  if (tip === "MATERIALIZED VIEW") {
    const sonra = [
      m("mview.refresh-menu", () =>
        ifade({ baslik: arayuzMetin("mview.refresh-baslik", oa), sql: (tam) => tekIfade.mviewYenile(owner, ad, tam), secenek: arayuzMetin("mview.tam"), tur: "dba" }),
      ),
    ];
    const sorgu = ek.onSorguAc;
    if (sorgu) sonra.push(m("mview.log-menu", () => sorgu(tekIfade.mviewLoglari(owner), arayuzMetin("mview.log-baslik", owner))));
    return { once: [], sonra };
  }
  return { once: [], sonra: [] };
}
