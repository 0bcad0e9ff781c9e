// The describe view's table and row actions as requests for the approved-statement dialog: title, statement,
// danger, warning, option and input. Pure; the statements themselves are the object views' single statements.
import { arayuzMetin } from "../dil/metin";
import type { TekIfadeIstegi } from "../sihirbaz/Katman";
import type { MevcutKolon } from "../sihirbaz/TabloSihirbazlari";
import { adTemizle, tekIfade } from "../sihirbaz/uretec";
import { hucre, KARAKTER_TIPLERI, type Satir } from "./model";

export type EylemSonrasi = "yenile" | "mesaj" | "adlandir";

export interface EylemIstegi extends Omit<TekIfadeIstegi, "sonra"> {
  // The button's text key, for the button that makes the request.
  dugme: string;
  tehlike: boolean;
  tur: "dba" | "ddl";
  ardindan: EylemSonrasi;
}

const sabit = (s: string) => () => s;

export function tabloEylemleri(owner: string, ad: string): EylemIstegi[] {
  const t = `${owner}.${ad}`;
  return [
    {
      dugme: "desc.stats-topla",
      baslik: arayuzMetin("desc.stats-baslik", t),
      sql: sabit(tekIfade.istatistik(owner, ad)),
      tehlike: false,
      tur: "dba",
      ardindan: "yenile",
    },
    {
      dugme: "tablo.rename-menu",
      baslik: arayuzMetin("tablo.rename-baslik", t),
      sql: (_s, yeni) => tekIfade.tabloAdlandir(owner, ad, yeni),
      tehlike: false,
      girdi: { etiket: arayuzMetin("tablo.rename-etiket"), temizle: adTemizle },
      tur: "ddl",
      ardindan: "adlandir",
    },
    {
      dugme: "tablo.truncate-menu",
      baslik: arayuzMetin("tablo.truncate-baslik", t),
      sql: sabit(tekIfade.tabloBosalt(owner, ad)),
      tehlike: true,
      uyari: arayuzMetin("tablo.truncate-notu"),
      tur: "ddl",
      ardindan: "yenile",
    },
    {
      dugme: "tablo.sil-menu",
      baslik: arayuzMetin("tablo.sil-baslik", t),
      sql: (purge) => tekIfade.tabloSil(owner, ad, purge),
      tehlike: true,
      secenek: arayuzMetin("tablo.sil-purge"),
      uyari: arayuzMetin("tablo.sil-notu"),
      tur: "ddl",
      ardindan: "mesaj",
    },
  ];
}

const etkin = (s: Satir) => hucre(s, "STATUS").toUpperCase() === "ENABLED";
const ddl = (x: Omit<EylemIstegi, "tur" | "ardindan">): EylemIstegi => ({ ...x, tur: "ddl", ardindan: "yenile" });

// Keys and checks.
export function kisitEylemleri(owner: string, ad: string, k: Satir): EylemIstegi[] {
  const n = hucre(k, "CONSTRAINT_NAME");
  const l: EylemIstegi[] = [];
  if (etkin(k)) {
    l.push(ddl({ dugme: "kisit.durdur", baslik: arayuzMetin("kisit.durdur-baslik", n), sql: sabit(tekIfade.kisitDurum(owner, ad, n, "DISABLE")), tehlike: true }));
  } else {
    l.push(ddl({ dugme: "kisit.etkinlestir", baslik: arayuzMetin("kisit.etkinlestir-baslik", n), sql: sabit(tekIfade.kisitDurum(owner, ad, n, "ENABLE")), tehlike: false }));
  }
  l.push(
    ddl({
      dugme: "ortak.sil",
      baslik: arayuzMetin("kisit.sil-baslik", n),
      sql: (cascade) => tekIfade.kisitSil(owner, ad, n, cascade),
      tehlike: true,
      secenek: arayuzMetin("kisit.cascade"),
    }),
  );
  return l;
}

const kendiSahibi = (s: Satir, alan: string, owner: string) => hucre(s, alan) || owner;

export function indeksEylemleri(owner: string, i: Satir): EylemIstegi[] {
  const o = kendiSahibi(i, "INDEX_OWNER", owner);
  const n = hucre(i, "INDEX_NAME");
  return [
    ddl({ dugme: "indeks.rebuild", baslik: arayuzMetin("indeks.rebuild-baslik", n), sql: sabit(tekIfade.indeksYenile(o, n, true)), tehlike: false }),
    ddl({ dugme: "indeks.unusable", baslik: arayuzMetin("indeks.unusable-baslik", n), sql: sabit(tekIfade.indeksKullanilamaz(o, n)), tehlike: true }),
    ddl({ dugme: "ortak.sil", baslik: arayuzMetin("indeks.sil-baslik", n), sql: sabit(tekIfade.indeksSil(o, n)), tehlike: true }),
  ];
}

export function triggerEylemleri(owner: string, t: Satir): EylemIstegi[] {
  const o = kendiSahibi(t, "TRIGGER_OWNER", owner);
  const n = hucre(t, "TRIGGER_NAME");
  const durum = etkin(t)
    ? ddl({ dugme: "trigger.durdur", baslik: arayuzMetin("trigger.durdur-baslik", n), sql: sabit(tekIfade.triggerDurum(o, n, false)), tehlike: true })
    : ddl({ dugme: "trigger.etkinlestir", baslik: arayuzMetin("trigger.etkinlestir-baslik", n), sql: sabit(tekIfade.triggerDurum(o, n, true)), tehlike: false });
  return [durum, ddl({ dugme: "ortak.sil", baslik: arayuzMetin("trigger.sil-baslik", n), sql: sabit(tekIfade.triggerSil(o, n)), tehlike: true })];
}

export function grantEylemleri(owner: string, ad: string, g: Satir): EylemIstegi[] {
  const n = hucre(g, "GRANTEE");
  return [
    ddl({
      dugme: "grant.revoke",
      baslik: arayuzMetin("grant.revoke-baslik", n),
      sql: sabit(tekIfade.revoke(owner, ad, hucre(g, "YETKILER"), n)),
      tehlike: true,
    }),
  ];
}

// A column row as the column wizard edits it.
export function kolonDuzenlemesi(k: Satir): MevcutKolon {
  const tip = hucre(k, "DATA_TYPE");
  return {
    ad: hucre(k, "COLUMN_NAME"),
    tip,
    uzunluk: hucre(k, tip === "NUMBER" ? "DATA_PRECISION" : KARAKTER_TIPLERI.has(tip) ? "CHAR_LENGTH" : "DATA_LENGTH"),
    olcek: hucre(k, "DATA_SCALE"),
    varsayilan: hucre(k, "DATA_DEFAULT").trim(),
    notNull: hucre(k, "NULLABLE") === "N",
    birim: hucre(k, "CHAR_USED") === "B" ? "BYTE" : "CHAR",
  };
}
