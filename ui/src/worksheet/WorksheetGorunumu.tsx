// The worksheet: toolbar, code editor, the result area with a tab per statement (grid, message, error box or
// compile report), the lost-session banner and the dialogs of a run. The same view serves a tab of the main window
// and a detached worksheet window; the container hands it the connection state and takes its reports. The runs are
// `WorksheetDenetcisi`'s, the view's own decisions `WsGorunumDenetcisi`'s; this draws them and ties them to the
// window.
import { useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { ayarlar } from "../ayarlar/depo";
import { useWsDuranSatiri } from "../debug";
import { baslatDenetcisi } from "../debug/baslat";
import {
  agacOwnerlar,
  indeksObjeTazele,
  islemDurumuYanit,
  olcumKaydet,
  tabloOlcu,
  tuningKos,
  tuningYetenek,
  uzunIsBaslat,
  wsCalistir,
  wsCommit,
  wsDevam,
  wsIptal,
  wsRollback,
} from "../cagri/sarmalayicilar";
import type { EditorKontrolu } from "../editor/KodEditoru";
import KodEditoru from "../editor/TembelEditor";
import type { IzgaraEylemleri } from "../izgara";
import type { AktifWorksheet } from "../kisayol";
import { WorksheetDenetcisi, type Baglam, type CagriKatmani } from "./denetci";
import {
  useAktifTutamac,
  useAyrikKisayollar,
  useBaglantiyaGore,
  useBostaKapatici,
  useIslemKaydi,
  useKosuSayaci,
  useOtoKos,
  useOtoTuning,
  useWsBaglami,
} from "./etkiler";
import { WsGorunumDenetcisi } from "./gorunum-denetcisi";
import { IfadeSeritleri } from "./IfadeSeritleri";
import { SonucAlani } from "./SonucAlani";
import { WsAracCubugu } from "./WsAracCubugu";
import { WsDiyaloglari } from "./WsDiyaloglari";
import { SQL_ANALIZI } from "./analiz";
import { arkaPlanEngeli } from "./arka-plan";
import { TuningDenetcisi } from "../tuning/durum";
import "./worksheet.css";

export interface BaglantiBilgisi {
  ad: string;
  tip?: string;
  kullanici?: string;
  [alan: string]: unknown;
}

export interface WorksheetGorunumuOzellikleri {
  sekmeId: string;
  wsId: number;
  baslik: string;
  icerik: string;
  baglanti: string | null;
  oneri: string | null;
  acikBaglantilar: readonly string[];
  baglantilar: readonly BaglantiBilgisi[];
  kimlik: { kul: string; db: string } | null;
  // The active worksheet of its window: the menu, keys and Escape reach it.
  aktif: boolean;
  gorunur?: boolean;
  tema?: "acik" | "koyu";
  ayriPencere?: boolean;
  // Run on open: true or "statement" runs the statement, "script" the script.
  otoKos?: boolean | string | null;
  // Shown 300 ms after open: "plan" or "tuning".
  otoEylem?: string | null;
  // The container's own actions of the window's worksheet handle (save, find, format, go to line).
  tutamac?: AktifWorksheet;
  // The worksheet's file: save it, or open a file into it; both report on the worksheet's message line.
  dosya?: {
    kaydet(satir: (metin: string, tur: "hata" | "uyari" | "bilgi") => void): Promise<unknown>;
    ac?(satir: (metin: string, tur: "hata" | "uyari" | "bilgi") => void): Promise<unknown>;
  };
  onMesaj(metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum"): void;
  onCikti(satirlar: string[]): void;
  onKirli(): void;
  onDegisim(metin: string): void;
  onImlec(satir: number, kolon: number): void;
  onOlcum?(etiket: string, ms: number, ayrinti?: string): void;
  onTanimGit(kelime: string, niteleyici: string | null): void;
  onKosuyor?(kosuyor: boolean): void;
  onCagriYiginiAc(owner: string, ad: string, satir: number): void;
  onBaglantiDegis(ad: string | null): void;
  onOneriBaglan(ad: string): void;
  // Opens a statement in a new worksheet of this window, on this worksheet's connection.
  onSqlAc?(sql: string, baslik: string): void;
  // Opens the main window's Long operations panel (a job sent to the background is followed there).
  onUzunIslerAc?(): void;
  disKontrol?(k: EditorKontrolu): void;
}

const CAGRILAR: CagriKatmani = {
  wsCalistir: (b, ws, sql, d, onayli) => wsCalistir(b, ws, sql, d, onayli),
  wsDevam: (b, ws, adet) => wsDevam(b, ws, adet),
  wsIptal: (b, ws) => wsIptal(b, ws),
  wsCommit,
  wsRollback,
  islemDurumuYanit,
  olcumKaydet,
  indeksObjeTazele: (b, o, a) => indeksObjeTazele(b, o, a),
  agacOwnerlar: (b) => agacOwnerlar(b),
  tabloOlcu: (b, o, t) => tabloOlcu(b, o, t),
  uzunIsBaslat: (b, s) => uzunIsBaslat(b, s, ayarlar().arkaPlanIsSiniri),
};
export function WorksheetGorunumu(p: WorksheetGorunumuOzellikleri) {
  const pRef = useRef(p);
  pRef.current = p;
  const kontrol = useRef<EditorKontrolu | null>(null);
  const metin = useRef(p.icerik);
  const imlec = useRef<{ imlec: number; secim: { bas: number; son: number } | null }>({ imlec: 0, secim: null });

  const [d] = useState(
    () =>
      new WorksheetDenetcisi({
        ws: p.wsId,
        baglam: (): Baglam => {
          const z = pRef.current;
          const tanim = z.baglantilar.find((b) => b.ad === z.baglanti);
          return {
            baglanti: z.baglanti,
            acik: z.baglanti !== null && z.acikBaglantilar.includes(z.baglanti),
            prod: tanim?.tip === "prod",
            kullanici: typeof tanim?.kullanici === "string" ? tanim.kullanici : null,
            kimlikKul: z.baglanti ? (z.kimlik?.kul ?? null) : null,
            baslik: z.baslik,
            oneri: z.oneri,
          };
        },
        metin: () => kontrol.current?.durum().metin ?? metin.current,
        secim: () => kontrol.current?.durum().secim ?? imlec.current.secim,
        imlec: () => kontrol.current?.durum().imlec ?? imlec.current.imlec,
        mesaj: (m, t) => pRef.current.onMesaj(m, t),
        cikti: (s) => pRef.current.onCikti(s),
        cagri: CAGRILAR,
        analiz: SQL_ANALIZI,
        uzunIslerAc: () => pRef.current.onUzunIslerAc?.(),
      }),
  );
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const arkaPlanNedeni = arkaPlanEngeli(p.baglanti, p.baglantilar.find((b) => b.ad === p.baglanti)?.tip === "prod");
  // The tuning advisor's state: its capability on the connection, the query flag, a pending run and its answer.
  const [t] = useState(
    () =>
      new TuningDenetcisi(
        () => {
          const z = pRef.current;
          const m = d.o.metin();
          const sec = d.o.secim();
          return {
            baglanti: z.baglanti !== null && z.acikBaglantilar.includes(z.baglanti) ? z.baglanti : null,
            ifade: () => (sec && sec.son > sec.bas ? m.slice(sec.bas, sec.son) : (SQL_ANALIZI.imlectekiIfade(m, d.o.imlec())?.sql ?? "")),
            kosuyor: d.durum.kosuyor,
            mesaj: (metin, tur) => z.onMesaj(metin, tur),
          };
        },
        { tuningYetenek, tuningKos: (b, sql) => tuningKos(b, sql) },
      ),
  );
  const tg = useSyncExternalStore(t.dinle, t.anlik);
  useEffect(() => () => t.birak(), [t]);
  const izgara = useRef<IzgaraEylemleri | null>(null);
  const [gd] = useState(
    () =>
      new WsGorunumDenetcisi({
        oz: () => pRef.current,
        ws: d,
        kontrol: () => kontrol.current,
        metin: { oku: () => metin.current, yaz: (m) => (metin.current = m) },
        izgara: () => izgara.current,
        tuning: () => t.eylem(),
        debugBaslat: (i) => baslatDenetcisi().iste(i),
      }),
  );
  const gorunum = useSyncExternalStore(gd.dinle, gd.anlik);
  useEffect(() => () => gd.birak(), [gd]);

  const acik = p.baglanti !== null && p.acikBaglantilar.includes(p.baglanti);
  // The menu's export items follow it, so it holds only while the grid can export.
  const sonucVar = !!g.sonuclar.find((t) => t.id === g.secili)?.sonuc?.kolonlar?.length;

  // A run started with the editor maximised would hide its own result.
  useEffect(() => {
    if (g.kosuyor) gd.kosuBasladi();
  }, [g.kosuyor, gorunum.buyutme, gd]);
  const onKosuyor = useRef(p.onKosuyor);
  onKosuyor.current = p.onKosuyor;
  const simdi = useKosuSayaci(p.sekmeId, g.kosuyor, onKosuyor);
  useIslemKaydi(p.sekmeId, p.baglanti, p.aktif, d, g.islemAcik, g.satirSayaci);
  useBostaKapatici(d, pRef);
  useBaglantiyaGore(d, t, p.baglanti, acik);
  useWsBaglami(p.aktif, g.kosuyor, g.islemAcik, sonucVar);

  // The run's stop in this worksheet's own block, drawn as source tabs draw theirs; no error mark on that line.
  const duranSatir = useWsDuranSatiri(p.wsId);
  const isaretler = useMemo(
    () => (duranSatir === null ? g.isaretler : g.isaretler?.filter((i) => i.satir !== duranSatir)),
    [g.isaretler, duranSatir],
  );
  useAktifTutamac(p.aktif, d, gd);
  useAyrikKisayollar(!!p.ayriPencere, d);
  useOtoKos(p.otoKos, p.otoEylem, d, gd);
  useOtoTuning(p.otoEylem === "tuning" && !p.otoKos, acik, d, t, (o) => {
    kontrol.current?.araligiSec(o, o);
    imlec.current = { imlec: o, secim: null };
  });

  return (
    <div className={gorunum.buyutme === "normal" ? "worksheet" : `worksheet buyut-${gorunum.buyutme}`} data-ws={p.wsId}>
      <WsAracCubugu p={p} g={g} d={d} t={t} gd={gd} satir={gorunum.satir} acik={acik} simdi={simdi} />
      <div className="ws-editor">
        <KodEditoru
          icerik={p.icerik}
          baglanti={p.baglanti}
          yerImiAnahtari={`ws:${p.wsId}`}
          aktif={p.aktif}
          calistirMenusu
          isaretler={isaretler}
          duranSatir={duranSatir}
          {...(p.tema ? { tema: p.tema } : {})}
          onKirli={() => pRef.current.onKirli()}
          onDegisim={(m, i, s) => {
            metin.current = m;
            imlec.current = { imlec: i, secim: s };
            pRef.current.onDegisim(m);
            t.metinDegisti(m.length);
          }}
          onImlec={(s, k) => {
            pRef.current.onImlec(s, k);
            t.metinDegisti(metin.current.length);
          }}
          onOlcum={(e, ms, a) => pRef.current.onOlcum?.(e, ms, a)}
          onTanimGit={(k, n) => pRef.current.onTanimGit(k, n)}
          onArkaPlandaKos={arkaPlanNedeni === null ? () => void d.arkaPlandaKos() : null}
          {...(arkaPlanNedeni !== null ? { arkaPlanNeden: arkaPlanNedeni } : {})}
          disKontrol={(k) => {
            kontrol.current = k;
            pRef.current.disKontrol?.(k);
          }}
        />
      </div>
      {g.kosuyor && p.baglanti && (
        <IfadeSeritleri
          baglanti={p.baglanti}
          oturum={`${p.baglanti}::ws${p.wsId}`}
          prod={p.baglantilar.find((b) => b.ad === p.baglanti)?.tip === "prod"}
          onMesaj={(m, t) => pRef.current.onMesaj(m, t)}
        />
      )}
      <SonucAlani
        g={g}
        d={d}
        gd={gd}
        acik={acik}
        baglanti={p.baglanti}
        ws={p.wsId}
        izgaraKaydet={(e) => (izgara.current = e)}
        onSatiraGit={(s) => kontrol.current?.satiraGit(s)}
        onYigin={(c) => p.onCagriYiginiAc(c.owner, c.ad, c.satir)}
        onMesaj={p.onMesaj}
      />
      <WsDiyaloglari p={p} g={g} d={d} gd={gd} gorunum={gorunum} t={t} tg={tg} onSqlAc={p.onSqlAc ? (sql, b) => pRef.current.onSqlAc?.(sql, b) : null} />
    </div>
  );
}

export default WorksheetGorunumu;
