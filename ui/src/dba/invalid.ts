// The invalid-objects section's pure side: its rows, the schema filter, the batch's confirmation detail and the
// messages a batch compile posts.
import { arayuzMetin, objeTipiAdi } from "../dil/metin";

export interface InvalidSatiri {
  OWNER: string;
  OBJECT_NAME: string;
  OBJECT_TYPE: string;
  SON_DDL: string;
}

const metni = (v: unknown) => (typeof v === "string" ? v : v == null ? "" : String(v));

export function invalidSatirlari(y: unknown): InvalidSatiri[] {
  if (!Array.isArray(y)) return [];
  return y
    .filter((r): r is Record<string, unknown> => typeof r === "object" && r !== null)
    .map((r) => ({ OWNER: metni(r.OWNER), OBJECT_NAME: metni(r.OBJECT_NAME), OBJECT_TYPE: metni(r.OBJECT_TYPE), SON_DDL: metni(r.SON_DDL) }));
}

export const sahipler = (l: readonly InvalidSatiri[]): string[] => [...new Set(l.map((r) => r.OWNER))].sort();

export const suz = (l: readonly InvalidSatiri[], sema: string | null): InvalidSatiri[] =>
  sema === null ? [...l] : l.filter((r) => r.OWNER === sema);

export const topluOgeler = (l: readonly InvalidSatiri[]) => l.map((r) => ({ owner: r.OWNER, ad: r.OBJECT_NAME, tip: r.OBJECT_TYPE }));

export const ONAY_SAHIP_SINIRI = 8;
export const HATA_SATIRI_SINIRI = 50;

export function onayDetayi(l: readonly InvalidSatiri[]): string {
  const s = sahipler(l);
  const liste = s.slice(0, ONAY_SAHIP_SINIRI).join(", ") + (s.length > ONAY_SAHIP_SINIRI ? " …" : "");
  return arayuzMetin("dba.toplu-derle-detay", l.length, liste);
}

// The failure lines (the first 50, then how many more), the re-read notice, and the run's result text.
export function topluMesajlar(y: unknown): { satirlar: string[]; sonuc: string } {
  const o = (y ?? {}) as { basarili?: unknown; toplam?: unknown; basarisiz?: unknown; dogrulandi?: unknown };
  const basarisiz = Array.isArray(o.basarisiz) ? o.basarisiz.filter((b): b is Record<string, unknown> => typeof b === "object" && b !== null) : [];
  const satirlar = basarisiz.slice(0, HATA_SATIRI_SINIRI).map((b) => {
    const tip = metni(b.tip);
    const hata = metni(b.hata);
    return arayuzMetin("dba.toplu-hata-satiri", `${metni(b.owner)}.${metni(b.ad)}`, tip ? objeTipiAdi(tip) : "", hata || arayuzMetin("dba.toplu-hata-yok"));
  });
  if (basarisiz.length > HATA_SATIRI_SINIRI) satirlar.push(arayuzMetin("dba.toplu-fazla", basarisiz.length - HATA_SATIRI_SINIRI));
  if (o.dogrulandi === false) satirlar.push(arayuzMetin("dba.toplu-dogrulanamadi"));
  const sonuc =
    arayuzMetin("dba.toplu-derleme", Number(o.basarili ?? 0), Number(o.toplam ?? 0)) +
    (basarisiz.length > 0 ? arayuzMetin("dba.toplu-kalan", basarisiz.length) : " 🎉");
  return { satirlar, sonuc };
}
