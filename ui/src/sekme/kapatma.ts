// Closing tabs: what must be asked before a tab may go (an open transaction, a running query, unsaved or
// uncompiled changes), and what is done once it goes (the reopen stack, the worksheet's session, its bookmarks).
// The questions go through `sor`, so the flow runs the same with the dialog or a test answering.
import { islemliOturumlar, wsCommit, wsIptal, wsKapat, wsRollback } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { yerImiDeposu } from "../editor/yer-imleri";
import { hataMetni } from "../hata/aciklama";
import type { MesajTuru } from "../bildirim/depo";
import type { Sekme } from "../depolar/sekmeler";
import type { GeriAcmaYigini } from "./yigin";

export interface SoruDugmesi {
  id: string;
  etiket: string;
  tur?: "birincil" | "tehlike";
}
export interface Soru {
  baslik: string;
  mesaj: string;
  dugmeler: SoruDugmesi[];
}

export interface KapatmaOrtami {
  // The chosen button's id, or null for Cancel.
  sor(s: Soru): Promise<string | null>;
  mesaj(metin: string, seviye?: MesajTuru): void;
  kosuyor(sekmeId: string): boolean;
  // The worksheet's own save; true when it was written.
  kaydet(s: Sekme): Promise<boolean>;
  // Drops the stored draft of a source tab closed without compiling.
  taslakSil?(s: Sekme): void;
}

export const oturumAdi = (baglanti: string, wsId: number): string => `${baglanti}::ws${wsId}`;

// The session of a tab that can hold a transaction: worksheets and describe tabs (their data worksheet).
function oturumu(s: Sekme): string | null {
  if ((s.tur !== "worksheet" && s.tur !== "describe") || !s.baglanti || typeof s.wsId !== "number") return null;
  return oturumAdi(s.baglanti, s.wsId);
}

// The names of the sessions with an open transaction. The core matches by prefix, and "…::ws1" is a prefix of
// "…::ws12": only the exact name counts.
async function islemliMi(oturum: string): Promise<boolean> {
  return (await islemliOturumlar(oturum)).includes(oturum);
}

const kirliDosyaMi = (s: Sekme) => s.tur === "worksheet" && s.kirli && s.yol !== null;
const kirliKaynakMi = (s: Sekme) => s.tur === "kaynak" && s.kirli;

// True when the tab may close now. A commit or rollback that fails keeps the tab and its session, so the
// transaction is not lost behind the user's back.
export async function kapatilabilirMi(s: Sekme, o: KapatmaOrtami): Promise<boolean> {
  if (s.sabit) {
    o.mesaj(arayuzMetin("sekme.sabit-kapanamaz", s.baslik), "uyari");
    return false;
  }
  const oturum = oturumu(s);
  if (oturum && (await islemliMi(oturum))) {
    const secim = await o.sor({
      baslik: arayuzMetin("islem.baslik"),
      mesaj: arayuzMetin("islem.sekme-mesaj"),
      dugmeler: [
        { id: "commit", etiket: arayuzMetin("islem.commit-kapat"), tur: "birincil" },
        { id: "rollback", etiket: arayuzMetin("islem.rollback-kapat"), tur: "tehlike" },
      ],
    });
    if (secim === null) return false;
    const [baglanti, wsId] = [s.baglanti!, s.wsId!];
    try {
      await (secim === "commit" ? wsCommit(baglanti, wsId) : wsRollback(baglanti, wsId));
    } catch (e) {
      o.mesaj(arayuzMetin(secim === "commit" ? "ws.commit-hatasi" : "ws.rollback-hatasi", hataMetni(e)), "hata");
      return false;
    }
  }
  if (s.tur === "worksheet" && o.kosuyor(s.id)) {
    const secim = await o.sor({
      baslik: arayuzMetin("islem.kosuyor-baslik"),
      mesaj: arayuzMetin("islem.kosuyor-mesaj"),
      dugmeler: [{ id: "kes", etiket: arayuzMetin("islem.kosuyor-kapat"), tur: "tehlike" }],
    });
    if (secim === null) return false;
    if (s.baglanti && typeof s.wsId === "number") await wsIptal(s.baglanti, s.wsId).catch(() => {});
  }
  if (kirliDosyaMi(s)) {
    const secim = await o.sor({
      baslik: arayuzMetin("islem.kaydedilmemis-baslik"),
      mesaj: arayuzMetin("islem.kirli-mesaj"),
      dugmeler: [
        { id: "kaydet", etiket: arayuzMetin("islem.kirli-kaydet-kapat"), tur: "birincil" },
        { id: "at", etiket: arayuzMetin("islem.kirli-kapat"), tur: "tehlike" },
      ],
    });
    if (secim === null) return false;
    if (secim === "kaydet" && !(await o.kaydet(s))) return false;
  }
  if (kirliKaynakMi(s)) {
    const secim = await o.sor({
      baslik: arayuzMetin("islem.derlenmemis-baslik"),
      mesaj: arayuzMetin("islem.kaynak-kirli-mesaj", s.baslik),
      dugmeler: [
        { id: "vazgec", etiket: arayuzMetin("ortak.vazgec") },
        { id: "at", etiket: arayuzMetin("islem.kaynak-kirli-kapat"), tur: "tehlike" },
      ],
    });
    if (secim !== "at") return false;
    o.taslakSil?.(s);
  }
  return true;
}

// The tabs among `hedefler` that may close together: pinned ones and those whose session holds a transaction are
// passed over with a notice each; unsaved changes are asked about once. Null: nothing closes.
export async function birlikteKapatilacaklar(hedefler: readonly Sekme[], o: KapatmaOrtami): Promise<Sekme[] | null> {
  const islemli = new Set(await islemliOturumlar(""));
  let kalan: Sekme[] = [];
  for (const s of hedefler) {
    if (s.tur === "hosgeldin") {
      kalan.push(s);
    } else if (s.sabit) {
      o.mesaj(arayuzMetin("sekme.sabit-atlandi", s.baslik), "uyari");
    } else if (oturumu(s) !== null && islemli.has(oturumu(s)!)) {
      o.mesaj(arayuzMetin("islem.atlandi", s.baslik), "uyari");
    } else {
      kalan.push(s);
    }
  }
  const kirliler = kalan.filter((s) => kirliDosyaMi(s) || kirliKaynakMi(s));
  if (kirliler.length === 0) return kalan;
  const worksheetVar = kirliler.some(kirliDosyaMi);
  const dugmeler: SoruDugmesi[] = [];
  if (worksheetVar) dugmeler.push({ id: "kaydet", etiket: arayuzMetin("islem.kirli-kaydet-kapat"), tur: "birincil" });
  dugmeler.push({ id: "at", etiket: arayuzMetin("islem.toplu-kirli-kapat"), tur: "tehlike" });
  const secim = await o.sor({
    baslik: arayuzMetin("islem.kaydedilmemis-baslik"),
    mesaj: arayuzMetin("islem.toplu-kirli-mesaj", kirliler.map((s) => s.baslik).join(", ")),
    dugmeler,
  });
  if (secim === null) return null;
  if (secim === "kaydet") {
    for (const s of kirliler.filter(kirliDosyaMi)) {
      if (!(await o.kaydet(s))) {
        o.mesaj(arayuzMetin("islem.toplu-kaydet-iptal", s.baslik), "uyari");
        return null;
      }
    }
    const acikKalan = kirliler.filter(kirliKaynakMi);
    if (acikKalan.length > 0) {
      o.mesaj(arayuzMetin("islem.toplu-kaynak-acik", acikKalan.map((s) => s.baslik).join(", ")), "uyari");
      kalan = kalan.filter((s) => !acikKalan.includes(s));
    }
  } else {
    for (const s of kirliler.filter(kirliKaynakMi)) o.taslakSil?.(s);
  }
  return kalan;
}

// What follows a worksheet's close: a worksheet with text goes on the reopen stack, its session is closed and its
// bookmarks dropped. True when it went on the stack.
export function kapanisIsleri(s: Sekme, metin: string, yigin: GeriAcmaYigini): boolean {
  // A describe tab's data session goes with it.
  if (s.tur === "describe" && s.baglanti && typeof s.wsId === "number") void wsKapat(s.baglanti, s.wsId).catch(() => {});
  if (s.tur !== "worksheet") return false;
  const yigindi = metin.trim() !== "";
  if (yigindi) yigin.it({ baslik: s.baslik, icerik: metin, baglanti: s.baglanti, yol: s.yol });
  if (s.baglanti && typeof s.wsId === "number") void wsKapat(s.baglanti, s.wsId).catch(() => {});
  if (typeof s.wsId === "number") yerImiDeposu.yaz(`ws:${s.wsId}`, []);
  return yigindi;
}
