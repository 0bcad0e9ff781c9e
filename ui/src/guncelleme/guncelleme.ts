// When the main window asks for an update and what it does with the answer; the progress figure of an install.
import { hataMetni } from "../hata";
import { arayuzMetin } from "../dil/metin";
import { surec } from "../kabuk";
import { version } from "../../package.json";
import type { GuncellemeTeklifi, IlerlemeOlayi } from "./eklenti";

export type { GuncellemeTeklifi, IlerlemeOlayi } from "./eklenti";

// The program's own version: the package's, as the core's configuration carries it.
export const PROGRAM_SURUMU: string = version;

let eklenti: Promise<typeof import("./eklenti")> | null = null;
const eklentiYukle = () => (eklenti ??= import("./eklenti"));

export async function guncellemeKontrolEt(): Promise<GuncellemeTeklifi | null> {
  const e = await eklentiYukle();
  return e.check();
}

// Whole percents: the received share, never above 99 before the package is complete; 0 while the size is unknown.
export function ilerlemeSayaci(bildir: (yuzde: number) => void): (o: IlerlemeOlayi) => void {
  let beklenen = 0;
  let alinan = 0;
  return (o) => {
    if (o.event === "Started") {
      const n = o.data?.contentLength;
      beklenen = typeof n === "number" && n > 0 ? n : 0;
    } else if (o.event === "Progress") {
      alinan += Number(o.data?.chunkLength) || 0;
      bildir(beklenen > 0 ? Math.min(99, Math.round((alinan / beklenen) * 100)) : 0);
    } else if (o.event === "Finished") {
      bildir(100);
    }
  };
}

export async function guncellemeKurVeYenidenBaslat(teklif: GuncellemeTeklifi, ilerleme: (yuzde: number) => void): Promise<void> {
  await teklif.downloadAndInstall(ilerlemeSayaci(ilerleme));
  await surec.yenidenBaslat();
}

export interface DenetimIsleyicileri {
  teklif(t: GuncellemeTeklifi): void;
  guncel(): void;
  mesaj(metin: string): void;
}

// At start silent but for an offer; asked by the user, it also says "up to date" and reports a failure.
export async function guncellemeDenetle(kullaniciIstedi: boolean, h: DenetimIsleyicileri): Promise<void> {
  let t: GuncellemeTeklifi | null;
  try {
    t = await guncellemeKontrolEt();
  } catch (e) {
    if (kullaniciIstedi) h.mesaj(arayuzMetin("mesaj.guncelleme-kontrol-hata", hataMetni(e)));
    return;
  }
  if (t) h.teklif(t);
  else if (kullaniciIstedi) h.guncel();
}
