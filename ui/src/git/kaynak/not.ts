// The source editor's Git notice: which project tracks the tab's object, and the lines it shows for that object's
// working-tree entry and the project's status summary.
import { arayuzMetin } from "../../dil/metin";
import { fetchHatasiMetni } from "../hata";
import type { DurumDosyasi, DurumOzeti, GitProjeKaydi } from "../model";

export interface KaynakObjesi {
  baglanti: string | null;
  owner: string;
  tip: string;
  ad: string;
}

// The first project of the tab's connection whose tracked objects hold this object exactly.
export function izleyenProje(projeler: readonly GitProjeKaydi[], o: KaynakObjesi): GitProjeKaydi | null {
  if (o.baglanti === null) return null;
  return (
    projeler.find(
      (p) => p.baglanti === o.baglanti && p.tracked_objects.some((t) => t.owner === o.owner && t.tip === o.tip && t.ad === o.ad),
    ) ?? null
  );
}

const DURUM_ETIKETI: Readonly<Record<DurumDosyasi["durum"], string>> = {
  yeni: "git.durum-yeni",
  degisti: "git.durum-degisti",
  silindi: "git.durum-silindi",
};

// The notice's lines: the object's uncommitted change, then the remote's state (a fetch error, or what is
// ahead and behind); nothing when there is nothing to say.
export function notSatirlari(proje: string, giris: DurumDosyasi | null, ozet: DurumOzeti | undefined): string[] {
  const s: string[] = [];
  if (giris) s.push(arayuzMetin("kaynak.git-degisti", proje, arayuzMetin(DURUM_ETIKETI[giris.durum])));
  if (ozet?.fetch_hata) s.push(fetchHatasiMetni(ozet.fetch_hata).mesaj);
  else if ((ozet?.ileride ?? 0) > 0 || (ozet?.geride ?? 0) > 0)
    s.push(arayuzMetin("kaynak.git-ileride-geride", ozet?.ileride ?? 0, ozet?.geride ?? 0));
  return s;
}
