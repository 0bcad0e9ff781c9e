// The first worksheet of an XLSX workbook as rows of texts: our own ZIP entry reader (stored and raw deflate,
// inflated by the platform's DecompressionStream), shared strings, date styles and cells by their column letters.

const u16 = (b: Uint8Array, i: number) => b[i]! | (b[i + 1]! << 8);
const u32 = (b: Uint8Array, i: number) => (b[i]! | (b[i + 1]! << 8) | (b[i + 2]! << 16) | (b[i + 3]! << 24)) >>> 0;

interface Girdi {
  yontem: number;
  boyut: number;
  yerel: number;
}

export function zipDizini(b: Uint8Array): Map<string, Girdi> {
  let son = -1;
  const alt = Math.max(0, b.length - 22 - 65536);
  for (let i = b.length - 22; i >= alt; i--) {
    if (b[i] === 0x50 && b[i + 1] === 0x4b && b[i + 2] === 0x05 && b[i + 3] === 0x06) {
      son = i;
      break;
    }
  }
  if (son < 0) throw new Error("zip: end of central directory not found");
  const adet = u16(b, son + 10);
  let p = u32(b, son + 16);
  const ad = new TextDecoder("utf-8");
  const dizin = new Map<string, Girdi>();
  for (let k = 0; k < adet; k++) {
    if (p + 46 > b.length || u32(b, p) !== 0x02014b50) throw new Error("zip: bad central directory record");
    const adUz = u16(b, p + 28);
    dizin.set(ad.decode(b.subarray(p + 46, p + 46 + adUz)), { yontem: u16(b, p + 10), boyut: u32(b, p + 20), yerel: u32(b, p + 42) });
    p += 46 + adUz + u16(b, p + 30) + u16(b, p + 32);
  }
  return dizin;
}

export async function girdiOku(b: Uint8Array, g: Girdi): Promise<Uint8Array> {
  if (g.yerel + 30 > b.length || u32(b, g.yerel) !== 0x04034b50) throw new Error("zip: bad local header");
  const bas = g.yerel + 30 + u16(b, g.yerel + 26) + u16(b, g.yerel + 28);
  const veri = b.subarray(bas, bas + g.boyut);
  if (g.yontem === 0) return veri;
  if (g.yontem !== 8) throw new Error(`zip: unsupported compression method (${g.yontem})`);
  const akis = new Blob([veri as BlobPart]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
  return new Uint8Array(await new Response(akis).arrayBuffer());
}

export function xmlCoz(s: string): string {
  if (!s.includes("&")) return s;
  return s
    .replace(/&#x([0-9a-fA-F]+);/g, (_, h: string) => String.fromCodePoint(parseInt(h, 16)))
    .replace(/&#([0-9]+);/g, (_, d: string) => String.fromCodePoint(parseInt(d, 10)))
    .replace(/&lt;/g, "<")
    .replace(/&gt;/g, ">")
    .replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'")
    .replace(/&amp;/g, "&");
}

const NITELIKLER = new Map<string, RegExp>();
const nitelik = (etiket: string, ad: string): string | null => {
  let d = NITELIKLER.get(ad);
  if (!d) NITELIKLER.set(ad, (d = new RegExp(`\\s${ad}\\s*=\\s*("([^"]*)"|'([^']*)')`)));
  const m = d.exec(etiket);
  return m ? xmlCoz(m[2] ?? m[3] ?? "") : null;
};

// The format's escape of characters XML cannot carry (or carries altered, as CR): _xHHHH_ is the UTF-16 unit it
// names, _x005F_ a literal "_".
const ooxmlCoz = (s: string): string =>
  s.includes("_x") ? s.replace(/_x([0-9A-Fa-f]{4})_/g, (_, h: string) => String.fromCharCode(parseInt(h, 16))) : s;

// The concatenated <t> texts of an element's body.
const tMetinleri = (govde: string): string => {
  let r = "";
  for (const m of govde.matchAll(/<t(?:\s[^>]*)?>([^]*?)<\/t>/g)) r += ooxmlCoz(xmlCoz(m[1]!));
  return r;
};

export function paylasilanlar(xml: string): string[] {
  return [...xml.matchAll(/<si(?:\s[^>]*)?>([^]*?)<\/si>|<si\s*\/>/g)].map((m) => (m[1] === undefined ? "" : tMetinleri(m[1])));
}

const TARIH_KIMLIKLERI = new Set([14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47]);

export function tarihBicimiMi(kod: string): boolean {
  const yalin = kod.replace(/\[[^\]]*\]/g, "").replace(/"[^"]*"/g, "");
  return /[dmyh]/i.test(yalin) && !/[#0]/.test(yalin);
}

// The indexes of cellXfs whose number format is a date format.
export function tarihStilleri(xml: string): Set<number> {
  const ozel = new Set<number>();
  for (const m of xml.matchAll(/<numFmt\s[^>]*>/g)) {
    const id = nitelik(m[0], "numFmtId");
    const kod = nitelik(m[0], "formatCode");
    if (id !== null && kod !== null && tarihBicimiMi(kod)) ozel.add(Number(id));
  }
  const stiller = new Set<number>();
  const xfs = /<cellXfs[^>]*>([^]*?)<\/cellXfs>/.exec(xml)?.[1] ?? "";
  let i = 0;
  for (const m of xfs.matchAll(/<xf(?=[\s>/])[^>]*>/g)) {
    const id = nitelik(m[0], "numFmtId");
    if (id !== null && (TARIH_KIMLIKLERI.has(Number(id)) || ozel.has(Number(id)))) stiller.add(i);
    i++;
  }
  return stiller;
}

const iki = (n: number) => String(n).padStart(2, "0");
export function tarihMetni(seri: number): string {
  const t = new Date(Math.round((seri - 25569) * 86400000));
  return `${t.getUTCFullYear()}-${iki(t.getUTCMonth() + 1)}-${iki(t.getUTCDate())} ${iki(t.getUTCHours())}:${iki(t.getUTCMinutes())}:${iki(t.getUTCSeconds())}`;
}

function kolonNo(r: string): number | null {
  const m = /^[A-Za-z]+/.exec(r);
  if (!m) return null;
  let n = 0;
  for (const c of m[0].toUpperCase()) n = n * 26 + (c.charCodeAt(0) - 64);
  return n - 1;
}

export function sayfaSatirlari(xml: string, paylasilan: readonly string[], tarihler: ReadonlySet<number>): string[][] {
  const satirlar: string[][] = [];
  for (const sm of xml.matchAll(/<row(?=[\s>/])[^>]*?(?:\/>|>([^]*?)<\/row>)/g)) {
    const satir: string[] = [];
    const govde = sm[1] ?? "";
    for (const cm of govde.matchAll(/<c(?=[\s>/])([^>]*?)(?:\/>|>([^]*?)<\/c>)/g)) {
      const etiket = ` ${cm[1]!}`;
      const ic = cm[2] ?? "";
      const r = nitelik(etiket, "r");
      const k = r === null ? satir.length : (kolonNo(r) ?? satir.length);
      while (satir.length < k) satir.push("");
      const tip = nitelik(etiket, "t");
      const v = /<v(?:\s[^>]*)?>([^]*?)<\/v>/.exec(ic)?.[1];
      const vm = v === undefined ? "" : xmlCoz(v);
      let deger: string;
      if (tip === "inlineStr") deger = tMetinleri(ic);
      else if (tip === "s") deger = paylasilan[Number(vm)] ?? "";
      else if (tip === "b") deger = vm === "1" ? "1" : "0";
      else if (tip === "str") deger = vm;
      else {
        const s = nitelik(etiket, "s");
        deger = s !== null && tarihler.has(Number(s)) && vm !== "" ? tarihMetni(Number(vm)) : vm;
      }
      satir[k] = deger;
    }
    satirlar.push(satir);
  }
  return satirlar;
}

const metin = (b: Uint8Array) => new TextDecoder("utf-8").decode(b);

export async function xlsxOku(b: Uint8Array): Promise<string[][]> {
  const dizin = zipDizini(b);
  const oku = async (ad: string) => {
    const g = dizin.get(ad);
    return g ? metin(await girdiOku(b, g)) : null;
  };
  let sayfa = "xl/worksheets/sheet1.xml";
  const kitap = await oku("xl/workbook.xml");
  const iliskiler = await oku("xl/_rels/workbook.xml.rels");
  if (kitap !== null && iliskiler !== null) {
    const ilk = /<sheet\s[^>]*>/.exec(kitap)?.[0];
    const rid = ilk ? nitelik(ilk, "r:id") : null;
    const hedef = rid === null ? null : [...iliskiler.matchAll(/<Relationship\s[^>]*>/g)].map((m) => m[0]).find((e) => nitelik(e, "Id") === rid);
    const t = hedef ? nitelik(hedef, "Target") : null;
    if (t !== null) {
      const aday = t.startsWith("/") ? t.slice(1) : `xl/${t}`;
      if (dizin.has(aday)) sayfa = aday;
    }
  }
  const xml = await oku(sayfa);
  if (xml === null) throw new Error("xlsx: worksheet not found");
  const ps = await oku("xl/sharedStrings.xml");
  const st = await oku("xl/styles.xml");
  return sayfaSatirlari(xml, ps === null ? [] : paylasilanlar(ps), st === null ? new Set() : tarihStilleri(st));
}
