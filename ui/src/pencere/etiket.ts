// Which window this page is in, and which view that window shows.
import { pencereEtiketi as kabukEtiketi } from "../kabuk";
import { wsEtiketiMi } from "./gonderen";

export type GorunumTuru =
  | "main"
  | "export"
  | "baglantilar"
  | "ayarlar"
  | "git-ayarlar"
  | "git-izlenen"
  | "hata-bildir"
  | "ws";

const EK_GORUNUMLER: readonly GorunumTuru[] = [
  "export",
  "baglantilar",
  "ayarlar",
  "git-ayarlar",
  "git-izlenen",
  "hata-bildir",
];

// The label the shell gave this window, or null (a page opened without the shell, or with an empty label).
export function pencereEtiketi(): string | null {
  try {
    const e = kabukEtiketi();
    return e === "" ? null : e;
  } catch {
    return null;
  }
}

// The `pencere` parameter of the page's address, or null.
export function sorguEtiketi(arama: string = typeof location === "undefined" ? "" : location.search): string | null {
  const e = new URLSearchParams(arama).get("pencere");
  return e === null || e === "" ? null : e;
}

// The metadata label first, then the address; an unknown label or none shows the main window.
export function gorunumSec(meta: string | null, sorgu: string | null): GorunumTuru {
  const etiket = meta ?? sorgu;
  if (wsEtiketiMi(etiket)) return "ws";
  const bulunan = EK_GORUNUMLER.find((g) => g === etiket);
  return bulunan ?? "main";
}

// The worksheet number of a "ws-{n}" label, or null.
export function wsNumarasi(etiket: string | null): number | null {
  return wsEtiketiMi(etiket) ? Number(etiket.slice(3)) : null;
}
