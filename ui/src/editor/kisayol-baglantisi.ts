// What the editor needs of the window's shortcut registry: the effective shortcut map, running a combination,
// and the combination and display forms. The registry installs itself here when it starts; until then (and in
// windows without one) the editor works from the settings alone and hands combinations to nobody.
import { ayarlar } from "../ayarlar/depo";
import { macMi } from "../ayarlar/platform";

export interface TusOlayi {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

export interface KisayolBaglantisi {
  // Runs the handler bound to the combination; true when one ran.
  calistir(kombo: string): boolean;
  // True when the window's own key handler already acted on this press: the editor leaves it alone.
  islendiMi(olay: Event): boolean;
  // Action name → combination text, for the current settings.
  harita(): Readonly<Record<string, string>>;
  kombinasyon(olay: TusOlayi): string;
  gorunum(kombo: string): string;
}

export function kombinasyonMetni(olay: TusOlayi): string {
  const parcalar: string[] = [];
  if (olay.metaKey || olay.ctrlKey) parcalar.push("cmd");
  if (olay.shiftKey) parcalar.push("shift");
  if (olay.altKey) parcalar.push("alt");
  parcalar.push(olay.key.toLowerCase());
  return parcalar.join("+");
}

export function kisayolGorunumu(kombo: string, platform?: string): string {
  if (!kombo) return "";
  const mac = macMi(platform);
  const ADLAR: Record<string, string> = mac
    ? { cmd: "⌘", ctrl: "⌃", shift: "⇧", alt: "⌥" }
    : { cmd: "Ctrl", ctrl: "Ctrl", shift: "Shift", alt: "Alt" };
  return kombo
    .split("+")
    .map((p) => ADLAR[p] ?? p.toUpperCase())
    .join(mac ? "" : "+");
}

const PROFIL_TUSLARI: Record<string, Record<string, string>> = {
  plsqldev: { statement: "f8", script: "shift+f8", plan: "shift+f10" },
  tallowbracken: { statement: "f9", script: "f5", plan: "f10" },
};

// The keys the editor itself reads, from the profile and the user's overrides, the way the registry builds them.
function ayarHaritasi(): Record<string, string> {
  const a = ayarlar();
  const harita: Record<string, string> = {
    ...(PROFIL_TUSLARI[a.kisayolProfili] ?? PROFIL_TUSLARI.tallowbracken!),
    bul: "cmd+f",
    degistir: "cmd+h",
    bicimlendir: "shift+alt+f",
    yerImi: "cmd+f2",
    yerImiSonraki: "f2",
    yerImiOnceki: "shift+f2",
  };
  for (const [eylem, kombo] of Object.entries(a.kisayolOzel ?? {})) {
    if (Object.hasOwn(harita, eylem) && typeof kombo === "string" && kombo !== "") harita[eylem] = kombo.toLowerCase();
  }
  return harita;
}

const VARSAYILAN: KisayolBaglantisi = {
  calistir: () => false,
  islendiMi: () => false,
  harita: ayarHaritasi,
  kombinasyon: kombinasyonMetni,
  gorunum: (k) => kisayolGorunumu(k),
};

let baglanti: KisayolBaglantisi = VARSAYILAN;

export function kisayolBaglantisiAyarla(yeni: Partial<KisayolBaglantisi> | null): void {
  baglanti = yeni ? { ...VARSAYILAN, ...yeni } : VARSAYILAN;
}

export const kisayollar = (): KisayolBaglantisi => baglanti;
