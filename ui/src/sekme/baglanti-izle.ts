// How tabs follow the connections: a tab whose connection closed keeps it as its suggestion (while it is still
// defined); a tab that waited for a connection, or whose suggestion just opened (not a prod one), takes it; the
// active worksheet or source tab without one takes the newly opened active connection unless it suggests another.
import type { Sekme } from "../depolar/sekmeler";

export interface BaglantiDegisimi {
  onceAcik: readonly string[];
  simdiAcik: readonly string[];
  // Saved definitions by name, with their type.
  tanimlar: ReadonlyMap<string, { tip?: string }>;
  aktifBaglanti: string | null;
  aktifSekmeId: string | null;
  // Tab id → the connection it waits for.
  bekleyenler?: ReadonlyMap<string, string>;
}

const kendiBaglantili = (s: Sekme) => s.tur === "worksheet" || s.tur === "kaynak";

// The changed tabs come back as new records; an unchanged one is the same object.
export function baglantilariIzle(sekmeler: readonly Sekme[], d: BaglantiDegisimi): Sekme[] {
  const once = new Set(d.onceAcik);
  const simdi = new Set(d.simdiAcik);
  const yeniAcilan = d.simdiAcik.filter((a) => !once.has(a));
  return sekmeler.map((s) => {
    if (!kendiBaglantili(s)) return s;
    let { baglanti, oneri } = s;
    if (baglanti !== null && !simdi.has(baglanti)) {
      if (d.tanimlar.has(baglanti)) oneri = baglanti;
      baglanti = null;
    }
    if (baglanti === null) {
      const bekledigi = d.bekleyenler?.get(s.id);
      if (bekledigi && yeniAcilan.includes(bekledigi)) baglanti = bekledigi;
      else if (s.tur === "worksheet" && oneri !== null && yeniAcilan.includes(oneri) && d.tanimlar.get(oneri)?.tip !== "prod")
        baglanti = oneri;
      else if (
        s.id === d.aktifSekmeId &&
        d.aktifBaglanti !== null &&
        yeniAcilan.includes(d.aktifBaglanti) &&
        (oneri === null || oneri === d.aktifBaglanti)
      )
        baglanti = d.aktifBaglanti;
    }
    return baglanti === s.baglanti && oneri === s.oneri ? s : { ...s, baglanti, oneri };
  });
}
