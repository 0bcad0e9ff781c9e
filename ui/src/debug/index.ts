// The main window's one debugger store, on the real commands; the frame hands in its message list, its output
// list and the way to a unit's source when it mounts.
import { useEffect, useMemo, useSyncExternalStore } from "react";
import { yerelDepo } from "../ayarlar/yerel-depo";
import {
  dbaRaporCalistir,
  debugAdim,
  debugBaslat,
  debugBreakpointEkle,
  debugBreakpointSil,
  debugCikti,
  debugDegerAta,
  debugDegerler,
  debugDerlenenler,
  debugDurdur,
  debugGeriDerle,
  debugHepsiniDurdur,
  debugKosulDenetle,
  debugYetenek,
  debugYigin,
  kaynakGetir,
  tanimBul,
} from "../cagri/sarmalayicilar";
import { aktifBaglantiAdi } from "../cagri/komut";
import { useSecim } from "../ortak/durum-secimi";
import { DebugDeposu, wsSatiri, type DebugAnligi, type DebugCercevesi, type Konum } from "./depo";

const cerceve: DebugCercevesi = { mesaj: () => {}, ciktiEkle: () => {}, kaynakAc: () => {} };
let tek: DebugDeposu | null = null;

export function debugDeposu(): DebugDeposu {
  tek ??= new DebugDeposu(
    {
      yetenek: (b) => debugYetenek(b),
      baslat: (b, i) => debugBaslat(b, i),
      adim: (b, m, adlar) => debugAdim(b, m, adlar),
      yigin: (b) => debugYigin(b),
      degerler: (b, adlar, c) => debugDegerler(b, adlar, c),
      degerAta: (b, ad, ifade, c) => debugDegerAta(b, ad, ifade, c),
      cikti: (b) => debugCikti(b),
      durdur: (b) => debugDurdur(b),
      hepsiniDurdur: () => debugHepsiniDurdur(),
      geriDerle: (b, birimler) => debugGeriDerle(b, birimler),
      bpEkle: (b, bp) => debugBreakpointEkle(b, bp),
      bpSil: (b, no) => debugBreakpointSil(b, no),
      rapor: (b, sql) => dbaRaporCalistir(b, sql),
      tanimBul: (k, b) => tanimBul(k, b),
      kaynakGetir: (b, o, t, a) => kaynakGetir(b, o, t, a),
      kosulDenetle: (k) => debugKosulDenetle(k),
      derlenenler: () => debugDerlenenler(),
    },
    {
      mesaj: (m, s) => cerceve.mesaj(m, s),
      ciktiEkle: (s) => cerceve.ciktiEkle(s),
      kaynakAc: (o, a, n, s) => cerceve.kaynakAc(o, a, n, s),
    },
    yerelDepo(),
  );
  return tek;
}

export function debugCercevesiAyarla(c: DebugCercevesi): void {
  Object.assign(cerceve, c);
}

export function useDebug(): DebugAnligi {
  const d = debugDeposu();
  return useSyncExternalStore(d.dinle, d.anlik);
}

// A part of the debugger's state: the view draws again only when that part changes (a step changes the stop,
// which most views do not show).
export function useDebugSecimi<S>(sec: (a: DebugAnligi) => S, esit?: (a: S, b: S) => boolean): S {
  return useSecim(debugDeposu(), sec, esit);
}

export function useWsDuranSatiri(wsId: number): number | null {
  return useDebugSecimi((a) => wsDuranSatiri(a, wsId));
}

// The source tabs in front, by unit: a stop in a unit whose tab is in front does not open it again.
const ondeKaynaklar = new Map<string, number>();
const kaynakAnahtari = (owner: string, tip: string, ad: string) => `${owner}|${tip}|${ad}`.toUpperCase();
export const kaynakOndeMi = (owner: string, tip: string, ad: string): boolean => (ondeKaynaklar.get(kaynakAnahtari(owner, tip, ad)) ?? 0) > 0;

// What a source tab of one unit shows of the debugger: its breakpoints (a new list only when they change) and
// its stopped line; a tab in front says so, for the stops in its unit.
export function useKaynakDebugu(owner: string, tip: string, ad: string, baglanti: string | null, onde: boolean) {
  const d = debugDeposu();
  const { breakpoints, kararsiz, duranSatir } = useDebugSecimi((a) => ({
    breakpoints: a.breakpoints,
    kararsiz: a.kararsizKosullar,
    duranSatir: duranSatiri(a, owner, tip, ad),
  }));
  const breakpointlar = useMemo(() => d.satirlar(owner, tip, ad, baglanti), [d, breakpoints, kararsiz, owner, tip, ad, baglanti]);
  useEffect(() => {
    if (!onde || !ad) return;
    const k = kaynakAnahtari(owner, tip, ad);
    ondeKaynaklar.set(k, (ondeKaynaklar.get(k) ?? 0) + 1);
    return () => {
      const n = (ondeKaynaklar.get(k) ?? 1) - 1;
      if (n > 0) ondeKaynaklar.set(k, n);
      else ondeKaynaklar.delete(k);
    };
  }, [onde, owner, tip, ad]);
  return { breakpointlar, duranSatir, degistir: (satir: number) => d.degistir(owner, tip, ad, satir, baglanti) };
}

// The stop position shown in a source tab of this unit: a body tab matches namespace 2, other tabs the others.
export function duranSatiri(a: DebugAnligi, owner: string, tip: string, ad: string): number | null {
  const d = a.oturum?.durum;
  if (!d || d.durum !== "Durdu") return null;
  const k: Konum = d.konum;
  if (!k.ad || k.ad.toUpperCase() !== ad.toUpperCase() || (k.owner ?? "").toUpperCase() !== owner.toUpperCase()) return null;
  return tip.toUpperCase().endsWith("BODY") === (k.namespace === 2) ? k.satir : null;
}

// The stop position in the worksheet that owns the run, when it stopped in the debugged block itself.
export function wsDuranSatiri(a: DebugAnligi, wsId: number): number | null {
  const o = a.oturum;
  const d = o?.durum;
  if (!o || o.wsId !== wsId || o.otomatik || !d || d.durum !== "Durdu" || d.konum.ad) return null;
  return wsSatiri(d.konum.satir);
}

export type { Breakpoint } from "./breakpoints";
export type { DebugAnligi } from "./depo";

interface TanimAdayi {
  owner: string;
  tip: string;
  ad: string;
}

// Opening the unit where a run stopped, on the window's active connection: the definition lookup first (the
// body for namespace 2), then the source kinds a stop can be in.
export async function birimKaynaginiBul(owner: string, ad: string, namespace: number, satirVar: boolean): Promise<TanimAdayi | null> {
  let adaylar: TanimAdayi[] = [];
  try {
    const x = await tanimBul(ad);
    adaylar = Array.isArray(x) ? (x as TanimAdayi[]).filter((a) => a && typeof a.tip === "string") : [];
  } catch {
    adaylar = [];
  }
  const sahip = (a: TanimAdayi) => a.owner.toUpperCase() === owner.toUpperCase();
  const m = adaylar.find((a) => sahip(a) && a.tip.endsWith("BODY") === (namespace === 2)) ?? adaylar.find(sahip) ?? adaylar[0];
  if (m) return { ...m, tip: namespace === 2 && m.tip === "PACKAGE" ? "PACKAGE BODY" : m.tip };
  const tipler = satirVar
    ? ["PACKAGE BODY", "PROCEDURE", "FUNCTION", "TRIGGER", "TYPE BODY"]
    : namespace === 2
      ? ["PACKAGE BODY", "TYPE BODY"]
      : ["PROCEDURE", "FUNCTION", "PACKAGE", "TRIGGER", "TYPE"];
  for (const tip of tipler) {
    try {
      const x = await kaynakGetir(aktifBaglantiAdi(), owner, tip, ad);
      const ic = (x as { icerik?: unknown } | null)?.icerik;
      if (typeof ic === "string" && ic.trim()) return { owner, tip, ad };
    } catch {
      /* the next kind */
    }
  }
  return null;
}
