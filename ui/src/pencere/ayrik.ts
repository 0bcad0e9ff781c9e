// The main window's side of detached worksheets: the records of the tabs that live in a window of their own, the
// set of running queries, and the "wsp-" events with those windows. The tab area owns the tabs themselves and
// plugs in through `AyrikKancalari`. A worksheet is in one place at a time: a tab in the bar, or a record here.
import { mesajEkle } from "../bildirim/depo";
import { olayYay } from "../cagri/olaylar";
import { anaPencereyiOneGetir, wsPencereAc, wsPencereleriKapat } from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { hataMetni } from "../hata/aciklama";
import type { WorksheetKimligi } from "./gorunumler";
import { denetliDinle } from "./gonderen";

export interface AyrikSekme {
  id: string;
  wsId: number;
  baslik: string;
  baglanti: string | null;
  oneri: string | null;
  yol: string | null;
  kirli: boolean;
  tasindi?: boolean;
  // The rest of the tab area's record rides along unchanged.
  [diger: string]: unknown;
}

// The request a detached window starts from.
export interface AyrikIstek {
  sekmeId: string;
  wsId: number;
  baslik: string;
  icerik: string;
  baglanti: string | null;
  oneri: string | null;
  yol: string | null;
  kirli: boolean;
  acikBaglantilar: string[];
  kimlikler: Record<string, WorksheetKimligi>;
}

export interface BaglantiTanimi {
  ad: string;
  tip?: string;
}

export interface AyrikKancalari {
  acikBaglantilar(): string[];
  kimlikler(): Record<string, WorksheetKimligi>;
  // The saved connection definitions.
  tanimlar(): BaglantiTanimi[];
  // The tab whose worksheet the debugger's session belongs to, or null.
  debugSekmesi(): string | null;
  // The current text of a tab in the bar.
  sekmeMetni(sekme: AyrikSekme): string;
  // The tab leaves the bar (the tab to its left becomes active if it was; a split that showed it closes; an empty
  // bar gets the welcome tab back).
  sekmeyiCikar(sekme: AyrikSekme): void;
  // The tab comes back at the end of the bar, `tasindi` set, its automatic run and action cleared, active.
  sekmeyiGeriKoy(sekme: AyrikSekme, metin: string): void;
  // The open tabs are saved (detached ones with them).
  sekmeleriKaydet(): void;
  baglan(ad: string): void;
  tanimGit(kelime: string, onceki: string | null): void;
  yiginAc(owner: string, ad: string, satir: number): void;
  sqlAc(sql: string, baslik: string, baglanti: string | null): void;
  // A menu action of a detached window, unless an overlay is open here.
  menuCalistir(id: string): void;
  mesaj?(metin: string): void;
}

const nesneMi = (x: unknown): x is Record<string, unknown> => typeof x === "object" && x !== null;
const metinVeyaNull = (x: unknown): string | null => (typeof x === "string" ? x : null);
const wsEtiketi = (wsId: number) => `ws-${wsId}`;

// ---- the running set, shared with the tab area ------------------------------------------------------------------

const kosanlar = new Set<string>();

function kosanYayinla(): void {
  if (typeof window !== "undefined") window.__kosanSorgu = kosanlar.size;
}

export function kosuyorAyarla(sekmeId: string, kosuyor: boolean): void {
  if (kosuyor) kosanlar.add(sekmeId);
  else kosanlar.delete(sekmeId);
  kosanYayinla();
}
export const kosuyorMu = (sekmeId: string): boolean => kosanlar.has(sekmeId);

export interface AyrikYonetici {
  ayir(sekme: AyrikSekme): Promise<boolean>;
  // Brings a detached worksheet's window forward with a fresh request (the Worksheets panel's selection).
  sec(sekmeId: string): Promise<void>;
  // The Worksheets panel's close: the window moves the worksheet back.
  geriIste(sekmeId: string): void;
  // Call after the open connections or the identities changed.
  baglantilarDegisti(): void;
  liste(): AyrikSekme[];
  sonMetin(sekmeId: string): string | undefined;
  dinle(f: () => void): () => void;
  birak(): void;
}

export function ayrikYoneticiKur(k: AyrikKancalari): AyrikYonetici {
  const kayitlar = new Map<string, AyrikSekme>();
  const metinler = new Map<string, string>();
  const bekleyenler = new Map<string, Set<string>>();
  const dinleyiciler = new Set<() => void>();
  let oncekiAcik = new Set(k.acikBaglantilar());
  const mesaj = (m: string) => (k.mesaj ?? mesajEkle)(m);
  const yayinla = (ad: string, yuk: unknown) => void olayYay(ad, yuk).catch(() => {});
  const degisti = () => {
    for (const f of [...dinleyiciler]) f();
  };

  // Tab areas start with no detached window: any left over from before a reload goes.
  void wsPencereleriKapat().catch(() => {});

  const istekKur = (s: AyrikSekme, icerik: string): AyrikIstek => ({
    sekmeId: s.id,
    wsId: s.wsId,
    baslik: s.baslik,
    icerik,
    baglanti: s.baglanti,
    oneri: s.oneri,
    yol: s.yol,
    kirli: s.kirli,
    acikBaglantilar: k.acikBaglantilar(),
    kimlikler: k.kimlikler(),
  });

  // A "wsp-" event about a tab counts only from the window of that tab.
  const kayitBul = (yuk: unknown, gonderen: string): AyrikSekme | null => {
    if (!nesneMi(yuk) || typeof yuk.sekmeId !== "string") return null;
    const s = kayitlar.get(yuk.sekmeId);
    return s && wsEtiketi(s.wsId) === gonderen ? s : null;
  };
  const ayrikPencereMi = (gonderen: string) => [...kayitlar.values()].some((s) => wsEtiketi(s.wsId) === gonderen);
  const oneGetir = () => void anaPencereyiOneGetir().catch(() => {});

  const geriAl = (s: AyrikSekme, metin: string | undefined) => {
    if (!kayitlar.delete(s.id)) return;
    const son = metin ?? metinler.get(s.id) ?? "";
    metinler.delete(s.id);
    kosuyorAyarla(s.id, false);
    for (const b of bekleyenler.values()) b.delete(s.id);
    k.sekmeyiGeriKoy({ ...s, tasindi: true }, son);
    degisti();
  };

  const birakilacak = [
    denetliDinle("wsp-durum-iste", (_y, g) => {
      if (!ayrikPencereMi(g)) return;
      yayinla("wsp-durum", { acikBaglantilar: k.acikBaglantilar(), kimlikler: k.kimlikler() });
    }),
    denetliDinle<unknown>("wsp-icerik", (y, g) => {
      const s = kayitBul(y, g);
      if (!s || !nesneMi(y) || typeof y.metin !== "string") return;
      metinler.set(s.id, y.metin);
      k.sekmeleriKaydet();
    }),
    denetliDinle<unknown>("wsp-degisti", (y, g) => {
      const s = kayitBul(y, g);
      if (!s || !nesneMi(y)) return;
      if (typeof y.baslik === "string") s.baslik = y.baslik;
      if (typeof y.kirli === "boolean") s.kirli = y.kirli;
      if ("baglanti" in y) s.baglanti = metinVeyaNull(y.baglanti);
      if ("yol" in y) s.yol = metinVeyaNull(y.yol);
      k.sekmeleriKaydet();
      degisti();
    }),
    denetliDinle<unknown>("wsp-kosuyor", (y, g) => {
      const s = kayitBul(y, g);
      if (s && nesneMi(y)) kosuyorAyarla(s.id, y.kosuyor === true);
    }),
    denetliDinle<unknown>("wsp-baglan", (y, g) => {
      const s = kayitBul(y, g);
      if (!s || !nesneMi(y) || typeof y.ad !== "string") return;
      if (k.acikBaglantilar().includes(y.ad)) {
        s.baglanti = y.ad;
        yayinla("wsp-sekme", { sekmeId: s.id, baglanti: s.baglanti, oneri: s.oneri });
        degisti();
        return;
      }
      let b = bekleyenler.get(y.ad);
      if (!b) bekleyenler.set(y.ad, (b = new Set()));
      b.add(s.id);
      k.baglan(y.ad);
    }),
    denetliDinle<unknown>("wsp-tanim-git", (y, g) => {
      if (!ayrikPencereMi(g) || !nesneMi(y)) return;
      oneGetir();
      k.tanimGit(String(y.kelime ?? ""), metinVeyaNull(y.onceki));
    }),
    denetliDinle<unknown>("wsp-yigin-ac", (y, g) => {
      if (!ayrikPencereMi(g) || !nesneMi(y)) return;
      oneGetir();
      k.yiginAc(String(y.owner ?? ""), String(y.ad ?? ""), Number(y.satir) || 0);
    }),
    denetliDinle<unknown>("wsp-sql-ac", (y, g) => {
      if (!ayrikPencereMi(g) || !nesneMi(y)) return;
      oneGetir();
      k.sqlAc(String(y.sql ?? ""), String(y.baslik ?? ""), metinVeyaNull(y.baglanti));
    }),
    denetliDinle<unknown>("wsp-menu", (id, g) => {
      if (ayrikPencereMi(g) && typeof id === "string") k.menuCalistir(id);
    }),
    denetliDinle<unknown>("wsp-geri", (y, g) => {
      const s = kayitBul(y, g);
      if (s && nesneMi(y)) geriAl(s, typeof y.metin === "string" ? y.metin : undefined);
    }),
    // The core: the window went without moving back.
    denetliDinle<unknown>("wsp-kapandi", (etiket) => {
      const s = [...kayitlar.values()].find((r) => wsEtiketi(r.wsId) === etiket);
      if (s) geriAl(s, undefined);
    }),
  ];

  return {
    async ayir(sekme) {
      if (!Number.isInteger(sekme.wsId) || sekme.wsId < 1) {
        mesaj(arayuzMetin("wsp.yalniz-worksheet"));
        return false;
      }
      if (kosanlar.has(sekme.id)) {
        mesaj(arayuzMetin("wsp.kosarken-ayrilmaz", sekme.baslik));
        return false;
      }
      if (k.debugSekmesi() === sekme.id) {
        mesaj(arayuzMetin("wsp.debug-ayrilmaz", sekme.baslik));
        return false;
      }
      const icerik = k.sekmeMetni(sekme);
      try {
        await wsPencereAc(sekme.wsId, sekme.baslik, istekKur(sekme, icerik));
      } catch (e) {
        mesaj(arayuzMetin("wsp.acilamadi", hataMetni(e)));
        return false;
      }
      kayitlar.set(sekme.id, { ...sekme, tasindi: false });
      metinler.set(sekme.id, icerik);
      k.sekmeyiCikar(sekme);
      mesaj(arayuzMetin("wsp.ayrildi", sekme.baslik));
      degisti();
      return true;
    },
    async sec(sekmeId) {
      const s = kayitlar.get(sekmeId);
      if (!s) return;
      try {
        await wsPencereAc(s.wsId, s.baslik, istekKur(s, metinler.get(s.id) ?? ""));
      } catch (e) {
        mesaj(arayuzMetin("wsp.acilamadi", hataMetni(e)));
      }
    },
    geriIste(sekmeId) {
      if (kayitlar.has(sekmeId)) yayinla("wsp-geri-iste", sekmeId);
    },
    baglantilarDegisti() {
      const acik = k.acikBaglantilar();
      const simdi = new Set(acik);
      const tanimli = new Map(k.tanimlar().map((t) => [t.ad, t]));
      const yeniAcilan = acik.filter((a) => !oncekiAcik.has(a));
      oncekiAcik = simdi;
      for (const s of kayitlar.values()) {
        const once = [s.baglanti, s.oneri];
        if (s.baglanti !== null && !simdi.has(s.baglanti)) {
          if (tanimli.has(s.baglanti)) s.oneri = s.baglanti;
          s.baglanti = null;
        }
        if (s.baglanti === null) {
          const bekledigi = yeniAcilan.find((a) => bekleyenler.get(a)?.has(s.id));
          const oneriAcildi =
            s.oneri !== null && yeniAcilan.includes(s.oneri) && tanimli.get(s.oneri)?.tip !== "prod";
          if (bekledigi) s.baglanti = bekledigi;
          else if (oneriAcildi) s.baglanti = s.oneri;
        }
        if (once[0] !== s.baglanti || once[1] !== s.oneri) {
          yayinla("wsp-sekme", { sekmeId: s.id, baglanti: s.baglanti, oneri: s.oneri });
        }
      }
      for (const a of yeniAcilan) bekleyenler.delete(a);
      if (kayitlar.size > 0) yayinla("wsp-durum", { acikBaglantilar: acik, kimlikler: k.kimlikler() });
      degisti();
    },
    liste: () => [...kayitlar.values()],
    sonMetin: (id) => metinler.get(id),
    dinle(f) {
      dinleyiciler.add(f);
      return () => {
        dinleyiciler.delete(f);
      };
    },
    birak() {
      for (const b of birakilacak.splice(0)) b();
    },
  };
}

// For tests: a fresh page.
export function kosanlariSifirla(): void {
  kosanlar.clear();
  kosanYayinla();
}
