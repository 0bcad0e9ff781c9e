// The main window's layout: top bar, prod strip, the left panel stack with its splitter, the tab area with the
// bottom panel under it, the status bar, and the frame's confirmation dialogs. It owns the connection state, the
// requests to the tab area, the bottom panel and what the window remembers of them.
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useLayoutEffect,
  useMemo,
  useReducer,
  useRef,
  useState,
  useSyncExternalStore,
  type ComponentType,
} from "react";
import { version as SURUM } from "../../package.json";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import { anaMesajlar, mesajEkle, mesajKancalariniAyarla, type MesajTuru } from "../bildirim/depo";
import { aktifBaglantiAyarla, aktifKullaniciAyarla } from "../cagri/komut";
import { olayYay } from "../cagri/olaylar";
import {
  baglantiAc,
  baglantiKapat,
  baglantiKaydet,
  baglantiListesi,
  baglantiPencereAc,
  baglantiSil,
  dosyaAc,
  ekPencereAc,
  exportPencereAc,
  islemliOturumlar,
  olcumKaydet,
  senkronBaslat,
  topluDerle,
  kaynakGetir,
} from "../cagri/sarmalayicilar";
import { arayuzDili, arayuzMetin } from "../dil/metin";
import { yuklemeArasiAl, yuklemeArasiSakla } from "../dil/yeniden-yukleme";
import { satirKutusunuAc, type SatirKutusuEditoru } from "../editor/satir-kutusu";
import { hataMetni } from "../hata/aciklama";
import { kisayolGorunumu, kisayolHaritasi } from "../kisayol/harita";
import { tusDinleyicisiKur } from "../kisayol/dinleyici";
import { editorKisayollariniBagla } from "../kisayol";
import {
  anaPencereKisayollariniKur,
  menuDurumuOlustur,
  yapilmamisMaddeler,
  menuEylemleri,
  menuSecimiIsleyicisi,
  wsBaglamiDinle,
  wspMenuIsleyicisi,
  type AnaPencereEylemleri,
  type WsBaglami,
} from "../kisayol/menu";
import { MESAJLARI_GOSTER, type AnaPencereKancalari, type BekleyenDosya } from "../pencere/anaPencere";
import { cikisIste } from "../pencere/cikis";
import { gorunum, type AnaDuzenOzellikleri } from "../pencere/gorunumler";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import { guncellemeDenetle, type GuncellemeTeklifi } from "../guncelleme/guncelleme";
import { tembelGorunum } from "../pencere/tembel";
import type {
  EtkinSekmeBilgisi,
  GitBaglami,
  IslemRaporu,
  SekmeAlaniOzellikleri,
  SekmeIstekleri,
  WorksheetListeSatiri,
} from "../sekme/arayuz";
import { SekmeAlani } from "../sekme";
import SolPanel, { useSolPanel } from "../solpanel/SolPanel";
import BaglantilarPaneli, { BaglantilarBaslikEki } from "../solpanel/BaglantilarPaneli";
import SonPaneli from "../solpanel/SonPaneli";
import SorgularPaneli from "../solpanel/SorgularPaneli";
import WorksheetlerPaneli from "../solpanel/WorksheetlerPaneli";
import YerImleriPaneli from "../solpanel/YerImleriPaneli";
import type { PanelKimligi } from "../depolar/paneller";
// The theme's style sheet comes with the package.
import "../tema";
import { anaPencereZoomKur } from "../tema/zoom";
import { useTema } from "../tema/tema";
import { NesneAgaci } from "../agac/NesneAgaci";
import { SihirbazKatmani, sihirbazAc, yeniIstegi } from "../sihirbaz/Katman";
import AltPanel, { type AltBolum } from "./AltPanel";
import { BASLANGIC_DURUMU, baglantiIndirgeyici, type BaglantiDurumu, type BaglantiOlayi } from "./baglantiDurumu";
import { baglantiEylemleriOlustur, type OnayIstegi } from "./baglantiEylemleri";
import { boyutOku, boyutYaz } from "./boyut";
import { eldenVerilenleriOlustur, type DisaAktarimOnSecimi, type EldenVerilenler, type IstekYap } from "./eldenVerilenler";
import { gitRozeti } from "./gitRozeti";
import { gitAyarlariniAc, useAnaGit } from "../git/anaGit";
import { GitBaglamiIcerigi } from "../git/baglam";
import { GitKartlari } from "../git/bildirim/GitKartlari";
import { GitPaneli } from "../git/GitPaneli";
import { kimlikMetni } from "./mesajlar";
import UstBar, { BaglantiNoktasi } from "./UstBar";
import { acikBaglantilarDegisti, senkronOlayi, type SenkronAdimi, type SenkronDurumu } from "./senkron";
import "./anapencere.css";
import { yerelDepo as yerel } from "../ayarlar/yerel-depo";

// The frame's dialogs load when first opened (or once the window is up), in a box over the window meanwhile.
const KATMAN = { katman: true };
const guncellemePencereleri = () => import("../guncelleme/GuncellemePenceresi");
const VeriIceAktarDiyalogu = tembelGorunum(
  () => import("../iceaktar/VeriIceAktarDiyalogu").then((m) => m.VeriIceAktarDiyalogu),
  KATMAN,
);
const GuncellemePenceresi = tembelGorunum(() => guncellemePencereleri().then((m) => m.GuncellemePenceresi), KATMAN);
const GuncelPenceresi = tembelGorunum(() => guncellemePencereleri().then((m) => m.GuncelPenceresi), KATMAN);
const Palet = tembelGorunum(() => import("../palet/Palet").then((m) => m.Palet), KATMAN);

const SON_BAGLANTI = "son-baglanti";
const ALT_ICERIK = "altpanel-icerik";
const GRUP_ONAYI = "grup-baglanma-onayi";
const DURUM_SURESI_MS = 4000;
const HATA_ALT_BOY = 140;
const KISA_KOLON_PX = 360;

function oku(anahtar: string): string | null {
  try {
    return yerel()?.getItem(anahtar) ?? null;
  } catch {
    return null;
  }
}
function yaz(anahtar: string, deger: string): void {
  try {
    yerel()?.setItem(anahtar, deger);
  } catch {
    // storage refused: kept for this page only
  }
}

export function grupOnayIster(grup: string): boolean {
  try {
    const l: unknown = JSON.parse(oku(GRUP_ONAYI) ?? "[]");
    return Array.isArray(l) && l.includes(grup);
  } catch {
    return false;
  }
}

// The hand-outs table, for the views inside the frame.
const CerceveBaglami = createContext<EldenVerilenler | null>(null);
export const useCerceve = (): EldenVerilenler | null => useContext(CerceveBaglami);

// The frame's hooks into the main window's start, filled by the mounted frame.
export const etkinKancalar: { current: AnaPencereKancalari | null } = { current: null };

export interface CerceveOzellikleri extends AnaDuzenOzellikleri {
  SekmeAlani?: ComponentType<SekmeAlaniOzellikleri>;
}

interface IzlemeBilgisi {
  baglantilar: string[];
  // Some sampler stretched its interval.
  backoff: boolean;
}
// The monitoring status {aktifler: [{baglanti, backoff}]}; anything else reads as nothing monitored.
export function izlemeCoz(d: unknown): IzlemeBilgisi {
  const o = typeof d === "object" && d !== null ? (d as Record<string, unknown>) : {};
  const aktifler = Array.isArray(o.aktifler) ? o.aktifler : [];
  const r: IzlemeBilgisi = { baglantilar: [], backoff: false };
  for (const a of aktifler) {
    if (typeof a !== "object" || a === null) continue;
    const { baglanti, backoff } = a as Record<string, unknown>;
    if (typeof baglanti !== "string") continue;
    r.baglantilar.push(baglanti);
    if (backoff === true) r.backoff = true;
  }
  return r;
}

// The update check at start runs once per page load, not on every mount of the frame.
let baslangicDenetimiYapildi = false;

export function Cerceve({ onMesaj, SekmeAlani: Sekmeler = SekmeAlani }: CerceveOzellikleri) {
  // ---- connection state: a store the actions read synchronously, rendered through a counter ----
  const durumRef = useRef<BaglantiDurumu>(BASLANGIC_DURUMU);
  const [, tazele] = useReducer((x: number) => x + 1, 0);
  const dagit = useCallback((o: BaglantiOlayi) => {
    durumRef.current = baglantiIndirgeyici(durumRef.current, o);
    tazele();
  }, []);
  const d = durumRef.current;

  const mesaj = useCallback((m: string, s?: MesajTuru) => onMesaj(m, s), [onMesaj]);

  // ---- confirmation dialogs, one after the other ----
  const [onaylar, setOnaylar] = useState<{ istek: OnayIstegi; coz: (id: string | null) => void }[]>([]);
  const onay = useCallback(
    (istek: OnayIstegi) => new Promise<string | null>((coz) => setOnaylar((l) => [...l, { istek, coz }])),
    [],
  );
  const ilkOnay = onaylar[0];
  const onayCevapla = (id: string | null) => {
    setOnaylar((l) => l.slice(1));
    ilkOnay?.coz(id);
  };

  // ---- what the tab area reports ----
  const [etkinSekme, setEtkinSekme] = useState<EtkinSekmeBilgisi>({ kendiBaglantisi: false, baglanti: null });
  const wsBaglantilari = useRef<string[]>([]);
  const [wsListesi, setWsListesi] = useState<WorksheetListeSatiri[]>([]);
  const [islemRaporlari, setIslemRaporlari] = useState<IslemRaporu[]>([]);

  // ---- requests to the tab area ----
  const [istekler, setIstekler] = useState<SekmeIstekleri>({});
  const sayac = useRef(0);
  const iste = useCallback<IstekYap>((tur, yuk) => {
    const n = ++sayac.current;
    setIstekler((i) => ({ ...i, [tur]: { ...(yuk as object), n } }));
  }, []);

  // Every object tree is made anew when this changes: a finished synchronisation, a connection opened or made
  // active, the active one closed.
  const [agacSurumu, setAgacSurumu] = useState(0);
  const [paletAcik, setPaletAcik] = useState(false);
  const [iceAktar, setIceAktar] = useState<{ baglanti: string; owner: string; tablo: string } | null>(null);

  const eylemler = useMemo(
    () =>
      baglantiEylemleriOlustur({
        durum: () => durumRef.current,
        dagit,
        onay,
        mesaj,
        cagri: {
          baglantiAc,
          baglantiKapat,
          baglantiKaydet,
          islemliOturumlar,
          baglantiPencereAc,
          senkronBaslat,
          olcumKaydet,
        },
        otomatikSenkron: () => ayarlar().otomatikSenkron,
        sonBaglantiYaz: (ad) => yaz(SON_BAGLANTI, ad),
        grupOnayIster,
        worksheetSayisi: (ad) => wsBaglantilari.current.filter((b) => b === ad).length,
        dil: arayuzDili,
        simdi: () => performance.now(),
        senkronBitti: () => setAgacSurumu((n) => n + 1),
        sonIslem: (ms) => setSonIslemMs(ms),
      }),
    [dagit, onay, mesaj],
  );

  // ---- left panel, sizes, bottom panel ----
  const [solDurum, solEylemler] = useSolPanel();
  // The Git folder panel is opened and asked to reveal the path.
  const paneldeGoster = useCallback(
    (yol: string) => {
      solEylemler.ac("git");
      setGitGosterIstek((g) => ({ n: (g?.n ?? 0) + 1, yol }));
    },
    [solEylemler],
  );
  const [solGenislik, setSolGenislik] = useState(() => boyutOku(yerel(), "solpanel"));
  const [altGorunur, setAltGorunur] = useState(true);
  const [icerikAcik, setIcerikAcikHam] = useState(() => oku(ALT_ICERIK) === "1");
  const [altBoy, setAltBoyHam] = useState(() => boyutOku(yerel(), "altpanel"));
  const [bolum, setBolum] = useState<AltBolum>("cikti");
  const [cikti, setCikti] = useState<string[]>([]);
  const [sonGorulen, setSonGorulen] = useState(0);
  const setIcerikAcik = useCallback((a: boolean) => {
    setIcerikAcikHam(a);
    yaz(ALT_ICERIK, a ? "1" : "0");
  }, []);
  const setAltBoy = useCallback((b: number) => setAltBoyHam(boyutYaz(yerel(), "altpanel", b)), []);
  const mesajlar = useSyncExternalStore(
    (d) => anaMesajlar.dinle(d),
    () => anaMesajlar.liste,
  );
  useEffect(() => {
    const son = mesajlar[mesajlar.length - 1];
    if (altGorunur && icerikAcik && bolum === "mesajlar" && son && son.id > sonGorulen) setSonGorulen(son.id);
  }, [altGorunur, icerikAcik, bolum, mesajlar, sonGorulen]);

  // ---- status bar ----
  const [durumMetni, setDurumMetni] = useState("");
  const [imlec, setImlec] = useState<{ satir: number; kolon: number } | null>(null);
  const [sonIslemMs, setSonIslemMs] = useState<number | null>(null);
  const [senkron, setSenkron] = useState<SenkronDurumu | null>(null);
  const senkronRef = useRef(senkron);
  senkronRef.current = senkron;
  const senkronAdimi = useCallback((a: SenkronAdimi) => {
    if (a.durum === senkronRef.current) return;
    senkronRef.current = a.durum;
    setSenkron(a.durum);
    if (a.yayin !== undefined) window.dispatchEvent(new CustomEvent("talbr-senkron", { detail: a.yayin }));
  }, []);
  const [izleme, setIzleme] = useState<IzlemeBilgisi>({ baglantilar: [], backoff: false });
  const [gitPanelAracYeri, setGitPanelAracYeri] = useState<HTMLElement | null>(null);
  const [gitGosterIstek, setGitGosterIstek] = useState<{ n: number; yol: string } | null>(null);
  const [, ayarSurumu] = useReducer((x: number) => x + 1, 0);
  useEffect(() => ayarDinle(() => ayarSurumu()), []);

  // The message sink's status text and the bottom panel's answer to an error.
  useEffect(() => {
    let zaman: ReturnType<typeof setTimeout> | undefined;
    const birak = mesajKancalariniAyarla({
      durum: (m) => {
        setDurumMetni(m);
        clearTimeout(zaman);
        zaman = setTimeout(() => setDurumMetni(""), DURUM_SURESI_MS);
      },
      altPaneliAc: () => {
        setAltGorunur(true);
        setIcerikAcik(true);
        setAltBoyHam((b) => (b < HATA_ALT_BOY ? boyutYaz(yerel(), "altpanel", HATA_ALT_BOY) : b));
      },
    });
    return () => {
      clearTimeout(zaman);
      birak();
    };
  }, [setIcerikAcik]);

  useEffect(() => {
    const goster = () => {
      setAltGorunur(true);
      setBolum("mesajlar");
      setIcerikAcik(true);
    };
    window.addEventListener(MESAJLARI_GOSTER, goster);
    return () => window.removeEventListener(MESAJLARI_GOSTER, goster);
  }, [setIcerikAcik]);

  // The middle column below 360 px caps the bottom panel.
  const ortaRef = useRef<HTMLDivElement>(null);
  const [kisa, setKisa] = useState(false);
  useEffect(() => {
    const k = ortaRef.current;
    if (!k || typeof ResizeObserver === "undefined") return;
    const g = new ResizeObserver(() => setKisa(k.getBoundingClientRect().height < KISA_KOLON_PX));
    g.observe(k);
    return () => g.disconnect();
  }, []);

  // ---- the active connection reaches the call layer and the other windows ----
  const aktif = d.aktifBaglanti;
  const git = useAnaGit({
    aktifBaglanti: aktif,
    mesaj,
    hedef: (h) => iste("gitHedefIstek", h),
    dalYenile: () => setIstekler((i) => ({ ...i, dalYenileTetik: (i.dalYenileTetik ?? 0) + 1 })),
  });
  const gitDurumTazele = useCallback((proje: string) => void git.ozetTazele(proje), [git.ozetTazele]);
  const aktifKul = aktif ? (d.kimlikler[aktif]?.kul ?? null) : null;
  useEffect(() => {
    aktifBaglantiAyarla(aktif);
    aktifKullaniciAyarla(aktifKul);
  }, [aktif, aktifKul]);
  useEffect(() => setAgacSurumu((n) => n + 1), [aktif]);
  useEffect(() => {
    void olayYay("ay-aktif", aktif).catch(() => {});
  }, [aktif]);
  const acikAnahtar = d.acikBaglantilar.join("\u0000");
  useEffect(() => {
    void olayYay("by-acik", durumRef.current.acikBaglantilar).catch(() => {});
    // A closed connection's synchronisation state goes with it.
    senkronAdimi(acikBaglantilarDegisti(senkronRef.current, durumRef.current.acikBaglantilar));
  }, [acikAnahtar, senkronAdimi]);

  // Repeated synchronisation of the active connection.
  const aralikDk = Number(ayarlar().senkronAralikDk) || 0;
  useEffect(() => {
    if (aralikDk <= 0 || !aktif) return;
    const z = setInterval(() => {
      if (senkronRef.current || eylemler.senkronSuruyor()) return;
      window.__periyodikSenkron = (window.__periyodikSenkron ?? 0) + 1;
      eylemler.senkronla(aktif);
    }, aralikDk * 60_000);
    return () => clearInterval(z);
  }, [aralikDk, aktif, eylemler]);

  // ---- an export asked before a connection was active: the wizard opens over this window once one is ----
  const [bekleyenDisaAktarim, setBekleyenDisaAktarim] = useState<DisaAktarimOnSecimi | null>(null);
  const [disaAktarimDiyalogu, setDisaAktarimDiyalogu] = useState<{ baglanti: string; onceden: DisaAktarimOnSecimi; n: number } | null>(null);
  useEffect(() => {
    if (!aktif || !bekleyenDisaAktarim) return;
    setDisaAktarimDiyalogu((d) => ({ baglanti: aktif, onceden: bekleyenDisaAktarim, n: (d?.n ?? 0) + 1 }));
    setBekleyenDisaAktarim(null);
  }, [aktif, bekleyenDisaAktarim]);
  const DisaAktarimGorunumu = gorunum("export");

  const [temaModu, temaDegistir] = useTema();

  const dosyaAcAkisi = useCallback(() => {
    dosyaAc().then(
      (r) => {
        if (!r || typeof r !== "object") return;
        const y = r as { ad?: unknown; icerik?: unknown; yol?: unknown };
        iste("dosyaIstek", {
          dosyalar: [{ ad: String(y.ad ?? ""), icerik: String(y.icerik ?? ""), yol: typeof y.yol === "string" ? y.yol : null }],
        });
      },
      (e: unknown) => mesaj(arayuzMetin("mesaj.dosya-acma-hatasi", hataMetni(e)), "hata"),
    );
  }, [iste, mesaj]);

  // Updates: an offer opens the dialog; at start only an offer shows anything.
  const [guncellemeTeklifi, setGuncellemeTeklifi] = useState<GuncellemeTeklifi | null>(null);
  const [guncelAcik, setGuncelAcik] = useState(false);
  const guncellemeIsleyicileri = useMemo(
    () => ({ teklif: setGuncellemeTeklifi, guncel: () => setGuncelAcik(true), mesaj: (m: string) => mesaj(m) }),
    [mesaj],
  );
  useEffect(() => {
    if (baslangicDenetimiYapildi) return;
    baslangicDenetimiYapildi = true;
    void guncellemeDenetle(false, guncellemeIsleyicileri);
  }, [guncellemeIsleyicileri]);

  const ayarlariAc = useCallback(
    (kategori?: string) => {
      ekPencereAc("ayarlar", { kategori, aktifBaglanti: durumRef.current.aktifBaglanti }).catch((e: unknown) =>
        mesaj(hataMetni(e), "hata"),
      );
    },
    [mesaj],
  );

  const elden = useMemo(
    () =>
      eldenVerilenleriOlustur({
        iste,
        baglanti: eylemler,
        aktifBaglanti: () => durumRef.current.aktifBaglanti,
        mesaj,
        disaAktarimBekleyen: setBekleyenDisaAktarim,
        cagri: { topluDerle, kaynakGetir, exportPencereAc, baglantiSil, olcumKaydet, ekPencereAc },
        sonIslem: setSonIslemMs,
        gitDurumTazele,
        paneldeGoster,
      }),
    [iste, eylemler, mesaj, paneldeGoster, gitDurumTazele],
  );

  // ---- what the Connections, Recent and Favorites panels are given ----
  const [baglantiAramaIstegi, setBaglantiAramaIstegi] = useState(0);
  const baglantiPaneliEylemleri = useMemo(
    () => ({ ...elden, onHataKapat: (ad: string) => dagit({ tur: "hataSil", ad }) }),
    [elden, dagit],
  );
  // A panel's yes-or-no question goes through the frame's dialog.
  const onayIste = useCallback(
    (metin: string, dugme: string) =>
      onay({ mesaj: metin, dugmeler: [{ id: "evet", etiket: dugme, tur: "tehlike" }] }).then((s) => s === "evet"),
    [onay],
  );

  // ---- the menu's and the keys' actions ----
  const solPanelDegistir = solEylemler.yanPanel;
  const anaEylemler = useMemo<AnaPencereEylemleri>(
    () => ({
      yeniWorksheet: () => iste("worksheetIstek", {}),
      yeniObje: (tur) => sihirbazAc(yeniIstegi(tur)),
      // The update check is not in this build (no action: disabled).
      dosyaAc: dosyaAcAkisi,
      sekme: (islem) =>
        iste("sekmeIstek", {
          eylem:
            islem === "digerleriniKapat" ? "digerleri" : islem === "tumunuKapat" ? "tumu" : islem === "geriAc" ? "geri-ac" : islem,
        }),
      cikisIste: () => void cikisIste(),
      panel: (id: PanelKimligi) => solEylemler.panel(id),
      solPanel: solPanelDegistir,
      altPanel: () => setAltGorunur((g) => !g),
      wsAyir: () => iste("sekmeIstek", { eylem: "ayir" }),
      temaDegistir,
      disaAktar: (b) => void exportPencereAc(b, null).catch((e: unknown) => mesaj(hataMetni(e), "hata")),
      baglantiYoneticisi: () => eylemler.yoneticiAc(),
      // The same check as the top bar's close button.
      baglantiKapat: () => {
        const a = durumRef.current.aktifBaglanti;
        if (a) void eylemler.kapat(a);
      },
      dbaSekmesi: () => iste("dbaIstek", {}),
      palet: () => setPaletAcik(true),
      gitSekmesi: () => iste("gitIstek", {}),
      eklentiler: () => iste("eklentilerIstek", {}),
      ayarlar: ayarlariAc,
      guncellemeKontrol: () => void guncellemeDenetle(true, guncellemeIsleyicileri),
      hataBildir: () =>
        void ekPencereAc("hata-bildir", { olay: { baglam: null, ekran: null }, girdi: null, ePosta: null }).catch((e: unknown) =>
          mesaj(hataMetni(e), "hata"),
        ),
      satiraGit: () => {
        const w = window as Window & { __aktifEditor?: SatirKutusuEditoru | null };
        if (w.__aktifEditor) satirKutusunuAc(w.__aktifEditor);
      },
      aktifBaglanti: () => durumRef.current.aktifBaglanti,
      mesaj: (m) => mesaj(m),
    }),
    [iste, dosyaAcAkisi, solEylemler, solPanelDegistir, temaDegistir, mesaj, eylemler, ayarlariAc, guncellemeIsleyicileri],
  );
  const tablo = useMemo(() => menuEylemleri(anaEylemler), [anaEylemler]);

  // Menu enabled states and the panels' check marks.
  const yapilmamis = [...yapilmamisMaddeler(anaEylemler)].join(" ");
  const menuDurumu = useMemo(
    () => menuDurumuOlustur({ yapilmamis: new Set(yapilmamis.split(" ").filter(Boolean)) }),
    [yapilmamis],
  );
  const [wsBaglami, setWsBaglami] = useState<WsBaglami | null>(null);
  useEffect(() => wsBaglamiDinle(window, setWsBaglami), []);
  useEffect(() => {
    menuDurumu.etkinlikleriGonder(aktif !== null, wsBaglami);
    menuDurumu.baglantiDegisti(aktif !== null);
  }, [menuDurumu, aktif, wsBaglami]);
  const solAcik = useRef(new Set<PanelKimligi>());
  solAcik.current = new Set(solDurum.gorunur ? solDurum.acik : []);
  const solAnahtar = `${solDurum.gorunur}:${solDurum.acik.join()}`;
  useEffect(() => menuDurumu.panelleriIsaretle(() => solAcik.current), [menuDurumu, solAnahtar]);

  // ---- the hooks of the main window's start ----
  const kancalar = useMemo<AnaPencereKancalari>(
    () => ({
      baglantiSlotuYaz: () =>
        yuklemeArasiSakla("baglantilar", {
          acik: [...durumRef.current.acikBaglantilar],
          aktif: durumRef.current.aktifBaglanti,
        }),
      dosyalariAc: (dosyalar: BekleyenDosya[]) =>
        iste("dosyaIstek", { dosyalar: dosyalar.map((f) => ({ ad: f.ad, icerik: f.icerik ?? "", yol: f.yol })) }),
      kisayollariKur: () => {
        const b1 = anaPencereKisayollariniKur({
          tablo,
          dogrudan: {
            satiraGit: anaEylemler.satiraGit,
            geri: () => iste("gezinmeIstek", { yon: "geri" }),
            ileri: () => iste("gezinmeIstek", { yon: "ileri" }),
          },
        });
        const b2 = tusDinleyicisiKur(window);
        editorKisayollariniBagla();
        return () => {
          b1();
          b2();
        };
      },
      baglantilariYukle: () => {
        baglantiListesi().then(
          (l) => {
            dagit({ tur: "yuklendi", liste: Array.isArray(l) ? l : [], sonBaglanti: oku(SON_BAGLANTI) });
            const slot = yuklemeArasiAl("baglantilar");
            if (slot) void eylemler.yenidenAc(slot);
          },
          (e: unknown) => {
            dagit({ tur: "yuklendi", liste: [], sonBaglanti: null });
            mesaj(hataMetni(e), "hata");
          },
        );
      },
      izlemeDurumu: (x) => setIzleme(izlemeCoz(x)),
      gitProjeleri: git.listeyiAl,
      gitProjelerDegisti: git.listeyiAl,
      gitDurumTazele,
      izlenenDegisti: git.izlenenDegisti,
      menuSecimi: menuSecimiIsleyicisi(tablo),
      senkron: (y) => senkronAdimi(senkronOlayi(senkronRef.current, y)),
      zoomKur: () => anaPencereZoomKur({ durum: (m) => mesajEkle(m, "durum") }),
      metadataYenile: () => {
        const a = durumRef.current.aktifBaglanti;
        if (a) eylemler.senkronla(a);
      },
      gitAyarlarKapandi: git.ayarlarKapandi,
      izlenenObjeAc: (o) => elden.onObjeAc(o.owner, o.tip, o.ad),
      baglan: (ad, yeniSifre) => eylemler.sec(ad, yeniSifre),
      baglantiListesiDegisti: (l) => void eylemler.listeDegisti(l.filter((x): x is { ad: string } => typeof x === "object" && x !== null && typeof (x as { ad?: unknown }).ad === "string")),
      hataBildirIste: (baglam) =>
        void ekPencereAc("hata-bildir", { olay: { baglam, ekran: null }, girdi: null, ePosta: null }).catch(() => {}),
    }),
    [iste, tablo, anaEylemler, dagit, eylemler, mesaj, elden, gitDurumTazele, senkronAdimi, git.listeyiAl, git.izlenenDegisti, git.ayarlarKapandi],
  );
  useLayoutEffect(() => {
    etkinKancalar.current = kancalar;
    return () => {
      if (etkinKancalar.current === kancalar) etkinKancalar.current = null;
    };
  }, [kancalar]);

  // ---- what the tab area is given ----
  const cerceve = useMemo<SekmeAlaniOzellikleri["cerceve"]>(
    () => ({
      mesajEkle: mesaj,
      baglantiSec: (ad, yeniSifre) => eylemler.sec(ad, yeniSifre ?? null),
      baglantiYoneticisiAc: () => eylemler.yoneticiAc(),
      paneldeGoster,
      onImlec: (satir, kolon) => setImlec({ satir, kolon }),
      onCikti: (s) => setCikti((c) => [...c, ...s]),
      onOlcum: elden.onOlcum,
      menuCalistir: wspMenuIsleyicisi(tablo),
    }),
    [mesaj, eylemler, paneldeGoster, elden, tablo],
  );
  const raporlar = useMemo<SekmeAlaniOzellikleri["raporlar"]>(
    () => ({
      onEtkinSekme: (b) => setEtkinSekme((e) => (e.kendiBaglantisi === b.kendiBaglantisi && e.baglanti === b.baglanti ? e : b)),
      onWorksheetBaglantilari: (adlar) => (wsBaglantilari.current = [...adlar]),
      onWorksheetListesi: setWsListesi,
      onIslemRaporu: setIslemRaporlari,
    }),
    [],
  );

  const gitBaglami = useMemo<GitBaglami>(
    () => ({ projeler: git.projeler, ozetler: git.ozetler, ozetTazele: git.ozetTazele, onObjeAc: elden.onObjeAc }),
    [git.projeler, git.ozetler, git.ozetTazele, elden],
  );

  // ---- derived view values ----
  const tipi = (ad: string | null) => (ad === null ? undefined : d.baglantilar.find((b) => b.ad === ad)?.tip);
  const etkinBaglanti = etkinSekme.kendiBaglantisi ? etkinSekme.baglanti : aktif;
  const sekmeBagsiz =
    etkinSekme.kendiBaglantisi && (etkinSekme.baglanti === null || !d.acikBaglantilar.includes(etkinSekme.baglanti));
  const prodBaglanti = etkinBaglanti !== null && tipi(etkinBaglanti) === "prod" ? etkinBaglanti : null;
  const prodRapor = prodBaglanti ? islemRaporlari.find((r) => r.baglanti === prodBaglanti) : undefined;
  const harita = kisayolHaritasi(ayarlar().kisayolProfili, ayarlar().kisayolOzel);
  const tus = (e: keyof typeof harita) => kisayolGorunumu(harita[e] ?? "");

  const sonPaneli = (tur: "son" | "favori") => (
    <SonPaneli
      tur={tur}
      onObjeAc={elden.onObjeAc}
      onSonSqlAc={elden.onSonSqlAc}
      onDosyaAc={elden.onDosyaAc}
      onVeriSorgula={elden.onVeriSorgula}
      onDisaAktar={elden.onDisaAktar}
      onMesaj={mesaj}
      onayIste={onayIste}
    />
  );
  const panelIcerigi = (id: PanelKimligi) => {
    switch (id) {
      case "baglantilar":
        return (
          <BaglantilarPaneli
            baglantilar={d.baglantilar}
            yuklendi={d.baglantilarYuklendi}
            acikBaglantilar={d.acikBaglantilar}
            aktifBaglanti={aktif}
            baglaniyor={d.baglaniyor}
            hatalar={d.baglantiHatalari}
            eylemler={baglantiPaneliEylemleri}
            aramaIstegi={baglantiAramaIstegi}
            agac={(ad, etkinlestir) => (
              <NesneAgaci
                // A new tree when the connection opens or closes too: a tree loads its owners once, and one made
                // while the connection was still opening would keep the closed connection's empty list.
                key={`${ad}:${agacSurumu}:${d.acikBaglantilar.includes(ad) ? "acik" : "kapali"}`}
                baglanti={d.acikBaglantilar.includes(ad) ? ad : null}
                kullanici={d.kimlikler[ad]?.kul ?? null}
                etkinlestir={etkinlestir}
                onObjeAc={elden.onObjeAc}
                onVeriSorgula={elden.onVeriSorgula}
                onDerle={elden.onDerle}
                onDdlAc={elden.onDdlAc}
                onTestBlogu={elden.onTestBlogu}
                onBagimliliklar={elden.onBagimliliklar}
                onDisaAktar={elden.onDisaAktar}
                onVeriAktar={(owner, tablo) => setIceAktar({ baglanti: ad, owner, tablo })}
                onSorguAc={(sql, baslik) => iste("kayitliSorguIstek", { sql, baslik })}
                onMesaj={mesaj}
              />
            )}
          />
        );
      case "son":
      case "favori":
        return sonPaneli(id);
      case "sorgular":
        return <SorgularPaneli onKayitliSorguAc={elden.onKayitliSorguAc} />;
      case "worksheets":
        return (
          <WorksheetlerPaneli
            satirlar={wsListesi.map((w) => ({ id: w.id, baslik: w.baslik, sabit: w.sabit, kirli: w.kirli, ayri: w.ayrik }))}
            onSec={(id) => iste("worksheetAktifIstek", { id })}
            onKapat={(id) => iste("worksheetKapatIstek", { id })}
            onGeriAl={(id) => iste("worksheetKapatIstek", { id })}
          />
        );
      case "yerimleri":
        return (
          <YerImleriPaneli
            worksheetler={wsListesi.map((w) => ({ id: w.wsId, baslik: w.baslik }))}
            onYerImineGit={(anahtar, satir) => iste("yerImiIstek", { anahtar, satir })}
          />
        );
      case "git":
        return (
          <GitPaneli
            projeler={git.projeler}
            aktifBaglanti={aktif}
            prod={tipi(aktif) === "prod"}
            yenileAnahtari={String(git.tazeleAnahtari)}
            acikDosya={wsListesi.find((w) => w.aktif)?.yol ?? null}
            gosterIstek={gitGosterIstek}
            aracYeri={gitPanelAracYeri}
            onDosyaAc={(f) => iste("dosyaIstek", { dosyalar: [f] })}
            onBetikAc={(baslik, sql) => iste("sorguIstek", { sql, baslik, kip: false })}
            onGitSayfasi={(proje, yol) => iste("gitHedefIstek", { proje, yol })}
            onAyarlar={() => void gitAyarlariniAc(null, aktif).catch((e: unknown) => mesaj(hataMetni(e), "hata"))}
            onMesaj={mesaj}
          />
        );
      default:
        // The views of this panel are not in this build.
        return <div className="solpanel-bos" />;
    }
  };

  const kimlik = etkinBaglanti ? d.kimlikler[etkinBaglanti] : undefined;
  const durumBaglantisi = d.baglaniyor
    ? arayuzMetin("durum.baglaniyor", d.baglaniyor)
    : sekmeBagsiz
      ? arayuzMetin("durum.sekme-bagsiz")
      : (etkinBaglanti ?? arayuzMetin("ustbar.baglanti-yok"));
  const durumNoktasi = d.baglaniyor ? "baglaniyor" : etkinBaglanti && d.acikBaglantilar.includes(etkinBaglanti) ? "bagli" : "kapali";

  return (
    <CerceveBaglami.Provider value={elden}>
      <main className="uygulama ana-cerceve" data-hazir="1">
        {iceAktar && (
          <VeriIceAktarDiyalogu
            baglanti={d.acikBaglantilar.includes(iceAktar.baglanti) ? iceAktar.baglanti : null}
            owner={iceAktar.owner}
            tablo={iceAktar.tablo}
            prod={tipi(iceAktar.baglanti) === "prod"}
            onKapat={() => setIceAktar(null)}
            onBitti={(m) => mesaj(m)}
          />
        )}
        {guncellemeTeklifi && <GuncellemePenceresi teklif={guncellemeTeklifi} onKapat={() => setGuncellemeTeklifi(null)} />}
        {guncelAcik && <GuncelPenceresi onKapat={() => setGuncelAcik(false)} />}
        {paletAcik && (
          <Palet
            kapat={() => setPaletAcik(false)}
            aktifAcik={aktif !== null && d.acikBaglantilar.includes(aktif)}
            onObjeAc={elden.onObjeAc}
          />
        )}
        <GitKartlari
          kartlar={git.kartlar}
          projeler={git.projeler}
          onIncele={git.incele}
          onKapat={git.kartKapat}
          onCommitPush={git.commitPush}
        />
        <UstBar
          baglantilar={d.baglantilar}
          acikBaglantilar={d.acikBaglantilar}
          hatalar={d.baglantiHatalari}
          aktifBaglanti={aktif}
          baglaniyor={d.baglaniyor}
          wsBagsiz={sekmeBagsiz}
          solPanelGorunur={solDurum.gorunur}
          tuslar={{ yeniWorksheet: tus("yeniWorksheet"), ac: tus("ac"), ayarlar: tus("ayarlar"), palet: tus("palet"), solPanel: tus("solPanel") }}
          git={gitRozeti(git.projeler, git.sayilar, aktif)}
          yeniObjeVar={() => true}
          onSec={(ad) => void eylemler.sec(ad)}
          onYonet={() => eylemler.yoneticiAc()}
          onKapat={(ad) => void eylemler.kapat(ad)}
          onYeniWorksheet={anaEylemler.yeniWorksheet}
          onYeniObje={(tur) => anaEylemler.yeniObje?.(tur)}
          onDosyaAc={dosyaAcAkisi}
          onDba={anaEylemler.dbaSekmesi}
          onEklentiler={anaEylemler.eklentiler}
          onGit={anaEylemler.gitSekmesi}
          onPalet={anaEylemler.palet}
          onSolPanel={solPanelDegistir}
          onAyarlar={() => ayarlariAc()}
          onTema={temaDegistir}
        />
        {prodBaglanti && (
          <div className={`prod-serit${prodRapor && prodRapor.islemSayisi > 0 ? " islemli" : ""}`} role="alert">
            <span>
              {arayuzMetin("ustbar.prod-serit")}
              {prodRapor && prodRapor.islemSayisi > 0 && ` · ${arayuzMetin("ustbar.prod-islem", prodRapor.islemSayisi)}`}
              {prodRapor && prodRapor.bekleyenSatir > 0 && ` · ${arayuzMetin("ustbar.prod-bekleyen-satir", prodRapor.bekleyenSatir)}`}
            </span>
            {prodRapor?.aktifIslemli && (
              <>
                <button type="button" onClick={() => prodRapor.commit?.()}>
                  {arayuzMetin("ws.etiket.commit")}
                </button>
                <button type="button" onClick={() => prodRapor.rollback?.()}>
                  {arayuzMetin("ws.etiket.rollback")}
                </button>
              </>
            )}
          </div>
        )}
        <div className="govde">
          <SolPanel
            durum={solDurum}
            eylemler={solEylemler}
            genislik={solGenislik}
            onGenislik={(g) => setSolGenislik(boyutYaz(yerel(), "solpanel", g))}
            icerik={panelIcerigi}
            baslikEki={{
              git: <span className="git-panel-arac-yeri" ref={setGitPanelAracYeri} />,
              baglantilar: (
                <BaglantilarBaslikEki
                  onAra={() => setBaglantiAramaIstegi((n) => n + 1)}
                  onYeni={elden.onBaglan}
                />
              ),
            }}
          />
          <div className={`orta-kolon${kisa ? " kisa" : ""}`} ref={ortaRef}>
            <div className="ortaalan">
              <GitBaglamiIcerigi.Provider value={gitBaglami}>
                <Sekmeler
                  istekler={istekler}
                  baglantilar={d.baglantilar}
                  baglantilarYuklendi={d.baglantilarYuklendi}
                  acikBaglantilar={d.acikBaglantilar}
                  aktifBaglanti={aktif}
                  kimlikler={d.kimlikler}
                  cerceve={cerceve}
                  raporlar={raporlar}
                  tema={temaModu}
                  git={gitBaglami}
                />
              </GitBaglamiIcerigi.Provider>
            </div>
            {altGorunur && (
              <AltPanel
                mesajlar={mesajlar}
                cikti={cikti}
                bolum={bolum}
                onBolum={setBolum}
                icerikAcik={icerikAcik}
                onIcerikAcik={setIcerikAcik}
                boy={altBoy}
                onBoy={setAltBoy}
                sonGorulen={sonGorulen}
                onCiktiTemizle={() => setCikti([])}
                onMesaj={mesaj}
              />
            )}
          </div>
        </div>
        <footer className="durumcubugu">
          <span className="durum-baglanti">
            <BaglantiNoktasi tip={tipi(etkinBaglanti) ?? null} durum={durumNoktasi} /> {durumBaglantisi}
          </span>
          {durumMetni && <span className="durum-metin">{durumMetni}</span>}
          <span className="durum-bosluk" />
          {kimlik && <span className="durum-kimlik">{kimlikMetni(kimlik)}</span>}
          {senkron && <span className="durum-senkron">{arayuzMetin("durum.senkron", senkron.alinan, senkron.toplam)}</span>}
          {izleme.baglantilar.length > 0 && (
            <span className="durum-kayit" title={arayuzMetin("durum.kayit-ipucu", izleme.baglantilar.join(", "))}>
              {arayuzMetin("durum.kayit", izleme.baglantilar.join(", "))}
              {izleme.backoff && (
                <span className="durum-backoff" title={arayuzMetin("izleme.backoff-ipucu")}>
                  {arayuzMetin("izleme.backoff")}
                </span>
              )}
            </span>
          )}
          {imlec && <span className="durum-imlec">{arayuzMetin("durum.satir-kolon", imlec.satir, imlec.kolon)}</span>}
          {ayarlar().gelistiriciModu && sonIslemMs !== null && (
            <span className="durum-son-islem">{arayuzMetin("durum.son-islem", Math.round(sonIslemMs))}</span>
          )}
          <span className="durum-surum">v{SURUM}</span>
        </footer>
        <SihirbazKatmani
          aktifBaglanti={aktif}
          bilgi={(ad) => ({ prod: tipi(ad) === "prod", kullanici: d.kimlikler[ad]?.kul ?? null })}
          onMesaj={mesaj}
          onObjeAc={elden.onObjeAc}
        />
        {disaAktarimDiyalogu && DisaAktarimGorunumu && (
          <DisaAktarimGorunumu
            key={disaAktarimDiyalogu.n}
            diyalog
            baglanti={disaAktarimDiyalogu.baglanti}
            onceden={disaAktarimDiyalogu.onceden}
            onMesaj={(m) => mesaj(m, "bilgi")}
            onKapat={() => setDisaAktarimDiyalogu(null)}
          />
        )}
        {ilkOnay && (
          <OnayDiyalogu
            baslik={ilkOnay.istek.baslik}
            mesaj={ilkOnay.istek.mesaj}
            dugmeler={ilkOnay.istek.dugmeler.map((b) => ({ etiket: b.etiket, tur: b.tur, yap: () => onayCevapla(b.id) }))}
            onVazgec={() => onayCevapla(null)}
          />
        )}
      </main>
    </CerceveBaglami.Provider>
  );
}

export default function AnaCerceve(p: AnaDuzenOzellikleri) {
  return <Cerceve {...p} />;
}
