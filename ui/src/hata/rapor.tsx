// The report button beside errors belongs to the error-report feature, which plugs its component in here; until
// it does, error cards and the recovery card show no report button.
import type { ComponentType } from "react";

export interface RaporDugmesiOzellikleri {
  // The text the report starts from.
  baglam: string;
  // The small form beside a line or card (the default); the crash screen shows the full-size one.
  kucuk?: boolean;
}

let bilesen: ComponentType<RaporDugmesiOzellikleri> | null = null;

export function raporDugmesiniAyarla(b: ComponentType<RaporDugmesiOzellikleri> | null): void {
  bilesen = b;
}

export function RaporDugmesi({ baglam, kucuk }: RaporDugmesiOzellikleri) {
  const B = bilesen;
  return B ? <B baglam={baglam} kucuk={kucuk} /> : null;
}
