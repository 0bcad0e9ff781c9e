// The project form of the Git settings window: its fields and defaults, the record it is filled from, the rules
// that tie the automatic steps together, the checks before saving and the record it sends.
import { arayuzMetin } from "../../dil/metin";

export type AuthYontemi = "credential_helper" | "ssh_anahtar_dosyasi" | "ssh_agent" | "https_kullanici_sifre";

// The order the form's select offers them in.
export const AUTH_YONTEMLERI: readonly AuthYontemi[] = [
  "credential_helper",
  "ssh_anahtar_dosyasi",
  "ssh_agent",
  "https_kullanici_sifre",
];

const AUTH_ETIKETLERI: Readonly<Record<AuthYontemi, string>> = {
  ssh_anahtar_dosyasi: "git.auth-ssh-dosya",
  ssh_agent: "git.auth-ssh-agent",
  https_kullanici_sifre: "git.auth-https",
  credential_helper: "git.auth-helper",
};

export const authEtiketi = (y: AuthYontemi): string => arayuzMetin(AUTH_ETIKETLERI[y]);

export function authYontemiOku(x: unknown): AuthYontemi {
  const y = typeof x === "object" && x !== null ? (x as { yontem?: unknown }).yontem : undefined;
  return AUTH_YONTEMLERI.includes(y as AuthYontemi) ? (y as AuthYontemi) : "credential_helper";
}

export interface ProjeFormu {
  ad: string;
  baglanti: string;
  klasor: string;
  remote: string;
  auth: AuthYontemi;
  kullanici: string;
  ozelAnahtar: string;
  genelAnahtar: string;
  sir: string;
  otoSenkron: boolean;
  bildirim: boolean;
  otoStage: boolean;
  otoCommit: boolean;
  otoPush: boolean;
  ddlPoll: string;
}

export type FormAlani = keyof ProjeFormu;

export function yeniForm(aktifBaglanti: string | null): ProjeFormu {
  return {
    ad: "",
    baglanti: aktifBaglanti ?? "",
    klasor: "",
    remote: "",
    auth: "credential_helper",
    kullanici: "",
    ozelAnahtar: "",
    genelAnahtar: "",
    sir: "",
    otoSenkron: true,
    bildirim: true,
    otoStage: false,
    otoCommit: false,
    otoPush: false,
    ddlPoll: "",
  };
}

type Ham = Record<string, unknown>;
const nesne = (x: unknown): Ham => (typeof x === "object" && x !== null && !Array.isArray(x) ? (x as Ham) : {});
const yazi = (x: unknown): string => (typeof x === "string" ? x : "");
const acikMi = (x: unknown, varsayilan: boolean): boolean => (typeof x === "boolean" ? x : varsayilan);

// The form of an existing record. The secret is never read back.
export function kayittanForm(kayit: unknown): ProjeFormu {
  const k = nesne(kayit);
  const auth = nesne(k.auth);
  const yontem = authYontemiOku(auth);
  const stage = acikMi(k.otomatik_stage, false);
  const commit = stage && acikMi(k.otomatik_commit, false);
  const poll = typeof k.ddl_poll_araligi_dk === "number" && k.ddl_poll_araligi_dk > 0 ? String(k.ddl_poll_araligi_dk) : "";
  return {
    ad: yazi(k.ad),
    baglanti: yazi(k.baglanti),
    klasor: yazi(k.klasor_yolu),
    remote: yazi(k.remote_url),
    auth: yontem,
    kullanici: yontem === "credential_helper" ? "" : yazi(auth.kullanici),
    ozelAnahtar: yontem === "ssh_anahtar_dosyasi" ? yazi(auth.ozel_anahtar_yolu) : "",
    genelAnahtar: yontem === "ssh_anahtar_dosyasi" ? yazi(auth.genel_anahtar_yolu) : "",
    sir: "",
    otoSenkron: acikMi(k.otomatik_senkron, true),
    bildirim: acikMi(k.bildirim, true),
    otoStage: stage,
    otoCommit: commit,
    otoPush: commit && acikMi(k.otomatik_push, false),
    ddlPoll: poll,
  };
}

// One field changed: commit needs stage and push needs commit, so turning one off turns the later ones off.
export function alanDegistir<K extends FormAlani>(f: ProjeFormu, alan: K, deger: ProjeFormu[K]): ProjeFormu {
  const yeni = { ...f, [alan]: deger };
  if (!yeni.otoStage) yeni.otoCommit = false;
  if (!yeni.otoCommit) yeni.otoPush = false;
  return yeni;
}

export const kullaniciGerekir = (y: AuthYontemi): boolean => y !== "credential_helper";
export const sirAlaniVar = (y: AuthYontemi): boolean => y === "ssh_anahtar_dosyasi" || y === "https_kullanici_sifre";

// The warning of an HTTPS project with no secret entered and none stored.
export const sirYokUyarisi = (f: ProjeFormu, duzenleniyor: boolean, sirKayitli: boolean): boolean =>
  f.auth === "https_kullanici_sifre" && f.sir.trim() === "" && !(duzenleniyor && sirKayitli);

export type FormHatalari = Partial<Record<FormAlani, string>>;

// The checks that need no command; the key file's existence is asked of the core afterwards.
export function formHatalari(f: ProjeFormu): FormHatalari {
  const h: FormHatalari = {};
  const zorunlu = arayuzMetin("git.form-hata-zorunlu");
  if (!f.ad.trim()) h.ad = zorunlu;
  if (!f.baglanti.trim()) h.baglanti = zorunlu;
  if (!f.klasor.trim()) h.klasor = zorunlu;
  if (kullaniciGerekir(f.auth) && !f.kullanici.trim()) h.kullanici = arayuzMetin("git.form-hata-kullanici");
  if (f.auth === "ssh_anahtar_dosyasi" && !f.ozelAnahtar.trim()) h.ozelAnahtar = arayuzMetin("git.form-hata-anahtar");
  return h;
}

const bosIseNull = (s: string): string | null => (s.trim() === "" ? null : s.trim());

// The record `git_proje_olustur` is sent: the form's fields, and the schemas and tracked objects of the existing
// record (none for a new project).
export function formdanKayit(f: ProjeFormu, mevcut: unknown | null): Record<string, unknown> {
  const m = nesne(mevcut);
  let auth: Record<string, unknown> = { yontem: f.auth };
  if (f.auth === "ssh_anahtar_dosyasi")
    auth = {
      ...auth,
      kullanici: f.kullanici.trim(),
      ozel_anahtar_yolu: f.ozelAnahtar.trim(),
      genel_anahtar_yolu: bosIseNull(f.genelAnahtar),
    };
  else if (f.auth === "ssh_agent" || f.auth === "https_kullanici_sifre") auth = { ...auth, kullanici: f.kullanici.trim() };
  const poll = Number(f.ddlPoll.trim());
  return {
    ad: f.ad.trim(),
    baglanti: f.baglanti,
    klasor_yolu: f.klasor.trim(),
    remote_url: bosIseNull(f.remote),
    owner_listesi: Array.isArray(m.owner_listesi) ? m.owner_listesi : [],
    tracked_objects: Array.isArray(m.tracked_objects) ? m.tracked_objects : [],
    auth,
    otomatik_senkron: f.otoSenkron,
    bildirim: f.bildirim,
    otomatik_stage: f.otoStage,
    otomatik_commit: f.otoStage && f.otoCommit,
    otomatik_push: f.otoStage && f.otoCommit && f.otoPush,
    ddl_poll_araligi_dk: f.ddlPoll.trim() !== "" && Number.isFinite(poll) && poll > 0 ? Math.floor(poll) : null,
    surum: 2,
  };
}

// The folder question a failed save asks: "git-klasor-yok:" (create the folder and a repository) or
// "git-depo-yok:" (a repository in an existing folder), with the path that follows.
export function klasorSorusu(hata: string): { tur: "klasor-yok" | "depo-yok"; yol: string } | null {
  const m = /git-(klasor|depo)-yok:\s*([^\n]*)/.exec(hata);
  if (!m) return null;
  const yol = m[2]!.trim();
  return yol ? { tur: m[1] === "klasor" ? "klasor-yok" : "depo-yok", yol } : null;
}
