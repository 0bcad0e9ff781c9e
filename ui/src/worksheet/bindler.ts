// The bind dialog's memory in local storage: the last value and the chosen type of each bind name, and up to five
// recent values per name, newest first; and the values as they are handed to the core.
import { yerelDepo } from "../ayarlar/yerel-depo";

export const GECMIS_ANAHTARI = "bind-gecmisi";
export const TIP_ANAHTARI = "bind-tipleri";
export const SON_DEGER_ANAHTARI = "bind-son-degerler";
export const SON_DEGER_SINIRI = 5;

export type BindTipi = "metin" | "sayi";

export interface BindSatiri {
  ad: string;
  // ":name" binds, or "&name" substitutions.
  tur: "bind" | "ikame";
  deger: string;
  tip: BindTipi;
  sonlar: string[];
}

function nesneOku(anahtar: string): Record<string, unknown> {
  try {
    const d: unknown = JSON.parse(yerelDepo()?.getItem(anahtar) ?? "{}");
    return typeof d === "object" && d !== null && !Array.isArray(d) ? (d as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}
function nesneYaz(anahtar: string, d: Record<string, unknown>): void {
  try {
    yerelDepo()?.setItem(anahtar, JSON.stringify(d));
  } catch {
    // storage full or refused: the dialog starts empty next time
  }
}

// The dialog's rows: binds first, then substitutions, each prefilled with its last value.
export function bindSatirlari(bindler: readonly string[], ikameler: readonly string[]): BindSatiri[] {
  const gecmis = nesneOku(GECMIS_ANAHTARI);
  const tipler = nesneOku(TIP_ANAHTARI);
  const sonlar = nesneOku(SON_DEGER_ANAHTARI);
  const satir = (ad: string, tur: BindSatiri["tur"]): BindSatiri => ({
    ad,
    tur,
    deger: typeof gecmis[ad] === "string" ? (gecmis[ad] as string) : "",
    tip: tur === "bind" && tipler[ad] === "sayi" ? "sayi" : "metin",
    sonlar: Array.isArray(sonlar[ad]) ? (sonlar[ad] as unknown[]).filter((x): x is string => typeof x === "string").slice(0, SON_DEGER_SINIRI) : [],
  });
  return [...bindler.map((a) => satir(a, "bind")), ...ikameler.map((a) => satir(a, "ikame"))];
}

export function bindleriSakla(satirlar: readonly BindSatiri[]): void {
  const gecmis = nesneOku(GECMIS_ANAHTARI);
  const tipler = nesneOku(TIP_ANAHTARI);
  const sonlar = nesneOku(SON_DEGER_ANAHTARI);
  for (const s of satirlar) {
    gecmis[s.ad] = s.deger;
    if (s.tur === "bind") tipler[s.ad] = s.tip;
    if (s.deger !== "") {
      const eski = Array.isArray(sonlar[s.ad]) ? (sonlar[s.ad] as unknown[]).filter((x): x is string => typeof x === "string") : [];
      sonlar[s.ad] = [s.deger, ...eski.filter((x) => x !== s.deger)].slice(0, SON_DEGER_SINIRI);
    }
  }
  nesneYaz(GECMIS_ANAHTARI, gecmis);
  nesneYaz(TIP_ANAHTARI, tipler);
  nesneYaz(SON_DEGER_ANAHTARI, sonlar);
}

// Bind values go as the sidecar binds them, a string or a number; substitution values as plain strings.
export function bindDegerleri(satirlar: readonly BindSatiri[]): { bindler: Record<string, string | number>; ikameler: Record<string, string> } {
  const bindler: Record<string, string | number> = {};
  const ikameler: Record<string, string> = {};
  for (const s of satirlar) {
    if (s.tur === "ikame") ikameler[s.ad] = s.deger;
    else if (s.tip === "sayi" && s.deger.trim() !== "" && Number.isFinite(Number(s.deger))) bindler[s.ad] = Number(s.deger);
    else bindler[s.ad] = s.deger;
  }
  return { bindler, ikameler };
}
