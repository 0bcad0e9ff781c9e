// The workbook of the visible rows: five stored parts, one sheet, inline strings and number cells, with the
// fixed part texts of the core's streamed workbook.
import { bosMu, hucreMetni, sayiTipi, sifirOnar, tamSayiDeseni, type AktarimVerisi } from "./ortak";
import { sayfaAdi } from "./ad";
import { zipYaz } from "./zip";

export const XLSX_HUCRE_SINIRI = 32767;

const BILDIRIM = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>';
const ICERIK_TURLERI =
  BILDIRIM +
  '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">' +
  '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
  '<Default Extension="xml" ContentType="application/xml"/>' +
  '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>' +
  '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' +
  "</Types>";
const PAKET_ILISKILERI =
  BILDIRIM +
  '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' +
  '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>' +
  "</Relationships>";
const calismaKitabi = (ad: string) =>
  BILDIRIM +
  '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">' +
  `<sheets><sheet name="${xmlKacis(ad)}" sheetId="1" r:id="rId1"/></sheets></workbook>`;
const KITAP_ILISKILERI =
  BILDIRIM +
  '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' +
  '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>' +
  "</Relationships>";
const SAYFA_ONEKI = BILDIRIM + '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>';
const SAYFA_SONEKI = "</sheetData></worksheet>";

// The four entities; C0 controls but tab and LF, and U+FFFE/U+FFFF as _xHHHH_ (XML cannot hold them, and a
// raw CR reads back as LF); a literal _xHHHH_ gets its "_" as _x005F_ so that it reads back as written. The same
// escape as the core's.
export function xmlKacis(m: string): string {
  return m.replace(/[&<>"\u0000-\u0008\u000B-\u001F\uFFFE\uFFFF]|_(?=x[0-9A-Fa-f]{4}_)/g, (c) => {
    switch (c) {
      case "&":
        return "&amp;";
      case "<":
        return "&lt;";
      case ">":
        return "&gt;";
      case '"':
        return "&quot;";
      case "_":
        return "_x005F_";
    }
    return `_x${c.charCodeAt(0).toString(16).toUpperCase().padStart(4, "0")}_`;
  });
}

export function kolonHarfleri(i: number): string {
  let r = "";
  for (let k = i; k >= 0; k = Math.floor(k / 26) - 1) r = String.fromCharCode(65 + (k % 26)) + r;
  return r;
}

const TIPSIZ_SAYI = /^-?\d+(?:\.\d+)?$/;

export interface XlsxSonucu {
  baytlar: Uint8Array;
  kesilen: number;
}

export function xlsxYaz(v: AktarimVerisi, sayfaAyari: string): XlsxSonucu {
  const harfler = v.kolonlar.map((_, i) => kolonHarfleri(i));
  const metinHucresi = (r: string, m: string) => `<c r="${r}" t="inlineStr"><is><t xml:space="preserve">${xmlKacis(m)}</t></is></c>`;
  let kesilen = 0;
  const parcalar: string[] = [SAYFA_ONEKI, '<row r="1">', ...v.kolonlar.map((k, i) => metinHucresi(`${harfler[i]}1`, k)), "</row>"];
  v.satirlar.forEach((s, n) => {
    const no = n + 2;
    parcalar.push(`<row r="${no}">`);
    v.kolonlar.forEach((k, i) => {
      const d = s[k];
      if (bosMu(d)) return;
      let m = hucreMetni(v, d);
      if (m.length > XLSX_HUCRE_SINIRI) {
        // Not through half of a surrogate pair.
        m = m.slice(0, /[\uD800-\uDBFF]/.test(m[XLSX_HUCRE_SINIRI - 1]!) ? XLSX_HUCRE_SINIRI - 1 : XLSX_HUCRE_SINIRI);
        kesilen++;
      }
      const tip = v.tipler[i];
      const r = `${harfler[i]}${no}`;
      if (tip !== undefined && tip !== null && tip !== "") {
        const o = sifirOnar(m);
        if (sayiTipi(tip) && tamSayiDeseni(o)) return void parcalar.push(`<c r="${r}"><v>${o}</v></c>`);
      } else if (TIPSIZ_SAYI.test(m)) return void parcalar.push(`<c r="${r}"><v>${m}</v></c>`);
      parcalar.push(metinHucresi(r, m));
    });
    parcalar.push("</row>");
  });
  parcalar.push(SAYFA_SONEKI);
  const kod = new TextEncoder();
  const baytlar = zipYaz([
    { ad: "[Content_Types].xml", veri: kod.encode(ICERIK_TURLERI) },
    { ad: "_rels/.rels", veri: kod.encode(PAKET_ILISKILERI) },
    { ad: "xl/workbook.xml", veri: kod.encode(calismaKitabi(sayfaAdi(sayfaAyari))) },
    { ad: "xl/_rels/workbook.xml.rels", veri: kod.encode(KITAP_ILISKILERI) },
    { ad: "xl/worksheets/sheet1.xml", veri: kod.encode(parcalar.join("")) },
  ]);
  return { baytlar, kesilen };
}
