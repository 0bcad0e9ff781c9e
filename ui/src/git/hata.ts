// How every Git view turns a failed command's text into a message: the core's category prefixes ("git-e-…",
// "git-klasor-yok:", …) pick an explanation in the UI language, the library's own text is kept as the detail, and
// a few well-known library messages are recognised without a prefix. Shared by the Git page, the settings window
// and the notification cards.
import { hataMetni } from "../hata/aciklama";
import { arayuzMetin, metindenDegerler } from "../dil/metin";
import { GIT_ONEKLERI, GIT_TUR_ONEKI, GIT_TURLERI, type GitTuru } from "../kabuk/hata-turleri";

export interface GitHatasi {
  // The explanation shown to the user.
  mesaj: string;
  // The library's text, shown folded; null when the message says it all.
  ayrinti: string | null;
  // The category word ("kimlik", "push-geride", …, "klasor-yok", "baglanti-kapali", "bilinmeyen"); null when the
  // text is shown as it stands.
  tur: string | null;
  // "pull": the message offers a Pull button.
  eylem: "pull" | null;
}

// The class part ("; class=Net (12)") and the code part that may follow it.
const SINIF_KODU = /;\s*class=[A-Za-z0-9]+ \(-?\d+\)(?:;\s*code=[A-Za-z0-9]+ \(-?\d+\))?/g;
const SINIF_VAR = /;\s*class=[A-Za-z0-9]+ \(-?\d+\)/;
const KOD_PARCASI = /;\s*code=([A-Za-z0-9]+) \(-?\d+\)/;
const kacir = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
const ONEK = new RegExp(`${kacir(GIT_TUR_ONEKI)}([a-z-]+):`);
// The path or branch after one of the core's other Git prefixes.
const onekli = (onek: string) => new RegExp(`${kacir(onek)}\\s*(.*)$`, "s");
const DAL_BOS = onekli(GIT_ONEKLERI.dalBos);
const KLASOR_YOK = onekli(GIT_ONEKLERI.klasorYok);
const DEPO_YOK = onekli(GIT_ONEKLERI.depoYok);

const gitTuruMu = (t: string): t is GitTuru => (GIT_TURLERI as readonly string[]).includes(t);

// One explanation per kind of the core's vocabulary: a kind added there and not here fails the type check.
const TURLER: Readonly<Record<GitTuru, string>> = {
  kimlik: "git.hata-kimlik",
  "sir-yok": "git.hata-sir-yok",
  "anahtar-yok": "git.hata-anahtar-yok",
  "ssh-algoritma": "git.hata-ssh-algoritma",
  "host-anahtari": "git.hata-host-anahtari",
  ag: "git.hata-uzak-erisilemez",
  "uzak-depo-yok": "git.hata-uzak-depo-yok",
  "push-geride": "git.hata-push-geride",
  "push-red": "git.hata-push-red",
  "dal-adi": "git.hata-dal-adi",
  "dal-var": "git.hata-dal-var",
  kilitli: "git.hata-kilitli",
  cakisma: "git.hata-cakisma",
};

// The text of a failure as every view normalises it (a leading "Error: " gone, the tail for code cut, trimmed).
export function hataNormal(hata: unknown): string {
  return hataMetni(hata);
}

const tireYoksa = (s: string | null | undefined) => (s && s.trim() ? s.trim() : "—");

function dalAdi(ayrinti: string): string | null {
  return /refs\/heads\/([^'"]+)/.exec(ayrinti)?.[1] ?? null;
}

// The placeholder value of a kind's text, taken from the detail.
function turDegeri(tur: string, ayrinti: string): string | null {
  switch (tur) {
    case "anahtar-yok": {
      const i = ayrinti.toLowerCase().indexOf("private key file");
      const kalan = i >= 0 ? ayrinti.slice(i + "private key file".length).replace(/^[:\s]+/, "") : ayrinti;
      return tireYoksa(kalan);
    }
    case "dal-adi":
      return tireYoksa(dalAdi(ayrinti));
    case "dal-var":
      return tireYoksa(dalAdi(ayrinti) ?? /'([^']+)'/.exec(ayrinti)?.[1]);
    default:
      return null;
  }
}

function turla(tur: GitTuru, ayrinti: string): GitHatasi {
  const deger = turDegeri(tur, ayrinti);
  return {
    mesaj: deger === null ? arayuzMetin(TURLER[tur]!) : arayuzMetin(TURLER[tur]!, deger),
    ayrinti: ayrinti || null,
    tur,
    eylem: tur === "push-geride" ? "pull" : null,
  };
}

const icerir = (metin: string, ifadeler: readonly string[]) => ifadeler.some((i) => metin.includes(i));

// Library messages that came without a prefix, in the order the core's own classification tries them.
function kalipTuru(tam: string): GitTuru | null {
  const k = tam.toLowerCase();
  const kod = KOD_PARCASI.exec(tam)?.[1] ?? null;
  if (kod === "NotFastForward") return "push-geride";
  if (kod === "Exists" && k.includes("refs/heads/")) return "dal-var";
  if (kod === "Conflict") return "cakisma";
  if (kod === "Locked") return "kilitli";
  if (kod === "Certificate") return "host-anahtari";
  if (icerir(k, ["hostkey preference", "requested method(s) are not currently supported", "unable to exchange encryption keys"]))
    return "ssh-algoritma";
  if (k.includes("unable to open private key file")) return "anahtar-yok";
  if (
    kod === "Auth" ||
    icerir(k, [
      "authentication replays",
      "failed to authenticate ssh session",
      "username/publickey combination invalid",
      "unable to extract public key from private key",
      "authentication required",
      "failed to acquire username/password",
      "status code: 401",
      "status code: 403",
    ])
  )
    return "kimlik";
  if (icerir(k, ["invalid or unknown remote ssh hostkey", "hostkey mismatch", "certificate"])) return "host-anahtari";
  if (
    icerir(k, [
      "could not find repository",
      "status code: 404",
      "repository not found",
      "does not appear to be a git repository",
      "not a git repository",
    ])
  )
    return "uzak-depo-yok";
  if (
    icerir(k, [
      "failed to resolve address",
      "could not resolve host",
      "server name or address could not be resolved",
      "failed to connect",
      "connection refused",
      "timed out",
      "network is unreachable",
      "failed to send request",
      "failed to start ssh session",
      "connection reset",
    ])
  )
    return "ag";
  if (icerir(k, ["conflict prevents checkout", "conflicts prevent checkout"])) return "cakisma";
  if (kod === "InvalidSpec" || (k.includes("reference name") && k.includes("is not valid"))) return "dal-adi";
  return null;
}

const sade = (mesaj: string, tur: string | null = null, ayrinti: string | null = null): GitHatasi => ({
  mesaj,
  ayrinti,
  tur,
  eylem: null,
});

// The message of a failed Git command.
export function gitHatasi(hata: unknown): GitHatasi {
  const tam = hataNormal(hata);
  const kisa = tam.replace(SINIF_KODU, "").trim();

  const onek = ONEK.exec(kisa);
  if (onek && gitTuruMu(onek[1]!)) return turla(onek[1]!, kisa.slice(onek.index + onek[0].length).trim());

  const bag = metindenDegerler("sidecar.baglanti-kapatildi", kisa) ?? metindenDegerler("sidecar.baglanti-yok", kisa);
  if (bag) return sade(arayuzMetin("git.hata-baglanti-kapali", bag[0]), "baglanti-kapali");

  const cozulemedi = /failed to resolve path '([^']*)'/.exec(kisa);
  if (cozulemedi && icerir(kisa, ["No such file", "NotFound", "cannot find"]))
    return sade(arayuzMetin("git.hata-klasor-yok", cozulemedi[1]), "klasor-yok");
  const depoYok = /could not find repository at '([^']*)'/.exec(kisa);
  if (depoYok) return sade(arayuzMetin("git.hata-depo-yok", depoYok[1]), "depo-yok");

  const dalBos = DAL_BOS.exec(kisa);
  const bulunamayanRef = /reference 'refs\/heads\/([^']+)' not found/i.exec(kisa);
  if (dalBos || bulunamayanRef || /UnbornBranch/.test(tam)) {
    const dal = (dalBos?.[1] ?? bulunamayanRef?.[1] ?? "").trim() || "HEAD";
    return sade(arayuzMetin("git.hata-dal-bos", dal), "dal-bos");
  }

  const klasor = KLASOR_YOK.exec(kisa);
  if (klasor) return sade(arayuzMetin("git.hata-klasor-yok", klasor[1]!.trim()), "klasor-yok");
  const depo = DEPO_YOK.exec(kisa);
  if (depo) return sade(arayuzMetin("git.hata-depo-yok", depo[1]!.trim()), "depo-yok");

  if (kisa.includes("current HEAD of a linked repository")) return sade(arayuzMetin("git.hata-worktree"), "worktree", kisa);

  const kalip = kalipTuru(tam);
  if (kalip) return turla(kalip, kisa);
  if (SINIF_VAR.test(tam)) return sade(arayuzMetin("git.hata-bilinmeyen"), "bilinmeyen", kisa);
  return sade(kisa);
}

// One line for the message panel: the message with its detail appended.
export function gitHataSatiri(h: GitHatasi): string {
  return h.ayrinti ? `${h.mesaj} ${arayuzMetin("git.hata-ayrinti-ek", h.ayrinti)}` : h.mesaj;
}

// A status summary's fetch error: the kind's message when one was found, else "could not reach the remote".
export function fetchHatasiMetni(hamHata: string): GitHatasi {
  const h = gitHatasi(hamHata);
  if (h.tur !== null) return h;
  return { mesaj: arayuzMetin("kaynak.git-fetch-hata", h.mesaj), ayrinti: h.mesaj, tur: null, eylem: null };
}

// What a pull answered, in the interface language. The core reports a fast-forward with its own fixed text; any
// other text is shown as it came.
export function pullSonucMetni(r: unknown): string {
  const o = r !== null && typeof r === "object" ? (r as { degisti?: unknown; mesaj?: unknown }) : {};
  if (o.degisti !== true) return arayuzMetin("git.ayar-pull-guncel");
  const mesaj = String(o.mesaj ?? "");
  return arayuzMetin("git.ayar-pull-sonuc", mesaj === "fast-forward tamamlandı" ? arayuzMetin("git.ayar-pull-ileri") : mesaj);
}
