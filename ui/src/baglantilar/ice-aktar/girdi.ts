// What the readers of other tools' connection files give: the entries found, with an encrypted password where
// the file carries one, and the names of the entries they could not use.
import { VARSAYILAN_PORT, type BaglantiTuru } from "../tanim";

export interface BulunanGirdi {
  ad: string;
  host: string;
  port: number;
  servis: string;
  kullanici: string;
  baglanti_turu: BaglantiTuru;
  tip?: string;
  rol?: string;
  tns_yol?: string;
  grup?: string;
  // Base64 text in the exporting tool's "key" format.
  sifreli?: string;
}

export interface OkumaSonucu {
  girdiler: BulunanGirdi[];
  atlananlar: string[];
}

export const ADSIZ = "(unnamed)";

// The field names tried in order, shared by the JSON and XML readers.
export const ALANLAR = {
  host: ["host", "hostname"],
  port: ["port"],
  servis: ["servicename", "service_name", "service"],
  sid: ["sid"],
  kullanici: ["user", "username", "schema"],
} as const;

type Bulucu = (ad: string) => string | null;

// An entry from the fields that a lookup finds: name, host, service or SID and user are required. Null when one
// is missing.
export function alanlardanGirdi(ad: string, bul: Bulucu): BulunanGirdi | null {
  const ilk = (adlar: readonly string[]) => {
    for (const a of adlar) {
      const d = bul(a);
      if (d !== null) return d;
    }
    return null;
  };
  const host = ilk(ALANLAR.host);
  const servis = ilk(ALANLAR.servis);
  const sid = ilk(ALANLAR.sid);
  const kullanici = ilk(ALANLAR.kullanici);
  if (ad === "" || host === null || (servis === null && sid === null) || kullanici === null) return null;
  return {
    ad,
    host,
    port: portSayisi(ilk(ALANLAR.port)),
    servis: servis ?? sid!,
    kullanici,
    baglanti_turu: servis !== null ? "servis" : "sid",
  };
}

// A number, or numeric text, other than zero; else the default.
export function portSayisi(x: unknown): number {
  const n = typeof x === "number" ? x : typeof x === "string" && x.trim() !== "" ? Number(x.trim()) : NaN;
  return Number.isFinite(n) && n !== 0 ? n : VARSAYILAN_PORT;
}

// One entry of a file: found, with its encrypted password when it carries one, or skipped under its name.
export function girdiEkle(sonuc: OkumaSonucu, ad: string, g: BulunanGirdi | null, bul: Bulucu): void {
  if (!g) {
    sonuc.atlananlar.push(ad || ADSIZ);
    return;
  }
  const sifreli = sifreliParola(bul);
  if (sifreli !== undefined) g.sifreli = sifreli;
  sonuc.girdiler.push(g);
}

// The encrypted password counts only when the file says it was saved in the "key" mode.
function sifreliParola(bul: Bulucu): string | undefined {
  if (bul("savepassword")?.toLowerCase() !== "true" || bul("exportpasswordmode")?.toLowerCase() !== "key")
    return undefined;
  return bul("password") ?? undefined;
}
