// The worksheet: toolbar, code editor, the result area with a tab per statement (grid, message, error box or
// compile report), the lost-session banner and the dialogs of a run. The same view serves a tab of the main window
// and a detached worksheet window; the container hands it the connection state and takes its reports.
import { useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { ayarlar } from "../ayarlar/depo";
import { useWsDuranSatiri } from "../debug";
import { baslatDenetcisi, type DebugIstegi } from "../debug/baslat";
import { DebugDugmesi } from "../debug/DebugDugmesi";
import { yerelDepo } from "../ayarlar/yerel-depo";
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
  wsKapat,
  wsRollback,
} from "../cagri/sarmalayicilar";
import { arayuzMetin } from "../dil/metin";
import type { EditorKontrolu } from "../editor/KodEditoru";
import KodEditoru from "../editor/TembelEditor";
import { hataAyristir, hataMetni } from "../hata/aciklama";
import { RaporDugmesi } from "../hata/rapor";
import { TehlikeOnayi } from "../sema/TehlikeOnayi";
import { SonucIzgarasi, panoyaYaz, type IzgaraEylemleri } from "../izgara";
import { BOS_DUZEN } from "../izgara/duzen";
import { IfadeListesiDiyalogu } from "../izgara/IfadeListesiDiyalogu";
import { acici } from "../kabuk";
import { kisayolGorunumu, kisayolHaritasi, kisayolKaydi, WS_BAGLAMI_OLAYI, type AktifWorksheet } from "../kisayol";
import { kosuyorAyarla } from "../pencere/ayrik";
import { bostaKaydet } from "../depolar/bosta";
import { WorksheetDenetcisi, type Baglam, type CagriKatmani, type SonucSekmesi, type WsDurum } from "./denetci";
import { BindDiyalogu, KestirimDiyalogu } from "./Diyaloglar";
import { GecmisDiyalogu } from "./GecmisDiyalogu";
import { IfadeSeritleri } from "./IfadeSeritleri";
import { gecmiseEkle } from "./gecmis";
import { onerilenAd } from "../aktar/ad";
import { TumunuAktarDiyalogu } from "../aktar/TumunuAktarDiyalogu";
import type { TumunuAktarIstegi } from "../aktar/tumunu-aktar";
import { islemKaydet } from "../depolar/islem-kaydi";
import { SQL_ANALIZI } from "./analiz";
import { arkaPlanEngeli } from "./arka-plan";
import { PlanPaneli } from "../plan";
import { TuningPaneli } from "../tuning";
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

const SONUC_BOYU_ANAHTARI = "boyut:ws-sonuc";
// The height the user dragged the result area to, or null: then the area takes its default share of the
// worksheet (worksheet.css), so a tall window shows more than a handful of rows.
function sonucBoyuOku(): number | null {
  const d = yerelDepo()?.getItem(SONUC_BOYU_ANAHTARI);
  const n = d == null ? NaN : Number(d);
  return Number.isFinite(n) && n >= 100 && n <= 600 ? n : null;
}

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
  const [boy, setBoy] = useState(sonucBoyuOku);
  const sonucRef = useRef<HTMLDivElement>(null);
  const [simdi, setSimdi] = useState(0);
  const [gecmisAcik, setGecmisAcik] = useState(false);
  // Maximise goes round: the editor alone, the result alone, both again.
  const [buyutme, setBuyutme] = useState<"normal" | "editor" | "sonuc">("normal");
  const buyutmeRef = useRef(buyutme);
  buyutmeRef.current = buyutme;
  const buyutmeDondur = () => {
    const b = buyutmeRef.current;
    const yeni = b === "normal" ? "editor" : b === "editor" ? "sonuc" : "normal";
    buyutmeRef.current = yeni;
    setBuyutme(yeni);
    pRef.current.onMesaj(arayuzMetin(yeni === "editor" ? "buyut.durum-editor" : yeni === "sonuc" ? "buyut.durum-sonuc" : "buyut.durum-normal"), "durum");
  };
  // Without a connection there is no history to show.
  const gecmisAc = () => {
    if (pRef.current.baglanti) setGecmisAcik(true);
    else pRef.current.onMesaj(arayuzMetin("ws.gecmis-baglanti"), "uyari");
  };
  // A failed statement comes back with the cursor on its error, as the run's error marker puts it.
  const gecmistenEkle = (sql: string, hataKonumu: number | null) => {
    const y = gecmiseEkle(metin.current, sql, hataKonumu);
    metin.current = y.metin;
    kontrol.current?.icerikDegistir(y.metin);
    if (y.isaret === null) kontrol.current?.araligiSec(y.bas, y.son);
    else kontrol.current?.araligiSec(y.isaret, y.isaret + 1, true);
  };
  const izgara = useRef<IzgaraEylemleri | null>(null);
  // The message line of the worksheet's own file flows; a note goes after a while, an error stays until the next.
  const [satir, setSatir] = useState<{ metin: string; tur: "hata" | "uyari" | "bilgi" } | null>(null);
  const satirZamani = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(satirZamani.current), []);
  const satirYaz = (metin: string, tur: "hata" | "uyari" | "bilgi") => {
    clearTimeout(satirZamani.current);
    setSatir({ metin, tur });
    if (tur === "bilgi") satirZamani.current = setTimeout(() => setSatir(null), 6000);
  };
  const dosyaKaydet = () => {
    const z = pRef.current;
    if (z.dosya) void z.dosya.kaydet(satirYaz);
    else z.tutamac?.kaydet?.();
  };
  const dosyaAc = () => void pRef.current.dosya?.ac?.(satirYaz);
  const [tumunuIstek, setTumunuIstek] = useState<TumunuAktarIstegi | null>(null);
  // Export all runs the result's statement again on the worksheet's connection, into an XLSX file.
  const tumunuAktarici = (t: SonucSekmesi | null) => {
    const b = p.baglanti;
    if (!b || !t?.sql.trim() || !t.sonuc?.kolonlar?.length) return null;
    return () => setTumunuIstek({ baglanti: b, sql: t.sql, oturum: `${b}::ws${p.wsId}`, onerilenAd: onerilenAd(t.insertTablo, "xlsx") });
  };

  const secili = g.sonuclar.find((t) => t.id === g.secili) ?? null;
  const acik = p.baglanti !== null && p.acikBaglantilar.includes(p.baglanti);
  // The menu's export items follow it, so it holds only while the grid can export.
  const sonucVar = !!secili?.sonuc?.kolonlar?.length;

  // A run started with the editor maximised would hide its own result.
  useEffect(() => {
    if (!g.kosuyor || buyutme !== "editor") return;
    setBuyutme("normal");
    pRef.current.onMesaj(arayuzMetin("buyut.kosu-normal"), "durum");
  }, [g.kosuyor, buyutme]);

  // Running: the running set, the container and the timer.
  useEffect(() => {
    kosuyorAyarla(p.sekmeId, g.kosuyor);
    pRef.current.onKosuyor?.(g.kosuyor);
    if (!g.kosuyor) return;
    const z = setInterval(() => setSimdi(Date.now()), 100);
    return () => clearInterval(z);
  }, [g.kosuyor, p.sekmeId]);
  useEffect(() => () => kosuyorAyarla(p.sekmeId, false), [p.sekmeId]);

  // The window-wide transaction registry, for the production strip.
  useEffect(() => {
    if (!g.islemAcik || !p.baglanti) {
      islemKaydet(p.sekmeId, null);
      return;
    }
    islemKaydet(p.sekmeId, {
      baglanti: p.baglanti,
      satir: g.satirSayaci,
      aktif: p.aktif,
      commit: () => void d.bitir("commit"),
      rollback: () => void d.bitir("rollback"),
    });
  }, [g.islemAcik, g.satirSayaci, p.aktif, p.baglanti, p.sekmeId, d]);
  useEffect(() => () => islemKaydet(p.sekmeId, null), [p.sekmeId]);

  // The idle closer.
  useEffect(
    () =>
      bostaKaydet({
        baslik: () => pRef.current.baslik,
        bilgi: () => d.bostaBilgisi(),
        kapat: async () => {
          const b = pRef.current.baglanti;
          d.bostaKapandi = true;
          if (b) await wsKapat(b, pRef.current.wsId).catch(() => {});
        },
      }),
    [d],
  );

  // The schema list follows the connection.
  const baglantiAnahtari = `${p.baglanti}:${acik}`;
  useEffect(() => void d.ownerlariYukle(), [d, baglantiAnahtari]);
  useEffect(() => void t.yetenekYukle(acik ? p.baglanti : null), [t, baglantiAnahtari]);
  // A worksheet that comes into this window (detached, or back from its own window) may hold a transaction.
  useEffect(() => void d.islemYenile(), [d]);

  // What the active worksheet tells the window: the menu's enabled states.
  useEffect(() => {
    if (!p.aktif) return;
    window.dispatchEvent(new CustomEvent(WS_BAGLAMI_OLAYI, { detail: { kosuyor: g.kosuyor, islemAcik: g.islemAcik, sonucVar } }));
  }, [p.aktif, g.kosuyor, g.islemAcik, sonucVar]);
  useEffect(() => {
    if (!p.aktif) return;
    return () => void window.dispatchEvent(new CustomEvent(WS_BAGLAMI_OLAYI, { detail: null }));
  }, [p.aktif]);

  // The window's worksheet handle, and Escape while running.
  // A plan tab for the statement at the cursor; its pane asks for the plan.
  const planGoster = () => {
    const z = pRef.current;
    if (!z.baglanti) {
      z.onMesaj(arayuzMetin("plan.baglanti"), "uyari");
      return;
    }
    if (!d.planSekmesi()) z.onMesaj(arayuzMetin("ws.plan-statement-yok"), "uyari");
  };
  // What the debugger's start needs of this worksheet, read when asked.
  const debugIstegi = (): DebugIstegi => {
    const z = pRef.current;
    const sec = d.o.secim();
    return {
      baglanti: z.baglanti,
      acik: z.baglanti !== null && z.acikBaglantilar.includes(z.baglanti),
      prod: z.baglantilar.find((b) => b.ad === z.baglanti)?.tip === "prod",
      wsId: z.wsId,
      metin: d.o.metin(),
      secim: sec,
      kosuyor: d.durum.kosuyor,
      ayriPencere: !!z.ayriPencere,
      mesaj: (m, t) => z.onMesaj(m, t === "bilgi" ? "bilgi" : t === "hata" ? "hata" : "uyari"),
      bindSor: (blok) => d.bindleriSor(blok),
    };
  };
  // The run's stop in this worksheet's own block, drawn as source tabs draw theirs; no error mark on that line.
  const duranSatir = useWsDuranSatiri(p.wsId);
  const isaretler = useMemo(
    () => (duranSatir === null ? g.isaretler : g.isaretler?.filter((i) => i.satir !== duranSatir)),
    [g.isaretler, duranSatir],
  );
  useEffect(() => {
    if (!p.aktif) return;
    const tutamac: AktifWorksheet = {
      ...pRef.current.tutamac,
      kaydet: dosyaKaydet,
      statementKos: () => void d.calistir("statement"),
      scriptKos: () => void d.calistir("script"),
      planGoster,
      debug: () => baslatDenetcisi().iste(debugIstegi()),
      tuning: () => t.eylem(),
      iptal: () => void d.iptal(),
      commit: () => void d.bitir("commit"),
      rollback: () => void d.bitir("rollback"),
      gecmis: gecmisAc,
      buyutmeDondur,
      aktar: (tur) => {
        if (izgara.current?.aktar(tur)) return;
        pRef.current.onMesaj(arayuzMetin(izgara.current && tur === "tumu" ? "ws.aktar-tumu-yok" : "ws.aktar-sonuc-yok"), "uyari");
      },
    };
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
    // The handle reads the latest properties through the ref.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [p.aktif, d]);

  // A detached window binds the run keys itself (the main window's shortcuts do it there).
  useEffect(() => {
    if (!p.ayriPencere) return;
    const h = kisayolHaritasi(ayarlar().kisayolProfili, ayarlar().kisayolOzel);
    const birak = [
      h.statement ? kisayolKaydi.gecici(h.statement, () => void d.calistir("statement")) : null,
      h.script ? kisayolKaydi.gecici(h.script, () => void d.calistir("script")) : null,
    ];
    return () => {
      for (const b of birak) b?.();
    };
  }, [p.ayriPencere, d]);

  // An automatic run asked for on open.
  useEffect(() => {
    const k = p.otoKos;
    const e = p.otoEylem;
    if (!k && e !== "plan") return;
    const z = setTimeout(() => {
      if (k) void d.calistir(k === "script" ? "script" : "statement");
      else planGoster();
    }, 300);
    return () => clearTimeout(z);
    // Once, on open.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  // The automatic tuning waits for the connection, then runs once on the statement below the leading comments.
  const otoTuning = useRef(p.otoEylem === "tuning" && !p.otoKos);
  useEffect(() => {
    if (!otoTuning.current || !acik) return;
    return t.otomatik(
      () => d.o.metin(),
      (o) => {
        otoTuning.current = false;
        kontrol.current?.araligiSec(o, o);
        imlec.current = { imlec: o, secim: null };
      },
    );
  }, [acik, d, t]);

  // Selecting a result tab highlights its statement.
  const sekmeSec = (t: SonucSekmesi) => {
    d.sekmeSec(t.id);
    if (t.son > t.bas) kontrol.current?.araligiSec(t.bas, t.son, true);
  };

  const harita = kisayolHaritasi(ayarlar().kisayolProfili, ayarlar().kisayolOzel);
  const sure = g.baslangic !== null ? Math.max(0, (simdi || Date.now()) - g.baslangic) / 1000 : 0;
  const islemEtkin = acik && !g.kosuyor && g.islemAcik;

  return (
    <div className={buyutme === "normal" ? "worksheet" : `worksheet buyut-${buyutme}`} data-ws={p.wsId}>
      <div className="ws-arac" role="toolbar">
        <select
          className="ws-baglanti"
          aria-label={arayuzMetin("ws.baglanti-ipucu")}
          title={arayuzMetin("ws.baglanti-ipucu")}
          value={p.baglanti ?? ""}
          disabled={g.kosuyor}
          onChange={(e) => p.onBaglantiDegis(e.target.value || null)}
        >
          <option value="">{arayuzMetin("ws.baglanti-yok-secenek")}</option>
          {[...new Set([...p.acikBaglantilar, ...(p.baglanti ? [p.baglanti] : [])])].map((a) => (
            <option key={a} value={a}>
              {a}
            </option>
          ))}
        </select>
        {!acik && p.oneri && (
          <button type="button" className="ws-oneri" title={arayuzMetin("ws.oneri-ipucu", p.oneri)} onClick={() => p.onOneriBaglan(p.oneri!)}>
            {arayuzMetin("ws.oneri-baglan", p.oneri)}
          </button>
        )}
        <button
          type="button"
          className="ws-calistir birincil"
          disabled={g.kosuyor || !acik}
          title={`${arayuzMetin("ws.calistir")} (${kisayolGorunumu(harita.statement ?? "")})`}
          onClick={() => void d.calistir("statement")}
        >
          {arayuzMetin("ws.calistir")}
        </button>
        <button
          type="button"
          disabled={g.kosuyor || !acik}
          title={`${arayuzMetin("ws.script")} (${kisayolGorunumu(harita.script ?? "")})`}
          onClick={() => void d.calistir("script")}
        >
          {arayuzMetin("ws.etiket.script")}
        </button>
        <button type="button" disabled={!g.kosuyor} title={arayuzMetin("ws.iptal")} onClick={() => void d.iptal()}>
          {arayuzMetin("ws.etiket.iptal")}
        </button>
        <button
          type="button"
          className="ws-plan"
          disabled={!acik}
          title={`${arayuzMetin("ws.plan")} (${kisayolGorunumu(harita.plan ?? "")})`}
          onClick={planGoster}
        >
          {arayuzMetin("ws.etiket.plan")}
        </button>
        <button
          type="button"
          className="ws-tuning"
          data-testid="ws-tuning"
          disabled={g.kosuyor || !t.dugmeEtkin()}
          title={t.ipucu()}
          aria-label={t.ipucu()}
          onClick={() => void t.kos()}
        >
          ⚙ {arayuzMetin("ws.etiket.tuning")}
        </button>
        <DebugDugmesi istek={debugIstegi} tus={kisayolGorunumu(harita.debug ?? "")} etiketli />
        <span className="ws-ayrac" />
        {p.dosya?.ac && (
          <button type="button" className="ws-dosya-ac" aria-label={arayuzMetin("ws.dosya-ac")} title={arayuzMetin("ws.dosya-ac")} onClick={dosyaAc}>
            📂
          </button>
        )}
        {(p.dosya || p.tutamac?.kaydet) && (
          <button type="button" className="ws-kaydet" aria-label={arayuzMetin("ws.kaydet")} title={arayuzMetin("ws.kaydet")} onClick={dosyaKaydet}>
            💾
          </button>
        )}
        <span className="ws-ayrac" />
        <button type="button" disabled={!islemEtkin} title={p.baglanti ? arayuzMetin("ws.commit-baglanti", p.baglanti) : undefined} onClick={() => void d.bitir("commit")}>
          {arayuzMetin("ws.etiket.commit")}
        </button>
        <button type="button" disabled={!islemEtkin} onClick={() => void d.bitir("rollback")}>
          {arayuzMetin("ws.etiket.rollback")}
        </button>
        {g.islemAcik && (
          <span className="ws-rozet islem" title={arayuzMetin("ws.islem-acik-ipucu")}>
            {g.satirSayaci > 0 ? arayuzMetin("ws.islem-acik-satir", g.satirSayaci) : arayuzMetin("ws.islem-acik")}
          </span>
        )}
        {g.geriAlindiRozet && !g.islemAcik && <span className="ws-rozet geri">{arayuzMetin("ws.geri-alindi-rozet")}</span>}
        {g.araHata && <span className="ws-ara-hata">{g.araHata}</span>}
        {satir && (
          <span className={`ws-mesaj-satiri ${satir.tur}`} role="status" data-testid="ws-mesaj-satiri">
            {satir.metin}
          </span>
        )}
        <span className="ws-bosluk" />
        {g.kosuyor && <span className="ws-kosuyor">{g.iptalEdiliyor ? arayuzMetin("ws.iptal-ediliyor") : arayuzMetin("ws.kosuyor", sure.toFixed(1))}</span>}
        <button type="button" className="ws-gecmis" title={arayuzMetin("ws.gecmis-ipucu")} onClick={gecmisAc}>
          {arayuzMetin("ws.etiket.gecmis")}
        </button>
        {acik && (
          <select
            className="ws-sema"
            aria-label={arayuzMetin("ws.sema-ipucu")}
            title={arayuzMetin("ws.sema-ipucu")}
            value={g.sema ?? ""}
            disabled={g.kosuyor}
            onChange={(e) => void d.semaSec(e.target.value || null)}
          >
            <option value="">{arayuzMetin("ws.sema-varsayilan")}</option>
            {g.ownerlar.map((o) => (
              <option key={o} value={o}>
                {o}
              </option>
            ))}
          </select>
        )}
      </div>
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
      <div
        className="ws-ayirici"
        role="separator"
        aria-orientation="horizontal"
        onMouseDown={(e) => {
          e.preventDefault();
          const y0 = e.clientY;
          const b0 = boy ?? sonucRef.current?.offsetHeight ?? 240;
          let son = b0;
          const hareket = (m: MouseEvent) => setBoy((son = Math.min(600, Math.max(100, b0 - (m.clientY - y0)))));
          const bitir = () => {
            window.removeEventListener("mousemove", hareket);
            window.removeEventListener("mouseup", bitir);
            try {
              yerelDepo()?.setItem(SONUC_BOYU_ANAHTARI, String(son));
            } catch {
              // the height holds for this view
            }
          };
          window.addEventListener("mousemove", hareket);
          window.addEventListener("mouseup", bitir);
        }}
      />
      <div ref={sonucRef} className={boy === null ? "ws-sonuc pay" : "ws-sonuc"} style={boy === null ? undefined : { height: boy }}>
        {g.kopma && (
          <div className="ws-kopma" role="alert">
            <strong>{arayuzMetin("ws.kopma-baslik")}</strong>
            <span>{g.kopma}</span>
            <button type="button" onClick={() => d.kopmaKapat()}>
              {arayuzMetin("ws.kopma-anladim")}
            </button>
          </div>
        )}
        {g.sonuclar.length > 0 && (
          <div className="ws-sonuc-sekmeleri" role="tablist">
            {g.sonuclar.map((t) => (
              <span
                key={t.id}
                role="tab"
                aria-selected={t.id === g.secili}
                className={`ws-sonuc-sekme${t.id === g.secili ? " secili" : ""}${t.hata ? " hata" : ""}${t.sonuc?.derleme?.hataVar ? " uyari" : ""}`}
                title={t.sql}
                onClick={() => sekmeSec(t)}
              >
                {t.etiket}
                <button
                  type="button"
                  aria-label={arayuzMetin("ortak.kapat")}
                  onClick={(e) => {
                    e.stopPropagation();
                    d.sekmeKapat(t.id);
                  }}
                >
                  ×
                </button>
              </span>
            ))}
          </div>
        )}
        <div className="ws-sonuc-govde">
          {secili && (
            <SonucGovdesi
              key={`${secili.id}:${secili.plan ?? ""}`}
              t={secili}
              durum={g}
              izgaraKaydet={(e) => (izgara.current = e)}
              onDahaFazla={() => d.dahaFazla(secili.id)}
              onSatiraGit={(s) => kontrol.current?.satiraGit(s)}
              onYigin={(c) => p.onCagriYiginiAc(c.owner, c.ad, c.satir)}
              onMesaj={p.onMesaj}
              tumunuAktar={tumunuAktarici(secili)}
              d={acik ? d : null}
              baglanti={p.baglanti}
              ws={p.wsId}
            />
          )}
        </div>
      </div>
      {g.diyalog?.tur === "onay" && (
        <TehlikeOnayi
          ogeler={g.diyalog.ogeler}
          ifadeSayisi={g.diyalog.toplam}
          prod={g.diyalog.prod}
          baglanti={g.diyalog.baglanti}
          onOnay={() => d.diyalogCevapla({ tur: "onay", tamam: true })}
          onVazgec={() => d.diyalogCevapla({ tur: "onay", tamam: false })}
        />
      )}
      {gecmisAcik && p.baglanti && (
        <GecmisDiyalogu
          baglanti={p.baglanti}
          onSec={gecmistenEkle}
          onKapat={() => setGecmisAcik(false)}
          onHata={(m) => pRef.current.onMesaj(m, "hata")}
        />
      )}
      {g.diyalog?.tur === "bind" && <BindDiyalogu satirlar={g.diyalog.satirlar} onCevap={(s) => d.diyalogCevapla({ tur: "bind", satirlar: s })} />}
      {g.diyalog?.tur === "kestirim" && (
        <KestirimDiyalogu d={g.diyalog} onCevap={(secim, sql) => d.diyalogCevapla({ tur: "kestirim", secim, sql })} />
      )}
      {g.duzenDiyalog && (
        <IfadeListesiDiyalogu
          ifadeler={g.duzenDiyalog.plan.map((a) => a.sql)}
          uygulanan={g.duzenDiyalog.uygulanan}
          baglanti={g.duzenDiyalog.baglanti}
          prod={g.duzenDiyalog.prod}
          yalnizSilme={g.duzenDiyalog.plan.every((a) => a.tur === "delete")}
          onKapat={() => d.duzenDiyaloguKapat()}
          onCalistir={() => d.duzenCalistir()}
        />
      )}
      {(tg.kosuyor || tg.sonuc) && (
        <TuningPaneli
          kosuyor={tg.kosuyor}
          sonuc={tg.sonuc}
          ham={tg.ham}
          onHam={() => t.hamDegistir()}
          onKapat={() => t.kapat()}
          onWorksheet={
            p.onSqlAc
              ? (sql) => {
                  pRef.current.onSqlAc?.(sql, arayuzMetin("tuning.oneri-baslik"));
                  t.kapat();
                }
              : null
          }
        />
      )}
      {tumunuIstek && <TumunuAktarDiyalogu istek={tumunuIstek} onKapat={() => setTumunuIstek(null)} />}
    </div>
  );
}

export default WorksheetGorunumu;

interface GovdeOzellikleri {
  t: SonucSekmesi;
  durum: WsDurum;
  izgaraKaydet(e: IzgaraEylemleri | null): void;
  onDahaFazla(): Promise<void>;
  onSatiraGit(satir: number): void;
  onYigin(c: { owner: string; ad: string; satir: number }): void;
  onMesaj(metin: string, tur?: "hata" | "uyari" | "bilgi" | "durum"): void;
  tumunuAktar: (() => void) | null;
  // The worksheet's runs, for the lock and the edits of an editable result; null while not connected.
  d: WorksheetDenetcisi | null;
  baglanti: string | null;
  ws: number;
}

function SonucGovdesi({ t, izgaraKaydet, onDahaFazla, onSatiraGit, onYigin, onMesaj, tumunuAktar, d, baglanti, ws }: GovdeOzellikleri) {
  if (t.plan !== undefined) return <PlanPaneli sql={t.plan} baglanti={baglanti} ws={ws} onMesaj={onMesaj} />;
  if (t.bilgi !== undefined) return <div className="ws-bilgi">{t.bilgi}</div>;
  if (t.hata !== undefined) return <HataKutusu t={t} onSatiraGit={onSatiraGit} onYigin={onYigin} onMesaj={onMesaj} />;
  const r = t.sonuc ?? {};
  if (r.derleme) return <DerlemeRaporu t={t} />;
  const tamam = arayuzMetin("ws.tamamlandi");
  if (r.sonucVarMi && (r.satirlar?.length ?? 0) === 0 && r.bitti !== false) return <div className="ws-bilgi">{arayuzMetin("ws.satir-yok", tamam)}</div>;
  if (r.kolonlar && r.kolonlar.length > 0) {
    return (
      <SonucIzgarasi
        kolonlar={r.kolonlar}
        tipler={r.tipler}
        satirlar={r.satirlar ?? []}
        sureMs={r.sureMs}
        bittiMi={r.bitti !== false}
        dahaFazla={r.bitti === false ? onDahaFazla : null}
        insertTablo={t.duzenliTablo ?? null}
        aktarimAdi={t.insertTablo ?? null}
        onMesaj={onMesaj}
        tumunuAktar={tumunuAktar}
        eylemKaydet={izgaraKaydet}
        kilit={d ? { acik: !!t.kilitAcik, duzenlenebilir: !!t.duzenlenebilir, ac: () => void d.kilitAc(t.id), kapat: () => d.kilitKapat(t.id) } : null}
        duzenleme={
          d && t.kilitAcik
            ? {
                duzen: t.duzen ?? BOS_DUZEN,
                hucreDegistir: (id, k, m) => d.hucreDegistir(t.id, id, k, m),
                satirEkle: (l) => d.satirEkle(t.id, l),
                satirSil: (l) => d.satirSil(t.id, l),
                uygula: () => d.uygula(t.id),
                vazgec: () => d.duzenVazgec(t.id),
              }
            : null
        }
      />
    );
  }
  if (t.geriAlindi) return <div className="ws-bilgi geri">{arayuzMetin("ws.geri-alindi-sonuc")}</div>;
  const etkilenen = /^\s*(insert|update|delete|merge)\b/i.test(t.sql) && typeof r.etkilenen === "number" ? ` — ${arayuzMetin("ws.etkilenen", r.etkilenen)}` : "";
  const ortuk = typeof r.ortukSonucSayisi === "number" && r.ortukSonucSayisi > 0 ? ` — ${arayuzMetin("ws.ortuk-sonuc", r.ortukSonucSayisi)}` : "";
  return (
    <div className="ws-bilgi tamam">
      {tamam}
      {etkilenen}
      {ortuk} ({Math.round(r.sureMs ?? 0)} ms)
    </div>
  );
}

function HataKutusu({ t, onSatiraGit, onYigin, onMesaj }: { t: SonucSekmesi; onSatiraGit(s: number): void; onYigin(c: { owner: string; ad: string; satir: number }): void; onMesaj: GovdeOzellikleri["onMesaj"] }) {
  const a = useMemo(() => {
    const baglam = t.baglanirken ? { baglanirken: true } : undefined;
    return hataAyristir(hataMetni(t.hata ?? "", baglam), baglam);
  }, [t.hata, t.baglanirken]);
  const tam = t.hata ?? "";
  return (
    <div className="ws-hata" role="alert">
      <h3>{arayuzMetin("ws.hata-baslik")}</h3>
      {a.aciklama && <p className="ws-hata-aciklama">{a.aciklama}</p>}
      {a.neYapmali && (
        <p className="ws-hata-ne">
          <strong>{arayuzMetin("hata.ne-baslik")}:</strong> {a.neYapmali}
        </p>
      )}
      <pre className="ws-hata-ilk">{a.ilkSatir}</pre>
      {a.teknik && (
        <details>
          <summary>{arayuzMetin("ws.hata-teknik")}</summary>
          <pre>{a.teknik}</pre>
        </details>
      )}
      {t.cerceveler && t.cerceveler.length > 0 && (
        <div className="ws-yigin" aria-label={arayuzMetin("ws.cagri-yigini")}>
          {t.cerceveler.map((c, i) => (
            <button type="button" key={i} title={arayuzMetin("ws.cagri-yigini-satiri")} onClick={() => onYigin(c)}>
              {c.owner}.{c.ad}:{c.satir}
            </button>
          ))}
        </div>
      )}
      <div className="ws-hata-dugmeler">
        {t.isaret && (
          <button type="button" title={arayuzMetin("ws.hata-satirina-git")} onClick={() => onSatiraGit(t.isaret!.satir)}>
            {arayuzMetin("ws.hata-satir-git")} {t.isaret.satir}
          </button>
        )}
        <button
          type="button"
          onClick={() => {
            void panoyaYaz(tam);
            onMesaj(arayuzMetin("ws.hata-kopyalandi"), "durum");
          }}
        >
          {arayuzMetin("ws.hata-kopyala")}
        </button>
        <RaporDugmesi baglam={`${tam}\n\n--- SQL ---\n${t.sql}`} />
        {a.yardimUrl && (
          <button type="button" onClick={() => void acici.adresAc(a.yardimUrl!).catch((e: unknown) => onMesaj(hataMetni(e), "hata"))}>
            {arayuzMetin("ws.hata-yardim")}
          </button>
        )}
      </div>
    </div>
  );
}

function DerlemeRaporu({ t }: { t: SonucSekmesi }) {
  const d = t.sonuc!.derleme!;
  const satirlar = Array.isArray(d.hatalar) ? d.hatalar : [];
  const uyariMi = (s: (typeof satirlar)[number]) => String(s.ATTRIBUTE ?? "").toUpperCase() === "WARNING";
  const hatali = satirlar.some((s) => !uyariMi(s)) || (satirlar.length === 0 && d.hataVar === true);
  const alter = d.kip === "alter";
  const tur = hatali ? (alter ? "ws.derleme-hatali-derlendi" : "ws.derleme-hatali-olustu") : alter ? "ws.derleme-uyarili-derlendi" : "ws.derleme-uyarili-olustu";
  return (
    <div className={`ws-derleme${hatali ? " hatali" : ""}`}>
      <h3>
        ⚠ {arayuzMetin(tur)} — {d.owner}.{d.ad} ({Math.round(t.sonuc?.sureMs ?? 0)} ms)
      </h3>
      {satirlar.length === 0 && <p>{arayuzMetin(d.hataVar ? "ws.derleme-hata-okunamadi" : "ws.derleme-hata-yok")}</p>}
      <ul>
        {satirlar.map((s, i) => (
          <li key={i} className={uyariMi(s) ? "uyari" : "hata"}>
            <span className="ws-derleme-konum">{arayuzMetin("ws.derleme-konum", s.LINE, s.POSITION)}</span> {String(s.TEXT ?? "").trim()}
          </li>
        ))}
      </ul>
    </div>
  );
}
