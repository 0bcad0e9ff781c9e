// The JSON connection export: {"connections": [...]} or a bare array; each entry's fields in its `info` object
// (or in the entry), or in the system's own block when the entry carries one.
import { alanlardanGirdi, girdiEkle, portSayisi, type BulunanGirdi, type OkumaSonucu } from "./girdi";

type Nesne = Record<string, unknown>;
const nesneMi = (x: unknown): x is Nesne => typeof x === "object" && x !== null && !Array.isArray(x);
const doluMetin = (x: unknown): string | null => (typeof x === "string" && x.trim() !== "" ? x.trim() : null);

// By member name ignoring case: the first non-empty text (trimmed) or finite number.
function bulucu(alanlar: Nesne): (ad: string) => string | null {
  const anahtarlar = Object.keys(alanlar);
  return (ad) => {
    for (const k of anahtarlar) {
      if (k.toLowerCase() !== ad) continue;
      const d = alanlar[k];
      if (typeof d === "number" && Number.isFinite(d)) return String(d);
      const m = doluMetin(d);
      if (m !== null) return m;
    }
    return null;
  };
}

// The system's own block: used only when it is complete enough to connect with.
function bloktanGirdi(ad: string, b: Nesne): BulunanGirdi | null {
  const tur = b.baglanti_turu === "sid" || b.baglanti_turu === "tnsnames" || b.baglanti_turu === "ozel" ? b.baglanti_turu : "servis";
  const servis = typeof b.servis === "string" ? b.servis : "";
  const kullanici = typeof b.kullanici === "string" ? b.kullanici : "";
  const host = typeof b.host === "string" ? b.host : "";
  if (servis === "" || kullanici === "" || ((tur === "servis" || tur === "sid") && host === "")) return null;
  const g: BulunanGirdi = {
    ad,
    host,
    port: portSayisi(b.port),
    servis,
    kullanici,
    baglanti_turu: tur,
    rol: b.rol === "sysdba" || b.rol === "sysoper" ? b.rol : "normal",
  };
  if (b.tip === "prod" || b.tip === "test" || b.tip === "dev") g.tip = b.tip;
  if (typeof b.tns_yol === "string" && b.tns_yol !== "") g.tns_yol = b.tns_yol;
  if (typeof b.grup === "string" && b.grup !== "") g.grup = b.grup;
  return g;
}

export function jsonOku(metin: string): OkumaSonucu {
  let kok: unknown;
  try {
    kok = JSON.parse(metin);
  } catch {
    return { girdiler: [], atlananlar: ["(unparseable-json)"] };
  }
  const dizi = Array.isArray(kok) ? kok : nesneMi(kok) && Array.isArray(kok.connections) ? kok.connections : [];
  const sonuc: OkumaSonucu = { girdiler: [], atlananlar: [] };
  for (const e of dizi) {
    if (!nesneMi(e)) continue;
    const ad = typeof e.name === "string" ? e.name.trim() : "";
    const alanlar = nesneMi(e.info) ? e.info : e;
    const bul = bulucu(alanlar);
    const blok = ad !== "" && nesneMi(alanlar.tallowbracken) ? bloktanGirdi(ad, alanlar.tallowbracken) : null;
    girdiEkle(sonuc, ad, blok ?? alanlardanGirdi(ad, bul), bul);
  }
  return sonuc;
}
