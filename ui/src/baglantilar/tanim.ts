// A saved connection as the manager edits it: the record, a new one, the form's text fields and the record they
// give, the canonical form the changed test compares, the checks before a save and the user shown for a blank one.
export const VARSAYILAN_PORT = 1521;
export const VARSAYILAN_KULLANICI = "ZEDEZU";

export const TURLER = ["servis", "sid", "tnsnames", "ozel"] as const;
export type BaglantiTuru = (typeof TURLER)[number];
export const ROLLER = ["normal", "sysdba", "sysoper"] as const;

export interface Tanim {
  ad: string;
  host: string;
  port: number;
  servis: string;
  kullanici: string;
  tip: string;
  rol?: string;
  baglanti_turu?: string;
  tns_yol?: string | null;
  grup?: string | null;
}

export const yeniTanim = (): Tanim => ({
  ad: "",
  host: "",
  port: VARSAYILAN_PORT,
  servis: "",
  kullanici: "",
  tip: "test",
  rol: "normal",
  baglanti_turu: "servis",
  tns_yol: "",
});

const metin = (x: unknown): string => (typeof x === "string" ? x : typeof x === "number" ? String(x) : "");

// A port field's text: empty, zero or not a whole number above zero gives the default.
export function portCoz(x: unknown): number {
  const n = typeof x === "number" ? x : Number(metin(x).trim());
  return Number.isInteger(n) && n > 0 ? n : VARSAYILAN_PORT;
}

// A definition from the core's list (or anything shaped like one); members it lacks read as empty.
export function tanimOku(x: unknown): Tanim {
  const o = typeof x === "object" && x !== null ? (x as Record<string, unknown>) : {};
  const t: Tanim = {
    ad: metin(o.ad),
    host: metin(o.host),
    port: portCoz(o.port),
    servis: metin(o.servis),
    kullanici: metin(o.kullanici),
    tip: metin(o.tip) || "test",
  };
  if (typeof o.rol === "string") t.rol = o.rol;
  if (typeof o.baglanti_turu === "string") t.baglanti_turu = o.baglanti_turu;
  if (typeof o.tns_yol === "string" || o.tns_yol === null) t.tns_yol = o.tns_yol;
  if (typeof o.grup === "string" || o.grup === null) t.grup = o.grup;
  return t;
}

export const turu = (t: Pick<Tanim, "baglanti_turu">): BaglantiTuru =>
  (TURLER as readonly string[]).includes(t.baglanti_turu ?? "") ? (t.baglanti_turu as BaglantiTuru) : "servis";

const grupKirp = (g: string | null | undefined): string | undefined => {
  const k = (g ?? "").trim();
  return k === "" ? undefined : k;
};

// The text the changed test compares: one key order, the optional members in the form they are stored in.
export function kanonik(t: Tanim): string {
  return JSON.stringify({
    ad: t.ad,
    host: t.host,
    port: t.port,
    servis: t.servis,
    kullanici: t.kullanici,
    tip: t.tip,
    rol: t.rol ?? "normal",
    baglanti_turu: t.baglanti_turu ?? "servis",
    tns_yol: t.tns_yol ?? "",
    grup: grupKirp(t.grup),
  });
}

// Changed: a password was typed, or the form differs from both what was loaded and what was last sent.
export function degisti(form: Tanim, yuklenen: Tanim, sonDeneme: Tanim | null, sifre: string): boolean {
  if (sifre !== "") return true;
  const k = kanonik(form);
  return k !== kanonik(yuklenen) && (sonDeneme === null || k !== kanonik(sonDeneme));
}

export const kullaniciBos = (kullanici: string): boolean => kullanici.trim() === "";

// What is sent and what the form then shows: the group trimmed (left out when empty) and a blank user as the
// account that is really used.
export function normallestir(t: Tanim): Tanim {
  const { grup, ...kalan } = t;
  const g = grupKirp(grup);
  const n: Tanim = { ...kalan, kullanici: kullaniciBos(t.kullanici) ? VARSAYILAN_KULLANICI : t.kullanici };
  if (g !== undefined) n.grup = g;
  return n;
}

export type FormAlani = "ad" | "host" | "servis";

// The first field a save refuses, with its text key; null when the form may be sent.
export function denetle(t: Tanim): { alan: FormAlani; anahtar: string } | null {
  if (t.ad.trim() === "") return { alan: "ad", anahtar: "by.ad-gerekli" };
  const tur = turu(t);
  if (tur === "servis" || tur === "sid") {
    if (t.host.trim() === "") return { alan: "host", anahtar: "by.host-gerekli" };
    if (t.servis.trim() === "") return { alan: "servis", anahtar: "by.servis-gerekli" };
  }
  return null;
}

// "host:port/servis" for the kinds with a host; the alias or connect string as it stands otherwise.
export function hedefMetni(t: Tanim): string {
  const tur = turu(t);
  return tur === "servis" || tur === "sid" ? `${t.host}:${t.port}/${t.servis}` : t.servis;
}
