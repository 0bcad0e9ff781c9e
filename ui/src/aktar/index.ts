export { csvAyraci, csvYaz, type CsvAyari } from "./csv";
export { jsonYaz } from "./json";
export { insertYaz, ONIZLEME_SATIRI, type InsertAyari } from "./insert";
export { xlsxYaz, xmlKacis, XLSX_HUCRE_SINIRI } from "./xlsx";
export { ikilileriCoz, hexMetni, type IkiliGetirici } from "./ikili";
export { onerilenAd, sayfaAdi, temelAd } from "./ad";
export type { AktarimVerisi } from "./ortak";
