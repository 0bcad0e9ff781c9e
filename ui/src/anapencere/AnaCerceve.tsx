// The main window's layout: top bar, prod strip, the left panel stack with its splitter, the tab area with the
// bottom panel under it, the status bar, and the frame's confirmation dialogs. The state and the work are
// `CerceveDenetcisi`'s (cerceve-denetci.ts); this draws them and wires the window's events.
import { createContext, useContext, useEffect, useLayoutEffect, useMemo, useReducer, useRef, useState, useSyncExternalStore, type ComponentType } from "react";
import { version as SURUM } from "../../package.json";
import { ayarDinle, ayarlar } from "../ayarlar/depo";
import { anaMesajlar } from "../bildirim/depo";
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
  uzunIsDenetle,
  uzunIsIptal,
  uzunIsSil,
  uzunIsSonuc,
  uzunIsler,
} from "../cagri/sarmalayicilar";
import { arayuzDili, arayuzMetin } from "../dil/metin";
import { kisayolGorunumu, kisayolHaritasi } from "../kisayol/harita";
import { wsBaglamiDinle } from "../kisayol/menu";
import { MESAJLARI_GOSTER, type AnaPencereKancalari } from "../pencere/anaPencere";
import { cikisIste } from "../pencere/cikis";
import { gorunum, type AnaDuzenOzellikleri } from "../pencere/gorunumler";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import { guncellemeDenetle } from "../guncelleme/guncelleme";
import { tembelGorunum } from "../pencere/tembel";
import type { GitBaglami, SekmeAlaniOzellikleri } from "../sekme/arayuz";
import { SekmeAlani } from "../sekme";
import SolPanel, { useSolPanel } from "../solpanel/SolPanel";
import { BaglantilarBaslikEki } from "../solpanel/BaglantilarPaneli";
import { IslerBaslikEki } from "../solpanel/UzunIslerPaneli";
import type { PanelKimligi } from "../depolar/paneller";
// The theme's style sheet comes with the package.
import "../tema";
import { useTema } from "../tema/tema";
import { SihirbazKatmani } from "../sihirbaz/Katman";
import { HataBildirBaslatici } from "../hatarapor";
import AltPanel from "./AltPanel";
import { useDebugCercevesi } from "../debug/cerceve";
import { debugDeposu } from "../debug";
import {
  CerceveDenetcisi,
  cerceveGorunumu,
  tipi as kayitTipi,
  type CerceveCagrilari,
  type CerceveDurumu,
  type CerceveGorunumu,
} from "./cerceve-denetci";
import { panelIcerigi } from "./SolPanelIcerigi";
import type { IslerDurumu } from "../solpanel/isler-denetci";
import type { EldenVerilenler } from "./eldenVerilenler";
import { gitRozeti } from "./gitRozeti";
import { useAnaGit } from "../git/anaGit";
import { GitBaglamiIcerigi } from "../git/baglam";
import { GitKartlari } from "../git/bildirim/GitKartlari";
import { kimlikMetni } from "./mesajlar";
import UstBar, { BaglantiNoktasi } from "./UstBar";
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
const IsSonucPenceresi = tembelGorunum(() => import("../solpanel/IsSonucPenceresi").then((m) => m.IsSonucPenceresi), KATMAN);
const Palet = tembelGorunum(() => import("../palet/Palet").then((m) => m.Palet), KATMAN);

const KISA_KOLON_PX = 360;

const CAGRILAR: CerceveCagrilari = {
  baglantiAc,
  baglantiKapat,
  baglantiKaydet,
  islemliOturumlar,
  baglantiPencereAc,
  senkronBaslat,
  olcumKaydet,
  topluDerle,
  kaynakGetir,
  exportPencereAc,
  baglantiSil,
  ekPencereAc,
  baglantiListesi,
  dosyaAc,
  olayYay,
  aktifBaglantiAyarla,
  aktifKullaniciAyarla,
  guncellemeDenetle,
  cikisIste,
};

const IS_CAGRILARI = {
  uzunIsler: () => uzunIsler(),
  uzunIsIptal: (id: number) => uzunIsIptal(id),
  uzunIsSil: (id: number) => uzunIsSil(id),
  uzunIsDenetle: (id: number) => uzunIsDenetle(id),
};
const isSonucuAl = (id: number) => uzunIsSonuc(id);

// The hand-outs table, for the views inside the frame.
const CerceveBaglami = createContext<EldenVerilenler | null>(null);
export const useCerceve = (): EldenVerilenler | null => useContext(CerceveBaglami);

// The frame's hooks into the main window's start, filled by the mounted frame.
export const etkinKancalar: { current: AnaPencereKancalari | null } = { current: null };

export interface CerceveOzellikleri extends AnaDuzenOzellikleri {
  SekmeAlani?: ComponentType<SekmeAlaniOzellikleri>;
}

// The strip over a production connection's tabs: its open transaction and pending rows, and the way out of them.
function ProdSeridi({ rapor }: { rapor: CerceveGorunumu["prodRapor"] }) {
  return (
    <div className={`prod-serit${rapor && rapor.islemSayisi > 0 ? " islemli" : ""}`} role="alert">
      <span>
        {arayuzMetin("ustbar.prod-serit")}
        {rapor && rapor.islemSayisi > 0 && ` · ${arayuzMetin("ustbar.prod-islem", rapor.islemSayisi)}`}
        {rapor && rapor.bekleyenSatir > 0 && ` · ${arayuzMetin("ustbar.prod-bekleyen-satir", rapor.bekleyenSatir)}`}
      </span>
      {rapor?.aktifIslemli && (
        <>
          <button type="button" onClick={() => rapor.commit?.()}>
            {arayuzMetin("ws.etiket.commit")}
          </button>
          <button type="button" onClick={() => rapor.rollback?.()}>
            {arayuzMetin("ws.etiket.rollback")}
          </button>
        </>
      )}
    </div>
  );
}

function DurumCubugu({ g }: { g: CerceveDurumu }) {
  const d = g.baglanti;
  const { etkinBaglanti, durumBaglantisi, durumNoktasi } = cerceveGorunumu(g);
  const kimlik = etkinBaglanti ? d.kimlikler[etkinBaglanti] : undefined;
  return (
    <footer className="durumcubugu">
      <span className="durum-baglanti">
        <BaglantiNoktasi tip={kayitTipi(d, etkinBaglanti) ?? null} durum={durumNoktasi} /> {durumBaglantisi}
      </span>
      {g.durumMetni && <span className="durum-metin">{g.durumMetni}</span>}
      <span className="durum-bosluk" />
      {kimlik && <span className="durum-kimlik">{kimlikMetni(kimlik)}</span>}
      {g.senkron && <span className="durum-senkron">{arayuzMetin("durum.senkron", g.senkron.alinan, g.senkron.toplam)}</span>}
      {g.izleme.baglantilar.length > 0 && (
        <span className="durum-kayit" title={arayuzMetin("durum.kayit-ipucu", g.izleme.baglantilar.join(", "))}>
          {arayuzMetin("durum.kayit", g.izleme.baglantilar.join(", "))}
          {g.izleme.backoff && (
            <span className="durum-backoff" title={arayuzMetin("izleme.backoff-ipucu")}>
              {arayuzMetin("izleme.backoff")}
            </span>
          )}
        </span>
      )}
      {g.imlec && <span className="durum-imlec">{arayuzMetin("durum.satir-kolon", g.imlec.satir, g.imlec.kolon)}</span>}
      {ayarlar().gelistiriciModu && g.sonIslemMs !== null && (
        <span className="durum-son-islem">{arayuzMetin("durum.son-islem", Math.round(g.sonIslemMs))}</span>
      )}
      <span className="durum-surum">v{SURUM}</span>
    </footer>
  );
}

// The windows the frame opens over itself: a job's result, a data import, the update offer, the palette.
function UstDiyaloglar({ c, g, sonucIsi }: { c: CerceveDenetcisi; g: CerceveDurumu; sonucIsi: IslerDurumu["sonucIsi"] }) {
  const d = g.baglanti;
  const aktif = d.aktifBaglanti;
  const { iceAktar, guncellemeTeklifi, guncelAcik, paletAcik } = g;
  const { elden, mesaj } = c;
  return (
    <>
    {sonucIsi && (
      <IsSonucPenceresi i={sonucIsi} sonucAl={isSonucuAl} onKapat={() => c.isler.sonucKapat()} onMesaj={mesaj} />
    )}
    {iceAktar && (
      <VeriIceAktarDiyalogu
        baglanti={d.acikBaglantilar.includes(iceAktar.baglanti) ? iceAktar.baglanti : null}
        owner={iceAktar.owner}
        tablo={iceAktar.tablo}
        prod={kayitTipi(d, iceAktar.baglanti) === "prod"}
        onKapat={() => c.iceAktarKapat()}
        onBitti={(m) => mesaj(m)}
      />
    )}
    {guncellemeTeklifi && <GuncellemePenceresi teklif={guncellemeTeklifi} onKapat={() => c.guncellemeKapat()} />}
    {guncelAcik && <GuncelPenceresi onKapat={() => c.guncelKapat()} />}
    {paletAcik && (
      <Palet
        kapat={() => c.paletKapat()}
        aktifAcik={aktif !== null && d.acikBaglantilar.includes(aktif)}
        onObjeAc={elden.onObjeAc}
      />
    )}
    </>
  );
}

export function Cerceve({ onMesaj, SekmeAlani: Sekmeler = SekmeAlani }: CerceveOzellikleri) {
  const [solDurum, solEylemler] = useSolPanel();
  const [temaModu, temaDegistir] = useTema();
  const [c] = useState(
    () => new CerceveDenetcisi({ cagri: CAGRILAR, isler: IS_CAGRILARI, depo: yerel, otomatikSenkron: () => ayarlar().otomatikSenkron, dil: arayuzDili }),
  );
  const g = useSyncExternalStore(c.dinle, c.anlik);
  const isler = useSyncExternalStore(c.isler.dinle, c.isler.anlik);
  const d = g.baglanti;
  const aktif = d.aktifBaglanti;
  const git = useAnaGit({ aktifBaglanti: aktif, mesaj: c.mesaj, hedef: (h) => c.iste("gitHedefIstek", h), dalYenile: c.dalYenile });
  // What the actions read of the other pieces' hooks, before anything of this draw can run them.
  c.baglam = { mesaj: onMesaj, sol: solEylemler, git, temaDegistir };
  const { elden, eylemler, anaEylemler } = c;
  const mesaj = c.mesaj;

  const [gitPanelAracYeri, setGitPanelAracYeri] = useState<HTMLElement | null>(null);
  const [, ayarSurumu] = useReducer((x: number) => x + 1, 0);
  useEffect(() => ayarDinle(() => ayarSurumu()), []);

  const mesajlar = useSyncExternalStore(
    (f) => anaMesajlar.dinle(f),
    () => anaMesajlar.liste,
  );
  useEffect(() => c.mesajlarGoruldu(mesajlar[mesajlar.length - 1]?.id), [c, g.altGorunur, g.icerikAcik, g.bolum, mesajlar, g.sonGorulen]);
  useEffect(() => c.mesajKancalariniKur(), [c]);
  useEffect(() => c.kayitDinle(), [c]);
  useEffect(() => {
    window.addEventListener(MESAJLARI_GOSTER, c.mesajlariGoster);
    return () => window.removeEventListener(MESAJLARI_GOSTER, c.mesajlariGoster);
  }, [c]);

  // The middle column below 360 px caps the bottom panel.
  const ortaRef = useRef<HTMLDivElement>(null);
  const [kisa, setKisa] = useState(false);
  useEffect(() => {
    const k = ortaRef.current;
    if (!k || typeof ResizeObserver === "undefined") return;
    const r = new ResizeObserver(() => setKisa(k.getBoundingClientRect().height < KISA_KOLON_PX));
    r.observe(k);
    return () => r.disconnect();
  }, []);

  // ---- the active connection reaches the call layer and the other windows ----
  const aktifKul = aktif ? (d.kimlikler[aktif]?.kul ?? null) : null;
  useEffect(() => c.aktifDegisti(), [c, aktif, aktifKul]);
  useEffect(() => c.agacYenile(), [c, aktif]);
  useEffect(() => c.aktifYayinla(), [c, aktif]);
  const acikAnahtar = d.acikBaglantilar.join("\u0000");
  useEffect(() => c.acikBaglantilarDegisti(), [c, acikAnahtar]);
  const aralikDk = Number(ayarlar().senkronAralikDk) || 0;
  useEffect(() => c.periyodikSenkronKur(aralikDk), [c, aralikDk, aktif]);
  useEffect(() => c.bekleyenDisaAktarimiAc(), [c, aktif, g.bekleyenDisaAktarim]);
  const DisaAktarimGorunumu = gorunum("export");
  useEffect(() => c.baslangicDenetimi(), [c]);

  useEffect(() => wsBaglamiDinle(window, c.wsBaglamiAyarla), [c]);
  useEffect(() => c.menuEtkinlikleriniGonder(), [c, aktif, g.wsBaglami]);
  const solAcik = useRef(new Set<PanelKimligi>());
  solAcik.current = new Set(solDurum.gorunur ? solDurum.acik : []);
  const solAnahtar = `${solDurum.gorunur}:${solDurum.acik.join()}`;
  useEffect(() => c.menuDurumu.panelleriIsaretle(() => solAcik.current), [c, solAnahtar]);

  // ---- the hooks of the main window's start ----
  useLayoutEffect(() => {
    etkinKancalar.current = c.kancalar;
    return () => {
      if (etkinKancalar.current === c.kancalar) etkinKancalar.current = null;
    };
  }, [c]);

  const gitBaglami = useMemo<GitBaglami>(
    () => ({ projeler: git.projeler, ozetler: git.ozetler, ozetTazele: git.ozetTazele, onObjeAc: elden.onObjeAc }),
    [git.projeler, git.ozetler, git.ozetTazele, elden],
  );

  // ---- the debugger's side of the frame ----
  const dbg = useDebugCercevesi(
    {
      mesaj: (m, s) => mesaj(m, s),
      ciktiEkle: (s) => c.cerceve.onCikti([...s]),
      objeAc: (owner, tip, ad, satir) => elden.onObjeAc(owner, tip, ad, null, satir),
      worksheetSatir: (wsId, satir) => c.iste("yerImiIstek", { anahtar: `ws:${wsId}`, satir }),
      bolum: g.bolum,
      bolumSec: c.bolumSec,
      paneliAc: () => c.icerikAcikAyarla(true),
      simdiki: () => ({ bolum: c.durum.bolum, panelAcik: c.durum.icerikAcik }),
      onayIste: (m, d) => c.onayIste(m, d),
      worksheetler: g.wsListesi,
      etkinSekme: g.etkinSekme,
      worksheetAktif: (id) => c.iste("worksheetAktifIstek", { id }),
    },
    d.acikBaglantilar,
  );

  // ---- derived view values ----
  const { sekmeBagsiz, prodBaglanti, prodRapor } = cerceveGorunumu(g);
  const tipi = (ad: string | null) => kayitTipi(d, ad);
  const harita = kisayolHaritasi(ayarlar().kisayolProfili, ayarlar().kisayolOzel);
  const tus = (e: keyof typeof harita) => kisayolGorunumu(harita[e] ?? "");
  const { disaAktarimDiyalogu } = g;
  const ilkOnay = g.onaylar[0];

  return (
    <CerceveBaglami.Provider value={elden}>
      <main className="uygulama ana-cerceve" data-hazir="1">
        <UstDiyaloglar c={c} g={g} sonucIsi={isler.sonucIsi} />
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
          onDosyaAc={c.dosyaAcAkisi}
          onDba={anaEylemler.dbaSekmesi}
          onEklentiler={anaEylemler.eklentiler}
          onGit={anaEylemler.gitSekmesi}
          onPalet={anaEylemler.palet}
          onSolPanel={solEylemler.yanPanel}
          onAyarlar={() => c.ayarlariAc()}
          onTema={temaDegistir}
        />
        {prodBaglanti && <ProdSeridi rapor={prodRapor} />}
        <div className="govde">
          <SolPanel
            durum={solDurum}
            eylemler={solEylemler}
            genislik={g.solGenislik}
            onGenislik={(x) => c.solGenislikAyarla(x)}
            icerik={(id) => panelIcerigi({ c, g, git, dbg, gitPanelAracYeri }, id)}
            baslikEki={{
              isler: <IslerBaslikEki d={c.isler} />,
              git: <span className="git-panel-arac-yeri" ref={setGitPanelAracYeri} />,
              baglantilar: (
                <BaglantilarBaslikEki
                  onAra={() => c.baglantiAra()}
                  onYeni={elden.onBaglan}
                />
              ),
            }}
          />
          <div className={`orta-kolon${kisa ? " kisa" : ""}`} ref={ortaRef}>
            {dbg.serit}
            <div className="ortaalan">
              <GitBaglamiIcerigi.Provider value={gitBaglami}>
                <Sekmeler
                  istekler={g.istekler}
                  baglantilar={d.baglantilar}
                  baglantilarYuklendi={d.baglantilarYuklendi}
                  acikBaglantilar={d.acikBaglantilar}
                  aktifBaglanti={aktif}
                  kimlikler={d.kimlikler}
                  cerceve={c.cerceve}
                  raporlar={c.raporlar}
                  tema={temaModu}
                  git={gitBaglami}
                  debugSekmesi={() => {
                    const o = debugDeposu().anlik().oturum;
                    return o ? (c.anlik().wsListesi.find((w) => w.wsId === o.wsId)?.id ?? null) : null;
                  }}
                />
              </GitBaglamiIcerigi.Provider>
            </div>
            {g.altGorunur && (
              <AltPanel
                mesajlar={mesajlar}
                cikti={g.cikti}
                bolum={g.bolum}
                onBolum={c.bolumSec}
                icerikAcik={g.icerikAcik}
                onIcerikAcik={c.icerikAcikAyarla}
                boy={g.altBoy}
                onBoy={c.altBoyAyarla}
                sonGorulen={g.sonGorulen}
                onCiktiTemizle={c.ciktiTemizle}
                onMesaj={mesaj}
                ekBolumler={dbg.ekBolumler}
                ciktiBosMetni={dbg.ciktiBosMetni}
              />
            )}
          </div>
        </div>
        <DurumCubugu g={g} />
        <HataBildirBaslatici saglayici={c.raporBaglami} />
        {dbg.diyaloglar}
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
            onKapat={() => c.disaAktarimKapat()}
          />
        )}
        {ilkOnay && (
          <OnayDiyalogu
            baslik={ilkOnay.istek.baslik}
            mesaj={ilkOnay.istek.mesaj}
            dugmeler={ilkOnay.istek.dugmeler.map((b) => ({ etiket: b.etiket, tur: b.tur, yap: () => c.onayCevapla(b.id) }))}
            onVazgec={() => c.onayCevapla(null)}
          />
        )}
      </main>
    </CerceveBaglami.Provider>
  );
}

export default function AnaCerceve(p: AnaDuzenOzellikleri) {
  return <Cerceve {...p} />;
}
