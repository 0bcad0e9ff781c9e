// The export wizard's logic outside React: request counters, quiet-period timers, the start flow, the opening
// settings and the texts that several steps share.
import { hataMetni } from "../hata/aciklama";
import { arayuzMetin } from "../dil/metin";
import { normallestir, onSecimliAyarlar, type ExportAyarlari, type OnSecim } from "./ayarlar";

export const SAYIM_BEKLEME_MS = 150;
export const DEVAM_BEKLEME_MS = 200;
export const ONIZLEME_BEKLEME_MS = 500;
export const OTOMATIK_PROFIL_BEKLEME_MS = 600;
export const DURUM_ARALIK_MS = 300;
export const EN_FAZLA_IS_SATIRI = 200;

// Only the answer to the newest request counts; older ones arrive late and are dropped.
export class IstekSayaci {
  private son = 0;
  yeni(): number {
    return ++this.son;
  }
  guncel(no: number): boolean {
    return no === this.son;
  }
}

// Runs `f` once after `ms` without a further `tetikle`; `iptal` drops what is waiting.
export function sessizlikSonra(ms: number, f: () => void): { tetikle(): void; iptal(): void } {
  let t: ReturnType<typeof setTimeout> | undefined;
  return {
    tetikle() {
      clearTimeout(t);
      t = setTimeout(f, ms);
    },
    iptal() {
      clearTimeout(t);
      t = undefined;
    },
  };
}

export const otomatikProfilAdi = (baglanti: string) => `__son@${baglanti}`;

export interface Profil {
  ad: string;
  baglanti: string | null;
  sonKullanim: string;
  ayarlar: unknown;
}

const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === "object" && x !== null && !Array.isArray(x);

export function profillerOku(x: unknown): Profil[] {
  if (!Array.isArray(x)) return [];
  return x
    .filter((p): p is Record<string, unknown> => nesneMi(p) && typeof p.ad === "string")
    .map((p) => ({
      ad: p.ad as string,
      baglanti: typeof p.baglanti === "string" ? p.baglanti : null,
      sonKullanim: typeof p.sonKullanim === "string" ? p.sonKullanim : "",
      ayarlar: p.ayarlar,
    }));
}

// The named profiles this connection may load: unbound ones and its own, never an automatic one.
export function listelenenProfiller(l: readonly Profil[], baglanti: string): Profil[] {
  return l.filter((p) => !p.ad.startsWith("__son") && (p.baglanti === null || p.baglanti === baglanti));
}

export interface Sema {
  owner: string;
  adet: number;
}

export function semalarOku(x: unknown): Sema[] {
  if (!Array.isArray(x)) return [];
  return x
    .filter((s): s is Record<string, unknown> => nesneMi(s) && typeof s.owner === "string")
    .map((s) => ({ owner: s.owner as string, adet: Number(s.adet) || 0 }));
}

// The settings of an opening: the prefill's scope wins over the automatic profile's, every other section comes
// from that profile; without either, the schema with most objects is taken.
export function acilisAyarlari(
  onSecim: OnSecim | null,
  profiller: readonly Profil[],
  semalar: readonly Sema[],
  baglanti: string,
): ExportAyarlari {
  const a = onSecimliAyarlar(onSecim);
  const oto = profiller.find((p) => p.ad === otomatikProfilAdi(baglanti));
  if (oto) {
    const n = normallestir(oto.ayarlar);
    return onSecim ? { ...n, kapsam: a.kapsam } : n;
  }
  const ilk = semalar[0];
  if (!onSecim && a.kapsam.semalar.length === 0 && ilk) a.kapsam.semalar = [ilk.owner];
  return a;
}

export interface CakismaBilgisi {
  dizin: string;
  sayi: number;
  ornekler: string[];
}

export function cakismaOku(x: unknown): CakismaBilgisi | null {
  if (!nesneMi(x)) return null;
  return {
    dizin: typeof x.dizin === "string" ? x.dizin : "",
    sayi: Number(x.sayi) || 0,
    ornekler: Array.isArray(x.ornekler) ? x.ornekler.filter((o): o is string => typeof o === "string") : [],
  };
}

export function cakismaMesaji(c: CakismaBilgisi): string {
  const satirlar = [arayuzMetin("exp.cakisma-mesaj", c.sayi, c.dizin), "", ...c.ornekler];
  if (c.sayi > c.ornekler.length) satirlar.push("…");
  return satirlar.join("\n");
}

const KODLU_HATALAR: Readonly<Record<string, string>> = {
  "dizin-yok": "exp.dizin-yok-uyari",
  "kosu-suruyor": "exp.kosu-suruyor",
  "plan-bos": "exp.plan-bos",
  "indeks-yok": "exp.indeks-yok",
};

// A start's refusal: the short codes get texts of their own, anything else is shown as it came.
// (The rejection is the core's text as it came; the cleaned form would turn "indeks-yok" into the frame's text.)
const kodu = (e: unknown) => (typeof e === "string" ? e : e instanceof Error ? e.message : "").trim();

export function baslatHataMetni(e: unknown): string {
  const anahtar = KODLU_HATALAR[kodu(e)];
  return anahtar ? arayuzMetin(anahtar) : hataMetni(e);
}

export function kosuSilHataMetni(e: unknown): string {
  return kodu(e) === "kosu-suruyor" ? arayuzMetin("exp.kosu-suruyor") : hataMetni(e);
}

export interface BaslatmaOrtami {
  baglanti: string;
  dizinSec(): Promise<unknown>;
  cakisma(ayarlar: ExportAyarlari): Promise<unknown>;
  baslat(ayarlar: ExportAyarlari, devamDizini: string | null): Promise<unknown>;
}

export interface BaslatmaIstegi {
  ayarlar: ExportAyarlari;
  devamDizini: string | null;
  // The answer of the conflict dialog and the settings the conflict was found for.
  secim: string | null;
  bekleyen: { bilgi: CakismaBilgisi; ayarlar: ExportAyarlari } | null;
}

export type BaslatmaSonucu =
  | { tur: "dizin-yok" }
  | { tur: "cakisma"; bilgi: CakismaBilgisi; ayarlar: ExportAyarlari }
  | { tur: "basladi"; dizin: string; ayarlar: ExportAyarlari }
  | { tur: "hata"; metin: string; ayarlar: ExportAyarlari };

// One start, new or resumed, up to the core's answer. `dizinSecildi` tells the view the folder the picker gave.
export async function baslatmaAkisi(
  i: BaslatmaIstegi,
  o: BaslatmaOrtami,
  dizinSecildi: (a: ExportAyarlari) => void,
): Promise<BaslatmaSonucu> {
  let ayarlar = i.secim !== null && i.bekleyen ? i.bekleyen.ayarlar : i.ayarlar;
  if (ayarlar.cikti.dizin.trim() === "") {
    let secilen: unknown = null;
    try {
      secilen = await o.dizinSec();
    } catch {
      secilen = null;
    }
    if (typeof secilen !== "string" || secilen === "") return { tur: "dizin-yok" };
    ayarlar = { ...ayarlar, cikti: { ...ayarlar.cikti, dizin: secilen } };
    dizinSecildi(ayarlar);
  }
  if (i.devamDizini === null && i.secim === null && ayarlar.cikti.mevcutDosya === "sor") {
    let bilgi: CakismaBilgisi | null = null;
    try {
      bilgi = cakismaOku(await o.cakisma(ayarlar));
    } catch {
      bilgi = null;
    }
    if (bilgi && bilgi.sayi > 0) return { tur: "cakisma", bilgi, ayarlar };
  }
  const gonderilen = i.secim !== null ? { ...ayarlar, cikti: { ...ayarlar.cikti, mevcutDosya: i.secim } } : ayarlar;
  try {
    const y = await o.baslat(gonderilen, i.devamDizini);
    const dizin = nesneMi(y) && typeof y.dizin === "string" ? y.dizin : "";
    return { tur: "basladi", dizin, ayarlar };
  } catch (e) {
    return { tur: "hata", metin: baslatHataMetni(e), ayarlar };
  }
}

export interface KosuOzeti {
  dizin: string;
  ad: string;
  baglanti: string;
  baslangic: string;
  bitis: string | null;
  toplam: number;
  biten: number;
  hatali: number;
  boyutBayt: number;
  ayarVar: boolean;
  hatalar: { is: string; hata: string }[];
}

export function kosularOku(x: unknown): KosuOzeti[] {
  if (!Array.isArray(x)) return [];
  const m = (y: unknown) => (typeof y === "string" ? y : "");
  return x.filter(nesneMi).map((k) => ({
    dizin: m(k.dizin),
    ad: m(k.ad),
    baglanti: m(k.baglanti),
    baslangic: m(k.baslangic),
    bitis: typeof k.bitis === "string" ? k.bitis : null,
    toplam: Number(k.toplam) || 0,
    biten: Number(k.biten) || 0,
    hatali: Number(k.hatali) || 0,
    boyutBayt: Number(k.boyutBayt) || 0,
    ayarVar: k.ayarVar === true,
    hatalar: Array.isArray(k.hatalar)
      ? k.hatalar.filter(nesneMi).map((h) => ({ is: m(h.is), hata: m(h.hata) }))
      : [],
  }));
}

export type KosuDurumu = "suruyor" | "hatali" | "bitti" | "yarim";

// `calisanDizin`: the folder of the run going on now, or null when idle.
export function kosuDurumu(k: KosuOzeti, calisanDizin: string | null): KosuDurumu {
  if (calisanDizin !== null && calisanDizin === k.dizin) return "suruyor";
  if (k.bitis !== null) return k.hatali > 0 ? "hatali" : "bitti";
  return "yarim";
}

export interface DevamBilgisi {
  dizin: string;
  biten: number;
  toplam: number;
  baslangic: string;
  hatali: number;
}

export function devamOku(x: unknown): DevamBilgisi | null {
  if (!nesneMi(x) || typeof x.dizin !== "string") return null;
  return {
    dizin: x.dizin,
    biten: Number(x.biten) || 0,
    toplam: Number(x.toplam) || 0,
    baslangic: typeof x.baslangic === "string" ? x.baslangic : "",
    hatali: Number(x.hatali) || 0,
  };
}

export interface SayimSonucu {
  toplam: number;
  invalid: number;
  gruplar: { owner: string; tip: string; adet: number; invalid: number }[];
  ornekler: { owner: string; ad: string; tip: string }[];
  sureMs: number;
}

export function sayimOku(x: unknown): SayimSonucu | null {
  if (!nesneMi(x)) return null;
  const m = (y: unknown) => (typeof y === "string" ? y : "");
  return {
    toplam: Number(x.toplam) || 0,
    invalid: Number(x.invalid) || 0,
    gruplar: Array.isArray(x.gruplar)
      ? x.gruplar.filter(nesneMi).map((g) => ({
          owner: m(g.owner),
          tip: m(g.tip),
          adet: Number(g.adet) || 0,
          invalid: Number(g.invalid) || 0,
        }))
      : [],
    ornekler: Array.isArray(x.ornekler)
      ? x.ornekler.filter(nesneMi).map((o) => ({ owner: m(o.owner), ad: m(o.ad), tip: m(o.tip) }))
      : [],
    sureMs: Number(x.sureMs) || 0,
  };
}

// The folder a run goes into as the footer and the summary show it.
export function hedefMetni(a: ExportAyarlari): string {
  const d = a.cikti.dizin.trim();
  return d === "" ? arayuzMetin("exp.ozet-dizin-yok") : `${d}/${a.cikti.altKlasor}`;
}
