// The shells of the windows other than main: each fetches its request, shows its window once, rebuilds its view
// on a new request and wires the view's callbacks to the events between windows.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { olayYay } from "../cagri/olaylar";
import {
  baglantiListesi,
  baglantiPencereBaslangic,
  exportPencereBaslangic,
  gitProjeListesi,
} from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import { pencere } from "../kabuk";
import { ekPencereAcIstegi, ekPencereIstegi } from "../pencere/ekPencereIstegi";
import { denetliDinle } from "../pencere/gonderen";
import { pencereyiGoster } from "../pencere/goster";
import {
  gorunum,
  type AyarlarIstegi,
  type BaglantilarIstegi,
  type ExportIstegi,
  type GitAyarlarIstegi,
  type GitIzlenenIstegi,
  type HataBildirIstegi,
} from "../pencere/gorunumler";
import "../pencere/pencere.css";

// What a window shows while its view's subsystem has not registered one: its title, nothing more.
export function BosCerceve({ ad, baslik, nesil }: { ad: string; baslik: string; nesil?: number }) {
  return (
    <div className="pencere-cerceve pencere-bos" data-gorunum={ad} data-nesil={nesil}>
      <h1 className="pencere-baslik">{baslik}</h1>
      {/* Shown only for a window whose view this build does not have. */}
      <p className="pencere-bos-not">{arayuzMetin("uygulama.bu-surumde-yok")}</p>
    </div>
  );
}

const yokEt = () => {
  pencere.yokEt().catch((e: unknown) => console.error("the window could not be destroyed:", e));
};
const yayinla = (ad: string, yuk: unknown = null) => {
  olayYay(ad, yuk).catch((e: unknown) => console.error(`${ad} could not be sent:`, e));
};
const ekMesaj = (m: string) => yayinla("ek-mesaj", m);
const metinMi = (x: unknown): x is string => typeof x === "string";
const listeMi = (x: unknown): unknown[] => (Array.isArray(x) ? x : []);

// Shows the window the first time `hazir` holds.
function hazirOlunca(hazir: boolean): void {
  useEffect(() => {
    if (hazir) pencereyiGoster();
  }, [hazir]);
}

export function AyarlarKabugu() {
  const { istek, nesil, yuklendi } = ekPencereIstegi<AyarlarIstegi>({
    varsayilan: () => ({}),
    olay: "ek-pencere-ac",
    olaydanIstek: ekPencereAcIstegi,
  });
  const [aktif, setAktif] = useState<{ ad: string | null } | null>(null);
  useEffect(() => denetliDinle<unknown>("ay-aktif", (ad) => setAktif({ ad: metinMi(ad) ? ad : null })), []);
  hazirOlunca(yuklendi);
  if (!istek) return null;
  const V = gorunum("ayarlar");
  if (!V) return <BosCerceve ad="ayarlar" baslik={arayuzMetin("ayar.baslik")} nesil={nesil} />;
  return (
    <V
      key={nesil}
      kategori={metinMi(istek.kategori) ? istek.kategori : null}
      aktifBaglanti={aktif ? aktif.ad : (istek.aktifBaglanti ?? null)}
      onMesaj={ekMesaj}
      onMetadata={() => yayinla("ay-metadata")}
      onKapat={yokEt}
    />
  );
}

export function GitAyarlarKabugu() {
  const { istek, nesil, yuklendi } = ekPencereIstegi<GitAyarlarIstegi>({
    varsayilan: () => ({}),
    olay: "ek-pencere-ac",
    olaydanIstek: ekPencereAcIstegi,
  });
  const [projeler, setProjeler] = useState<unknown[] | null>(null);
  const [baglantilar, setBaglantilar] = useState<unknown[]>([]);
  useEffect(() => {
    gitProjeListesi().then(
      (l) => setProjeler(listeMi(l)),
      () => setProjeler([]),
    );
    baglantiListesi().then(
      (l) => setBaglantilar(listeMi(l)),
      () => {},
    );
    // Closed from its frame: main hears of it all the same, without a project.
    return pencere.kapatmaIstegiDinle(async () => {
      await olayYay("ga-kapandi", null).catch(() => {});
    });
  }, []);
  hazirOlunca(yuklendi && projeler !== null);
  if (!istek || projeler === null) return null;
  const V = gorunum("git-ayarlar");
  if (!V) return <BosCerceve ad="git-ayarlar" baslik={arayuzMetin("git.ayarlara-git")} nesil={nesil} />;
  return (
    <V
      key={nesil}
      baslangicProje={istek.baslangicProje ?? null}
      aktifBaglanti={istek.aktifBaglanti ?? null}
      projeler={projeler}
      baglantilar={baglantilar}
      onProjeler={(l) => {
        setProjeler(l);
        yayinla("ga-projeler", l);
      }}
      onDurumTazele={(p) => yayinla("git-durum-tazele", p)}
      onMesaj={ekMesaj}
      onKapat={(secilen) => {
        olayYay("ga-kapandi", secilen).then(yokEt, yokEt);
      }}
    />
  );
}

export function GitIzlenenKabugu() {
  const { istek, nesil, yuklendi } = ekPencereIstegi<GitIzlenenIstegi | null>({
    varsayilan: () => null,
    olay: "ek-pencere-ac",
    olaydanIstek: ekPencereAcIstegi,
  });
  const raporlar = useRef(0);
  hazirOlunca(yuklendi);
  if (!istek) return null;
  const V = gorunum("git-izlenen");
  if (!V) return <BosCerceve ad="git-izlenen" baslik={arayuzMetin("git.izlenen-baslik")} nesil={nesil} />;
  return (
    <V
      key={nesil}
      projeAd={istek.projeAd}
      baglanti={istek.baglanti ?? null}
      onDurumTazele={(p) => yayinla("git-durum-tazele", p)}
      onObjeAc={(o) => yayinla("gi-obje-ac", o)}
      onDegisti={() => {
        // The first report is the initial load.
        if (++raporlar.current > 1) yayinla("gi-degisti", { projeAd: istek.projeAd });
      }}
      onMesaj={ekMesaj}
      onKapat={yokEt}
    />
  );
}

export function HataBildirKabugu() {
  const { istek, yuklendi } = ekPencereIstegi<HataBildirIstegi>({ varsayilan: () => ({}) });
  hazirOlunca(yuklendi);
  if (!istek) return null;
  const V = gorunum("hata-bildir");
  if (!V) return <BosCerceve ad="hata-bildir" baslik={arayuzMetin("hatarapor.baslik")} />;
  const olay = istek.olay ?? {};
  return (
    <V
      olay={{ baglam: olay.baglam ?? null, ekran: olay.ekran ?? null }}
      girdi={istek.girdi ?? null}
      ePosta={istek.ePosta ?? null}
      onKapat={yokEt}
    />
  );
}

interface ByBaglanSonucu {
  no?: unknown;
  hata?: unknown;
}

export function BaglantilarKabugu() {
  const { istek, nesil } = ekPencereIstegi<BaglantilarIstegi>({
    varsayilan: () => ({ acik: [] }),
    getir: baglantiPencereBaslangic,
    olay: "baglanti-pencere-ac",
  });
  // "by-acik" updates the open list of the request it arrived under; a new request brings its own.
  const [acik, setAcik] = useState<{ liste: string[]; nesil: number } | null>(null);
  const guncelNesil = useRef(nesil);
  guncelNesil.current = nesil;
  const bekleyenler = useRef(new Map<number, (hata: string | null) => void>());
  const sonNo = useRef(0);
  // The view answers whether the window may go (it asks about unsaved changes first).
  const kapatmaDenetcisi = useRef<(() => Promise<boolean>) | null>(null);
  useEffect(
    () =>
      pencere.kapatmaIstegiDinle(async (i) => {
        const d = kapatmaDenetcisi.current;
        if (d && !(await d())) i.engelle();
      }),
    [],
  );
  useEffect(() => {
    const b1 = denetliDinle<unknown>("by-acik", (l) =>
      setAcik({ liste: listeMi(l).filter(metinMi), nesil: guncelNesil.current }),
    );
    const b2 = denetliDinle<ByBaglanSonucu>("by-baglan-sonuc", (y) => {
      const no = typeof y?.no === "number" ? y.no : NaN;
      const coz = bekleyenler.current.get(no);
      if (!coz) return;
      bekleyenler.current.delete(no);
      coz(metinMi(y.hata) && y.hata !== "" ? y.hata : null);
    });
    return () => {
      b1();
      b2();
    };
  }, []);
  if (!istek) return null;
  const acikListe = acik && acik.nesil === nesil ? acik.liste : listeMi(istek.acik).filter(metinMi);
  const V = gorunum("baglantilar");
  if (!V) return <BosCerceve ad="baglantilar" baslik={arayuzMetin("by.baslik")} nesil={nesil} />;
  const baglan = (ad: string, yeniSifre: string | null) =>
    new Promise<string | null>((coz) => {
      const no = ++sonNo.current;
      bekleyenler.current.set(no, coz);
      olayYay("by-baglan", { no, ad, yeniSifre }).catch((e: unknown) => {
        bekleyenler.current.delete(no);
        coz(String(e));
      });
    }).then((hata) => {
      if (hata === null) yokEt();
      return hata;
    });
  return (
    <V
      key={nesil}
      secim={istek.secim ?? null}
      eylem={istek.eylem ?? null}
      hata={istek.hata ?? null}
      acik={acikListe}
      onListe={(l) => yayinla("by-liste", l)}
      onMesaj={(m) => yayinla("by-mesaj", m)}
      baglan={baglan}
      kapatmaDenetle={(d) => (kapatmaDenetcisi.current = d)}
      onKapat={yokEt}
    />
  );
}

const EXPORT_MESAJ_MS = 6000;

export function ExportKabugu() {
  const { istek, nesil } = ekPencereIstegi<ExportIstegi | null>({
    varsayilan: () => null,
    getir: exportPencereBaslangic,
    olay: "export-ac",
  });
  const [mesaj, setMesaj] = useState<{ metin: string; n: number } | null>(null);
  useEffect(() => {
    if (!mesaj) return;
    const t = setTimeout(() => setMesaj(null), EXPORT_MESAJ_MS);
    return () => clearTimeout(t);
  }, [mesaj]);
  const kapat = () => {
    pencere.kapat().catch((e: unknown) => console.error("the window could not be closed:", e));
  };
  let icerik: ReactNode;
  if (!istek) {
    icerik = <div className="export-pencere-bos">{arayuzMetin("exp.once-baglan")}</div>;
  } else {
    const V = gorunum("export");
    icerik = V ? (
      <V
        key={nesil}
        baglanti={istek.baglanti}
        onceden={istek.onceden ?? null}
        onMesaj={(m) => setMesaj((o) => ({ metin: m, n: (o?.n ?? 0) + 1 }))}
        onKapat={kapat}
      />
    ) : (
      <BosCerceve ad="export" baslik={arayuzMetin("exp.baslik")} nesil={nesil} />
    );
  }
  return (
    <div className="export-pencere">
      {mesaj && <div className="export-pencere-mesaj">{mesaj.metin}</div>}
      {icerik}
    </div>
  );
}
