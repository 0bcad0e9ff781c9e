// The older XML connection export: every "connection" or "reference" element is an entry, its fields the first
// descendant elements of the known names that hold text.
import { alanlardanGirdi, girdiEkle, type OkumaSonucu } from "./girdi";

const GIRDI_ETIKETLERI = new Set(["connection", "Connection", "reference", "Reference"]);

// The platform's XML parser; it reports a fault as a "parsererror" element instead of throwing.
function ayristir(metin: string): Document | null {
  try {
    const belge = new DOMParser().parseFromString(metin, "application/xml");
    return belge.getElementsByTagName("parsererror").length > 0 ? null : belge;
  } catch {
    return null;
  }
}

function bulucu(e: Element): (ad: string) => string | null {
  const altlar = [...e.getElementsByTagName("*")];
  return (ad) => {
    for (const a of altlar) {
      if (a.tagName.toLowerCase() !== ad) continue;
      const m = (a.textContent ?? "").trim();
      if (m !== "") return m;
    }
    return null;
  };
}

export function xmlOku(metin: string): OkumaSonucu {
  const belge = ayristir(metin);
  if (!belge) return { girdiler: [], atlananlar: ["(unparseable-xml)"] };
  const sonuc: OkumaSonucu = { girdiler: [], atlananlar: [] };
  for (const e of belge.getElementsByTagName("*")) {
    if (!GIRDI_ETIKETLERI.has(e.tagName)) continue;
    const bul = bulucu(e);
    const oznitelik = (e.getAttribute("name") || e.getAttribute("Name") || "").trim();
    const ad = oznitelik || bul("name") || bul("caption") || "";
    girdiEkle(sonuc, ad, alanlardanGirdi(ad, bul), bul);
  }
  return sonuc;
}
