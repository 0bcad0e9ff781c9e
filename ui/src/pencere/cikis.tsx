// Quitting from the main window: what would be lost is gathered afresh on every attempt, and with anything found
// the quit dialog asks first. The core's quit request, the menu's quit and the main window's close all come here.
import { useEffect, useState, useSyncExternalStore } from "react";
import { ayarlar } from "../ayarlar/depo";
import { islemDurumu } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { pencere, surec } from "../kabuk";
import { kosanSorguSayisi } from "./anaPencere";
import { denetliDinle } from "./gonderen";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import { DurumKaynagi } from "../ortak/durum-kaynagi";

// A dirty worksheet tab, as the tab area reports it.
export interface KirliSekme {
  id: string;
  baslik: string;
  yol: string | null;
}

// What the tab area hands the main window: its dirty worksheets and the save of the ones the dialog names (each
// through its worksheet's own save, one after the other; true only when every one was saved).
export interface CikisKaydi {
  kirliSekmeler(): KirliSekme[];
  hepsiniKaydet(sekmeler: KirliSekme[]): Promise<boolean>;
}
export const cikisKayitRef: { current: CikisKaydi | null } = { current: null };

export interface CikisKaynaklari {
  kosanSayisi(): number;
  islemliOturumlar(): Promise<string[]>;
  kirliSekmeler(): KirliSekme[];
  // The connection of a debug session that has not ended, or null.
  debugBaglantisi(): string | null;
  // Tab restore brings untitled worksheets back only when it is on.
  oturumGeriYukle(): boolean;
}

export interface CikisEngelleri {
  kosan: number;
  islemli: string[];
  dosyalar: KirliSekme[];
  debug: string | null;
}

export const engelVarMi = (e: CikisEngelleri): boolean =>
  e.kosan > 0 || e.islemli.length > 0 || e.dosyalar.length > 0 || e.debug !== null;

// A dirty worksheet without a file is not lost only when tab restore brings it back.
export async function cikisEngelleriniTopla(k: CikisKaynaklari): Promise<CikisEngelleri> {
  const geriYukle = k.oturumGeriYukle();
  const islemli = await k.islemliOturumlar().catch(() => [] as string[]);
  return {
    kosan: k.kosanSayisi(),
    islemli,
    dosyalar: k.kirliSekmeler().filter((s) => s.yol !== null || !geriYukle),
    debug: k.debugBaglantisi(),
  };
}

export type CikisDugmesi = "kaydet-ve-cik" | "cik";

export interface CikisDiyaloguModeli {
  baslik: string;
  mesaj: string;
  dugmeler: { id: CikisDugmesi; etiket: string; tur: "birincil" | "tehlike" }[];
}

export function cikisDiyalogu(e: CikisEngelleri): CikisDiyaloguModeli {
  const islemli = e.islemli.length > 0;
  const kosan = e.kosan > 0;
  const dosya = e.dosyalar.length > 0;
  const baslik = islemli
    ? "islem.baslik"
    : kosan
      ? "islem.kosan-baslik"
      : dosya
        ? "islem.cikis-kaydedilmemis-baslik"
        : "islem.cikis-debug-baslik";
  const satirlar: string[] = [];
  if (dosya) satirlar.push(arayuzMetin("islem.cikis-dosyalar", e.dosyalar.map((s) => s.baslik).join(", ")));
  if (e.debug !== null) satirlar.push(arayuzMetin("islem.cikis-debug", e.debug));
  if (kosan) satirlar.push(arayuzMetin("islem.cikis-kosan", e.kosan));
  if (islemli) satirlar.push(arayuzMetin("islem.cikis-mesaj", e.islemli.length));
  const tehlike = islemli ? "islem.cik" : kosan ? "islem.cik-kosan" : dosya ? "islem.cik-kaydetmeden" : "islem.cik-debug";
  const dugmeler: CikisDiyaloguModeli["dugmeler"] = [];
  if (dosya) dugmeler.push({ id: "kaydet-ve-cik", etiket: arayuzMetin("islem.kaydet-ve-cik"), tur: "birincil" });
  dugmeler.push({ id: "cik", etiket: arayuzMetin(tehlike), tur: "tehlike" });
  return { baslik: arayuzMetin(baslik), mesaj: satirlar.join("\n"), dugmeler };
}

// ---- the flow ----------------------------------------------------------------------------------------------------

interface AcikDiyalog {
  model: CikisDiyaloguModeli;
  engeller: CikisEngelleri;
}

class CikisDurumu extends DurumKaynagi<{ acik: AcikDiyalog | null }> {
  ayarla(acik: AcikDiyalog | null): void {
    this.guncelle({ acik });
  }
}
const cikisDurumu = new CikisDurumu({ acik: null });
const diyalogAyarla = (d: AcikDiyalog | null) => cikisDurumu.ayarla(d);

export interface CikisOrtami {
  kaynaklar: CikisKaynaklari;
  kayit(): CikisKaydi | null;
  cik(): Promise<void>;
  pencereyiYokEt(): Promise<void>;
}

const varsayilanKaynaklar = (debugBaglantisi: () => string | null, kosanSayisi: () => number): CikisKaynaklari => ({
  kosanSayisi,
  islemliOturumlar: async () => (await islemDurumu("")).islemli,
  kirliSekmeler: () => cikisKayitRef.current?.kirliSekmeler() ?? [],
  debugBaglantisi,
  oturumGeriYukle: () => ayarlar().oturumGeriYukle !== false,
});

export function varsayilanCikisOrtami(
  debugBaglantisi: () => string | null = () => null,
  kosanSayisi: () => number = kosanSorguSayisi,
): CikisOrtami {
  return {
    kaynaklar: varsayilanKaynaklar(debugBaglantisi, kosanSayisi),
    kayit: () => cikisKayitRef.current,
    cik: () => surec.cik(0),
    pencereyiYokEt: () => pencere.yokEt(),
  };
}

let ortam: CikisOrtami = varsayilanCikisOrtami();
let denetleniyor = false;

// True when something would be lost; the dialog is then open (at most one).
export async function cikisEngelleri(): Promise<boolean> {
  // A second attempt while the dialog is up, or while the first is still being checked, changes nothing.
  if (cikisDurumu.durum.acik || denetleniyor) return true;
  denetleniyor = true;
  try {
    const engeller = await cikisEngelleriniTopla(ortam.kaynaklar);
    if (!engelVarMi(engeller)) return false;
    diyalogAyarla({ model: cikisDiyalogu(engeller), engeller });
    return true;
  } finally {
    denetleniyor = false;
  }
}

const cikisHatasi = (e: unknown) => console.error("the application could not exit:", e);

// The user quit (the core's request or the menu): with nothing to lose the process ends.
export async function cikisIste(): Promise<void> {
  if (await cikisEngelleri()) return;
  await ortam.cik().catch(cikisHatasi);
}

async function kapatmaIste(): Promise<void> {
  if (await cikisEngelleri()) return;
  await ortam.pencereyiYokEt().catch(cikisHatasi);
}

export async function diyalogSecimi(secim: CikisDugmesi | "vazgec"): Promise<void> {
  const d = cikisDurumu.durum.acik;
  if (!d) return;
  if (secim === "vazgec") {
    diyalogAyarla(null);
    return;
  }
  if (secim === "kaydet-ve-cik") {
    const kayit = ortam.kayit();
    let tamam = false;
    try {
      tamam = kayit !== null && (await kayit.hepsiniKaydet(d.engeller.dosyalar));
    } catch (e) {
      console.error("saving before quit failed:", e);
    }
    diyalogAyarla(null);
    if (tamam) await ortam.cik().catch(cikisHatasi);
    return;
  }
  diyalogAyarla(null);
  await ortam.cik().catch(cikisHatasi);
}

// Installed by the main window: the core's quit request and the window's close request.
export function cikisAkisiniKur(o: CikisOrtami = varsayilanCikisOrtami()): () => void {
  ortam = o;
  const b1 = denetliDinle("cikis-istegi", () => void cikisIste());
  const b2 = pencere.kapatmaIstegiDinle((istek) => {
    // Always held first; the window goes only when nothing would be lost.
    istek.engelle();
    void kapatmaIste();
  });
  return () => {
    b1();
    b2();
  };
}

export function CikisDiyalogu() {
  const d = useSyncExternalStore(cikisDurumu.dinle, cikisDurumu.anlik).acik;
  const [mesgul, setMesgul] = useState(false);
  useEffect(() => setMesgul(false), [d]);
  if (!d) return null;
  const sec = (s: CikisDugmesi | "vazgec") => {
    if (mesgul) return;
    setMesgul(s !== "vazgec");
    void diyalogSecimi(s);
  };
  return (
    <OnayDiyalogu
      baslik={d.model.baslik}
      mesaj={d.model.mesaj}
      dugmeler={d.model.dugmeler.map((b) => ({ etiket: b.etiket, tur: b.tur, yap: () => sec(b.id) }))}
      onVazgec={() => sec("vazgec")}
    />
  );
}

// For tests: a fresh page.
export function cikisiSifirla(): void {
  diyalogAyarla(null);
  denetleniyor = false;
  ortam = varsayilanCikisOrtami();
}
