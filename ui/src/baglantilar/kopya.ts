// The name of a duplicate: "X (kopya)", or "X (kopya N)" from 2 on when that is taken; a copy of a copy counts
// from its base name.
const KOPYA_EKI = / \(kopya(?: \d+)?\)$/;

export function kopyaAdi(kaynak: string, mevcut: Iterable<string>): string {
  const adlar = new Set(mevcut);
  const taban = kaynak.replace(KOPYA_EKI, "");
  const ilk = `${taban} (kopya)`;
  if (!adlar.has(ilk)) return ilk;
  for (let n = 2; ; n++) {
    const ad = `${taban} (kopya ${n})`;
    if (!adlar.has(ad)) return ad;
  }
}
