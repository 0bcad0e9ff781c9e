// Suggested file names and the workbook's sheet name.

// The base of a suggested name: the part after the last dot, quotes removed, other characters than letters,
// digits, "_", "$", "#" and "-" as "_"; "result" when nothing is left.
export function temelAd(ad: string | null | undefined): string {
  const son = (ad ?? "").split(".").pop() ?? "";
  const temiz = son.replace(/"/g, "").trim().replace(/[^\p{L}\p{N}_$#-]+/gu, "_");
  return temiz || "result";
}

const iki = (n: number) => String(n).padStart(2, "0");

// "{base}_{YYYY-MM-DD}_{HHmm}.{extension}" in local time.
export function onerilenAd(ad: string | null | undefined, uzanti: string, simdi = new Date()): string {
  const tarih = `${simdi.getFullYear()}-${iki(simdi.getMonth() + 1)}-${iki(simdi.getDate())}`;
  return `${temelAd(ad)}_${tarih}_${iki(simdi.getHours())}${iki(simdi.getMinutes())}.${uzanti}`;
}

// The setting with : \ / ? * [ ] as blanks, trimmed, "Sheet1" when empty, at most 31 characters.
export function sayfaAdi(ayar: string | null | undefined): string {
  const a = (ayar ?? "").replace(/[:\\/?*[\]]/g, " ").trim() || "Sheet1";
  if (a.length <= 31) return a;
  // Never leave half of a surrogate pair at the cut.
  const kes = /[\uD800-\uDBFF]/.test(a[30]!) ? 30 : 31;
  return a.slice(0, kes);
}
