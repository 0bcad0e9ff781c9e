// Switching the UI language: the settings window asks what a reload would end, warns when something would be
// lost, stores the new language and has itself and the main window reload. Other windows follow through the
// settings bridge without reloading.
import { ayarlar, ayarlariGuncelle } from "../ayarlar/depo";
import type { AyarKaydi } from "../ayarlar/kayit";
import { olayDinle, olayYay } from "../cagri/olaylar";
import { denetliAbone } from "./gonderen";
import { islemDurumu } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { yenidenYukle } from "../dil/yeniden-yukleme";

export const DURUM_SOR = "ay-durum-sor";
export const DURUM = "ay-durum";
export const YENIDEN_YUKLE = "ay-yeniden-yukle";

const DURUM_BEKLEME_MS = 1500;

export interface AnaPencereDurumu {
  kosan: number;
  debugVar: boolean;
}

export interface DilOnayi {
  baslik: string;
  mesaj: string;
  evet: string;
}

export interface DilDegisimiSecenekleri {
  // Shows the confirmation (its one button styled as dangerous); resolves true when the user goes on.
  onayIste(onay: DilOnayi): Promise<boolean>;
  // The reload of this window; the page reload unless a test stands in.
  yenile?: () => void;
}

let soruNo = 0;

// The main window's answer, or nothing running when it does not answer in time. The question goes out only once
// this window listens, or a quick answer would pass it by.
async function anaPencereyeSor(): Promise<AnaPencereDurumu> {
  const no = ++soruNo;
  const hicbiri: AnaPencereDurumu = { kosan: 0, debugVar: false };
  let coz: (d: AnaPencereDurumu) => void = () => {};
  const cevap = new Promise<AnaPencereDurumu>((c) => (coz = c));
  const zaman = setTimeout(() => coz(hicbiri), DURUM_BEKLEME_MS);
  // Only main's answer counts: another window must not talk the settings window out of its warning.
  const kayit = denetliAbone<Partial<AnaPencereDurumu> & { no?: unknown }>(DURUM, (y) => {
    if (y?.no === no) coz({ kosan: Number(y.kosan) || 0, debugVar: y.debugVar === true });
  });
  kayit.hazir.then(() => olayYay(DURUM_SOR, { no }).catch(() => coz(hicbiri)));
  const d = await cevap;
  clearTimeout(zaman);
  kayit.bitir();
  return d;
}

// The lines of the confirmation, or none when nothing would be lost.
export function dilUyariMaddeleri(islemli: number, d: AnaPencereDurumu): string[] {
  const maddeler: string[] = [];
  if (islemli > 0) maddeler.push(arayuzMetin("ayar.dil-onay-islem", islemli));
  if (d.kosan > 0) maddeler.push(arayuzMetin("ayar.dil-onay-kosan", d.kosan));
  if (d.debugVar) maddeler.push(arayuzMetin("ayar.dil-onay-debug"));
  return maddeler;
}

// Stores `kismi` (the new language, or pasted settings that change it) and reloads. Resolves false when nothing
// changed: the same language, or the user closed the confirmation.
export async function dilDegistir(kismi: Partial<AyarKaydi>, s: DilDegisimiSecenekleri): Promise<boolean> {
  if (kismi.dil === undefined || kismi.dil === ayarlar().dil) return false;
  const [durum, islem] = await Promise.all([anaPencereyeSor(), islemDurumu("")]);
  const maddeler = dilUyariMaddeleri(islem.islemli.length, durum);
  if (maddeler.length > 0) {
    const mesaj = [
      arayuzMetin("ayar.dil-onay-giris"),
      ...maddeler.map((m) => "• " + m),
      arayuzMetin("ayar.dil-onay-korunan"),
    ].join("\n");
    const devam = await s.onayIste({
      baslik: arayuzMetin("ayar.dil-onay-baslik"),
      mesaj,
      evet: arayuzMetin("ayar.dil-onay-evet"),
    });
    if (!devam) return false;
  }
  ayarlariGuncelle(kismi);
  try {
    await olayYay(YENIDEN_YUKLE);
  } catch {
    // the settings window reloads all the same
  }
  await yenidenYukle(s.yenile);
  return true;
}

// The main window's side: answers the settings window's question and reloads when asked.
export function anaPencereDilDinleyicileriniKur(durum: () => AnaPencereDurumu, yenile?: () => void): () => void {
  const bitir1 = olayDinle<{ no?: unknown }>(DURUM_SOR, (y) => {
    const d = durum();
    olayYay(DURUM, { no: y?.no ?? null, kosan: d.kosan, debugVar: d.debugVar }).catch(() => {});
  });
  const bitir2 = olayDinle(YENIDEN_YUKLE, () => {
    void yenidenYukle(yenile);
  });
  return () => {
    bitir1();
    bitir2();
  };
}
