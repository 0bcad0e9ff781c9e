// Importing another tool's connection file: which reader the text is for, and the run that saves every new entry
// (with its password when a passphrase decrypts it) and counts what happened.
import { tanimOku, VARSAYILAN_KULLANICI, type Tanim } from "../tanim";
import { anahtarDegerOku } from "./anahtar-deger";
import type { BulunanGirdi, OkumaSonucu } from "./girdi";
import { jsonOku } from "./json";
import { anahtarTuret, sifreCoz } from "./sifre";
import { xmlOku } from "./xml";

export type { BulunanGirdi, OkumaSonucu } from "./girdi";

export type DosyaTuru = "json" | "anahtar-deger" | "xml";

export function dosyaTuru(metin: string): DosyaTuru {
  const bas = metin.replace(/^\uFEFF/, "").trimStart();
  if (bas.startsWith("{") || bas.startsWith("[")) return "json";
  const ilk = metin
    .replace(/^\uFEFF/, "")
    .split(/\r\n|\n|\r/)
    .find((s) => s.trim() !== "");
  if (ilk !== undefined && /^\s*displayname\s*=/i.test(ilk)) return "anahtar-deger";
  return "xml";
}

export function dosyaOku(metin: string): OkumaSonucu {
  switch (dosyaTuru(metin)) {
    case "json":
      return jsonOku(metin);
    case "anahtar-deger":
      return anahtarDegerOku(metin);
    case "xml":
      return xmlOku(metin);
  }
}

export const sifreliVar = (o: OkumaSonucu): boolean => o.girdiler.some((g) => g.sifreli !== undefined);

// The definition saved for an entry: a role only when it says more than "normal", else SYSDBA for SYS; the
// environment the settings give when the entry has none; a blank user as the account really used.
export function girdidenTanim(g: BulunanGirdi, varsayilanOrtam: string): Tanim {
  const rol = g.rol && g.rol !== "normal" ? g.rol : g.kullanici.trim().toLowerCase() === "sys" ? "sysdba" : "normal";
  const t: Tanim = {
    ad: g.ad,
    host: g.host,
    port: g.port,
    servis: g.servis,
    kullanici: g.kullanici.trim() === "" ? VARSAYILAN_KULLANICI : g.kullanici,
    tip: g.tip ?? varsayilanOrtam,
    rol,
    baglanti_turu: g.baglanti_turu,
  };
  if (g.tns_yol !== undefined) t.tns_yol = g.tns_yol;
  if (g.grup !== undefined) t.grup = g.grup;
  return t;
}

export interface IceAktarmaOrtami {
  mevcut: readonly string[];
  // Resolves with the new list of definitions.
  kaydet(tanim: Tanim, sifre: string | null): Promise<unknown>;
  varsayilanOrtam: string;
  // null: import without passwords.
  parola: string | null;
}

export interface IceAktarmaSonucu {
  // The core's last list, as it came.
  liste: unknown[] | null;
  eklenen: number;
  atlanan: number;
  sifreli: number;
  cozulemeyen: number;
  // The text key of the report and its arguments.
  rapor: { anahtar: string; argumanlar: number[] };
}

// One entry after the other; a save that fails is passed over and counted as skipped.
export async function iceAktar(o: OkumaSonucu, ort: IceAktarmaOrtami): Promise<IceAktarmaSonucu> {
  const adlar = new Set(ort.mevcut);
  const anahtar = ort.parola !== null && sifreliVar(o) ? await anahtarTuret(ort.parola) : null;
  let liste: unknown[] | null = null;
  let eklenen = 0;
  let sifreli = 0;
  let cozulemeyen = 0;
  for (const g of o.girdiler) {
    if (adlar.has(g.ad)) continue;
    let sifre: string | null = null;
    if (anahtar && g.sifreli !== undefined) {
      sifre = await sifreCoz(g.sifreli, anahtar);
      if (sifre === null) cozulemeyen++;
    }
    let yanit: unknown;
    try {
      yanit = await ort.kaydet(girdidenTanim(g, ort.varsayilanOrtam), sifre);
    } catch {
      continue;
    }
    eklenen++;
    if (sifre !== null) sifreli++;
    adlar.add(g.ad);
    if (Array.isArray(yanit)) {
      liste = yanit;
      for (const t of yanit) adlar.add(tanimOku(t).ad);
    }
  }
  const atlanan = o.atlananlar.length + o.girdiler.length - eklenen;
  const denenen = sifreli + cozulemeyen;
  const rapor =
    ort.parola !== null && denenen > 0 && sifreli === 0
      ? { anahtar: "by.ice-aktar-parola-yanlis", argumanlar: [] }
      : sifreli > 0
        ? { anahtar: "by.ice-aktar-ozet-sifreli", argumanlar: [eklenen, atlanan, sifreli] }
        : { anahtar: "by.ice-aktar-ozet", argumanlar: [eklenen, atlanan] };
  return { liste, eklenen, atlanan, sifreli, cozulemeyen, rapor };
}
