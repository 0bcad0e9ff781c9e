// The keyboard actions, their keys in the two profiles and the user's overrides, the fixed combinations, and the
// forms a combination is written in: the display text and the native menu's accelerator text.
import { macMi } from "../ayarlar/platform";
import type { MetinAnahtari } from "../dil/metinler";

export { kombinasyonMetni, kisayolGorunumu, type TusOlayi } from "../editor/kisayol-baglantisi";

export type KisayolEylemi =
  | "statement"
  | "script"
  | "plan"
  | "yeniWorksheet"
  | "ac"
  | "kaydet"
  | "palet"
  | "solPanel"
  | "altPanel"
  | "satiraGit"
  | "geri"
  | "ileri"
  | "ayarlar"
  | "hataBildir"
  | "sekmeKapat"
  | "sekmeGeriAc"
  | "disaAktar"
  | "bul"
  | "degistir"
  | "bicimlendir"
  | "yerImi"
  | "yerImiSonraki"
  | "yerImiOnceki"
  | "buyut"
  | "debug"
  | "debugDevam"
  | "debugAtla"
  | "debugGir"
  | "debugCik"
  | "debugDurdur";

export type KisayolHaritasi = Readonly<Record<KisayolEylemi, string>>;

// The order the settings window lists them in; the debugger's step actions are the last five.
export const KISAYOL_EYLEMLERI: readonly { eylem: KisayolEylemi; etiket: MetinAnahtari }[] = [
  { eylem: "statement", etiket: "kisayol.statement" },
  { eylem: "script", etiket: "kisayol.script" },
  { eylem: "plan", etiket: "kisayol.plan" },
  { eylem: "yeniWorksheet", etiket: "kisayol.yeni-worksheet" },
  { eylem: "ac", etiket: "kisayol.dosya-ac" },
  { eylem: "kaydet", etiket: "kisayol.kaydet" },
  { eylem: "palet", etiket: "kisayol.palet" },
  { eylem: "solPanel", etiket: "kisayol.sol-panel" },
  { eylem: "altPanel", etiket: "kisayol.alt-panel" },
  { eylem: "satiraGit", etiket: "kisayol.satira-git" },
  { eylem: "geri", etiket: "kisayol.geri" },
  { eylem: "ileri", etiket: "kisayol.ileri" },
  { eylem: "ayarlar", etiket: "kisayol.ayarlar" },
  { eylem: "hataBildir", etiket: "kisayol.hata-bildir" },
  { eylem: "sekmeKapat", etiket: "kisayol.sekme-kapat" },
  { eylem: "sekmeGeriAc", etiket: "kisayol.sekme-geri-ac" },
  { eylem: "disaAktar", etiket: "kisayol.disa-aktar" },
  { eylem: "bul", etiket: "kisayol.bul" },
  { eylem: "degistir", etiket: "kisayol.degistir" },
  { eylem: "bicimlendir", etiket: "kisayol.bicimlendir" },
  { eylem: "yerImi", etiket: "kisayol.yer-imi" },
  { eylem: "yerImiSonraki", etiket: "kisayol.yer-imi-sonraki" },
  { eylem: "yerImiOnceki", etiket: "kisayol.yer-imi-onceki" },
  { eylem: "buyut", etiket: "kisayol.buyut" },
  { eylem: "debug", etiket: "kisayol.debug" },
  { eylem: "debugDevam", etiket: "debug.devam" },
  { eylem: "debugAtla", etiket: "debug.atla" },
  { eylem: "debugGir", etiket: "debug.gir" },
  { eylem: "debugCik", etiket: "debug.cik" },
  { eylem: "debugDurdur", etiket: "debug.durdur" },
];

export const DEBUG_ADIM_EYLEMLERI: readonly KisayolEylemi[] = KISAYOL_EYLEMLERI.slice(-5).map((e) => e.eylem);

export type KisayolProfili = "plsqldev" | "tallowbracken";

export const PROFILLER: readonly { deger: KisayolProfili; etiket: MetinAnahtari }[] = [
  { deger: "plsqldev", etiket: "ayar.profil-plsqldev" },
  { deger: "tallowbracken", etiket: "ayar.profil-talbr" },
];

const PROFIL_TUSLARI: Readonly<Record<KisayolProfili, Pick<KisayolHaritasi, "statement" | "script" | "plan">>> = {
  plsqldev: { statement: "f8", script: "shift+f8", plan: "shift+f10" },
  tallowbracken: { statement: "f9", script: "f5", plan: "f10" },
};

export const SABIT_KOMBOLAR: readonly string[] = [
  "cmd+/",
  "cmd+=",
  "cmd+shift+=",
  "cmd++",
  "cmd+shift++",
  "cmd+-",
  "cmd+0",
  "cmd+q",
  "cmd+a",
];
// Also alive while an overlay is open.
export const ZOOM_KOMBOLARI: readonly string[] = ["cmd+=", "cmd+shift+=", "cmd++", "cmd+shift++", "cmd+-", "cmd+0"];

// The webview's own meaning of these is suppressed off macOS (reload, find, print, history, ...).
export const TARAYICI_KOMBOLARI: readonly string[] = [
  "cmd+r",
  "cmd+shift+r",
  "f5",
  "cmd+f5",
  "shift+f5",
  "cmd+f",
  "cmd+h",
  "cmd+p",
  "cmd+shift+p",
  "cmd+n",
  "cmd+shift+n",
  "cmd+u",
  "cmd+s",
  "cmd+shift+s",
  "cmd+o",
  "cmd+j",
  "cmd+d",
  "cmd+shift+o",
  "f3",
  "shift+f3",
  "f7",
  "alt+arrowleft",
  "alt+arrowright",
  "alt+home",
  "browserback",
  "browserforward",
  "browserrefresh",
  "cmd+shift+delete",
  "cmd+shift+b",
];

// Actions whose key is also the native menu item's accelerator, with that item's id.
export const MENU_KISAYOL_ESLESMESI: readonly (readonly [KisayolEylemi, string])[] = [
  ["statement", "calistir-statement"],
  ["script", "calistir-script"],
  ["plan", "plan"],
  ["yeniWorksheet", "yeni-worksheet"],
  ["ac", "dosya-ac"],
  ["kaydet", "kaydet"],
  ["solPanel", "sol-panel"],
  ["altPanel", "alt-panel"],
  ["palet", "palet"],
  ["ayarlar", "ayarlar"],
  ["hataBildir", "hata-bildir"],
  ["satiraGit", "satira-git"],
  ["sekmeKapat", "sekme-kapat"],
  ["sekmeGeriAc", "sekme-geri-ac"],
  ["disaAktar", "disa-aktar"],
  ["bul", "bul"],
  ["yerImi", "yer-imi"],
  ["buyut", "editor-buyut"],
];

function varsayilanlar(profil: string, platform?: string): Record<KisayolEylemi, string> {
  const mac = macMi(platform);
  const p = PROFIL_TUSLARI[profil === "plsqldev" ? "plsqldev" : "tallowbracken"];
  return {
    ...p,
    yeniWorksheet: "cmd+t",
    ac: "cmd+o",
    kaydet: "cmd+s",
    palet: "cmd+p",
    solPanel: "cmd+b",
    altPanel: "cmd+j",
    satiraGit: "cmd+g",
    geri: "cmd+[",
    ileri: "cmd+]",
    ayarlar: "cmd+,",
    hataBildir: "",
    sekmeKapat: "cmd+w",
    sekmeGeriAc: "cmd+shift+t",
    disaAktar: "cmd+shift+e",
    bul: "cmd+f",
    degistir: "cmd+h",
    bicimlendir: "shift+alt+f",
    yerImi: "cmd+f2",
    yerImiSonraki: "f2",
    yerImiOnceki: "shift+f2",
    buyut: "cmd+shift+m",
    debug: "cmd+shift+f9",
    debugDevam: mac ? "f9" : "f8",
    debugAtla: mac ? "f8" : "f10",
    debugGir: mac ? "f7" : "f11",
    debugCik: mac ? "shift+f8" : "shift+f11",
    debugDurdur: "shift+f5",
  };
}

// The profile's keys with the overrides on top. An override replaces a key but never removes one: entries for
// actions the map does not have, empty texts and texts that are not text at all are left out.
export function kisayolHaritasi(profil: string, ozel: Readonly<Record<string, unknown>> = {}, platform?: string): KisayolHaritasi {
  const harita = varsayilanlar(profil, platform);
  for (const [eylem, kombo] of Object.entries(ozel ?? {})) {
    if (Object.hasOwn(harita, eylem) && typeof kombo === "string" && kombo !== "")
      harita[eylem as KisayolEylemi] = kombo.toLowerCase();
  }
  return harita;
}

const HIZLANDIRICI_ON: Readonly<Record<string, string>> = { cmd: "CmdOrCtrl", shift: "Shift", alt: "Alt" };

// "cmd+shift+t" → "CmdOrCtrl+Shift+T", "f9" → "F9", "shift+alt+f" → "Shift+Alt+F".
export function hizlandiriciMetni(kombo: string): string {
  if (!kombo) return "";
  const parcalar = kombo.split("+");
  // "cmd++": the key is the plus sign itself.
  if (kombo.endsWith("++")) parcalar.splice(-2, 2, "+");
  const tus = parcalar.pop() ?? "";
  const on = parcalar.map((p) => HIZLANDIRICI_ON[p] ?? p);
  const yazilan = tus.length === 1 ? tus.toUpperCase() : tus.charAt(0).toUpperCase() + tus.slice(1);
  return [...on, yazilan].join("+");
}

// The accelerators pushed to the native menu: every row of the table, an action without a key as the empty text.
export function menuHizlandiricilari(harita: KisayolHaritasi): Record<string, string> {
  const sonuc: Record<string, string> = {};
  for (const [eylem, id] of MENU_KISAYOL_ESLESMESI) sonuc[id] = hizlandiriciMetni(harita[eylem] ?? "");
  return sonuc;
}
