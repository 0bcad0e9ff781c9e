// The Git settings window's view: the project selector with the selected project's lines, its remote work and
// branch row, the project form, the delete confirmation and the error banner.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  gitAnahtarSec,
  gitAuthSifreKaydet,
  gitBaglantiTestEt,
  gitDalBilgisi,
  gitDalBilgisiYenile,
  gitDalDegistir,
  gitDalOlustur,
  gitDalUzaktanGetir,
  gitDurumOzet,
  gitFormDenetle,
  gitKlasorAc,
  gitKlasorSec,
  gitProjeOlustur,
  gitProjeSil,
  gitPull,
} from "../../cagri/sarmalayicilar";
import { arayuzMetin } from "../../dil/metin";
import { OnayDiyalogu } from "../../ortak/OnayDiyalogu";
import type { GitAyarlarOzellikleri } from "../../pencere/gorunumler";
import { gitHataSatiri, gitHatasi, pullSonucMetni, type GitHatasi } from "../hata";
import { HataBandi } from "../HataBandi";
import { ozetOku } from "../model";
import { ProjeFormuDiyalogu } from "./ProjeFormuDiyalogu";
import { authEtiketi, authYontemiOku } from "./form";
import "../git.css";
import "./ayar.css";

interface Proje {
  ad: string;
  baglanti: string;
  klasor_yolu: string;
  remote_url: string | null;
  auth: unknown;
  [alan: string]: unknown;
}

function projeleriOku(l: readonly unknown[]): Proje[] {
  const s: Proje[] = [];
  for (const x of l) {
    if (typeof x !== "object" || x === null) continue;
    const p = x as Record<string, unknown>;
    if (typeof p.ad !== "string" || !p.ad) continue;
    s.push({
      ...p,
      ad: p.ad,
      baglanti: typeof p.baglanti === "string" ? p.baglanti : "",
      klasor_yolu: typeof p.klasor_yolu === "string" ? p.klasor_yolu : "",
      remote_url: typeof p.remote_url === "string" && p.remote_url ? p.remote_url : null,
      auth: p.auth,
    });
  }
  return s;
}

interface Dallar {
  aktif: string;
  dallar: string[];
  uzak: string[];
}

function dallariOku(x: unknown): Dallar {
  const d = (typeof x === "object" && x !== null ? x : {}) as Record<string, unknown>;
  const liste = (v: unknown) => (Array.isArray(v) ? v.filter((s): s is string => typeof s === "string") : []);
  return { aktif: typeof d.aktif === "string" ? d.aktif : "", dallar: liste(d.dallar), uzak: liste(d.yalniz_uzak_dallar) };
}

const BOS_DALLAR: Dallar = { aktif: "", dallar: [], uzak: [] };

type Mesgul = "test" | "fetch" | "pull" | "dal" | "sil";

// The wrapped form of a failure for the banner: the wrapping text around the explanation, the rest kept.
const sarili = (anahtar: string, e: unknown): GitHatasi => {
  const h = gitHatasi(e);
  return { ...h, mesaj: arayuzMetin(anahtar, h.mesaj) };
};

export function GitAyarlari(o: GitAyarlarOzellikleri) {
  const [projeler, setProjeler] = useState<Proje[]>(() => projeleriOku(o.projeler));
  const baglantiAdlari = o.baglantilar
    .map((b) => (typeof b === "object" && b !== null ? (b as { ad?: unknown }).ad : null))
    .filter((a): a is string => typeof a === "string");
  const [secili, setSecili] = useState<string | null>(() => {
    const l = projeleriOku(o.projeler);
    if (l.length === 0) return null;
    return l.some((p) => p.ad === o.baslangicProje) ? o.baslangicProje : l[0]!.ad;
  });
  // With no projects the form opens at once.
  const [form, setForm] = useState<{ duzenlenen: string | null } | null>(() =>
    projeleriOku(o.projeler).length === 0 ? { duzenlenen: null } : null,
  );
  const [dallar, setDallar] = useState<Dallar>(BOS_DALLAR);
  const [secilenDal, setSecilenDal] = useState<string | null>(null);
  const [yeniDal, setYeniDal] = useState<string | null>(null);
  const [mesgul, setMesgul] = useState<Partial<Record<Mesgul, boolean>>>({});
  const [bant, setBant] = useState<GitHatasi | null>(null);
  const [silOnay, setSilOnay] = useState(false);
  const proje = projeler.find((p) => p.ad === secili) ?? null;

  // Answers that come back after the selection moved on are dropped.
  const seciliRef = useRef(secili);
  seciliRef.current = secili;
  const guncel = (ad: string) => seciliRef.current === ad;
  const isle = (m: Mesgul, acik: boolean) => setMesgul((s) => ({ ...s, [m]: acik }));

  const dallariYenile = useCallback((ad: string, getirerek: boolean) => {
    (getirerek ? gitDalBilgisiYenile(ad) : gitDalBilgisi(ad)).then(
      (d) => {
        if (seciliRef.current !== ad) return;
        setDallar(dallariOku(d));
        // The lists are those of the last fetch; a fetch that failed says so rather than passing for fresh lists.
        const fh = typeof d === "object" && d !== null ? (d as { fetch_hata?: unknown }).fetch_hata : null;
        if (typeof fh === "string" && fh !== "") setBant(sarili("git.ayar-fetch-hata", fh));
      },
      (e: unknown) => seciliRef.current === ad && setBant(gitHatasi(e)),
    );
  }, []);

  useEffect(() => {
    setDallar(BOS_DALLAR);
    setSecilenDal(null);
    setBant(null);
    if (secili) dallariYenile(secili, true);
  }, [secili, dallariYenile]);

  const listeDegisti = (l: unknown[]) => {
    setProjeler(projeleriOku(l));
    o.onProjeler(l);
  };

  const kapat = () => o.onKapat(seciliRef.current);
  // Escape with nothing open over the view closes the window; an open dialog takes it first (its layer listens in
  // the capture phase and stops it there).
  const ustteBirSeyVar = form !== null || silOnay;
  const kapatRef = useRef(kapat);
  kapatRef.current = kapat;
  useEffect(() => {
    if (ustteBirSeyVar) return;
    const tus = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || e.defaultPrevented) return;
      e.preventDefault();
      kapatRef.current();
    };
    window.addEventListener("keydown", tus);
    return () => window.removeEventListener("keydown", tus);
  }, [ustteBirSeyVar]);

  const test = (p: Proje) => {
    isle("test", true);
    gitBaglantiTestEt(p.ad)
      .then(
        () => o.onMesaj(arayuzMetin("git.ayar-test-basarili")),
        (e: unknown) => guncel(p.ad) && setBant(sarili("git.ayar-test-basarisiz", e)),
      )
      .finally(() => isle("test", false));
  };
  const fetch = (p: Proje) => {
    isle("fetch", true);
    gitDurumOzet(p.ad)
      .then(
        (x) => {
          const oz = ozetOku(x);
          if (oz?.fetch_hata) {
            if (guncel(p.ad)) setBant(sarili("git.ayar-fetch-hata", oz.fetch_hata));
          } else o.onMesaj(arayuzMetin("git.ayar-fetch-sonuc", oz?.ileride ?? 0, oz?.geride ?? 0));
          o.onDurumTazele(p.ad);
          dallariYenile(p.ad, true);
        },
        (e: unknown) => guncel(p.ad) && setBant(sarili("git.ayar-fetch-hata", e)),
      )
      .finally(() => isle("fetch", false));
  };
  const pull = (p: Proje) => {
    isle("pull", true);
    gitPull<{ degisti?: unknown; mesaj?: unknown }>(p.ad)
      .then(
        (r) => {
          o.onMesaj(pullSonucMetni(r));
          o.onDurumTazele(p.ad);
        },
        (e: unknown) => guncel(p.ad) && setBant(sarili("git.ayar-pull-hata", e)),
      )
      .finally(() => isle("pull", false));
  };
  const klasorAc = (p: Proje) => {
    gitKlasorAc(p.ad).catch((e: unknown) => o.onMesaj(gitHataSatiri(gitHatasi(e))));
  };
  const dalGec = (p: Proje, dal: string) => {
    const uzak = dallar.uzak.includes(dal) && !dallar.dallar.includes(dal);
    isle("dal", true);
    (uzak ? gitDalUzaktanGetir(p.ad, dal) : gitDalDegistir(p.ad, dal))
      .then(
        () => {
          o.onDurumTazele(p.ad);
          setSecilenDal(null);
          dallariYenile(p.ad, false);
        },
        (e: unknown) => {
          if (!guncel(p.ad)) return;
          const h = gitHatasi(e);
          setBant({ ...h, mesaj: arayuzMetin("git.dal-gecilemedi", dal, h.mesaj) });
          setSecilenDal(null);
          dallariYenile(p.ad, false);
        },
      )
      .finally(() => isle("dal", false));
  };
  const dalOlustur = (p: Proje, ad: string) => {
    isle("dal", true);
    gitDalOlustur(p.ad, ad.trim())
      .then(
        () => {
          setYeniDal(null);
          o.onDurumTazele(p.ad);
          dallariYenile(p.ad, false);
        },
        (e: unknown) => guncel(p.ad) && setBant(gitHatasi(e)),
      )
      .finally(() => isle("dal", false));
  };
  const sil = (p: Proje) => {
    setSilOnay(false);
    isle("sil", true);
    gitProjeSil<unknown[]>(p.ad)
      .then(
        (l) => {
          const liste = Array.isArray(l) ? l : [];
          listeDegisti(liste);
          if (seciliRef.current === p.ad) setSecili(projeleriOku(liste)[0]?.ad ?? null);
        },
        (e: unknown) => o.onMesaj(gitHataSatiri(gitHatasi(e))),
      )
      .finally(() => isle("sil", false));
  };

  const kaydedildi = (l: unknown[], ad: string) => {
    listeDegisti(l);
    // Another project's branches are read once it is selected; the edited one may have a new remote, so its
    // branches are fetched again from what was saved.
    if (seciliRef.current === ad) dallariYenile(ad, true);
    setSecili(ad);
    setForm(null);
    o.onDurumTazele(ad);
  };

  const remoteYok = !proje?.remote_url;
  const uzakIpucu = remoteYok ? arayuzMetin("git.push-remote-yok") : undefined;
  const dalSecimi = secilenDal ?? dallar.aktif;
  const dalListesiBos = dallar.dallar.length === 0 && dallar.uzak.length === 0;

  return (
    <div className="pencere-cerceve git-ayar" data-gorunum="git-ayarlar">
      <h1 className="pencere-baslik">{arayuzMetin("git.ayarlara-git")}</h1>
      <div className="git-ayar-govde">
        <div className="git-ayar-secici">
          <select
            aria-label={arayuzMetin("git.ayar-proje-sec-yer-tutucu")}
            value={secili ?? ""}
            onChange={(e) => setSecili(e.target.value || null)}
          >
            <option value="">—</option>
            {projeler.map((p) => (
              <option key={p.ad} value={p.ad}>
                {p.ad}
              </option>
            ))}
          </select>
          <button
            type="button"
            className={projeler.length === 0 ? "birincil" : undefined}
            onClick={() => setForm({ duzenlenen: null })}
          >
            {arayuzMetin("git.yeni-proje")}
          </button>
          {projeler.length === 0 && <span className="git-soluk">{arayuzMetin("git.bos-liste")}</span>}
        </div>
        {bant && (
          <HataBandi hata={bant} pullEdiliyor={mesgul.pull} onPull={proje ? () => pull(proje) : undefined} onKapat={() => setBant(null)} />
        )}
        {proje && (
          <div className="git-ayar-proje" data-proje={proje.ad}>
            <div className="git-ayar-baglanti" data-alan="baglanti">
              {arayuzMetin("git.ustbar-baglanti", proje.baglanti || "—")}
            </div>
            <dl className="git-ayar-satirlar">
              <dt>{arayuzMetin("git.kolon-klasor")}</dt>
              <dd data-alan="klasor">{proje.klasor_yolu}</dd>
              <dt>{arayuzMetin("git.kolon-remote")}</dt>
              <dd data-alan="remote">{proje.remote_url ?? "—"}</dd>
              <dt>{arayuzMetin("git.kolon-auth")}</dt>
              <dd data-alan="auth">{authEtiketi(authYontemiOku(proje.auth))}</dd>
            </dl>
            <div className="git-ayar-dugmeler">
              <button type="button" onClick={() => setForm({ duzenlenen: proje.ad })}>
                {arayuzMetin("git.proje-duzenle")}
              </button>
              <button type="button" disabled={remoteYok || mesgul.test} title={uzakIpucu} onClick={() => test(proje)}>
                {arayuzMetin(mesgul.test ? "git.ayar-test-ediliyor" : "git.ayar-test-baglanti")}
              </button>
              <button type="button" onClick={() => klasorAc(proje)}>
                {arayuzMetin("git.ayar-klasor-ac")}
              </button>
              <button type="button" disabled={remoteYok || mesgul.fetch} title={uzakIpucu} onClick={() => fetch(proje)}>
                {arayuzMetin(mesgul.fetch ? "git.ayar-fetch-ediliyor" : "git.ayar-fetch")}
              </button>
              <button type="button" disabled={remoteYok || mesgul.pull} title={uzakIpucu} onClick={() => pull(proje)}>
                {arayuzMetin(mesgul.pull ? "git.ayar-pull-ediliyor" : "git.ayar-pull")}
              </button>
              <button type="button" className="tehlike" disabled={mesgul.sil} onClick={() => setSilOnay(true)}>
                {arayuzMetin("git.proje-sil")}
              </button>
            </div>
            <div className="git-ayar-dal">
              <label>
                {arayuzMetin("git.dal-baslik")}
                <select
                  data-alan="dal"
                  value={dalSecimi}
                  disabled={mesgul.dal || dalListesiBos}
                  onChange={(e) => setSecilenDal(e.target.value)}
                >
                  {dallar.dallar.map((d) => (
                    <option key={d} value={d}>
                      {d}
                    </option>
                  ))}
                  {dallar.uzak.length > 0 && (
                    <optgroup label={arayuzMetin("git.dal-yalniz-uzak-grup")}>
                      {dallar.uzak.map((d) => (
                        <option key={d} value={d}>
                          {d}
                        </option>
                      ))}
                    </optgroup>
                  )}
                </select>
              </label>
              {secilenDal !== null && secilenDal !== dallar.aktif && (
                <button type="button" className="birincil" disabled={mesgul.dal} onClick={() => dalGec(proje, secilenDal)}>
                  {arayuzMetin(mesgul.dal ? "git.dal-degistiriliyor" : "git.dal-gec", secilenDal)}
                </button>
              )}
              <button type="button" onClick={() => setYeniDal((d) => (d === null ? "" : null))}>
                {arayuzMetin("git.dal-yeni")}
              </button>
              {yeniDal !== null && (
                <>
                  <input
                    autoFocus
                    value={yeniDal}
                    placeholder={arayuzMetin("git.dal-yeni-yer-tutucu")}
                    onChange={(e) => setYeniDal(e.target.value)}
                    onKeyDown={(e) => e.key === "Enter" && yeniDal.trim() && dalOlustur(proje, yeniDal)}
                  />
                  <button type="button" disabled={!yeniDal.trim() || mesgul.dal} onClick={() => dalOlustur(proje, yeniDal)}>
                    {arayuzMetin("git.dal-yeni-olustur")}
                  </button>
                </>
              )}
            </div>
          </div>
        )}
      </div>
      <div className="git-ayar-alt">
        <span className="git-soluk">{arayuzMetin("ayar.aninda")}</span>
        <button type="button" onClick={kapat}>
          {arayuzMetin("ayar.kapat")}
        </button>
      </div>
      {form && (
        <ProjeFormuDiyalogu
          kayit={form.duzenlenen === null ? null : (projeler.find((p) => p.ad === form.duzenlenen) ?? null)}
          aktifBaglanti={o.aktifBaglanti}
          baglantilar={baglantiAdlari}
          kaydet={(kayit, klasorOnay) => gitProjeOlustur<unknown[]>(kayit, klasorOnay)}
          sirKaydet={(ad, sir) => gitAuthSifreKaydet(ad, sir)}
          denetle={(ad, anahtar) => gitFormDenetle(ad, anahtar)}
          klasorSec={() => gitKlasorSec<string | null>()}
          anahtarSec={() => gitAnahtarSec<string | null>()}
          onKaydedildi={(l, ad) => kaydedildi(Array.isArray(l) ? l : [], ad)}
          onMesaj={(m) => o.onMesaj(m)}
          onKapat={() => setForm(null)}
        />
      )}
      {silOnay && proje && (
        <OnayDiyalogu
          mesaj={arayuzMetin("git.proje-sil-onay", proje.ad)}
          dugmeler={[{ etiket: arayuzMetin("git.proje-sil"), tur: "tehlike", yap: () => sil(proje) }]}
          onVazgec={() => setSilOnay(false)}
        />
      )}
    </div>
  );
}

export default GitAyarlari;
