// A ZIP archive whose entries are stored as they are (method 0), with CRC-32, version 20 and the archive's local
// time as every entry's time and date.

const CRC_TABLOSU = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

export function crc32(b: Uint8Array): number {
  let c = 0xffffffff;
  for (let i = 0; i < b.length; i++) c = CRC_TABLOSU[(c ^ b[i]!) & 0xff]! ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

export interface ZipGirdisi {
  ad: string;
  veri: Uint8Array;
}

// The DOS time (low 16 bits, two-second steps) and date (high 16 bits) of a local time; before 1980, which the
// format cannot hold, 1980-01-01 00:00. Date 0 ("1980-00-00") is no date at all, and readers show it as garbage.
export function dosZamani(z: Date): number {
  if (z.getFullYear() < 1980) return ((1 << 5) | 1) << 16 >>> 0;
  const tarih = ((z.getFullYear() - 1980) << 9) | ((z.getMonth() + 1) << 5) | z.getDate();
  const saat = (z.getHours() << 11) | (z.getMinutes() << 5) | (z.getSeconds() >> 1);
  return ((tarih << 16) | saat) >>> 0;
}

// Archives of 4 GB or more need ZIP64, which these exports never reach in a browser's memory.
export function zipYaz(girdiler: readonly ZipGirdisi[], zaman: Date = new Date()): Uint8Array {
  const dos = dosZamani(zaman);
  const kod = new TextEncoder();
  const adlar = girdiler.map((g) => kod.encode(g.ad));
  const crclar = girdiler.map((g) => crc32(g.veri));
  let toplam = 22;
  girdiler.forEach((g, i) => (toplam += 30 + adlar[i]!.length + g.veri.length + 46 + adlar[i]!.length));
  if (toplam > 0xffffffff) throw new Error("the workbook is larger than 4 GB");
  const cikti = new Uint8Array(toplam);
  const dv = new DataView(cikti.buffer);
  let p = 0;
  const u16 = (v: number) => (dv.setUint16(p, v, true), (p += 2));
  const u32 = (v: number) => (dv.setUint32(p, v >>> 0, true), (p += 4));
  const konumlar: number[] = [];
  girdiler.forEach((g, i) => {
    konumlar.push(p);
    u32(0x04034b50);
    u16(20);
    u16(0);
    u16(0);
    u16(dos & 0xffff);
    u16(dos >>> 16);
    u32(crclar[i]!);
    u32(g.veri.length);
    u32(g.veri.length);
    u16(adlar[i]!.length);
    u16(0);
    cikti.set(adlar[i]!, p);
    p += adlar[i]!.length;
    cikti.set(g.veri, p);
    p += g.veri.length;
  });
  const dizinBasi = p;
  girdiler.forEach((g, i) => {
    u32(0x02014b50);
    u16(20);
    u16(20);
    u16(0);
    u16(0);
    u16(dos & 0xffff);
    u16(dos >>> 16);
    u32(crclar[i]!);
    u32(g.veri.length);
    u32(g.veri.length);
    u16(adlar[i]!.length);
    u16(0);
    u16(0);
    u16(0);
    u16(0);
    u32(0);
    u32(konumlar[i]!);
    cikti.set(adlar[i]!, p);
    p += adlar[i]!.length;
  });
  const dizinBoyu = p - dizinBasi;
  u32(0x06054b50);
  u16(0);
  u16(0);
  u16(girdiler.length);
  u16(girdiler.length);
  u32(dizinBoyu);
  u32(dizinBasi);
  u16(0);
  return cikti;
}
