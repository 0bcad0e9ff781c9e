// Looking texts up in the table in the current UI language, and the small text helpers around it. The language
// is read from this window's settings at every lookup, so a view shows a new language on its next render.
import { ayarlar } from "../ayarlar/depo";
import { macMi, platformAdi, windowsMu } from "../ayarlar/platform";
import { METINLER } from "./metinler";

export type ArayuzDili = "tr" | "en";

function webviewDili(): string {
  return typeof navigator === "undefined" ? "" : navigator.language || "";
}

export function arayuzDili(): ArayuzDili {
  const dil: unknown = ayarlar().dil;
  if (dil === "en" || dil === "tr") return dil;
  return webviewDili().toLowerCase().startsWith("tr") ? "tr" : "en";
}

export function arayuzYereli(): "tr-TR" | "en-US" {
  return arayuzDili() === "tr" ? "tr-TR" : "en-US";
}

const GLIF = /[⌃⌘⌥⇧]/;
// A run of modifier glyphs and the key right after it: a run of letters and digits, or one other visible
// character that does not end a phrase.
const KOMBO = /([⌃⌘⌥⇧]+)([\p{L}\p{N}]+|[^\s\p{L}\p{N}·,;)])?/gu;
const TUS_ADI: Record<string, string> = { "−": "-", "↩": "Enter", "↵": "Enter" };

// Off macOS the hints name the keys: ⌘⇧M reads Ctrl+Shift+M, ⇧F8 reads Shift+F8.
export function kisayolMetniUyarla(metin: string, platform = platformAdi()): string {
  if (macMi(platform) || !GLIF.test(metin)) return metin;
  return metin.replaceAll("⌥⌘F", "Ctrl+H").replace(KOMBO, (_, glifler: string, tus: string | undefined) => {
    const parcalar: string[] = [];
    if (/[⌃⌘]/.test(glifler)) parcalar.push("Ctrl");
    if (glifler.includes("⌥")) parcalar.push("Alt");
    if (glifler.includes("⇧")) parcalar.push("Shift");
    if (tus) parcalar.push(TUS_ADI[tus] ?? tus);
    return parcalar.join("+");
  });
}

// The credential store is named as this platform calls it.
export function anahtarlikMetniUyarla(metin: string, platform = platformAdi()): string {
  if (macMi(platform) || !metin.includes("Keychain")) return metin;
  if (windowsMu(platform)) {
    return metin
      .replaceAll("Keychain'e", "Windows Kimlik Bilgisi Yöneticisi'ne")
      .replaceAll("Keychain", "Windows Credential Manager");
  }
  return metin.replaceAll("Keychain'e", "sistem anahtarlığına").replaceAll("Keychain", "the system keyring");
}

const YER_TUTUCU = /\{(\d+)\}/g;

// The text of a key in the current language with its placeholders filled; a key not in the table is shown as
// itself, and a placeholder without a value stays visible.
export function arayuzMetin(anahtar: string, ...degerler: unknown[]): string {
  const cift = METINLER.get(anahtar);
  if (!cift) return anahtar;
  const ham = arayuzDili() === "tr" ? cift[1] : cift[0];
  const metin = anahtarlikMetniUyarla(kisayolMetniUyarla(ham));
  if (degerler.length === 0) return metin;
  // One pass: an inserted value that itself looks like a placeholder is not filled again.
  return metin.replace(YER_TUTUCU, (tum, sira: string) => {
    const d = degerler[Number(sira)];
    return d === null || d === undefined ? tum : String(d);
  });
}

export function sayiMetni(sayi: number): string {
  return new Intl.NumberFormat(arayuzYereli()).format(sayi);
}

const parca = (n: number, birim: string) => `${sayiMetni(n)} ${arayuzMetin(birim)}`;

// A short duration: at most two units, the smaller one only while it still matters.
export function sureMetni(saniye: number): string {
  const s = Math.max(0, Math.round(Number.isFinite(saniye) ? saniye : 0));
  if (s < 60) return parca(s, "ortak.sn");
  if (s < 3600) {
    const dk = Math.floor(s / 60);
    const kalan = s % 60;
    return kalan > 0 && dk < 10 ? `${parca(dk, "ortak.dk")} ${parca(kalan, "ortak.sn")}` : parca(dk, "ortak.dk");
  }
  if (s < 86400) {
    const sa = Math.floor(s / 3600);
    const kalan = Math.floor((s % 3600) / 60);
    return kalan > 0 ? `${parca(sa, "ortak.sa")} ${parca(kalan, "ortak.dk")}` : parca(sa, "ortak.sa");
  }
  const gun = Math.floor(s / 86400);
  const kalan = Math.floor((s % 86400) / 3600);
  return kalan > 0 && gun < 10
    ? `${parca(gun, "ortak.gun-kisa")} ${parca(kalan, "ortak.sa")}`
    : parca(gun, "ortak.gun-kisa");
}

// In Turkish the type is named and kept in brackets, since the Oracle names are what users search for.
export function objeTipiAdi(tip: string): string {
  const anahtar = `obje-tip.${tip}`;
  if (arayuzDili() !== "tr" || !METINLER.has(anahtar)) return tip;
  return `${arayuzMetin(anahtar)} (${tip})`;
}

export function onekliMetin(onek: string, deger: string): string {
  const anahtar = `${onek}.${deger}`;
  if (!METINLER.has(anahtar)) return deger;
  const metin = arayuzMetin(anahtar);
  return metin === "" ? deger : metin;
}

const regexKacir = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

function eslestir(kalip: string, mesaj: string): string[] | null {
  const parcalar = kalip.split(/\{\d+\}/);
  const desen = new RegExp("^" + parcalar.map(regexKacir).join("([\\s\\S]+?)") + "$", "u");
  const m = desen.exec(mesaj);
  return m ? m.slice(1) : null;
}

// The values that make a message one of the key's two texts, whichever language wrote it.
export function metindenDegerler(anahtar: string, mesaj: string): string[] | null {
  const cift = METINLER.get(anahtar);
  if (!cift) return null;
  return eslestir(cift[0], mesaj) ?? eslestir(cift[1], mesaj);
}

// Keys with a missing or blank text in either language.
export function yarimCeviriler(): string[] {
  const eksik: string[] = [];
  for (const [anahtar, cift] of METINLER) {
    const tamam = (m: unknown) => typeof m === "string" && m.trim() !== "";
    if (!Array.isArray(cift) || !tamam(cift[0]) || !tamam(cift[1])) eksik.push(anahtar);
  }
  return eksik;
}
