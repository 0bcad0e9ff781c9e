// The reply of `describe_getir`: its shape and how it is read. The describe view and the data import read it.
import { liste, tek, type Satir } from "./yanit-satirlari";

export interface DescribeSonucu {
  kolonlar: Satir[];
  kisitlar: Satir[];
  indeksler: Satir[];
  triggerlar: Satir[];
  grantlar: Satir[];
  partitionlar: Satir[];
  istatistik: Satir | null;
  segment: Satir | null;
  partitionOzet: Satir | null;
  // The parts that could not be read, by reply key, with their error text.
  hatalar: Record<string, string>;
}

export function describeOku(x: unknown): DescribeSonucu {
  const y = tek(x) ?? {};
  const hatalar: Record<string, string> = {};
  for (const [k, v] of Object.entries(tek(y.hatalar) ?? {})) if (typeof v === "string") hatalar[k] = v;
  return {
    kolonlar: liste(y.kolonlar),
    kisitlar: liste(y.kisitlar),
    indeksler: liste(y.indeksler),
    triggerlar: liste(y.triggerlar),
    grantlar: liste(y.grantlar),
    partitionlar: liste(y.partitionlar),
    istatistik: tek(y.istatistik),
    segment: tek(y.segment),
    partitionOzet: tek(y.partitionOzet),
    hatalar,
  };
}
