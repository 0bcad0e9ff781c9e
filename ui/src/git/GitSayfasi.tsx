// The Git tab: one project's working tree (unstaged and staged files, conflicts with the database), the diff of
// the chosen file, and stage, commit, push, pull, fetch, revert and sync from the database. It reads only when
// asked (opening, its own actions, focus, a new summary from the main window); it has no timer of its own.
import { useEffect, useRef, useState, useSyncExternalStore, type KeyboardEvent } from "react";
import {
  ekPencereAc,
  gitCommit,
  gitDalBilgisi,
  gitDiff,
  gitDosyaGeriAl,
  gitDurum,
  gitDurumDetay,
  gitIzlenenListesi,
  gitKimlikAyarla,
  gitProjeSenkronla,
  gitPull,
  gitPush,
  gitStage,
  gitUnstage,
  kaynakGetirTaze,
} from "../cagri/sarmalayicilar";
import { arayuzMetin, objeTipiAdi } from "../dil/metin";
import { OnayDiyalogu } from "../ortak/OnayDiyalogu";
import { gitAyarlariniAc } from "./anaGit";
import { fetchHatasiMetni } from "./hata";
import { FiltreKutusu } from "./FiltreKutusu";
import { HataBandi } from "./HataBandi";
import { TembelDiff } from "./TembelDiff";
import { KimlikDiyalogu } from "./KimlikDiyalogu";
import {
  hepsiStagedMi,
  objeYolu,
  vurguParcalari,
  yoldanObje,
  type DurumDosyasi,
  type DurumOzeti,
  type GitProjeKaydi,
  type IzlenenDurumSatiri,
} from "./model";
import {
  GitSayfasiDenetcisi,
  sayfaGorunumu,
  satirYolu,
  type GitMesaji,
  type SayfaCagrilari,
  type SayfaDurumu,
  type SayfaGorunumu,
} from "./sayfa-denetci";
import { SanalListe } from "../ortak/SanalListe";
import "./git.css";

export type { GitMesaji };

export interface GitHedefi {
  n: number;
  proje: string;
  yol: string | null;
  obje?: { owner: string; tip: string; ad: string } | null;
}

export interface GitSayfasiOzellikleri {
  projeler: readonly GitProjeKaydi[];
  ozetler: Readonly<Record<string, DurumOzeti>>;
  // Asks the core for a fresh summary (with its fetch); resolves once the main window holds it.
  ozetTazele(proje: string): Promise<DurumOzeti | null>;
  hedef?: GitHedefi | null;
  dalYenileTetik?: number;
  gorunur: boolean;
  tema?: "acik" | "koyu";
  onMesaj: GitMesaji;
  onObjeAc(owner: string, tip: string, ad: string): void;
}

const CAGRILAR: SayfaCagrilari = {
  durum: gitDurum,
  durumDetay: gitDurumDetay,
  izlenenListesi: gitIzlenenListesi,
  dalBilgisi: gitDalBilgisi,
  diff: gitDiff,
  kaynakGetirTaze: kaynakGetirTaze,
  projeSenkronla: gitProjeSenkronla,
  stage: gitStage,
  unstage: gitUnstage,
  commit: gitCommit,
  push: gitPush,
  pull: gitPull,
  kimlikAyarla: gitKimlikAyarla,
  dosyaGeriAl: gitDosyaGeriAl,
  ayarlariAc: gitAyarlariniAc,
  izlenenYoneticisiAc: (projeAd, baglanti) => ekPencereAc("git-izlenen", { projeAd, baglanti }),
};

// What every part of the tab draws from.
interface Parca {
  d: GitSayfasiDenetcisi;
  g: SayfaDurumu;
  t: SayfaGorunumu;
  proje: GitProjeKaydi;
}

// A row of a file list: chosen by a click, Enter or Space.
const satirOzellikleri = (secili: boolean, ac: () => void) => ({
  role: "option",
  "aria-selected": secili,
  tabIndex: 0,
  className: `git-satir${secili ? " secili" : ""}`,
  onClick: ac,
  onKeyDown: (e: KeyboardEvent) => {
    if (e.key === "Enter" || e.key === " ") {
      e.preventDefault();
      ac();
    }
  },
});

function OzetParcasi({ ozet, fetchGuncel }: { ozet: DurumOzeti | null; fetchGuncel: boolean }) {
  if (ozet?.fetch_hata) {
    return (
      <span className="git-uyari" title={ozet.fetch_hata}>
        {fetchHatasiMetni(ozet.fetch_hata).mesaj}
      </span>
    );
  }
  if ((ozet?.ileride ?? 0) > 0 || (ozet?.geride ?? 0) > 0)
    return <span className="git-ozet">{arayuzMetin("kaynak.git-ileride-geride", ozet?.ileride ?? 0, ozet?.geride ?? 0)}</span>;
  if (fetchGuncel) return <span className="git-ozet">{arayuzMetin("git.g1-fetch-guncel")}</span>;
  return null;
}

function UstBar({
  d,
  g,
  t,
  proje,
  projeler,
  ozet,
  onProje,
}: Parca & { projeler: readonly GitProjeKaydi[]; ozet: DurumOzeti | null; onProje(ad: string): void }) {
  const { dal, mesgul } = g;
  return (
    <header className="git-ustbar">
      <div className="git-ustbar-sol">
        <strong className="git-proje-ad">{proje.ad}</strong>
        {projeler.length > 1 && (
          <select aria-label={arayuzMetin("git.ayar-proje-sec-yer-tutucu")} value={proje.ad} onChange={(e) => onProje(e.target.value)}>
            {projeler.map((p) => (
              <option key={p.ad} value={p.ad}>
                {p.ad}
              </option>
            ))}
          </select>
        )}
        <span className="git-soluk">{arayuzMetin("git.ustbar-baglanti", proje.baglanti)}</span>
        <span className="git-soluk git-kes" title={proje.klasor_yolu}>
          {arayuzMetin("git.ustbar-klasor", proje.klasor_yolu)}
        </span>
        {dal && (
          <span className="git-dal" title={arayuzMetin("git.dal-baslik")} data-git-dal={dal}>
            ⎇ {dal}
          </span>
        )}
      </div>
      <div className="git-ustbar-durum">
        {g.satirYukleniyor ? (
          <span className="git-soluk" title={arayuzMetin("git.g2-db-okunuyor-ipucu")}>
            {arayuzMetin("git.g2-db-okunuyor")}
          </span>
        ) : g.satirHata ? (
          <span className="git-uyari" title={g.satirHata}>
            {arayuzMetin("git.g2-db-okunamadi")}
          </span>
        ) : null}
        {t.sayi > 0 && <span className="git-sayi-rozet">{arayuzMetin("git.ustbar-degisiklik", t.sayi)}</span>}
        <OzetParcasi ozet={ozet} fetchGuncel={g.fetchGuncel} />
      </div>
      <div className="git-ustbar-dugmeler">
        <button type="button" title={arayuzMetin("git.g1-yenile-ipucu")} onClick={d.yenile}>
          {arayuzMetin("git.g1-yenile")}
        </button>
        <button type="button" disabled={!t.remoteVar || !!mesgul.fetch} title={t.remoteIpucu} onClick={() => void d.fetchYap()}>
          {arayuzMetin(mesgul.fetch ? "git.ayar-fetch-ediliyor" : "git.ayar-fetch")}
        </button>
        <button type="button" disabled={!t.remoteVar || !!mesgul.pull} title={t.remoteIpucu} onClick={() => void d.pullYap()}>
          {arayuzMetin(mesgul.pull ? "git.ayar-pull-ediliyor" : "git.ayar-pull")}
        </button>
        <button type="button" disabled={t.pushKapali} title={t.pushIpucu} onClick={d.pushSor}>
          {arayuzMetin(mesgul.push ? "git.push-ediliyor" : "git.push-buton")}
        </button>
        <button type="button" onClick={d.ayarlariAc}>
          {arayuzMetin("git.ayarlara-git")}
        </button>
      </div>
    </header>
  );
}

function DosyaSatiri({ d, g, t, proje, f }: Parca & { f: DurumDosyasi }) {
  const ob = yoldanObje(f.yol);
  const ad = ob ? ob.ad : f.yol;
  const v = vurguParcalari(ad, g.filtre);
  const secili = g.secim?.yol === f.yol && !g.secim.vt;
  const ac = () => void d.diffAc(proje.ad, f.yol, f.durum, false);
  const etiket = arayuzMetin(f.staged ? "git.unstage-buton" : "git.stage-buton");
  return (
    <div {...satirOzellikleri(secili, ac)} data-git-yol={f.yol} title={f.yol}>
      <span className={`git-rozet git-rozet-${f.durum}`}>{arayuzMetin(`git.durum-${f.durum}`)}</span>
      <span className="git-satir-metin">
        <span className="git-satir-ad">
          {v ? (
            <>
              {v[0]}
              <mark>{v[1]}</mark>
              {v[2]}
            </>
          ) : (
            ad
          )}
        </span>
        {ob && <span className="git-satir-alt">{`${ob.owner} · ${objeTipiAdi(ob.tip)}`}</span>}
      </span>
      {t.catismaYollari.has(f.yol) && <span className="git-catisma-rozet">{arayuzMetin("git.catisma-rozet")}</span>}
      <button
        type="button"
        className="git-satir-dugme"
        title={etiket}
        aria-label={etiket}
        disabled={!!g.mesgul.stage}
        onClick={(e) => {
          e.stopPropagation();
          void d.stageDegistir([f.yol], !f.staged);
        }}
      >
        {f.staged ? "−" : "+"}
      </button>
    </div>
  );
}

function BolumGovdesi({ p, l, toplam, staged }: { p: Parca; l: DurumDosyasi[]; toplam: number; staged: boolean }) {
  const { g } = p;
  if (g.listeYukleniyor && g.liste.length === 0) return <div className="git-bos-satir">{arayuzMetin("git.durum-okunuyor")}</div>;
  if (toplam === 0) return <div className="git-bos-satir">{arayuzMetin(staged ? "git.stage-once-uyari" : "git.durum-bos")}</div>;
  if (l.length === 0) return <div className="git-bos-satir">{arayuzMetin("git.g1-ara-yok")}</div>;
  return <SanalListe satirlar={l} boy={26} ciz={(f) => <DosyaSatiri key={`${f.staged ? "s" : "u"}:${f.yol}`} {...p} f={f} />} />;
}

// The unstaged or the staged files: the header folds the section, and counts what the filter shows.
function DosyaBolumu({ p, acik, l, toplam, staged }: { p: Parca; acik: boolean; l: DurumDosyasi[]; toplam: number; staged: boolean }) {
  return (
    <section className="git-bolum" data-git-bolum={staged ? "staged" : "changes"}>
      <button
        type="button"
        className="git-bolum-baslik"
        aria-expanded={acik}
        onClick={() => p.d.bolumDegistir(staged ? "stagedAcik" : "degisenAcik")}
      >
        {arayuzMetin(staged ? "git.staged-baslik" : "git.changes-baslik", p.t.sayac(l.length, toplam))}
      </button>
      {acik && <BolumGovdesi p={p} l={l} toplam={toplam} staged={staged} />}
    </section>
  );
}

function CatismaSatiri({ d, g, proje, s }: Parca & { s: IzlenenDurumSatiri }) {
  const yol = satirYolu(s);
  const secili = g.secim?.vt === true && g.secim.yol === yol;
  const ac = () => void d.diffAc(proje.ad, yol, null, true);
  return (
    <div {...satirOzellikleri(secili, ac)} data-git-catisma={yol}>
      <span className="git-catisma-rozet">{arayuzMetin("git.catisma-rozet")}</span>
      <span className="git-satir-metin">
        <span className="git-satir-ad">{s.ad}</span>
        <span className="git-satir-alt">{`${s.owner} · ${objeTipiAdi(s.tip)}`}</span>
      </span>
    </div>
  );
}

function SolPanel(p: Parca) {
  const { d, g, t } = p;
  return (
    <aside className="git-sol">
      <div className="git-sol-arac">
        <FiltreKutusu deger={g.filtre} etiket={arayuzMetin("git.g1-ara")} onDegis={d.filtreAyarla} />
        <button
          type="button"
          disabled={g.listeHata !== null || !!g.mesgul.senkron}
          title={g.listeHata ?? undefined}
          onClick={() => void d.senkronla()}
        >
          {arayuzMetin(g.mesgul.senkron ? "git.senkronluyor" : "git.senkronla")}
        </button>
      </div>
      {t.catismalar.length > 0 && (
        <section className="git-bolum git-catisma-bolum" data-git-bolum="catisma">
          <div className="git-bolum-baslik">{arayuzMetin("git.catisma-liste-baslik", t.catismalar.length)}</div>
          {t.catismalar.map((s) => (
            <CatismaSatiri key={satirYolu(s)} {...p} s={s} />
          ))}
        </section>
      )}
      <DosyaBolumu p={p} acik={g.degisenAcik} l={t.gorunenDegisen} toplam={t.degisenler.length} staged={false} />
      <DosyaBolumu p={p} acik={g.stagedAcik} l={t.gorunenStaged} toplam={t.stagedler.length} staged={true} />
      <section className="git-bolum git-izlenen-ozet">
        <div className="git-bolum-baslik-satir">
          <button type="button" className="git-bolum-baslik" aria-expanded={g.izlenenAcik} onClick={() => d.bolumDegistir("izlenenAcik")}>
            {arayuzMetin("git.tracked-ozet-baslik", t.izlenenToplam)}
          </button>
          <button type="button" onClick={d.izlenenYonet}>
            {arayuzMetin("git.tracked-ozet-yonet")}
          </button>
        </div>
        {g.izlenenAcik &&
          (t.tipSayilari.length === 0 ? (
            <div className="git-bos-satir">{arayuzMetin("git.tracked-ozet-bos")}</div>
          ) : (
            <ul className="git-tip-listesi">
              {t.tipSayilari.map(([tip, n]) => (
                <li key={tip}>
                  <span>{objeTipiAdi(tip)}</span>
                  <span className="git-soluk">{n}</span>
                </li>
              ))}
            </ul>
          ))}
      </section>
    </aside>
  );
}

// The main panel: the chosen file's header, its actions and its diff.
function SecimPaneli({ d, g, t, proje, tema, onObjeAc }: Parca & Pick<GitSayfasiOzellikleri, "tema" | "onObjeAc">) {
  const { secim } = g;
  const { secimObjesi, secimDosyasi } = t;
  return (
    <main className="git-ana">
      {t.catismalar.length > 0 && !t.secimCatisma && (
        <div className="git-catisma-bant">
          <strong>{arayuzMetin("git.catisma-bant")}</strong> {arayuzMetin("git.catisma-cozum")}
        </div>
      )}
      {!secim ? (
        <div className="git-bos-satir git-diff-yok">{arayuzMetin("git.diff-secilmedi")}</div>
      ) : (
        <div className="git-secim" data-git-secim={secim.yol} data-git-vt={secim.vt ? "1" : undefined}>
          {t.secimCatisma && (
            <div className="git-catisma-bant">
              <strong>{arayuzMetin("git.catisma-baslik")}</strong>
              <div>{arayuzMetin("git.catisma-aciklama")}</div>
              <div>{arayuzMetin("git.catisma-cozum")}</div>
              {secim.vt && <div className="git-soluk">{arayuzMetin("git.catisma-taraflar")}</div>}
            </div>
          )}
          <div className="git-secim-baslik">
            <div>
              <h3>{secimObjesi ? secimObjesi.ad : secim.yol}</h3>
              <div className="git-meta">
                <span>{arayuzMetin("git.diff-meta-obje", secimObjesi ? `${secimObjesi.owner}.${secimObjesi.ad}` : secim.yol)}</span>
                {secimObjesi && <span>{arayuzMetin("git.diff-meta-tip", objeTipiAdi(secimObjesi.tip))}</span>}
                <span>{arayuzMetin("git.diff-meta-son-db", t.sonDdl())}</span>
                <span>{arayuzMetin("git.diff-meta-dosya", secim.yol)}</span>
              </div>
            </div>
            <div className="git-secim-dugmeler">
              <button
                type="button"
                disabled={!secimObjesi}
                onClick={() => secimObjesi && onObjeAc(secimObjesi.owner, secimObjesi.tip, secimObjesi.ad)}
              >
                {arayuzMetin("git.diff-obje-ac")}
              </button>
              {!secim.vt && secimDosyasi && (
                <>
                  <button
                    type="button"
                    disabled={!!g.mesgul.stage}
                    onClick={() => void d.stageDegistir([secimDosyasi.yol], !secimDosyasi.staged)}
                  >
                    {arayuzMetin(secimDosyasi.staged ? "git.unstage-buton" : "git.stage-buton")}
                  </button>
                  <button type="button" className="tehlike" disabled={!!g.mesgul.revert} onClick={() => d.geriAl(secimDosyasi)}>
                    {arayuzMetin("git.diff-revert")}
                  </button>
                </>
              )}
            </div>
          </div>
          <TembelDiff
            eski={secim.eski}
            yeni={secim.yeni}
            durum={secim.vt ? null : secim.durum}
            tema={tema}
            solEtiket="HEAD"
            sagEtiket={secim.vt ? proje.baglanti : arayuzMetin("gitpanel.calisma-kopyasi")}
          />
        </div>
      )}
    </main>
  );
}

function AltBar({ d, g, t }: Parca) {
  const { liste, listeHata, mesgul } = g;
  return (
    <footer className="git-altbar">
      {listeHata !== null ? (
        <>
          <span className="git-uyari">{arayuzMetin("git.durum-okunamadi")}</span>
          <span className="git-kes" title={listeHata}>
            {listeHata}
          </span>
          <button type="button" onClick={d.ayarlariAc}>
            {arayuzMetin("git.ayarlara-git")}
          </button>
        </>
      ) : g.listeYukleniyor && liste.length === 0 ? (
        <span className="git-soluk">{arayuzMetin("git.durum-okunuyor")}</span>
      ) : liste.length === 0 ? (
        <span className="git-temiz">{arayuzMetin("git.temiz")}</span>
      ) : (
        <>
          <textarea
            className="git-commit-mesaj"
            rows={2}
            placeholder={arayuzMetin("git.commit-mesaj-yer-tutucu")}
            aria-label={arayuzMetin("git.commit-mesaj-yer-tutucu")}
            value={g.commitMesaji}
            onChange={(e) => d.commitMesajiAyarla(e.target.value)}
          />
          {t.stagedler.length === 0 && <span className="git-soluk">{arayuzMetin("git.stage-once-uyari")}</span>}
          <button
            type="button"
            disabled={!!mesgul.stage}
            onClick={() =>
              hepsiStagedMi(liste)
                ? void d.stageDegistir(liste.map((f) => f.yol), false)
                : void d.stageDegistir(t.degisenler.map((f) => f.yol), true)
            }
          >
            {arayuzMetin(hepsiStagedMi(liste) ? "git.unstage-all" : "git.stage-all")}
          </button>
          <button type="button" disabled={!t.commitHazir} onClick={() => void d.commitYap(false)}>
            {arayuzMetin(mesgul.commit ? "git.commit-ediliyor" : "git.commit-buton")}
          </button>
          <button type="button" className="birincil" disabled={!t.commitHazir || !t.remoteVar} title={t.remoteIpucu} onClick={d.commitPushSor}>
            {arayuzMetin(mesgul.commit ? "git.commit-push-ediliyor" : "git.commit-push-buton")}
          </button>
        </>
      )}
    </footer>
  );
}

export function GitSayfasi(o: GitSayfasiOzellikleri) {
  const oRef = useRef(o);
  oRef.current = o;
  const [d] = useState(
    () =>
      new GitSayfasiDenetcisi({
        cagri: CAGRILAR,
        mesaj: (m, t) => oRef.current.onMesaj(m, t),
        ozetTazele: (p) => oRef.current.ozetTazele(p),
        gorunur: () => oRef.current.gorunur && document.visibilityState !== "hidden",
      }),
  );
  const g = useSyncExternalStore(d.dinle, d.anlik);
  const [seciliAd, setSeciliAd] = useState<string | null>(null);
  const proje = o.projeler.find((p) => p.ad === seciliAd) ?? null;
  d.proje = proje;
  const ozet = proje ? (o.ozetler[proje.ad] ?? null) : null;

  // ---- project selection ----
  useEffect(() => {
    if (o.projeler.length === 0) {
      if (seciliAd !== null) setSeciliAd(null);
      return;
    }
    if (seciliAd === null || !o.projeler.some((p) => p.ad === seciliAd)) setSeciliAd(o.projeler[0]!.ad);
  }, [o.projeler, seciliAd]);

  // A change of project, of its folder or of its remote starts afresh.
  const projeAnahtari = proje ? `${proje.ad}\u0000${proje.klasor_yolu}\u0000${proje.remote_url ?? ""}` : "";
  useEffect(() => d.projeDegisti(), [d, projeAnahtari]);

  // A new summary from the main window: reread quietly.
  const ilkOzet = useRef(true);
  useEffect(() => {
    if (ilkOzet.current) {
      ilkOzet.current = false;
      return;
    }
    d.ozetGeldi();
  }, [d, ozet]);

  // The settings window closed.
  const ilkDal = useRef(o.dalYenileTetik);
  useEffect(() => {
    if (ilkDal.current === o.dalYenileTetik) return;
    ilkDal.current = o.dalYenileTetik;
    d.ayarlarKapandi();
  }, [d, o.dalYenileTetik]);

  // A target from elsewhere (the file panel, a notification): its project, then its file's diff once listed.
  const sonHedef = useRef<number | null>(null);
  useEffect(() => {
    const h = o.hedef;
    if (!h || h.n === sonHedef.current) return;
    if (!o.projeler.some((p) => p.ad === h.proje)) return;
    sonHedef.current = h.n;
    // The project change reads the list, which opens the target.
    const baska = h.proje !== seciliAd;
    d.hedefAl(h.yol ?? (h.obje ? objeYolu(h.obje) : null), h.proje, !baska);
    if (baska) setSeciliAd(h.proje);
  }, [d, o.hedef, o.projeler, seciliAd]);

  // Focus and visibility: the controller decides how often it reads again.
  useEffect(() => {
    window.addEventListener("focus", d.odakTazele);
    document.addEventListener("visibilitychange", d.odakTazele);
    return () => {
      window.removeEventListener("focus", d.odakTazele);
      document.removeEventListener("visibilitychange", d.odakTazele);
    };
  }, [d]);
  useEffect(() => {
    if (!o.gorunur) return;
    const id = requestAnimationFrame(d.odakTazele);
    return () => cancelAnimationFrame(id);
  }, [d, o.gorunur]);

  if (!proje) {
    return (
      <div className="git-sayfa git-bos">
        <p>{arayuzMetin("git.bos-liste")}</p>
        <button type="button" onClick={d.ayarlariAc}>
          {arayuzMetin("git.ayarlara-git")}
        </button>
      </div>
    );
  }

  const p: Parca = { d, g, t: sayfaGorunumu(g, proje, ozet), proje };
  const { bant, kimlik, onay, mesgul } = g;
  return (
    <div className="git-sayfa" data-git-proje={proje.ad}>
      <UstBar {...p} projeler={o.projeler} ozet={ozet} onProje={setSeciliAd} />
      {bant && <HataBandi hata={bant} pullEdiliyor={!!mesgul.pull} onPull={() => void d.pullYap()} onKapat={() => d.bantKapat()} />}
      <div className="git-govde">
        <SolPanel {...p} />
        <SecimPaneli {...p} tema={o.tema} onObjeAc={o.onObjeAc} />
      </div>
      <AltBar {...p} />
      {kimlik && (
        <KimlikDiyalogu
          ad={kimlik.ad}
          eposta={kimlik.eposta}
          mesgul={!!mesgul.kimlik}
          onDegis={(ad, eposta) => d.kimlikYaz(ad, eposta)}
          onKaydet={() => void d.kimlikKaydet()}
          onVazgec={() => d.kimlikKapat()}
        />
      )}
      {onay && <OnayDiyalogu baslik={onay.baslik} mesaj={onay.mesaj} dugmeler={onay.dugmeler} onVazgec={() => d.onayKapat()} />}
    </div>
  );
}

export default GitSayfasi;
