// The user's preferences: one flat record, the same in every window.
import { windowsMu } from "./platform";

export interface AyarKaydi {
  vurguRengi: "amber" | "mavi" | "yesil" | "mor";
  koyuStil: "tallowbracken" | "neon" | "monokai" | "solarized";
  aracCubuguStili: "etiketli" | "ikon";
  editorFontBoyu: number;
  editorFontAilesi: string;
  editorSatirNumarasi: boolean;
  editorSozcukKaydir: boolean;
  editorBosluklar: boolean;
  editorKatlama: boolean;
  editorParantezEsle: boolean;
  editorMinimap: boolean;
  editorSagKenar: number;
  editorGirinti: number;
  editorOneriGecikmeMs: number;
  aktarAyrac: "otomatik" | "," | ";" | "tab" | "|";
  aktarBaslikSatiri: boolean;
  aktarSarmalayici: string;
  aktarSatirSonu: "lf" | "crlf";
  aktarXlsxSayfaAdi: string;
  iceAktarKodlama: string;
  sqlDevParola: "sor" | "atla";
  sqlDevOrtam: "dev" | "test" | "prod";
  iceAktarOnizlemeSatir: number;
  iceAktarOndalik: "otomatik" | "," | ".";
  tarihFormati: string;
  zamanDamgasiFormati: string;
  plsqlUyarilar: "hepsi" | "severe" | "performance" | "informational" | "kapali";
  plsqlOptimizasyon: number;
  plsqlDebugBilgisi: boolean;
  plscope: "kapali" | "hepsi";
  ilkSayfaSatir: number;
  fetchTampon: number;
  bosDegerGoster: boolean;
  sayiBicimi: "yerel" | "ham";
  kisayolProfili: "tallowbracken" | "plsqldev";
  otomatikSenkron: boolean;
  senkronAralikDk: number;
  bostaOturumDk: number;
  otomatikCommit: boolean;
  oturumGeriYukle: boolean;
  sorguZamanAsimiSn: number;
  arkaPlanIsSiniri: number;
  dil: "en" | "tr" | "sistem";
  otomatikBuyukHarf: boolean;
  kisayolOzel: Readonly<Record<string, string>>;
  gelistiriciModu: boolean;
  izlemeAralikSn: number;
  izlemeSaklamaGun: number;
  izlemeBoyutMb: number;
  izlemeLisansliKatman: boolean;
}

export const VARSAYILAN_FONT = "SF Mono, ui-monospace, Menlo, Cascadia Mono, Consolas, monospace";
// An earlier default; a record that still holds it reads as the current default.
export const ESKI_VARSAYILAN_FONT = "SF Mono, ui-monospace, Menlo, monospace";

export const VARSAYILAN: Readonly<AyarKaydi> = Object.freeze({
  vurguRengi: "amber",
  koyuStil: "tallowbracken",
  aracCubuguStili: "etiketli",
  editorFontBoyu: 12.5,
  editorFontAilesi: VARSAYILAN_FONT,
  editorSatirNumarasi: true,
  editorSozcukKaydir: false,
  editorBosluklar: false,
  editorKatlama: true,
  editorParantezEsle: true,
  editorMinimap: true,
  editorSagKenar: 0,
  editorGirinti: 3,
  editorOneriGecikmeMs: 10,
  aktarAyrac: "otomatik",
  aktarBaslikSatiri: true,
  aktarSarmalayici: '"',
  aktarSatirSonu: windowsMu() ? "crlf" : "lf",
  aktarXlsxSayfaAdi: "Sonuc",
  iceAktarKodlama: "utf-8",
  sqlDevParola: "sor",
  sqlDevOrtam: "dev",
  iceAktarOnizlemeSatir: 5,
  iceAktarOndalik: "otomatik",
  tarihFormati: "YYYY-MM-DD HH24:MI:SS",
  zamanDamgasiFormati: "YYYY-MM-DD HH24:MI:SS.FF3",
  plsqlUyarilar: "hepsi",
  plsqlOptimizasyon: 2,
  plsqlDebugBilgisi: false,
  plscope: "kapali",
  ilkSayfaSatir: 500,
  fetchTampon: 1000,
  bosDegerGoster: true,
  sayiBicimi: "yerel",
  kisayolProfili: "plsqldev",
  otomatikSenkron: true,
  senkronAralikDk: 0,
  bostaOturumDk: 10,
  otomatikCommit: false,
  oturumGeriYukle: true,
  sorguZamanAsimiSn: 0,
  arkaPlanIsSiniri: 4,
  dil: "en",
  otomatikBuyukHarf: true,
  kisayolOzel: Object.freeze({}),
  gelistiriciModu: false,
  izlemeAralikSn: 10,
  izlemeSaklamaGun: 7,
  izlemeBoyutMb: 16,
  izlemeLisansliKatman: false,
});

const duzNesneMi = (x: unknown): x is Record<string, unknown> =>
  typeof x === "object" && x !== null && !Array.isArray(x);

// The accepted part of an imported value, or undefined when it is rejected as a whole. Keys the defaults do not
// know are dropped; every known key must have its default's kind. Ranges are the settings window's business.
export function ayarlariDogrula(deger: unknown): Partial<AyarKaydi> | undefined {
  if (!duzNesneMi(deger)) return undefined;
  const kabul: Record<string, unknown> = {};
  for (const [anahtar, v] of Object.entries(deger)) {
    if (!Object.hasOwn(VARSAYILAN, anahtar)) continue;
    if (anahtar === "kisayolOzel") {
      if (!duzNesneMi(v) || !Object.values(v).every((k) => typeof k === "string")) return undefined;
    } else if (v === null || typeof v !== typeof VARSAYILAN[anahtar as keyof AyarKaydi]) {
      return undefined;
    }
    kabul[anahtar] = v;
  }
  return kabul as Partial<AyarKaydi>;
}
