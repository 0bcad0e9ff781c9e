// The worksheet view's ties to its window, one effect each: the running flag and timer, the transaction registry,
// the idle closer, the menu's enabled states, the window's handle with Escape, a detached window's run keys and
// the runs asked for on open.
import { useEffect, useRef, useState, type RefObject } from "react";
import { ayarlar } from "../ayarlar/depo";
import { wsKapat } from "../cagri/sarmalayicilar";
import { bostaKaydet } from "../depolar/bosta";
import { islemKaydet } from "../depolar/islem-kaydi";
import { kisayolHaritasi, kisayolKaydi, WS_BAGLAMI_OLAYI } from "../kisayol";
import { kosuyorAyarla } from "../pencere/ayrik";
import type { TuningDenetcisi } from "../tuning/durum";
import type { WorksheetDenetcisi } from "./denetci";
import type { WsGorunumDenetcisi } from "./gorunum-denetcisi";

// Running: the running set, the container and the timer. Gives the time of the timer's last tick (0 before one).
export function useKosuSayaci(sekmeId: string, kosuyor: boolean, onKosuyor: RefObject<((kosuyor: boolean) => void) | undefined>): number {
  const [simdi, setSimdi] = useState(0);
  useEffect(() => {
    kosuyorAyarla(sekmeId, kosuyor);
    onKosuyor.current?.(kosuyor);
    if (!kosuyor) return;
    const z = setInterval(() => setSimdi(Date.now()), 100);
    return () => clearInterval(z);
  }, [kosuyor, sekmeId, onKosuyor]);
  useEffect(() => () => kosuyorAyarla(sekmeId, false), [sekmeId]);
  return simdi;
}

// The window-wide transaction registry, for the production strip.
export function useIslemKaydi(sekmeId: string, baglanti: string | null, aktif: boolean, d: WorksheetDenetcisi, islemAcik: boolean, satirSayaci: number): void {
  useEffect(() => {
    if (!islemAcik || !baglanti) {
      islemKaydet(sekmeId, null);
      return;
    }
    islemKaydet(sekmeId, {
      baglanti,
      satir: satirSayaci,
      aktif,
      commit: () => void d.bitir("commit"),
      rollback: () => void d.bitir("rollback"),
    });
  }, [islemAcik, satirSayaci, aktif, baglanti, sekmeId, d]);
  useEffect(() => () => islemKaydet(sekmeId, null), [sekmeId]);
}

// The idle closer.
export function useBostaKapatici(d: WorksheetDenetcisi, oz: RefObject<{ baslik: string; baglanti: string | null; wsId: number }>): void {
  useEffect(
    () =>
      bostaKaydet({
        baslik: () => oz.current.baslik,
        bilgi: () => d.bostaBilgisi(),
        kapat: async () => {
          const b = oz.current.baglanti;
          d.bostaKapandi = true;
          if (b) await wsKapat(b, oz.current.wsId).catch(() => {});
        },
      }),
    [d, oz],
  );
}

// The schema list and the tuning advisor's capability follow the connection; a worksheet that comes into this
// window (detached, or back from its own window) may hold a transaction.
export function useBaglantiyaGore(d: WorksheetDenetcisi, t: TuningDenetcisi, baglanti: string | null, acik: boolean): void {
  const baglantiAnahtari = `${baglanti}:${acik}`;
  useEffect(() => void d.ownerlariYukle(), [d, baglantiAnahtari]);
  useEffect(() => void t.yetenekYukle(acik ? baglanti : null), [t, baglantiAnahtari]);
  useEffect(() => void d.islemYenile(), [d]);
}

// What the active worksheet tells the window: the menu's enabled states.
export function useWsBaglami(aktif: boolean, kosuyor: boolean, islemAcik: boolean, sonucVar: boolean): void {
  useEffect(() => {
    if (!aktif) return;
    window.dispatchEvent(new CustomEvent(WS_BAGLAMI_OLAYI, { detail: { kosuyor, islemAcik, sonucVar } }));
  }, [aktif, kosuyor, islemAcik, sonucVar]);
  useEffect(() => {
    if (!aktif) return;
    return () => void window.dispatchEvent(new CustomEvent(WS_BAGLAMI_OLAYI, { detail: null }));
  }, [aktif]);
}

// The window's worksheet handle, and Escape while running.
export function useAktifTutamac(aktif: boolean, d: WorksheetDenetcisi, g: WsGorunumDenetcisi): void {
  useEffect(() => {
    if (!aktif) return;
    const tutamac = g.tutamac();
    window.__aktifWorksheet = tutamac;
    const tus = (e: KeyboardEvent) => {
      if (e.key === "Escape" && d.durum.kosuyor && !e.defaultPrevented) {
        e.preventDefault();
        void d.iptal();
      }
    };
    window.addEventListener("keydown", tus);
    return () => {
      window.removeEventListener("keydown", tus);
      if (window.__aktifWorksheet === tutamac) window.__aktifWorksheet = null;
    };
  }, [aktif, d, g]);
}

// A detached window binds the run keys itself (the main window's shortcuts do it there).
export function useAyrikKisayollar(ayriPencere: boolean, d: WorksheetDenetcisi): void {
  useEffect(() => {
    if (!ayriPencere) return;
    const h = kisayolHaritasi(ayarlar().kisayolProfili, ayarlar().kisayolOzel);
    const birak = [
      h.statement ? kisayolKaydi.gecici(h.statement, () => void d.calistir("statement")) : null,
      h.script ? kisayolKaydi.gecici(h.script, () => void d.calistir("script")) : null,
    ];
    return () => {
      for (const b of birak) b?.();
    };
  }, [ayriPencere, d]);
}

// An automatic run asked for on open.
export function useOtoKos(otoKos: boolean | string | null | undefined, otoEylem: string | null | undefined, d: WorksheetDenetcisi, g: WsGorunumDenetcisi): void {
  useEffect(() => {
    const k = otoKos;
    const e = otoEylem;
    if (!k && e !== "plan") return;
    const z = setTimeout(() => {
      if (k) void d.calistir(k === "script" ? "script" : "statement");
      else g.planGoster();
    }, 300);
    return () => clearTimeout(z);
    // Once, on open.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
}

// The automatic tuning waits for the connection, then runs once on the statement below the leading comments.
export function useOtoTuning(
  istendi: boolean,
  acik: boolean,
  d: WorksheetDenetcisi,
  t: TuningDenetcisi,
  imleceKoy: (ofset: number) => void,
): void {
  const otoTuning = useRef(istendi);
  useEffect(() => {
    if (!otoTuning.current || !acik) return;
    return t.otomatik(
      () => d.o.metin(),
      (o) => {
        otoTuning.current = false;
        imleceKoy(o);
      },
    );
  }, [acik, d, t]);
}
