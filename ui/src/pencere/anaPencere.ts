// The main window's start, once per page load: settings to the core, queued files, leftover debug sessions,
// timing lines, the checks of the local database and the driver, and the listeners of core and window events.
// What the layout, the tab area, the Git page and the other subsystems do with an event is theirs: they plug in
// through `AnaPencereKancalari`; the events between windows are accepted only from their own window.
import { cekirdekAyarIletimiKur } from "../ortak/cekirdege-ilet";
import { olayDinle, olayYay, type OlayBitir } from "../cagri/olaylar";
import {
  bekleyenDosyalariAl,
  menuBekleyenAl,
  dbPing,
  debugHepsiniDurdur,
  gitProjeListesi,
  izlemeDurum,
  olcumKaydet,
  oracleRpc,
  surucuAyarla,
} from "../cagri/sarmalayicilar";
import { hataMetni } from "../hata/aciklama";
import { JS_HATA_OLAYI, type JsHataAyrintisi } from "../hata/yakalama";
import { jsHatasiMesaji, mesajEkle } from "../bildirim/depo";
import { arayuzMetin } from "../dil/metin";
import { DURUM, DURUM_SOR, YENIDEN_YUKLE } from "./dil-degisimi";
import { YENIDEN_YUKLEME_ONCESI, yenidenYukle } from "../dil/yeniden-yukleme";
import { pencere } from "../kabuk";
import { denetliDinle } from "./gonderen";

export interface BekleyenDosya {
  yol: string;
  ad: string;
  // The text as the core read it.
  icerik?: string;
}

export interface AnaPencereKancalari {
  // Writes the layout's carry-over slot before a reload.
  baglantiSlotuYaz?: () => void;
  // Opens queued files as worksheet tabs.
  dosyalariAc?: (dosyalar: BekleyenDosya[]) => void;
  // The global key handler and the shortcuts; returns their release.
  kisayollariKur?: () => () => void;
  // Loads the saved connections and reopens those carried across a reload.
  baglantilariYukle?: () => void;
  gitProjeleri?: (liste: unknown[]) => void;
  izlemeDurumu?: (durum: unknown) => void;
  menuSecimi?: (id: string) => void;
  senkron?: (yuk: unknown) => void;
  guncellemeDenetle?: () => void;
  zoomKur?: () => () => void;
  // Events of the other windows.
  metadataYenile?: () => void;
  gitDurumTazele?: (projeAd: string) => void;
  gitProjelerDegisti?: (liste: unknown[]) => void;
  gitAyarlarKapandi?: (projeAd: string | null) => void;
  izlenenDegisti?: (projeAd: string) => void;
  izlenenObjeAc?: (obje: { owner: string; tip: string; ad: string }) => void;
  // Connects for the connection manager; resolves with the error text, or null when connected.
  baglan?: (ad: string, yeniSifre: string | null) => Promise<string | null>;
  baglantiListesiDegisti?: (liste: unknown[]) => void;
  hataBildirIste?: (baglam: string | null) => void;
  // What is running now, for the settings window's question and the quit check.
  kosanSayisi?: () => number;
  // The connection of a debug session that has not ended, or null.
  debugBaglantisi?: () => string | null;
  // The page reload; a test stands in.
  yenile?: () => void;
}

declare global {
  interface Window {
    __kosanSorgu?: number;
  }
}

// The in-window event that the bottom panel follows to show its messages list.
export const MESAJLARI_GOSTER = "talbr-mesajlari-goster";

export const kosanSorguSayisi = (): number => {
  const n = typeof window === "undefined" ? 0 : window.__kosanSorgu;
  return typeof n === "number" && Number.isFinite(n) ? n : 0;
};

const sessiz = (p: Promise<unknown>) => void p.catch(() => {});
const oneGel = () => sessiz(pencere.odakla());
const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === "object" && x !== null;
const metin = (x: unknown): string => (typeof x === "string" ? x : x === null || x === undefined ? "" : String(x));

function bekleyenleriAl(k: AnaPencereKancalari): void {
  bekleyenDosyalariAl().then(
    (liste) => {
      const acilacak: BekleyenDosya[] = [];
      for (const d of Array.isArray(liste) ? liste : []) {
        if (!nesneMi(d)) continue;
        if (d.hata !== undefined && d.hata !== null) mesajEkle(`${metin(d.ad)}: ${metin(d.hata)}`);
        else acilacak.push({ yol: metin(d.yol), ad: metin(d.ad), ...(typeof d.icerik === "string" ? { icerik: d.icerik } : {}) });
      }
      if (acilacak.length > 0) k.dosyalariAc?.(acilacak);
    },
    (e: unknown) => mesajEkle(hataMetni(e)),
  );
}

// "Oracle driver ready (v…)" from the sidecar's ping, with the thick-mode failure when there was one.
export function surucuMesajlari(yanit: unknown): string[] {
  const y = nesneMi(yanit) ? yanit : {};
  const ek = y.thin === false ? arayuzMetin("mesaj.surucu-thick", metin(y.istemciSurumu)) : arayuzMetin("mesaj.surucu-thin");
  const mesajlar = [arayuzMetin("mesaj.surucu-hazir", metin(y.surum), ek)];
  if (y.thickHata) mesajlar.push(arayuzMetin("mesaj.surucu-thick-hatasi", metin(y.thickHata)));
  return mesajlar;
}

export function uzunIsBittiMesaji(y: unknown): string {
  const o = nesneMi(y) ? y : {};
  const sn = ((Number(o.sureMs) || 0) / 1000).toFixed(1);
  const no = `#${metin(o.id)}`;
  return o.satir !== undefined && o.satir !== null
    ? arayuzMetin("is.bitti-mesaj-satir", no, metin(o.etiket), metin(o.satir), sn)
    : arayuzMetin("is.bitti-mesaj", no, metin(o.etiket), sn);
}

let birKezYapildi = false;

// The steps that go to the core once per page load, even when the view mounts twice.
function birKezlik(k: AnaPencereKancalari): void {
  if (birKezYapildi) return;
  birKezYapildi = true;
  debugHepsiniDurdur().then(
    (n) => {
      if (Number(n) > 0) mesajEkle(arayuzMetin("debug.sahipsiz-durduruldu", Number(n)));
    },
    () => {},
  );
  sessiz(olcumKaydet("ui_acilis", Math.round(performance.now()), "M0.3 layout"));
  dbPing().then(
    () => sessiz(olcumKaydet("db_ping_acilis", 0, "otomatik duman testi tamam")),
    (e: unknown) => mesajEkle(`db_ping: ${hataMetni(e)}`),
  );
  // The driver mode first, so that the first ping already starts the sidecar in it.
  void surucuAyarla("thin", "")
    .catch(() => {})
    .then(() => oracleRpc("ping", {}))
    .then(
      (y) => {
        for (const m of surucuMesajlari(y)) mesajEkle(m);
      },
      (e: unknown) => mesajEkle(arayuzMetin("mesaj.sidecar-hatasi", hataMetni(e))),
    );
  izlemeDurum(null).then(
    (d) => k.izlemeDurumu?.(d),
    () => {},
  );
  k.guncellemeDenetle?.();
}

export function anaPencereBaslat(k: AnaPencereKancalari = {}): () => void {
  const birakilacak: OlayBitir[] = [];
  const dinle = (b: OlayBitir) => birakilacak.push(b);

  // Steps 1 and 9: the session settings, the pack flag and the time-out, now and on every change.
  dinle(cekirdekAyarIletimiKur());
  if (k.baglantiSlotuYaz) {
    const yaz = k.baglantiSlotuYaz;
    window.addEventListener(YENIDEN_YUKLEME_ONCESI, yaz);
    dinle(() => window.removeEventListener(YENIDEN_YUKLEME_ONCESI, yaz));
  }
  bekleyenleriAl(k);
  dinle(olayDinle("bekleyen-dosyalar", () => bekleyenleriAl(k)));

  const jsHata = (e: Event) => jsHatasiMesaji((e as CustomEvent<JsHataAyrintisi>).detail?.metin ?? "");
  window.addEventListener(JS_HATA_OLAYI, jsHata);
  dinle(() => window.removeEventListener(JS_HATA_OLAYI, jsHata));

  birKezlik(k);
  if (k.kisayollariKur) dinle(k.kisayollariKur());
  k.baglantilariYukle?.();
  gitProjeListesi().then(
    (l) => k.gitProjeleri?.(Array.isArray(l) ? l : []),
    () => {},
  );

  // Core events.
  dinle(denetliDinle<unknown>("menu-secim", (id) => k.menuSecimi?.(metin(id))));
  // Choices made while this page was reloading after a language change were held by the core.
  menuBekleyenAl().then(
    (l) => {
      for (const id of Array.isArray(l) ? l : []) k.menuSecimi?.(metin(id));
    },
    () => {},
  );
  dinle(olayDinle("senkron", (y) => k.senkron?.(y)));
  dinle(olayDinle<unknown>("eski-oturum", (y) => nesneMi(y) && y.mesaj && mesajEkle(metin(y.mesaj))));
  dinle(olayDinle<unknown>("uzun-is-mesaj", (y) => nesneMi(y) && y.mesaj && mesajEkle(metin(y.mesaj))));
  dinle(olayDinle("uzun-is-bitti", (y) => mesajEkle(uzunIsBittiMesaji(y))));
  dinle(
    olayDinle("indeks-degisti", (y) => window.dispatchEvent(new CustomEvent("talbr-indeks-degisti", { detail: y }))),
  );

  // The other windows' events, each only from its own window.
  dinle(denetliDinle<unknown>("ek-mesaj", (m) => mesajEkle(metin(m))));
  dinle(denetliDinle<unknown>("by-mesaj", (m) => mesajEkle(metin(m))));
  dinle(denetliDinle("ay-metadata", () => k.metadataYenile?.()));
  dinle(denetliDinle(YENIDEN_YUKLE, () => void yenidenYukle(k.yenile)));
  dinle(
    denetliDinle<{ no?: unknown }>(DURUM_SOR, (y) => {
      const yanit = {
        no: y?.no ?? null,
        kosan: (k.kosanSayisi ?? kosanSorguSayisi)(),
        debugVar: (k.debugBaglantisi?.() ?? null) !== null,
      };
      sessiz(olayYay(DURUM, yanit));
    }),
  );
  dinle(denetliDinle<unknown>("git-durum-tazele", (p) => k.gitDurumTazele?.(metin(p))));
  dinle(denetliDinle<unknown>("ga-projeler", (l) => k.gitProjelerDegisti?.(Array.isArray(l) ? l : [])));
  dinle(denetliDinle<unknown>("ga-kapandi", (p) => k.gitAyarlarKapandi?.(typeof p === "string" ? p : null)));
  dinle(
    denetliDinle<unknown>("gi-degisti", (y) => nesneMi(y) && k.izlenenDegisti?.(metin(y.projeAd))),
  );
  dinle(
    denetliDinle<unknown>("gi-obje-ac", (y) => {
      if (!nesneMi(y)) return;
      oneGel();
      k.izlenenObjeAc?.({ owner: metin(y.owner), tip: metin(y.tip), ad: metin(y.ad) });
    }),
  );
  dinle(
    denetliDinle<unknown>("by-baglan", (y) => {
      if (!nesneMi(y) || !k.baglan) return;
      oneGel();
      const no = y.no;
      const yeniSifre = typeof y.yeniSifre === "string" ? y.yeniSifre : null;
      k.baglan(metin(y.ad), yeniSifre).then(
        (hata) => sessiz(olayYay("by-baglan-sonuc", { no, hata })),
        (e: unknown) => sessiz(olayYay("by-baglan-sonuc", { no, hata: hataMetni(e) })),
      );
    }),
  );
  dinle(denetliDinle<unknown>("by-liste", (l) => k.baglantiListesiDegisti?.(Array.isArray(l) ? l : [])));
  dinle(
    denetliDinle<unknown>("hata-bildir-iste", (y, gonderen) => {
      if (gonderen === "main" || gonderen === "") return;
      k.hataBildirIste?.(nesneMi(y) && typeof y.baglam === "string" ? y.baglam : null);
    }),
  );
  if (k.zoomKur) dinle(k.zoomKur());

  return () => {
    for (const b of birakilacak.splice(0)) b();
  };
}

// The layout's hooks, for a main window whose caller gives none.
let kayitliKancalar: AnaPencereKancalari | undefined;
export function anaKancalariKaydet(k: AnaPencereKancalari | undefined): void {
  kayitliKancalar = k;
}
export const kayitliAnaKancalari = (): AnaPencereKancalari | undefined => kayitliKancalar;

// For tests: a fresh page load.
export function anaPencereyiSifirla(): void {
  birKezYapildi = false;
}
