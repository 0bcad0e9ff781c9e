// The one road from this window to the core: every wrapper sends through `komutCagir`. State here (the language
// gate, the default connection and user) belongs to this window only.
import { cagir, type Argumanlar } from "../kabuk";
import { KOMUT_TABLOSU, type KomutAdi, type KomutArgumanlari } from "../kabuk/komut-tablosu";

// Hidden on each marked row: not enumerable, so spreading, JSON and column listings never see it.
const BOLGE = "__tzBolge";

const DIL_KAPISI_SURESI_MS = 2000;

let dilKapisi: Promise<void> = Promise.resolve();
let aktifBaglanti: string | null = null;
let aktifKullanici: string | null = null;

function nesneMi(x: unknown): x is Record<string, unknown> {
  return typeof x === "object" && x !== null;
}

// Cells of TIMESTAMP WITH TIME ZONE whose region name the driver could not deliver: the reply lists them as
// [row index, column name] pairs; the rows carry them as a hidden set.
function bolgeIsaretleriniUygula(sonuc: unknown): unknown {
  if (!nesneMi(sonuc)) return sonuc;
  const { bolgeAdli, satirlar } = sonuc;
  if (!Array.isArray(bolgeAdli) || !Array.isArray(satirlar)) return sonuc;
  for (const cift of bolgeAdli) {
    if (!Array.isArray(cift)) continue;
    const [sira, kolon] = cift as unknown[];
    if (typeof sira !== "number" || !Number.isInteger(sira) || sira < 0) continue;
    const satir: unknown = satirlar[sira];
    if (!nesneMi(satir)) continue;
    let kume = (satir as { [BOLGE]?: Set<string> })[BOLGE];
    if (!(kume instanceof Set)) {
      kume = new Set<string>();
      Object.defineProperty(satir, BOLGE, { value: kume, enumerable: false, writable: true, configurable: true });
    }
    kume.add(String(kolon));
  }
  return sonuc;
}

export function bolgeAdliMi(satir: unknown, kolon: string): boolean {
  if (!nesneMi(satir)) return false;
  const kume = (satir as { [BOLGE]?: unknown })[BOLGE];
  return kume instanceof Set && kume.has(kolon);
}

// Sends one command; the rejection is the core's error text as it came. Every command except `dil_ayarla` waits
// for the language gate as it stands when the call is made.
export async function komutCagir(ad: string, argumanlar?: Argumanlar | null): Promise<unknown> {
  if (ad !== "dil_ayarla") await dilKapisi;
  const sonuc = await cagir(ad, argumanlar ?? null);
  return bolgeIsaretleriniUygula(sonuc);
}

// A command of the core's table: optional arguments the caller left out go as null, as the router expects.
export function gonder<K extends KomutAdi>(ad: K, argumanlar: KomutArgumanlari<K>): Promise<unknown> {
  const giden: Argumanlar = { ...(argumanlar as Argumanlar) };
  for (const { anahtar } of KOMUT_TABLOSU[ad].arguman) {
    if (giden[anahtar] === undefined) giden[anahtar] = null;
  }
  return komutCagir(ad, giden);
}

// Tells the core the UI language. Commands sent meanwhile wait until this call settles, at most 2 s, so the core
// answers them in the new language; this call itself never waits.
export function dilAyarla(dil: "tr" | "en"): Promise<unknown> {
  const istek = komutCagir("dil_ayarla", { dil });
  dilKapisi = new Promise<void>((coz) => {
    const zaman = setTimeout(coz, DIL_KAPISI_SURESI_MS);
    const bitir = () => {
      clearTimeout(zaman);
      coz();
    };
    istek.then(bitir, bitir);
  });
  return istek;
}

// The core's answer to a command, or a shell operation, that this build has no body for: the user's text, the unit
// separator, then "git_proje_listesi: not available in this build" (once the whole answer). A feature still to
// come, not a fault.
const BU_SURUMDE_YOK = /^(?:[^\u001f\n]*\u001f)?[\w:|.-]+: not available in this build$/;
export function buSurumdeYokMu(hata: unknown): boolean {
  return typeof hata === "string" && BU_SURUMDE_YOK.test(hata);
}

export function aktifBaglantiAyarla(ad: string | null): void {
  aktifBaglanti = ad;
}

export function aktifBaglantiAdi(): string | null {
  return aktifBaglanti;
}

export function aktifKullaniciAyarla(ad: string | null): void {
  aktifKullanici = ad;
}

export function aktifKullaniciAdiGetir(): string | null {
  return aktifKullanici;
}

export function aktifKullaniciSysMu(): boolean {
  return (aktifKullanici ?? "").trim().toUpperCase() === "SYS";
}

// For tests: a fresh window's state.
export function cagriDurumunuSifirla(): void {
  dilKapisi = Promise.resolve();
  aktifBaglanti = null;
  aktifKullanici = null;
}
