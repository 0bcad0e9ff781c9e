// The Git tab: one project's working tree (unstaged and staged files, conflicts with the database), the diff of
// the chosen file, and stage, commit, push, pull, fetch, revert and sync from the database. It reads only when
// asked (opening, its own actions, focus, a new summary from the main window); it has no timer of its own.
import { useEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode } from "react";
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
  degisiklikSayisi,
  filtreNormal,
  filtreUyar,
  hepsiStagedMi,
  izlenenTipSayilari,
  objeAnahtari,
  objeYolu,
  vurguParcalari,
  yoldanObje,
  type DurumDosyasi,
  type DurumOzeti,
  type GitProjeKaydi,
  type IzlenenDurumSatiri,
} from "./model";
import { GitSayfasiDenetcisi, type GitMesaji, type SayfaCagrilari } from "./sayfa-denetci";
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

const satirYolu = (s: IzlenenDurumSatiri): string => (typeof s.yol === "string" ? s.yol : objeYolu(s));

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
  const { liste, listeYukleniyor, listeHata, satirlar, satirYukleniyor, satirHata, ddlZamanlari, dal, secim, filtre } = g;
  const { degisenAcik, stagedAcik, izlenenAcik, commitMesaji, mesgul, bant, kimlik, onay, fetchGuncel } = g;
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

  // ---- derived ----
  const catismalar = useMemo(() => satirlar.filter((s) => s.durum === "catisma"), [satirlar]);
  const catismaYollari = useMemo(() => new Set(catismalar.map(satirYolu)), [catismalar]);
  const degisenler = liste.filter((f) => !f.staged);
  const stagedler = liste.filter((f) => f.staged);
  const fNormal = filtreNormal(filtre);
  const gorunenDegisen = degisenler.filter((f) => filtreUyar(f.yol, filtre));
  const gorunenStaged = stagedler.filter((f) => filtreUyar(f.yol, filtre));
  const sayac = (g: number, t: number) => (fNormal ? `${g}/${t}` : String(t));
  const remoteVar = !!proje?.remote_url;
  const sayi = degisiklikSayisi({ hata: listeHata, yukleniyor: listeYukleniyor, liste, ozet });

  // ---- view ----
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

  const pushKapali = !remoteVar || !!mesgul.push || (!ozet?.fetch_hata && (ozet?.ileride ?? 0) === 0);
  const remoteIpucu = remoteVar ? undefined : arayuzMetin("git.push-remote-yok");
  const pushIpucu = !remoteVar ? remoteIpucu : pushKapali && !mesgul.push ? arayuzMetin("git.g1-push-yok") : undefined;
  const commitHazir = stagedler.length > 0 && commitMesaji.trim() !== "" && !mesgul.commit && !mesgul.kimlik;

  const ozetParcasi = (): ReactNode => {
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
  };

  const dosyaSatiri = (f: DurumDosyasi) => {
    const ob = yoldanObje(f.yol);
    const ad = ob ? ob.ad : f.yol;
    const v = vurguParcalari(ad, filtre);
    const secili = secim?.yol === f.yol && !secim.vt;
    const ac = () => void d.diffAc(proje.ad, f.yol, f.durum, false);
    const etiket = arayuzMetin(f.staged ? "git.unstage-buton" : "git.stage-buton");
    return (
      <div
        key={`${f.staged ? "s" : "u"}:${f.yol}`}
        role="option"
        aria-selected={secili}
        tabIndex={0}
        className={`git-satir${secili ? " secili" : ""}`}
        data-git-yol={f.yol}
        title={f.yol}
        onClick={ac}
        onKeyDown={(e) => {
          if (e.key === "Enter" || e.key === " ") {
            e.preventDefault();
            ac();
          }
        }}
      >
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
        {catismaYollari.has(f.yol) && <span className="git-catisma-rozet">{arayuzMetin("git.catisma-rozet")}</span>}
        <button
          type="button"
          className="git-satir-dugme"
          title={etiket}
          aria-label={etiket}
          disabled={!!mesgul.stage}
          onClick={(e) => {
            e.stopPropagation();
            void d.stageDegistir([f.yol], !f.staged);
          }}
        >
          {f.staged ? "−" : "+"}
        </button>
      </div>
    );
  };

  const bolumGovdesi = (l: DurumDosyasi[], toplam: number, staged: boolean) => {
    if (listeYukleniyor && liste.length === 0) return <div className="git-bos-satir">{arayuzMetin("git.durum-okunuyor")}</div>;
    if (toplam === 0) return <div className="git-bos-satir">{arayuzMetin(staged ? "git.stage-once-uyari" : "git.durum-bos")}</div>;
    if (l.length === 0) return <div className="git-bos-satir">{arayuzMetin("git.g1-ara-yok")}</div>;
    return <SanalListe satirlar={l} boy={26} ciz={dosyaSatiri} />;
  };

  const catismaAc = (s: IzlenenDurumSatiri) => void d.diffAc(proje.ad, satirYolu(s), null, true);

  // The main panel.
  const secimObjesi = secim ? yoldanObje(secim.yol) : null;
  const secimCatisma = secim ? catismaYollari.has(secim.yol) : false;
  const sonDdl = (): string => {
    if (!secimObjesi) return arayuzMetin("git.g1-izlenmiyor");
    const k = objeAnahtari(secimObjesi);
    if (ddlZamanlari.has(k)) return ddlZamanlari.get(k) ?? arayuzMetin("git.g1-son-db-yok");
    const t = proje.tracked_objects.find((x) => objeAnahtari(x) === k);
    if (!t) return arayuzMetin("git.g1-izlenmiyor");
    return typeof t.last_ddl_time === "string" ? t.last_ddl_time : arayuzMetin("git.g1-son-db-yok");
  };
  const secimDosyasi = secim && !secim.vt ? liste.find((f) => f.yol === secim.yol) : undefined;


  const tipSayilari = izlenenTipSayilari(proje.tracked_objects);
  const izlenenToplam = tipSayilari.reduce((t, [, n]) => t + n, 0);

  return (
    <div className="git-sayfa" data-git-proje={proje.ad}>
      <header className="git-ustbar">
        <div className="git-ustbar-sol">
          <strong className="git-proje-ad">{proje.ad}</strong>
          {o.projeler.length > 1 && (
            <select
              aria-label={arayuzMetin("git.ayar-proje-sec-yer-tutucu")}
              value={proje.ad}
              onChange={(e) => setSeciliAd(e.target.value)}
            >
              {o.projeler.map((p) => (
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
          {satirYukleniyor ? (
            <span className="git-soluk" title={arayuzMetin("git.g2-db-okunuyor-ipucu")}>
              {arayuzMetin("git.g2-db-okunuyor")}
            </span>
          ) : satirHata ? (
            <span className="git-uyari" title={satirHata}>
              {arayuzMetin("git.g2-db-okunamadi")}
            </span>
          ) : null}
          {sayi > 0 && <span className="git-sayi-rozet">{arayuzMetin("git.ustbar-degisiklik", sayi)}</span>}
          {ozetParcasi()}
        </div>
        <div className="git-ustbar-dugmeler">
          <button type="button" title={arayuzMetin("git.g1-yenile-ipucu")} onClick={d.yenile}>
            {arayuzMetin("git.g1-yenile")}
          </button>
          <button type="button" disabled={!remoteVar || !!mesgul.fetch} title={remoteIpucu} onClick={() => void d.fetchYap()}>
            {arayuzMetin(mesgul.fetch ? "git.ayar-fetch-ediliyor" : "git.ayar-fetch")}
          </button>
          <button type="button" disabled={!remoteVar || !!mesgul.pull} title={remoteIpucu} onClick={() => void d.pullYap()}>
            {arayuzMetin(mesgul.pull ? "git.ayar-pull-ediliyor" : "git.ayar-pull")}
          </button>
          <button type="button" disabled={pushKapali} title={pushIpucu} onClick={d.pushSor}>
            {arayuzMetin(mesgul.push ? "git.push-ediliyor" : "git.push-buton")}
          </button>
          <button type="button" onClick={d.ayarlariAc}>
            {arayuzMetin("git.ayarlara-git")}
          </button>
        </div>
      </header>

      {bant && <HataBandi hata={bant} pullEdiliyor={!!mesgul.pull} onPull={() => void d.pullYap()} onKapat={() => d.bantKapat()} />}

      <div className="git-govde">
        <aside className="git-sol">
          <div className="git-sol-arac">
            <FiltreKutusu deger={filtre} etiket={arayuzMetin("git.g1-ara")} onDegis={d.filtreAyarla} />
            <button
              type="button"
              disabled={listeHata !== null || !!mesgul.senkron}
              title={listeHata ?? undefined}
              onClick={() => void d.senkronla()}
            >
              {arayuzMetin(mesgul.senkron ? "git.senkronluyor" : "git.senkronla")}
            </button>
          </div>
          {catismalar.length > 0 && (
            <section className="git-bolum git-catisma-bolum" data-git-bolum="catisma">
              <div className="git-bolum-baslik">{arayuzMetin("git.catisma-liste-baslik", catismalar.length)}</div>
              {catismalar.map((s) => {
                const yol = satirYolu(s);
                const secili = secim?.vt === true && secim.yol === yol;
                return (
                  <div
                    key={yol}
                    role="option"
                    aria-selected={secili}
                    tabIndex={0}
                    className={`git-satir${secili ? " secili" : ""}`}
                    data-git-catisma={yol}
                    onClick={() => catismaAc(s)}
                    onKeyDown={(e) => {
                      if (e.key === "Enter" || e.key === " ") {
                        e.preventDefault();
                        catismaAc(s);
                      }
                    }}
                  >
                    <span className="git-catisma-rozet">{arayuzMetin("git.catisma-rozet")}</span>
                    <span className="git-satir-metin">
                      <span className="git-satir-ad">{s.ad}</span>
                      <span className="git-satir-alt">{`${s.owner} · ${objeTipiAdi(s.tip)}`}</span>
                    </span>
                  </div>
                );
              })}
            </section>
          )}
          <section className="git-bolum" data-git-bolum="changes">
            <button type="button" className="git-bolum-baslik" aria-expanded={degisenAcik} onClick={() => d.bolumDegistir("degisenAcik")}>
              {arayuzMetin("git.changes-baslik", sayac(gorunenDegisen.length, degisenler.length))}
            </button>
            {degisenAcik && bolumGovdesi(gorunenDegisen, degisenler.length, false)}
          </section>
          <section className="git-bolum" data-git-bolum="staged">
            <button type="button" className="git-bolum-baslik" aria-expanded={stagedAcik} onClick={() => d.bolumDegistir("stagedAcik")}>
              {arayuzMetin("git.staged-baslik", sayac(gorunenStaged.length, stagedler.length))}
            </button>
            {stagedAcik && bolumGovdesi(gorunenStaged, stagedler.length, true)}
          </section>
          <section className="git-bolum git-izlenen-ozet">
            <div className="git-bolum-baslik-satir">
              <button type="button" className="git-bolum-baslik" aria-expanded={izlenenAcik} onClick={() => d.bolumDegistir("izlenenAcik")}>
                {arayuzMetin("git.tracked-ozet-baslik", izlenenToplam)}
              </button>
              <button type="button" onClick={d.izlenenYonet}>
                {arayuzMetin("git.tracked-ozet-yonet")}
              </button>
            </div>
            {izlenenAcik &&
              (tipSayilari.length === 0 ? (
                <div className="git-bos-satir">{arayuzMetin("git.tracked-ozet-bos")}</div>
              ) : (
                <ul className="git-tip-listesi">
                  {tipSayilari.map(([tip, n]) => (
                    <li key={tip}>
                      <span>{objeTipiAdi(tip)}</span>
                      <span className="git-soluk">{n}</span>
                    </li>
                  ))}
                </ul>
              ))}
          </section>
        </aside>

        <main className="git-ana">
          {catismalar.length > 0 && !secimCatisma && (
            <div className="git-catisma-bant">
              <strong>{arayuzMetin("git.catisma-bant")}</strong> {arayuzMetin("git.catisma-cozum")}
            </div>
          )}
          {!secim ? (
            <div className="git-bos-satir git-diff-yok">{arayuzMetin("git.diff-secilmedi")}</div>
          ) : (
            <div className="git-secim" data-git-secim={secim.yol} data-git-vt={secim.vt ? "1" : undefined}>
              {secimCatisma && (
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
                    <span>
                      {arayuzMetin("git.diff-meta-obje", secimObjesi ? `${secimObjesi.owner}.${secimObjesi.ad}` : secim.yol)}
                    </span>
                    {secimObjesi && <span>{arayuzMetin("git.diff-meta-tip", objeTipiAdi(secimObjesi.tip))}</span>}
                    <span>{arayuzMetin("git.diff-meta-son-db", sonDdl())}</span>
                    <span>{arayuzMetin("git.diff-meta-dosya", secim.yol)}</span>
                  </div>
                </div>
                <div className="git-secim-dugmeler">
                  <button
                    type="button"
                    disabled={!secimObjesi}
                    onClick={() => secimObjesi && o.onObjeAc(secimObjesi.owner, secimObjesi.tip, secimObjesi.ad)}
                  >
                    {arayuzMetin("git.diff-obje-ac")}
                  </button>
                  {!secim.vt && secimDosyasi && (
                    <>
                      <button
                        type="button"
                        disabled={!!mesgul.stage}
                        onClick={() => void d.stageDegistir([secimDosyasi.yol], !secimDosyasi.staged)}
                      >
                        {arayuzMetin(secimDosyasi.staged ? "git.unstage-buton" : "git.stage-buton")}
                      </button>
                      <button type="button" className="tehlike" disabled={!!mesgul.revert} onClick={() => d.geriAl(secimDosyasi)}>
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
                tema={o.tema}
                solEtiket="HEAD"
                sagEtiket={secim.vt ? proje.baglanti : arayuzMetin("gitpanel.calisma-kopyasi")}
              />
            </div>
          )}
        </main>
      </div>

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
        ) : listeYukleniyor && liste.length === 0 ? (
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
              value={commitMesaji}
              onChange={(e) => d.commitMesajiAyarla(e.target.value)}
            />
            {stagedler.length === 0 && <span className="git-soluk">{arayuzMetin("git.stage-once-uyari")}</span>}
            <button
              type="button"
              disabled={!!mesgul.stage}
              onClick={() =>
                hepsiStagedMi(liste)
                  ? void d.stageDegistir(liste.map((f) => f.yol), false)
                  : void d.stageDegistir(degisenler.map((f) => f.yol), true)
              }
            >
              {arayuzMetin(hepsiStagedMi(liste) ? "git.unstage-all" : "git.stage-all")}
            </button>
            <button type="button" disabled={!commitHazir} onClick={() => void d.commitYap(false)}>
              {arayuzMetin(mesgul.commit ? "git.commit-ediliyor" : "git.commit-buton")}
            </button>
            <button type="button" className="birincil" disabled={!commitHazir || !remoteVar} title={remoteIpucu} onClick={d.commitPushSor}>
              {arayuzMetin(mesgul.commit ? "git.commit-push-ediliyor" : "git.commit-push-buton")}
            </button>
          </>
        )}
      </footer>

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
