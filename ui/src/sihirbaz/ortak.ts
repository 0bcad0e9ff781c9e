// What every wizard is given by its caller.
import { arayuzMetin } from "../dil/metin";
import type { Engel, Uretim } from "./uretec";
import { onizlemeMetni } from "./uretec";

export interface SihirbazOrtak {
  baglanti: string | null;
  prod: boolean;
  // The owner the object is created in unless another is chosen, and the owners offered.
  owner: string;
  ownerlar: readonly string[];
  onKapat(): void;
  onBitti(mesaj: string): void;
  // Opens a created object (owner, type, name).
  onAc?(owner: string, tip: string, ad: string): void;
}

export const engelMetni = (e: Engel | null): string | null => (e && e[0] ? arayuzMetin(e[0], ...e.slice(1)) : null);

// The preview of a build: the masked statements, or "-- " and the reason when nothing can be built.
export function onizleme(u: Uretim): { sql: string; hata?: string } {
  const sql = onizlemeMetni(u.gorunen);
  const neden = engelMetni(u.engel);
  return u.ifadeler.length === 0 && !sql && neden ? { sql: "", hata: neden } : { sql };
}
