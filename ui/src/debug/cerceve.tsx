// The debugger's place in the main window's frame: the frame's operations handed to the store, the clean-up of
// runs left from before a reload, the bottom panel's debugger sections and the rules that bring them forward.
import { useEffect, useMemo, useRef, useSyncExternalStore } from "react";
import { olayDinle } from "../cagri/olaylar";
import { aktifBaglantiAdi } from "../cagri/komut";
import { hataMetni } from "../hata/aciklama";
import type { AltBolum, EkAltBolum } from "../anapencere/AltPanel";
import { arayuzMetin } from "../dil/metin";
import { tembelGorunum } from "../pencere/tembel";
import { birimKaynaginiBul, debugCercevesiAyarla, debugDeposu, kaynakOndeMi, useDebugSecimi } from ".";
import type { DebugAnligi } from "./depo";
import type { BreakpointKutusuOzellikleri, AltBolumOzellikleri } from "./DebugPanelleri";
import type { DebugSeridiOzellikleri } from "./DebugKatmani";
import { adimTuslariniKur, baslatDenetcisi } from "./baslat";

const paneller = () => import("./DebugPanelleri");
const BreakpointKutusu = tembelGorunum<BreakpointKutusuOzellikleri>(() => paneller().then((m) => m.BreakpointKutusu));
const DegiskenlerBolumu = tembelGorunum<AltBolumOzellikleri>(() => paneller().then((m) => m.DegiskenlerBolumu));
const YiginBolumu = tembelGorunum<AltBolumOzellikleri>(() => paneller().then((m) => m.YiginBolumu));
const DuraklarBolumu = tembelGorunum<AltBolumOzellikleri>(() => paneller().then((m) => m.DuraklarBolumu));
const katman = () => import("./DebugKatmani");
const DebugSeridi = tembelGorunum<DebugSeridiOzellikleri>(() => katman().then((m) => m.DebugSeridi));
const DebugDiyaloglari = tembelGorunum<object>(() => katman().then((m) => m.DebugDiyaloglari), { katman: true });

export interface DebugCerceveBaglami {
  mesaj(metin: string, seviye?: "hata" | "bilgi"): void;
  ciktiEkle(satirlar: readonly string[]): void;
  objeAc(owner: string, tip: string, ad: string, satir: number | null): void;
  worksheetSatir(wsId: number, satir: number): void;
  bolum: AltBolum;
  bolumSec(b: AltBolum): void;
  paneliAc(): void;
  // The bottom panel's section and whether its content is open, as they are now (not as last drawn): a stop
  // leaves them as they are when they already show it.
  simdiki?(): { bolum: AltBolum; panelAcik: boolean };
  onayIste(metin: string, dugme: string): Promise<boolean>;
  // The worksheets of the window, and the connection of the tab in front when it has one of its own.
  worksheetler: readonly { id: string; wsId: number; baslik: string; aktif: boolean }[];
  etkinSekme: { kendiBaglantisi: boolean; baglanti: string | null };
  worksheetAktif(id: string): void;
}

let temizlendi = false;

// Where a manual run stopped, as a key: a new key is a stop at a new place.
function manuelKonum(a: DebugAnligi): string | null {
  const o = a.oturum;
  if (!o || o.otomatik || o.durum.durum !== "Durdu") return null;
  const k = o.durum.konum;
  return `${o.baslangic}|${k.owner}|${k.ad}|${k.satir}|${k.derinlik}`;
}

export function useDebugCercevesi(b: DebugCerceveBaglami, acikBaglantilar: readonly string[]) {
  const son = useRef(b);
  son.current = b;
  // The frame draws again when what it shows of the debugger changes, not at every stop of a manual run.
  const a = useDebugSecimi((x) => ({
    oturum: x.oturum !== null,
    manuel: x.oturum !== null && !x.oturum.otomatik,
    rozet: x.oturum?.degiskenler.length ?? 0,
    wsId: x.oturum?.wsId ?? null,
    baglanti: x.oturum?.baglanti ?? null,
    rapor: x.durakRaporu,
    geriDerle: x.geriDerle !== null,
  }));

  const islemler = useMemo(() => {
    // A unit found once is not looked up again at its next stops: a step would cost two more round trips.
    const bulunanlar = new Map<string, Promise<Awaited<ReturnType<typeof birimKaynaginiBul>>>>();
    const bul = (owner: string, ad: string, namespace: number, satirVar: boolean) => {
      const anahtar = `${aktifBaglantiAdi()}|${owner}|${ad}|${namespace}|${satirVar}`;
      const var_ = bulunanlar.get(anahtar);
      if (var_) return var_;
      const p = birimKaynaginiBul(owner, ad, namespace, satirVar).then((m) => {
        if (!m) bulunanlar.delete(anahtar);
        return m;
      });
      bulunanlar.set(anahtar, p);
      return p;
    };
    const kaynakAc = (owner: string, ad: string, namespace: number, satir: number) =>
      void bul(owner, ad, namespace, satir > 0).then((m) => {
        // No line: a line given to a source tab marks it as an error line; the tab draws the stop itself. A
        // tab in front stays as it is (a step in it adds nothing to the tabs' history).
        if (m && !kaynakOndeMi(m.owner, m.tip, m.ad)) son.current.objeAc(m.owner, m.tip, m.ad, null);
      });
    return {
      kaynakAc,
      worksheetSatir: (wsId: number, satir: number) => son.current.worksheetSatir(wsId, satir),
      hata: (e: unknown) => son.current.mesaj(hataMetni(e).split("\n")[0] ?? "", "hata"),
    };
  }, []);

  useEffect(() => {
    debugCercevesiAyarla({
      mesaj: (m, s) => son.current.mesaj(m, s),
      ciktiEkle: (s) => son.current.ciktiEkle(s),
      kaynakAc: islemler.kaynakAc,
    });
    const birak = adimTuslariniKur(debugDeposu());
    const bitti = olayDinle<{ baglanti?: unknown; durum?: unknown }>("debug-bitti", (y) => {
      if (y && typeof y.baglanti === "string") debugDeposu().disaridanBitti(y.baglanti, y.durum);
    });
    if (!temizlendi) {
      temizlendi = true;
      void debugDeposu().sahipsizleriDurdur();
    }
    return () => {
      birak();
      bitti();
    };
  }, [islemler]);

  // Bringing the sections forward: a new stop report shows Stops, a manual stop at a new place shows Variables,
  // and a section that goes away leaves the messages in front.
  const rapor = a.rapor;
  useEffect(() => {
    if (rapor) {
      son.current.bolumSec("duraklar");
      son.current.paneliAc();
    } else if (son.current.bolum === "duraklar") son.current.bolumSec("mesajlar");
  }, [rapor?.baslangic, rapor === null]);
  // A manual stop at a new place shows Variables (or the Stack when it is in front), as it comes in.
  useEffect(() => {
    const d = debugDeposu();
    let onceki = manuelKonum(d.anlik());
    return d.dinle(() => {
      const konum = manuelKonum(d.anlik());
      if (konum === onceki) return;
      onceki = konum;
      if (!konum) return;
      const c = son.current;
      const s = c.simdiki?.() ?? { bolum: c.bolum, panelAcik: false };
      if (s.bolum !== "yigin" && s.bolum !== "degiskenler") c.bolumSec("degiskenler");
      if (!s.panelAcik) c.paneliAc();
    });
  }, []);
  const manuel = a.manuel;
  useEffect(() => {
    if (!manuel && (son.current.bolum === "degiskenler" || son.current.bolum === "yigin")) son.current.bolumSec("mesajlar");
  }, [manuel]);

  const oz: AltBolumOzellikleri = { onKaynakAc: islemler.kaynakAc, onWorksheetSatir: islemler.worksheetSatir, onHata: islemler.hata };
  const ekBolumler: EkAltBolum[] = [];
  if (manuel) {
    ekBolumler.push({ id: "degiskenler", rozet: a.rozet, icerik: <DegiskenlerBolumu {...oz} /> });
    ekBolumler.push({ id: "yigin", rozet: 0, icerik: <YiginBolumu {...oz} /> });
  }
  if (rapor) ekBolumler.push({ id: "duraklar", rozet: rapor.duraklar.filter((d) => !d.bitis).length + rapor.atlanan, icerik: <DuraklarBolumu {...oz} /> });

  const breakpointKutusu = (
    <BreakpointKutusu
      acikBaglantilar={acikBaglantilar}
      onKaynakAc={(owner, tip, ad, satir) => son.current.objeAc(owner, tip, ad, satir)}
      onayIste={(m, d) => son.current.onayIste(m, d)}
    />
  );
  // The strip: the owning worksheet in front, or a source tab of the run's connection (or of none).
  const bd = useSyncExternalStore(baslatDenetcisi().dinle, baslatDenetcisi().anlik);
  let serit = null;
  if (a.oturum || a.geriDerle) {
    const sahip = a.oturum ? b.worksheetler.find((w) => w.wsId === a.wsId) : undefined;
    const onde = b.worksheetler.find((w) => w.aktif);
    const sahipOnde =
      !a.oturum || (onde ? onde.wsId === a.wsId : b.etkinSekme.kendiBaglantisi && (b.etkinSekme.baglanti === null || b.etkinSekme.baglanti === a.baglanti));
    serit = (
      <DebugSeridi
        sahipOnde={sahipOnde}
        sahipBasligi={sahip?.baslik ?? `Worksheet ${a.wsId ?? ""}`}
        onSahibeGit={() => sahip && son.current.worksheetAktif(sahip.id)}
      />
    );
  }
  const diyaloglar = bd.form || bd.onay ? <DebugDiyaloglari /> : null;
  return { ekBolumler, ciktiBosMetni: a.oturum ? arayuzMetin("alt.cikti-debug") : undefined, breakpointKutusu, serit, diyaloglar };
}
