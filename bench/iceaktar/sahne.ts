// The page the import benchmark drives: it makes a CSV text and an XLSX workbook of the asked row count, then times
// decoding (and inflating) the bytes alone beside reading, parsing and checking them as the import wizard does.
import { csvCoz } from "../../ui/src/iceaktar/csv.ts";
import { denetle, eslenenler, hedefKolonlari, ondalikBul, ondalikOrnekleri, otomatikEsleme, kaynakAdlari } from "../../ui/src/iceaktar/donusum.ts";
import { girdiOku, xlsxOku, zipDizini } from "../../ui/src/iceaktar/xlsx.ts";

const HEDEF = hedefKolonlari([
  { COLUMN_NAME: "ID", DATA_TYPE: "NUMBER", NULLABLE: "N", DATA_LENGTH: 22 },
  { COLUMN_NAME: "AD", DATA_TYPE: "VARCHAR2", NULLABLE: "Y", DATA_LENGTH: 40, CHAR_LENGTH: 40 },
  { COLUMN_NAME: "TUTAR", DATA_TYPE: "NUMBER", NULLABLE: "Y", DATA_LENGTH: 22 },
  { COLUMN_NAME: "TARIH", DATA_TYPE: "DATE", NULLABLE: "Y", DATA_LENGTH: 7 },
  { COLUMN_NAME: "NOT_", DATA_TYPE: "VARCHAR2", NULLABLE: "Y", DATA_LENGTH: 100, CHAR_LENGTH: 100 },
]);

function csvMetni(n: number): string {
  const l = ["ID;AD;TUTAR;TARIH;NOT_"];
  for (let i = 1; i <= n; i++) l.push(`${i};"Name ${i}";${(i * 1.5).toFixed(2).replace(".", ",")};2024-03-05;"note; with ""quotes"" ${i}"`);
  return l.join("\r\n") + "\r\n";
}

const esc = (s: string) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;");
function sayfaXml(n: number): string {
  const p: string[] = ['<worksheet><sheetData><row r="1">'];
  ["ID", "AD", "TUTAR", "TARIH", "NOT_"].forEach((a, k) => p.push(`<c r="${"ABCDE"[k]}1" t="inlineStr"><is><t>${a}</t></is></c>`));
  p.push("</row>");
  for (let i = 1; i <= n; i++) {
    const r = i + 1;
    p.push(
      `<row r="${r}"><c r="A${r}"><v>${i}</v></c><c r="B${r}" t="inlineStr"><is><t>Name ${i}</t></is></c><c r="C${r}"><v>${i * 1.5}</v></c>` +
        `<c r="D${r}" s="1"><v>${45000 + (i % 1000)}</v></c><c r="E${r}" t="inlineStr"><is><t>${esc(`note <${i}> & more`)}</t></is></c></row>`,
    );
  }
  p.push("</sheetData></worksheet>");
  return p.join("");
}

async function deflate(b: Uint8Array): Promise<Uint8Array> {
  const s = new Blob([b as BlobPart]).stream().pipeThrough(new CompressionStream("deflate-raw"));
  return new Uint8Array(await new Response(s).arrayBuffer());
}

// A minimal ZIP (no CRC check is made by the reader): local headers, central directory, end record.
async function zip(girdiler: [string, string][]): Promise<Uint8Array> {
  const parcalar: Uint8Array[] = [];
  const dizin: Uint8Array[] = [];
  let ofset = 0;
  const enc = new TextEncoder();
  for (const [ad, metin] of girdiler) {
    const adB = enc.encode(ad);
    const ham = enc.encode(metin);
    const veri = await deflate(ham);
    const yerel = new DataView(new ArrayBuffer(30));
    yerel.setUint32(0, 0x04034b50, true);
    yerel.setUint16(8, 8, true);
    yerel.setUint32(18, veri.length, true);
    yerel.setUint32(22, ham.length, true);
    yerel.setUint16(26, adB.length, true);
    const merkez = new DataView(new ArrayBuffer(46));
    merkez.setUint32(0, 0x02014b50, true);
    merkez.setUint16(10, 8, true);
    merkez.setUint32(20, veri.length, true);
    merkez.setUint32(24, ham.length, true);
    merkez.setUint16(28, adB.length, true);
    merkez.setUint32(42, ofset, true);
    parcalar.push(new Uint8Array(yerel.buffer), adB, veri);
    dizin.push(new Uint8Array(merkez.buffer), adB);
    ofset += 30 + adB.length + veri.length;
  }
  const dizinBoy = dizin.reduce((t, p) => t + p.length, 0);
  const son = new DataView(new ArrayBuffer(22));
  son.setUint32(0, 0x06054b50, true);
  son.setUint16(8, girdiler.length, true);
  son.setUint16(10, girdiler.length, true);
  son.setUint32(12, dizinBoy, true);
  son.setUint32(16, ofset, true);
  const hepsi = [...parcalar, ...dizin, new Uint8Array(son.buffer)];
  const b = new Uint8Array(hepsi.reduce((t, p) => t + p.length, 0));
  let i = 0;
  for (const p of hepsi) {
    b.set(p, i);
    i += p.length;
  }
  return b;
}

function denetim(satirlar: string[][]): number {
  const adlar = kaynakAdlari(satirlar, true, (n) => `Column ${n}`);
  const e = eslenenler(HEDEF, otomatikEsleme(HEDEF, adlar));
  const veri = satirlar.slice(1);
  return denetle(veri, e, ondalikBul(ondalikOrnekleri(veri, e), "en")).length;
}

const simdi = () => performance.now();

declare global {
  interface Window {
    __olc(n: number): Promise<Record<string, number>>;
  }
}

window.__olc = async (n) => {
  const csv = new TextEncoder().encode(csvMetni(n));
  const xlsx = await zip([
    ["xl/worksheets/sheet1.xml", sayfaXml(n)],
    ["xl/styles.xml", '<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>'],
  ]);
  const r: Record<string, number> = { csvMB: csv.length / 1048576, xlsxMB: xlsx.length / 1048576 };
  let t = simdi();
  const metin = new TextDecoder("utf-8").decode(csv);
  r.csvCoz = simdi() - t;
  t = simdi();
  const cs = csvCoz(new TextDecoder("utf-8").decode(csv));
  r.csvOku = simdi() - t;
  t = simdi();
  r.csvSorun = denetim(cs);
  r.csvDenetle = simdi() - t;
  r.csvSatir = cs.length - 1;
  r.csvKarakter = metin.length;
  t = simdi();
  const d = zipDizini(xlsx);
  new TextDecoder("utf-8").decode(await girdiOku(xlsx, d.get("xl/worksheets/sheet1.xml")!));
  r.xlsxAc = simdi() - t;
  t = simdi();
  const xs = await xlsxOku(xlsx);
  r.xlsxOku = simdi() - t;
  t = simdi();
  r.xlsxSorun = denetim(xs);
  r.xlsxDenetle = simdi() - t;
  r.xlsxSatir = xs.length - 1;
  return r;
};
