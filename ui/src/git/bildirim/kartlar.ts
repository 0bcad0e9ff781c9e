// The change notifications of the main window: the core's "git-degisiklik" event read defensively, the text of
// its automatic step, and the cards it opens or merges into (one per project while open).
import { arayuzMetin } from "../../dil/metin";
import { gitHatasi } from "../hata";
import { objeAnahtari, objeYolu, type DurumDosyasi, type YolObjesi } from "../model";

export interface OtomatikAdim {
  stage_edilen: string[];
  commit: string | null;
  push_edildi: boolean;
  hata_asama: string | null;
  hata: string | null;
}

export interface DegisiklikOlayi {
  proje: string;
  objeler: YolObjesi[];
  toplam: number;
  bildirim: boolean;
  otomatik: OtomatikAdim | null;
}

export interface OtomatikSonucu {
  metin: string;
  hata: boolean;
  commitEdildi: boolean;
}

export interface GitKarti {
  id: number;
  proje: string;
  objeler: YolObjesi[];
  toplam: number;
  otomatik: OtomatikSonucu | null;
  // Raised on every merge: the card's dismissal timer starts again.
  surum: number;
}

type Ham = Record<string, unknown>;
const nesne = (x: unknown): Ham => (typeof x === "object" && x !== null && !Array.isArray(x) ? (x as Ham) : {});
const yazi = (x: unknown): string => (typeof x === "string" ? x : "");
const yaziVeyaNull = (x: unknown): string | null => (typeof x === "string" && x !== "" ? x : null);

export function olayOku(x: unknown): DegisiklikOlayi | null {
  const o = nesne(x);
  const proje = yazi(o.proje_id);
  if (!proje) return null;
  const objeler = (Array.isArray(o.degisen_objeler) ? o.degisen_objeler : []).map((d) => {
    const n = nesne(d);
    return { owner: yazi(n.owner), tip: yazi(n.tip), ad: yazi(n.ad) };
  });
  const oto = o.otomatik === null || o.otomatik === undefined ? null : nesne(o.otomatik);
  return {
    proje,
    objeler,
    toplam: typeof o.toplam_sayi === "number" ? o.toplam_sayi : objeler.length,
    bildirim: o.bildirim !== false,
    otomatik: oto && {
      stage_edilen: Array.isArray(oto.stage_edilen) ? oto.stage_edilen.filter((s): s is string => typeof s === "string") : [],
      commit: yaziVeyaNull(oto.commit),
      push_edildi: oto.push_edildi === true,
      hata_asama: yaziVeyaNull(oto.hata_asama),
      hata: yaziVeyaNull(oto.hata),
    },
  };
}

const HATA_ANAHTARLARI: Readonly<Record<string, string>> = {
  push: "bildirim.git-oto-hata-push",
  commit: "bildirim.git-oto-hata-commit",
};

// What the automatic step did, in one line.
export function otomatikSonucu(a: OtomatikAdim): OtomatikSonucu {
  const h = a.hata;
  if (h !== null) {
    let metin: string;
    if (h.startsWith("baska-staged:")) metin = arayuzMetin("bildirim.git-oto-baska-staged", h.slice("baska-staged:".length));
    else if (h === "remote-yok") metin = arayuzMetin("bildirim.git-oto-remote-yok");
    else metin = arayuzMetin(HATA_ANAHTARLARI[a.hata_asama ?? ""] ?? "bildirim.git-oto-hata-stage", gitHatasi(h).mesaj);
    return { metin, hata: true, commitEdildi: a.commit !== null };
  }
  if (a.commit !== null) {
    const kisa = a.commit.slice(0, 7);
    return { metin: arayuzMetin(a.push_edildi ? "bildirim.git-oto-push" : "bildirim.git-oto-commit", kisa), hata: false, commitEdildi: true };
  }
  return { metin: arayuzMetin("bildirim.git-oto-stage", a.stage_edilen.length), hata: false, commitEdildi: false };
}

export interface OlaySonucu {
  kartlar: GitKarti[];
  // The line for the message panel, when an automatic step ran, and whether that step failed.
  mesaj: string | null;
  hata: boolean;
}

// One event over the open cards: a card of the same project takes the new objects (and the new result, unless it
// shows a failure and the new one is not); otherwise a new card, when the project notifies or a step failed.
export function olayiIsle(kartlar: readonly GitKarti[], olay: DegisiklikOlayi, yeniId: number): OlaySonucu {
  const sonuc = olay.otomatik ? otomatikSonucu(olay.otomatik) : null;
  const mesaj = sonuc ? arayuzMetin("bildirim.git-mesaj", olay.proje, sonuc.metin) : null;
  const hata = sonuc?.hata === true;
  if (!olay.bildirim && !hata) return { kartlar: [...kartlar], mesaj, hata };
  const i = kartlar.findIndex((k) => k.proje === olay.proje);
  if (i < 0) {
    const kart: GitKarti = { id: yeniId, proje: olay.proje, objeler: [...olay.objeler], toplam: olay.toplam, otomatik: sonuc, surum: 0 };
    return { kartlar: [...kartlar, kart], mesaj, hata };
  }
  const eski = kartlar[i]!;
  const var_ = new Set(eski.objeler.map(objeAnahtari));
  const objeler = [...eski.objeler];
  for (const o of olay.objeler) {
    const a = objeAnahtari(o);
    if (!var_.has(a)) {
      var_.add(a);
      objeler.push(o);
    }
  }
  const otomatik = eski.otomatik?.hata && !sonuc?.hata ? eski.otomatik : sonuc;
  const yeni: GitKarti = { ...eski, objeler, toplam: objeler.length, otomatik, surum: eski.surum + 1 };
  return { kartlar: kartlar.map((k, j) => (j === i ? yeni : k)), mesaj, hata };
}

export const KART_SURESI_MS = 10_000;

// Whether the card closes by itself: a failed step stays until closed.
export const kendiKapanir = (k: GitKarti): boolean => !k.otomatik?.hata;

// The "commit and push" button shows for a project that commits and pushes by itself, when this card's step did
// not commit.
export const commitPushVar = (k: GitKarti, proje: { otomatik_commit?: unknown; otomatik_push?: unknown } | undefined): boolean =>
  proje?.otomatik_commit === true && proje?.otomatik_push === true && !k.otomatik?.commitEdildi;

// What the card's button commits: only the card's own objects' files that the working tree lists, so that the
// user's other edits and new files stay out. A commit takes the whole index, so files the user staged by hand
// stop it, as they stop the automatic commit.
export function kartCommitPlani(k: GitKarti, durum: readonly DurumDosyasi[]): { yollar: string[]; baskaStaged: number } {
  const listede = new Set(durum.map((d) => d.yol));
  const yollar = [...new Set(k.objeler.map(objeYolu))].filter((y) => listede.has(y));
  const kendi = new Set(yollar);
  return { yollar, baskaStaged: durum.filter((d) => d.staged && !kendi.has(d.yol)).length };
}
