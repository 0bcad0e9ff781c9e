// What the redo/undo/temp, users, RMAN, Resource Manager and auditing sections make of their rows, and the two
// account statements, pure.
import { hucre, liste, tek, type Satir } from "../cagri/yanit-satirlari";
import { tirnakliAd } from "../sql/tirnak";

const sayi = (v: unknown): number => {
  if (v === null || v === undefined || v === "") return 0;
  const n = typeof v === "number" ? v : Number(v);
  return Number.isFinite(n) ? n : 0;
};

// A quantity cell with the locale's grouping; a missing or unreadable cell counts as 0.
export const sayiHucresi = (v: unknown, bicim: (n: number) => string): string => bicim(sayi(v));
export const mbHucresi = (v: unknown, bicim: (n: number) => string): string => `${bicim(sayi(v))} MB`;

// A long text cut for its cell; the cell carries the whole text as its tooltip.
export const ACIKLAMA_SINIRI = 80;
export function kisalt(metin: string, sinir = ACIKLAMA_SINIRI): string {
  const harfler = [...metin];
  return harfler.length > sinir ? `${harfler.slice(0, sinir - 1).join("")}…` : metin;
}

// ---- redo / undo / temp ----

export interface RedoUndoTemp {
  redo: Satir[];
  switchSaatlik: Satir[];
  undo: Satir[];
  temp: Satir[];
}

export function redoUndoTempOku(x: unknown): RedoUndoTemp | null {
  const y = tek(x);
  if (!y) return null;
  return { redo: liste(y.redo), switchSaatlik: liste(y.switchSaatlik), undo: liste(y.undo), temp: liste(y.temp) };
}

export const redoGuncel = (s: Satir): boolean => hucre(s, "STATUS") === "CURRENT";

// The undo periods shown: the newest 24 (ten minutes each, four hours).
export const UNDO_SATIR = 24;
export const undoGorunen = (undo: readonly Satir[]): Satir[] => undo.slice(0, UNDO_SATIR);
export const undoSorunlu = (s: Satir): boolean => sayi(s.SSOLDERRCNT) > 0 || sayi(s.NOSPACEERRCNT) > 0;
export const undoHatalar = (s: Satir, bicim: (n: number) => string): string => `${bicim(sayi(s.SSOLDERRCNT))} / ${bicim(sayi(s.NOSPACEERRCNT))}`;

export const tempKullanilan = (s: Satir): number => sayi(s.TOPLAM_MB) - sayi(s.BOS_MB);

// ---- users and profiles ----

export interface Kullanicilar {
  kullanicilar: Satir[];
  profiller: Satir[];
}

export function kullanicilarOku(x: unknown): Kullanicilar | null {
  const y = tek(x);
  return y ? { kullanicilar: liste(y.kullanicilar), profiller: liste(y.profiller) } : null;
}

export const kilitli = (s: Satir): boolean => hucre(s, "ACCOUNT_STATUS").includes("LOCKED");

// A name from the dictionary, quoted exactly as it is stored: inner double quotes doubled, nothing trimmed (a name
// with a blank at its end is a different user from one without).

export const unlockSql = (kullanici: string): string => `ALTER USER ${tirnakliAd(kullanici)} ACCOUNT UNLOCK`;

// Why a typed password cannot be set, as a text key; "bos" while it holds nothing but blanks (the run button
// stays off, nothing to say); null when it can. The password goes into the statement exactly as typed, so a blank
// at either end would become part of it unseen, and a double quote cannot be written inside a quoted password.
export type SifreEngeli = "bos" | "dba.k-sifre-kenar-bosluk" | "dba.k-sifre-tirnak";
export function sifreEngeli(sifre: string): SifreEngeli | null {
  if (sifre.trim() === "") return "bos";
  if (sifre.includes('"')) return "dba.k-sifre-tirnak";
  if (/^\s|\s$/u.test(sifre)) return "dba.k-sifre-kenar-bosluk";
  return null;
}

// The password statement, or null for a password that `sifreEngeli` refuses.
export function sifreSql(kullanici: string, sifre: string): string | null {
  if (sifreEngeli(sifre) !== null) return null;
  return `ALTER USER ${tirnakliAd(kullanici)} IDENTIFIED BY "${sifre}"`;
}

// What the dialog is handed while the password is refused: the statement with the password already masked, so
// that no part of what was typed reaches the preview (a quote inside it would end the masked value early).
export const sifreSqlDiyalog = (kullanici: string, sifre: string): string =>
  sifreSql(kullanici, sifre) ?? `ALTER USER ${tirnakliAd(kullanici)} IDENTIFIED BY '***'`;

// ---- RMAN ----

export interface Rman {
  joblar: Satir[];
  datafileler: Satir[];
}

export function rmanOku(x: unknown): Rman | null {
  const y = tek(x);
  return y ? { joblar: liste(y.joblar), datafileler: liste(y.datafileler) } : null;
}

export const rmanSorunlu = (s: Satir): boolean => hucre(s, "STATUS") !== "COMPLETED";
export const datafileBozuk = (s: Satir): boolean => hucre(s, "MARKED_CORRUPT") === "Y";

// ---- Resource Manager ----

export interface ResourceManager {
  aktifPlan: Satir[];
  planlar: Satir[];
  directifler: Satir[];
}

export function resourceManagerOku(x: unknown): ResourceManager | null {
  const y = tek(x);
  return y ? { aktifPlan: liste(y.aktifPlan), planlar: liste(y.planlar), directifler: liste(y.directifler) } : null;
}

export const ustPlan = (s: Satir): boolean => hucre(s, "IS_TOP_PLAN") === "TRUE";
export const yuzdeHucresi = (v: unknown): string => (v === null || v === undefined || v === "" ? "" : `${hucre({ v }, "v")}%`);

// ---- auditing ----

export const AUDIT_SATIR_SECENEKLERI = [50, 200, 500, 1000] as const;

export const auditObje = (s: Satir): string => [hucre(s, "OWNER"), hucre(s, "OBJ_NAME")].filter((x) => x !== "").join(".");

// A failed action: a return code other than 0 (a row without one is not marked).
export function auditSorunlu(s: Satir): boolean {
  const k = hucre(s, "RETURNCODE").trim();
  return k !== "" && k !== "0";
}
