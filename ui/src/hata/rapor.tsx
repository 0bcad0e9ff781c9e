// The report button beside errors belongs to the error-report feature, which plugs its component in here; until
// it does, error cards and the recovery card show no report button.
import type { ComponentType } from "react";

export interface RaporDugmesiOzellikleri {
  // The text the report starts from.
  baglam: string;
}

let bilesen: ComponentType<RaporDugmesiOzellikleri> | null = null;

export function raporDugmesiniAyarla(b: ComponentType<RaporDugmesiOzellikleri> | null): void {
  bilesen = b;
}

export function RaporDugmesi({ baglam }: RaporDugmesiOzellikleri) {
  const B = bilesen;
  return B ? <B baglam={baglam} /> : null;
}
